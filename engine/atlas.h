#pragma once
// Named rectangles of the interface atlas (gui_92.raw): the pieces that the picture generator
// paints and the drawing code cuts out, each written once here. Rectangles are (x, y, width,
// height) in atlas pixels.

#include <cstdint>

struct AtlasRect {
    int x, y, w, h;
};

enum AtlasPiece : int {
    // The text caret of the input fields: the top-left 2 x 8 of the Load icon.
    AtlasCaret,
    // The pointer sprites.
    AtlasCrosshair,
    AtlasHand,
    AtlasArrow,  // also the desk magnifier in a window and the full screens' pointer
    AtlasPen,
    AtlasSelection,
    AtlasScissors,
    AtlasSheet,
    AtlasCloud,
    AtlasFullScreenMagnifier,
    // The light setup knob's glow: the whole image around a slot knob grabbed by the knob, its
    // shorter crop for a slot knob grabbed by the track, and its narrower crop for the tint.
    AtlasKnobGlow,
    AtlasKnobGlowShort,
    AtlasKnobGlowNarrow,
    // The slider thumb, also the requester's scrollbar thumb: a 15-row top cap, two rows that
    // tile, a 15-row bottom cap. The held thumb is the same shape.
    AtlasThumb,
    AtlasThumbHeld,
    kAtlasPieceCount,
};

inline constexpr AtlasRect kAtlasPieces[kAtlasPieceCount] = {
    {0, 32, 2, 8},       // AtlasCaret
    {347, 416, 15, 15},  // AtlasCrosshair
    {215, 414, 18, 17},  // AtlasHand
    {268, 416, 15, 17},  // AtlasArrow
    {460, 383, 14, 11},  // AtlasPen
    {443, 383, 13, 13},  // AtlasSelection
    {417, 380, 11, 18},  // AtlasScissors
    {502, 383, 18, 12},  // AtlasSheet
    {240, 408, 20, 32},  // AtlasCloud
    {481, 380, 13, 19},  // AtlasFullScreenMagnifier
    {293, 467, 26, 39},  // AtlasKnobGlow
    {293, 471, 26, 30},  // AtlasKnobGlowShort
    {296, 467, 20, 39},  // AtlasKnobGlowNarrow
    {445, 332, 16, 32},  // AtlasThumb
    {461, 332, 16, 32},  // AtlasThumbHeld
};

constexpr const AtlasRect& atlasRect(AtlasPiece piece) { return kAtlasPieces[piece]; }

// The rows of the slider thumb: its top cap, the two rows that tile and its bottom cap.
constexpr int kThumbCapRows = 15;
constexpr int kThumbTileRows = 2;
