// Playback on a whole Application with an injected clock: the play commands' setup, frames
// shown at the frame rate, the stop by Esc or a pen press, the end of a once play, and the desk
// that comes back afterwards.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/blend_tables.h"
#include "engine/playback_sequence.h"
#include "engine/thumbnail.h"
#include "platform/keyboard.h"
#include "platform/ticker.h"
#include "tests/app/app_fixture.h"
#include "tests/app/test_clock.h"

namespace {

// Every frame carries one pixel that names it: 0x40 + its index at canvas (kMarkX, kMarkY).
constexpr int kMarkX = 100, kMarkY = 100;
constexpr uint32_t kFrames = 10;
constexpr int kPresentationCanvasX = 40;

uint8_t markOf(uint32_t frame) { return static_cast<uint8_t>(0x40 + frame); }

class PlaybackTest : public AppFixture {
protected:
    TestClock clock_;

    void SetUp() override {
        g_ticker.start(100);
        clearKeyTable();
        flushKeyQueue(input.keys);
        AppFixture::SetUp();
        if (HasFatalFailure()) return;
        buildBlendTables();
        app->document.setShowLayout(0);
        app->document.setEditLayout(0);
        app->lightTable.on = 0;
        for (LayerRecord& l : app->document.layers()) l.visible = 0;
        app->document.layer(0).visible = 1;
        ASSERT_EQ(0, app->document.currentLayer());

        // Ten marked frames on layer 0, the range 2..5.
        LayerRecord& l = app->document.layer(0);
        static uint8_t sheet[kFrameBytes];
        static uint8_t thumb[kThumbBytes];
        for (uint32_t f = 0; f < kFrames; ++f) {
            if (f > 0) {
                l.drawing[f] = new FrameBuffer();
                l.thumbnail[f] = new FrameBuffer();
                l.cloneFlag[f] = 0;
            }
            std::memset(sheet, kBlankPixel, kFrameBytes);
            sheet[kMarkY * kFrameWidth + kMarkX] = markOf(f);
            ASSERT_EQ(1, l.drawing[f]->encode(sheet, kFrameBytes));
            // The thumbnails fit the drawings, as the strip shows them beside the canvas.
            reduceToThumbnail(sheet, thumb);
            ASSERT_EQ(1, l.thumbnail[f]->encode(thumb, kThumbBytes));
        }
        l.last = kFrames - 1;
        l.rangeStart = 2;
        l.rangeEnd = 5;
        app->document.setFrameDirty(0);
        app->document.setCurrentFrame(0);
        l.drawing[0]->decode(app->document.workFrame(), kFrameBytes);
        l.thumbnail[0]->decode(app->document.liveThumbnail(), kThumbBytes);
    }

    void TearDown() override {
        clearKeyTable();
        flushKeyQueue(input.keys);
        input.button = 0;
        AppFixture::TearDown();
    }

    // Makes a frame current as the desk has it: its drawing in the work sheet.
    void goTo(uint32_t frame) {
        app->document.setCurrentFrame(frame);
        app->document.layer(0).drawing[frame]->decode(app->document.workFrame(), kFrameBytes);
    }

    // What the step does in playback after `ticks` ticks of the clock: the ticker brought up to
    // date, the due test, then the frame tick when a frame is due.
    Application::PlaybackTiming playbackStep(int ticks) {
        TestClock::advance(10u * static_cast<uint32_t>(ticks));
        g_ticker.update();
        app->pacing().idle = 0;
        const Application::PlaybackTiming timing = app->updatePlaybackTiming();
        if (timing == Application::PlaybackTiming::RunMode && app->screenMode == ModePlayback)
            app->runPlayback();
        return timing;
    }

    // The frame whose mark the screen shows, with the canvas at screen x `canvasX`.
    int shownFrame(int canvasX = kCanvasX) {
        return screenPixel(canvasX + kMarkX, kCanvasY + kMarkY) - 0x40;
    }
    int workSheetFrame() const { return workPixel(kMarkX, kMarkY) - 0x40; }

