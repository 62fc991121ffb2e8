#pragma once
// The pen and eraser settings of the pen panel, the five pen presets, and the conversion of a
// setting and the pen pressure into the raw opacity and radius of a stroke end.

#include <cstdint>

// Sizes and shades run 0..63: size 0 is the widest stroke, shade 0 full opacity (for the
// eraser: erases to blank). The raw values are derived, 0..63, and recomputed before each use.
struct PenSettings {
    int32_t penPressureSize;      // nonzero: pressure scales the pen radius
    int32_t penPressureShade;     // nonzero: pressure scales the pen opacity
    uint8_t eraserPressureSize;   // nonzero: pressure scales the eraser radius
    uint8_t eraserPressureShade;  // nonzero: pressure scales the eraser strength
    uint32_t penSize;
    uint32_t penShade;
    uint32_t eraserSize;
    uint32_t eraserShade;
    double penOpacityRaw;
    double penRadiusRaw;
    double eraserOpacityRaw;
    double eraserRadiusRaw;
};

// The settings before the configuration is read.
constexpr PenSettings kInitialPenSettings = {
    0,    1,           // pen: pressure scales the opacity only
    1,    0,           // eraser: pressure scales the radius only
    56,   0,    0, 0,  // pen size, pen shade, eraser size, eraser shade
    32.0, 16.0,        // pen opacity and radius raw
    32.0, 16.0,        // eraser opacity and radius raw
};

// A preset describes the pen only; the eraser never takes part.
struct PenPreset {
    int32_t pressureSize;
    int32_t pressureShade;
    int32_t size;
    int32_t shade;
};

constexpr int kPenPresetCount = 5;
constexpr PenPreset kBuiltInPenPresets[kPenPresetCount] = {
    {0, 0, 56, 0}, {1, 1, 50, 20}, {1, 0, 45, 40}, {0, 1, 36, 20}, {1, 0, 24, 10},
};

void usePenPreset(PenSettings& settings, const PenPreset& preset);
void storePenPreset(PenPreset& preset, const PenSettings& settings);

// raw = 63 - value in double; with the switch on, (raw * pressure) * (the double nearest
// 1/255). Pressure is the 0..255 value after the response curve. Stored unrounded.
double rawFromSetting(uint32_t value, bool pressureScales, int pressure);

// Write penOpacityRaw and penRadiusRaw (eraserOpacityRaw and eraserRadiusRaw) from the
// settings and the pressure at a stroke end.
void computePenFromPressure(PenSettings& settings, int pressure);
void computeEraserFromPressure(PenSettings& settings, int pressure);

// What the rasterisers take: opacity 0 .. 0.984375 and radius 0 .. 5.25 pixels.
inline double strokeOpacityFromRaw(double raw) { return raw / 64; }
inline double strokeRadiusFromRaw(double raw) { return raw / 12; }
