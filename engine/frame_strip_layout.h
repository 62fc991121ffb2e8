#pragma once
// Where the rows of the frame strip lie on the screen and which frame the pointer is over: the
// strip at the desk's left edge (x 0..47, y 12..587) shows seventeen frames of a layer around
// the current frame, 37 pixels a row, with the rows of the current frame and the one before it
// 39 pixels high (they carry a 3-pixel separator). Plain arithmetic, no drawing.

#include <cstdint>

// stripTop's value while the strip follows the current frame.
constexpr int32_t kStripFollows = -1000;
constexpr int kStripRows = 17;
constexpr int kStripWidth = 48;
constexpr int kStripTopY = 12;
constexpr int kStripBottomY = 588;  // first row below the strip
constexpr int kStripRowHeight = 37;
constexpr int kStripFirstRowY = -16;
// A row position for what is not shown.
constexpr int32_t kStripNotShown = -100000;
constexpr int kStripMaxTicks = 40;

// The frames of the layer the strip shows: first..last, the range, the current frame.
struct StripFrames {
    int32_t first;
    int32_t last;
    int32_t rangeStart;
    int32_t rangeEnd;
    int32_t current;
};

struct StripRow {
    int32_t frame;
    int32_t y;
};

// Everything the strip draws, placed: the rows, the caps above the first and below the last
// frame, the range markers, the whole-second ticks and the current-frame row. Positions of
// pieces that are not shown are kStripNotShown.
struct StripLayout {
    int32_t top;  // the frame of the first row
    StripRow rows[kStripRows];
    int32_t currentRowY;
    int32_t startCapY;
    int32_t endCapY;
    int32_t startMarkerY;  // the range-start marker's row y - 6, before any clipping
    int32_t endMarkerY;    // the range-end marker's row y + 27
    int tickCount;
    int32_t tickTop[kStripMaxTicks];  // the top of each drawn tick piece
};

// The frame of the strip's first row: stripTop, or current - 8 while the strip follows.
int32_t stripTopFrame(int32_t stripTop, int32_t current);

// The y of the row of frame `frame` when the first row shows `top`: -16, then 37 a row, 39 for
// the rows of current - 1 and current.
int32_t stripRowY(int32_t frame, int32_t top, int32_t current);

StripLayout layoutStrip(const StripFrames& frames, int32_t stripTop, double framesPerSecond);

// The frame under screen (x, y): -1 outside the strip (x >= 48, y < 12, y >= 588); first above
// the first frame, last + 1 below the last. The rows below y 282 and 319 are found with two
// fixed 2-pixel corrections, which fit the strip that follows the current frame and stay where
// they are when it is frozen. Never gives more than last + 1.
int32_t stripFrameAt(int x, int y, int32_t stripTop, int32_t current, int32_t first, int32_t last);

// Auto-scroll while the pen is near an edge of the strip: one frame up while y < upBelow, not
// below minTop; one down while y > downAbove, not beyond maxTop. Gives the new first row.
int32_t autoScrollStrip(int32_t top, int y, int upBelow, int downAbove, int32_t minTop,
                        int32_t maxTop);
