#pragma once
// The byte tables through which every stroke pixel and every stamped cutout pixel is combined
// with the pixel already on the sheet: new = table[old * 256 + ink]. Built once at start-up.

#include <cstdint>

constexpr int kBlendTableSize = 65536;

// Pen strokes and cutout stamping: blank ink changes nothing, black covers blue, blue never
// marks black, otherwise the old class with the darker lightness.
extern uint8_t g_blendDraw[kBlendTableSize];
// Pen with Shift while the pen is blue: black lines under the stroke turn blue; lays no ink.
extern uint8_t g_blendToBlue[kBlendTableSize];
// Pen with Shift in any other colour: blue lines turn black (0xBF stays); lays no ink.
extern uint8_t g_blendToBlack[kBlendTableSize];
// Eraser, ink 0x40 + strength: lifts lines to the lighter lightness, clears to blank above 56.
extern uint8_t g_blendErase[kBlendTableSize];
// Drawing pixel to the interface colour of the clone-thumbnail ramps (32..47 and 48..62).
extern uint8_t g_cloneRemap[256];

// The rules, one pixel at a time.
uint8_t blendDrawPixel(uint8_t old, uint8_t ink);
uint8_t blendToBluePixel(uint8_t old, uint8_t ink);
uint8_t blendToBlackPixel(uint8_t old, uint8_t ink);
uint8_t blendErasePixel(uint8_t old, uint8_t ink);
uint8_t cloneRemapPixel(uint8_t pixel);

// Fill one table of kBlendTableSize bytes from its rule.
void buildBlendDraw(uint8_t* table);
void buildBlendToBlue(uint8_t* table);
void buildBlendToBlack(uint8_t* table);
void buildBlendErase(uint8_t* table);
void buildCloneRemap(uint8_t* table);

// Fill the five globals.
void buildBlendTables();
