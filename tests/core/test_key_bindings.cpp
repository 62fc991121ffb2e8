// The key binding rows: which latched keys, with which modifiers, frame count and pointer, run
// which actions in which order, and which keys stay latched afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/command_table.h"
#include "engine/key_bindings.h"
#include "engine/pixel.h"

namespace {

// The screen mode every run starts in; a recorded command that returns anything else is how
// runKeyBindings learns that the step has left the desk, and the tests then expect every later row
// to be skipped.
constexpr int32_t kDesk = 1;

// Records every action as text, a command by its name; the commands that leave the desk report
// another mode.
class RecordingActions : public KeyBindingActions {
public:
    // Each command is logged by its table name, or as "command N" when commandInfo finds no row,
    // with "/option" added only for a nonzero option, so "Step Back/1" is Step Back run with
    // option 1 and a plain "Step Back" had option 0.
    int32_t executeCommand(int32_t id, int32_t option) override {
        const CommandInfo* info = commandInfo(id);
        const std::string name = info != nullptr ? info->name : "command " + std::to_string(id);
        log.push_back(name + (option != 0 ? "/" + std::to_string(option) : ""));
        // Any id in the leavesDesk set reports mode kDesk + 1, which is what lets
        // ACommandThatLeavesTheDeskStopsTheRest see rows stop after Load, the plays or the go-to
        // prompt.
        return leavesDesk(id) ? kDesk + 1 : kDesk;
    }
    void setToolIdle() override { log.push_back("idle"); }
    void toggleUserMenu(int32_t index) override { log.push_back("menu " + std::to_string(index)); }
    // Logs the deltas passed, not the resulting pointer position, so the nudge cases can check the
    // 1- or 8-pixel step and the edge limits directly.
    void movePointer(int32_t dx, int32_t dy) override {
        log.push_back("move " + std::to_string(dx) + "," + std::to_string(dy));
    }
    void pickShade() override { log.push_back("shade"); }

    // The commands that this recorder treats as opening another screen; the set is built once on
    // first use, and every other id keeps the run on the desk.
    static bool leavesDesk(int32_t id) {
        static const std::set<int32_t> screens = {CmdLoad,
                                                  CmdSaveAs,
                                                  CmdGotoInputNumber,
                                                  CmdPlayLoop,
                                                  CmdPlayOnce,
                                                  CmdPlayOscillate,
                                                  CmdPlayLoopReverse,
                                                  CmdPlayOnceReverse,
                                                  CmdPlayOscillateReverse,
                                                  CmdAbout,
                                                  CmdPresentationPlayLoop,
                                                  CmdPresentationPlayOnce,
                                                  CmdPresentationPlayLoopReverse,
                                                  CmdPresentationPlayOnceReverse,
                                                  CmdSetup,
                                                  CmdLightSetup,
                                                  CmdSave};
        return screens.count(id) != 0;
    }

