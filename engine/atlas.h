#pragma once
// Named rectangles of the interface atlas (gui_92.raw): the pieces that the picture generator
// paints and the drawing code cuts out, each written once here. Rectangles are (x, y, width,
// height) in atlas pixels. Every pixel the generator paints lies in one cell: a piece, a cell
// that several pieces are cut from (the last section), or a command icon's cell of the command
// table; the generator's cell check (lmv_gfx_generator --check-cells, the atlas_cells test)
// fails when a drawing paints outside its cell, two drawings paint one pixel, or two cells
// overlap.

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
    // ---- The bars ----
    AtlasTopBar,          // the top bar's background with its unlit buttons
    AtlasGotoPromptBar,   // the left of the top bar, under the go-to prompt
    AtlasYesNoPromptBar,  // the part of the top bar under the yes/no prompt
    AtlasBoardPromptBar,  // the left of the top bar, under the board-area prompt
    AtlasBottomBar,       // the bottom bar's background with the ruler's track
    // ---- The top bar's state pieces, 12 rows high ----
    AtlasUserMenuLit,  // user-menu button 1 lit; buttons 2..4 follow kUserMenuLitPitch apart
    AtlasUserMenuLit2,
    AtlasUserMenuLit3,
    AtlasUserMenuLit4,
    AtlasSetupLit,    // the setup button held
    AtlasStateBlank,  // the empty slot; its 12, 13 and 15 wide cuts are whole
    AtlasPenBlack,
    AtlasPenBlue,
    AtlasPenRed,
    AtlasPenEraser,
    AtlasLightOff,
    AtlasLightOn,
    AtlasLayoutOff,
    AtlasLayoutOn,
    AtlasSoundNoOutput,
    AtlasSoundPlaying,
    AtlasSoundMuted,
    // ---- The ruler's markers on the bottom bar ----
    AtlasRulerCurrent,
    AtlasRulerCurrentDragged,
    AtlasRulerStart,
    AtlasRulerStartDragged,  // its first three columns are the end marker's last three
    AtlasRulerEnd,
    AtlasRulerEndDragged,
    // ---- The frame strip ----
    AtlasStripRowBar,         // the right edge of a row
    AtlasStripRowBarTall,     // the same for the current and the previous row
    AtlasStripSeparator,      // the line under a row; its right end is the row bar's foot
    AtlasStripSeparatorTall,  // the three rows under the current and the previous row
    AtlasStripRangeBar,       // the left edge of a row inside the range
    AtlasStripRangeBarFoot,   // its two more rows under the two tall rows
    AtlasStripStartCap,       // above the first frame
    AtlasStripEndCap,         // below the last frame
    AtlasStripStartMarker,
    AtlasStripStartMarkerDragged,  // its first three rows are the end marker's last three
    AtlasStripEndMarker,
    AtlasStripEndMarkerDragged,
    AtlasStripSecondTick,   // a whole second
    AtlasStripCurrentMark,  // over the current frame's thumbnail
    // ---- The tool column's arrows, also the setup screen's ----
    AtlasArrowUp,
    AtlasArrowUpHeld,
    AtlasArrowDown,
    AtlasArrowDownHeld,
    // ---- The pen panel's tracks ----
    AtlasPenTracks,  // size (left half) and shade (right half)
    AtlasEraserSizeTrack,
    AtlasEraserShadeTrack,
    // ---- The switch, also the check box ----
    AtlasSwitchOff,
    AtlasSwitchOn,
    AtlasSwitchOffPressed,
    AtlasSwitchOnPressed,
    // ---- The text strip: text fields, label buttons and title tabs, plain and lit ----
    AtlasTextStrip,  // the whole strip; a title tab is its left part
    AtlasTextStripLit,
    AtlasFieldLeft,
    AtlasFieldMiddle,  // tiled
    AtlasFieldRight,
    AtlasFieldLitLeft,
    AtlasFieldLitMiddle,
    AtlasFieldLitRight,
    // ---- The icon-button face, whose frame also frames the panels ----
    AtlasIconFace,
    AtlasIconFacePressed,
    AtlasPanelTopLeft,
    AtlasPanelTopRight,
    AtlasPanelBottomRight,
    AtlasPanelBottomLeft,
    AtlasPanelTop,  // edges, each tiled every 4 pixels
    AtlasPanelBottom,
    AtlasPanelLeft,
    AtlasPanelRight,
    // ---- Radio buttons: a left cap, a middle tile and a right cap, kRadioPieceWidth each ----
    AtlasRadioSelected,
    AtlasRadioIdle,
    AtlasRadioPressed,
    // ---- The scroller ----
    AtlasScrollerLeft,
    AtlasScrollerMiddle,  // tiled
    AtlasScrollerRight,
    AtlasScrollerLeftPressed,
    AtlasScrollerMiddlePressed,
    AtlasScrollerRightPressed,
    AtlasScrollerKnob,
    AtlasScrollerKnobPressed,  // the first of three frames, kScrollerKnobFramePitch apart
    AtlasScrollerKnobPressed2,
    AtlasScrollerKnobPressed3,
    // ---- The title strip and its close box, plain and lit (dragged, or pressed) ----
    AtlasCloseBox,
    AtlasTitleStart,  // the start of a bare bar
    AtlasTitleJoint,  // after a title tab
    AtlasTitleSlice,  // one column, tiled
    AtlasTitleEnd,
    AtlasCloseBoxLit,
    AtlasTitleStartLit,
    AtlasTitleJointLit,
    AtlasTitleSliceLit,
    AtlasTitleEndLit,
    // ---- The tooltip balloon, pointing right or left of its anchor ----
    AtlasBalloonRightTail,   // the end with the tail, at the anchor
    AtlasBalloonRightSlice,  // one column of body, tiled
    AtlasBalloonRightEnd,
    AtlasBalloonLeftEnd,
    AtlasBalloonLeftSlice,
    AtlasBalloonLeftTail,
    // ---- The interface setup screen ----
    AtlasSetupTab,  // user-menu tab 1 selected; tabs 2..4 follow kSetupTabPitch apart
    AtlasSetupTab2,
    AtlasSetupTab3,
    AtlasSetupTab4,
    AtlasSetupTabPointed,  // tab 1 pointed at during a press; tabs 2..4 follow alike
    AtlasSetupTabPointed2,
    AtlasSetupTabPointed3,
    AtlasSetupTabPointed4,
    AtlasTopButtonLeft,  // the top buttons' left end, 2-pixel tile and right end
    AtlasTopButtonTile,
    AtlasTopButtonRight,
    AtlasTopButtonLitLeft,
    AtlasTopButtonLitTile,
    AtlasTopButtonLitRight,
    // ---- The pen-preset marks, copied into the pen-preset icons ----
    AtlasPressureOnMark,
    AtlasPressureOffMark,
    AtlasPenSizeMark,  // the thinnest of kPenSizeMarkCount, kPenSizeMarkPitch apart
    AtlasPenSizeMark2,
    AtlasPenSizeMark3,
    AtlasPenSizeMark4,
    AtlasPenSizeMark5,
    AtlasPenSizeMark6,
    AtlasPenSizeMark7,
    AtlasPenSizeMark8,
    AtlasPenSizeMark9,
    AtlasPenSizeMark10,
    // ---- The light setup screen ----
    AtlasLightTrack,
    AtlasLightKnob,
    // "Store into preset 1", its pressed form kAtlasIconHighlightOffset right of it in the
    // same cell; presets 2..5 follow kStoreLightPresetPitch apart.
    AtlasStoreLightPreset,
    AtlasStoreLightPreset2,
    AtlasStoreLightPreset3,
    AtlasStoreLightPreset4,
    AtlasStoreLightPreset5,
    // ---- The requester's file-kind and folder icons ----
    AtlasSoundFileIcon,
    AtlasCutoutFileIcon,
    AtlasConfigFileIcon,
    AtlasPictureFileIcon,
    AtlasFolderIcon,
    AtlasFolderOpenIcon,
    // ---- Cells that several pieces above are cut from, each painted whole ----
    AtlasLightLayoutColumn,  // the state slots of light and layout, 15 wide
    AtlasRulerRangeMarkers,  // the four range markers of the ruler, which share columns
    AtlasScrollerTrack,      // the scroller's caps and tile, plain
    AtlasScrollerTrackPressed,
    AtlasTitleBar,  // the title strip's start, joint, slice and end, plain
    AtlasTitleBarLit,
    AtlasBalloons,   // both balloons' ends, tails and slices
    AtlasTopButton,  // the top buttons' ends and tile, plain
    AtlasTopButtonLit,
    AtlasStripRowEdges,      // the row bars and the separators under them, which share a foot
    AtlasStripRangeBarTall,  // the range bar and its foot
    AtlasStripRangeMarkers,  // the four range markers of the strip, which share rows
    AtlasGlyphRows,          // the proportional font's three renderings
    AtlasDigitRow,           // the 4 x 5 digit font
    AtlasScissorsArt,        // the scissors sprite's drawing, two columns wider than the sprite cut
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
    // The bars.
    {0, 0, 800, 12},    // AtlasTopBar
    {0, 0, 400, 12},    // AtlasGotoPromptBar
    {8, 1, 500, 11},    // AtlasYesNoPromptBar
    {0, 0, 600, 12},    // AtlasBoardPromptBar
    {0, 588, 800, 12},  // AtlasBottomBar
    // The top bar's state pieces.
    {262, 268, 22, 12},  // AtlasUserMenuLit
    {284, 268, 22, 12},  // AtlasUserMenuLit2
    {306, 268, 22, 12},  // AtlasUserMenuLit3
    {328, 268, 22, 12},  // AtlasUserMenuLit4
    {350, 268, 33, 12},  // AtlasSetupLit
    {283, 285, 13, 12},  // AtlasStateBlank
    {261, 285, 15, 12},  // AtlasPenBlack
    {261, 297, 15, 12},  // AtlasPenBlue
    {261, 309, 15, 12},  // AtlasPenRed
    {261, 321, 15, 12},  // AtlasPenEraser
    {283, 285, 12, 12},  // AtlasLightOff
    {283, 297, 12, 12},  // AtlasLightOn
    {283, 285, 15, 12},  // AtlasLayoutOff
    {283, 309, 15, 12},  // AtlasLayoutOn
    {315, 285, 13, 12},  // AtlasSoundNoOutput
    {315, 309, 13, 12},  // AtlasSoundPlaying
    {315, 297, 13, 12},  // AtlasSoundMuted
    // The ruler's markers.
    {373, 417, 13, 9},  // AtlasRulerCurrent
    {391, 417, 13, 9},  // AtlasRulerCurrentDragged
    {369, 443, 10, 6},  // AtlasRulerStart
    {387, 443, 10, 6},  // AtlasRulerStartDragged
    {380, 443, 10, 6},  // AtlasRulerEnd
    {398, 443, 10, 6},  // AtlasRulerEndDragged
    // The frame strip.
    {549, 272, 3, 37},   // AtlasStripRowBar
    {549, 272, 3, 39},   // AtlasStripRowBarTall
    {504, 308, 48, 1},   // AtlasStripSeparator
    {504, 308, 48, 3},   // AtlasStripSeparatorTall
    {555, 272, 2, 37},   // AtlasStripRangeBar
    {555, 309, 2, 2},    // AtlasStripRangeBarFoot
    {640, 291, 48, 18},  // AtlasStripStartCap
    {640, 311, 48, 18},  // AtlasStripEndCap
    {562, 264, 24, 15},  // AtlasStripStartMarker
    {562, 292, 24, 15},  // AtlasStripStartMarkerDragged
    {562, 281, 24, 14},  // AtlasStripEndMarker
    {562, 308, 24, 14},  // AtlasStripEndMarkerDragged
    {684, 285, 4, 3},    // AtlasStripSecondTick
    {640, 265, 48, 16},  // AtlasStripCurrentMark
    // The tool column's arrows.
    {224, 480, 32, 16},  // AtlasArrowUp
    {256, 480, 32, 16},  // AtlasArrowUpHeld
    {224, 496, 32, 16},  // AtlasArrowDown
    {256, 496, 32, 16},  // AtlasArrowDownHeld
    // The pen panel's tracks.
    {768, 332, 32, 96},  // AtlasPenTracks
    {752, 332, 16, 96},  // AtlasEraserSizeTrack
    {768, 236, 16, 96},  // AtlasEraserShadeTrack
    // The switch.
    {349, 332, 16, 16},  // AtlasSwitchOff
    {333, 332, 16, 16},  // AtlasSwitchOn
    {349, 348, 16, 16},  // AtlasSwitchOffPressed
    {333, 348, 16, 16},  // AtlasSwitchOnPressed
    // The text strip.
    {234, 378, 80, 16},  // AtlasTextStrip
    {314, 378, 80, 16},  // AtlasTextStripLit
    {234, 378, 16, 16},  // AtlasFieldLeft
    {250, 378, 4, 16},   // AtlasFieldMiddle
    {298, 378, 16, 16},  // AtlasFieldRight
    {314, 378, 16, 16},  // AtlasFieldLitLeft
    {330, 378, 4, 16},   // AtlasFieldLitMiddle
    {378, 378, 16, 16},  // AtlasFieldLitRight
    // The icon-button face and the panel frame.
    {448, 32, 64, 64},  // AtlasIconFace
    {512, 32, 64, 64},  // AtlasIconFacePressed
    {448, 32, 16, 16},  // AtlasPanelTopLeft
    {496, 32, 14, 16},  // AtlasPanelTopRight
    {496, 80, 14, 14},  // AtlasPanelBottomRight
    {448, 80, 16, 14},  // AtlasPanelBottomLeft
    {452, 32, 4, 4},    // AtlasPanelTop
    {452, 91, 4, 3},    // AtlasPanelBottom
    {448, 36, 4, 4},    // AtlasPanelLeft
    {507, 36, 3, 4},    // AtlasPanelRight
    // Radio buttons.
    {416, 401, 48, 15},  // AtlasRadioSelected
    {464, 401, 48, 15},  // AtlasRadioIdle
    {512, 401, 48, 15},  // AtlasRadioPressed
    // The scroller.
    {631, 342, 4, 16},   // AtlasScrollerLeft
    {635, 342, 4, 16},   // AtlasScrollerMiddle
    {659, 342, 4, 16},   // AtlasScrollerRight
    {631, 358, 4, 16},   // AtlasScrollerLeftPressed
    {635, 358, 4, 16},   // AtlasScrollerMiddlePressed
    {659, 358, 4, 16},   // AtlasScrollerRightPressed
    {663, 342, 32, 16},  // AtlasScrollerKnob
    {663, 358, 32, 16},  // AtlasScrollerKnobPressed
    {663, 374, 32, 16},  // AtlasScrollerKnobPressed2
    {663, 390, 32, 16},  // AtlasScrollerKnobPressed3
    // The title strip.
    {326, 455, 16, 16},  // AtlasCloseBox
    {353, 455, 6, 16},   // AtlasTitleStart
    {357, 455, 5, 16},   // AtlasTitleJoint
    {361, 455, 1, 16},   // AtlasTitleSlice
    {375, 455, 10, 16},  // AtlasTitleEnd
    {326, 471, 16, 16},  // AtlasCloseBoxLit
    {353, 471, 6, 16},   // AtlasTitleStartLit
    {357, 471, 5, 16},   // AtlasTitleJointLit
    {361, 471, 1, 16},   // AtlasTitleSliceLit
    {375, 471, 10, 16},  // AtlasTitleEndLit
    // The tooltip balloon.
    {680, 455, 19, 16},  // AtlasBalloonRightTail
    {701, 455, 1, 12},   // AtlasBalloonRightSlice
    {708, 455, 13, 12},  // AtlasBalloonRightEnd
    {633, 455, 13, 12},  // AtlasBalloonLeftEnd
    {648, 455, 1, 12},   // AtlasBalloonLeftSlice
    {655, 455, 19, 16},  // AtlasBalloonLeftTail
    // The interface setup screen.
    {261, 240, 24, 16},  // AtlasSetupTab
    {293, 240, 24, 16},  // AtlasSetupTab2
    {325, 240, 24, 16},  // AtlasSetupTab3
    {357, 240, 24, 16},  // AtlasSetupTab4
    {261, 224, 24, 16},  // AtlasSetupTabPointed
    {293, 224, 24, 16},  // AtlasSetupTabPointed2
    {325, 224, 24, 16},  // AtlasSetupTabPointed3
    {357, 224, 24, 16},  // AtlasSetupTabPointed4
    {331, 160, 4, 12},   // AtlasTopButtonLeft
    {335, 160, 2, 12},   // AtlasTopButtonTile
    {337, 160, 4, 12},   // AtlasTopButtonRight
    {331, 172, 4, 12},   // AtlasTopButtonLitLeft
    {335, 172, 2, 12},   // AtlasTopButtonLitTile
    {337, 172, 4, 12},   // AtlasTopButtonLitRight
    // The pen-preset marks.
    {436, 173, 6, 7},  // AtlasPressureOnMark
    {436, 182, 6, 7},  // AtlasPressureOffMark
    {348, 179, 7, 7},  // AtlasPenSizeMark
    {356, 179, 7, 7},  // AtlasPenSizeMark2
    {364, 179, 7, 7},  // AtlasPenSizeMark3
    {372, 179, 7, 7},  // AtlasPenSizeMark4
    {380, 179, 7, 7},  // AtlasPenSizeMark5
    {388, 179, 7, 7},  // AtlasPenSizeMark6
    {396, 179, 7, 7},  // AtlasPenSizeMark7
    {404, 179, 7, 7},  // AtlasPenSizeMark8
    {412, 179, 7, 7},  // AtlasPenSizeMark9
    {420, 179, 7, 7},  // AtlasPenSizeMark10
    // The light setup screen.
    {784, 139, 16, 128},  // AtlasLightTrack
    {768, 143, 16, 26},   // AtlasLightKnob
    {448, 128, 64, 32},   // AtlasStoreLightPreset
    {512, 128, 64, 32},   // AtlasStoreLightPreset2
    {576, 128, 64, 32},   // AtlasStoreLightPreset3
    {640, 128, 64, 32},   // AtlasStoreLightPreset4
    {704, 128, 64, 32},   // AtlasStoreLightPreset5
    // The requester's icons.
    {149, 552, 45, 36},  // AtlasSoundFileIcon
    {195, 552, 45, 36},  // AtlasCutoutFileIcon
    {103, 552, 45, 36},  // AtlasConfigFileIcon
    {704, 322, 45, 36},  // AtlasPictureFileIcon
    {704, 400, 45, 17},  // AtlasFolderIcon
    {704, 420, 45, 17},  // AtlasFolderOpenIcon
    // The cells several pieces are cut from.
    {283, 285, 15, 36},  // AtlasLightLayoutColumn
    {369, 443, 39, 6},   // AtlasRulerRangeMarkers
    {631, 342, 32, 16},  // AtlasScrollerTrack
    {631, 358, 32, 16},  // AtlasScrollerTrackPressed
    {353, 455, 32, 16},  // AtlasTitleBar
    {353, 471, 32, 16},  // AtlasTitleBarLit
    {633, 455, 90, 16},  // AtlasBalloons
    {331, 160, 10, 12},  // AtlasTopButton
    {331, 172, 10, 12},  // AtlasTopButtonLit
    {504, 272, 48, 39},  // AtlasStripRowEdges
    {555, 272, 2, 39},   // AtlasStripRangeBarTall
    {562, 264, 24, 58},  // AtlasStripRangeMarkers
    {0, 522, 640, 30},   // AtlasGlyphRows
    {0, 562, 75, 5},     // AtlasDigitRow
    {417, 380, 13, 18},  // AtlasScissorsArt
};

