#pragma once
// Choosing the pen among the input devices, from plain descriptions of them: what the X server
// says about each device (name, use, axes, the driver's device type), with no X call, so the
// choice can be checked against what real drivers report.
//
// A pen is an enabled slave (or floating) pointer with an "Abs Pressure" axis whose range is
// not empty, that its driver does not call a pad, a touch surface or a puck. Its x and y are
// the axes labelled "Abs X" and "Abs Y", else valuators 0 and 1. The eraser end of a stylus is
// a device of its own: the driver's type "ERASER", or a name containing "eraser".

#include <string>
#include <vector>

#include "tabletbridge/pen_state.h"

enum class DeviceUse { MasterPointer, MasterKeyboard, SlavePointer, SlaveKeyboard, FloatingSlave };

struct ValuatorDescription {
    int number = 0;
    std::string label;  // the axis label, "Abs X", "Abs Pressure", ...; empty when unlabelled
    double min = 0, max = 0;
    int resolution = 0;  // units per metre, 0 when unknown
};

struct InputDeviceDescription {
    int id = 0;
    std::string name;
    DeviceUse use = DeviceUse::SlavePointer;
    bool enabled = true;
    std::vector<ValuatorDescription> valuators;
    // The type the driver gives the device: "STYLUS", "ERASER", "CURSOR", "PAD", "TOUCH" (the
    // wacom driver, the same values as its "Wacom Tool Type" property), "TABLET",
    // "TOUCHSCREEN", "TOUCHPAD", "MOUSE", ... (libinput, evdev); empty when it gives none.
    std::string toolType;
};

struct PenDevice {
    int id = 0;
    std::string name;
    PenEnd end = PenEnd::Tip;
    PenAxes axes;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    double pressureMin = 0, pressureMax = 0;
};

// The pen devices, the reported pen first: the first tip (the first eraser when there is no
// tip), then every other eraser. Empty when no device is a pen.
std::vector<PenDevice> choosePenDevices(const std::vector<InputDeviceDescription>& devices);
