/*
 * Fills the three palettes from fixed tables and per-index formulas. Indices 0..31 come from
 * kInterfaceColours, 32..63 from kModeColours by mode, and each of 64..255 from one of three
 * 64-step ramps written together for the normal and inverse palettes. buildDisplayPalettes must
 * run first, since it fills the tintBase entries that the drawing ramps read. applyDrawingPalette
 * and applyLayoutEditPalette then switch modes by rewriting only index 16 and indices 32..255.
 */
#include "engine/palettes.h"

#include <algorithm>

namespace {

// The colours of indices 32..63, which change with the mode: clone-thumbnail ramps and 63.
struct ModeColours {
    // One entry for each index 32..63: the normal and inverse colours for drawing mode and for
    // layout editing.
    PaletteColour drawingNormal, drawingInverse, layoutNormal, layoutInverse;
};

constexpr PaletteColour kInterfaceColours[32] = {
    {0, 0, 0},       {255, 0, 202},   {255, 255, 255}, {0, 129, 0},      // 0..3
    {255, 0, 0},     {255, 222, 0},   {0, 234, 0},     {161, 161, 170},  // 4..7
    {190, 190, 210}, {210, 210, 230}, {230, 230, 250}, {141, 141, 141},  // 8..11
    {101, 101, 101}, {48, 48, 48},    {0, 0, 0},       {170, 255, 72},   // 12..15
    {0, 0, 128},     {174, 0, 0},     {255, 186, 206}, {255, 145, 170},  // 16..19
    {210, 113, 137}, {222, 174, 149}, {198, 141, 117}, {165, 117, 97},   // 20..23
    {255, 226, 161}, {238, 190, 93},  {194, 145, 60},  {149, 161, 214},  // 24..27
    {60, 89, 218},   {32, 12, 137},   {230, 210, 190}, {206, 186, 170},  // 28..31
};
// Index 16 is the only interface colour that differs under negative display.
constexpr PaletteColour kInverseIndex16 = {128, 128, 255};

// Indices 32..63 by mode.
constexpr ModeColours kModeColours[32] = {
    {{86, 57, 34}, {250, 226, 198}, {161, 133, 109}, {174, 145, 121}},     // 32
    {{96, 68, 44}, {239, 214, 186}, {166, 139, 114}, {168, 139, 115}},     // 33
    {{107, 79, 55}, {228, 203, 175}, {172, 145, 120}, {162, 133, 109}},    // 34
    {{118, 90, 66}, {217, 192, 164}, {178, 151, 126}, {156, 127, 103}},    // 35
    {{129, 101, 77}, {206, 180, 153}, {184, 157, 132}, {150, 121, 97}},    // 36
    {{140, 112, 88}, {195, 169, 142}, {190, 163, 138}, {144, 115, 91}},    // 37
    {{151, 123, 99}, {184, 158, 131}, {196, 170, 144}, {138, 109, 85}},    // 38
    {{162, 134, 110}, {173, 146, 120}, {202, 176, 150}, {132, 103, 79}},   // 39
    {{172, 146, 121}, {162, 135, 109}, {208, 182, 156}, {126, 97, 73}},    // 40
    {{183, 157, 132}, {151, 124, 98}, {214, 188, 162}, {120, 91, 67}},     // 41
    {{194, 168, 143}, {140, 112, 87}, {220, 194, 168}, {114, 85, 61}},     // 42
    {{205, 179, 154}, {129, 101, 76}, {226, 201, 174}, {108, 79, 55}},     // 43
    {{216, 190, 165}, {118, 90, 65}, {232, 207, 180}, {102, 73, 49}},      // 44
    {{227, 201, 176}, {107, 78, 54}, {238, 213, 186}, {96, 67, 43}},       // 45
    {{238, 212, 187}, {96, 67, 43}, {244, 219, 192}, {90, 61, 37}},        // 46
    {{249, 224, 198}, {85, 56, 32}, {250, 226, 198}, {85, 56, 32}},        // 47
    {{148, 113, 151}, {149, 113, 149}, {194, 165, 174}, {149, 113, 149}},  // 48
    {{154, 120, 154}, {144, 109, 141}, {197, 169, 175}, {144, 109, 141}},  // 49
    {{161, 127, 157}, {140, 105, 133}, {201, 173, 177}, {140, 105, 133}},  // 50
    {{168, 135, 160}, {136, 101, 125}, {205, 177, 178}, {136, 101, 125}},  // 51
    {{174, 142, 163}, {131, 97, 117}, {208, 181, 180}, {131, 97, 117}},    // 52
    {{181, 149, 166}, {127, 93, 109}, {212, 185, 181}, {127, 94, 110}},    // 53
    {{188, 157, 169}, {123, 89, 101}, {216, 189, 183}, {123, 90, 102}},    // 54
    {{195, 164, 172}, {119, 86, 94}, {220, 193, 185}, {119, 86, 94}},      // 55
    {{201, 172, 176}, {114, 82, 86}, {223, 197, 186}, {114, 82, 86}},      // 56
    {{208, 179, 179}, {110, 78, 78}, {227, 201, 188}, {110, 78, 78}},      // 57
    {{215, 186, 182}, {106, 74, 70}, {231, 205, 189}, {106, 75, 71}},      // 58
    {{222, 194, 185}, {101, 70, 62}, {235, 209, 191}, {102, 71, 63}},      // 59
    {{228, 201, 188}, {97, 66, 54}, {238, 213, 193}, {97, 67, 55}},        // 60
    {{235, 209, 191}, {93, 62, 46}, {242, 217, 194}, {93, 63, 47}},        // 61
    {{242, 216, 194}, {89, 59, 39}, {246, 221, 196}, {89, 59, 39}},        // 62
    {{168, 168, 178}, {170, 170, 178}, {170, 170, 178}, {170, 170, 178}},  // 63
};

// The red ramp under negative display while the layout is edited: a hand-tuned ramp with no
// formula behind it.
constexpr PaletteColour kLayoutEditInverseRed[64] = {
    {205, 39, 0}, {201, 38, 0}, {198, 37, 0}, {195, 37, 0},  // 192..195
    {192, 36, 0}, {188, 36, 0}, {185, 35, 0}, {182, 34, 0},  // 196..199
    {179, 34, 0}, {176, 33, 0}, {172, 33, 0}, {169, 32, 0},  // 200..203
    {166, 31, 0}, {163, 31, 0}, {160, 30, 0}, {156, 30, 0},  // 204..207
    {153, 29, 0}, {150, 29, 0}, {147, 28, 0}, {144, 27, 0},  // 208..211
    {140, 27, 0}, {137, 26, 0}, {134, 26, 0}, {131, 25, 0},  // 212..215
    {128, 24, 0}, {124, 24, 0}, {121, 23, 0}, {118, 23, 0},  // 216..219
    {115, 22, 0}, {112, 21, 0}, {108, 21, 0}, {105, 20, 0},  // 220..223
    {102, 20, 1}, {99, 19, 1},  {95, 19, 1},  {92, 18, 1},   // 224..227
    {89, 17, 1},  {86, 17, 1},  {83, 16, 1},  {79, 16, 1},   // 228..231
    {76, 15, 1},  {73, 14, 1},  {70, 14, 1},  {67, 13, 1},   // 232..235
    {63, 13, 1},  {60, 12, 1},  {57, 11, 1},  {54, 11, 1},   // 236..239
    {51, 10, 1},  {47, 10, 1},  {44, 9, 1},   {41, 9, 1},    // 240..243
    {38, 8, 1},   {35, 7, 1},   {31, 7, 1},   {28, 6, 1},    // 244..247
    {25, 6, 1},   {22, 5, 1},   {19, 4, 1},   {15, 4, 1},    // 248..251
    {12, 3, 1},   {9, 3, 1},    {6, 2, 1},    {3, 2, 2},     // 252..255
};

// Index offsets of the mode colours and the three ramps; step l (0..63) of the black ramp is index
// 64 + l.
constexpr int kFirstModeIndex = 32;
constexpr int kBlackBase = 0x40;
constexpr int kBlueBase = 0x80;
constexpr int kRedBase = 0xC0;

// Every component below lies in 0..255.99, so truncation toward zero is a cast.
uint8_t truncByte(double v) { return static_cast<uint8_t>(static_cast<int>(v)); }

// The cast keeps only the low byte; every caller here passes a value in 0..255.
PaletteColour grey(int v) {
    const auto c = static_cast<uint8_t>(v);
    return {c, c, c};
}

PaletteColour truncColour(double r, double g, double b) {
    return {truncByte(r), truncByte(g), truncByte(b)};
}

// The ramp from the tint base up to white: T + (255 - T) * l / 64 for each component.
uint8_t tintedUp(uint8_t t, int l) {
    // (255 - t) * l is an int product taken before the division. Example t = 205, l = 32: 205 +
    // 1600 / 64 = 230.
    return truncByte(t + static_cast<double>((255 - t) * l) / 64.0);
}
// The ramp from the tint base down to black: T - T * l / 64, truncated as a whole.
uint8_t tintedDown(uint8_t t, int l) { return truncByte(t - static_cast<double>(t * l) / 64.0); }

// Drawing mode: black grey ramp, light blue ramp and the layout lines in the tint.
void writeDrawingRamps(Palette& normal, Palette& inverse, PaletteColour tint) {
    // l runs 0..63. Normal black runs 0, 4, ..., 248 and jumps to 255 at the last step; inverse
    // black runs from 255 down to 3.
    for (int l = 0; l < 64; ++l) {
        normal.colours[kBlackBase + l] = grey(l == 63 ? 255 : 4 * l);
        // Normal blue keeps b at 255 and lifts r and g to 252 at l = 63. The red ramp lifts the
        // tint base toward white as l grows.
        normal.colours[kBlueBase + l] = truncColour(96 + 2.484375 * l, 126 + 2.015625 * l, 255);
        normal.colours[kRedBase + l] = {tintedUp(tint.r, l), tintedUp(tint.g, l),
                                        tintedUp(tint.b, l)};

        inverse.colours[kBlackBase + l] = grey(255 - 4 * l);
        inverse.colours[kBlueBase + l] =
            truncColour(96 - 1.5 * l, 126 - 1.96875 * l, 255 - 3.984375 * l);
        // Inverse red runs from the tint base down toward black; at l = 63 each component is about
        // t / 64, so a base of 205 gives 3.
        inverse.colours[kRedBase + l] = {tintedDown(tint.r, l), tintedDown(tint.g, l),
                                         tintedDown(tint.b, l)};
    }
}

// Layout editing: the drawing fades to pale grey and blue, the layout shows in full red.
void writeLayoutEditRamps(Palette& normal, Palette& inverse) {
    for (int l = 0; l < 64; ++l) {
        // Layout-edit greys run 192..253 and turn white for the last two steps; the inverse greys
        // run from 63 down to 2, then black.
        normal.colours[kBlackBase + l] = grey(l >= 62 ? 255 : 192 + l);
        normal.colours[kBlueBase + l] = truncColour(160 + 1.484375 * l, 206 + 0.765625 * l, 255);
        // The full red ramp runs from (205, 39, 0) at l = 0 to (254, 251, 251) at l = 63, starting
        // at the same colour as tintBaseColour(0).
        normal.colours[kRedBase + l] = truncColour(205 + 0.78125 * l, 39 + 3.375 * l, 3.984375 * l);

        inverse.colours[kBlackBase + l] = grey(l >= 62 ? 0 : 63 - l);
        inverse.colours[kBlueBase + l] =
            truncColour(160 - 2.5 * l, 206 - 3.21875 * l, 255 - 3.984375 * l);
        // Entry l of the table gives index 192 + l.
        inverse.colours[kRedBase + l] = kLayoutEditInverseRed[l];
    }
}

// Reset on both mode switches, because index 16 is the interface colour that the inverse palette
// overrides.
void writeIndex16(DisplayPalettes& palettes) {
    palettes.normal.colours[16] = kInterfaceColours[16];
    palettes.inverse.colours[16] = kInverseIndex16;
}

}  // namespace

