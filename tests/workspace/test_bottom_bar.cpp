// The bottom bar on a whole Application: its numbers and markers as the screen shows them, the
// drags of the markers through the desk's steps, the sound scrub, the number fields opened by a
// tap and typed into with keys, and the repaint that leaves an idle bar alone.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/blend_tables.h"
#include "platform/font.h"
#include "platform/host/clock.h"
#include "platform/picture.h"
#include "platform/sound_sample.h"
#include "tests/app/test_clock.h"
#include "tests/app/test_step_fixture.h"
#include "workspace/desk.h"

namespace {

// A sound that only records what is asked of it.
class RecordingSound : public SoundSample {
public:
    int32_t bytesPerSecond() const override { return 176400; }
    int play(int loop, int32_t offset) override {
        plays.push_back(loop == 0 ? offset : -1);
        return 1;
    }
    int stop() override {
        ++stops;
        return 1;
    }
    std::vector<int32_t> plays;
    int stops = 0;
};

constexpr uint8_t kTextInk = 14;

class BottomBarTest : public StepFixture {
protected:
    TestClock clock_;

    void SetUp() override {
        g_ticker.start(100);
        StepFixture::SetUp();
        if (HasFatalFailure()) return;
        buildBlendTables();
    }
    void TearDown() override {
        if (app != nullptr) app->sound.sample = nullptr;
        StepFixture::TearDown();
    }

    // Five frames; frame f carries a mark at canvas (f, 0).
    void fiveFrames() {
        growLayer(4);
        LayerRecord& l = app->document.layer();
        std::vector<uint8_t> sheet(kFrameBytes, kBlankPixel);
        for (uint32_t f = 1; f <= 4; ++f) {
            sheet.assign(kFrameBytes, kBlankPixel);
            sheet[f] = 0x40;
            ASSERT_EQ(1, l.drawing[f]->encode(sheet.data(), kFrameBytes));
        }
    }

    // Whether the screen shows the text's ink exactly where the bar's font puts it at (x, y):
    // the glyphs drawn alone into a blank sheet are compared with the screen, ink for ink.
    ::testing::AssertionResult textShownAt(const char* text, int x, int y) {
        std::vector<uint8_t> sheet(800 * 600, 0);
        const Surface target{sheet.data(), 800, 800, 600};
        drawGlyphTextOn(target, *app->skin(), g_appGlyphTable, text, x, y, kGlyphRowText);
        const std::vector<uint8_t> screen = screenCopy();
        const int width = measureText(g_appGlyphTable, text);
        for (int j = y; j < y + kGlyphHeight && j < 600; ++j) {
            for (int i = x; i < x + width; ++i) {
                const bool want = sheet[j * 800 + i] == kTextInk;
                const bool shown = screen[j * 800 + i] == kTextInk;
                if (want != shown)
                    return ::testing::AssertionFailure()
                           << "\"" << text << "\" at " << x << ": pixel (" << i << ", " << j << ") "
                           << (want ? "lacks" : "has") << " ink";
            }
        }
        return ::testing::AssertionSuccess();
    }

    // Whether the screen shows the atlas piece's opaque pixels at (x, y).
    ::testing::AssertionResult pieceShownAt(int sx, int sy, int w, int h, int x, int y) {
        const Surface atlas = app->skin()->surface();
        const std::vector<uint8_t> screen = screenCopy();
        int opaque = 0;
        for (int j = 0; j < h; ++j) {
            for (int i = 0; i < w; ++i) {
                const uint8_t p = atlas.pixels[(sy + j) * atlas.pitch + sx + i];
                if (p <= 1) continue;
                ++opaque;
                if (screen[(y + j) * 800 + x + i] != p)
                    return ::testing::AssertionFailure()
                           << "piece (" << sx << ", " << sy << ") not at (" << x << ", " << y
                           << "): pixel " << i << ", " << j;
            }
        }
        if (opaque == 0) return ::testing::AssertionFailure() << "the piece has no opaque pixel";
        return ::testing::AssertionSuccess();
    }

