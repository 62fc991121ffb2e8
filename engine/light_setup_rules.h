#pragma once
// The working copy of the light table that the light setup screen edits: eight slots in screen
// order (the earlier frames left of the later ones, the nearest in the middle), each with its
// knob position, and the rules of its sliders. Pure: no screen, no input.
//
// Screen slots 0..3 are live slots 0..3 and screen slots 4..7 are live slots 7, 6, 5, 4.

#include <cstdint>

#include "engine/light_tables.h"

constexpr int kLightSetupSlots = 8;
// A knob moves 0..93 pixels down its track; the fade and the tint are read off its position.
constexpr int kKnobTravel = 93;

struct LightSetupSlot {
    int32_t enabled = 0;
    int32_t offset = 0;
    double fade = 0.0;
    int32_t position = 0;  // the knob, 0..93 (94 for a fade of exactly 1 read from the settings)
};

using LightSetupSlots = LightSetupSlot[kLightSetupSlots];

// The live slot shown as screen slot `screenSlot` (0..7).
int liveSlotOf(int screenSlot);

// The working slots from a light setting (the live one or a preset): fades widened, each knob
// position trunc(fade * 94).
void workingSlotsFrom(const LightPreset& light, LightSetupSlots& slots);
// The factory slots: the nearest three either side shown, fading out with the distance.
void factoryWorkingSlots(LightSetupSlots& slots);
// The working slots into the live setting: enabled, offsets, fades narrowed, and each inverse
// fade 0.8 x the fade.
void storeWorkingSlots(const LightSetupSlots& slots, LightPreset& live);
// The working slots into a light preset: enabled, offsets and fades; its inverse fades stay.
void storeWorkingSlotsInPreset(const LightSetupSlots& slots, LightPreset& preset);

// The screen x of a slot's column (check box, track and knob) at that offset.
inline int slotColumnX(int offset) { return 393 + 24 * offset; }

// A knob's position for the pen at y, grabbed `grab` pixels below its top, on a track whose knob
// top is `top` at position 0: clamped to 0..93.
int knobPosition(int penY, int grab, int top);
// The fade of a slot knob at that position (position / 94).
double fadeAtPosition(int position);
// The tint of the tint knob at that position (position x 255 / 94, truncated; at most 252).
int32_t tintAtPosition(int position);
// The tint knob's position for a tint (tint x 94 / 255).
int tintPosition(int32_t tint);
// The palette indices the swatches are filled with: a black-pencil shade for a slot, a red one
// for the tint.
uint8_t slotSwatchIndex(double fade);
uint8_t tintSwatchIndex(int32_t tint);

// The offset a slot dragged sideways asks for, from the pen's x and the grab offset.
int draggedOffset(int penX, int grabX);
// Screen slot s (0..7) moved to offset o: clamped to its side (-16..-1 or 1..16) and to where
// the other three of that side still fit; the neighbours on that side pushed so that the four
// offsets stay strictly increasing. The other side is untouched.
void moveSlotSideways(LightSetupSlots& slots, int s, int o);