    // Screen pixels the tests paint over, so that a later repaint shows.
    void smudgeScreen() {
        uint8_t* p = g_screen.lockPixels();
        ASSERT_NE(nullptr, p);
        for (int y = 0; y < 600; ++y) std::memset(p + y * g_screen.pitch(), 0x11, 800);
        g_screen.releasePixels();
    }

    static size_t inkedPixels(const uint8_t* sheet) {
        size_t n = 0;
        for (int i = 0; i < kFrameBytes; ++i) n += sheet[i] != kBlankPixel;
        return n;
    }
};

struct StartCase {
    int command;
    int32_t mode;
    uint32_t frame;     // the current frame after the command, started on frame 3
    int32_t direction;  // playDirection after the command, 7 before it
};

TEST_F(PlaybackTest, PlayCommandsSetUpPlayback) {
    const StartCase cases[] = {
        {CmdPlayLoop, PlayLoop, 3, 7},
        {CmdPlayOnce, PlayOnce, 3, 7},
        {CmdPlayOscillate, PlayOscillate, 3, 1},
        {CmdPlayLoopReverse, PlayLoopReverse, 3, 7},
        {CmdPlayOnceReverse, PlayOnceReverse, 3, 7},
        {CmdPlayOscillateReverse, PlayOscillate, 3, -1},
        {CmdPresentationPlayLoop, PresentationPlayLoop, 0, 7},
        {CmdPresentationPlayOnce, PresentationPlayOnce, 0, 7},
        {CmdPresentationPlayLoopReverse, PresentationPlayLoopReverse, 9, 7},
        {CmdPresentationPlayOnceReverse, PresentationPlayOnceReverse, 9, 7},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.command);
        app->screenMode = ModeDesk;
        app->playback.setMode(PlayOnce);
        goTo(3);
        app->lightTable.on = 1;
        app->playback.setDirection(7);
        app->playback.setSoundRestart(0);
        app->playback.setStartDecode(0);
        g_ticker.playbackClock = 0.0;
        app->executeCommand(c.command);
        EXPECT_EQ(ModePlayback, app->screenMode);
        EXPECT_EQ(c.mode, app->playback.mode());
        EXPECT_EQ(c.frame, app->document.currentFrame());
        EXPECT_EQ(3u, app->playback.startFrame());
        EXPECT_EQ(c.direction, app->playback.direction());
        EXPECT_EQ(0, app->lightTable.on);
        EXPECT_EQ(1, app->playback.lightOnSaved());
        EXPECT_EQ(1, app->playback.soundRestart());
        EXPECT_EQ(1, app->playback.startDecode());
        EXPECT_EQ(8.0, g_ticker.playbackClock);
    }
}

TEST_F(PlaybackTest, PlayCommandStoresTheDrawingFirst) {
    goTo(3);
    app->document.workFrame()[5 * kFrameWidth + 5] = 0x50;
    app->document.setFrameDirty(1);
    app->executeCommand(CmdPlayOnce);
    static uint8_t stored[kFrameBytes];
    app->document.layer(0).drawing[3]->decode(stored, kFrameBytes);
    EXPECT_EQ(0x50, stored[5 * kFrameWidth + 5]);
    EXPECT_EQ(0, app->document.frameDirty());
}

TEST_F(PlaybackTest, OutsidePlaybackTheClockStaysAtZero) {
    app->screenMode = ModeDesk;
    g_ticker.playbackClock = 50.0;
    EXPECT_EQ(Application::PlaybackTiming::RunMode, app->updatePlaybackTiming());
    EXPECT_EQ(0.0, g_ticker.playbackClock);
    EXPECT_EQ(0, app->playback.lagging());
}

