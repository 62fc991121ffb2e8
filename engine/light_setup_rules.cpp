/*
 * Moves the eight slots between a light setting and the screen's working copy through
 * kScreenToLive, so working slot s always reads and writes live slot kScreenToLive[s]; it also
 * turns knob and pen positions into fades, tints, offsets and swatch indices. Loading sets each
 * knob position from its fade, and the knob rules turn positions back into fades.
 */
#include "engine/light_setup_rules.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kScreenToLive[kLightSetupSlots] = {0, 1, 2, 3, 7, 6, 5, 4};
constexpr double kFadePerPixel = 0.010638297872340425;  // 1 / 94
constexpr double kTintPerPixel = 2.7127659574468086;    // 255 / 94
constexpr double kInverseFadeScale = 0.8;

// Truncates: a fade of 0.7 gives 65.8, so position 65, and a fade of exactly 1 gives 94, one past
// the knob's travel.
int knobPositionOf(double fade) { return static_cast<int>(fade * 94.0); }

}  // namespace

// The mask keeps any int inside the table, so screen slot 9 reads as slot 1.
int liveSlotOf(int screenSlot) { return kScreenToLive[screenSlot & 7]; }

void workingSlotsFrom(const LightPreset& light, LightSetupSlots& slots) {
    for (int s = 0; s < kLightSetupSlots; ++s) {
        const int live = kScreenToLive[s];
        slots[s].enabled = light.enabled[live];
        slots[s].offset = light.frameOffset[live];
        slots[s].fade = static_cast<double>(light.fade[live]);
        slots[s].position = knobPositionOf(slots[s].fade);
    }
}

void factoryWorkingSlots(LightSetupSlots& slots) {
    static constexpr int32_t kEnabled[kLightSetupSlots] = {0, 1, 1, 1, 1, 1, 1, 0};
    static constexpr double kFade[kLightSetupSlots] = {0.95, 0.9, 0.8, 0.7, 0.7, 0.8, 0.9, 0.95};
    static constexpr int32_t kOffset[kLightSetupSlots] = {-4, -3, -2, -1, 1, 2, 3, 4};
    for (int s = 0; s < kLightSetupSlots; ++s) {
        slots[s].enabled = kEnabled[s];
        slots[s].fade = kFade[s];
        slots[s].offset = kOffset[s];
        slots[s].position = knobPositionOf(kFade[s]);
    }
}

void storeWorkingSlotsInPreset(const LightSetupSlots& slots, LightPreset& preset) {
    for (int s = 0; s < kLightSetupSlots; ++s) {
        const int live = kScreenToLive[s];
        preset.enabled[live] = slots[s].enabled;
        preset.frameOffset[live] = slots[s].offset;
        preset.fade[live] = static_cast<float>(slots[s].fade);
    }
}

void storeWorkingSlots(const LightSetupSlots& slots, LightPreset& live) {
    // The preset copy runs first and the inverse fades are written after it, because
    // storeWorkingSlotsInPreset leaves them as they were.
    storeWorkingSlotsInPreset(slots, live);
    for (int s = 0; s < kLightSetupSlots; ++s)
        live.inverseFade[kScreenToLive[s]] = static_cast<float>(slots[s].fade * kInverseFadeScale);
}

int knobPosition(int penY, int grab, int top) {
    return std::clamp(penY - grab - top, 0, kKnobTravel);
}

double fadeAtPosition(int position) { return position * kFadePerPixel; }

int32_t tintAtPosition(int position) { return static_cast<int32_t>(position * kTintPerPixel); }

// Integer division truncates: tint 255 gives 94, and tint 128 gives 12032 / 255 = 47.
int tintPosition(int32_t tint) { return tint * 94 / 255; }

uint8_t slotSwatchIndex(double fade) {
    // Fades come clamped to 0..1 from the settings and the knobs; a stray one stays in the ramp.
    const double f = std::isfinite(fade) ? std::clamp(fade, 0.0, 1.0) : 0.0;
    // Fade 0 gives index 127 and fade 1 gives 64; fade 0.5 gives 95.5, truncated to 95.
    return static_cast<uint8_t>(static_cast<int>(127.0 - 63.0 * f));
}

uint8_t tintSwatchIndex(int32_t tint) {
    const int32_t v = std::clamp<int32_t>(tint, 0, 255);
    return static_cast<uint8_t>(255 - static_cast<int>((255 - v) * 0.24705882352941178));
}

int draggedOffset(int penX, int grabX) {
    int d = penX - grabX - 381;
    // A negative distance is moved down one step so that the truncating division rounds towards
    // minus infinity: a distance of -11 becomes -35 and gives -1 rather than 0.
    if (d < 0) d -= 24;
    return d / 24;
}

void moveSlotSideways(LightSetupSlots& slots, int s, int o) {
    if (s < 0 || s >= kLightSetupSlots) return;
    // The side's four slots: 0..3 left of the current frame, 4..7 right of it. The clamp to
    // s - 3 .. s + 9 (right) or s - 16 .. s - 4 (left) leaves room for the slots beside it.
    const bool right = s >= 4;
    const int first = right ? 4 : 0;
    const int last = first + 3;
    o = right ? std::clamp(o, 1, 16) : std::clamp(o, -16, -1);
    // For s = 5 and o = 20, the side clamp gives 16, and the clamp to 2..14 then gives 14.
    o = right ? std::clamp(o, s - 3, s + 9) : std::clamp(o, s - 16, s - 4);
    slots[s].offset = o;
    // Pushes the later slots of the side up, then the earlier ones down, each only as far as
    // needed to stay one past its neighbour: with slot 5 at 14, a slot 6 at 12 becomes 15.
    for (int i = s + 1; i <= last; ++i) {
        if (slots[i].offset <= slots[i - 1].offset) slots[i].offset = slots[i - 1].offset + 1;
    }
    for (int i = s - 1; i >= first; --i) {
        if (slots[i].offset >= slots[i + 1].offset) slots[i].offset = slots[i + 1].offset - 1;
    }
}
