#pragma once
// The desk's keyboard shortcuts: a table of binding rows, tested top to bottom once per desk
// step against the key table (256 bytes by set-1 scan code, 1 while a key is latched).
//
// A row fires when one of its keys is latched and the row's condition holds. It consumes the
// keys it names (sets their entries to 0) before it acts, so a held key acts once per
// auto-repeat, and an earlier row takes a key from a later one: Ctrl+1 is a pen preset and
// therefore not Step Back, Ctrl+Z is Undo and therefore not Zoom. Modifier keys are only read,
// never consumed. Keys that no row consumes stay latched until they are released.
//
// A command may leave the desk (start playback, open the requester or a dialog). From then on
// no further row runs in this step: the keys of the rest stay latched and act when the desk is
// back, instead of firing commands of the desk over a screen that is no longer the desk.

#include <cstdint>

#include "engine/key_codes.h"

// A condition on one modifier.
enum class Held : uint8_t { Any, Yes, No };

// The condition on Ctrl (29), Alt (56) and Shift (42 or 54) as held when the row is tested.
struct ModifierTest {
    Held ctrl = Held::Any;
    Held alt = Held::Any;
    Held shift = Held::Any;
};

// One key of a row, with what it needs beyond the row's own condition.
struct KeyTest {
    uint8_t key = 0;  // 0: unused slot
    ModifierTest modifiers = {};
    bool needsFrames = false;  // the current layer has more than one frame
};

enum class BindingFire : uint8_t {
    // Each key is a binding of its own: it consumes only itself and runs its own action.
    EachKey,
    // Any of the keys runs the row's one action (actions[0]); every key of the row is consumed.
    AnyKey,
};

enum class ActionKind : uint8_t {
    None,
    Command,          // run `value` with `option`
    IdleToolCommand,  // tool state := idle, then run `value` with `option`
    ToggleUserMenu,   // show or hide user menu `value` (0..3)
    NudgePointer,     // move the pointer one step in direction `value` (NudgeDirection)
    PickShade,        // the pen shade from the pixel under the pointer
};

enum NudgeDirection : int16_t { NudgeLeft, NudgeRight, NudgeUp, NudgeDown };

struct BindingAction {
    ActionKind kind = ActionKind::None;
    int16_t value = 0;
    int8_t option = 0;
};

constexpr int kBindingSlots = 6;

// One row of the table.
struct KeyBinding {
    ModifierTest modifiers;  // the row's condition on the modifiers
    bool needsFrames;        // the current layer has more than one frame
    BindingFire fire;
    KeyTest keys[kBindingSlots];
    BindingAction actions[kBindingSlots];
    // After this row (fired or not) the held cutout is shown at its origin while its first key
    // is latched and Ctrl is up. That key is then not consumed.
    bool tracksCutoutOrigin = false;
};

constexpr int kKeyBindingCount = 48;
extern const KeyBinding g_keyBindings[kKeyBindingCount];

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
