// The widgets' behaviour: the press rule, text-field editing, sliders and scrollers.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/key_codes.h"
#include "engine/number_field.h"
#include "platform/widget_rules.h"
#include "tests/platform/test_gui_screen_fixture.h"

namespace {

struct Step {
    int x, y;
    bool button;
};

// Runs the steps through one checkbox at (100, 100) and gives the events it sent.
int checkboxToggles(const std::vector<Step>& steps) {
    RecordingScreen screen;
    ScriptedInput input;
    screen.setCheckbox(1, 100, 100, "box", 0);
    for (const Step& s : steps) input.pass(screen, s.x, s.y, s.button);
    int toggles = 0;
    while (screen.popEvent(nullptr, nullptr, nullptr)) ++toggles;
    EXPECT_EQ(screen.widgetAt(0).value, toggles % 2);
    return toggles;
}

TEST(PressRule, ActsOnlyOnAReleaseInsideAfterAPressInside) {
    const Step in{108, 108, false}, inHeld{108, 108, true};
    const Step out{200, 200, false}, outHeld{200, 200, true};
    const Step edge{100, 108, true};  // the box's first column is outside (strict hit box)

    EXPECT_EQ(checkboxToggles({inHeld, in}), 1);
    EXPECT_EQ(checkboxToggles({inHeld, outHeld, out}), 0) << "released outside";
    EXPECT_EQ(checkboxToggles({inHeld, outHeld, inHeld, in}), 1) << "left and came back";
    EXPECT_EQ(checkboxToggles({outHeld, inHeld, in}), 0) << "pressed outside, moved in";
    EXPECT_EQ(checkboxToggles({edge, in}), 0);
    EXPECT_EQ(checkboxToggles({inHeld, inHeld, inHeld, in, in}), 1) << "holding fires once";
    EXPECT_EQ(checkboxToggles({inHeld, in, inHeld, in}), 2);
}

TEST(PressRule, StateTable) {
    struct Case {
        int32_t state;
        bool inside, button, previous;
        int32_t next;
        bool released;
    };
    const Case cases[] = {
        {kPressIdle, true, true, false, kPressInside, false},     // new press
        {kPressIdle, true, true, true, kPressIdle, false},        // pressed elsewhere, moved in
        {kPressOutside, true, true, true, kPressInside, false},   // came back while held
        {kPressInside, true, false, true, kPressIdle, true},      // release inside
        {kPressOutside, true, false, true, kPressIdle, false},    // release without coming back
        {kPressInside, false, true, true, kPressOutside, false},  // left while held
        {kPressInside, false, false, true, kPressIdle, false},    // released outside
    };
    for (const Case& c : cases) {
        bool released = true;
        EXPECT_EQ(applyPressRule(c.state, c.inside, c.button, c.previous, &released), c.next)
            << c.state << c.inside << c.button << c.previous;
        EXPECT_EQ(released, c.released);
    }
}

TEST(PressRule, IconButtonAndRadioButtons) {
    RecordingScreen screen;
    ScriptedInput input;
    screen.setIconButton(7, 0, 0, "go");
    screen.addRadioButton(20, 0, 100, 48, "one", 1);
    screen.addRadioButton(21, 0, 120, 48, "two", 0);

    // The icon button's press state is shown while pressed inside.
    input.pass(screen, 63, 63, true);
    EXPECT_EQ(screen.widgetAt(0).value, kPressInside);
    input.pass(screen, 64, 63, true);  // x + 64 is outside
    EXPECT_EQ(screen.widgetAt(0).value, kPressOutside);
    input.pass(screen, 64, 63, false);
    int32_t id = 0;
    EXPECT_FALSE(screen.popEvent(&id, nullptr, nullptr));

    // A radio button's hit box is its width plus 32 wide; selecting one clears the others.
    input.pass(screen, 79, 125, true);
    input.pass(screen, 79, 125, false);
    ASSERT_TRUE(screen.popEvent(&id, nullptr, nullptr));
    EXPECT_EQ(id, 21);
    EXPECT_EQ(screen.widgetAt(1).state, 0);
    EXPECT_EQ(screen.widgetAt(2).state, 1);
}

// A screen with one text field at (0, 0), 200 wide, focused, holding `text`.
struct TextFieldTest : ::testing::Test {
    void SetUp() override {
        screen.setTextField(1, 0, 0, 200, "abc");
        screen.focusTextField(1);
    }
    // Queues the keys and runs one pass per key (the button stays up).
    void type(std::initializer_list<int> codes) {
        for (int code : codes) {
            input.key(code);
            input.pass(screen, 0, 0, false);
        }
    }
    std::string text() { return screen.textFieldText(1); }
    int caret() { return screen.widgetAt(0).value; }

