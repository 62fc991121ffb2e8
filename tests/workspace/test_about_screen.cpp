// The about screen on a whole Application: the memory figures from what the document holds
// (clones share and count nothing, the frame being drawn is packed first, the held cutout with
// its transformed frames only while they are valid), and its ways out.

#include "app/memory_use.h"
#include "engine/key_codes.h"
#include "tests/app/test_cutout_fixture.h"
#include "workspace/about_screen.h"

namespace {

class AboutScreenTest : public CutoutTest {
protected:
    int64_t packed(uint32_t frame) const {
        return app->document.layer(0).drawing[frame]->packedSize;
    }

    // F11 and the screen's first step.
    void openAbout() {
        input.keys.down[KeyF11] = 1;
        stepOnce();
        input.keys.down[KeyF11] = 0;
        ASSERT_EQ(ModeAbout, app->screenMode);
        stepOnce();
        ASSERT_EQ(ModeAbout, app->screenMode);
    }

    const Widget* aboutWidget(int type, int id) const {
        for (int i = 0; i < app->screens.aboutScreen->widgetCount(); ++i) {
            const Widget& w = app->screens.aboutScreen->widgetAt(i);
            if (w.type == type && w.id == id) return &w;
        }
        return nullptr;
    }

    bool canvasQueuedWhole(int list) const {
        for (int i = 0; i < kDirtyListSize; ++i) {
            const DirtyRect& r = app->dirtyRect(list, i);
            if (r.x == 0 && r.y == 0 && r.w == 720 && r.h == 576) return true;
        }
        return false;
    }
};

TEST_F(AboutScreenTest, AnimationFigureCountsThePackedOriginalsOnly) {
    const int64_t others = animationRamUsage(app->document) - packed(0);
    drawBox(100, 100, 200, 150);
    // The screen packs the frame being drawn before it counts.
    openAbout();
    EXPECT_EQ(0, app->document.frameDirty());
    const int64_t drawn = packed(0);
    EXPECT_EQ(others + drawn, animationRamUsage(app->document));
    input.keys.down[KeyEsc] = 1;
    stepOnce();
    ASSERT_EQ(ModeDesk, app->screenMode);

    // Clones added after each frame share their original's drawing: nothing more is counted.
    growLayer(1);
    const int64_t twoFrames = animationRamUsage(app->document);
    EXPECT_EQ(others + drawn + packed(1), twoFrames);
    app->executeCommand(CmdStretchRange, 0);
    ASSERT_EQ(3u, app->document.layer(0).last);
    ASSERT_EQ(1, app->document.layer(0).cloneFlag[1]);
    EXPECT_EQ(twoFrames, animationRamUsage(app->document));

    // A clone drawn on becomes an original once committed, and then counts.
    app->executeCommand(CmdStepForward);
    ASSERT_EQ(1u, app->document.currentFrame());
    drawBox(10, 10, 30, 30);
    openAbout();
    ASSERT_EQ(0, app->document.layer(0).cloneFlag[1]);
    EXPECT_EQ(twoFrames + packed(1), animationRamUsage(app->document));
}

TEST_F(AboutScreenTest, CutoutFigureCountsTransformedFramesWhileTheyAreValid) {
    EXPECT_EQ(0, cutoutRamUsage(*app));
    holdCutout(3, 40, 30, [](int k, int x, int y) {
        return static_cast<uint8_t>((x + y + k) % 3 == 0 ? 0x40 : 0x7F);
    });
    int64_t originals = 0;
    for (int k = 0; k < 3; ++k) originals += app->cutout.frames[k]->packedSize;
    EXPECT_EQ(originals, cutoutRamUsage(*app));

    std::vector<uint8_t> picture(60 * 50, 0x50);
    int64_t transformed = 0;
    for (int k = 0; k < 3; ++k) {
        app->cutout.transformedFrames[k] = new FrameBuffer();
        app->cutout.transformedFrames[k]->encode(picture.data(),
                                                 static_cast<int32_t>(picture.size()));
        transformed += app->cutout.transformedFrames[k]->packedSize;
    }
    // Being regenerated: not counted until they are marked valid.
    EXPECT_EQ(originals, cutoutRamUsage(*app));
    app->cutout.transformedValid = 1;
    EXPECT_EQ(originals + transformed, cutoutRamUsage(*app));
    // Not held: nothing.
    app->tool.state = ToolIdle;
    EXPECT_EQ(0, cutoutRamUsage(*app));
    app->tool.state = ToolCutoutHeld;
}

TEST_F(AboutScreenTest, EscEnterAndItsButtonCloseItAndTheDeskIsRedrawn) {
    enum Way { ByEsc, ByEnter, ByButton };
    for (const Way way : {ByEsc, ByEnter, ByButton}) {
        SCOPED_TRACE(way);
        // Each opening builds the button again.
        openAbout();
        const Widget* sure = aboutWidget(WidgetIconButton, AboutScreen::kSureButton);
        ASSERT_NE(nullptr, sure);
        EXPECT_STREQ("Sure!", sure->text);
        EXPECT_EQ(736, sure->x);
        EXPECT_EQ(524, sure->y);
        app->clearDirtyRects();
        switch (way) {
            case ByEsc:
                input.keys.down[KeyEsc] = 1;
                stepOnce();
                break;
            case ByEnter:
                input.keys.down[KeyEnter] = 1;
                stepOnce();
                break;
            case ByButton:
                tick(sure->x + 32, sure->y + 32, false);
                tick(sure->x + 32, sure->y + 32, true);
                EXPECT_EQ(ModeAbout, app->screenMode) << "a press alone keeps it";
                tick(sure->x + 32, sure->y + 32, false);
                break;
        }
        EXPECT_EQ(ModeDesk, app->screenMode);
        EXPECT_EQ(0, input.keys.down[KeyEsc]);
        EXPECT_EQ(0, input.keys.down[KeyEnter]);
        EXPECT_TRUE(canvasQueuedWhole(0) || canvasQueuedWhole(1));
        // The desk takes the steps again.
        stepOnce();
        EXPECT_EQ(ModeDesk, app->screenMode);
    }
}

}  // namespace
