#include "engine/key_bindings.h"

#include "engine/command_table.h"
#include "engine/pixel.h"

namespace {

// ---- What the rows of engine/command_rows.h write in their keys column ----

constexpr Held Y = Held::Yes;
constexpr Held N = Held::No;
constexpr Held A = Held::Any;

// Conditions on {Ctrl, Alt, Shift}.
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

constexpr bool kFrames = true;  // the binding needs more than one frame

// Bindings that name no row are tested after every binding that does, in the order of their
// commands' rows.
constexpr uint8_t kAfterTheRows = 255;

// A command's key: one binding, run with the command's id.
struct CommandKey {
    KeyBinding binding;

    // Where it is tested: the row (rising) and its place in the row.
    constexpr CommandKey at(uint8_t row, uint8_t place = 0) const {
        CommandKey k = *this;
        k.binding.row = row;
        k.binding.place = place;
        return k;
    }
    // The command runs with this option.
    constexpr CommandKey option(int32_t value) const {
        CommandKey k = *this;
        k.binding.action.option = static_cast<int8_t>(value);
        return k;
    }
    // The tool is made idle before the command runs (the cutout pick-ups start their marking
    // from the idle tool, even over a held cutout).
    constexpr CommandKey fromIdleTool() const {
        CommandKey k = *this;
        k.binding.action.kind = ActionKind::IdleToolCommand;
        return k;
    }
};

// The key, with the modifiers it needs; after every row unless at() names one.
constexpr CommandKey on(uint8_t key, ModifierTest modifiers = kAny, bool needsFrames = false) {
    CommandKey k{};
    k.binding.row = kAfterTheRows;
    k.binding.modifiers = modifiers;
    k.binding.needsFrames = needsFrames;
    k.binding.fire = BindingFire::OneKey;
    k.binding.keys[0] = KeyTest{key, {}, false};
    k.binding.action.kind = ActionKind::Command;
    return k;
}

// Any of the keys, each with its own condition besides the binding's, runs the command once,
// and every one of them is consumed.
constexpr CommandKey anyOf(ModifierTest modifiers, bool needsFrames, KeyTest a, KeyTest b,
                           KeyTest c = {}) {
    CommandKey k = on(0, modifiers, needsFrames);
    k.binding.fire = BindingFire::AnyKey;
    k.binding.keys[0] = a;
    k.binding.keys[1] = b;
    k.binding.keys[2] = c;
    return k;
}

constexpr int kKeysPerCommand = 2;

// The keys column of a command row.
struct CommandKeys {
    CommandKey keys[kKeysPerCommand] = {};
    int count = 0;
};
constexpr CommandKeys Keys(CommandKey a) { return {{a, {}}, 1}; }
constexpr CommandKeys Keys(CommandKey a, CommandKey b) { return {{a, b}, 2}; }
constexpr CommandKeys NoKeys{};

struct CommandKeysRow {
    CommandId id;
    CommandKeys keys;
};

// Every command with its keys, in the order of the command rows.
constexpr CommandKeysRow kCommandKeys[] = {
#define COMMAND(Name, id, iconX, iconY, name, help, section, listName, listKeys, handler, keys) \
    {Cmd##Name, keys},
#include "engine/command_rows.h"
#undef COMMAND
};

// ---- The keys that run no command ----

constexpr KeyBinding deskKey(uint8_t row, uint8_t place, uint8_t key, ModifierTest modifiers,
                             ActionKind kind, int16_t value = 0) {
    KeyBinding b{};
    b.row = row;
    b.place = place;
    b.modifiers = modifiers;
    b.keys[0] = KeyTest{key, {}, false};
    b.action = BindingAction{kind, value, 0};
    return b;
}

constexpr KeyBinding kDeskKeys[] = {
    // O alone, held, shows the held cutout at its origin; Ctrl+O before it loads.
    deskKey(4, 1, KeyO, kAny, ActionKind::TrackCutoutOrigin),
    // Ctrl with an arrow moves the pointer, so it is never a frame step.
    deskKey(8, 0, KeyLeft, kCtrl, ActionKind::NudgePointer, NudgeLeft),
    deskKey(8, 1, KeyRight, kCtrl, ActionKind::NudgePointer, NudgeRight),
    deskKey(8, 2, KeyUp, kCtrl, ActionKind::NudgePointer, NudgeUp),
    deskKey(8, 3, KeyDown, kCtrl, ActionKind::NudgePointer, NudgeDown),
    deskKey(19, 0, KeyP, kAny, ActionKind::PickShade),
    deskKey(39, 0, KeyF1, kNoShift, ActionKind::ToggleUserMenu, 0),
    deskKey(39, 1, KeyF2, kNoShift, ActionKind::ToggleUserMenu, 1),
    deskKey(39, 2, KeyF3, kNoShift, ActionKind::ToggleUserMenu, 2),
    deskKey(39, 3, KeyF4, kNoShift, ActionKind::ToggleUserMenu, 3),
};

// ---- The bindings in the order they are tested ----

constexpr int countBindings() {
    int n = static_cast<int>(sizeof kDeskKeys / sizeof kDeskKeys[0]);
    for (const CommandKeysRow& row : kCommandKeys) n += row.keys.count;
    return n;
}
constexpr int kBindingCount = countBindings();

constexpr bool testedBefore(const KeyBinding& a, const KeyBinding& b) {
    return a.row < b.row || (a.row == b.row && a.place < b.place);
}

struct BindingTable {
    KeyBinding rows[kBindingCount];
};

// The command rows' keys and the desk's own, sorted by row and place; bindings after the rows
// keep the order of their commands (the sort is stable).
constexpr BindingTable makeBindings() {
    BindingTable t{};
    int n = 0;
    for (const CommandKeysRow& row : kCommandKeys) {
        for (int i = 0; i < row.keys.count; ++i) {
            KeyBinding b = row.keys.keys[i].binding;
            b.action.value = static_cast<int16_t>(row.id);
            t.rows[n++] = b;
        }
    }
    for (const KeyBinding& b : kDeskKeys) t.rows[n++] = b;
    for (int i = 1; i < n; ++i) {
        const KeyBinding b = t.rows[i];
        int j = i;
        for (; j > 0 && testedBefore(b, t.rows[j - 1]); --j) t.rows[j] = t.rows[j - 1];
        t.rows[j] = b;
    }
    return t;
}
constexpr BindingTable kBindings = makeBindings();

// Two bindings of one row at one place would be tested in an order no row states.
constexpr bool placesAreUnique() {
    for (int i = 1; i < kBindingCount; ++i) {
        const KeyBinding& a = kBindings.rows[i - 1];
        const KeyBinding& b = kBindings.rows[i];
        if (a.row == b.row && a.place == b.place && a.row != kAfterTheRows) return false;
    }
    return true;
}
static_assert(placesAreUnique(), "each binding of a row has a place of its own");

constexpr bool keysAreNamed() {
    for (const KeyBinding& b : kBindings.rows) {
        if (b.keys[0].key == 0) return false;
        if (b.fire == BindingFire::OneKey && (b.keys[1].key != 0 || b.keys[2].key != 0))
            return false;
    }
    return true;
}
static_assert(keysAreNamed(), "every binding names its key");

// Every binding that runs a command, so that a run's record always has room.
constexpr int countCommandActions() {
    int n = 0;
    for (const KeyBinding& b : kBindings.rows) {
        if (b.action.kind == ActionKind::Command || b.action.kind == ActionKind::IdleToolCommand)
            ++n;
    }
    return n;
}
static_assert(countCommandActions() <= kMaxCommandsPerStep,
              "a run's record holds every command the table can run");

// ---- The run ----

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

    // Row by row; a command that leaves the desk ends the run with the rest of its row, but
    // the row's look at the held cutout's origin still comes.
    KeyBindingResult run() {
        for (int i = 0; i < kBindingCount;) {
            const uint8_t row = kBindings.rows[i].row;
            for (; i < kBindingCount && kBindings.rows[i].row == row; ++i) {
                const KeyBinding& binding = kBindings.rows[i];
                if (binding.action.kind == ActionKind::TrackCutoutOrigin) {
                    result_.showCutoutAtOrigin = keys_[binding.keys[0].key] != 0 && !ctrl();
                } else if (!result_.stopped) {
                    runBinding(binding);
                }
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

    void runBinding(const KeyBinding& binding) {
        if (!passes(binding.modifiers, binding.needsFrames)) return;
        bool fires = false;
        for (const KeyTest& test : binding.keys) fires = fires || keyFires(test);
        if (!fires) return;
        for (const KeyTest& test : binding.keys) {
            if (test.key != 0) keys_[test.key] = 0;
        }
        act(binding.action);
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
            case ActionKind::TrackCutoutOrigin:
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

const KeyBindingList g_keyBindings{kBindings.rows, kBindingCount};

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
