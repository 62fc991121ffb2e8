/*
 * Converts between the list's scroll and its scrollbar thumb. scrollbarGeometry sizes and places
 * the thumb for a scroll, scrollForThumb turns a dragged thumb top back into a scroll, and
 * scrollForKey steps the scroll for a list key.
 */
#include "formats/requester_scroll.h"

ThumbGeometry scrollbarGeometry(int32_t listHeight, int32_t scroll) {
    ThumbGeometry thumb{444, kThumbTrackTop};
    // A list shorter than the area keeps a full-length thumb at the top, so the divisions below
    // never see a height under 452.
    if (listHeight < kListAreaHeight) return thumb;
    // The length scales with the share of the list in view: an 888-pixel list gives 444 / 888 *
    // 444 = 222, raised to the minimum when shorter.
    thumb.length = static_cast<int32_t>(444.0 / listHeight * 444.0);
    if (thumb.length < kMinThumbLength) thumb.length = kMinThumbLength;
    if (scroll >= listHeight - 451) {
        thumb.top = kThumbTrackEnd - thumb.length;
    } else {
        // The divisor is one more than the largest scroll, so the thumb stops just short of the
        // bottom there; the top of the track at scroll 0 and below.
        thumb.top = static_cast<int32_t>(static_cast<double>(444 - thumb.length) * scroll /
                                         (listHeight - 451)) +
                    kThumbTrackTop;
    }
    return thumb;
}

int32_t scrollForThumb(int32_t listHeight, int32_t thumbLength, int32_t thumbTop, int32_t scroll) {
    const int32_t room = kThumbTrackEnd - thumbLength - kThumbTrackTop;
    if (room <= 0) return scroll;
    // The thumb's offset within its room maps linearly onto 0..scrollEnd: height 888 with thumb
    // 222 (room 222) and top 125 gives 436 * 111 / 222 = 218.
    return static_cast<int32_t>(static_cast<double>(listHeight - kListAreaHeight) *
                                (thumbTop - kThumbTrackTop) / room);
}

int32_t scrollForKey(ListKey key, bool ctrl, int32_t scroll, int32_t listHeight) {
    const int32_t end = scrollEnd(listHeight);
    switch (key) {
        case ListKey::Down:
            // Stepping before clamping lets a step from near the end land exactly on it: with end
            // 436, scroll 430 becomes 446, then 436.
            if (scroll < end) scroll += 16;
            clampEnd(scroll, listHeight);
            break;
        case ListKey::Up:
            scroll = scroll < 16 ? 0 : scroll - 16;
            break;
        case ListKey::Home:
            scroll = 0;
            break;
        case ListKey::End:
            scroll = end;
            break;
        case ListKey::PageDown:
            if (ctrl) {
                scroll = end;
            } else {
                if (scroll < end) scroll += 400;
                clampEnd(scroll, listHeight);
            }
            break;
        case ListKey::PageUp:
            if (ctrl) {
                scroll = 0;
            } else {
                if (scroll > 15) scroll -= 400;
                clampTop(scroll);
            }
            break;
    }
    return scroll;
}