TEST_F(PlaybackTest, FramesComeAtTheFrameRateAndLateOnesAreDropped) {
    goTo(3);
    app->executeCommand(CmdPlayLoop);  // range 2..5

    // The first frame is due at once: frame 3 shows, frame 4 waits in the work sheet.
    EXPECT_EQ(Application::PlaybackTiming::RunMode, playbackStep(0));
    EXPECT_EQ(3, shownFrame());
    EXPECT_EQ(4u, app->document.currentFrame());
    EXPECT_EQ(4, workSheetFrame());
    EXPECT_EQ(3u, app->playback.prevFrame());

    // Seven ticks later the next frame is not due: the step ends with the idle hint.
    smudgeScreen();
    EXPECT_EQ(Application::PlaybackTiming::EndStep, playbackStep(7));
    EXPECT_EQ(1, app->pacing().idle);
    EXPECT_EQ(4u, app->document.currentFrame());
    EXPECT_EQ(0x11, screenPixel(kCanvasX + kMarkX, kCanvasY + kMarkY))
        << "a waiting step draws nothing";

    // The eighth tick brings it.
    EXPECT_EQ(Application::PlaybackTiming::RunMode, playbackStep(1));
    EXPECT_EQ(4, shownFrame());
    EXPECT_EQ(5u, app->document.currentFrame());
    EXPECT_EQ(0, app->playback.lagging());

    // After a gap of 40 ticks one frame follows, not five.
    EXPECT_EQ(Application::PlaybackTiming::RunMode, playbackStep(40));
    EXPECT_EQ(1, app->playback.lagging());
    EXPECT_EQ(5, shownFrame());
    EXPECT_EQ(2u, app->document.currentFrame()) << "the range wraps";
    EXPECT_EQ(Application::PlaybackTiming::EndStep, playbackStep(1));
    EXPECT_EQ(0, app->playback.lagging());
    EXPECT_EQ(ModePlayback, app->screenMode);
}

TEST_F(PlaybackTest, PlayOnceEndsShowingTheStartFrame) {
    goTo(5);
    app->lightTable.on = 1;
    app->executeCommand(CmdPlayOnce);
    std::vector<int> shown;
    for (int i = 0; i < 20 && app->screenMode == ModePlayback; ++i) {
        playbackStep(i == 0 ? 0 : 8);
        shown.push_back(shownFrame());
    }
    EXPECT_EQ((std::vector<int>{5, 6, 7, 8, 9, 0, 1, 2, 3, 4}), shown);
    EXPECT_EQ(ModeDesk, app->screenMode);
    EXPECT_EQ(5u, app->document.currentFrame());
    EXPECT_EQ(5, workSheetFrame());
    EXPECT_EQ(1, app->lightTable.on);

    // The desk shows the start frame at its place.
    stepWith(790, 300, false);
    EXPECT_EQ(5, shownFrame());
}

// A stop by Esc or by the pen, while a step waits for its frame or during a frame tick.
struct StopCase {
    const char* name;
    bool esc;
    int ticks;  // 0: the stop meets a waiting step; 8: a frame tick
};