constexpr const AtlasRect& atlasRect(AtlasPiece piece) { return kAtlasPieces[piece]; }

// The rows of the slider thumb: its top cap, the two rows that tile and its bottom cap.
constexpr int kThumbCapRows = 15;
constexpr int kThumbTileRows = 2;

// The grids and strips of equal cells: every cell is named in the table, the first and the
// rest in order, a pitch apart.
constexpr int kUserMenuLitPitch = 22;  // AtlasUserMenuLit.., to the right
constexpr int kUserMenuLitCount = 4;
constexpr int kRadioPieceWidth = 16;         // left cap, middle tile, right cap of a radio
constexpr int kScrollerKnobFramePitch = 16;  // AtlasScrollerKnobPressed's three frames, down
constexpr int kScrollerKnobFrameCount = 3;
constexpr int kSetupTabPitch = 32;  // AtlasSetupTab.. and AtlasSetupTabPointed.., right
constexpr int kSetupTabCount = 4;
constexpr int kPenSizeMarkPitch = 8;  // AtlasPenSizeMark.., right
constexpr int kPenSizeMarkCount = 10;
constexpr int kStoreLightPresetPitch = 64;  // AtlasStoreLightPreset.., right
constexpr int kStoreLightPresetCount = 5;
// The command icons, and the other icons of their grid, are this many pixels square; an
// icon's highlighted (pressed) form lies kAtlasIconHighlightOffset right of it.
constexpr int kAtlasIconSize = 32;
constexpr int kAtlasIconHighlightOffset = 32;

