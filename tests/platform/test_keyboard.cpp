// The key table and queue: the positional scan-code table, presses and auto-repeat through the
// installed pump handler, the full queue, Ctrl and Alt folding, and the focus loss.

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace {

// The tests run an active program, as the start-up leaves it.
[[maybe_unused]] const bool kActive = [] {
    pumpInput().active = 1;
    return true;
}();

// A key event as SDL reports it, with the modifier state at that key.
SDL_Event keyEvent(SDLKey sym, bool down, SDLMod mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(g_screen.open());
        ASSERT_TRUE(g_screen.setVideoMode(800, 600, 8));
        SDL_SetModState(KMOD_NONE);
        ASSERT_EQ(1, installKeyboardHook());
    }
    void TearDown() override {
        removeKeyboardHook();
        clearKeyTable();
        flushKeyQueue();
        SDL_SetModState(KMOD_NONE);
        g_screen.close();
        input.inputFocus = 1;
        input.mouseFocus = 1;
        input.active = 1;
    }

    // The record the pump and the keyboard write.
    InputRecord& input = pumpInput();

    // As the pump hands a key event over.
    void send(SDLKey sym, bool down, SDLMod mod = KMOD_NONE) {
        SDL_Event e = keyEvent(sym, down, mod);
        onSdlKeyEvent(&e);
    }
};

TEST(KeyTable, LettersDigitsAndFunctionKeysByPosition) {
    EXPECT_EQ(1, scanCodeFromKeysym(SDLK_ESCAPE));
    EXPECT_EQ(2, scanCodeFromKeysym(SDLK_1));
    EXPECT_EQ(11, scanCodeFromKeysym(SDLK_0));
    EXPECT_EQ(14, scanCodeFromKeysym(SDLK_BACKSPACE));
    EXPECT_EQ(15, scanCodeFromKeysym(SDLK_TAB));
    EXPECT_EQ(16, scanCodeFromKeysym(SDLK_q));
    EXPECT_EQ(21, scanCodeFromKeysym(SDLK_y));
    EXPECT_EQ(28, scanCodeFromKeysym(SDLK_RETURN));
    EXPECT_EQ(30, scanCodeFromKeysym(SDLK_a));
    EXPECT_EQ(49, scanCodeFromKeysym(SDLK_n));
    EXPECT_EQ(50, scanCodeFromKeysym(SDLK_m));
    EXPECT_EQ(51, scanCodeFromKeysym(SDLK_COMMA));
    EXPECT_EQ(52, scanCodeFromKeysym(SDLK_PERIOD));
    EXPECT_EQ(42, scanCodeFromKeysym(SDLK_LSHIFT));
    EXPECT_EQ(54, scanCodeFromKeysym(SDLK_RSHIFT));
    EXPECT_EQ(57, scanCodeFromKeysym(SDLK_SPACE));
    EXPECT_EQ(59, scanCodeFromKeysym(SDLK_F1));
    EXPECT_EQ(62, scanCodeFromKeysym(SDLK_F4));
    EXPECT_EQ(67, scanCodeFromKeysym(SDLK_F9));
    EXPECT_EQ(68, scanCodeFromKeysym(SDLK_F10));
    EXPECT_EQ(87, scanCodeFromKeysym(SDLK_F11));
    EXPECT_EQ(88, scanCodeFromKeysym(SDLK_F12));
    EXPECT_EQ(0, scanCodeFromKeysym(SDLK_UNKNOWN));
}

TEST(KeyTable, ModifiersFoldLeftAndRight) {
    EXPECT_EQ(29, scanCodeFromKeysym(SDLK_LCTRL));
    EXPECT_EQ(29, scanCodeFromKeysym(SDLK_RCTRL));
    EXPECT_EQ(56, scanCodeFromKeysym(SDLK_LALT));
    EXPECT_EQ(56, scanCodeFromKeysym(SDLK_RALT));
}

TEST(KeyTable, NavigationBlockKeepsItsCodesAndTheKeypadAdds128) {
    const struct {
        SDLKey navigation;
        SDLKey keypad;
        int code;
    } pairs[] = {
        {SDLK_HOME, SDLK_KP7, 71}, {SDLK_UP, SDLK_KP8, 72},       {SDLK_PAGEUP, SDLK_KP9, 73},
        {SDLK_LEFT, SDLK_KP4, 75}, {SDLK_RIGHT, SDLK_KP6, 77},    {SDLK_END, SDLK_KP1, 79},
        {SDLK_DOWN, SDLK_KP2, 80}, {SDLK_PAGEDOWN, SDLK_KP3, 81}, {SDLK_INSERT, SDLK_KP0, 82},
    };
    for (const auto& p : pairs) {
        EXPECT_EQ(p.code, scanCodeFromKeysym(p.navigation)) << p.code;
        EXPECT_EQ(p.code + 128, scanCodeFromKeysym(p.keypad)) << p.code;
    }
    EXPECT_EQ(204, scanCodeFromKeysym(SDLK_KP5));
    EXPECT_EQ(83, scanCodeFromKeysym(SDLK_DELETE));
    EXPECT_EQ(83, scanCodeFromKeysym(SDLK_KP_PERIOD));
    EXPECT_EQ(28, scanCodeFromKeysym(SDLK_KP_ENTER));
    EXPECT_EQ(53, scanCodeFromKeysym(SDLK_KP_DIVIDE));
}

