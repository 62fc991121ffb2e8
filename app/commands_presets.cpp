// Pen presets and light presets: using one copies it into the live settings, setting or storing
// one copies the live settings into it. The "Use PenPreset" icons carry marks of their preset,
// painted into the atlas itself so that every menu showing the icons shows them.

#include <iterator>

#include "app/application.h"
#include "engine/atlas.h"
#include "platform/picture.h"

namespace {

// The marks inside each "Use PenPreset" icon (icon k at x 448 + 64 k, y 160; its highlighted
// copy 32 to the right gets the same marks).
constexpr int kPresetMarkX = 452;  // x of preset 0's size-switch mark
constexpr int kPresetStride = 64;
constexpr int kHighlightOffset = 32;
constexpr int kSwitchMarkY = 171;
constexpr int kShadeMarkDx = 16;  // the shade switch and the swatch, right of the size marks
constexpr int kSizeMarkY = 179;
constexpr int kSwatchY = 180;
constexpr int kSwatchSize = 5;
constexpr int kSwatchBase = 0x40;  // black pencil at lightness 0: the swatch is 0x40 + shade

bool isPresetIndex(int index, int count) { return index >= 0 && index < count; }

void copyWithinAtlas(Picture& atlas, const AtlasRect& source, int x, int y) {
    atlas.setPosition(x, y);
    atlas.blitWithin(source.x, source.y, source.w, source.h);
}

// A 5 x 5 square of the black-pencil shade, written straight into the atlas.
void paintSwatch(Picture& atlas, int x, int y, uint8_t value) {
    const Surface pixels = atlas.surface();
    for (int row = y; row < y + kSwatchSize; ++row) {
        for (int column = x; column < x + kSwatchSize; ++column) {
            if (row >= 0 && row < pixels.height && column >= 0 && column < pixels.width)
                pixels.row(row)[column] = value;
        }
    }
}

}  // namespace

void Application::usePenPresetSlot(int index) {
    if (!isPresetIndex(index, kPenPresetCount)) return;
    // The pen panel shows the new values on its next update; the eraser keeps its own.
    usePenPreset(tool.penSettings, settings.penPresets[index]);
}

void Application::setPenPresetSlot(int index) {
    if (!isPresetIndex(index, kPenPresetCount)) return;
    storePenPreset(settings.penPresets[index], tool.penSettings);
    drawPenPresets();
}

void Application::drawPenPresets() {
    Picture* atlas = skin();
    if (atlas == nullptr || !atlas->loaded()) return;
    for (int k = 0; k < kPenPresetCount; ++k) {
        const PenPreset& preset = settings.penPresets[k];
        const AtlasRect& sizeSwitch =
            atlasRect(preset.pressureSize != 0 ? AtlasPressureOnMark : AtlasPressureOffMark);
        const AtlasRect& shadeSwitch =
            atlasRect(preset.pressureShade != 0 ? AtlasPressureOnMark : AtlasPressureOffMark);
        // Size 0 is the widest pen and shows the last mark.
        const AtlasRect sizeMark =
            atlasCell(AtlasPenSizeMark, kPenSizeMarkCount - 1 - preset.size * 10 / 64);
        const uint8_t swatch = static_cast<uint8_t>(kSwatchBase + preset.shade);
        for (int copy = 0; copy < 2; ++copy) {
            const int x = kPresetMarkX + kPresetStride * k + kHighlightOffset * copy;
            copyWithinAtlas(*atlas, sizeSwitch, x, kSwitchMarkY);
            copyWithinAtlas(*atlas, shadeSwitch, x + kShadeMarkDx, kSwitchMarkY);
            paintSwatch(*atlas, x + kShadeMarkDx, kSwatchY, swatch);
            copyWithinAtlas(*atlas, sizeMark, x, kSizeMarkY);
        }
    }
    // Every icon on screen picks up the new picture with the redraw.
    redrawCanvas();
}

void Application::useLightPresetSlot(int index) {
    if (!isPresetIndex(index, static_cast<int>(std::size(settings.lightPresets)))) return;
    // The live inverse fades stay: presets hold none.
    useLightPreset(lightTable.preset, settings.lightPresets[index]);
    buildLightTables();
    clearDirtyRects();
    redrawCanvas();
}

void Application::useFactoryLightSettings() {
    lightTable.preset = kFactoryLightSettings;
    buildLightTables();
    clearDirtyRects();
    redrawCanvas();
}

void Application::storeLightPresetSlot(int index, const LightPreset& working) {
    if (!isPresetIndex(index, static_cast<int>(std::size(settings.lightPresets)))) return;
    storeLightPreset(settings.lightPresets[index], working);
}
