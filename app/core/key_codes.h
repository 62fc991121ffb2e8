#pragma once
// The names of the keys that the program reads: indices into the key table, which are the PC
// set-1 scan codes of the keys' positions on a US keyboard. The digit keys are those of the main
// row; the arrow and editing cluster keeps its own codes, and the keypad's copies of them are
// KeyKeypadOffset higher. Left and right Ctrl share one code, as do left and right Alt.

enum KeyCode : int {
    KeyEsc = 1,
    Key1 = 2, Key2 = 3, Key3 = 4, Key4 = 5, Key5 = 6,
    Key6 = 7, Key7 = 8, Key8 = 9, Key9 = 10, Key0 = 11,
    KeyBackspace = 14,
    KeyTab = 15,
    KeyQ = 16, KeyR = 19, KeyY = 21, KeyU = 22, KeyO = 24, KeyP = 25,
    KeyEnter = 28,
    KeyCtrl = 29,
    KeyA = 30, KeyS = 31, KeyF = 33, KeyG = 34, KeyH = 35, KeyL = 38,
    KeyLeftShift = 42,
    KeyBackslash = 43,
    KeyZ = 44, KeyX = 45, KeyC = 46, KeyV = 47, KeyB = 48, KeyN = 49, KeyM = 50,
    KeyComma = 51,
    KeyFullStop = 52,
    KeySlash = 53,
    KeyRightShift = 54,
    KeyAlt = 56,
    KeySpace = 57,
    KeyF1 = 59, KeyF2 = 60, KeyF3 = 61, KeyF4 = 62, KeyF5 = 63, KeyF6 = 64,
    KeyF8 = 66, KeyF9 = 67, KeyF10 = 68,
    KeyHome = 71, KeyUp = 72, KeyPageUp = 73, KeyLeft = 75,
    KeyCentre = 76,  // the middle of the cluster, which only the keypad has: its 5
    KeyRight = 77,
    KeyKeypadPlus = 78,
    KeyEnd = 79, KeyDown = 80, KeyPageDown = 81, KeyInsert = 82, KeyDelete = 83,
    KeyF11 = 87, KeyF12 = 88,
    KeyKeypadOffset = 128,  // added to 71..82 for the keypad keys
};
