/*
 * Keeps one pen's running state from its raw events' changed axes and button changes, and turns
 * that state into a packet with int32 coordinates and a pressure of at least 0.
 */
#include "tabletbridge/pen_state.h"

#include <cmath>

int32_t deviceValueToInt(double value) {
    if (std::isnan(value)) return 0;
    // Clamping comes before the cast because converting an out-of-range double to int32 is
    // undefined; 3e9 gives INT32_MAX.
    if (value <= -2147483648.0) return INT32_MIN;
    if (value >= 2147483647.0) return INT32_MAX;
    return static_cast<int32_t>(value);
}

void PenState::applyValuators(const unsigned char* mask, int maskLength, const double* values) {
    int packed = 0;
    for (int i = 0; i < maskLength * 8; ++i) {
        // packed advances only on set bits, so with mask 0b101 values[0] goes to valuator 0 and
        // values[1] to valuator 2.
        if (!(mask[i / 8] & (1u << (i % 8)))) continue;
        double value = values[packed++];
        if (i == axes_.x) x_ = value;
        if (i == axes_.y) y_ = value;
        if (i == axes_.pressure) pressure_ = value;
    }
}

void PenState::setButton(int button, bool down) {
    if (button < 1 || button > 3) return;
    uint32_t bit = 1u << (button - 1);
    buttons_ = down ? (buttons_ | bit) : (buttons_ & ~bit);
}

TabletPacket PenState::packet() const {
    TabletPacket p{};
    p.cursor = end_ == PenEnd::Eraser ? 2 : 1;
    p.buttons = buttons_;
    p.x = deviceValueToInt(x_);
    p.y = deviceValueToInt(y_);
    int32_t pressure = deviceValueToInt(pressure_);
    p.normalPressure = pressure > 0 ? static_cast<uint32_t>(pressure) : 0;
    return p;
}
