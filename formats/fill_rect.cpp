#include "formats/fill_rect.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

void fillRectOn(const Surface& target, int x1, int y1, int x2, int y2, int colour) {
    if (!target.valid()) return;
    // In 64 bits, so that corners far outside the surface cannot overflow the sums.
    const int64_t left = std::min(x1, x2), top = std::min(y1, y2);
    const int64_t right = left + std::llabs(int64_t{x1} - x2),
                  bottom = top + std::llabs(int64_t{y1} - y2);
    // A rectangle that starts left of the surface is not drawn at all, as the requester has
    // always done; one that reaches past any other edge is cut there.
    if (left < 0) return;
    const int64_t l = left, r = std::min<int64_t>(right, target.width);
    const int64_t t = std::max<int64_t>(top, 0), b = std::min<int64_t>(bottom, target.height);
    if (l >= r || t >= b) return;
    for (int64_t y = t; y < b; ++y)
        std::memset(target.row(static_cast<int>(y)) + l, colour, static_cast<size_t>(r - l));
}
