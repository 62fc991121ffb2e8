/*
 * Copies the pen's four settings to and from presets, and turns size and shade into raw radius and
 * opacity, optionally scaled by pressure, for the pen or the eraser.
 */
#include "engine/pen_settings.h"

namespace {

// The double nearest 1/255; scaling multiplies by it rather than dividing by 255.
constexpr double kOneOver255 = 0.00392156862745098;

}  // namespace

void usePenPreset(PenSettings& settings, const PenPreset& preset) {
    settings.penPressureSize = preset.pressureSize;
    settings.penPressureShade = preset.pressureShade;
    settings.penSize = static_cast<uint32_t>(preset.size);
    settings.penShade = static_cast<uint32_t>(preset.shade);
}

void storePenPreset(PenPreset& preset, const PenSettings& settings) {
    preset.pressureSize = settings.penPressureSize;
    preset.pressureShade = settings.penPressureShade;
    preset.size = static_cast<int32_t>(settings.penSize);
    preset.shade = static_cast<int32_t>(settings.penShade);
}

double rawFromSetting(uint32_t value, bool pressureScales, int pressure) {
    // Inverts the setting, so 0 gives 63. With pressure scaling the value is multiplied by
    // pressure over 255. Example: shade 13 at pressure 128 gives 50 * 128 / 255, about 25.1, while
    // pressure 255 leaves it near 50.
    double raw = 63.0 - static_cast<double>(value);
    if (pressureScales) raw = (raw * pressure) * kOneOver255;
    return raw;
}

void computePenFromPressure(PenSettings& settings, int pressure) {
    settings.penOpacityRaw =
        rawFromSetting(settings.penShade, settings.penPressureShade != 0, pressure);
    settings.penRadiusRaw =
        rawFromSetting(settings.penSize, settings.penPressureSize != 0, pressure);
}

void computeEraserFromPressure(PenSettings& settings, int pressure) {
    settings.eraserOpacityRaw =
        rawFromSetting(settings.eraserShade, settings.eraserPressureShade != 0, pressure);
    settings.eraserRadiusRaw =
        rawFromSetting(settings.eraserSize, settings.eraserPressureSize != 0, pressure);
}
