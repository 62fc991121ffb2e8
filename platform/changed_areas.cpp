/*
 * Finds what changed between the screen and its last presented copy, row by row. Each differing
 * row's span is copied into the copy at once, so the copy matches the screen afterwards, and
 * changed rows join an open band whose columns grow to cover all their spans. A band closes after
 * more than kChangedAreaRowGap unchanged rows, or at the end.
 */
#include "platform/changed_areas.h"

#include <cstdint>
#include <cstring>

namespace {

uint64_t word(const uint8_t* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// The first and last column where two rows of `width` bytes differ; false when they are equal.
bool changedSpan(const uint8_t* a, const uint8_t* b, int width, int* first, int* last) {
    // Checking the whole row first guarantees a differing byte, so both byte loops stop inside the
    // row.
    if (std::memcmp(a, b, static_cast<size_t>(width)) == 0) return false;
    int left = 0;
    while (left + 8 <= width && word(a + left) == word(b + left)) left += 8;
    while (a[left] == b[left]) ++left;
    int right = width;
    while (right - 8 >= left && word(a + right - 8) == word(b + right - 8)) right -= 8;
    while (a[right - 1] == b[right - 1]) --right;
    *first = left;
    *last = right - 1;
    return true;
}

}  // namespace

int takeChangedAreas(const Surface& current, const Surface& presented, Rect* areas) {
    if (!current.valid() || !presented.valid()) return 0;
    const int width = current.width < presented.width ? current.width : presented.width;
    const int height = current.height < presented.height ? current.height : presented.height;
    int count = 0;
    // The open band: its rows top..bottom and columns left..right, inclusive.
    bool open = false;
    int top = 0, bottom = 0, left = 0, right = 0;
    auto closeBand = [&]() {
        Rect band{left, top, right - left + 1, bottom - top + 1};
        if (count == kMaxChangedAreas) {
            // No room: the last area grows to hold this one too.
            Rect& last = areas[count - 1];
            const int x0 = last.x < band.x ? last.x : band.x;
            const int x1 = last.x + last.w > band.x + band.w ? last.x + last.w : band.x + band.w;
            // The merged area keeps its own top and reaches the new band's bottom; bands come top
            // down, so it covers every row between.
            last = Rect{x0, last.y, x1 - x0, band.y + band.h - last.y};
        } else {
            areas[count++] = band;
        }
        open = false;
    };
    for (int y = 0; y < height; ++y) {
        uint8_t* shown = presented.row(y);
        const uint8_t* now = current.row(y);
        int first, last;
        if (!changedSpan(now, shown, width, &first, &last)) {
            // Example: with bottom 10, unchanged rows 11..14 keep the band open, and an unchanged
            // row 15 (gap 5) closes it.
            if (open && y - bottom > kChangedAreaRowGap) closeBand();
            continue;
        }
        std::memcpy(shown + first, now + first, static_cast<size_t>(last - first + 1));
        if (!open) {
            open = true;
            top = y;
            left = first;
            right = last;
        } else {
            if (first < left) left = first;
            if (last > right) right = last;
        }
        bottom = y;
    }
    if (open) closeBand();
    return count;
}
