// Pen presets (use, set, and their marks painted into the atlas) and light presets (use, the
// factory setting, store) through the dispatcher of a whole Application.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/command_table.h"
#include "platform/picture.h"
#include "tests/app/settings_tables.h"
#include "tests/app/test_step_fixture.h"

namespace {

// Tests pen and light presets by running commands through a whole Application's dispatcher, then
// reading the tool's pen settings, the stored settings, the light table and the skin atlas
// picture. PresetTest adds helpers that read atlas pixels, check that a full-frame rectangle is
// queued in both dirty lists, load pen values into the tool and compare every mark painted for a
// preset. Use commands are reached as CmdUsePenPreset1 + k, while Set commands are looked up
// through kSetPenPresetIds, so no Set id is assumed to follow the one before it.
constexpr int kSetPenPresetIds[kPenPresetCount] = {
    CmdSetPenPreset1, CmdSetPenPreset2, CmdSetPenPreset3, CmdSetPenPreset4, CmdSetPenPreset5};

class PresetTest : public StepFixture {
protected:
    Picture& atlas() { return *app->pictures[PictureSkin]; }
    // Reads one byte at column x of row y of the atlas surface.
    uint8_t atlasPixel(int x, int y) { return atlas().surface().row(y)[x]; }
    // Collects the rectangle row by row, left to right, so two rectangles compare equal only when
    // they hold the same bytes in the same order; a 6 x 7 rectangle gives 42 bytes.
    std::vector<uint8_t> atlasRect(int x, int y, int w, int h) {
        std::vector<uint8_t> out;
        for (int row = y; row < y + h; ++row)
            for (int column = x; column < x + w; ++column) out.push_back(atlasPixel(column, row));
        return out;
    }
    // True only when each of the two dirty lists holds a rectangle covering the whole frame from
    // (0, 0); the first list without one returns false at once.
    bool canvasRedrawQueued() const {
        for (int list = 0; list < 2; ++list) {
            bool found = false;
            for (int i = 0; i < kDirtyListSize; ++i) {
                const DirtyRect& r = app->dirtyRect(list, i);
                if (r.x == 0 && r.y == 0 && r.w == kFrameWidth && r.h == kFrameHeight) found = true;
            }
            if (!found) return false;
        }
        return true;
    }
    void setPen(int32_t pressureSize, int32_t pressureShade, uint32_t size, uint32_t shade) {
        app->tool.penSettings.penPressureSize = pressureSize;
        app->tool.penSettings.penPressureShade = pressureShade;
        app->tool.penSettings.penSize = size;
        app->tool.penSettings.penShade = shade;
    }
    // Every mark of preset k, in the icon and in its highlighted copy, as the preset says.
    void expectMarks(int k, const PenPreset& p) {
        // The switched-on and switched-off marks are read from two fixed atlas places; the
        // assertion that they differ keeps an on/off check from passing when both would match.
        const std::vector<uint8_t> on = atlasRect(436, 173, 6, 7);
        const std::vector<uint8_t> off = atlasRect(436, 182, 6, 7);
        ASSERT_NE(on, off);
        // Picks the size mark from the pen size: size 0 gives v = 9, size 32 gives 9 - 320 / 64 =
        // 4, size 63 gives 9 - 630 / 64 = 0; the mark then lies at x = 348 + 8v.
        const int v = 9 - p.size * 10 / 64;
        const std::vector<uint8_t> sizeMark = atlasRect(348 + 8 * v, 179, 7, 7);
        for (int copy = 0; copy < 2; ++copy) {
            // Slot k's icon starts at x = 452 + 64k and its highlighted copy 32 pixels to the
            // right; for k = 2, copy 1 this gives 612.
            const int x = 452 + 64 * k + 32 * copy;
            EXPECT_EQ(p.pressureSize ? on : off, atlasRect(x, 171, 6, 7)) << k << " " << copy;
            EXPECT_EQ(p.pressureShade ? on : off, atlasRect(x + 16, 171, 6, 7)) << k << " " << copy;
            // The shade mark is a solid 5 x 5 block of value 64 + shade.
            EXPECT_EQ(std::vector<uint8_t>(25, static_cast<uint8_t>(64 + p.shade)),
                      atlasRect(x + 16, 180, 5, 5))
                << k << " " << copy;
            EXPECT_EQ(sizeMark, atlasRect(x, 179, 7, 7)) << k << " " << copy;
        }
    }
};

TEST_F(PresetTest, UsePenPresetSetsThePenAndLeavesTheEraser) {
    // The eraser fields are kept from the start so each Use can be shown to leave them alone.
    const PenSettings before = app->tool.penSettings;
    for (int k = 0; k < kPenPresetCount; ++k) {
        // The presets the start gave (the factory settings' here).
        const PenPreset& p = app->settings.penPresets[k];
        app->executeCommand(CmdUsePenPreset1 + k);
        const PenSettings& s = app->tool.penSettings;
        expectPenPreset({p.pressureSize, p.pressureShade, p.size, p.shade}, s.penPressureSize,
                        s.penPressureShade, s.penSize, s.penShade, k);
        EXPECT_EQ(before.eraserPressureSize, app->tool.penSettings.eraserPressureSize);
        EXPECT_EQ(before.eraserPressureShade, app->tool.penSettings.eraserPressureShade);
        EXPECT_EQ(before.eraserSize, app->tool.penSettings.eraserSize);
        EXPECT_EQ(before.eraserShade, app->tool.penSettings.eraserShade);
    }
}

TEST_F(PresetTest, SetThenUseRoundTripsEverySlot) {
    // Set PenPreset4 and 5 are 78 and 79: each Set id must land in its own slot.
    for (int k = 0; k < kPenPresetCount; ++k) {
        // Alternating switches, sizes 10 + k and shades 30 + k give every slot different values,
        // so a Set id landing in the wrong slot fails the checks below.
        setPen(k % 2, (k + 1) % 2, 10 + k, 30 + k);
        app->executeCommand(kSetPenPresetIds[k]);
    }
    for (int k = 0; k < kPenPresetCount; ++k) {
        EXPECT_EQ(k % 2, app->settings.penPresets[k].pressureSize) << k;
        EXPECT_EQ((k + 1) % 2, app->settings.penPresets[k].pressureShade) << k;
        EXPECT_EQ(10 + k, app->settings.penPresets[k].size) << k;
        EXPECT_EQ(30 + k, app->settings.penPresets[k].shade) << k;
    }
    // The pen is first set to values no slot holds, so the checks after Use 4 see only what slot 3
    // loaded: 1, 0, 13, 33.
    setPen(0, 0, 63, 63);
    app->executeCommand(CmdUsePenPreset4);
    EXPECT_EQ(1, app->tool.penSettings.penPressureSize);
    EXPECT_EQ(0, app->tool.penSettings.penPressureShade);
    EXPECT_EQ(13u, app->tool.penSettings.penSize);
    EXPECT_EQ(33u, app->tool.penSettings.penShade);
}

TEST_F(PresetTest, SetPenPresetPaintsTheMarksIntoTheAtlas) {
    // The widest pen (size 0) shows the last size mark and the thinnest the first; switches on
    // and off both ways.
    const struct {
        int k;
        PenPreset preset;
    } cases[] = {
        {0, {1, 0, 0, 0}},
        {2, {0, 1, 63, 63}},
        {4, {1, 1, 32, 17}},
    };
    for (const auto& c : cases) {
        setPen(c.preset.pressureSize, c.preset.pressureShade, c.preset.size, c.preset.shade);
        // Clearing the lists first makes canvasRedrawQueued report only what this Set command
        // queued.
        app->clearDirtyRects();
        app->executeCommand(kSetPenPresetIds[c.k]);
        expectMarks(c.k, c.preset);
        EXPECT_TRUE(canvasRedrawQueued());
    }
    // Painting again after a change replaces the old marks.
    setPen(0, 0, 0, 5);
    app->executeCommand(kSetPenPresetIds[4]);
    expectMarks(4, {0, 0, 0, 5});
    // The other presets keep theirs.
    expectMarks(0, {1, 0, 0, 0});
    expectMarks(2, {0, 1, 63, 63});
}

TEST_F(PresetTest, UseLightPresetKeepsTheLiveInverseFades) {
    LightPreset working = kFactoryLightSettings;
    for (int s = 0; s < kLightSlots; ++s) {
        working.enabled[s] = s % 2;
        working.frameOffset[s] = s - 8;
        working.fade[s] = 0.1f * static_cast<float>(s);
        working.inverseFade[s] = 0.5f;
    }
    app->storeLightPresetSlot(2, working);
    // A stored preset holds the slots only.
    EXPECT_EQ(0.0f, app->settings.lightPresets[2].inverseFade[0]);

    // A live inverse fade is changed before the Use, so its survival shows Use leaves the live
    // inverse fades in place.
    app->lightTable.preset.inverseFade[3] = 0.25f;
    app->lightTable.on = 1;
    const CompositeSources before = app->compositeSources();
    // A small rectangle is queued first; the test expects the second entry of each list to be
    // empty afterwards, so the full-canvas redraw must not sit beside it.
    app->addDirtyRect(20, 20, 5, 5, true);
    app->executeCommand(CmdUseLightPreset3);
    for (int s = 0; s < kLightSlots; ++s) {
        EXPECT_EQ(working.enabled[s], app->lightTable.preset.enabled[s]) << s;
        EXPECT_EQ(working.frameOffset[s], app->lightTable.preset.frameOffset[s]) << s;
        EXPECT_EQ(working.fade[s], app->lightTable.preset.fade[s]) << s;
    }
    EXPECT_EQ(0.25f, app->lightTable.preset.inverseFade[3]);
    EXPECT_EQ(0.8f, app->lightTable.preset.inverseFade[0]) << "the factory value stays";
    EXPECT_NE(before, app->compositeSources()) << "the light table is laid anew";
    // The tables follow the new fades: slot 0 fades nothing now.
    for (int p = 0x40; p < 0x100; ++p) EXPECT_EQ(p, app->lightTable.tables.lightLut[0][p]) << p;
    EXPECT_TRUE(canvasRedrawQueued());
    EXPECT_EQ(0, app->dirtyRect(0, 1).w + app->dirtyRect(1, 1).w);
}

TEST_F(PresetTest, FactoryLightSettingRestoresEverySlotAndTheInverseFades) {
    app->lightTable.preset.enabled[0] = 1;
    app->lightTable.preset.frameOffset[2] = 9;
    app->lightTable.preset.fade[3] = 0.0f;
    app->lightTable.preset.inverseFade[3] = 0.0f;
    // The tables are rebuilt from the altered preset, so the sources taken next differ from what
    // the factory setting produces.
    app->buildLightTables();
    app->lightTable.on = 1;
    const CompositeSources before = app->compositeSources();
    app->executeCommand(CmdLightFactorySetting);
    expectFactoryLight(app->lightTable.preset);
    EXPECT_NE(before, app->compositeSources()) << "the light table is laid anew";
    // The expected tables are built separately from the restored preset and each layer's fade,
    // then compared byte for byte with the live ones.
    LightTables expected;
    float fades[kLayerCount];
    for (int i = 0; i < kLayerCount; ++i) fades[i] = app->document.layer(i).fade;
    buildLightTables(expected, app->lightTable.preset, fades);
    EXPECT_EQ(0, std::memcmp(&expected, &app->lightTable.tables, sizeof expected));
    EXPECT_TRUE(canvasRedrawQueued());
}

TEST_F(PresetTest, UsingALightPresetChangesTheLightTableOnScreen) {
    // Frame 1 holds a dark line; on frame 0 slot 7 (offset +1) shows it faded by the preset.
    LayerRecord& l = app->document.layer(0);
    // Frame 1 of layer 0 gets one pixel of 0x40 on a blank sheet; last and rangeEnd are set to 1
    // so frame 1 counts as part of the layer.
    std::vector<uint8_t> sheet(kFrameBytes, kBlankPixel);
    sheet[100 * kFrameWidth + 100] = 0x40;
    std::vector<uint8_t> thumb(kThumbBytes, kBlankPixel);
    l.drawing[1] = new FrameBuffer();
    l.drawing[1]->encode(sheet.data(), kFrameBytes);
    l.thumbnail[1] = new FrameBuffer();
    l.thumbnail[1]->encode(thumb.data(), kThumbBytes);
    l.last = l.rangeEnd = 1;
    app->executeCommand(CmdToggleLight);
    stepOnce();
    const int sx = kCanvasX + 100, sy = kCanvasY + 100;
    const uint8_t factory = screenPixel(sx, sy);
    // With the factory preset the pixel is shown through slot 7's lookup table.
    EXPECT_EQ(app->lightTable.tables.lightLut[7][0x40], factory);

    // Every slot is zeroed but slot 7, whose fade of 0 must leave 0x40 unchanged on screen.
    LightPreset clear = {};
    clear.enabled[7] = 1;
    clear.frameOffset[7] = 1;
    clear.fade[7] = 0.0f;
    app->storeLightPresetSlot(0, clear);
    app->executeCommand(CmdUseLightPreset1);
    stepOnce();
    EXPECT_EQ(0x40, screenPixel(sx, sy));
}

}  // namespace