PaletteColour tintBaseColour(int level) {
    // Multiplies by 1/255 rather than dividing. Level 0 gives (205, 39, 0); level 128 gives r 230
    // and g 147.
    const double t = level * (1.0 / 255.0);
    return truncColour(205 + 50 * t, 39 + 216 * t, 255 * t);
}

void buildDisplayPalettes(DisplayPalettes& palettes, int layoutTint) {
    // Only index 0 and indices 64..255 of the export palette are written here.
    palettes.exportPalette.colours[0] = {0, 0, 0};
    // The interface colours go into both palettes; applyDrawingPalette then replaces index 16 of
    // the inverse palette.
    for (int i = 0; i < 32; ++i) {
        palettes.normal.colours[i] = kInterfaceColours[i];
        palettes.inverse.colours[i] = kInterfaceColours[i];
    }
    // tintBase must be filled before the ramp writes below read entry 0 and the clamped level.
    for (int i = 0; i < 256; ++i) palettes.tintBase[i] = tintBaseColour(i);

    // The export palette keeps the drawing ramps with the layout in its untinted red; its
    // inverse counterpart is scratch.
    Palette scratch;
    writeDrawingRamps(palettes.exportPalette, scratch, palettes.tintBase[0]);
    // Sets index 16 and indices 32..255 of the normal and inverse palettes for drawing mode; the
    // export palette is not touched again.
    applyDrawingPalette(palettes, layoutTint);
}

