#include "engine/key_bindings.h"

#include "engine/command_table.h"
#include "engine/pixel.h"

namespace {

constexpr Held Y = Held::Yes;
constexpr Held N = Held::No;
constexpr Held A = Held::Any;

// Row and key conditions on {Ctrl, Alt, Shift}.
constexpr ModifierTest kAny{};
constexpr ModifierTest kCtrl{Y, A, A};
constexpr ModifierTest kNoCtrl{N, A, A};
constexpr ModifierTest kAlt{A, Y, A};
constexpr ModifierTest kShift{A, A, Y};
constexpr ModifierTest kNoShift{A, A, N};
constexpr ModifierTest kAltNoCtrl{N, Y, A};
constexpr ModifierTest kCtrlNoAlt{Y, N, A};
constexpr ModifierTest kShiftNoCtrl{N, A, Y};
constexpr ModifierTest kCtrlNoShift{Y, A, N};
constexpr ModifierTest kNoShiftNoCtrl{N, A, N};

constexpr bool kFrames = true;  // the row needs more than one frame
constexpr BindingFire kEach = BindingFire::EachKey;
constexpr BindingFire kAnyKey = BindingFire::AnyKey;

constexpr BindingAction cmd(CommandId id, int8_t option = 0) {
    return {ActionKind::Command, static_cast<int16_t>(id), option};
}
// The cutout pick-ups start their marking from the idle tool, even over a held cutout.
constexpr BindingAction idleCmd(CommandId id) {
    return {ActionKind::IdleToolCommand, static_cast<int16_t>(id), 0};
}
constexpr BindingAction userMenu(int16_t index) { return {ActionKind::ToggleUserMenu, index, 0}; }
constexpr BindingAction nudge(NudgeDirection direction) {
    return {ActionKind::NudgePointer, direction, 0};
}
constexpr BindingAction kPickShade{ActionKind::PickShade, 0, 0};

}  // namespace

