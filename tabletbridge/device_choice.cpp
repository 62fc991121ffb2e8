#include "tabletbridge/device_choice.h"

#include <cctype>
#include <cstring>

namespace {

bool equalsIgnoringCase(const std::string& a, const char* b) {
    const size_t length = std::strlen(b);
    if (a.size() != length) return false;
    for (size_t i = 0; i < length; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Device types that have axes but are no end of a pen: pads (their strips and rings), touch
// surfaces (the wacom driver's touch devices carry a pressure axis) and pucks.
bool isOtherToolType(const std::string& type) {
    for (const char* other : {"PAD", "TOUCH", "TOUCHSCREEN", "TOUCHPAD", "CURSOR", "MOUSE"}) {
        if (equalsIgnoringCase(type, other)) return true;
    }
    return false;
}

// A pad under libinput gets no type of its own ("TABLET", as the tablet itself) and carries an
// "Abs Pressure" axis among its strip and ring axes; its name says what it is ("Wacom Intuos S
// Pad", and under the wacom driver "Wacom Intuos S Pad pad").
bool hasWordPad(const std::string& name) {
    size_t i = 0;
    while (i < name.size()) {
        while (i < name.size() && !std::isalnum(static_cast<unsigned char>(name[i]))) ++i;
        size_t end = i;
        while (end < name.size() && std::isalnum(static_cast<unsigned char>(name[end]))) ++end;
        if (end > i && equalsIgnoringCase(name.substr(i, end - i), "pad")) return true;
        i = end;
    }
    return false;
}

// True when the name contains "eraser" in any case.
bool isEraserName(const char* name) {
    static const char kEraser[] = "eraser";
    size_t length = std::strlen(name);
    for (size_t i = 0; i + 6 <= length; ++i) {
        size_t k = 0;
        while (k < 6 && std::tolower(static_cast<unsigned char>(name[i + k])) == kEraser[k]) ++k;
        if (k == 6) return true;
    }
    return false;
}

// The device as a pen: false when it is none.
bool describePen(const InputDeviceDescription& device, PenDevice* pen) {
    if (!device.enabled ||
        (device.use != DeviceUse::SlavePointer && device.use != DeviceUse::FloatingSlave)) {
        return false;
    }
    if (isOtherToolType(device.toolType) || hasWordPad(device.name)) return false;

    const ValuatorDescription *x = nullptr, *y = nullptr, *pressure = nullptr;
    const ValuatorDescription* byNumber[2] = {nullptr, nullptr};
    for (const ValuatorDescription& v : device.valuators) {
        if (v.number == 0 || v.number == 1) byNumber[v.number] = &v;
        if (v.label == "Abs X" && x == nullptr) x = &v;
        if (v.label == "Abs Y" && y == nullptr) y = &v;
        if (v.label == "Abs Pressure" && pressure == nullptr) pressure = &v;
    }
    // Unlabelled x and y are valuators 0 and 1, as XInput gives every pointer.
    if (x == nullptr) x = byNumber[0];
    if (y == nullptr) y = byNumber[1];
    if (pressure == nullptr || x == nullptr || y == nullptr) return false;
    // A pressure axis without a range cannot tell a light touch from a hard one: every value
    // would read as full pressure, hovering included.
    if (!(pressure->max > pressure->min)) return false;

    pen->id = device.id;
    pen->name = device.name;
    const bool eraser =
        equalsIgnoringCase(device.toolType, "ERASER") || isEraserName(device.name.c_str());
    pen->end = eraser ? PenEnd::Eraser : PenEnd::Tip;
    pen->axes = PenAxes{x->number, y->number, pressure->number};
    pen->xMin = x->min;
    pen->xMax = x->max;
    pen->yMin = y->min;
    pen->yMax = y->max;
    pen->pressureMin = pressure->min;
    pen->pressureMax = pressure->max;
    return true;
}

}  // namespace

std::vector<PenDevice> choosePenDevices(const std::vector<InputDeviceDescription>& devices) {
    std::vector<PenDevice> found;
    for (const InputDeviceDescription& device : devices) {
        PenDevice pen;
        if (describePen(device, &pen)) found.push_back(pen);
    }

    // The reported pen to the front, then only the erasers stay beside it.
    std::vector<PenDevice> pens;
    for (const PenDevice& d : found) {
        if (d.end == PenEnd::Tip) {
            pens.push_back(d);
            break;
        }
    }
    if (pens.empty() && !found.empty()) pens.push_back(found.front());
    for (const PenDevice& d : found) {
        if (d.end == PenEnd::Eraser && d.id != pens.front().id) pens.push_back(d);
    }
    return pens;
}