TEST_F(PlaybackTest, EscOrAPenPressStopsAndTheDeskComesBack) {
    const StopCase cases[] = {
        {"esc while waiting", true, 3},
        {"esc at a frame", true, 8},
        {"pen while waiting", false, 3},
        {"pen at a frame", false, 8},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        app->screenMode = ModeDesk;
        app->tool.penCaptured = 0;
        goTo(3);
        app->lightTable.on = 1;
        app->executeCommand(CmdPlayLoop);
        playbackStep(0);  // shows 3, frame 4 waits
        ASSERT_EQ(ModePlayback, app->screenMode);

        input.x = 400;
        input.y = 300;
        if (c.esc) {
            input.keys.down[KeyEsc] = 1;
        } else {
            input.button = 1;
        }
        const uint32_t expectedFrame = c.ticks == 8 ? 5 : 4;
        playbackStep(c.ticks);

        EXPECT_EQ(ModeDesk, app->screenMode);
        EXPECT_EQ(PlayOnce, app->playback.mode());
        EXPECT_EQ(1, app->lightTable.on);
        EXPECT_EQ(1, app->tool.penCaptured);
        EXPECT_EQ(0, input.keys.down[KeyEsc]);
        EXPECT_EQ(0u, app->playback.prevFrame());
        EXPECT_EQ(expectedFrame, app->document.currentFrame()) << "a desk play stops where it is";
        EXPECT_EQ(static_cast<int>(expectedFrame), workSheetFrame());
        // The pen stays down as the input has it, so that the press is known as the stop's
        // until it comes up (a tablet repeats it with every packet).
        if (!c.esc) {
            EXPECT_EQ(1, input.button);
        }

        // The pen still down over the canvas draws nothing: the press was the stop.
        const size_t ink = inkedPixels(app->document.workFrame());
        stepWith(400, 300, true);
        stepWith(410, 310, true);
        EXPECT_EQ(ink, inkedPixels(app->document.workFrame()));
        EXPECT_EQ(static_cast<int>(expectedFrame), shownFrame());
        stepWith(410, 310, false);
        EXPECT_EQ(Application::PlaybackTiming::RunMode, app->updatePlaybackTiming());
        EXPECT_EQ(0.0, g_ticker.playbackClock);
    }
    // A fresh press on the desk does draw, so the check above can fail.
    const size_t ink = inkedPixels(app->document.workFrame());
    stepWith(400, 300, true);
    stepWith(420, 320, true);
    stepWith(420, 320, false);
    EXPECT_GT(inkedPixels(app->document.workFrame()), ink);
}

// The press that stops playback stops it and does nothing else: not on the tool column (its
// Clear icon would clear the frame, its Play Loop icon start playback again), the frame-rate
// field, the setup button or the pen panel's size slider, whether it meets a waiting step or a
// frame tick, held and moved before it comes up, and however many steps pass before the input
// next changes. The same press on the stopped desk acts.
TEST_F(PlaybackTest, ThePressThatStopsPlaybackActsNowhereElse) {
    // The middle of the tool-column icon of a command of the factory column.
    auto iconY = [&](int32_t command) {
        for (int row = 0; row < 14; ++row)
            if (app->toolColumnEntry(row) == command) return 140 + 32 * row + 16;
        ADD_FAILURE() << "command " << command << " is not in the tool column";
        return 0;
    };
    const int sizeThumbY = 28 + static_cast<int>(app->tool.penSettings.penSize) + 16;
    struct Place {
        const char* name;
        int x, y, toY;  // the press, and where it moves before it comes up
    };
    const Place places[] = {
        {"Clear icon", 784, iconY(CmdClearMakingBlank), iconY(CmdClearMakingBlank)},
        {"Play Loop icon", 784, iconY(CmdPlayLoop), iconY(CmdPlayLoop)},
        {"frame-rate field", 760, 594, 594},
        {"setup button", 700, 5, 5},
        {"size slider", 775, sizeThumbY, sizeThumbY + 30},
    };
    const uint32_t size = app->tool.penSettings.penSize;
    for (const Place& p : places) {
        for (int ticks : {3, 8}) {
            SCOPED_TRACE(std::string(p.name) + (ticks == 8 ? " at a frame" : " while waiting"));
            app->screenMode = ModeDesk;
            goTo(3);
            app->executeCommand(CmdPlayLoop);
            playbackStep(0);
            ASSERT_EQ(ModePlayback, app->screenMode);
            input.x = p.x;
            input.y = p.y;
            input.button = 1;
            playbackStep(ticks);
            ASSERT_EQ(ModeDesk, app->screenMode);
            const uint32_t frame = app->document.currentFrame();

            // A step before the input changes (a tablet's next packet of the same press comes
            // when it comes): the press is still the stop's.
            stepOnce();
            stepWith(p.x, p.y, true);
            stepWith(p.x, p.toY, true);
            stepWith(p.x, p.toY, false);
            for (int i = 0; i < 3; ++i) stepWith(p.x, p.toY, false);
            EXPECT_EQ(ModeDesk, app->screenMode);
            EXPECT_EQ(frame, app->document.currentFrame());
            EXPECT_EQ(static_cast<int>(frame), workSheetFrame()) << "the frame was cleared";
            EXPECT_EQ(size, app->tool.penSettings.penSize);
            EXPECT_EQ(0, app->tool.penStoppedPlayback);
        }
    }

    // The same presses on the stopped desk do act, so the checks above can fail.
    auto tap = [&](const Place& p) {
        stepWith(p.x, p.y, false);
        stepWith(p.x, p.y, true);
        stepWith(p.x, p.toY, true);
        stepWith(p.x, p.toY, false);
    };
    tap(places[4]);
    EXPECT_NE(size, app->tool.penSettings.penSize);
    tap(places[2]);
    EXPECT_EQ(ModeNumberField, app->screenMode);
    applyKeyEvent(KeyEsc, true);
    stepWith(760, 594, false);
    ASSERT_EQ(ModeDesk, app->screenMode);
    tap(places[0]);
    for (int i = 0; i < 20 && app->screenMode != ModeDesk; ++i) stepOnce();
    EXPECT_EQ(0u, inkedPixels(app->document.workFrame()));
    tap(places[1]);
    EXPECT_EQ(ModePlayback, app->screenMode);
}

