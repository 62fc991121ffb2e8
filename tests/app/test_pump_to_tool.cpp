// Mouse and key events that reach the program together, within one pass of the event pump, as
// a quick hand or a busy machine delivers them: the real pump fills the input record and the
// whole step runs after every pass, and the tool still sees each press and release where it
// happened and each key down.

#include <SDL.h>

#include <array>
#include <initializer_list>

#include "engine/key_bindings.h"
#include "tests/app/test_cutout_fixture.h"

namespace {

SDL_Event motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Uint16>(x);
    e.motion.y = static_cast<Uint16>(y);
    return e;
}

SDL_Event button(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<Uint16>(x);
    e.button.y = static_cast<Uint16>(y);
    return e;
}

SDL_Event key(SDLKey sym, bool down, SDLMod mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

class PumpToToolTest : public CutoutTest {
protected:
    void SetUp() override {
        CutoutTest::SetUp();
        if (HasFatalFailure()) return;
        installKeyboardHook();
        input.button = 0;
        // Whatever opening the display queued is read before the test's events come.
        pumpSdlEvents();
        pumpSdlEvents();
    }
    void TearDown() override {
        // Nothing of one test waits in the queue for the next.
        for (int i = 0; i < 8; ++i) pumpSdlEvents();
        removeKeyboardHook();
        input.button = 0;
        CutoutTest::TearDown();
    }

    // The events are queued together; then passes of the pump, each followed by a step, as the
    // main loop runs them, until all of them have been read.
    void deliverTogether(std::initializer_list<SDL_Event> events) {
        for (SDL_Event e : events) ASSERT_EQ(0, SDL_PushEvent(&e));
        for (int i = 0; i < 2 * static_cast<int>(events.size()) + 2; ++i) {
            pumpSdlEvents();
            stepOnce();
        }
    }
};

// The zoom box starts where the button went down and ends where it came up, however the
// events of the drag are grouped into passes: the press and the first move together (the box
// then began at the first move, 10 and 7 pixels off), or the whole drag in one pass (the drag
// was not seen at all).
TEST_F(PumpToToolTest, ZoomBoxSpansFromThePressToTheRelease) {
    const SDL_Event press = button(true, 100, 100), release = button(false, 300, 250);
    const SDL_Event first = motion(110, 107), middle = motion(200, 175), last = motion(300, 250);
    for (bool together : {false, true}) {
        SCOPED_TRACE(together ? "the whole drag in one pass"
                              : "the press and the first move in one pass");
        app->view.setZoom({0, 0, 800, 600});
        deliverTogether({motion(100, 100)});
        app->tool.state = ToolZoomBox;
        if (together) {
            deliverTogether({press, first, middle, last, release});
        } else {
            deliverTogether({press, first});
            deliverTogether({middle});
            deliverTogether({last});
            deliverTogether({release});
        }
        EXPECT_EQ(ToolIdle, app->tool.state);
        EXPECT_EQ(100, app->view.zoom().x);
        EXPECT_EQ(100, app->view.zoom().y);
        EXPECT_EQ(200, app->view.zoom().width);
        EXPECT_EQ(150, app->view.zoom().height);
    }
}

// A move and a click within one pass: a dot where the click was, not a line from where the
// pointer was before, and not nothing.
TEST_F(PumpToToolTest, QuickClickDrawsADotWhereItWas) {
    deliverTogether({motion(400, 300)});
    deliverTogether({motion(200, 150), button(true, 200, 150), button(false, 200, 150)});
    EXPECT_EQ(ToolIdle, app->tool.state);
    EXPECT_LT(workPixel(200 - kCanvasX, 150 - kCanvasY), kBlankPixel);
    EXPECT_EQ(kBlankPixel, workPixel(300 - kCanvasX, 225 - kCanvasY));
    EXPECT_EQ(kBlankPixel, workPixel(400 - kCanvasX, 300 - kCanvasY));
}

// A tap of no length with the hard pen at the program's own pressure settings (pressure sets
// the shade and the size): a dot where it was, however its press and release meet the steps,
// one undo record for each tap, and the pen free again. The press was seen, but the stroke
// began at the pressure of the pen before it (none), and the dot came only from a step that
// saw the pen still down; within one step the tap was not seen at all. The smooth pen lays
// nothing where the pen does not move, but takes its snapshot as well.
TEST_F(PumpToToolTest, ATapOfNoLengthLeavesOneDotForEachTap) {
    enum Delivery { Together, PassesWithoutAStep, TwoTapsWithoutAStep };
    for (Delivery delivery : {Together, PassesWithoutAStep, TwoTapsWithoutAStep}) {
        for (int antialias : {0, 1}) {
            SCOPED_TRACE(delivery * 10 + antialias);
            TearDown();
            SetUp();
            app->tool.penSettings.penPressureShade = 1;
            app->tool.penSettings.penPressureSize = 1;
            app->tool.antialias = antialias;
            deliverTogether({motion(400, 300)});
            const SDL_Event taps[] = {button(true, 200, 150), button(false, 200, 150),
                                      button(true, 300, 250), button(false, 300, 250)};
            if (delivery == Together) {
                deliverTogether({taps[0], taps[1]});
            } else {
                const int events = delivery == TwoTapsWithoutAStep ? 4 : 2;
                for (int i = 0; i < events; ++i) {
                    SDL_Event e = taps[i];
                    ASSERT_EQ(0, SDL_PushEvent(&e));
                    pumpSdlEvents();
                }
                stepOnce();
            }
            const int tapCount = delivery == TwoTapsWithoutAStep ? 2 : 1;
            EXPECT_EQ(ToolIdle, app->tool.state);
            EXPECT_EQ(0, app->tool.penCaptured);
            int undoRecords = 0;
            for (const UndoRecord* r = app->undoHistory.undoList; r != nullptr; r = r->next)
                ++undoRecords;
            EXPECT_EQ(tapCount, undoRecords);
            const uint8_t dot = antialias ? kBlankPixel : 0x40;
            EXPECT_EQ(dot, workPixel(200 - kCanvasX, 150 - kCanvasY));
            EXPECT_EQ(tapCount == 2 ? dot : kBlankPixel, workPixel(300 - kCanvasX, 250 - kCanvasY));
            // Nothing between the taps, nor from where the pointer was.
            EXPECT_EQ(kBlankPixel, workPixel(250 - kCanvasX, 200 - kCanvasY));
            EXPECT_EQ(kBlankPixel, workPixel(400 - kCanvasX, 300 - kCanvasY));
        }
    }
}

// Zero-length clicks go on reaching the controls that took them before: the tool column runs
// the icon's command and the canvas stays blank; a click that stops playback stops it and
// draws nothing, not even when the release comes later; a click on the about screen's button,
// over the place of the canvas, closes the screen and leaves no dot on the desk.
TEST_F(PumpToToolTest, AZeroLengthClickOffTheStrokeGoesWhereItWentBefore) {
    app->tool.penSettings.penPressureShade = 1;
    int addFrameY = 0;
    for (int row = 0; row < 14 && addFrameY == 0; ++row)
        if (app->toolColumnEntry(row) == CmdAddFrameCopy) addFrameY = 140 + 32 * row + 16;
    ASSERT_NE(0, addFrameY) << "Add Frame Copy is not in the tool column";
    const uint32_t last = app->document.layer().last;
    deliverTogether({button(true, 784, addFrameY), button(false, 784, addFrameY)});
    EXPECT_EQ(last + 1, app->document.layer().last);
    EXPECT_EQ(0, countNotBlank(app->document.workFrame()));

    for (bool releaseLater : {false, true}) {
        SCOPED_TRACE(releaseLater);
        app->executeCommand(CmdPlayLoop);
        ASSERT_EQ(ModePlayback, app->screenMode);
        if (releaseLater) {
            deliverTogether({button(true, 200, 150)});
            deliverTogether({button(false, 200, 150)});
        } else {
            deliverTogether({button(true, 200, 150), button(false, 200, 150)});
        }
        EXPECT_EQ(ModeDesk, app->screenMode);
        EXPECT_EQ(0, countNotBlank(app->document.workFrame()));
        EXPECT_EQ(nullptr, app->undoHistory.undoList);
    }

    app->executeCommand(CmdAbout);
    ASSERT_EQ(ModeAbout, app->screenMode);
    deliverTogether({button(true, 750, 540), button(false, 750, 540)});
    EXPECT_EQ(ModeDesk, app->screenMode);
    EXPECT_EQ(0, countNotBlank(app->document.workFrame()));
    EXPECT_EQ(nullptr, app->undoHistory.undoList);
}

// Ten taps between two steps, more than the input record keeps: the first eight leave their
// dots, the last two are lost whole, and no line joins one tap to another.
TEST_F(PumpToToolTest, TapsBeyondWhatTheRecordKeepsAreLostWhole) {
    app->tool.antialias = 0;
    deliverTogether({motion(100, 100)});
    auto place = [](int i) { return std::array<int, 2>{150 + 40 * i, 200 + 20 * (i % 2)}; };
    for (int i = 0; i < 10; ++i) {
        for (bool down : {true, false}) {
            SDL_Event e = button(down, place(i)[0], place(i)[1]);
            ASSERT_EQ(0, SDL_PushEvent(&e));
            pumpSdlEvents();
        }
    }
    stepOnce();
    EXPECT_EQ(ToolIdle, app->tool.state);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(i < 8 ? 0x40 : kBlankPixel,
                  workPixel(place(i)[0] - kCanvasX, place(i)[1] - kCanvasY))
            << i;
        EXPECT_EQ(kBlankPixel, workPixel(place(i)[0] + 20 - kCanvasX, 210 - kCanvasY))
            << "between taps " << i;
    }
}