    RecordingScreen screen;
    ScriptedInput input;
};

TEST_F(TextFieldTest, InsertsAtTheCaret) {
    type({75});  // Left: the caret goes between b and c
    type({45});  // x
    EXPECT_EQ(text(), "abxc");
    EXPECT_EQ(caret(), 3);
    type({79, 21});  // End, y
    EXPECT_EQ(text(), "abxcy");
    EXPECT_EQ(caret(), 5);
}

TEST_F(TextFieldTest, EditingKeys) {
    type({71, 83});  // Home, Delete
    EXPECT_EQ(text(), "bc");
    EXPECT_EQ(caret(), 0);
    type({14});  // Backspace at 0 does nothing
    EXPECT_EQ(text(), "bc");
    type({77, 14});  // Right, Backspace
    EXPECT_EQ(text(), "c");
    type({79, 83});  // Delete at the end does nothing
    EXPECT_EQ(text(), "c");
    type({77});  // Right at the end stays
    EXPECT_EQ(caret(), 1);
}

TEST_F(TextFieldTest, CharacterTable) {
    screen.setTextField(1, 0, 0, 200, "");
    screen.focusTextField(1);
    // Each key once with an empty poll between, so repeats of one key are typed too.
    for (int code :
         {2, 10, 11, 16, 25, 30, 38, 44, 50, 52, 53, 43, 86, 57, 199, 203, 207, 210, 202, 59, 0}) {
        type({code});
        input.pass(screen, 0, 0, false);
    }
    EXPECT_EQ(text(), "190qpalzm.-\\\\ 7410");
    input.keyDown[42] = 1;  // left Shift, held
    for (int code : {16, 52, 53, 3}) {
        type({code});
        input.pass(screen, 0, 0, false);
    }
    EXPECT_EQ(text(), "190qpalzm.-\\\\ 7410Q:_2");
}

// The number field and the text fields read their characters from one table: they type the
// same character for every key, except the blank and the extra backslash key, which only the
// text fields take, and the editing keys, which type nothing in either.
TEST(KeyCharacters, NumberAndTextFieldsTypeTheSameCharacters) {
    for (int code = 0; code < 256; ++code) {
        for (bool shift : {false, true}) {
            SCOPED_TRACE(testing::Message() << "code " << code << (shift ? " with Shift" : ""));
            const FieldKey number = fieldKeyAction(code, shift);
            const char typed = textFieldChar(code, shift);
            if (code == KeySpace || code == KeyExtraBackslash) {
                EXPECT_EQ(FieldKeyKind::None, number.kind);
                EXPECT_EQ(code == KeySpace ? ' ' : '\\', typed);
            } else if (number.kind == FieldKeyKind::Append) {
                EXPECT_EQ(number.character, typed);
            } else {
                EXPECT_EQ(0, typed);
            }
        }
    }
}

// With the layout's character known the field types what is printed on the key, limited to
// the characters a field takes; the keypad's digits stay digits.
TEST_F(TextFieldTest, TypesWhatTheLayoutPrintsOnTheKey) {
    struct Press {
        const char* what;
        int code;
        int32_t typed;
        char expected;
    };
    const Press presses[] = {
        {"US Shift+; is ':'", 39, ':', ':'},
        {"US - is '-'", 12, '-', '-'},
        {"US Shift+- is '_'", 12, '_', '_'},
        {"US / is not taken", 53, '/', 0},
        {"US . is '.'", 52, '.', '.'},
        {"US Shift+. is '>', not taken", 52, '>', 0},
        {"US Shift+1 is '!', not taken", 2, '!', 0},
        {"US Shift+c is 'C'", 46, 'C', 'C'},
        {"US \\ is '\\'", 43, '\\', '\\'},
        {"German y at the US z position", 44, 'y', 'y'},
        {"German Shift+. is ':'", 52, ':', ':'},
        {"German AltGr+sharp s is '\\'", 12, '\\', '\\'},
        {"German sharp s is not taken", 12, 0xDF, 0},
        {"German < is not taken", 86, '<', 0},
        {"French 1 without Shift is '&', not taken", 2, '&', 0},
        {"keypad 7 without Num Lock", 199, 0, '7'},
        {"keypad -", 74, '-', '-'},
        {"no character known: the position decides", 52, 0, '.'},
        {"no character known at the US ; position", 39, 0, 0},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.what);
        screen.setTextField(1, 0, 0, 200, "");
        screen.focusTextField(1);
        input.key(p.code, p.typed);
        input.pass(screen, 0, 0, false);
        input.pass(screen, 0, 0, false);  // an empty poll: the next press is typed even if equal
        EXPECT_EQ(text(), p.expected != 0 ? std::string(1, p.expected) : std::string());
    }
    // A path typed on a US keyboard as its keys are printed: Shift+c, Shift+;, \, a, n, i, m, s.
    screen.setTextField(1, 0, 0, 200, "");
    screen.focusTextField(1);
    const Press path[] = {{"C", 46, 'C', 0}, {":", 39, ':', 0}, {"\\", 43, '\\', 0},
                          {"a", 30, 'a', 0}, {"n", 49, 'n', 0}, {"i", 23, 'i', 0},
                          {"m", 50, 'm', 0}, {"s", 31, 's', 0}};
    for (const Press& p : path) {
        input.key(p.code, p.typed);
        input.pass(screen, 0, 0, false);
    }
    EXPECT_EQ(text(), "C:\\anims");
}