// The rows in the order they are tested. Order matters: a row takes its keys from the rows
// below it.
constexpr KeyBinding g_keyBindings[kKeyBindingCount] = {
    // 1-3: pen presets, light presets, Escape.
    {kCtrl,
     false,
     kEach,
     {{Key1}, {Key2}, {Key3}, {Key4}, {Key5}},
     {cmd(CmdUsePenPreset1), cmd(CmdUsePenPreset2), cmd(CmdUsePenPreset3), cmd(CmdUsePenPreset4),
      cmd(CmdUsePenPreset5)}},
    {kAlt,
     false,
     kEach,
     {{Key1}, {Key2}, {Key3}, {Key4}, {Key5}, {Key6}},
     {cmd(CmdUseLightPreset1), cmd(CmdUseLightPreset2), cmd(CmdUseLightPreset3),
      cmd(CmdUseLightPreset4), cmd(CmdUseLightPreset5), cmd(CmdLightFactorySetting)}},
    {kAny, false, kEach, {{KeyEsc}}, {cmd(CmdEscape)}},
    // 4: Ctrl+O loads; O alone, held, shows the held cutout at its origin.
    {kCtrl, false, kEach, {{KeyO}}, {cmd(CmdLoad)}, true},
    // 5-7: Alt+S, Ctrl+S, A.
    {kAltNoCtrl, false, kEach, {{KeyS}}, {cmd(CmdSaveAs)}},
    {kCtrlNoAlt, false, kEach, {{KeyS}}, {cmd(CmdSave)}},
    {kAny, false, kEach, {{KeyA}}, {cmd(CmdToggleAntiAlias)}},
    // 8: Ctrl with an arrow moves the pointer, so it is never a frame step.
    {kCtrl,
     false,
     kEach,
     {{KeyLeft}, {KeyRight}, {KeyUp}, {KeyDown}},
     {nudge(NudgeLeft), nudge(NudgeRight), nudge(NudgeUp), nudge(NudgeDown)}},
    // 9-10: frame steps.
    {kNoShiftNoCtrl, kFrames, kAnyKey, {{Key1}, {KeyLeft}, {KeyUp}}, {cmd(CmdStepBack)}},
    {kNoShiftNoCtrl, kFrames, kAnyKey, {{Key2}, {KeyRight}, {KeyDown}}, {cmd(CmdStepForward)}},
    // 11-12: cutout frames.
    {kNoShift, false, kEach, {{Key7}, {Key8}}, {cmd(CmdStepCutoutBack), cmd(CmdStepCutoutForward)}},
    {kShift, false, kEach, {{Key7}, {Key8}}, {cmd(CmdGotoCutoutStart), cmd(CmdGotoCutoutEnd)}},
    // 13-16: range ends; Home and End work on a one-frame layer too.
    {kAny, false, kAnyKey, {{KeyHome}, {Key1, kShift, kFrames}}, {cmd(CmdGotoStart)}},
    {kAny, false, kAnyKey, {{KeyEnd}, {Key2, kShift, kFrames}}, {cmd(CmdGotoEnd)}},
    {kShift, kFrames, kAnyKey, {{KeyLeft}, {KeyUp}}, {cmd(CmdStepBack, StepSkippingClones)}},
    {kShift, kFrames, kAnyKey, {{KeyRight}, {KeyDown}}, {cmd(CmdStepForward, StepSkippingClones)}},
    // 17-18: go-to prompt, range markers.
    {kAny,
     false,
     kEach,
     {{Key3, kNoShift}, {Key3, kShift}},
     {cmd(CmdGotoInputNumber), cmd(CmdGotoLastInput)}},
    {kShift,
     false,
     kEach,
     {{KeyF1}, {KeyF2}, {KeyF3}, {KeyF4}},
     {cmd(CmdRangeStartBack), cmd(CmdRangeStartForward), cmd(CmdRangeEndBack),
      cmd(CmdRangeEndForward)}},
    // 19: shade pick.
    {kAny, false, kEach, {{KeyP}}, {kPickShade}},
    // 20-22: range to first / last / current.
    {kNoShiftNoCtrl,
     false,
     kEach,
     {{KeyPageUp}, {KeyPageDown}},
     {cmd(CmdRangeStartToFirst), cmd(CmdRangeEndToLast)}},
    {kShiftNoCtrl,
     false,
     kEach,
     {{KeyPageUp}, {KeyPageDown}},
     {cmd(CmdRangeStartToCurrent), cmd(CmdRangeEndToCurrent)}},
    {kCtrlNoShift,
     false,
     kEach,
     {{KeyPageUp}, {KeyPageDown}},
     {cmd(CmdRangeStartToCurrent, AtCloneRunEdge), cmd(CmdRangeEndToCurrent, AtCloneRunEdge)}},
    // 23-25: delete and add frames.
    {kShift, false, kEach, {{KeyDelete}}, {cmd(CmdDeleteFrame, ScopeFrame)}},
    {kAny, false, kEach, {{KeyKeypadPlus}}, {cmd(CmdAddFrameCopy)}},
    {kAny,
     false,
     kEach,
     {{KeyInsert, kNoCtrl}, {KeyInsert, kCtrl}},
     {cmd(CmdAddBlankFrame, AtCurrentFrame), cmd(CmdAddBlankFrame, AtCloneRunEdge)}},
    // 26-27: undo and redo.
    {kNoShift, false, kAnyKey, {{KeyZ, kCtrl}, {KeyU}}, {cmd(CmdUndo)}},
    {kShift, false, kAnyKey, {{KeyZ, kCtrl}, {KeyU}}, {cmd(CmdRedo)}},
    // 28-29: cutout pick-ups.
    {kNoShift,
     false,
     kEach,
     {{KeyX}, {KeyC}},
     {idleCmd(CmdCutStillCutout), idleCmd(CmdCopyStillCutout)}},
    {kShift,
     false,
     kEach,
     {{KeyX}, {KeyC}},
     {idleCmd(CmdCutAnimCutout), idleCmd(CmdCopyAnimCutout)}},
    // 30-34: pen and display switches; S left over by 5 and 6 scales.
    {kAny, false, kEach, {{KeyF5}}, {cmd(CmdToggleDrawErase)}},
    {kAny, false, kEach, {{KeyF6}}, {cmd(CmdToggleBlackBlue)}},
    {kAny,
     false,
     kEach,
     {{KeyL, kShift}, {KeyL, kNoShift}},
     {cmd(CmdToggleEditLayout), cmd(CmdToggleLayout)}},
    {kAny, false, kEach, {{KeyS}}, {cmd(CmdScaleCutout)}},
    {kAny,
     false,
     kEach,
     {{KeySpace, kNoShift}, {KeySpace, kShift}},
     {cmd(CmdToggleLight), cmd(CmdLightSetup)}},
    // 35-38: playback.
    {kNoShift,
     false,
     kEach,
     {{Key6}, {Key5}, {Key4}},
     {cmd(CmdPlayOscillate), cmd(CmdPlayOnce), cmd(CmdPlayLoop)}},
    {kNoShift,
     false,
     kEach,
     {{Key9}, {Key0}},
     {cmd(CmdPresentationPlayLoop), cmd(CmdPresentationPlayOnce)}},
    {kShift,
     false,
     kEach,
     {{Key9}, {Key0}},
     {cmd(CmdPresentationPlayLoopReverse), cmd(CmdPresentationPlayOnceReverse)}},
    {kShift,
     false,
     kEach,
     {{Key6}, {Key5}, {Key4}},
     {cmd(CmdPlayOscillateReverse), cmd(CmdPlayOnceReverse), cmd(CmdPlayLoopReverse)}},
    // 39: user menus.
    {kNoShift,
     false,
     kEach,
     {{KeyF1}, {KeyF2}, {KeyF3}, {KeyF4}},
     {userMenu(0), userMenu(1), userMenu(2), userMenu(3)}},
    // 40-43: cutout tools, clearing.
    {kNoShift,
     false,
     kEach,
     {{KeyH}, {KeyV}, {KeyZ}, {KeyG}},
     {cmd(CmdMirrorCutoutHorizontally), cmd(CmdMirrorCutoutVertically), cmd(CmdZoom),
      cmd(CmdMoveGrabHandle)}},
    {kShift, false, kEach, {{KeyBackspace}}, {cmd(CmdClearMakingBlank, ScopeFrame)}},
    {kCtrl, false, kEach, {{KeyBackspace}}, {cmd(CmdClearMakingClone)}},
    {kAny,
     false,
     kEach,
     {{KeyN}, {KeyM}, {KeyB}},
     {cmd(CmdTransformHistoryBack), cmd(CmdTransformHistoryForward), cmd(CmdGetCutoutBack)}},
    // 44-48: field guide, rotate, screens, sound.
    {kNoShift, false, kEach, {{KeyF}}, {cmd(CmdToggleFieldGuide)}},
    {kAny, false, kEach, {{KeyR}}, {cmd(CmdRotateCutout)}},
    {kAny, false, kEach, {{KeyF10}}, {cmd(CmdSetup)}},
    {kNoShift, false, kEach, {{KeyF11}}, {cmd(CmdAbout)}},
    {kAny, false, kEach, {{KeyF8}}, {cmd(CmdToggleSound)}},
};

