#pragma once
// Light-table settings and the lookup tables that fade neighbouring frames and other layers.
// A table lifts a pixel's lightness towards white while keeping its ink class, so a composite
// stays a drawing in the pixel model and is shown through the display palettes.

#include <cstdint>

constexpr int kLightSlots = 8;
constexpr int kLayerCount = 6;

// One set of light-table slots; 128 bytes, also the unit of the "LIP0" configuration chunk.
// A preset's inverseFade is only carried (zeros in the factory settings, else whatever bytes its
// configuration file holds there); the live settings use it as the fade under inverse display.
struct LightPreset {
    int32_t enabled[kLightSlots];
    int32_t frameOffset[kLightSlots];  // negative: earlier frames
    float fade[kLightSlots];           // 0 as drawn .. 1 white
    float inverseFade[kLightSlots];
};
static_assert(sizeof(LightPreset) == 128, "LightPreset is stored byte for byte");

// Three frames either side, the nearest darkest and drawn last.
constexpr LightPreset kFactoryLightSettings = {
    {0, 1, 1, 1, 0, 1, 1, 1},
    {-4, -3, -2, -1, 4, 3, 2, 1},
    {0.95f, 0.9f, 0.8f, 0.7f, 0.95f, 0.9f, 0.8f, 0.7f},
    {0.8f, 0.7f, 0.6f, 0.4f, 0.8f, 0.7f, 0.6f, 0.4f},
};

// The fade every layer is shown with under the current one.
constexpr float kLayerFade = 0.4f;

using LookupTable = uint8_t[256];

struct LightTables {
    LookupTable lightLut[kLightSlots];
    LookupTable lightLutInverse[kLightSlots];
    LookupTable layerLut[kLayerCount];
    LookupTable layerLutInverse[kLayerCount];
    LookupTable layerLutRed[kLayerCount];
    LookupTable layerLutRedInverse[kLayerCount];
};

// table[p] = trunc(p + fade * (63 - lightness)), fade widened to double. A fade outside 0..1
// (or not a number) is clamped first, so an entry never leaves its class.
void buildFadeLut(LookupTable& table, float fade);
// The same lift, with every pixel recoloured to the red layout class.
void buildRedFadeLut(LookupTable& table, float fade);

// Rebuilds all six families from the live settings and the fades of the six layers.
void buildLightTables(LightTables& tables, const LightPreset& light,
                      const float (&layerFades)[kLayerCount]);

// Using a preset copies its slots into the live settings and keeps the live inverseFade;
// storing one copies the slots back and leaves the preset's last 32 bytes alone.
void useLightPreset(LightPreset& live, const LightPreset& preset);
void storeLightPreset(LightPreset& preset, const LightPreset& working);