    void idle(int steps) {
        for (int i = 0; i < steps; ++i) stepWith(400, 300, false);
    }

    // A key pressed for one step and released at the next, as the event pump delivers it.
    void typeKey(int code) {
        applyKeyEvent(code, true);
        stepOnce();
        applyKeyEvent(code, false);
        stepOnce();
    }
    void typeDigits(const char* digits) {
        for (const char* p = digits; *p != '\0'; ++p) typeKey(*p == '0' ? 11 : *p - '1' + 2);
    }

    // A tap on the bar at x: press and release there.
    void tapBar(int x) {
        stepWith(x, 594, false);
        stepWith(x, 594, true);
        stepWith(x, 594, false);
    }

    void writeScreenPixel(int x, int y, uint8_t v) {
        uint8_t* p = g_screen.lockPixels();
        ASSERT_NE(nullptr, p);
        p[y * g_screen.pitch() + x] = v;
        g_screen.releasePixels();
    }
};

TEST_F(BottomBarTest, ShowsTheLayersNumbersAndMarkers) {
    fiveFrames();
    LayerRecord& l = app->document.layer();
    l.rangeStart = 1;
    l.rangeEnd = 3;
    app->gotoFrame(2);
    idle(2);
    EXPECT_TRUE(textShownAt("   5", 38, 591));
    EXPECT_TRUE(textShownAt("   2", 114, 591));
    EXPECT_TRUE(textShownAt("   4", 147, 591));
    EXPECT_TRUE(textShownAt("   3", 702, 591));
    EXPECT_TRUE(textShownAt("12.50", 765, 591));
    EXPECT_TRUE(pieceShownAt(373, 417, 13, 9, 419, 591));  // frame 2 at 425.5
    EXPECT_TRUE(pieceShownAt(369, 443, 10, 6, 297, 589));  // frame 1 at 306.25
    EXPECT_TRUE(pieceShownAt(380, 443, 10, 6, 544, 589));  // frame 3 at 544.75
    // A major tick at every frame of five; those at 187 and 664 are not under a marker.
    for (int x : {187, 664}) EXPECT_EQ(14, screenPixel(x, 590)) << x;

    // Layout editing: the numbers and the notice only.
    app->document.setEditLayout(1);
    idle(1);
    EXPECT_TRUE(textShownAt("Edit Layout Sheet", 356, 591));
    EXPECT_NE(14, screenPixel(187, 590));
}

TEST_F(BottomBarTest, AnIdleDeskLeavesTheBarAsItIs) {
    fiveFrames();
    idle(3);
    // A pixel of the ruler's track that no tick, label or marker covers.
    const uint8_t track = screenPixel(500, 596);
    writeScreenPixel(500, 596, 3);
    idle(3);
    EXPECT_EQ(3, screenPixel(500, 596)) << "the idle desk drew the bar again";

    // A change: the bar is drawn at the next two steps, once for each display buffer.
    app->document.layer().rangeEnd = 2;
    idle(1);
    EXPECT_EQ(track, screenPixel(500, 596));
    writeScreenPixel(500, 596, 3);
    idle(1);
    EXPECT_EQ(track, screenPixel(500, 596));
    writeScreenPixel(500, 596, 3);
    idle(2);
    EXPECT_EQ(3, screenPixel(500, 596));

    // A mode that ended over the bar gives it back: the bar is drawn again.
    app->repaintDesk(0, 580, 800, 20);
    idle(1);
    EXPECT_EQ(track, screenPixel(500, 596));
    EXPECT_TRUE(textShownAt("   5", 38, 591));
}

TEST_F(BottomBarTest, DraggingTheRangeEndMarkerMovesItAndTheNumber) {
    fiveFrames();
    ASSERT_EQ(4u, app->document.layer().rangeEnd);
    stepWith(664, 590, false);
    stepWith(664, 590, true);
    ASSERT_EQ(RangeDragRulerEnd, app->tool.rangeDragState);
    // Dragged, the marker follows the pointer; the number follows the range end, which the
    // tool moves after the bar is drawn, at the next step.
    stepWith(500, 590, true);
    EXPECT_TRUE(pieceShownAt(398, 443, 10, 6, 496, 589));
    EXPECT_TRUE(textShownAt("   5", 147, 591));
    stepWith(500, 590, true);
    EXPECT_TRUE(textShownAt("   4", 147, 591));
    stepWith(430, 590, true);
    stepWith(430, 590, false);
    EXPECT_EQ(RangeDragNone, app->tool.rangeDragState);
    EXPECT_EQ(2u, app->document.layer().rangeEnd);
    idle(1);
    EXPECT_TRUE(textShownAt("   3", 147, 591));
    EXPECT_TRUE(pieceShownAt(380, 443, 10, 6, 425, 589));
}

TEST_F(BottomBarTest, DraggingTheRangeStartMarkerPastTheEndPushesTheEnd) {
    fiveFrames();
    app->document.layer().rangeEnd = 2;
    stepWith(187, 590, false);
    stepWith(187, 590, true);
    ASSERT_EQ(RangeDragRulerStart, app->tool.rangeDragState);
    stepWith(700, 590, true);
    EXPECT_TRUE(pieceShownAt(387 + 3, 443, 7, 6, 664 - 8 + 3, 589));
    stepWith(700, 590, false);
    idle(1);
    EXPECT_EQ(4u, app->document.layer().rangeStart);
    EXPECT_EQ(4u, app->document.layer().rangeEnd);
    EXPECT_TRUE(textShownAt("   5", 114, 591));
    EXPECT_TRUE(textShownAt("   5", 147, 591));
}

TEST_F(BottomBarTest, DraggingTheCurrentFrameMarkerShowsTheFramesAndScrubsTheSound) {
    fiveFrames();
    RecordingSound sound;
    app->sound.sample = &sound;
    app->sound.startFrame = 1;
    app->playback.setFramesPerSecond(25.0f);
    stepWith(200, 595, false);
    stepWith(200, 595, true);  // frame 0: before the sound's start
    ASSERT_EQ(1, app->tool.frameMarkerDrag);
    EXPECT_EQ(0u, app->document.currentFrame());
    // The bar scrubs the frame the tool showed at the step before: frame 1 plays the sound
    // from its start, frame 2 one frame later, 176,400 / 25 bytes on.
    stepWith(306, 595, true);
    stepWith(425, 595, true);
    EXPECT_EQ(2u, app->document.currentFrame());
    EXPECT_EQ(0x40, workPixel(2, 0));
    stepWith(425, 595, true);
    EXPECT_TRUE(pieceShownAt(391, 417, 13, 9, 419, 591));
    EXPECT_TRUE(textShownAt("   3", 702, 591));
    EXPECT_EQ((std::vector<int32_t>{0, 7056}), sound.plays);
    // Resting on frame 2: the sound stops at the fifth step.
    const int stops = sound.stops;
    for (int i = 0; i < 4; ++i) stepWith(425, 595, true);
    EXPECT_EQ(stops, sound.stops);
    stepWith(425, 595, true);
    EXPECT_EQ(stops + 1, sound.stops);
    // The release ends the drag and stops the sound: on to frame 3 and released at once, the
    // bar's scrub plays frame 3 and the release stops it.
    stepWith(544, 595, true);
    const int stopsBeforeRelease = sound.stops;
    stepWith(544, 595, false);
    EXPECT_EQ(0, app->tool.frameMarkerDrag);
    EXPECT_EQ(3u, sound.plays.size());
    EXPECT_EQ(stopsBeforeRelease + 1, sound.stops);
    idle(1);
    EXPECT_TRUE(pieceShownAt(373, 417, 13, 9, 538, 591));

    // Muted, the drag plays nothing.
    app->sound.muted = 1;
    sound.plays.clear();
    stepWith(600, 595, true);
    stepWith(664, 595, true);
    stepWith(664, 595, false);
    EXPECT_EQ(4u, app->document.currentFrame());
    EXPECT_TRUE(sound.plays.empty());
}

TEST_F(BottomBarTest, TheFrameRateTypedAsTwelveIsShownAndPlaybackStepsTwelveTimesASecond) {
    fiveFrames();
    idle(1);
    tapBar(780);
    ASSERT_EQ(ModeNumberField, app->screenMode);
    EXPECT_EQ(765, app->dialogs.inputField.x);
    typeDigits("12");
    EXPECT_STREQ("12", app->dialogs.inputField.text);
    typeKey(KeyEnter);
    EXPECT_EQ(ModeDesk, app->screenMode);
    EXPECT_EQ(12.0f, app->playback.framesPerSecond());
    idle(1);
    EXPECT_TRUE(textShownAt("12.00", 765, 591));

    // Play Loop over the five frames, the clock moving one tick (10 ms) a step: the frame
    // changes at the first step and then every 100 / 12 ticks, 12 times a second.
    app->executeCommand(9);
    ASSERT_EQ(ModePlayback, app->screenMode);
    std::vector<int> changes;
    uint32_t shown = app->document.currentFrame();
    for (int tick = 0; tick < 1200; ++tick) {
        TestClock::advance(10);
        stepOnce();
        if (app->document.currentFrame() != shown) {
            changes.push_back(tick);
            shown = app->document.currentFrame();
        }
    }
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(0, changes[0]);
    // Twelve seconds: 144 frames after the first (12.5 frames a second would give 150).
    EXPECT_TRUE(changes.size() == 144 || changes.size() == 145) << changes.size();
    for (size_t i = 1; i < changes.size(); ++i) {
        const int gap = changes[i] - changes[i - 1];
        EXPECT_TRUE(gap == 8 || gap == 9) << "gap " << gap << " before change " << i;
    }
    // Twelve frames take one second, to the tick.
    for (size_t i = 12; i < changes.size(); ++i) {
        const int second = changes[i] - changes[i - 12];
        EXPECT_TRUE(second >= 99 && second <= 101) << second << " ticks before change " << i;
    }
    applyKeyEvent(KeyEsc, true);
    TestClock::advance(10);
    stepOnce();
    applyKeyEvent(KeyEsc, false);
    EXPECT_EQ(ModeDesk, app->screenMode);
}

// One case: the field tapped at x, the keys typed, and what the layer and the bar then hold.
struct FieldCase {
    const char* name;
    int tapX;
    const char* typed;  // digits; "." types a full stop
    int endKey;         // Enter or Esc
    float fps;
    uint32_t count, rangeStart, rangeEnd, current;
};

TEST_F(BottomBarTest, EachFieldAcceptsAndRefusesByItsRule) {
    // Five frames, range 1..3 (shown 2..4), current frame 2 (shown 3), 12.5 frames a second.
    const FieldCase cases[] = {
        {"RateSixty", 780, "60", KeyEnter, 60.0f, 5, 1, 3, 2},
        {"RateSixtyOne", 780, "61", KeyEnter, 12.5f, 5, 1, 3, 2},
        {"RateHalf", 780, "0.5", KeyEnter, 12.5f, 5, 1, 3, 2},
        {"RateTwelveAndAHalf", 780, "12.5", KeyEnter, 12.5f, 5, 1, 3, 2},
        {"RateNothingTyped", 780, "", KeyEnter, 12.5f, 5, 1, 3, 2},
        {"RateEsc", 780, "30", KeyEsc, 12.5f, 5, 1, 3, 2},
        {"StartOne", 120, "1", KeyEnter, 12.5f, 5, 0, 3, 2},
        {"StartAfterEnd", 120, "5", KeyEnter, 12.5f, 5, 1, 3, 2},
        {"StartZero", 120, "0", KeyEnter, 12.5f, 5, 1, 3, 2},
        {"EndEqualToStart", 160, "2", KeyEnter, 12.5f, 5, 1, 1, 2},
        {"EndBeforeStart", 160, "1", KeyEnter, 12.5f, 5, 1, 3, 2},
        {"EndPastLast", 160, "6", KeyEnter, 12.5f, 5, 1, 3, 2},
        {"CurrentLast", 710, "5", KeyEnter, 12.5f, 5, 1, 3, 4},
        {"CurrentPastLast", 710, "6", KeyEnter, 12.5f, 5, 1, 3, 2},
        {"CurrentEsc", 710, "1", KeyEsc, 12.5f, 5, 1, 3, 2},
        {"CountZero", 40, "0", KeyEnter, 12.5f, 5, 1, 3, 2},
        {"CountSame", 40, "5", KeyEnter, 12.5f, 5, 1, 3, 2},
        {"CountMore", 40, "7", KeyEnter, 12.5f, 7, 1, 3, 2},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ASSERT_FALSE(HasFatalFailure());
        fiveFrames();
        app->document.layer().rangeStart = 1;
        app->document.layer().rangeEnd = 3;
        app->gotoFrame(2);
        idle(1);
        tapBar(c.tapX);
        ASSERT_EQ(ModeNumberField, app->screenMode);
        for (const char* p = c.typed; *p != '\0'; ++p) {
            if (*p == '.') {
                typeKey(KeyFullStop);
            } else {
                typeDigits(std::string(1, *p).c_str());
            }
        }
        typeKey(c.endKey);
        finishJob();
        EXPECT_EQ(ModeDesk, app->screenMode);
        EXPECT_EQ(c.fps, app->playback.framesPerSecond());
        EXPECT_EQ(c.count, app->document.layer().frameCount());
        EXPECT_EQ(c.rangeStart, app->document.layer().rangeStart);
        EXPECT_EQ(c.rangeEnd, app->document.layer().rangeEnd);
        EXPECT_EQ(c.current, app->document.currentFrame());
        idle(2);
        char number[16];
        std::snprintf(number, sizeof number, "%4u", static_cast<unsigned>(c.current + 1));
        EXPECT_TRUE(textShownAt(number, 702, 591));
        std::snprintf(number, sizeof number, "%4u", static_cast<unsigned>(c.count));
        EXPECT_TRUE(textShownAt(number, 38, 591));
    }
}

// The caret shows for 25 frames of the display (to 417 ms) and hides for 26 (to 850 ms) by the
// clock, however seldom the field's steps come: the field rests until input or the caret's next
// change, and a step at a change presents the caret's two columns alone.
TEST_F(BottomBarTest, TheCaretBlinksByTheClockAndEachBlinkPresentsOnlyTheCaret) {
    idle(1);
    tapBar(780);
    ASSERT_EQ(ModeNumberField, app->screenMode);
    // The presentations of the tap have had their time.
    TestClock::advance(20);
    const uint32_t opened = host::timeGetTime();
    const Rect caret{765, 591, 2, 8};
    struct Step {
        uint32_t at;  // milliseconds after the field's first step
        bool shown;
        uint32_t nextChange;
        bool presented;  // the step presents the caret's rectangle, and nothing else
    };
    const Step steps[] = {
        {0, true, 417, false},  // the first step draws the whole field
        {416, true, 417, false},
        {417, false, 850, true},
        {849, false, 850, false},
        {850, true, 850 + 417, true},
        // A long rest: the phase follows the clock, not the number of steps.
        {850 * 4 + 100, true, 850 * 4 + 417, false},
        {850 * 4 + 500, false, 850 * 5, true},
    };
    uint32_t elapsed = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        TestClock::advance(s.at - elapsed);
        elapsed = s.at;
        const uint64_t partialBefore = g_screen.presentations().partial;
        stepWith(780, 594, false);
        ASSERT_EQ(ModeNumberField, app->screenMode);
        EXPECT_EQ(s.shown, static_cast<bool>(pieceShownAt(0, 32, 2, 8, caret.x, caret.y)));
        EXPECT_EQ(1, app->pacing().restUntilInput);
        EXPECT_EQ(1, app->pacing().restHasDeadline);
        EXPECT_EQ(opened + s.nextChange, app->pacing().restDeadline);
        if (s.presented) {
            EXPECT_EQ(partialBefore + 1, g_screen.presentations().partial);
            ASSERT_EQ(1u, g_screen.presentations().lastAreas.size());
            const Rect& area = g_screen.presentations().lastAreas[0];
            EXPECT_EQ(caret.x, area.x);
            EXPECT_EQ(caret.y, area.y);
            EXPECT_EQ(caret.w, area.w);
            EXPECT_EQ(caret.h, area.h);
        } else if (s.at != 0) {
            EXPECT_EQ(partialBefore, g_screen.presentations().partial) << "nothing changed";
        }
    }
    // A key typed moves the caret behind the digit at once.
    typeDigits("2");
    EXPECT_TRUE(textShownAt("2", 765, 591));
    typeKey(KeyEsc);
    EXPECT_EQ(ModeDesk, app->screenMode);
    EXPECT_EQ(0, app->pacing().restHasDeadline) << "the desk has nothing of its own due";
}