namespace {

// Every action of the table that runs a command, so that a run's record always has room.
constexpr int countCommandActions(const KeyBinding* rows, int count) {
    int n = 0;
    for (int r = 0; r < count; ++r) {
        for (const BindingAction& action : rows[r].actions) {
            if (action.kind == ActionKind::Command || action.kind == ActionKind::IdleToolCommand)
                ++n;
        }
    }
    return n;
}

bool heldPasses(Held condition, bool down) {
    return condition == Held::Any || (condition == Held::Yes) == down;
}

class BindingRunner {
public:
    BindingRunner(uint8_t (&keyDown)[256], const KeyBindingState& state, KeyBindingActions& actions)
        : keys_(keyDown),
          state_(state),
          actions_(actions),
          x_(state.pointerX),
          y_(state.pointerY) {}

    KeyBindingResult run() {
        for (const KeyBinding& row : g_keyBindings) {
            runRow(row);
            if (row.tracksCutoutOrigin) {
                result_.showCutoutAtOrigin = keys_[row.keys[0].key] != 0 && !ctrl();
            }
            if (result_.stopped) break;
        }
        return result_;
    }

private:
    // Modifiers as held at the moment of each test.
    bool ctrl() const { return keys_[KeyCtrl] != 0; }
    bool alt() const { return keys_[KeyAlt] != 0; }
    bool shift() const { return keys_[KeyLeftShift] != 0 || keys_[KeyRightShift] != 0; }

