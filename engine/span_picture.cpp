/*
 * Keeps a line picture and copies its non-blank pixels over a destination. The first drawOver
 * after assign tests every pixel for blank. The second runs findSpans, which records each row's
 * runs of non-blank pixels, and later draws copy only the runs that overlap the requested columns.
 * The run tables and the draw counter are mutable caches filled during const draws, so clear
 * resets them together with the picture.
 */
#include "engine/span_picture.h"

#include <algorithm>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/pixel.h"

namespace {

// The number of bytes from p on, at most n, that are blank (blank = true) or are not.
size_t countWhile(const uint8_t* p, size_t n, bool blank) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i pattern = _mm_set1_epi8(static_cast<char>(kBlankPixel));
    const unsigned all = blank ? 0xFFFFu : 0u;
    // Compares sixteen bytes at once. movemask gives one bit per byte equal to the blank, XOR with
    // all marks the bytes that end the run, and ctz finds the first of them; e.g. blank true and
    // equal 0x00FF end the run at i + 8. The remaining tail goes byte by byte.
    for (; i + 16 <= n; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const unsigned equal =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, pattern)));
        if (equal != all) return i + static_cast<size_t>(__builtin_ctz(equal ^ all));
    }
#endif
    while (i < n && (p[i] == kBlankPixel) == blank) ++i;
    return i;
}

}  // namespace

void SpanPicture::clear() {
    picture_.release();
    rowFirst_.clear();
    spans_.clear();
    draws_ = 0;
    spansFound_ = false;
}

bool SpanPicture::assign(LinePicture&& picture) {
    clear();
    if (picture.pixels == nullptr) return false;
    picture_ = std::move(picture);
    return true;
}

bool SpanPicture::findSpans() const {
    try {
        rowFirst_.reserve(static_cast<size_t>(picture_.height) + 1);
        const size_t w = static_cast<size_t>(picture_.width);
        for (int32_t r = 0; r < picture_.height; ++r) {
            rowFirst_.push_back(static_cast<uint32_t>(spans_.size()));
            const uint8_t* row = picture_.pixels + static_cast<size_t>(r) * w;
            size_t x = countWhile(row, w, true);
            while (x < w) {
                const size_t length = countWhile(row + x, w - x, false);
                spans_.push_back(Span{static_cast<int32_t>(x), static_cast<int32_t>(length)});
                x += length;
                x += countWhile(row + x, w - x, true);
            }
        }
        rowFirst_.push_back(static_cast<uint32_t>(spans_.size()));
    } catch (const std::bad_alloc&) {
        rowFirst_.clear();
        spans_.clear();
        return false;
    }
    return true;
}

void SpanPicture::drawOver(int32_t left, int32_t top, int32_t width, int32_t rows, uint8_t* dst,
                           int32_t pitch) const {
    // A picture drawn only once is never scanned for runs.
    if (!spansFound_ && ++draws_ >= 2) spansFound_ = findSpans();
    const size_t w = static_cast<size_t>(picture_.width);
    if (!spansFound_) {
        for (int32_t r = 0; r < rows; ++r, dst += pitch) {
            const uint8_t* source = picture_.pixels + static_cast<size_t>(top + r) * w + left;
            for (int32_t i = 0; i < width; ++i) {
                const uint8_t v = source[i];
                dst[i] = v == kBlankPixel ? dst[i] : v;
            }
        }
        return;
    }
    const int32_t right = left + width;
    for (int32_t r = 0; r < rows; ++r, dst += pitch) {
        const size_t y = static_cast<size_t>(top + r);
        const uint8_t* source = picture_.pixels + y * w;
        const Span* span = spans_.data() + rowFirst_[y];
        const Span* const end = spans_.data() + rowFirst_[y + 1];
        // Spans left of the part are passed over; the first one inside may begin before it.
        for (; span < end && span->x + span->length <= left; ++span) {
        }
        // Runs that start before right are clipped to left..right - 1 and copied at their offset
        // from left; e.g. x 5, length 10, left 8, width 4 copies columns 8 to 11 into dst[0..3].
        for (; span < end && span->x < right; ++span) {
            const int32_t from = std::max(span->x, left);
            const int32_t to = std::min(span->x + span->length, right);
            std::memcpy(dst + (from - left), source + from, static_cast<size_t>(to - from));
        }
    }
}