TEST_F(TextFieldTest, TheSameKeyTwiceInARowIsTakenOnce) {
    input.key(45);
    input.key(45);
    input.pass(screen, 0, 0, false);
    input.pass(screen, 0, 0, false);
    EXPECT_EQ(text(), "abcx");
    // With an empty poll between, the same key types again.
    input.pass(screen, 0, 0, false);
    type({45});
    EXPECT_EQ(text(), "abcxx");
}

TEST_F(TextFieldTest, TakesTheKeyFromTheKeyTableButNotShift) {
    input.keyDown[54] = 1;
    type({45});
    EXPECT_EQ(input.keyDown[45], 0);
    EXPECT_EQ(text(), "abcX");
    type({54});
    EXPECT_EQ(input.keyDown[54], 1);
}

TEST_F(TextFieldTest, EnterSendsTheTextAndEndsThePass) {
    screen.setCheckbox(2, 100, 100, "later", 0);
    input.pass(screen, 108, 108, true);  // press the box: previous button is now down
    input.key(28);
    input.pass(screen, 108, 108, false);  // Enter, and the release over the box
    int32_t id = 0;
    const char* sent = nullptr;
    ASSERT_TRUE(screen.popEvent(&id, nullptr, &sent));
    EXPECT_EQ(id, 1);
    EXPECT_EQ(sent, screen.textFieldText(1));
    EXPECT_STREQ(sent, "abc");
    EXPECT_EQ(screen.widgetAt(0).state, 0) << "focus lost";
    // The box after the field did not run, and the button was not remembered as up, so the
    // next pass still sees the release.
    EXPECT_FALSE(screen.popEvent(&id, nullptr, nullptr));
    input.pass(screen, 108, 108, false);
    ASSERT_TRUE(screen.popEvent(&id, nullptr, nullptr));
    EXPECT_EQ(id, 2);
}

TEST_F(TextFieldTest, EscAndClicksMoveTheFocus) {
    type({1});
    EXPECT_EQ(screen.widgetAt(0).state, 0);
    type({45});
    EXPECT_EQ(text(), "abc") << "unfocused fields do not type";

    screen.setTextField(2, 0, 50, 100, "");
    input.pass(screen, 5, 5, true);  // a press inside the first field (y < 12)
    EXPECT_EQ(screen.widgetAt(0).state, 1);
    input.pass(screen, 5, 5, false);
    input.pass(screen, 5, 55, true);
    EXPECT_EQ(screen.widgetAt(0).state, 0);
    EXPECT_EQ(screen.widgetAt(1).state, 1);
}