TEST_F(PlaybackTest, PresentationPlayReturnsToItsStartFrame) {
    goTo(7);
    app->lightTable.on = 1;
    app->executeCommand(CmdPresentationPlayOnce);  // from frame 0
    smudgeScreen();
    playbackStep(0);
    EXPECT_EQ(0, shownFrame(kPresentationCanvasX)) << "the first tick decodes frame 0";
    EXPECT_EQ(0, screenPixel(790, 300)) << "the desk is hidden";
    EXPECT_EQ(0, screenPixel(kPresentationCanvasX - 1, kCanvasY + kMarkY));
    EXPECT_EQ(0, app->playback.startDecode());
    std::vector<int> shown;
    for (int i = 0; i < 11; ++i) {
        playbackStep(8);
        shown.push_back(shownFrame(kPresentationCanvasX));
    }
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9}), shown)
        << "frame 0 is held for a second period, and the last frame stays";
    EXPECT_EQ(ModePlayback, app->screenMode);

    input.keys.down[KeyEsc] = 1;
    playbackStep(3);
    EXPECT_EQ(ModeDesk, app->screenMode);
    EXPECT_EQ(PlayOnce, app->playback.mode());
    EXPECT_EQ(7u, app->document.currentFrame());
    EXPECT_EQ(7, workSheetFrame());
    EXPECT_EQ(1, app->lightTable.on);
    stepWith(790, 300, false);
    EXPECT_EQ(7, shownFrame()) << "the desk canvas is back at x 48";
}

// The frames the presentation plays show tick by tick, from the play command's first tick.
TEST_F(PlaybackTest, PresentationPlaysShowTheirFrames) {
    struct Case {
        int command;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {CmdPresentationPlayLoop, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}},
        // The first frame for two periods.
        {CmdPresentationPlayOnce, {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9}},
        {CmdPresentationPlayLoopReverse, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 9, 8}},
        // The last frame for two periods.
        {CmdPresentationPlayOnceReverse, {9, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        app->screenMode = ModeDesk;
        goTo(4);
        app->executeCommand(c.command);
        std::vector<int> shown;
        for (size_t i = 0; i < c.shown.size(); ++i) {
            playbackStep(i == 0 ? 0 : 8);
            shown.push_back(shownFrame(kPresentationCanvasX));
        }
        EXPECT_EQ(c.shown, shown);
        input.keys.down[KeyEsc] = 1;
        playbackStep(3);
        EXPECT_EQ(ModeDesk, app->screenMode);
        EXPECT_EQ(4u, app->document.currentFrame());
        EXPECT_EQ(4, workSheetFrame());
    }
}

