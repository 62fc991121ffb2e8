/*
 * Builds the 256-entry lookup tables that lift a pixel's low six bits (its lightness) towards 63
 * by a fade, while the upper two bits keep the pixel's class or set it to red. It also copies
 * preset slots into and out of the live settings.
 */
#include "engine/light_tables.h"

namespace {

constexpr int kRedClass = 0xC0;

// Configuration values are clamped when read; this keeps a stray value from carrying a pixel
// out of its class or past a byte.
double usableFade(float fade) {
    // A NaN fails every comparison, so it lands here as 0.
    if (!(fade >= 0.0f)) return 0.0;  // negative or not a number
    if (fade > 1.0f) return 1.0;
    return static_cast<double>(fade);
}

uint8_t lifted(int base, int lightness, double fade) {
    // Lightness 5 at fade 0.5 rises by 0.5 x 58 = 29 to 34, which is still under 64, so the class
    // bits stay.
    return static_cast<uint8_t>(static_cast<int>(base + fade * (63 - lightness)));
}

void copySlots(LightPreset& to, const LightPreset& from) {
    for (int k = 0; k < kLightSlots; ++k) {
        to.enabled[k] = from.enabled[k];
        to.frameOffset[k] = from.frameOffset[k];
        to.fade[k] = from.fade[k];
    }
}

}  // namespace

void buildFadeLut(LookupTable& table, float fade) {
    const double f = usableFade(fade);
    for (int p = 0; p < 256; ++p) table[p] = lifted(p, p & 63, f);
}

void buildRedFadeLut(LookupTable& table, float fade) {
    const double f = usableFade(fade);
    for (int p = 0; p < 256; ++p) table[p] = lifted(kRedClass + (p & 63), p & 63, f);
}

void buildLightTables(LightTables& tables, const LightPreset& light,
                      const float (&layerFades)[kLayerCount]) {
    for (int k = 0; k < kLightSlots; ++k) {
        buildFadeLut(tables.lightLut[k], light.fade[k]);
        buildFadeLut(tables.lightLutInverse[k], light.inverseFade[k]);
    }
    for (int n = 0; n < kLayerCount; ++n) {
        buildFadeLut(tables.layerLut[n], layerFades[n]);
        // The inverse layer tables are built from the same fade as the plain ones.
        buildFadeLut(tables.layerLutInverse[n], layerFades[n]);
        buildRedFadeLut(tables.layerLutRed[n], layerFades[n]);
        buildRedFadeLut(tables.layerLutRedInverse[n], layerFades[n]);
    }
}

void useLightPreset(LightPreset& live, const LightPreset& preset) { copySlots(live, preset); }

void storeLightPreset(LightPreset& preset, const LightPreset& working) {
    copySlots(preset, working);
}