// A scale drag doubles the 20 x 10 box however its events are grouped into passes: the drag
// starts at the press (with the press and the first moves together it began at the last of
// those moves, and the box grew by less) and its size comes from the last move before the
// release.
TEST_F(PumpToToolTest, ScaleDragScalesByTheWholeDrag) {
    const SDL_Event hover = motion(400, 300), press = button(true, 400, 300),
                    release = button(false, 420, 310);
    const SDL_Event first = motion(405, 303), second = motion(410, 305), last = motion(420, 310);
    for (bool together : {false, true}) {
        SCOPED_TRACE(together ? "the whole drag in one pass"
                              : "the press and the first moves in one pass");
        resetTransformHistory(app->cutout.history);
        app->executeCommand(CmdEscape);
        drawBox(100, 100, 20, 10);
        markRectangle(CmdCopyStillCutout, 90, 90, 130, 120);
        app->executeCommand(CmdScaleCutout);
        ASSERT_EQ(EditScale, app->cutout.editMode);
        if (together) {
            deliverTogether({hover, press, first, second, last, release});
        } else {
            deliverTogether({hover});
            deliverTogether({press, first, second});
            deliverTogether({last});
            deliverTogether({release});
        }
        ASSERT_TRUE(finishJob());
        EXPECT_EQ(EditMoveStamp, app->cutout.editMode);
        EXPECT_EQ(41u, app->cutout.transformedWidth);
        EXPECT_EQ(21u, app->cutout.transformedHeight);
    }
}