TEST_F(PlaybackTest, PresentationLoopReverseStartsOnTheLastFrame) {
    goTo(4);
    app->executeCommand(CmdPresentationPlayLoopReverse);
    std::vector<int> shown;
    for (int i = 0; i < 12; ++i) {
        playbackStep(i == 0 ? 0 : 8);
        shown.push_back(shownFrame(kPresentationCanvasX));
    }
    EXPECT_EQ((std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 9, 8}), shown);
    input.button = 1;
    playbackStep(3);
    EXPECT_EQ(ModeDesk, app->screenMode);
    EXPECT_EQ(4u, app->document.currentFrame());
    EXPECT_EQ(4, workSheetFrame());
}

}  // namespace

namespace {

// Whatever a play drew, its end gives the desk back: after it the screen is the desk's again,
// pixel for pixel, with no band of the presentation's canvas left at x 40..47.
TEST_F(PlaybackTest, ThePlaysEndsGiveTheWholeDeskBack) {
    // Off the canvas and off the icons, whose commands a resting pen names on the status line.
    auto deskSteps = [this] {
        for (int i = 0; i < 2; ++i) stepWith(790, 20, false);
    };
    deskSteps();
    const std::vector<uint8_t> desk = screenCopy();
    enum class Stop { Esc, Pen, ExitDialog, OwnEnd };
    struct Case {
        const char* name;
        int command;
        Stop stop;
    };
    const Case cases[] = {
        {"presentation loop, Esc", CmdPresentationPlayLoop, Stop::Esc},
        {"presentation once, Esc", CmdPresentationPlayOnce, Stop::Esc},
        {"presentation loop reverse, pen", CmdPresentationPlayLoopReverse, Stop::Pen},
        {"presentation once reverse, exit dialog", CmdPresentationPlayOnceReverse,
         Stop::ExitDialog},
        {"play once to its end", CmdPlayOnce, Stop::OwnEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app->executeCommand(c.command);
        for (int i = 0; i < 12 && app->screenMode == ModePlayback; ++i) {
            TestClock::advance(80);
            stepWith(790, 20, false);
        }
        if (c.stop != Stop::OwnEnd) {
            ASSERT_EQ(ModePlayback, app->screenMode);
            EXPECT_NE("", screenDifference(desk, screenCopy()))
                << "the presentation covers the desk";
            TestClock::advance(10);
            if (c.stop == Stop::Esc) {
                input.keys.down[KeyEsc] = 1;
                stepWith(790, 20, false);
            } else if (c.stop == Stop::Pen) {
                stepWith(400, 300, true);
            } else {
                input.keys.down[KeyF12] = 1;
                stepWith(790, 20, false);
                input.keys.down[KeyF12] = 0;
                input.keys.down[KeyN] = 1;
                stepWith(790, 20, false);
            }
        }
        ASSERT_EQ(ModeDesk, app->screenMode);
        EXPECT_EQ(0u, app->document.currentFrame());
        deskSteps();
        EXPECT_EQ("", screenDifference(desk, screenCopy()));
    }
}

// The whole step: Space-free desk, a play command, frames at the frame rate, Esc back to the desk.
TEST_F(PlaybackTest, ThroughTheStep) {
    goTo(2);
    app->executeCommand(CmdPlayLoop);  // range 2..5
    ASSERT_EQ(ModePlayback, app->screenMode);
    EXPECT_EQ(1, stepOnce());
    EXPECT_EQ(2, shownFrame());
    for (uint32_t expected : {3u, 4u, 5u, 2u}) {
        TestClock::advance(80);  // one frame at 12.5 frames a second
        EXPECT_EQ(1, stepOnce());
        EXPECT_EQ(static_cast<int>(expected), shownFrame());
    }
    input.keys.down[KeyEsc] = 1;
    TestClock::advance(10);
    stepOnce();
    EXPECT_EQ(ModeDesk, app->screenMode);
}

}  // namespace