TEST_F(TextFieldTest, TypingStopsAtCaret255And511Characters) {
    screen.setTextField(1, 0, 0, 200, std::string(254, 'a').c_str());
    screen.focusTextField(1);
    type({45});
    type({46});  // the caret is now at 255
    EXPECT_EQ(text(), std::string(254, 'a') + "x");
    EXPECT_EQ(caret(), 255);

    // A longer text set by the program is edited in front of the caret limit up to 511.
    screen.setTextField(1, 0, 0, 200, std::string(510, 'a').c_str());
    screen.focusTextField(1);
    type({71, 45, 46});  // Home, x, c
    EXPECT_EQ(text().size(), 511u);
    EXPECT_EQ(text().substr(0, 2), "xa");
}

TEST_F(TextFieldTest, ACallerRewritingTheBufferCannotPushTheCaretOut) {
    std::strcpy(screen.textFieldText(1), "a");  // the caret was at 3
    type({14});                                 // Backspace
    EXPECT_EQ(text(), "");
    type({45});
    EXPECT_EQ(text(), "x");
}

TEST(TextFieldDisplay, ShownPartFitsTheField) {
    // "Load" is 28 pixels: it shows in a field wide enough for 28 < width - 10.
    EXPECT_EQ(textFieldShownLength("Load", 39), 4);
    EXPECT_EQ(textFieldShownLength("Load", 38), 3);
    EXPECT_EQ(textFieldShownLength("", 100), 0);
    const std::string wide(600, 'm');  // never reads past the buffer's size
    EXPECT_EQ(textFieldShownLength(wide.c_str(), 100000), kTextFieldBufferSize - 1);
}

TEST(Slider, Arithmetic) {
    EXPECT_EQ(sliderThumbOffset("0.5000000", 100), 50);
    EXPECT_EQ(sliderThumbOffset("0.3333333", 100), 33);  // truncated
    EXPECT_EQ(sliderThumbOffset("0.5", 0), 0);           // no track: no division, no offset
    EXPECT_EQ(sliderThumbOffset("0.5", -40), 0);
    EXPECT_EQ(sliderThumbOffset("nan", 100), 0);
    EXPECT_EQ(sliderThumbOffset("1e300", 100), 100);
    EXPECT_EQ(sliderDragOffset(50, 30, 100), 80);
    EXPECT_EQ(sliderDragOffset(50, 80, 100), 100);
    EXPECT_EQ(sliderDragOffset(50, -80, 100), 0);
}

TEST(Slider, DragsWhileTheButtonIsHeld) {
    RecordingScreen screen;
    ScriptedInput input;
    // Track from y 100 to 232: 100 pixels of thumb travel; thumb at offset 25.
    screen.addSlider(3, 10, 100, 232, 0.25);
    // Each event points at the slider's own text: read it before the next pass.
    std::vector<std::string> sent;
    auto pass = [&](int x, int y, bool button) {
        input.pass(screen, x, y, button);
        const char* text = nullptr;
        while (screen.popEvent(nullptr, nullptr, &text)) sent.push_back(text);
    };
    pass(15, 140, true);   // on the thumb (y 125..157)
    pass(300, 170, true);  // off the slider: the drag goes on
    pass(300, 400, true);  // far below: kept at the end of the track
    pass(300, 400, false);
    pass(300, 100, true);  // a press elsewhere does not drag
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], "0.2500000");
    EXPECT_EQ(sent[1], "0.5500000");
    EXPECT_EQ(sent[2], "1.0000000");
    EXPECT_EQ(screen.widgetAt(0).aux1, 0);
}

TEST(Slider, WithoutATrackDoesNotDivideByZero) {
    RecordingScreen screen;
    ScriptedInput input;
    screen.addSlider(3, 10, 100, 132, 0.0);  // bottom - top - 32 = 0
    input.pass(screen, 15, 110, true);
    input.pass(screen, 15, 150, true);
    const char* text = nullptr;
    ASSERT_TRUE(screen.popEvent(nullptr, nullptr, &text));
    EXPECT_STREQ(text, "0.0000000");
}

