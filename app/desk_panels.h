#pragma once
// What the desk's frame panels (the frame strip, the top bar with the status line, and the tool
// column) last put on the screen. The panels are called every step, but they paint only when
// what they show has changed: each keeps the state it drew, and a change is painted in this
// step and the next, one pass for each display buffer, as the canvas's two dirty lists do.
// Anything that paints over a panel from outside (the desk's repaint of an ended mode, a
// full redraw) invalidates them all.

#include <cstdint>
#include <cstring>

#include "engine/frame_strip_layout.h"
#include "engine/pixel.h"

// One panel's bookkeeping: a signature of what it shows and the passes left to paint.
template <typename Signature>
struct PanelShown {
    bool valid = false;
    int passes = 0;
    Signature signature{};

    // True when the panel must paint in this call: its signature changed (or it was never
    // painted, or it was invalidated), or the second pass of an earlier change is due.
    bool needsPaint(const Signature& now) {
        if (!valid || std::memcmp(&signature, &now, sizeof now) != 0) {
            std::memcpy(&signature, &now, sizeof now);
            valid = true;
            passes = 2;
        }
        if (passes <= 0) return false;
        --passes;
        return true;
    }
    void invalidate() { valid = false; }
};

// What the strip shows: the layer's frames and range, the rows' thumbnails (their buffers, the
// contents' serials and clone flags), the marker being dragged and the frame rate. The live
// thumbnail is compared whole beside it, because it changes in place while the animator draws.
struct StripSignature {
    int32_t layer;
    int32_t top;
    StripFrames frames;
    int32_t draggedMarker;
    double framesPerSecond;
    struct Row {
        const void* thumbnail;
        uint64_t serial;
        int32_t cloneFlag;
        int32_t showsLive;
    } rows[kStripRows];
};

struct StripShown : PanelShown<StripSignature> {
    uint8_t liveThumbnail[kThumbBytes] = {};
};

// What the top bar shows: the status text, the title and the state pieces.
struct TopBarSignature {
    char status[256];
    char help[256];
    char title[320];
    int32_t statusIsCommand;  // the name in the plain font, the help in the label font
    int32_t showTitle;
    int32_t userMenuLit[4];
    int32_t setupLit;
    int32_t penPiece;
    int32_t lightOn;
    int32_t layoutShown;
    int32_t soundPiece;
};

// The tool column's list holds 256 entries; the row shown at `row` of a column scrolled by
// `scroll` is entry scroll + row, no command past the list's end.
constexpr int kToolColumnSize = 256;
inline int32_t toolColumnEntryAt(const int32_t* list, int32_t scroll, int row) {
    const int index = scroll + row;
    if (row < 0 || index < 0 || index >= kToolColumnSize) return 0;
    return list[index];
}

// What the tool column shows: its visible entries, the held command and the arrows.
struct ToolColumnSignature {
    int32_t entries[14];
    int32_t rows;
    int32_t arrows;
    int32_t upHeld;
    int32_t downHeld;
    int32_t heldCommand;
};