TEST_F(KeyboardTest, InstallClearsTheTableAndTheQueue) {
    send(SDLK_a, true);
    ASSERT_EQ(1, input.keys.down[30]);
    ASSERT_EQ(1, input.keys.count);
    ASSERT_EQ(1, installKeyboardHook());
    EXPECT_EQ(0, input.keys.down[30]);
    EXPECT_EQ(0, input.keys.count);
    EXPECT_EQ(0, popKey(input.keys));
}

TEST_F(KeyboardTest, PressQueuesReleaseDoesNot) {
    send(SDLK_KP7, true);
    EXPECT_EQ(1, input.keys.down[199]);
    send(SDLK_KP7, false);
    EXPECT_EQ(0, input.keys.down[199]);
    send(SDLK_HOME, true);
    EXPECT_EQ(1, input.keys.down[71]);
    EXPECT_EQ(199, popKey(input.keys));
    EXPECT_EQ(71, popKey(input.keys));
    EXPECT_EQ(0, popKey(input.keys));
}

TEST_F(KeyboardTest, AutoRepeatQueuesEachRepeat) {
    for (int i = 0; i < 3; ++i) send(SDLK_x, true);
    EXPECT_EQ(1, input.keys.down[45]);
    EXPECT_EQ(3, input.keys.count);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(45, popKey(input.keys));
    send(SDLK_x, false);
    EXPECT_EQ(0, input.keys.down[45]);
    EXPECT_EQ(0, popKey(input.keys));
}

TEST_F(KeyboardTest, The65thPressIsDropped) {
    const SDLKey keys[] = {SDLK_a, SDLK_b, SDLK_c, SDLK_d};
    const int codes[] = {30, 48, 46, 32};
    for (int i = 0; i < 65; ++i) send(keys[i % 4], true);
    EXPECT_EQ(64, input.keys.count);
    for (int i = 0; i < 64; ++i) ASSERT_EQ(codes[i % 4], popKey(input.keys)) << i;
    EXPECT_EQ(0, popKey(input.keys));
    // The ring wraps: presses after the drain are queued again.
    send(SDLK_q, true);
    EXPECT_EQ(16, popKey(input.keys));
}

// The layout's character rides with the press it belongs to; the key index stays the position.
// Here: the key at the US ';' position of a German layout with Shift (':' is printed there for
// the text fields, while the bindings see 39), then 'y' at the US 'z' position.
TEST_F(KeyboardTest, EachPressCarriesTheCharacterTheLayoutGives) {
    SDL_Event colon = keyEvent(SDLK_SEMICOLON, true, KMOD_LSHIFT);
    colon.key.keysym.unicode = ':';
    onSdlKeyEvent(&colon);
    SDL_Event y = keyEvent(SDLK_z, true);
    y.key.keysym.unicode = 'y';
    onSdlKeyEvent(&y);
    send(SDLK_z, false);
    send(SDLK_HOME, true);
    int32_t typed = -1;
    EXPECT_EQ(39, popKeyTyped(input.keys, &typed));
    EXPECT_EQ(':', typed);
    EXPECT_EQ(44, popKeyTyped(input.keys, &typed));
    EXPECT_EQ('y', typed);
    EXPECT_EQ(71, popKeyTyped(input.keys, &typed));
    EXPECT_EQ(0, typed);
    EXPECT_EQ(0, popKeyTyped(input.keys, &typed));
    EXPECT_EQ(0, typed);
}

TEST_F(KeyboardTest, FlushEmptiesTheQueueButKeepsTheTable) {
    send(SDLK_y, true);
    flushKeyQueue(input.keys);
    EXPECT_EQ(0, popKey(input.keys));
    EXPECT_EQ(1, input.keys.down[21]);
}

TEST_F(KeyboardTest, KeypadKeysNeverMarkShift) {
    send(SDLK_KP5, true);
    send(SDLK_KP5, false);
    send(SDLK_KP0, true);
    EXPECT_EQ(0, input.keys.down[42]);
}

