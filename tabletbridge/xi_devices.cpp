#include "tabletbridge/xi_devices.h"

#include <X11/extensions/XI.h>
#include <X11/extensions/XInput.h>
#include <X11/extensions/XInput2.h>

#include <map>

namespace {

DeviceUse deviceUse(int use) {
    switch (use) {
        case XIMasterPointer:
            return DeviceUse::MasterPointer;
        case XIMasterKeyboard:
            return DeviceUse::MasterKeyboard;
        case XISlaveKeyboard:
            return DeviceUse::SlaveKeyboard;
        case XIFloatingSlave:
            return DeviceUse::FloatingSlave;
        default:
            return DeviceUse::SlavePointer;
    }
}

// The names of the atoms, in one request. Only atoms the server handed out are asked for, so
// the request cannot fail on an unknown atom.
std::map<Atom, std::string> atomNames(Display* display, const std::vector<Atom>& atoms) {
    std::map<Atom, std::string> names;
    std::vector<Atom> wanted;
    for (Atom a : atoms) {
        if (a != None && names.emplace(a, std::string()).second) wanted.push_back(a);
    }
    if (wanted.empty()) return names;
    std::vector<char*> got(wanted.size(), nullptr);
    if (XGetAtomNames(display, wanted.data(), static_cast<int>(wanted.size()), got.data())) {
        for (size_t i = 0; i < wanted.size(); ++i) {
            if (got[i] == nullptr) continue;
            names[wanted[i]] = got[i];
            XFree(got[i]);
        }
    }
    return names;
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

std::vector<InputDeviceDescription> describeInputDevices(Display* display) {
    std::vector<InputDeviceDescription> devices;
    std::vector<std::vector<Atom>> labels;  // by device, by valuator
    int count = 0;
    XIDeviceInfo* infos = XIQueryDevice(display, XIAllDevices, &count);
    if (infos == nullptr) return devices;
    for (int i = 0; i < count; ++i) {
        const XIDeviceInfo& info = infos[i];
        InputDeviceDescription device;
        device.id = info.deviceid;
        device.name = info.name != nullptr ? info.name : "";
        device.use = deviceUse(info.use);
        device.enabled = info.enabled != 0;
        std::vector<Atom> deviceLabels;
        for (int k = 0; k < info.num_classes; ++k) {
            if (info.classes[k]->type != XIValuatorClass) continue;
            auto* v = reinterpret_cast<const XIValuatorClassInfo*>(info.classes[k]);
            device.valuators.push_back(
                ValuatorDescription{v->number, std::string(), v->min, v->max, v->resolution});
            deviceLabels.push_back(v->label);
        }
        devices.push_back(device);
        labels.push_back(deviceLabels);
    }
    XIFreeDeviceInfo(infos);

    // The device type comes with the XInput 1 device list: one request for every device,
    // where a property read per device could fail for a device that has just gone away (and
    // an X error ends the whole program).
    std::map<int, Atom> types;
    int listed = 0;
    XDeviceInfo* list = XListInputDevices(display, &listed);
    if (list != nullptr) {
        for (int i = 0; i < listed; ++i) types[static_cast<int>(list[i].id)] = list[i].type;
        XFreeDeviceList(list);
    }

    std::vector<Atom> all;
    for (const std::vector<Atom>& l : labels) all.insert(all.end(), l.begin(), l.end());
    for (const auto& t : types) all.push_back(t.second);
    const std::map<Atom, std::string> names = atomNames(display, all);
    auto nameOf = [&names](Atom a) {
        auto it = names.find(a);
        return it != names.end() ? it->second : std::string();
    };
    for (size_t i = 0; i < devices.size(); ++i) {
        for (size_t k = 0; k < devices[i].valuators.size(); ++k)
            devices[i].valuators[k].label = nameOf(labels[i][k]);
        auto t = types.find(devices[i].id);
        if (t != types.end()) devices[i].toolType = nameOf(t->second);
    }
    return devices;
}

std::vector<PenDevice> findPenDevices(Display* display) {
    return choosePenDevices(describeInputDevices(display));
}
