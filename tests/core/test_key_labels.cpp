// The keys the texts name against the keys that work: every key a help text names runs its
// command through the desk's key bindings, every command key of the bindings is named in the
// help of its command, and the setup list names the same keys as the help does.

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/command_table.h"
#include "engine/key_bindings.h"
#include "engine/setup_command_list.h"

namespace {

constexpr int32_t kDesk = 1;

// A key with the modifiers held for it, as a label names it ("[Shift Ctrl Z]").
struct Chord {
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    int key = 0;

    bool operator<(const Chord& o) const {
        return std::tie(ctrl, alt, shift, key) < std::tie(o.ctrl, o.alt, o.shift, o.key);
    }
    bool operator==(const Chord& o) const {
        return std::tie(ctrl, alt, shift, key) == std::tie(o.ctrl, o.alt, o.shift, o.key);
    }
};

std::ostream& operator<<(std::ostream& out, const Chord& c) {
    return out << (c.ctrl ? "Ctrl " : "") << (c.alt ? "Alt " : "") << (c.shift ? "Shift " : "")
               << "key " << c.key;
}

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The key table's names in capitals, as the labels are read: they spell "NUM +" and "Num +".
const std::map<std::string, int>& keyNames() {
    static const std::map<std::string, int> names = [] {
        std::map<std::string, int> byName;
        for (const KeyName& key : kKeyNames) byName[upper(key.name)] = key.code;
        return byName;
    }();
    return names;
}

// The chords of a label: "[1]/[Left]" as the help texts write it, "[Home] or [Shift 1]" as the
// setup list does. A key name the key table does not know fails the test.
std::set<Chord> chordsOf(std::string_view label) {
    std::set<Chord> chords;
    for (size_t open = label.find('['); open != std::string_view::npos;
         open = label.find('[', open + 1)) {
        const size_t close = label.find(']', open);
        if (close == std::string_view::npos) {
            ADD_FAILURE() << "unclosed key in " << label;
            break;
        }
        Chord chord;
        std::istringstream words(std::string(label.substr(open + 1, close - open - 1)));
        std::string word, name;
        while (words >> word) {
            if (name.empty() && word == "Ctrl") {
                chord.ctrl = true;
            } else if (name.empty() && word == "Alt") {
                chord.alt = true;
            } else if (name.empty() && word == "Shift") {
                chord.shift = true;
            } else {
                name += (name.empty() ? "" : " ") + word;
            }
        }
        const auto key = keyNames().find(upper(name));
        if (key == keyNames().end()) {
            ADD_FAILURE() << "no key named " << name << " in " << label;
            continue;
        }
        chord.key = key->second;
        chords.insert(chord);
    }
    return chords;
}

std::set<Chord> helpChords(int32_t command) {
    return chordsOf(helpKeyLabel(commandInfo(command)->help));
}

// What the desk's rows run for one chord; screens never change, so every row gets its turn.
class Recorder : public KeyBindingActions {
public:
    int32_t executeCommand(int32_t, int32_t) override { return kDesk; }
    void setToolIdle() override {}
    void toggleUserMenu(int32_t) override {}
    void movePointer(int32_t, int32_t) override {}
    void pickShade() override {}
};

KeyBindingResult press(const Chord& chord) {
    uint8_t keys[256] = {};
    keys[KeyCtrl] = chord.ctrl ? 1 : 0;
    keys[KeyAlt] = chord.alt ? 1 : 0;
    keys[KeyLeftShift] = chord.shift ? 1 : 0;
    keys[chord.key] = 1;
    // Two frames, so that the steps and Shift+1 and Shift+2 are live.
    const KeyBindingState state{kDesk, 2, true, 400, 300};
    Recorder recorder;
    return runKeyBindings(keys, state, recorder);
}

// Keys some help texts name that the desk's rows do not run: the step itself watches F12 and
// Alt+F4 in every screen mode for Exit LMV, Alt+Tab belongs to the window system, and the Tab
// that the help of Toggle GUI names runs nothing.
bool runOutsideTheRows(int32_t command) {
    return command == CmdExitLmv || command == CmdMinimize || command == CmdToggleGui;
}

// The two skipping steps name the keys that run the plain steps with the option that skips.
RanCommand whatItsKeysRun(int32_t command) {
    if (command == CmdStepBackSkippingClones) return {CmdStepBack, StepSkippingClones};
    if (command == CmdStepForwardSkippingClones) return {CmdStepForward, StepSkippingClones};
    return {command, 0};
}

TEST(KeyLabels, EveryKeyAHelpTextNamesRunsItsCommandAndNothingElse) {
    int named = 0;
    for (const CommandInfo& row : g_commandTable) {
        const int32_t id = row.id;
        if (row.name == nullptr || runOutsideTheRows(id)) continue;
        const RanCommand expected = whatItsKeysRun(id);
        for (const Chord& chord : helpChords(id)) {
            SCOPED_TRACE(std::string(row.name) + " " + row.help);
            ++named;
            const KeyBindingResult run = press(chord);
            ASSERT_EQ(1, run.commandCount) << chord;
            EXPECT_EQ(expected.id, run.commands[0].id) << chord;
            EXPECT_EQ(expected.option, run.commands[0].option) << chord;
        }
    }
    EXPECT_GT(named, 0) << "the help texts name their keys";
}

TEST(KeyLabels, EveryCommandKeyOfTheBindingsIsNamedInTheHelpOfItsCommand) {
    for (const KeyBinding& binding : g_keyBindings) {
        const BindingAction& action = binding.action;
        if (action.kind != ActionKind::Command && action.kind != ActionKind::IdleToolCommand)
            continue;
        int32_t command = action.value;
        if (action.option == StepSkippingClones && command == CmdStepBack) {
            command = CmdStepBackSkippingClones;
        } else if (action.option == StepSkippingClones && command == CmdStepForward) {
            command = CmdStepForwardSkippingClones;
        } else if (action.option != 0) {
            // The help texts name the keys of each command's plain form only (Ctrl+Insert and
            // Ctrl+PageUp run their commands at the clone run).
            continue;
        }
        for (const KeyTest& test : binding.keys) {
            if (test.key == 0) continue;
            Chord chord;
            chord.ctrl = binding.modifiers.ctrl == Held::Yes || test.modifiers.ctrl == Held::Yes;
            chord.alt = binding.modifiers.alt == Held::Yes || test.modifiers.alt == Held::Yes;
            chord.shift = binding.modifiers.shift == Held::Yes || test.modifiers.shift == Held::Yes;
            chord.key = test.key;
            EXPECT_EQ(1u, helpChords(command).count(chord))
                << commandInfo(command)->name << " does not name " << chord;
        }
    }
}

// Every key of the key table has a name of its own, and every name one key.
TEST(KeyLabels, TheKeyTableNamesEachKeyOnce) {
    std::set<int> codes;
    for (const KeyName& key : kKeyNames) {
        EXPECT_TRUE(codes.insert(key.code).second) << key.name;
        EXPECT_GT(key.code, 0) << key.name;
        EXPECT_LT(key.code, 256) << key.name;
    }
    EXPECT_EQ(codes.size(), keyNames().size()) << "two keys share a name";
}

TEST(KeyLabels, TheSetupListNamesTheKeysTheHelpNames) {
    for (const SetupListEntry& entry : g_setupCommandList) {
        if (entry.commandId == CmdNone) continue;
        SCOPED_TRACE(entry.name);
        const std::string_view help = helpKeyLabel(commandInfo(entry.commandId)->help);
        if (help.empty()) {
            EXPECT_STREQ(" ", entry.keys);
        } else {
            EXPECT_EQ(helpChords(entry.commandId), chordsOf(entry.keys)) << entry.keys;
            // Nothing cut short: the text ends with its last key.
            EXPECT_EQ(']', std::string_view(entry.keys).back()) << entry.keys;
        }
    }
}

TEST(KeyLabels, HelpKeyLabelIsTheBracketedKeysBeforeTheColon) {
    EXPECT_EQ("[Ctrl O]", helpKeyLabel(" [Ctrl O]: Load an animation"));
    EXPECT_EQ("[1]/[Left]/[Up]", helpKeyLabel(" [1]/[Left]/[Up]: Flip one frame back"));
    EXPECT_EQ("[Alt S]", helpKeyLabel("[Alt S]: Save my animation"));
    EXPECT_EQ("[V]", helpKeyLabel(" [V]: "));
    for (const char* none :
         {": Save my Cutout", "Null", "(Move cutout)", "", " [Unclosed", " [A] no colon"}) {
        EXPECT_EQ("", helpKeyLabel(none)) << none;
    }
    EXPECT_EQ("", helpKeyLabel(nullptr));
}

}  // namespace