void applyDrawingPalette(DisplayPalettes& palettes, int layoutTint) {
    for (int i = kFirstModeIndex; i < 64; ++i) {
        palettes.normal.colours[i] = kModeColours[i - kFirstModeIndex].drawingNormal;
        palettes.inverse.colours[i] = kModeColours[i - kFirstModeIndex].drawingInverse;
    }
    writeIndex16(palettes);
    // The tint comes from the configuration and the light setup slider; out of range it would
    // index past the base colours.
    const int level = std::clamp(layoutTint, 0, 255);
    writeDrawingRamps(palettes.normal, palettes.inverse, palettes.tintBase[level]);
}

void applyLayoutEditPalette(DisplayPalettes& palettes) {
    for (int i = kFirstModeIndex; i < 64; ++i) {
        palettes.normal.colours[i] = kModeColours[i - kFirstModeIndex].layoutNormal;
        palettes.inverse.colours[i] = kModeColours[i - kFirstModeIndex].layoutInverse;
    }
    writeIndex16(palettes);
    // Unlike drawing mode, no tint is involved: the layout ramp is fixed.
    writeLayoutEditRamps(palettes.normal, palettes.inverse);
}

const Palette& selectedPalette(const DisplayPalettes& palettes, int inverseDisplay) {
    // Returns a reference into palettes, which changes with any later apply call.
    return inverseDisplay != 0 ? palettes.inverse : palettes.normal;
}

Palette normalDrawingPalette(int layoutTint) {
    // Builds a fresh set on each call and returns the normal palette by value.
    DisplayPalettes palettes;
    buildDisplayPalettes(palettes, layoutTint);
    return palettes.normal;
}
