// GuiScreen's dirty-rectangle lists, event ring and widget table.

#include <gtest/gtest.h>

#include <string>

#include "tests/platform/test_gui_screen_fixture.h"

namespace {

// Compares the four fields one by one, so a failing check can print the stored rectangle itself.
bool sameRect(const DirtyRect& a, const DirtyRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// One clipping case: the rectangle passed in, whether a rectangle should be stored, and the
// clipped result, which is read only when stored is true.
struct ClipCase {
    DirtyRect in;
    bool stored;
    DirtyRect out;
};

// Each case is clipped to the default 800 by 600 screen. For example, {790, 590, 50, 50} keeps 800
// - 790 = 10 by 600 - 590 = 10. {-5, 0, 10, 10} is clamped to x 0 with width 10 - 5 = 5. {-20, 0,
// 10, 10} ends at x -10, so it has no area left and is dropped.
TEST(GuiScreenDirtyRects, ClippedToTheScreen) {
    const ClipCase cases[] = {
        {{10, 20, 30, 40}, true, {10, 20, 30, 40}},
        {{790, 590, 50, 50}, true, {790, 590, 10, 10}},
        {{0, 0, 800, 600}, true, {0, 0, 800, 600}},
        {{800, 0, 10, 10}, false, {}},
        {{0, 600, 10, 10}, false, {}},
        {{900, 0, 10, 10}, false, {}},
        // Rectangles without area are dropped, never stored with a negative size.
        {{10, 10, 0, 10}, false, {}},
        {{10, 10, 10, 0}, false, {}},
        {{10, 10, -5, 10}, false, {}},
        {{10, 10, 10, -5}, false, {}},
        // A negative origin is clamped to the screen's edge.
        {{-5, 0, 10, 10}, true, {0, 0, 5, 10}},
        {{10, -3, 10, 10}, true, {10, 0, 10, 7}},
        {{-20, 0, 10, 10}, false, {}},
        {{-10, -10, 900, 700}, true, {0, 0, 800, 600}},
    };
    // A fresh screen per case means slot 0 of the current list is the only slot this add can fill.
    for (const ClipCase& c : cases) {
        RecordingScreen screen;
        screen.addDirtyRect(c.in.x, c.in.y, c.in.w, c.in.h, false);
        const DirtyRect& stored = screen.dirtyRect(screen.currentList(), 0);
        // Labels any failure inside this iteration with the input rectangle.
        SCOPED_TRACE(std::to_string(c.in.x) + "," + std::to_string(c.in.y) + "," +
                     std::to_string(c.in.w) + "," + std::to_string(c.in.h));
        if (c.stored) {
            EXPECT_TRUE(sameRect(stored, c.out))
                << stored.x << "," << stored.y << "," << stored.w << "," << stored.h;
        } else {
            // An empty slot shows as width 0, so a dropped rectangle leaves slot 0 at width 0.
            EXPECT_EQ(stored.w, 0);
        }
    }
}

// The size given to the constructor is the clipping bound: 720 - 700 = 20 wide and 576 - 570 = 6
// high.
TEST(GuiScreenDirtyRects, ClippedToACanvasSizedScreen) {
    RecordingScreen canvas(720, 576);
    canvas.addDirtyRect(700, 570, 50, 50, false);
    EXPECT_TRUE(sameRect(canvas.dirtyRect(canvas.currentList(), 0), {700, 570, 20, 6}));
}

// Adds five 1 by 1 rectangles more than a list holds, each at x = i. The first pass switches lists
// and the second comes back to this one. Exactly kDirtyListSize are redrawn, and the last has x
// kDirtyListSize - 1, so the extra rectangles are dropped rather than overwriting earlier ones.
TEST(GuiScreenDirtyRects, AFullListDropsFurtherRectangles) {
    RecordingScreen screen;
    for (int i = 0; i < kDirtyListSize + 5; ++i) screen.addDirtyRect(i, 0, 1, 1, false);
    ScriptedInput input;
    input.pass(screen, 0, 0, false);
    input.pass(screen, 0, 0, false);
    ASSERT_EQ(screen.redrawn.size(), static_cast<size_t>(kDirtyListSize));
    EXPECT_EQ(screen.redrawn.back().x, kDirtyListSize - 1);
}

// The last argument of addDirtyRect decides whether the rectangle also goes into the other list.
TEST(GuiScreenDirtyRects, EachPassRedrawsTheListItMakesCurrent) {
    RecordingScreen screen;
    ScriptedInput input;
    screen.addDirtyRect(1, 1, 5, 5, false);
    screen.addDirtyRect(2, 2, 5, 5, true);

    // The first pass switches to the other list: only the rectangle added with both is there.
    input.pass(screen, 0, 0, false);
    ASSERT_EQ(screen.redrawn.size(), 1u);
    EXPECT_EQ(screen.redrawn[0].x, 2);

    // The second pass comes back to the first list: both rectangles.
    screen.redrawn.clear();
    input.pass(screen, 0, 0, false);
    ASSERT_EQ(screen.redrawn.size(), 2u);
    EXPECT_EQ(screen.redrawn[0].x, 1);
    EXPECT_EQ(screen.redrawn[1].x, 2);

    // Redrawn rectangles were freed.
    screen.redrawn.clear();
    // Two more passes visit each list once, so an empty record means both lists were emptied after
    // drawing.
    input.pass(screen, 0, 0, false);
    input.pass(screen, 0, 0, false);
    EXPECT_TRUE(screen.redrawn.empty());

    // widgetsOnly leaves the lists alone.
    screen.addDirtyRect(3, 3, 5, 5, true);
    // The fifth argument is widgetsOnly.
    input.pass(screen, 0, 0, false, true);
    EXPECT_TRUE(screen.redrawn.empty());
}

// A whole-screen rectangle in slot 1 is redrawn after slot 0. The two rectangles after it are
// never drawn, and every slot of list 0 ends at width 0.
TEST(GuiScreenDirtyRects, AWholeScreenRectangleFreesTheRestOfItsList) {
    RecordingScreen screen;
    ScriptedInput input;
    input.pass(screen, 0, 0, false);  // now the list that the next pass redraws is the other one
    screen.addDirtyRect(5, 5, 10, 10, false);
    screen.addDirtyRect(0, 0, 800, 600, false);
    screen.addDirtyRect(20, 20, 10, 10, false);
    screen.addDirtyRect(30, 30, 10, 10, false);
    input.pass(screen, 0, 0, false);
    input.pass(screen, 0, 0, false);
    ASSERT_EQ(screen.redrawn.size(), 2u);
    EXPECT_TRUE(sameRect(screen.redrawn[0], {5, 5, 10, 10}));
    EXPECT_TRUE(sameRect(screen.redrawn[1], {0, 0, 800, 600}));
    for (int i = 0; i < kDirtyListSize; ++i) EXPECT_EQ(screen.dirtyRect(0, i).w, 0) << i;

    // The list is usable again afterwards.
    screen.redrawn.clear();
    // One rectangle added after the freeing is redrawn once both lists have had a pass.
    screen.addDirtyRect(40, 40, 10, 10, false);
    input.pass(screen, 0, 0, false);
    input.pass(screen, 0, 0, false);
    EXPECT_EQ(screen.redrawn.size(), 1u);
}

// The rectangle went into both lists, so the two passes show that the clear reached each list.
TEST(GuiScreenDirtyRects, ClearEmptiesBothLists) {
    RecordingScreen screen;
    screen.addDirtyRect(1, 1, 5, 5, true);
    screen.clearDirtyRects();
    ScriptedInput input;
    input.pass(screen, 0, 0, false);
    input.pass(screen, 0, 0, false);
    EXPECT_TRUE(screen.redrawn.empty());
}

// On an empty ring, popEvent returns false and sets id to 0. The text pointer keeps its old value.
TEST(GuiScreenEvents, RingIsReadOldestFirst) {
    RecordingScreen screen;
    ScriptedInput input;
    int32_t id = 7, value = 0;
    const char* text = "untouched";
    EXPECT_FALSE(screen.popEvent(&id, &value, &text));
    EXPECT_EQ(id, 0);
    EXPECT_STREQ(text, "untouched");

    // Two icon buttons, each clicked: press and release inside.
    screen.setIconButton(11, 0, 0, "A");
    screen.setIconButton(12, 100, 0, "B");
    input.pass(screen, 10, 10, true);
    input.pass(screen, 10, 10, false);
    input.pass(screen, 110, 10, true);
    input.pass(screen, 110, 10, false);
    // Events come out in click order: 11, then 12.
    ASSERT_TRUE(screen.popEvent(&id, &value, &text));
    EXPECT_EQ(id, 11);
    ASSERT_TRUE(screen.popEvent(&id, &value, &text));
    EXPECT_EQ(id, 12);
    EXPECT_FALSE(screen.popEvent(&id, &value, &text));
}

// Each click toggles the box and queues one event carrying the new value. kMaxEvents - 1 events
// are kept, and they are the first ones.
TEST(GuiScreenEvents, AFullRingKeepsItsUnreadEvents) {
    RecordingScreen screen;
    ScriptedInput input;
    screen.setCheckbox(5, 0, 0, "c", 0);
    // 130 clicks without reading: the ring holds 127 and drops the rest, rather than wrapping
    // round to look empty.
    for (int i = 0; i < 130; ++i) {
        input.pass(screen, 5, 5, true);
        input.pass(screen, 5, 5, false);
    }
    int count = 0;
    // value starts at -1, so a pop that did not write it fails the check. The first click turns 0
    // into 1, so the expected values are 1, 0, 1 and so on.
    int32_t id = 0, value = -1, expected = 1;
    // The text output is passed as null; popEvent also accepts a null value output, as seen at the
    // end of ClearWidgetsEmptiesTableAndRing.
    while (screen.popEvent(&id, &value, nullptr)) {
        EXPECT_EQ(value, expected) << count;  // the oldest toggles, in order
        expected ^= 1;
        ++count;
    }
    EXPECT_EQ(count, kMaxEvents - 1);
}

// A checkbox value of 5 is stored as 1. An update with kKeepPosition keeps x at 10, while y, text
// and value are replaced.
TEST(GuiScreenTable, SetOperationsUpdateExistingWidgets) {
    RecordingScreen screen;
    screen.setCheckbox(1, 10, 20, "one", 5);
    EXPECT_EQ(screen.widgetAt(0).value, 1);
    screen.setCheckbox(1, kKeepPosition, 30, "uno", 0);
    ASSERT_EQ(screen.widgetCount(), 1);
    EXPECT_EQ(screen.widgetAt(0).x, 10);
    EXPECT_EQ(screen.widgetAt(0).y, 30);
    EXPECT_STREQ(screen.widgetAt(0).text, "uno");
    EXPECT_EQ(screen.widgetAt(0).value, 0);

    // setTextField returns 1 when it creates the field and 0 when it updates an existing one. On
    // the update, a width of 0 keeps 100, and the caret moves to the end of "hello", which is 5.
    EXPECT_EQ(screen.setTextField(2, 0, 50, 100, "abc"), 1);
    EXPECT_EQ(screen.setTextField(2, kKeepPosition, kKeepPosition, 0, "hello"), 0);
    ASSERT_EQ(screen.widgetCount(), 2);
    EXPECT_EQ(screen.widgetAt(1).width, 100);
    EXPECT_EQ(screen.widgetAt(1).y, 50);
    EXPECT_STREQ(screen.textFieldText(2), "hello");
    EXPECT_EQ(screen.widgetAt(1).value, 5);  // caret at the end
    // Id 3 is no text field, so the lookup gives null.
    EXPECT_EQ(screen.textFieldText(3), nullptr);

    // A second icon button with the same id updates it: the count rises only from 2 to 3, and x
    // becomes 3.
    screen.setIconButton(4, 1, 2, "x");
    screen.setIconButton(4, 3, 4, "y");
    EXPECT_EQ(screen.widgetCount(), 3);
    EXPECT_EQ(screen.widgetAt(2).x, 3);
}

// A 600-character text keeps its first 511 characters, with the caret at 511. A null text leaves
// an empty string.
TEST(GuiScreenTable, TextFieldCopiesAreBounded) {
    RecordingScreen screen;
    const std::string longText(600, 'w');
    screen.setTextField(1, 0, 0, 100, longText.c_str());
    EXPECT_EQ(std::string(screen.textFieldText(1)), longText.substr(0, 511));
    EXPECT_EQ(screen.widgetAt(0).value, 511);
    screen.setTextField(1, 0, 0, 100, nullptr);
    EXPECT_STREQ(screen.textFieldText(1), "");
}

// The checkbox fills slot 0, so the loop adds kMaxWidgets - 2 labels, filling kMaxWidgets - 1
// slots. After that, adds of any kind are ignored, and so is the update of id 1.
TEST(GuiScreenTable, At127WidgetsAddsAndUpdatesAreIgnored) {
    RecordingScreen screen;
    screen.setCheckbox(1, 0, 0, "first", 0);
    for (int i = 1; i < kMaxWidgets - 1; ++i) screen.addLabel(100 + i, 0, 0, "l");
    ASSERT_EQ(screen.widgetCount(), kMaxWidgets - 1);
    screen.addLabel(999, 0, 0, "l");
    screen.setTextField(998, 0, 0, 50, "t");
    screen.addSlider(997, 0, 0, 100, 0.5);
    EXPECT_EQ(screen.widgetCount(), kMaxWidgets - 1);
    screen.setCheckbox(1, 50, 50, "first", 1);
    EXPECT_EQ(screen.widgetAt(0).x, 0);
    EXPECT_EQ(screen.widgetAt(0).value, 0);
}

// The click queues an event before the clear, so the failing pop shows the ring was emptied too.
TEST(GuiScreenTable, ClearWidgetsEmptiesTableAndRing) {
    RecordingScreen screen;
    ScriptedInput input;
    screen.setTextField(1, 0, 0, 100, "abc");
    screen.addSlider(2, 0, 100, 300, 0.25);
    screen.setIconButton(3, 300, 0, "go");
    input.pass(screen, 310, 10, true);
    input.pass(screen, 310, 10, false);
    screen.clearWidgets();  // the leak checker sees the buffers freed
    EXPECT_EQ(screen.widgetCount(), 0);
    // id starts at -1 so that writing into it can be told apart.
    int32_t id = -1;
    EXPECT_FALSE(screen.popEvent(&id, nullptr, nullptr));
}

// The two boxes overlap. Index 0 is id 1, which is disabled and stays 0, and index 1 is id 2,
// which the click toggles.
TEST(GuiScreenTable, DisabledWidgetsDoNotRun) {
    RecordingScreen screen;
    ScriptedInput input;
    screen.setCheckbox(1, 0, 0, "a", 0);
    screen.setCheckbox(1, 0, 0, "a", 0);  // same id updates the one box
    screen.setCheckbox(2, 0, 0, "b", 0);  // a second box at the same place
    screen.enableWidget(1, false);
    input.pass(screen, 5, 5, true);
    input.pass(screen, 5, 5, false);
    EXPECT_EQ(screen.widgetAt(0).value, 0);
    EXPECT_EQ(screen.widgetAt(1).value, 1);
}

// With a null skin, the click does not toggle the box.
TEST(GuiScreenTable, WithoutASkinWidgetsDoNotRun) {
    RecordingScreen screen;
    screen.setSkin(nullptr);
    ScriptedInput input;
    screen.setCheckbox(1, 0, 0, "a", 0);
    input.pass(screen, 5, 5, true);
    input.pass(screen, 5, 5, false);
    EXPECT_EQ(screen.widgetAt(0).value, 0);
    screen.useDefaultSkin();  // g_defaultSkin is not set in the tests
    // useDefaultSkin installs whatever g_defaultSkin holds, even a value that was never set.
    EXPECT_EQ(screen.skin(), g_defaultSkin);
}

}  // namespace