// A key pressed and released within one pass is seen down by a step: Z starts the zoom box.
TEST_F(PumpToToolTest, KeyTappedWithinOnePassRunsItsCommand) {
    deliverTogether({key(SDLK_z, true), key(SDLK_z, false)});
    EXPECT_EQ(ToolZoomBox, app->tool.state);
    EXPECT_EQ(0, input.keys.down[KeyZ]);
}

// Ctrl+Z undoes the stroke whichever key comes up first and however the chord's events are
// grouped into passes; with Ctrl down a pass before the Z and let go first, the step saw a
// plain Z (the zoom box) and the stroke stayed.
TEST_F(PumpToToolTest, ChordRunsItsCommandWhicheverKeyIsReleasedFirst) {
    const SDL_Event ctrlDown = key(SDLK_LCTRL, true, KMOD_LCTRL),
                    zDown = key(SDLK_z, true, KMOD_LCTRL);
    struct Case {
        const char* name;
        SDL_Event releases[2];
        bool onePass;
    };
    const Case cases[] = {
        {"Ctrl up first, one pass", {key(SDLK_LCTRL, false), key(SDLK_z, false)}, true},
        {"Z up first, one pass", {key(SDLK_z, false, KMOD_LCTRL), key(SDLK_LCTRL, false)}, true},
        {"Ctrl up first, Ctrl down a pass before",
         {key(SDLK_LCTRL, false), key(SDLK_z, false)},
         false},
        {"Z up first, Ctrl down a pass before",
         {key(SDLK_z, false, KMOD_LCTRL), key(SDLK_LCTRL, false)},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deliverTogether({motion(200, 150), button(true, 200, 150), button(false, 200, 150)});
        ASSERT_LT(workPixel(200 - kCanvasX, 150 - kCanvasY), kBlankPixel);
        if (c.onePass) {
            deliverTogether({ctrlDown, zDown, c.releases[0], c.releases[1]});
        } else {
            deliverTogether({ctrlDown});
            deliverTogether({zDown, c.releases[0], c.releases[1]});
        }
        EXPECT_EQ(kBlankPixel, workPixel(200 - kCanvasX, 150 - kCanvasY));
        EXPECT_EQ(ToolIdle, app->tool.state);
        EXPECT_EQ(0, input.keys.down[KeyCtrl]);
    }
}

}  // namespace
