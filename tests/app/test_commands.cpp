// The dispatcher's display switches, screen commands and file commands on a whole Application:
// what each changes, what is shown (palette, canvas redraw, composite keys) and the return to
// the desk at the next step.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/byte_io.h"
#include "engine/command_table.h"
#include "engine/key_bindings.h"
#include "tests/app/test_step_fixture.h"
#include "workspace/desk.h"

namespace {

// Adds checks on the Application's two dirty-rectangle lists, the frames as stored, the palette
// installed on the screen and the zoom view.
class CommandTest : public StepFixture {
protected:
    // The whole canvas queued for a redraw in both dirty lists.
    bool canvasRedrawQueued() const {
        // A list counts only if it holds a rectangle at exactly 0,0 of kFrameWidth by
        // kFrameHeight. A partial rectangle or one elsewhere does not count, and both lists must
        // have one.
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
    // A rectangle of zero width is taken as an empty slot, so any nonzero width in either list
    // means something was queued.
    bool anyDirtyRect() const {
        for (int list = 0; list < 2; ++list)
            for (int i = 0; i < kDirtyListSize; ++i)
                if (app->dirtyRect(list, i).w != 0) return true;
        return false;
    }
    // Decodes layer 0's stored drawing of that frame into a zeroed sheet and reads one byte, so it
    // sees what was stored rather than the work sheet. drawing[frame] must not be null.
    uint8_t storedPixel(uint32_t frame, int offset) {
        std::vector<uint8_t> sheet(kFrameBytes, 0);
        app->document.layer(0).drawing[frame]->decode(sheet.data(), kFrameBytes);
        return sheet[offset];
    }
    // The first 768 bytes of the screen's palette, compared whole rather than entry by entry.
    std::vector<uint8_t> installedPalette() const {
        return std::vector<uint8_t>(g_screen.palette(), g_screen.palette() + 768);
    }
    static std::vector<uint8_t> bytesOf(const Palette& palette) {
        return std::vector<uint8_t>(palette.bytes(), palette.bytes() + 768);
    }
    void zoomTo(int x, int y, int w, int h) { app->view.setZoom({x, y, w, h}); }
    void expectView(int x, int y, int w, int h) {
        EXPECT_EQ(x, app->view.zoom().x);
        EXPECT_EQ(y, app->view.zoom().y);
        EXPECT_EQ(w, app->view.zoom().width);
        EXPECT_EQ(h, app->view.zoom().height);
    }
};

// The bytes of the Application's state records.
std::vector<uint8_t> stateBytes(const Application& a) {
    // Copies each listed record's raw bytes in a fixed order. Two calls compare equal only when
    // every byte of every record matches, and a record left out of this list goes unchecked.
    std::vector<uint8_t> bytes;
    auto add = [&bytes](const auto& record) {
        const auto* p = reinterpret_cast<const uint8_t*>(&record);
        bytes.insert(bytes.end(), p, p + sizeof record);
    };
    add(a.document);
    add(a.cutout);
    add(a.playback);
    add(a.view);
    add(a.undoHistory);
    add(a.tool);
    add(a.lightTable);
    add(a.sound);
    add(a.settings);
    add(a.dialogs);
    add(a.files);
    add(a.screens);
    add(a.job);
    add(a.render);
    add(a.screenMode);
    add(a.initComplete);
    add(a.pictures);
    return bytes;
}

TEST_F(CommandTest, IdsWithoutACommandChangeNothing) {
    stepOnce();
    const std::vector<uint8_t> before = stateBytes(*app);
    const std::vector<uint8_t> palette = installedPalette();
    // Cleared after the snapshot so that anyDirtyRect reports only what the ids themselves queue.
    app->clearDirtyRects();
    // Covers zero, negatives, the first id past the table, ids beyond it and both ends of int.
    // Each must leave the state, dirty lists, minimize request, zoom view and palette as they
    // were.
    for (int id : {0, -1, kCommandIdCount, kCommandIdCount + 1, 1000, INT_MIN, INT_MAX}) {
        app->executeCommand(id, 1);
        EXPECT_TRUE(before == stateBytes(*app)) << id;
        EXPECT_FALSE(anyDirtyRect()) << id;
        EXPECT_FALSE(app->minimizeRequested()) << id;
        expectView(0, 0, 800, 600);
    }
    EXPECT_EQ(palette, installedPalette());
}

// Both directions queue one whole-canvas redraw and switch the composite source between Light and
// None.
TEST_F(CommandTest, ToggleLightRedrawsTheCanvasBothWays) {
    app->clearDirtyRects();
    app->executeCommand(CmdToggleLight);
    EXPECT_EQ(1, app->lightTable.on);
    EXPECT_EQ(CompositeKind::Light, app->compositeSources().kind);
    EXPECT_TRUE(canvasRedrawQueued());

    app->clearDirtyRects();
    app->executeCommand(CmdToggleLight);
    EXPECT_EQ(0, app->lightTable.on);
    EXPECT_EQ(CompositeKind::None, app->compositeSources().kind);
    EXPECT_TRUE(canvasRedrawQueued());
}

// Showing the layout restores the kept colour to the pen. Hiding it, or showing it while editing
// the layout, leaves the pen as it is.
TEST_F(CommandTest, ToggleLayoutGivesThePenItsKeptColourOnlyOutsideLayoutEditing) {
    app->tool.penColourSaved = kBlueWhite;
    app->tool.penColour = kBlackWhite;
    app->clearDirtyRects();
    app->executeCommand(CmdToggleLayout);
    EXPECT_EQ(1, app->document.showLayout());
    EXPECT_EQ(kBlueWhite, app->tool.penColour);
    EXPECT_TRUE(canvasRedrawQueued());

    // Hiding it leaves the pen alone.
    app->tool.penColour = kBlackWhite;
    app->executeCommand(CmdToggleLayout);
    EXPECT_EQ(0, app->document.showLayout());
    EXPECT_EQ(kBlackWhite, app->tool.penColour);

    // While the layout is edited the pen stays red.
    app->executeCommand(CmdToggleEditLayout);
    // ASSERT because the rest of the test relies on layout editing having made the pen red.
    ASSERT_EQ(kRedWhite, app->tool.penColour);
    app->executeCommand(CmdToggleLayout);
    EXPECT_EQ(1, app->document.showLayout());
    EXPECT_EQ(kRedWhite, app->tool.penColour);
}

// Outside layout editing, both the pen and its kept colour switch. During editing only the kept
// colour switches, and leaving editing gives it to the pen.
TEST_F(CommandTest, ToggleBlackBlueSwitchesThePenAndTheKeptColour) {
    ASSERT_EQ(kBlackWhite, app->tool.penColour);
    app->executeCommand(CmdToggleBlackBlue);
    EXPECT_EQ(kBlueWhite, app->tool.penColour);
    EXPECT_EQ(kBlueWhite, app->tool.penColourSaved);
    app->executeCommand(CmdToggleBlackBlue);
    EXPECT_EQ(kBlackWhite, app->tool.penColour);
    EXPECT_EQ(kBlackWhite, app->tool.penColourSaved);

    // While the layout is edited the pen stays red and the colour it returns to changes.
    app->executeCommand(CmdToggleEditLayout);
    app->executeCommand(CmdToggleBlackBlue);
    EXPECT_EQ(kRedWhite, app->tool.penColour);
    EXPECT_EQ(kBlueWhite, app->tool.penColourSaved);
    app->executeCommand(CmdToggleEditLayout);
    EXPECT_EQ(kBlueWhite, app->tool.penColour);
}

TEST_F(CommandTest, ToggleInverseInstallsTheOtherPaletteWhole) {
    const std::vector<uint8_t> normal = installedPalette();
    ASSERT_EQ(bytesOf(app->view.palettes().normal), normal);
    // A small rectangle at x 10 is queued first so that its absence afterwards shows the lists
    // were replaced, not added to.
    app->addDirtyRect(10, 10, 5, 5, true);
    app->lightTable.on = 0;
    app->executeCommand(CmdToggleInverse);
    EXPECT_EQ(1, app->view.inverseDisplay());
    EXPECT_EQ(bytesOf(app->view.palettes().inverse), installedPalette());
    // The earlier rectangles are dropped for one whole-canvas redraw.
    EXPECT_TRUE(canvasRedrawQueued());
    for (int list = 0; list < 2; ++list)
        for (int i = 0; i < kDirtyListSize; ++i) EXPECT_NE(10, app->dirtyRect(list, i).x);

    // The second toggle runs with the light table on, so the palette swap is checked under both
    // light states.
    app->lightTable.on = 1;
    app->executeCommand(CmdToggleInverse);
    EXPECT_EQ(0, app->view.inverseDisplay());
    // Twice gives exactly the first palette back.
    EXPECT_EQ(normal, installedPalette());
}

// The inverse palette must be installed after layout editing ends, and again after a rebuild
// forced by setPaletteDirty at the next step.
TEST_F(CommandTest, InverseDisplaySurvivesLayoutEditingAndThePaletteRebuild) {
    app->executeCommand(CmdToggleInverse);
    app->executeCommand(CmdToggleEditLayout);
    EXPECT_EQ(bytesOf(app->view.palettes().inverse), installedPalette());
    app->executeCommand(CmdToggleEditLayout);
    app->view.setPaletteDirty(1);
    stepOnce();
    EXPECT_EQ(bytesOf(app->view.palettes().inverse), installedPalette());
}

// Turning the guide on queues no rectangle, and the marks appear only after the next step. Turning
// it off queues a whole-canvas redraw, which erases them at the next step.
TEST_F(CommandTest, FieldGuideMarksComeAndGoOnTheScreen) {
    // The top-left corner of the guide at canvas (64, 48).
    const int sx = kCanvasX + 64, sy = kCanvasY + 48;
    stepOnce();
    ASSERT_NE(25, screenPixel(sx, sy));
    app->clearDirtyRects();
    app->executeCommand(CmdToggleFieldGuide);
    EXPECT_EQ(1, app->view.fieldGuide());
    EXPECT_FALSE(anyDirtyRect());
    stepOnce();
    EXPECT_EQ(25, screenPixel(sx, sy));

    app->executeCommand(CmdToggleFieldGuide);
    EXPECT_EQ(0, app->view.fieldGuide());
    EXPECT_TRUE(canvasRedrawQueued());
    stepOnce();
    EXPECT_NE(25, screenPixel(sx, sy));
}

// Each switch goes from 0 to 1, or from nonzero to 0, and a second run restores the starting
// value. For example, a start of 0 reads 1 and then 0.
TEST_F(CommandTest, PlainSwitchesFlipTheirSetting) {
    struct Case {
        int id;
        int32_t (*field)(Application&);
    };
    const Case cases[] = {
        {CmdToggleDrawErase, [](Application& a) { return a.tool.drawMode; }},
        {CmdToggleAntiAlias, [](Application& a) { return a.tool.antialias; }},
        {CmdToggleSound, [](Application& a) { return a.sound.muted; }},
        {CmdToggleGui,
         [](Application& a) { return static_cast<int32_t>(a.deskPanels().interfaceHidden); }},
        {CmdToggleXStripMode,
         [](Application& a) {
             return static_cast<int32_t>(a.deskPanels().frameStrip.xStripMode());
         }},
    };
    for (const Case& c : cases) {
        const int32_t start = c.field(*app);
        app->executeCommand(c.id);
        EXPECT_EQ(start == 0 ? 1 : 0, c.field(*app)) << c.id;
        app->executeCommand(c.id);
        EXPECT_EQ(start, c.field(*app)) << c.id;
    }
}

TEST_F(CommandTest, SetSoundStartAndMinimize) {
    // Nine frames are grown so that frame 7 exists to be shown.
    growLayer(9);
    app->showFrame(7);
    app->executeCommand(CmdSetSoundStart);
    EXPECT_EQ(7u, app->sound.startFrame);

    app->executeCommand(CmdMinimize);
    EXPECT_TRUE(app->minimizeRequested());
    // The minimize request lasts until the next step, which clears it and still returns 1.
    EXPECT_EQ(1, stepOnce());
    EXPECT_FALSE(app->minimizeRequested());
}

// Each full screen resets the view to 0,0,800,600 and keeps the earlier zoom in view.saved, in the
// order x, y, width, height. Esc at a later step returns to the desk with that zoom.
TEST_F(CommandTest, FullScreensSaveTheZoomViewAndGiveItBack) {
    struct Case {
        int id;
        int32_t mode;
    };
    const Case cases[] = {
        {CmdAbout, ModeAbout},
        {CmdSetup, ModeInterfaceSetup},
        {CmdLightSetup, ModeLightSetup},
    };
    for (const Case& c : cases) {
        zoomTo(100, 50, 400, 300);
        // The setup button lit by a press on it; the pen comes up elsewhere.
        const int32_t x = input.x, y = input.y;
        input.x = 700;
        input.y = 5;
        input.button = 1;
        app->deskPanels().topBar.handleSetupButton(app->deskContext(), app->deskPanels());
        input.x = x;
        input.y = y;
        input.button = 0;
        ASSERT_TRUE(app->deskPanels().topBar.setupPressed());
        app->executeCommand(c.id);
        EXPECT_EQ(c.mode, app->screenMode) << c.id;
        expectView(0, 0, 800, 600);
        EXPECT_EQ(100, app->view.saved()[0]);
        EXPECT_EQ(50, app->view.saved()[1]);
        EXPECT_EQ(400, app->view.saved()[2]);
        EXPECT_EQ(300, app->view.saved()[3]);
        // Only the Setup command is checked to put the lit button out.
        if (c.id == CmdSetup) {
            EXPECT_FALSE(app->deskPanels().topBar.setupPressed());
        }
        // The desk comes back with the zoom view: the full screens stay until Esc.
        if (c.id == CmdLightSetup) {
            stepOnce();
            EXPECT_EQ(c.mode, app->screenMode);
        }
        if (c.id == CmdAbout || c.id == CmdSetup || c.id == CmdLightSetup)
            input.keys.down[KeyEsc] = 1;
        stepOnce();
        EXPECT_EQ(ModeDesk, app->screenMode) << c.id;
        expectView(100, 50, 400, 300);
    }
}

// Unlike the full screens, the board area leaves the zoom view alone. It keeps a copy of the area,
// which Esc puts back over the change made while it was open.
TEST_F(CommandTest, BoardAreaKeepsTheDeskAndItsZoomView) {
    zoomTo(100, 50, 400, 300);
    app->settings.boardArea.left = 10;
    app->settings.boardArea.right = 700;
    app->settings.boardArea.top = 20;
    app->settings.boardArea.bottom = 500;
    app->executeCommand(CmdBoardArea);
    EXPECT_EQ(ModeBoardArea, app->screenMode);
    EXPECT_EQ(1, app->deskPanels().boardArea.step());
    const BoardRect& saved = app->deskPanels().boardArea.savedArea();
    EXPECT_EQ(10, saved.left);
    EXPECT_EQ(700, saved.right);
    EXPECT_EQ(20, saved.top);
    EXPECT_EQ(500, saved.bottom);
    expectView(100, 50, 400, 300);
    // Esc gives the saved area back.
    app->settings.boardArea.right = 50;
    stepWithKey(KeyEsc);
    EXPECT_EQ(ModeDesk, app->screenMode);
    EXPECT_EQ(700, app->settings.boardArea.right);
    expectView(100, 50, 400, 300);
}

TEST_F(CommandTest, FileCommandsOpenTheRequesterWithTheirPurpose) {
    const int ids[] = {CmdLoad,       CmdSaveAs,     CmdLoadCutout, CmdSaveCutout,
                       CmdLoadSound,  CmdSetProject, CmdSaveLayout, CmdLoadConfig,
                       CmdNewProject, CmdSaveConfig, CmdLoadLayout, CmdSave};
    for (int id : ids) {
        zoomTo(100, 50, 400, 300);
        // A key event is queued first so that the check that the queue is empty shows each command
        // clears it.
        applyKeyEvent(KeyF1, true);
        app->executeCommand(id);
        EXPECT_EQ(ModeFileRequester, app->screenMode) << id;
        // Save without a file name asks for one as Save as does.
        EXPECT_EQ(id == CmdSave ? CmdSaveAs : id, app->files.requesterPurpose) << id;
        EXPECT_EQ(0, input.keys.count) << id;
        expectView(0, 0, 800, 600);
        // The saved width of 400 shows the zoom was kept before the view was reset.
        EXPECT_EQ(400, app->view.saved()[2]);
        // The requester stays open until Esc closes it, back on the desk.
        stepOnce();
        EXPECT_EQ(ModeFileRequester, app->screenMode) << id;
        stepWithKey(KeyEsc);
        EXPECT_EQ(ModeDesk, app->screenMode) << id;
        expectView(100, 50, 400, 300);
    }
}

TEST_F(CommandTest, FileCommandsStoreAChangedOriginalAndLeaveACloneAlone) {
    growLayer(3);
    makeClone(2);
    // Row 100, column 100 of the sheet.
    const int offset = 100 * kFrameWidth + 100;

    app->showFrame(1);
    app->document.workFrame()[offset] = 0x40;
    app->document.setFrameDirty(1);
    app->executeCommand(CmdLoad);
    // The changed original, frame 1, is stored and its dirty flag cleared.
    EXPECT_EQ(0, app->document.frameDirty());
    EXPECT_EQ(0x40, storedPixel(1, offset));

    stepOnce();
    app->showFrame(2);
    app->document.workFrame()[offset] = 0x41;
    app->document.setFrameDirty(1);
    app->executeCommand(CmdLoadCutout);
    // Frame 2 is still a clone sharing frame 1's drawing. Its 0x41 is not stored, so its stored
    // pixel reads frame 1's 0x40.
    EXPECT_EQ(1, app->document.layer(0).cloneFlag[2]);
    EXPECT_EQ(app->document.layer(0).drawing[1], app->document.layer(0).drawing[2]);
    EXPECT_EQ(0x40, storedPixel(2, offset));
}

// The file keys open the requester; closed with Esc, the drawing is stored and the desk shows
// the first frame; nothing is loaded and nothing is written.
TEST_F(CommandTest, FileKeysStoreTheDrawingAndGoToTheFirstFrame) {
    growLayer(3);
    const int offset = 100 * kFrameWidth + 100;
    struct Case {
        const char* name;
        int modifier;
        int key;
    };
    const Case cases[] = {
        {"Ctrl+O", KeyCtrl, KeyO}, {"Ctrl+S", KeyCtrl, KeyS}, {"Alt+S", KeyAlt, KeyS}};
    // Raised before each case, to 0x41, 0x42 and 0x43, so each case's stored pixel differs from
    // what the previous case left.
    uint8_t ink = 0x40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stepWith(790, 300, false);
        app->showFrame(2);
        app->document.workFrame()[offset] = ++ink;
        app->document.setFrameDirty(1);
        // The modifier is held through the key's step, then both are released before the next
        // step.
        input.keys.down[c.modifier] = 1;
        stepWithKey(c.key);
        input.keys.down[c.key] = 0;
        input.keys.down[c.modifier] = 0;
        stepOnce();
        EXPECT_EQ(ModeFileRequester, app->screenMode);
        stepWithKey(KeyEsc);
        EXPECT_EQ(ModeDesk, app->screenMode);
        EXPECT_EQ(0u, app->document.currentFrame());
        // Frame 2 holds this case's ink, the layer still ends at frame 3, and no file name was
        // set.
        EXPECT_EQ(ink, storedPixel(2, offset));
        EXPECT_EQ(3u, app->document.layer(0).last);
        EXPECT_EQ(0, app->files.hasFileName);
        EXPECT_STREQ("Untitled", app->files.animationName);
    }
}

// Save as stores the work sheet even with the dirty flag clear. When the current frame is a clone,
// its stored pixel still reads the original's 0x42, not 0x43.
TEST_F(CommandTest, SaveAsStoresAnUnchangedOriginalButNeverAClone) {
    growLayer(3);
    makeClone(2);
    const int offset = 200 * kFrameWidth + 30;

    // A sheet that differs from its stored frame without the dirty flag is stored all the same.
    app->showFrame(1);
    app->document.workFrame()[offset] = 0x42;
    app->document.setFrameDirty(0);
    app->executeCommand(CmdSaveAs);
    EXPECT_EQ(0x42, storedPixel(1, offset));
    EXPECT_EQ(0, app->document.frameDirty());

    stepOnce();
    app->showFrame(2);
    app->document.workFrame()[offset] = 0x43;
    app->document.setFrameDirty(0);
    app->executeCommand(CmdSaveAs);
    EXPECT_EQ(0, app->document.frameDirty());
    EXPECT_EQ(1, app->document.layer(0).cloneFlag[2]);
    EXPECT_EQ(0x42, storedPixel(2, offset));
}

TEST_F(CommandTest, SaveWithAFileNameRunsTheQuickSaveJob) {
    app->files.hasFileName = 1;
    // The stored path uses backslashes under c:. The test expects the file at the same relative
    // path under root_, shown in nativePath.
    std::snprintf(app->files.filePath, sizeof app->files.filePath, "%s",
                  "c:\\LMV_Projects\\Scratch\\anims\\walk.LMV");
    const std::string nativePath = root_ + "/LMV_Projects/Scratch/anims/walk.LMV";
    growLayer(3);
    zoomTo(100, 50, 400, 300);
    app->document.workFrame()[500] = 0x44;
    app->document.setFrameDirty(1);
    // Set to 77 so the check below shows the command resets it to 0.
    app->job.item = 77;
    app->executeCommand(CmdSave);
    EXPECT_EQ(ModeProgressJob, app->screenMode);
    EXPECT_EQ(&saveAnimationStep, app->job.step);
    EXPECT_EQ(0u, app->job.item) << "the job starts at the layer's first frame";
    EXPECT_STREQ("Saving LMV file...", app->job.title);
    EXPECT_EQ(0, app->job.percent);
    EXPECT_EQ(0, app->document.frameDirty());
    // Starting the job first stores the dirty sheet of frame 0 and clears its flag.
    EXPECT_EQ(0x44, storedPixel(0, 500));
    // No requester: the zoom view stays.
    expectView(100, 50, 400, 300);

    // The job writes the whole file in its first step and returns to the desk.
    mkdir((root_ + "/LMV_Projects/Scratch").c_str(), 0755);
    mkdir((root_ + "/LMV_Projects/Scratch/anims").c_str(), 0755);
    stepOnce();
    EXPECT_EQ(ModeDesk, app->screenMode);
    EXPECT_TRUE(canvasRedrawQueued());
    std::FILE* f = std::fopen(nativePath.c_str(), "rb");
    ASSERT_NE(nullptr, f);
    std::vector<uint8_t> file(1 << 16);
    file.resize(std::fread(file.data(), 1, file.size(), f));
    std::fclose(f);
    // Guarantees that every offset read below lies inside the bytes read.
    ASSERT_GT(file.size(), 40u + 6480u + 8u);
    EXPECT_EQ(0, std::memcmp(file.data(), "LMVA", 4));
    // The u32 at offset 4 must equal the file's whole length.
    EXPECT_EQ(file.size(), loadU32LE(&file[4])) << "the length patched";
    EXPECT_EQ(949u, loadU32LE(&file[8]));
    EXPECT_EQ(3u, loadU32LE(&file[20])) << "last";
    // The flags start after a 40-byte header, 6480 further bytes and an 8-byte block head whose
    // u32 at its offset 4 gives the length of what follows. If that length were 100, the flags
    // would start at 6628.
    const size_t flags = 40 + 6480 + 8 + loadU32LE(&file[40 + 6480 + 4]);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(0u, loadU32LE(&file[flags + 4 * k])) << k;
}

}  // namespace
