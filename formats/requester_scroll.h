#pragma once
// The arithmetic of the requester's list: the list shows list rows at screen y 14..451 (452
// pixels counted from 0), a row at list y is drawn at list y - scroll, and the scrollbar's
// thumb moves between y 14 and 458.

#include <cstdint>

constexpr int32_t kListAreaHeight = 452;
constexpr int32_t kThumbTrackTop = 14;
constexpr int32_t kThumbTrackEnd = 458;
constexpr int32_t kMinThumbLength = 32;

// The largest scroll that keeps the end of the list in view; negative when the list is shorter
// than the area.
inline int32_t scrollEnd(int32_t listHeight) { return listHeight - kListAreaHeight; }
// scroll := 0 when it is below 0.
inline void clampTop(int32_t& scroll) {
    if (scroll < 0) scroll = 0;
}
// scroll := the end when it is the end or more.
inline void clampEnd(int32_t& scroll, int32_t listHeight) {
    if (scroll >= scrollEnd(listHeight)) scroll = scrollEnd(listHeight);
}

struct ThumbGeometry {
    int32_t length;
    int32_t top;
};
// The thumb's length and top for the list's height and scroll.
ThumbGeometry scrollbarGeometry(int32_t listHeight, int32_t scroll);

// The scroll for a dragged thumb top. A thumb as long as its track (a list that fits the area)
// has no room to move: the scroll stays as it is instead of being divided by 0.
int32_t scrollForThumb(int32_t listHeight, int32_t thumbLength, int32_t thumbTop, int32_t scroll);

// The list keys that reach the requester when no field has the focus.
enum class ListKey { Down, Up, Home, End, PageDown, PageUp };
// The scroll after one of them (ctrl: Ctrl is held).
int32_t scrollForKey(ListKey key, bool ctrl, int32_t scroll, int32_t listHeight);
