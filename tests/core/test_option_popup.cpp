// The option popup: which commands have options and the choice by the pen's direction and
// distance from the held icon.

#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/command_table.h"
#include "engine/option_popup.h"

namespace {

// Each of the nine commands with options must map to its set number and back, with sets 0..8 in
// the order listed. Choices are numbered 1..3, and any label outside that range is the empty
// string.
TEST(OptionPopup, SetsOfTheCommandsWithOptions) {
    struct Case {
        int32_t command;
        int32_t set;
        const char* labels[3];
    };
    const Case cases[] = {
        {CmdClearMakingBlank, 0, {"Frame", "Range", "All"}},
        {CmdBlackToBlue, 1, {"Frame", "Range", "All"}},
        {CmdBlueToBlack, 2, {"Frame", "Range", "All"}},
        {CmdClearBlue, 3, {"Frame", "Range", "All"}},
        {CmdDeleteFrame, 4, {"Frame", "Range", "All"}},
        {CmdStretchRange, 5, {"On 2's", "On 3's", "On 4's"}},
        {CmdCopyAnimCutout, 6, {"Forward", "Backwards", "Oscillate"}},
        {CmdCutAnimCutout, 7, {"Forward", "Backwards", "Oscillate"}},
        {CmdScaleCutout, 8, {"Free", "Proportional", "Squash"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(c.set, optionSetOf(c.command));
        EXPECT_EQ(c.command, optionSetCommand(c.set));
        for (int choice = 1; choice <= 3; ++choice)
            EXPECT_STREQ(c.labels[choice - 1], optionLabel(c.set, choice));
        // Choice 0 is what optionChoiceAt returns when nothing is chosen, so it has no label, and
        // neither does 4.
        EXPECT_STREQ("", optionLabel(c.set, 0));
        EXPECT_STREQ("", optionLabel(c.set, 4));
    }
    // Commands without options, including negative and far out-of-range values, map to
    // kNoOptionSet. The reverse lookup of kNoOptionSet or -1 gives CmdNone.
    for (int32_t command : std::initializer_list<int32_t>{
             CmdNone, CmdUndo, CmdCopyStillCutout, CmdPlayLoop, CmdSelectLayer0, -1, 122, 100000})
        EXPECT_EQ(kNoOptionSet, optionSetOf(command)) << command;
    EXPECT_EQ(CmdNone, optionSetCommand(kNoOptionSet));
    EXPECT_EQ(CmdNone, optionSetCommand(-1));
}

// Choice 1 is up and across, 2 straight across, 3 down and across. Straight up or down, too steep,
// the wrong side, or too near gives 0. The reach needed differs by side: on the left, -17 reaches
// choice 1 and -33 choice 2; on the right, 48 and 64.
TEST(OptionPopup, ChoiceByDirectionAndDistance) {
    struct Case {
        const char* what;
        int32_t anchorX, anchorY;
        int32_t dx, dy;
        int32_t choice;
    };
    // The tool column's anchor (x 768) puts the popup on the left; a user menu's cell near the
    // canvas's left edge (x <= 200) on the right.
    const Case cases[] = {
        {"left: right and up, wrong side", 768, 300, 42, -42, 0},
        {"left: left and up", 768, 300, -60, -60, 1},
        {"left: straight left", 768, 300, -60, 0, 2},
        {"left: left and down", 768, 300, -60, 60, 3},
        {"left: straight up", 768, 300, 0, -60, 0},
        {"left: straight down", 768, 300, 0, 60, 0},
        {"left: at the anchor", 768, 300, 0, 0, 0},
        {"left: up, too steep", 768, 300, -10, -60, 0},
        {"left: down, too steep", 768, 300, -10, 60, 0},
        {"left: choice 1 one pixel short", 768, 300, -16, -10, 0},
        {"left: choice 1 just far enough", 768, 300, -17, -10, 1},
        {"left: choice 2 one pixel short", 768, 300, -32, 0, 0},
        {"left: choice 2 just far enough", 768, 300, -33, 0, 2},
        {"left: choice 3 just far enough", 768, 300, -17, 10, 3},
        {"right: right and up", 200, 300, 60, -60, 1},
        {"right: straight right", 200, 300, 70, 0, 2},
        {"right: straight right, too near", 200, 300, 60, 0, 0},
        {"right: right and down", 200, 300, 60, 60, 3},
        {"right: left and up, wrong side", 200, 300, -60, -60, 0},
        {"right: choice 1 one pixel short", 200, 300, 47, -10, 0},
        {"right: choice 1 at 48", 200, 300, 48, -10, 1},
        {"right: choice 2 one pixel short", 200, 300, 63, 0, 0},
        {"right: choice 2 at 64", 200, 300, 64, 0, 2},
        {"right: choice 3 at 48", 200, 300, 48, 10, 3},
        {"right side ends at 200", 201, 300, 60, 0, 0},
        {"left side begins at 201", 201, 300, -60, 0, 2},
    };
    // The pen is passed as an absolute position, anchor plus offset, so the side of the popup
    // depends on anchorX alone.
    for (const Case& c : cases)
        EXPECT_EQ(c.choice,
                  optionChoiceAt(c.anchorX, c.anchorY, c.anchorX + c.dx, c.anchorY + c.dy))
            << c.what;
}

// Angles run clockwise from straight up, as atan(dx / -dy). For example, 100 right and 242 up is
// 22.45 degrees, still outside choice 1, while 240 up is 22.62 degrees and inside it. Anchor x 100
// puts the popup on the right side.
TEST(OptionPopup, SectorBoundariesByAngle) {
    // Far out on the right side, around the circle: the bounds at 22.5, 78.75, 101.25 and
    // 157.5 degrees from straight up.
    struct Case {
        int32_t dx, dy;
        int32_t choice;
    };
    const Case cases[] = {
        {100, -242, 0},  // 22.45 degrees: still above choice 1
        {100, -240, 1},  // 22.6 degrees
        {200, -40, 1},   // 78.7 degrees
        {200, -39, 2},   // 78.97 degrees
        {200, 39, 2},    // 101.03 degrees
        {200, 40, 3},    // 101.3 degrees
        {100, 240, 3},   // 157.4 degrees
        {100, 242, 0},   // 157.55 degrees
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.choice, optionChoiceAt(100, 300, 100 + c.dx, 300 + c.dy))
            << c.dx << ", " << c.dy;
}

}  // namespace
