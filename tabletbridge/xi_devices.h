#pragma once
// Finding the pen among the X input devices (XInput2). A pen is a pointer device with an
// "Abs Pressure" axis; the eraser end of a stylus is a device of its own whose name contains
// "eraser". All values are in device units, with y growing downward as the tablet reports it.

#include <string>
#include <vector>

#include <X11/Xlib.h>

#include "tabletbridge/pen_state.h"

struct PenDevice {
    int id = 0;
    std::string name;
    PenEnd end = PenEnd::Tip;
    PenAxes axes;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    double pressureMin = 0, pressureMax = 0;
};

// Checks that the server speaks XInput 2 and gives the extension's major opcode, which marks
// its events; -1 when it does not.
int queryXInput2(Display* display);

// The pen devices, the reported pen first: the first pressure device that is not an eraser
// (the first pressure device of all when every one is an eraser), then every eraser device.
// Empty when there is no pressure device.
std::vector<PenDevice> findPenDevices(Display* display);

// True when `name` contains "eraser" in any case.
bool isEraserName(const char* name);
