#pragma once
// The X input devices (XInput2) as plain descriptions, and the pen among them. All values are
// in device units, with y growing downward as the tablet reports it.

#include <X11/Xlib.h>

#include <vector>

#include "tabletbridge/device_choice.h"

// Checks that the server speaks XInput 2 and gives the extension's major opcode, which marks
// its events; -1 when it does not.
int queryXInput2(Display* display);

// Every input device as the server reports it: name, use, axes with their labels and ranges,
// and the device type its driver set. A fixed number of requests, whatever the number of
// devices, none of which can fail for a device that goes away meanwhile.
std::vector<InputDeviceDescription> describeInputDevices(Display* display);

// choosePenDevices over the server's devices.
std::vector<PenDevice> findPenDevices(Display* display);