TEST(Scroller, EntryArithmetic) {
    EXPECT_EQ(scrollerEntryIndex(0, 3), 0);
    EXPECT_EQ(scrollerEntryIndex(19, 3), 0);
    EXPECT_EQ(scrollerEntryIndex(20, 3), 1);
    EXPECT_EQ(scrollerEntryIndex(65, 3), 0);  // wraps to the first after the last
    EXPECT_EQ(scrollerEntryIndex(-1, 3), 2);  // just below 0: the last entry
    EXPECT_EQ(scrollerEntryIndex(-21, 3), 1);
    EXPECT_EQ(scrollerEntryIndex(40, 0), -1);     // no entries: no modulo by 0
    EXPECT_EQ(scrollerReleaseStep(100, 55), 40);  // dragged up 45: two whole lines
    EXPECT_EQ(scrollerReleaseStep(100, 100), 0);
    EXPECT_EQ(scrollerReleaseStep(100, 145), -60);  // down 45: onto the entry shown

    char out[8];
    copyScrollerEntry("one\ntwo\nthree-long\n", 1, out, sizeof out);
    EXPECT_STREQ(out, "two");
    copyScrollerEntry("one\ntwo\nthree-long\n", 2, out, sizeof out);
    EXPECT_STREQ(out, "three-l");  // bounded by the buffer
    copyScrollerEntry("one\n", 5, out, sizeof out);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(countScrollerLines("a\nb\nc"), 2);
    EXPECT_EQ(countScrollerLines(nullptr), 0);
}

// Drags the knob of a scroller at (0, 0), 100 wide, from y 8 to toY and releases there.
struct ScrollerDrag {
    explicit ScrollerDrag(const char* entries) { screen.addScroller(9, 0, 0, 100, entries); }
    std::string drag(int toY) {
        input.pass(screen, 80, 8, true);
        input.pass(screen, 80, toY, true);
        input.pass(screen, 80, toY, false);
        const char* text = nullptr;
        int32_t id = 0;
        EXPECT_TRUE(screen.popEvent(&id, nullptr, &text));
        EXPECT_EQ(id, 9);
        return text != nullptr ? text : "(null)";
    }
    RecordingScreen screen;
    ScriptedInput input;
};

TEST(Scroller, DraggingUpMovesOnByWholeLines) {
    ScrollerDrag s("alpha\nbeta\ngamma\ndelta\n");
    EXPECT_EQ(s.drag(8 - 45), "gamma");
    EXPECT_EQ(s.screen.widgetAt(0).aux2, 40);
    EXPECT_EQ(s.screen.widgetAt(0).state, kPressIdle);
    // Released wherever the pointer is, past the end: it wraps round.
    EXPECT_EQ(s.drag(8 - 50), "alpha");
    EXPECT_EQ(s.screen.widgetAt(0).aux2, 80);
    EXPECT_STREQ(s.screen.scrollerLine(), "alpha");
}

TEST(Scroller, DraggingDownGoesBackToEarlierEntries) {
    ScrollerDrag s("alpha\nbeta\ngamma\ndelta\n");
    EXPECT_EQ(s.drag(8 + 25), "gamma");  // offset -25 shows the entry two before the first
    // The offset lands where the reported entry is shown.
    EXPECT_EQ(scrollerEntryIndex(s.screen.widgetAt(0).aux2, 4), 2);
}

TEST(Scroller, WithoutEntriesReportsAnEmptyText) {
    ScrollerDrag s("no newline");
    EXPECT_EQ(s.drag(8 - 45), "");
    ScrollerDrag empty("");
    EXPECT_EQ(empty.drag(8 - 20), "");
}

TEST(Scroller, APressOffTheKnobDoesNothing) {
    RecordingScreen screen;
    ScriptedInput input;
    screen.addScroller(9, 0, 0, 100, "a\nb\n");
    input.pass(screen, 60, 8, true);  // left of the knob (x 68..100)
    input.pass(screen, 60, 8, false);
    EXPECT_FALSE(screen.popEvent(nullptr, nullptr, nullptr));
}

}  // namespace