// Ctrl and Alt follow the modifier state that each key event carries.
TEST_F(KeyboardTest, CtrlAndAltFoldAndFollowTheModifierState) {
    send(SDLK_RCTRL, true, KMOD_RCTRL);
    EXPECT_EQ(1, input.keys.down[29]);
    send(SDLK_q, true, KMOD_RCTRL);
    EXPECT_EQ(1, input.keys.down[29]);
    // Ctrl went up while another window had the keys: the next key brings 29 down to date.
    send(SDLK_q, true, KMOD_NONE);
    EXPECT_EQ(0, input.keys.down[29]);
    // Releasing one Alt while the other is held keeps 56.
    send(SDLK_RALT, true, static_cast<SDLMod>(KMOD_LALT | KMOD_RALT));
    send(SDLK_RALT, false, KMOD_LALT);
    EXPECT_EQ(1, input.keys.down[56]);
    send(SDLK_LALT, false, KMOD_NONE);
    EXPECT_EQ(0, input.keys.down[56]);
}

// A chord pressed and released within one pass of the pump: the pass ends before the first
// release, so a step sees the chord down, and each key sees Ctrl as it was at that key (SDL has
// already taken in the releases when the pump reads the presses).
TEST_F(KeyboardTest, ChordWithinOnePassIsSeenDownWithItsModifier) {
    SDL_SetModState(KMOD_NONE);
    const SDL_Event chord[] = {
        keyEvent(SDLK_LCTRL, true, KMOD_LCTRL), keyEvent(SDLK_z, true, KMOD_LCTRL),
        keyEvent(SDLK_z, false, KMOD_LCTRL), keyEvent(SDLK_LCTRL, false, KMOD_NONE)};
    for (SDL_Event e : chord) ASSERT_EQ(0, SDL_PushEvent(&e));
    pumpSdlEvents();
    EXPECT_EQ(1, input.keys.down[29]);
    EXPECT_EQ(1, input.keys.down[44]);
    pumpSdlEvents();
    EXPECT_EQ(0, input.keys.down[29]);
    EXPECT_EQ(0, input.keys.down[44]);
}

// Auto-repeat of a held key does not end a pass: the repeats of one pass are read together.
TEST_F(KeyboardTest, RepeatsOfAHeldKeyAreReadInOnePass) {
    for (int i = 0; i < 3; ++i) {
        SDL_Event e = keyEvent(SDLK_RIGHT, true);
        ASSERT_EQ(0, SDL_PushEvent(&e));
    }
    pumpSdlEvents();
    EXPECT_EQ(1, input.keys.down[77]);
    EXPECT_EQ(3, input.keys.count);
}

// A held key comes again by the pump's clock until it is released; a tap whose press and
// release came in one pass never does, and neither does a held modifier.
TEST_F(KeyboardTest, AHeldKeyRepeatsUntilReleasedATapNever) {
    const auto queuedAfterTheRepeatDelay = [this](std::initializer_list<SDL_Event> events) {
        flushKeyQueue(input.keys);
        for (SDL_Event e : events) EXPECT_EQ(0, SDL_PushEvent(&e));
        pumpSdlEvents();
        pumpSdlEvents();
        SDL_Delay(400);  // past the repeat delay: what should not come has had its time
        pumpSdlEvents();
        return input.keys.count;
    };
    EXPECT_EQ(
        1, queuedAfterTheRepeatDelay({keyEvent(SDLK_INSERT, true), keyEvent(SDLK_INSERT, false)}));
    EXPECT_EQ(0, input.keys.down[82]);
    EXPECT_EQ(1, queuedAfterTheRepeatDelay({keyEvent(SDLK_LSHIFT, true, KMOD_LSHIFT)}));
    SDL_Event up = keyEvent(SDLK_LSHIFT, false);
    ASSERT_EQ(0, SDL_PushEvent(&up));
    pumpSdlEvents();

    EXPECT_EQ(2, queuedAfterTheRepeatDelay({keyEvent(SDLK_RIGHT, true)}))
        << "held past the delay: one repeat";
    const Uint32 end = SDL_GetTicks() + 2000;
    while (input.keys.count < 4 && SDL_GetTicks() < end) {
        SDL_Delay(5);
        pumpSdlEvents();
    }
    EXPECT_EQ(4, input.keys.count) << "the repeats go on while the key is held";
    EXPECT_EQ(1, queuedAfterTheRepeatDelay({keyEvent(SDLK_RIGHT, false), keyEvent(SDLK_a, true),
                                            keyEvent(SDLK_a, false)}))
        << "released: no more repeats";
    for (int code; (code = popKey(input.keys)) != 0;) EXPECT_EQ(30, code);
}

