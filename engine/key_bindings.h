#pragma once
// The desk's keyboard shortcuts: bindings tested in order once per desk step against the key
// table (256 bytes by set-1 scan code, 1 while a key is latched).
//
// A command's keys are written in its row of engine/command_rows.h (its last column); the few
// keys that run no command (the pointer nudge, the shade pick, the user menus, the held
// cutout shown at its origin) are in engine/key_bindings.cpp. g_keyBindings is made from both
// when the program is built, in the order of the rows they name: there is no other list of
// keys, and no count to keep.
//
// A binding fires when its key is latched and its condition holds. It consumes the key (sets
// its entry to 0) before it acts, so a held key acts once per auto-repeat, and an earlier
// binding takes a key from a later one: Ctrl+1 is a pen preset and therefore not Step Back,
// Ctrl+Z is Undo and therefore not Zoom. Modifier keys are only read, never consumed. Keys that
// no binding consumes stay latched until they are released.
//
// A command may leave the desk (start playback, open the requester or a dialog). From then on
// no further binding runs in this step: the keys of the rest stay latched and act when the desk
// is back, instead of firing commands of the desk over a screen that is no longer the desk.

#include <cstdint>

#include "engine/key_codes.h"

// A condition on one modifier.
enum class Held : uint8_t { Any, Yes, No };

// The condition on Ctrl (29), Alt (56) and Shift (42 or 54) as held when the binding is tested.
struct ModifierTest {
    Held ctrl = Held::Any;
    Held alt = Held::Any;
    Held shift = Held::Any;
};

// One key of a binding, with what it needs beyond the binding's own condition.
struct KeyTest {
    uint8_t key = 0;  // 0: unused slot
    ModifierTest modifiers = {};
    bool needsFrames = false;  // the current layer has more than one frame
};

enum class BindingFire : uint8_t {
    // One key (keys[0]): it fires, is consumed and runs the action.
    OneKey,
    // Any of the keys fires the binding; every key of it is consumed, and the action runs once.
    AnyKey,
};

enum class ActionKind : uint8_t {
    None,
    Command,          // run `value` with `option`
    IdleToolCommand,  // tool state := idle, then run `value` with `option`
    ToggleUserMenu,   // show or hide user menu `value` (0..3)
    NudgePointer,     // move the pointer one step in direction `value` (NudgeDirection)
    PickShade,        // the pen shade from the pixel under the pointer
    // Not a key press: the held cutout is shown at its origin while keys[0] is latched and Ctrl
    // is up. The key is not consumed, and this is looked at even after a command of its row
    // has left the desk.
    TrackCutoutOrigin,
};

enum NudgeDirection : int16_t { NudgeLeft, NudgeRight, NudgeUp, NudgeDown };

struct BindingAction {
    ActionKind kind = ActionKind::None;
    int16_t value = 0;
    int8_t option = 0;
};

constexpr int kAnyKeySlots = 3;

// One binding. Bindings are tested row by row, rising, and within a row by place; once a
// command leaves the desk no further binding runs, not even the rest of its row.
struct KeyBinding {
    uint8_t row = 0;
    uint8_t place = 0;
    ModifierTest modifiers;    // the binding's condition on the modifiers
    bool needsFrames = false;  // the current layer has more than one frame
    BindingFire fire = BindingFire::OneKey;
    KeyTest keys[kAnyKeySlots];
    BindingAction action;
};

// Every binding, in the order they are tested.
struct KeyBindingList {
    const KeyBinding* first;
    int count;
    const KeyBinding* begin() const { return first; }
    const KeyBinding* end() const { return first + count; }
};
extern const KeyBindingList g_keyBindings;

// What the runner needs of the Application, read once at the start.
struct KeyBindingState {
    int32_t screenMode;   // the mode the rows run in; a command that changes it ends the run
    uint32_t frameCount;  // frames of the current layer
    bool penOverCanvas;   // the pointer is over the canvas and not over a user menu
    int32_t pointerX;     // the screen pointer, 0..799 and 0..599
    int32_t pointerY;
};

// What the rows do, carried out by the caller.
class KeyBindingActions {
public:
    virtual ~KeyBindingActions() = default;
    // Runs a command and gives the screen mode after it.
    virtual int32_t executeCommand(int32_t id, int32_t option) = 0;
    virtual void setToolIdle() = 0;
    virtual void toggleUserMenu(int32_t index) = 0;
    // Moves the pointer (integer and smoothed position alike) by (dx, dy) screen pixels.
    virtual void movePointer(int32_t dx, int32_t dy) = 0;
    // Only called while the pen is over the canvas.
    virtual void pickShade() = 0;
};

struct RanCommand {
    int32_t id;
    int32_t option;
};

constexpr int kMaxCommandsPerStep = 128;

// What one run did.
struct KeyBindingResult {
    int32_t commandCount = 0;
    RanCommand commands[kMaxCommandsPerStep] = {};
    // The value for Application::showCutoutAtOrigin; false when the run ended before its row.
    bool showCutoutAtOrigin = false;
    // A command changed the screen mode and the rows after it did not run.
    bool stopped = false;
};

// Tests every row in order against keyDown, consuming the keys of the rows that fire.
KeyBindingResult runKeyBindings(uint8_t (&keyDown)[256], const KeyBindingState& state,
                                KeyBindingActions& actions);

// The pointer move of one nudge from (x, y) on the 800 x 600 screen: one pixel, and seven more
// with Shift, never past the screen's edge.
void nudgeStep(NudgeDirection direction, bool shift, int32_t x, int32_t y, int32_t* dx,
               int32_t* dy);

// The lightness (low six bits) of the sheet pixel at canvas (x, y) into *shade; false, and
// *shade untouched, when (x, y) is not on the 720 x 576 sheet.
bool shadeAtCanvas(const uint8_t* sheet, int32_t x, int32_t y, uint32_t* shade);
