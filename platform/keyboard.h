#pragma once
// The keyboard: a table of which keys are down and a queue of key presses, both indexed by PC
// set-1 scan codes. On Windows a thread keyboard hook filled them; here the SDL
// event pump hands every key event to onSdlKeyEvent between two steps, so the table and the
// queue never change while a step runs.
//
// Key index: the scan code of the key's position on a US keyboard. The ten keys of the
// navigation block that the numeric keypad shares keep 71..82 as dedicated keys (Home 71,
// Up 72, Page Up 73, Left 75, Right 77, End 79, Down 80, Page Down 81, Insert 82) and come from
// the keypad at code + 128 (keypad 7 199 .. keypad 0 210), whatever Num Lock says. Left and
// right Ctrl both give 29, left and right Alt both 56.
//
// Consumers clear an entry of g_keyDown when they act on it, so one press triggers one action;
// the modifiers (29, 42, 54, 56) are only read.
//
// Each queued press also carries the character that the keyboard layout gives for it (what is
// printed on the key, with Shift and AltGr as they were held), as SDL reports it with Unicode
// translation on: the text fields type that character, while every key binding stays on the
// key's position.

#include <cstdint>

#include "engine/input_record.h"
#include "engine/key_codes.h"

// The pump record's key table and queue under the names the key events are written by
// (applyKeyEvent); the step and popKey read the record itself.
// 1 while the key is down (set again by auto-repeat), 0 after its release.
extern uint8_t (&g_keyDown)[256];
// The ring of key presses: the next slot to fill, and how many wait.
extern int32_t (&g_keyQueue)[kKeyQueueSize];
// The character of each queued press in the layout, 0 when the layout gives none or it is not
// known (a press made by the program itself, or a display without Unicode translation).
extern int32_t (&g_keyQueueTyped)[kKeyQueueSize];
extern int32_t& g_keyQueueWrite;
extern int32_t& g_keyQueueCount;

// Clears the table and the queue, hands the SDL event pump our key handler and gives the
// widgets of every GuiScreen the queue and the table. Gives 1; it cannot fail here.
int installKeyboardHook();
// Takes the handler away from the pump (at exit and after a failed start).
void removeKeyboardHook();

// The oldest queued key index, removed from the queue; 0 when the queue is empty.
int popKey();
// The same, with the character the layout gives for that press in *typed (0 when none).
int popKeyTyped(int32_t* typed);
// Empties the queue; the table keeps its entries.
void flushKeyQueue();
// Every key counts as up: the input focus went elsewhere, and the releases that follow will
// not reach us.
void clearKeyTable();

// The key index of an SDL 1.2 key symbol (SDLKey), 0 for keys without one.
int scanCodeFromKeysym(int sym);
// One key event: a press or an auto-repeat (down) or a release. A down event queues the key,
// with the character `typed` that the layout gives for it, when fewer than 64 presses wait;
// index 0 and indices beyond the table do nothing.
void applyKeyEvent(int index, bool down, int32_t typed = 0);
// Ctrl and Alt from the SDL modifier state (KMOD_CTRL, KMOD_ALT), so that a modifier released
// while another window had the focus does not stay down.
void refreshModifierKeys(unsigned modState);
// The pump's key handler: an SDL_KEYDOWN or SDL_KEYUP event.
void onSdlKeyEvent(const void* sdlEvent);
// The window got the keyboard: the keys that SDL's key state (SDL_GetKeyState: `count`
// entries by key symbol) shows down now went down while another window had it. Until each is
// released, its presses and repeats are not taken and keyHeld does not count it; its release
// is an ordinary release.
void ignoreKeysDownAtFocus(const uint8_t* keyState, int count);
// Called after ignoreKeysDownAtFocus as the keyboard's arrival is read from SDL's queue: SDL
// takes in all it has read at once, so a key pressed just after the arrival already shows down
// in its key state; its press, still queued behind the arrival, went down after it and counts.
void countPressesQueuedAfterFocus();
// Whether Caps Lock is on (KMOD_CAPS of the SDL modifier state).
bool capsLockOn();
// Whether a key is held down on the keyboard, whether or not its table entry was cleared by
// the code that acted on it (the lock keys do not count: they stay down while locked).
bool keyHeld();
