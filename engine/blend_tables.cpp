/*
 * Builds four 256 by 256 combine tables and one 256-entry remap from per-pixel rules. In the rules
 * a pixel's top two bits are its class and its low six bits its lightness. Each table entry at old
 * * 256 + ink holds the rule's answer for that pair.
 */
#include "engine/blend_tables.h"

#include <algorithm>

uint8_t g_blendDraw[kBlendTableSize];
uint8_t g_blendToBlue[kBlendTableSize];
uint8_t g_blendToBlack[kBlendTableSize];
uint8_t g_blendErase[kBlendTableSize];
uint8_t g_cloneRemap[256];

namespace {

constexpr uint8_t kBlank = 0x7F;
constexpr uint8_t kEraserNoInk = 0x40;  // the eraser's ink that leaves a pixel as it is
constexpr int kEraserClearAbove = 56;   // an eraser lightness above this clears to blank

// This range includes kBlank (0x7F), so the rules test for blank before any class test.
bool isBlack(uint8_t p) { return p >= 0x40 && p <= 0x7F; }
bool isBlue(uint8_t p) { return p >= 0x80 && p <= 0xBF; }
int lightness(uint8_t p) { return p & 0x3F; }
int classBits(uint8_t p) { return p & 0xC0; }

using Rule = uint8_t (*)(uint8_t, uint8_t);

// Example: old 0x85 and ink 0x50 land at 133 * 256 + 80 = 34128.
void buildFrom(uint8_t* table, Rule rule) {
    for (int old = 0; old < 256; ++old)
        for (int ink = 0; ink < 256; ++ink)
            table[old * 256 + ink] = rule(static_cast<uint8_t>(old), static_cast<uint8_t>(ink));
}

}  // namespace

uint8_t blendDrawPixel(uint8_t old, uint8_t ink) {
    if (ink == kBlank) return old;
    if (old == kBlank) return ink;
    if (isBlue(old) && isBlack(ink)) return ink;  // black replaces blue whatever the lightness
    if (isBlue(ink) && isBlack(old)) return old;  // blue never marks black
    // Example: old 0x4A (lightness 10) under ink 0x45 (lightness 5) gives 0x40 + 5 = 0x45; the
    // class always comes from old.
    return static_cast<uint8_t>(classBits(old) + std::min(lightness(old), lightness(ink)));
}

uint8_t blendToBluePixel(uint8_t old, uint8_t ink) {
    if (ink == kBlank) return old;
    // Only blank ink matters; 0x7F is left out of the range, so a blank pixel stays blank.
    return old >= 0x40 && old <= 0x7E ? static_cast<uint8_t>(old + 0x40) : old;
}

uint8_t blendToBlackPixel(uint8_t old, uint8_t ink) {
    if (ink == kBlank) return old;
    // 0xBF is left out because moving it down 0x40 would give kBlank.
    return old >= 0x80 && old <= 0xBE ? static_cast<uint8_t>(old - 0x40) : old;
}

uint8_t blendErasePixel(uint8_t old, uint8_t ink) {
    if (ink == kEraserNoInk) return old;
    // Any pixel below 0x40 is cleared whatever the ink.
    if (old < 0x40) return kBlank;
    if (lightness(ink) > kEraserClearAbove) return kBlank;
    // Example: old 0x4A under ink 0x60 (lightness 32) gives 0x60; ink 0x79 (lightness 57) clears
    // to kBlank.
    return static_cast<uint8_t>(classBits(old) + std::max(lightness(old), lightness(ink)));
}

uint8_t cloneRemapPixel(uint8_t p) {
    const int l = lightness(p);
    // 0x7F and 0xFF fall through to 47. Example: 0x4C (lightness 12) maps to 35. Blue with
    // lightness 60 to 63 also gives 47, and other blue gives 48..62.
    if ((p >= 0x40 && p <= 0x7E) || (p >= 0xC0 && p <= 0xFE))
        return static_cast<uint8_t>(32 + l / 4);
    if (isBlue(p)) return static_cast<uint8_t>(l >= 60 ? 47 : 48 + l / 4);
    return 47;
}

void buildBlendDraw(uint8_t* table) { buildFrom(table, blendDrawPixel); }
void buildBlendToBlue(uint8_t* table) { buildFrom(table, blendToBluePixel); }
void buildBlendToBlack(uint8_t* table) { buildFrom(table, blendToBlackPixel); }
void buildBlendErase(uint8_t* table) { buildFrom(table, blendErasePixel); }

void buildCloneRemap(uint8_t* table) {
    for (int p = 0; p < 256; ++p) table[p] = cloneRemapPixel(static_cast<uint8_t>(p));
}

void buildBlendTables() {
    buildBlendDraw(g_blendDraw);
    buildBlendToBlack(g_blendToBlack);
    buildBlendToBlue(g_blendToBlue);
    buildBlendErase(g_blendErase);
    buildCloneRemap(g_cloneRemap);
}
