#include "tabletbridge/xi_devices.h"

#include <cctype>
#include <cstring>

#include <X11/extensions/XInput2.h>

namespace {

struct AxisLabels {
    Atom x, y, pressure;
};

// Reads one device's axes. False when it has no pressure axis. Devices that do not label x
// and y use valuators 0 and 1 for them, as XInput does for every pointer.
bool readPenAxes(const XIDeviceInfo& info, const AxisLabels& labels, PenDevice* device) {
    PenAxes axes;
    const XIValuatorClassInfo* byNumber[2] = {nullptr, nullptr};
    const XIValuatorClassInfo *x = nullptr, *y = nullptr, *pressure = nullptr;
    for (int i = 0; i < info.num_classes; ++i) {
        if (info.classes[i]->type != XIValuatorClass) continue;
        auto* v = reinterpret_cast<const XIValuatorClassInfo*>(info.classes[i]);
        if (v->number == 0 || v->number == 1) byNumber[v->number] = v;
        if (v->label == None) continue;
        if (v->label == labels.x) x = v;
        if (v->label == labels.y) y = v;
        if (v->label == labels.pressure) pressure = v;
    }
    if (pressure == nullptr) return false;
    if (x == nullptr) x = byNumber[0];
    if (y == nullptr) y = byNumber[1];
    if (x == nullptr || y == nullptr) return false;
    device->axes = PenAxes{x->number, y->number, pressure->number};
    device->xMin = x->min;
    device->xMax = x->max;
    device->yMin = y->min;
    device->yMax = y->max;
    device->pressureMin = pressure->min;
    device->pressureMax = pressure->max;
    return true;
}

}  // namespace

int queryXInput2(Display* display) {
    int opcode = 0, firstEvent = 0, firstError = 0;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &firstEvent, &firstError)) return -1;
    // 2.2 where the server has it: from 2.1 on, raw events reach the root window even while
    // another client grabs the device, as window managers do during a drag.
    int major = 2, minor = 2;
    if (XIQueryVersion(display, &major, &minor) != Success || major < 2) return -1;
    return opcode;
}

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

std::vector<PenDevice> findPenDevices(Display* display) {
    std::vector<PenDevice> found;
    AxisLabels labels{XInternAtom(display, "Abs X", True), XInternAtom(display, "Abs Y", True),
                      XInternAtom(display, "Abs Pressure", True)};
    if (labels.pressure == None) return found;  // no device has ever named a pressure axis

    int count = 0;
    XIDeviceInfo* infos = XIQueryDevice(display, XIAllDevices, &count);
    if (infos == nullptr) return found;
    for (int i = 0; i < count; ++i) {
        const XIDeviceInfo& info = infos[i];
        if (!info.enabled || (info.use != XISlavePointer && info.use != XIFloatingSlave)) continue;
        PenDevice device;
        if (!readPenAxes(info, labels, &device)) continue;
        device.id = info.deviceid;
        device.name = info.name != nullptr ? info.name : "";
        device.end = isEraserName(device.name.c_str()) ? PenEnd::Eraser : PenEnd::Tip;
        found.push_back(device);
    }
    XIFreeDeviceInfo(infos);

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
