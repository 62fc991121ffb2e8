#pragma once
// What one pen device last reported, kept between its events. The X server sends only the
// axes that changed in each event, so every packet is built from this record: the last x, y
// and pressure seen and the buttons held.

#include <cstdint>

#include "platform/tablet_bridge.h"

// Valuator numbers of the device's axes; -1 when the device has no such axis.
struct PenAxes {
    int x = -1;
    int y = -1;
    int pressure = -1;
};

enum class PenEnd { Tip, Eraser };

class PenState {
public:
    PenState() = default;
    PenState(PenAxes axes, PenEnd end) : axes_(axes), end_(end) {}

    // Takes the changed axes of one event: bit i of `mask` (mask[i / 8], bit i % 8) says
    // valuator i changed, and `values` holds the changed ones packed, in valuator order.
    void applyValuators(const unsigned char* mask, int maskLength, const double* values);
    // Pointer buttons 1 (the tip), 2 and 3 (the barrel buttons); other buttons are not kept.
    void setButton(int button, bool down);
    // The packet for the state now: cursor 2 for the eraser end, 1 for the tip; buttons bit 0
    // the tip button, bits 1 and 2 the barrel buttons; orientation is not read and stays 0.
    TabletPacket packet() const;

private:
    PenAxes axes_;
    PenEnd end_ = PenEnd::Tip;
    double x_ = 0.0, y_ = 0.0, pressure_ = 0.0;
    uint32_t buttons_ = 0;
};

// A device value as an int32: truncated toward zero, clamped to the int32 range, NaN as 0.
int32_t deviceValueToInt(double value);