    // Filled in the order runKeyBindings calls the actions, so a test comparing whole logs also
    // checks call order.
    std::vector<std::string> log;
};

// One run's outcome: what the actions saw, which keys were left set, and what runKeyBindings
// returned.
struct BindingRun {
    std::vector<std::string> log;
    std::vector<int> latched;  // keys still 1, ascending
    KeyBindingResult result;
};

// Defaults give two frames and a pointer over the canvas at (400, 300), enough for the frame steps
// to be live and the pointer well inside both edges.
BindingRun runWith(std::vector<int> pressed, uint32_t frames = 2, bool overCanvas = true,
                   int32_t x = 400, int32_t y = 300) {
    // Zero-filled so that only the listed keys read as held; a key listed twice is simply set to 1
    // once.
    uint8_t keys[256] = {};
    for (int k : pressed) keys[k] = 1;
    // The fields go mode, frame count, over-canvas flag, then pointer x and y.
    KeyBindingState state{kDesk, frames, overCanvas, x, y};
    RecordingActions actions;
    BindingRun run;
    // The same array is read back after the call, so any key the bindings set to 0 counts as
    // consumed and any key left at 1 stays latched.
    run.result = runKeyBindings(keys, state, actions);
    run.log = actions.log;
    // Scanning codes 0 to 255 in order gives latched in ascending order, which is why the expected
    // lists pass through sorted() before comparing.
    for (int k = 0; k < 256; ++k) {
        if (keys[k]) run.latched.push_back(k);
    }
    return run;
}

using Log = std::vector<std::string>;
using Keys = std::vector<int>;

// Takes its argument by value and returns it sorted, so expected key lists can be written in any
// order.
Keys sorted(Keys keys) {
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Shift is the left Shift key; RShift is kept separate so a case can check that the right Shift
// counts too.
constexpr int Ctrl = KeyCtrl, Alt = KeyAlt, Shift = KeyLeftShift, RShift = KeyRightShift;

// Each case gives the keys held, the frame count, the expected actions in order and the keys
// expected to stay set; a consumed modifier never appears, so Ctrl left in latched means the row
// read it without clearing it.
TEST(KeyBindings, RowsGiveTheirActionsAndConsumeTheirKeys) {
    struct Case {
        const char* name;
        Keys pressed;
        uint32_t frames;
        Log log;
        Keys latched;
    };
    const Case cases[] = {
        // Presets take the digits from the frame steps.
        {"Ctrl+1 is a pen preset", {Ctrl, Key1}, 2, {"Use PenPreset1"}, {Ctrl}},
        {"Ctrl+5", {Ctrl, Key5}, 2, {"Use PenPreset5"}, {Ctrl}},
        {"Alt+6 is the factory light", {Alt, Key6}, 2, {"Light FactorySetting"}, {Alt}},
        {"Esc", {KeyEsc}, 2, {"Escape"}, {}},
        // Frame steps need more than one frame and leave the keys latched otherwise.
        {"one frame: steps do nothing",
         {Key1, Key2, KeyLeft, KeyRight, KeyUp, KeyDown},
         1,
         {},
         {Key1, Key2, KeyUp, KeyLeft, KeyRight, KeyDown}},
        {"one frame: Shift+1, Shift+2 nothing", {Shift, Key1, Key2}, 1, {}, {Key1, Key2, Shift}},
        {"one frame: Home and End still go", {KeyHome, KeyEnd}, 1, {"Goto Start", "Goto End"}, {}},
        {"1, Left and Up: one step back, all consumed",
         {Key1, KeyLeft, KeyUp},
         2,
         {"Step Back"},
         {}},
        {"Down steps forward", {KeyDown}, 5, {"Step Forward"}, {}},
        {"Shift+1 goes to the start", {Shift, Key1}, 2, {"Goto Start"}, {Shift}},
        {"right Shift counts as Shift", {RShift, Key2}, 2, {"Goto End"}, {RShift}},
        {"Shift+Left skips clones", {Shift, KeyLeft}, 2, {"Step Back/1"}, {Shift}},
        {"Shift+Down skips clones", {Shift, KeyDown}, 2, {"Step Forward/1"}, {Shift}},
        {"Ctrl+Shift+1 is a pen preset", {Ctrl, Shift, Key1}, 2, {"Use PenPreset1"}, {Ctrl, Shift}},
        // Cutout frames.
        {"7 and 8", {Key7, Key8}, 2, {"Step Cutout Back", "Step Cutout Forward"}, {}},
        {"Shift+7", {Shift, Key7}, 2, {"Goto Cutout Start"}, {Shift}},
        // Undo, redo, zoom.
        {"Ctrl+Z undoes, not zooms", {Ctrl, KeyZ}, 2, {"Undo"}, {Ctrl}},
        {"Z alone zooms", {KeyZ}, 2, {"Zoom"}, {}},
        {"U undoes", {KeyU}, 2, {"Undo"}, {}},
        {"Ctrl+U undoes", {Ctrl, KeyU}, 2, {"Undo"}, {Ctrl}},
        {"Shift+U redoes", {Shift, KeyU}, 2, {"Redo"}, {Shift}},
        {"Shift+Ctrl+Z redoes", {Shift, Ctrl, KeyZ}, 2, {"Redo"}, {Ctrl, Shift}},
        {"Shift+Z does nothing", {Shift, KeyZ}, 2, {}, {Shift, KeyZ}},
        // S by its modifiers.
        {"S scales", {KeyS}, 2, {"Scale Cutout"}, {}},
        {"Alt+S saves as", {Alt, KeyS}, 2, {"Save as"}, {Alt}},
        {"Ctrl+S saves", {Ctrl, KeyS}, 2, {"Save"}, {Ctrl}},
        {"Ctrl+Alt+S scales", {Ctrl, Alt, KeyS}, 2, {"Scale Cutout"}, {Ctrl, Alt}},
        // Cutout pick-ups start from the idle tool.
        {"C copies a still cutout", {KeyC}, 2, {"idle", "Copy StillCutOut"}, {}},
        {"Shift+X cuts an anim cutout", {Shift, KeyX}, 2, {"idle", "Cut AnimCutout"}, {Shift}},
        // Range markers.
        {"PgUp, PgDn to first and last",
         {KeyPageUp, KeyPageDown},
         2,
         {"RangeStart to First", "RangeEnd to Last"},
         {}},
        {"Shift+PgDn to current", {Shift, KeyPageDown}, 2, {"RangeEnd to Current"}, {Shift}},
        {"Ctrl+PgUp to the clone run", {Ctrl, KeyPageUp}, 2, {"RangeStart to Current/1"}, {Ctrl}},
        {"Ctrl+Shift+PgUp does nothing", {Ctrl, Shift, KeyPageUp}, 2, {}, {Ctrl, Shift, KeyPageUp}},
        {"Shift+F1..F4 move the range",
         {Shift, KeyF1, KeyF4},
         2,
         {"RangeStart Back", "RangeEnd Forward"},
         {Shift}},
        // Frames.
        {"Ins adds a blank frame", {KeyInsert}, 2, {"Add Blank Frame"}, {}},
        {"Ctrl+Ins after the clone run", {Ctrl, KeyInsert}, 2, {"Add Blank Frame/1"}, {Ctrl}},
        {"Del alone does nothing", {KeyDelete}, 2, {}, {KeyDelete}},
        {"Shift+Del deletes", {Shift, KeyDelete}, 2, {"Delete Frame"}, {Shift}},
        {"keypad + copies", {KeyKeypadPlus}, 2, {"Add Frame Copy"}, {}},
        {"Backspace alone does nothing", {KeyBackspace}, 2, {}, {KeyBackspace}},
        {"Shift+Backspace clears", {Shift, KeyBackspace}, 2, {"Clear, making Blank"}, {Shift}},
        {"Ctrl+Backspace makes a clone", {Ctrl, KeyBackspace}, 2, {"Clear, making Clone"}, {Ctrl}},
        // Switches with a Shift twin.
        {"L shows the layout", {KeyL}, 2, {"Toggle Layout"}, {}},
        {"Shift+L edits it", {Shift, KeyL}, 2, {"Toggle Edit Layout"}, {Shift}},
        {"Space toggles the light", {KeySpace}, 2, {"Toggle Light"}, {}},
        {"Shift+3 goes to the last input", {Shift, Key3}, 2, {"Goto Last Input"}, {Shift}},
        {"F1 and F3 toggle user menus", {KeyF1, KeyF3}, 2, {"menu 0", "menu 2"}, {}},
        {"Shift+F11 does nothing", {Shift, KeyF11}, 2, {}, {Shift, KeyF11}},
        {"Shift+F does nothing", {Shift, KeyF}, 2, {}, {Shift, KeyF}},
        // Rows run in table order, whatever order the keys came in.
        {"several rows in one step",
         {KeyF8, KeyR, KeyA, KeyF5, KeyN, KeyB, KeyH},
         2,
         {"Toggle AntiAlias", "Toggle Draw/Erase", "Mirror Cutout Horizontally",
          "Transform-History Back", "Get Cutout Back", "Rotate Cutout", "Toggle Sound"},
         {}},
        // Keys without a binding stay latched: the keypad's digits among them.
        {"keypad Home and unbound keys", {KeyHome + 128, 16, 17}, 2, {}, {16, 17, KeyHome + 128}},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE puts the case name on every failure in this pass, since the table has over
        // fifty cases.
        SCOPED_TRACE(c.name);
        BindingRun run = runWith(c.pressed, c.frames);
        EXPECT_EQ(c.log, run.log);
        EXPECT_EQ(sorted(c.latched), run.latched);
        // No case holds O without Ctrl, so the origin flag must stay off throughout this table.
        EXPECT_FALSE(run.result.showCutoutAtOrigin);
    }
}

// Once a command leaves the desk, no further row runs in the step and the rest stays latched.
TEST(KeyBindings, ACommandThatLeavesTheDeskStopsTheRest) {
    // These cases use runWith's default of two frames, so the digit and arrow steps are live.
    struct Case {
        const char* name;
        Keys pressed;
        Log log;
        Keys latched;
    };
    const Case cases[] = {
        {"first play of the row wins", {Key4, Key5, Key6}, {"Play Oscillate"}, {Key4, Key5}},
        {"later rows wait", {Key4, KeyF8, KeyR}, {"Play Loop"}, {KeyR, KeyF8}},
        {"earlier rows still run",
         {KeyA, Key9, KeyF8},
         {"Toggle AntiAlias", "PresentationPlay Loop"},
         {KeyF8}},
        {"Ctrl+O loads and stops", {Ctrl, KeyO, KeyA}, {"Load"}, {Ctrl, KeyA}},
        {"go-to prompt keeps the digits for itself", {Key3, Key0}, {"Goto Input Number"}, {Key0}},
    };
    // Besides the log and the keys left set, each case checks that the stop was reported and that
    // the command count matches.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BindingRun run = runWith(c.pressed);
        EXPECT_EQ(c.log, run.log);
        EXPECT_EQ(sorted(c.latched), run.latched);
        EXPECT_TRUE(run.result.stopped);
        // Every log line here is a command (no idle, menu or pointer entries), so the count equals
        // the log length, and the command that leaves the desk is counted too: two for "earlier
        // rows still run".
        ASSERT_EQ(static_cast<int32_t>(c.log.size()), run.result.commandCount);
    }
    // A and F8 run only desk commands, so the same call reports no stop.
    BindingRun run = runWith({KeyA, KeyF8});
    EXPECT_FALSE(run.result.stopped);
}

// Keys go in as Ctrl, Insert, PageUp, C but the commands come back as range start, add frame,
// copy: the order of the rows, not of the keys; the idle-tool call made before the copy is not a
// command and is not counted.
TEST(KeyBindings, ResultListsTheCommandsWithTheirOptions) {
    BindingRun run = runWith({Ctrl, KeyInsert, KeyPageUp, KeyC});
    ASSERT_EQ(3, run.result.commandCount);
    EXPECT_EQ(CmdRangeStartToCurrent, run.result.commands[0].id);
    EXPECT_EQ(1, run.result.commands[0].option);
    EXPECT_EQ(CmdAddBlankFrame, run.result.commands[1].id);
    EXPECT_EQ(1, run.result.commands[1].option);
    EXPECT_EQ(CmdCopyStillCutout, run.result.commands[2].id);
    EXPECT_EQ(0, run.result.commands[2].option);
}

// O alone runs nothing and is not cleared, yet still sets the flag, so holding O turns the origin
// view on for every step it stays down.
TEST(KeyBindings, OHeldShowsTheCutoutAtItsOrigin) {
    BindingRun held = runWith({KeyO});
    EXPECT_TRUE(held.result.showCutoutAtOrigin);
    EXPECT_EQ(Keys{KeyO}, held.latched);  // O is only read
    EXPECT_TRUE(held.log.empty());

    // Shift held with O does not cancel the origin view.
    BindingRun withShift = runWith({Shift, KeyO});
    EXPECT_TRUE(withShift.result.showCutoutAtOrigin);

    // With Ctrl, O belongs to the Load row instead, and the flag stays off.
    BindingRun load = runWith({Ctrl, KeyO});
    EXPECT_FALSE(load.result.showCutoutAtOrigin);
    EXPECT_EQ(Log{"Load"}, load.log);

    // No keys at all leaves the flag off.
    EXPECT_FALSE(runWith({}).result.showCutoutAtOrigin);
}

TEST(KeyBindings, ShadePickOnlyOverTheCanvas) {
    // Over the canvas, P asks the actions to pick a shade.
    BindingRun over = runWith({KeyP}, 2, true);
    EXPECT_EQ(Log{"shade"}, over.log);
    EXPECT_TRUE(over.latched.empty());
    // Off the canvas, P picks nothing but is still cleared, so it does not repeat once the pointer
    // moves back over the canvas.
    BindingRun away = runWith({KeyP}, 2, false);
    EXPECT_TRUE(away.log.empty());
    EXPECT_TRUE(away.latched.empty());  // consumed either way
}

// The expected moves show the pointer kept within x 0..799 and y 0..599: Shift asks for 8 pixels,
// and when 8 would cross the edge the move drops to 1, and to none when 1 would too; from x 7, 7 −
// 8 is −1, so the move is −1, while from x 791, 791 + 8 = 799 still fits.
TEST(KeyBindings, CtrlArrowsNudgeThePointer) {
    struct Case {
        const char* name;
        Keys pressed;
        int32_t x, y;
        Log log;
    };
    const Case cases[] = {
        {"one pixel", {Ctrl, KeyLeft}, 400, 300, {"move -1,0"}},
        {"eight with Shift", {Ctrl, Shift, KeyLeft}, 8, 300, {"move -8,0"}},
        {"one from x 7", {Ctrl, Shift, KeyLeft}, 7, 300, {"move -1,0"}},
        {"one from x 1", {Ctrl, Shift, KeyLeft}, 1, 300, {"move -1,0"}},
        {"none from x 0", {Ctrl, Shift, KeyLeft}, 0, 300, {}},
        {"none past the right edge", {Ctrl, KeyRight}, 799, 300, {}},
        {"one from x 792", {Ctrl, Shift, KeyRight}, 792, 300, {"move 1,0"}},
        {"eight from x 791", {Ctrl, Shift, KeyRight}, 791, 300, {"move 8,0"}},
        {"up to the top", {Ctrl, Shift, KeyUp}, 400, 7, {"move 0,-1"}},
        {"down to the bottom", {Ctrl, Shift, KeyDown}, 400, 591, {"move 0,8"}},
        {"none past the bottom", {Ctrl, KeyDown}, 400, 599, {}},
        // Each arrow moves in turn, from where the one before left the pointer.
        {"Left and Right cancel", {Ctrl, KeyLeft, KeyRight}, 400, 300, {"move -1,0", "move 1,0"}},
        {"at an edge, Left then Right", {Ctrl, Shift, KeyLeft, KeyRight}, 0, 300, {"move 8,0"}},
        {"diagonal", {Ctrl, KeyRight, KeyDown}, 10, 10, {"move 1,0", "move 0,1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Five frames keep the frame steps live, so an empty or move-only log shows Ctrl+arrow
        // takes the place of stepping rather than just being blocked.
        BindingRun run = runWith(c.pressed, 5, true, c.x, c.y);
        EXPECT_EQ(c.log, run.log);  // never a frame step
        // Only the modifiers may be left set; every arrow is consumed even when it moved nothing.
        for (int k : run.latched) EXPECT_TRUE(k == Ctrl || k == Shift) << k;
    }
}

// Every expected shade is the byte with its top two bits dropped, whatever those bits held: 0x85
// gives 5, 0xC0 | 17 gives 17 and 0x40 | 9 gives 9; the 0x7F filler is never read.
TEST(KeyBindings, ShadeAtCanvasReadsOnlyThePixelsOfTheSheet) {
    std::vector<uint8_t> sheet(kFrameBytes, 0x7F);
    sheet[0] = 0x85;
    sheet[kFrameBytes - 1] = 0xC0 | 17;
    // Row-major indexing: byte 300 × kFrameWidth + 200 is the pixel at x 200, y 300, matching the
    // later shadeAtCanvas(…, 200, 300, …).
    sheet[300 * kFrameWidth + 200] = 0x40 | 9;
    // Seeded with a value no pixel holds, so each call is seen to write its result.
    uint32_t shade = 99;
    EXPECT_TRUE(shadeAtCanvas(sheet.data(), 0, 0, &shade));
    EXPECT_EQ(5u, shade);
    EXPECT_TRUE(shadeAtCanvas(sheet.data(), kFrameWidth - 1, kFrameHeight - 1, &shade));
    EXPECT_EQ(17u, shade);
    EXPECT_TRUE(shadeAtCanvas(sheet.data(), 200, 300, &shade));
    EXPECT_EQ(9u, shade);
    // One point just past each of the four edges, and one off both edges at once.
    const int32_t outside[][2] = {
        {-1, 0}, {0, -1}, {kFrameWidth, 0}, {0, kFrameHeight}, {-48, -12}};
    for (const auto& [x, y] : outside) {
        // Reset before each call so a false return is also seen to leave the output untouched.
        shade = 42;
        EXPECT_FALSE(shadeAtCanvas(sheet.data(), x, y, &shade)) << x << "," << y;
        EXPECT_EQ(42u, shade);
    }
}

}  // namespace