TEST_F(KeyboardTest, CapsLockFromTheModifierState) {
    SDL_SetModState(KMOD_CAPS);
    EXPECT_TRUE(capsLockOn());
    SDL_SetModState(KMOD_NONE);
    EXPECT_FALSE(capsLockOn());
}

// The pump hands key events to the installed handler, and a lost focus clears the table.
TEST_F(KeyboardTest, PumpFeedsTheTableAndFocusLossClearsIt) {
    SDL_Event e = keyEvent(SDLK_F12, true);
    ASSERT_EQ(0, SDL_PushEvent(&e));
    e = keyEvent(SDLK_a, true);
    ASSERT_EQ(0, SDL_PushEvent(&e));
    pumpSdlEvents();
    EXPECT_EQ(1, input.keys.down[88]);
    EXPECT_EQ(1, input.keys.down[30]);
    EXPECT_EQ(2, input.keys.count);

    SDL_Event lost{};
    lost.type = SDL_ACTIVEEVENT;
    lost.active.gain = 0;
    lost.active.state = SDL_APPINPUTFOCUS;
    ASSERT_EQ(0, SDL_PushEvent(&lost));
    pumpSdlEvents();
    EXPECT_EQ(0, input.inputFocus);
    EXPECT_EQ(0, input.keys.down[88]);
    EXPECT_EQ(0, input.keys.down[30]);
}

// A key that was down when the window got the keyboard (the Enter that answered a start-up
// box, still held as the desk comes) went down elsewhere: SDL's press of it and its repeats
// are not taken, its release is, and from then on it is an ordinary key. Other keys are not
// touched, and the next time the keyboard comes only the keys down then are ignored.
TEST_F(KeyboardTest, KeysDownWhenTheKeyboardComesCountAsUpUntilReleased) {
    uint8_t state[SDLK_LAST] = {};
    state[SDLK_RETURN] = 1;
    state[SDLK_CAPSLOCK] = 1;
    ignoreKeysDownAtFocus(state, SDLK_LAST);
    for (int i = 0; i < 3; ++i) send(SDLK_RETURN, true);
    EXPECT_EQ(0, input.keys.down[28]);
    EXPECT_EQ(0, input.keys.count);
    send(SDLK_F11, true);
    EXPECT_EQ(1, input.keys.down[87]);
    EXPECT_EQ(87, popKey(input.keys));
    send(SDLK_RETURN, false);
    EXPECT_EQ(0, input.keys.down[28]);
    send(SDLK_RETURN, true);
    EXPECT_EQ(1, input.keys.down[28]);
    EXPECT_EQ(28, popKey(input.keys));
    send(SDLK_RETURN, false);

    // A later arrival of the keyboard with nothing down ignores nothing.
    ignoreKeysDownAtFocus(state, SDLK_LAST);
    uint8_t nothing[SDLK_LAST] = {};
    ignoreKeysDownAtFocus(nothing, SDLK_LAST);
    send(SDLK_RETURN, true);
    EXPECT_EQ(1, input.keys.down[28]);
    // Caps Lock stays down while locked and is never ignored.
    ignoreKeysDownAtFocus(state, SDLK_LAST);
    send(SDLK_CAPSLOCK, true);
    EXPECT_EQ(1, input.keys.down[58]);
}

// The keyboard's arrival and a key pressed just after it read in one pass: SDL's key state shows
// the key down already, but its press is still queued behind the arrival, so it counts.
TEST_F(KeyboardTest, AKeyPressedJustAfterTheKeyboardCameCounts) {
    uint8_t state[SDLK_LAST] = {};
    state[SDLK_y] = 1;
    state[SDLK_RETURN] = 1;
    SDL_Event e = keyEvent(SDLK_y, true);
    ASSERT_EQ(0, SDL_PushEvent(&e));
    ignoreKeysDownAtFocus(state, SDLK_LAST);
    countPressesQueuedAfterFocus();
    pumpSdlEvents();
    EXPECT_EQ(1, input.keys.down[21]);
    EXPECT_EQ(21, popKey(input.keys));
    // Enter, down without a press queued, went down before the keyboard came.
    send(SDLK_RETURN, true);
    EXPECT_EQ(0, input.keys.down[28]);
    send(SDLK_RETURN, false);
}

TEST_F(KeyboardTest, RemovedHookLeavesTheTableAlone) {
    removeKeyboardHook();
    SDL_Event e = keyEvent(SDLK_a, true);
    ASSERT_EQ(0, SDL_PushEvent(&e));
    pumpSdlEvents();
    EXPECT_EQ(0, input.keys.down[30]);
    EXPECT_EQ(0, input.keys.count);
}

}  // namespace