// The cell `index` of a strip of equal cells that starts with `first`: the table's piece
// `index` places after it.
constexpr const AtlasRect& atlasCell(AtlasPiece first, int index) {
    return kAtlasPieces[first + index];
}

// Whether the `count` cells from `first` on lie (pitchX, pitchY) apart and are alike.
constexpr bool cellsArePitched(AtlasPiece first, int count, int pitchX, int pitchY) {
    for (int i = 1; i < count; ++i) {
        const AtlasRect& a = kAtlasPieces[first];
        const AtlasRect& b = kAtlasPieces[first + i];
        if (b.x != a.x + i * pitchX || b.y != a.y + i * pitchY || b.w != a.w || b.h != a.h)
            return false;
    }
    return true;
}
static_assert(cellsArePitched(AtlasUserMenuLit, kUserMenuLitCount, kUserMenuLitPitch, 0));
static_assert(cellsArePitched(AtlasScrollerKnobPressed, kScrollerKnobFrameCount, 0,
                              kScrollerKnobFramePitch));
static_assert(cellsArePitched(AtlasSetupTab, kSetupTabCount, kSetupTabPitch, 0));
static_assert(cellsArePitched(AtlasSetupTabPointed, kSetupTabCount, kSetupTabPitch, 0));
static_assert(cellsArePitched(AtlasPenSizeMark, kPenSizeMarkCount, kPenSizeMarkPitch, 0));
static_assert(cellsArePitched(AtlasStoreLightPreset, kStoreLightPresetCount, kStoreLightPresetPitch,
                              0));