    bool passes(const ModifierTest& test, bool needsFrames) const {
        return heldPasses(test.ctrl, ctrl()) && heldPasses(test.alt, alt()) &&
               heldPasses(test.shift, shift()) && (!needsFrames || state_.frameCount > 1);
    }

    bool keyFires(const KeyTest& test) const {
        return test.key != 0 && keys_[test.key] != 0 && passes(test.modifiers, test.needsFrames);
    }

    void runRow(const KeyBinding& row) {
        if (!passes(row.modifiers, row.needsFrames)) return;
        if (row.fire == BindingFire::AnyKey) {
            bool fires = false;
            for (const KeyTest& test : row.keys) fires = fires || keyFires(test);
            if (!fires) return;
            for (const KeyTest& test : row.keys) {
                if (test.key != 0) keys_[test.key] = 0;
            }
            act(row.actions[0]);
            return;
        }
        for (int i = 0; i < kBindingSlots && !result_.stopped; ++i) {
            if (!keyFires(row.keys[i])) continue;
            keys_[row.keys[i].key] = 0;
            act(row.actions[i]);
        }
    }

    void act(const BindingAction& action) {
        switch (action.kind) {
            case ActionKind::IdleToolCommand:
                actions_.setToolIdle();
                executeCommand(action.value, action.option);
                break;
            case ActionKind::Command:
                executeCommand(action.value, action.option);
                break;
            case ActionKind::ToggleUserMenu:
                actions_.toggleUserMenu(action.value);
                break;
            case ActionKind::NudgePointer: {
                int32_t dx = 0, dy = 0;
                nudgeStep(static_cast<NudgeDirection>(action.value), shift(), x_, y_, &dx, &dy);
                if (dx != 0 || dy != 0) {
                    x_ += dx;
                    y_ += dy;
                    actions_.movePointer(dx, dy);
                }
                break;
            }
            case ActionKind::PickShade:
                if (state_.penOverCanvas) actions_.pickShade();
                break;
            case ActionKind::None:
                break;
        }
    }

    void executeCommand(int32_t id, int32_t option) {
        if (result_.commandCount < kMaxCommandsPerStep) {
            result_.commands[result_.commandCount++] = RanCommand{id, option};
        }
        if (actions_.executeCommand(id, option) != state_.screenMode) result_.stopped = true;
    }

    uint8_t (&keys_)[256];
    const KeyBindingState& state_;
    KeyBindingActions& actions_;
    int32_t x_, y_;  // the pointer after this run's nudges
    KeyBindingResult result_;
};

}  // namespace

static_assert(countCommandActions(g_keyBindings, kKeyBindingCount) <= kMaxCommandsPerStep,
              "a run's record holds every command the table can run");

KeyBindingResult runKeyBindings(uint8_t (&keyDown)[256], const KeyBindingState& state,
                                KeyBindingActions& actions) {
    return BindingRunner(keyDown, state, actions).run();
}

void nudgeStep(NudgeDirection direction, bool shift, int32_t x, int32_t y, int32_t* dx,
               int32_t* dy) {
    int32_t nx = x, ny = y;
    switch (direction) {
        case NudgeLeft:
            if (nx > 0) nx -= 1;
            if (shift && nx > 6) nx -= 7;
            break;
        case NudgeRight:
            if (nx < 799) nx += 1;
            if (shift && nx <= 792) nx += 7;
            break;
        case NudgeUp:
            if (ny > 0) ny -= 1;
            if (shift && ny > 6) ny -= 7;
            break;
        case NudgeDown:
            if (ny < 599) ny += 1;
            if (shift && ny <= 592) ny += 7;
            break;
    }
    *dx = nx - x;
    *dy = ny - y;
}

bool shadeAtCanvas(const uint8_t* sheet, int32_t x, int32_t y, uint32_t* shade) {
    if (sheet == nullptr || x < 0 || x >= kFrameWidth || y < 0 || y >= kFrameHeight) return false;
    *shade = static_cast<uint32_t>(pixelLightness(sheet[y * kFrameWidth + x]));
    return true;
}
