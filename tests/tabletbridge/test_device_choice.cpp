// The choice of the pen among the input devices, from descriptions of the devices as the X
// server reports them under the common drivers: xf86-input-wacom (one device per tool:
// "... Pen stylus", "... Pen eraser", "... Pad pad", "... Finger touch", each with its type),
// and xf86-input-libinput (the tablet itself without pressure, its pad with an "Abs Pressure"
// axis among the strip and ring axes, and one device per tool that has been near the tablet:
// "<tablet> Pen (<serial>)", "<tablet> Eraser (<serial>)").

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tabletbridge/device_choice.h"

namespace {

using Axes = std::vector<ValuatorDescription>;

// Builds one device description. use defaults to SlavePointer and enabled to true, so a case
// passes these only when it tests a floating, master or disabled device.
InputDeviceDescription device(int id, const char* name, const char* type, Axes axes,
                              DeviceUse use = DeviceUse::SlavePointer, bool enabled = true) {
    InputDeviceDescription d;
    d.id = id;
    d.name = name;
    d.toolType = type;
    d.valuators = std::move(axes);
    d.use = use;
    d.enabled = enabled;
    return d;
}

// The wacom driver's pen axes: x and y in device units with their resolution (points per
// metre), pressure 0..65536 (0..2048 with its Pressure2K option), tilt and wheel.
Axes wacomPen(double xMax, double yMax, double pressureMax = 65536) {
    // Each entry is a valuator number, a label, a min, a max and a resolution. The pens chosen
    // from these axes report the X, Y and pressure maxima as xMax, yMax and pressureMax. The
    // pressure axis is valuator 2, which is why every wacom expectation reads axes {0, 1, 2}.
    return {{0, "Abs X", 0, xMax, 100000},          {1, "Abs Y", 0, yMax, 100000},
            {2, "Abs Pressure", 0, pressureMax, 1}, {3, "Abs Tilt X", -64, 63, 57},
            {4, "Abs Tilt Y", -64, 63, 57},         {5, "Abs Wheel", -900, 899, 1}};
}

// The wacom driver's pad: no pressure, strips and rings.
Axes wacomPad() {
    // No valuator is labelled "Abs Pressure", and valuator 2 is absent. Valuators 0 and 1 have
    // empty labels, so they would pass as unlabelled x and y, but without a pressure axis the pad
    // yields no pen.
    return {{0, "", 0, 1, 1}, {1, "", 0, 1, 1}, {3, "", 0, 4096, 1}, {5, "Abs Wheel", 0, 71, 1}};
}

// libinput's tool devices: x and y scaled to 0..0xffffff, pressure 0..2047 (Debian 12's driver).
Axes libinputTool(double pressureMax = 2047) {
    // Every resolution is 0. The expected pens report 16777215 for both xMax and yMax, whatever
    // the tablet's real size.
    return {{0, "Abs X", 0, 16777215, 0},
            {1, "Abs Y", 0, 16777215, 0},
            {2, "Abs Pressure", 0, pressureMax, 0},
            {3, "Abs Tilt X", -64, 64, 0},
            {4, "Abs Tilt Y", -64, 64, 0}};
}

// libinput's tablet device before any tool has come near: x and y only.
Axes libinputTablet() { return {{0, "Abs X", 0, 16777215, 0}, {1, "Abs Y", 0, 16777215, 0}}; }

// libinput's pad: x, y and pressure axes it never moves, then strips and rings.
Axes libinputPad() {
    // This pad does carry an "Abs Pressure" axis with a non-empty range. Yet every case that
    // includes it expects no pen with its id, so a pressure axis alone is not enough to make a
    // device a pen.
    return {{0, "Abs X", 0, 16777215, 0},
            {1, "Abs Y", 0, 16777215, 0},
            {2, "Abs Pressure", 0, 16777215, 0},
            {3, "", 0, 4096, 0},
            {4, "", 0, 4096, 0},
            {5, "Abs Wheel", 0, 71, 0},
            {6, "", 0, 71, 0}};
}

// Relative X and Y with min and max both -1, and no pressure axis: a mouse-like device that no
// case expects as a pen.
Axes relative() { return {{0, "Rel X", -1, -1, 0}, {1, "Rel Y", -1, -1, 0}}; }

// What every X server has besides the tablet: the master pointer (which takes on the axes of
// the device last used, pressure included) and the XTEST pointer.
std::vector<InputDeviceDescription> withCorePointers(std::vector<InputDeviceDescription> devices) {
    // Inserting twice at the front puts the master pointer (id 2) first and XTEST (id 4) second,
    // ahead of the tablet's devices. The master pointer has full pen axes with pressure, so each
    // case also checks that a MasterPointer is never chosen: no expected pen has id 2.
    devices.insert(devices.begin(), device(4, "Virtual core XTEST pointer", "", relative()));
    devices.insert(devices.begin(), device(2, "Virtual core pointer", "", wacomPen(15200, 9500),
                                           DeviceUse::MasterPointer));
    return devices;
}

// What one chosen pen must report. There are no xMin or yMin fields because the loop below
// requires both to be 0 for every pen.
struct Expected {
    int id;
    PenEnd end;
    PenAxes axes;
    double xMax, yMax, pressureMin, pressureMax;
};

constexpr PenEnd Tip = PenEnd::Tip;
constexpr PenEnd Eraser = PenEnd::Eraser;

// Each case gives the devices in the order the server lists them, and the pens in the order
// choosePenDevices must return them. The tip comes before the eraser even when the eraser is
// listed first: in the Pro M case, ids 10 then 9. Cursor, touch, pad and touchscreen devices are
// left out. In the unlabelled case, device 10 gets axes {0, 1, 4} from the valuator numbers.
// Device 11's labels give {2, 1, 0}, with xMax 900 taken from valuator 2's max.
TEST(DeviceChoice, PensAsTheCommonDriversReportThem) {
    // what names the case in every failure message. An empty pens list means no device may be
    // chosen.
    const struct Case {
        const char* what;
        std::vector<InputDeviceDescription> devices;
        std::vector<Expected> pens;
    } cases[] = {
        {"wacom driver, Intuos S: the stylus, then its eraser; the pad is no pen",
         withCorePointers({device(10, "Wacom Intuos S Pen stylus", "STYLUS", wacomPen(15200, 9500)),
                           device(11, "Wacom Intuos S Pen eraser", "ERASER", wacomPen(15200, 9500)),
                           device(12, "Wacom Intuos S Pad pad", "PAD", wacomPad())}),
         {{10, Tip, {0, 1, 2}, 15200, 9500, 0, 65536},
          {11, Eraser, {0, 1, 2}, 15200, 9500, 0, 65536}}},
        {"wacom driver, the eraser listed first: the tip is still the reported pen",
         withCorePointers(
             {device(9, "Wacom Intuos Pro M Pen eraser", "ERASER", wacomPen(44800, 29600)),
              device(10, "Wacom Intuos Pro M Pen stylus", "STYLUS", wacomPen(44800, 29600)),
              device(11, "Wacom Intuos Pro M Pen cursor", "CURSOR", wacomPen(44800, 29600)),
              device(12, "Wacom Intuos Pro M Pad pad", "PAD", wacomPad())}),
         {{10, Tip, {0, 1, 2}, 44800, 29600, 0, 65536},
          {9, Eraser, {0, 1, 2}, 44800, 29600, 0, 65536}}},
        {"wacom driver, pen display with touch: the touch device's pressure axis makes no pen",
         withCorePointers(
             {device(9, "Wacom Cintiq Pro 16 Touch Finger touch", "TOUCH", wacomPen(13824, 7776)),
              device(10, "Wacom Cintiq Pro 16 Pen stylus", "STYLUS", wacomPen(69632, 39518)),
              device(11, "Wacom Cintiq Pro 16 Pen eraser", "ERASER", wacomPen(69632, 39518)),
              device(12, "Wacom Cintiq Pro 16 Pad pad", "PAD", wacomPad())}),
         {{10, Tip, {0, 1, 2}, 69632, 39518, 0, 65536},
          {11, Eraser, {0, 1, 2}, 69632, 39518, 0, 65536}}},
        {"wacom driver with Pressure2K: pressure 0..2048",
         withCorePointers(
             {device(10, "Wacom Cintiq 16 Pen stylus", "STYLUS", wacomPen(69920, 39980, 2048))}),
         {{10, Tip, {0, 1, 2}, 69920, 39980, 0, 2048}}},
        {"libinput before the pen came near: the tablet has no pressure and the pad is no pen",
         withCorePointers({device(10, "Wacom Intuos S Pen", "TABLET", libinputTablet()),
                           device(11, "Wacom Intuos S Pad", "TABLET", libinputPad())}),
         {}},
        {"libinput once the pen came near: its tool device",
         withCorePointers({device(10, "Wacom Intuos S Pen", "TABLET", libinputTablet()),
                           device(11, "Wacom Intuos S Pad", "TABLET", libinputPad()),
                           device(13, "Wacom Intuos S Pen Pen (0)", "STYLUS", libinputTool())}),
         {{13, Tip, {0, 1, 2}, 16777215, 16777215, 0, 2047}}},
        {"libinput, Wacom One, a tool device whose pressure runs 0..65536",
         withCorePointers(
             {device(10, "Wacom One by Wacom S Pen", "TABLET", libinputTablet()),
              device(14, "Wacom One by Wacom S Pen Pen (0)", "STYLUS", libinputTool(65536))}),
         {{14, Tip, {0, 1, 2}, 16777215, 16777215, 0, 65536}}},
        {"libinput, pen and eraser of a tool with a serial number",
         withCorePointers(
             {device(10, "Wacom Intuos Pro M Pen", "TABLET", libinputTablet()),
              device(13, "Wacom Intuos Pro M Pen Eraser (0x8a2c3e5)", "ERASER", libinputTool()),
              device(14, "Wacom Intuos Pro M Pen Pen (0x8a2c3e5)", "STYLUS", libinputTool())}),
         {{14, Tip, {0, 1, 2}, 16777215, 16777215, 0, 2047},
          {13, Eraser, {0, 1, 2}, 16777215, 16777215, 0, 2047}}},
        {"libinput, HUION pen: no eraser; the pad's name says what it is",
         withCorePointers(
             {device(10, "HUION Huion Tablet_H640P Pad", "TABLET", libinputPad()),
              device(11, "HUION Huion Tablet_H640P Pen", "TABLET", libinputTablet()),
              device(15, "HUION Huion Tablet_H640P Pen Pen (0)", "STYLUS", libinputTool())}),
         {{15, Tip, {0, 1, 2}, 16777215, 16777215, 0, 2047}}},
        {"a pressure range of 0..65535",
         withCorePointers({device(10, "Wacom Intuos Pro M Pen stylus", "STYLUS",
                                  wacomPen(44800, 29600, 65535))}),
         {{10, Tip, {0, 1, 2}, 44800, 29600, 0, 65535}}},
        {"a laptop's touchscreen and touchpad under libinput: no pen",
         withCorePointers({device(10, "ELAN2514:00 04F3:2A4C", "TOUCHSCREEN",
                                  {{0, "Abs MT Position X", 0, 65535, 0},
                                   {1, "Abs MT Position Y", 0, 65535, 0}}),
                           device(11, "SynPS/2 Synaptics TouchPad", "TOUCHPAD", relative())}),
         {}},
        {"a touchscreen under evdev with a pressure axis: no pen",
         withCorePointers({device(10, "eGalax Inc. USB TouchController", "TOUCHSCREEN",
                                  {{0, "Abs X", 0, 2047, 0},
                                   {1, "Abs Y", 0, 2047, 0},
                                   {2, "Abs Pressure", 0, 255, 0}})}),
         {}},
        {"a pressure axis whose min equals its max is no pressure; the next pen is taken",
         withCorePointers(
             {device(10, "Tablet Monitor Pen", "TABLET",
                     {{0, "Abs X", 0, 32767, 0},
                      {1, "Abs Y", 0, 32767, 0},
                      {2, "Abs Pressure", 0, 0, 0}}),
              device(11, "Wacom Intuos S Pen stylus", "STYLUS", wacomPen(15200, 9500))}),
         {{11, Tip, {0, 1, 2}, 15200, 9500, 0, 65536}}},
        {"only a device whose pressure range is empty: no pen",
         withCorePointers({device(10, "Tablet Monitor Pen", "TABLET",
                                  {{0, "Abs X", 0, 32767, 0},
                                   {1, "Abs Y", 0, 32767, 0},
                                   {2, "Abs Pressure", 5, 5, 0}})}),
         {}},
        {"a mouse and no tablet: no pen",
         withCorePointers({device(10, "Logitech USB Optical Mouse", "MOUSE", relative())}),
         {}},
        {"a disabled stylus is skipped, its eraser reported",
         withCorePointers(
             {device(10, "Wacom Intuos S Pen stylus", "STYLUS", wacomPen(15200, 9500),
                     DeviceUse::SlavePointer, false),
              device(11, "Wacom Intuos S Pen eraser", "ERASER", wacomPen(15200, 9500))}),
         {{11, Eraser, {0, 1, 2}, 15200, 9500, 0, 65536}}},
        {"a floating stylus (detached from the master pointer) is still the pen",
         withCorePointers({device(10, "Wacom Intuos S Pen stylus", "STYLUS", wacomPen(15200, 9500),
                                  DeviceUse::FloatingSlave)}),
         {{10, Tip, {0, 1, 2}, 15200, 9500, 0, 65536}}},
        {"a device configured by hand whose name does not say eraser: its type does",
         withCorePointers({device(10, "pen-tip", "STYLUS", wacomPen(15200, 9500)),
                           device(11, "pen-back", "ERASER", wacomPen(15200, 9500))}),
         {{10, Tip, {0, 1, 2}, 15200, 9500, 0, 65536},
          {11, Eraser, {0, 1, 2}, 15200, 9500, 0, 65536}}},
        {"a driver that gives no type: the name says eraser",
         withCorePointers({device(10, "Tablet stylus", "", wacomPen(15200, 9500)),
                           device(11, "Tablet Eraser", "", wacomPen(15200, 9500))}),
         {{10, Tip, {0, 1, 2}, 15200, 9500, 0, 65536},
          {11, Eraser, {0, 1, 2}, 15200, 9500, 0, 65536}}},
        {"unlabelled x and y are valuators 0 and 1; labels elsewhere win",
         withCorePointers(
             {device(10, "Old tablet", "",
                     {{0, "", 0, 9000, 0}, {1, "", 0, 6000, 0}, {4, "Abs Pressure", 0, 511, 0}}),
              device(11, "Odd tablet eraser", "",
                     {{0, "Abs Pressure", 0, 1023, 0},
                      {1, "Abs Y", 0, 700, 0},
                      {2, "Abs X", 0, 900, 0}})}),
         {{10, Tip, {0, 1, 4}, 9000, 6000, 0, 511}, {11, Eraser, {2, 1, 0}, 900, 700, 0, 1023}}},
        {"pressure but neither labelled nor numbered x and y: no pen",
         withCorePointers({device(10, "Pressure only", "",
                                  {{2, "Abs Pressure", 0, 255, 0}, {3, "", 0, 10, 0}})}),
         {}},
    };

    // The counts must match before any pens are compared. The ASSERT ends the whole test at the
    // first case whose count differs, so later cases are not run.
    for (const Case& c : cases) {
        const std::vector<PenDevice> pens = choosePenDevices(c.devices);
        ASSERT_EQ(c.pens.size(), pens.size()) << c.what;
        // Pens are compared by position, so the order of the result is part of what is checked.
        for (size_t i = 0; i < pens.size(); ++i) {
            const Expected& e = c.pens[i];
            const PenDevice& p = pens[i];
            EXPECT_EQ(e.id, p.id) << c.what << ", pen " << i;
            EXPECT_EQ(e.end, p.end) << c.what << ", pen " << i;
            EXPECT_EQ(e.axes.x, p.axes.x) << c.what;
            EXPECT_EQ(e.axes.y, p.axes.y) << c.what;
            EXPECT_EQ(e.axes.pressure, p.axes.pressure) << c.what;
            EXPECT_EQ(0, p.xMin) << c.what;
            EXPECT_EQ(e.xMax, p.xMax) << c.what;
            EXPECT_EQ(0, p.yMin) << c.what;
            EXPECT_EQ(e.yMax, p.yMax) << c.what;
            EXPECT_EQ(e.pressureMin, p.pressureMin) << c.what;
            EXPECT_EQ(e.pressureMax, p.pressureMax) << c.what;
            // The name must equal that of the description with the pen's id. Ids are distinct
            // within each case, so at most one description matches.
            for (const InputDeviceDescription& d : c.devices) {
                if (d.id == p.id) {
                    EXPECT_EQ(d.name, p.name) << c.what;
                }
            }
        }
    }
}

}  // namespace
