// The requester's scrollbar: the thumb's geometry and drawing, its buttons and drag; and the
// strips above and below the list that the rows may draw into and that are put back after.

#include <cstring>

#include "app/application.h"
#include "formats/requester_scroll.h"
#include "platform/input.h"
#include "platform/picture.h"
#include "platform/screen.h"
#include "storage/file_requester.h"

namespace {

// Copies rows between the screen and a strip buffer laid out 800 bytes a row, at most 800 pixels
// wide and stopping at the screen's last row; save copies screen to strip, otherwise strip to
// screen, and nothing happens when the lock fails.
void copyRows(uint8_t* strip, int firstRow, int rows, bool save) {
    uint8_t* pixels = g_screen.lockPixels();
    if (pixels == nullptr) return;
    const int width = g_screen.width() < 800 ? g_screen.width() : 800;
    for (int r = 0; r < rows && firstRow + r < g_screen.height(); ++r) {
        uint8_t* row = pixels + (firstRow + r) * g_screen.pitch();
        if (save) {
            std::memcpy(strip + r * 800, row, width);
        } else {
            std::memcpy(row, strip + r * 800, width);
        }
    }
    g_screen.releasePixels();
}

}  // namespace

// The strip buffers must hold 14 × 800 and 48 × 800 bytes.
void FileRequester::saveScreenStrips() {
    copyRows(savedTopStrip_, 0, 14, true);
    copyRows(savedBottomStrip_, 452, 48, true);
}

// Meaningful only after saveScreenStrips has filled the buffers; it puts back whatever the rows
// drew over.
void FileRequester::restoreScreenStrips() {
    copyRows(savedTopStrip_, 0, 14, false);
    copyRows(savedBottomStrip_, 452, 48, false);
}

// Derives the thumb from the list height and scroll, so it must run before drawScrollbar whenever
// either changes.
void FileRequester::updateScrollbar() {
    const ThumbGeometry thumb = scrollbarGeometry(tree->listHeight, scroll);
    thumbLength = thumb.length;
    thumbTop = thumb.top;
}

void FileRequester::drawScrollbar() {
    Picture* skin = app->skin();
    if (skin != nullptr) {
        // A thumb is drawn at least kMinThumbLength long, whatever its computed length.
        const int length = thumbLength < kMinThumbLength ? kMinThumbLength : thumbLength;
        const AtlasRect& thumb = atlasRect(thumbDragging ? AtlasThumbHeld : AtlasThumb);
        constexpr int kCap = kThumbCapRows, kTile = kThumbTileRows;
        skin->setPosition(0, thumbTop);
        skin->drawPart(thumb.x, thumb.y, thumb.w, kCap);
        // Each two rows past 28 add one tile, e.g. a length of 60 gives (60 - 28) / 2 = 16 tiles.
        for (int i = 0; i < (length - 28) / 2; ++i) {
            skin->setPosition(0, thumbTop + kCap + kTile * i);
            skin->drawPart(thumb.x, thumb.y + kCap, thumb.w, kTile);
        }
        // The bottom cap goes at the length rounded down to even, e.g. 61 gives 60 - kCap.
        skin->setPosition(0, thumbTop + (length & ~1) - kCap);
        skin->drawPart(thumb.x, thumb.y + kCap + kTile, thumb.w, kCap);
    }
    addDirtyRect(0, 14, 16, 458, false);
}

void FileRequester::runScrollbarButtons() {
    const int32_t thumb = thumbLength > kMinThumbLength ? thumbLength : kMinThumbLength;
    // A press counts only on the step the button goes down, not while it is held.
    const bool pressed = input().button != 0 && previousButton == 0;
    const int32_t end = scrollEnd(tree->listHeight);
    if (pointerX < 16 && pressed) {
        if (pointerY >= thumbTop && pointerY <= thumbTop + thumb - 1) {
            thumbDragging = 1;
            thumbDragStartY_ = pointerY;
            thumbDragStartTop_ = thumbTop;
        } else if (pointerY > 14 && pointerY < thumbTop) {
            if (scroll > 15) scroll -= 400;
            clampTop(scroll);
            noteScrolledByHand(false);
        } else if (pointerY >= thumbTop + thumb && pointerY <= 457) {
            if (scroll < end) scroll += 400;
            clampEnd(scroll, tree->listHeight);
            // Paging down to the end marks the list as held at its end.
            noteScrolledByHand(scroll >= scrollEnd(tree->listHeight));
        }
    }
    if (input().button == 0) thumbDragging = 0;
    if (!thumbDragging) return;
    // The drag offset is measured from where it began, so the thumb keeps its grip point under the
    // pointer.
    const int32_t d = pointerY - thumbDragStartY_;
    thumbTop = thumbDragStartTop_ + d;
    if (thumbTop > kThumbTrackEnd - thumbLength) thumbTop = kThumbTrackEnd - thumbLength;
    if (thumbTop < kThumbTrackTop) thumbTop = kThumbTrackTop;
    if (d != 0) scroll = scrollForThumb(tree->listHeight, thumbLength, thumbTop, scroll);
    clampEnd(scroll, tree->listHeight);
    clampTop(scroll);
    // The thumb held at the bottom of its track keeps the list at its end as it grows.
    if (d != 0) noteScrolledByHand(thumbTop >= kThumbTrackEnd - thumbLength);
}