TEST_F(BottomBarTest, TheFieldTakesFourCharactersBackspaceAndARepeatedCodeOnce) {
    idle(1);
    tapBar(40);
    ASSERT_EQ(ModeNumberField, app->screenMode);
    typeDigits("12345");
    EXPECT_STREQ("1234", app->dialogs.inputField.text);
    typeKey(KeyBackspace);
    EXPECT_STREQ("123", app->dialogs.inputField.text);
    // The same code at two consecutive calls: taken once.
    applyKeyEvent(10, true);
    applyKeyEvent(10, true);
    stepOnce();
    stepOnce();
    applyKeyEvent(10, false);
    EXPECT_STREQ("1239", app->dialogs.inputField.text);
    typeKey(KeyEsc);
    EXPECT_EQ(ModeDesk, app->screenMode);
    EXPECT_EQ(1u, app->document.layer().frameCount());
}

TEST_F(BottomBarTest, APressCarriedOffAFieldOpensNothing) {
    idle(1);
    stepWith(780, 594, true);
    stepWith(400, 300, true);
    stepWith(400, 300, false);
    EXPECT_EQ(ModeDesk, app->screenMode);
    // Hovering over the field afterwards opens nothing either.
    stepWith(780, 594, false);
    stepWith(780, 594, false);
    EXPECT_EQ(ModeDesk, app->screenMode);
    // Nor does a tap while the interface is hidden.
    app->deskPanels().interfaceHidden = true;
    tapBar(780);
    EXPECT_EQ(ModeDesk, app->screenMode);
    app->deskPanels().interfaceHidden = false;

    // A release over an armed field in a step whose command already left the desk (the exit
    // dialog, say) leaves that mode as it is.
    input.x = 780;
    input.y = 594;
    input.button = 1;
    NumberFields& fields = app->deskPanels().bottomBar.fields;
    EXPECT_FALSE(fields.handleTaps(app->deskContext(), app->deskPanels()));
    input.button = 0;
    app->screenMode = ModeExitDialog;
    EXPECT_FALSE(fields.handleTaps(app->deskContext(), app->deskPanels()));
    EXPECT_EQ(ModeExitDialog, app->screenMode);
    app->screenMode = ModeDesk;
}

}  // namespace
