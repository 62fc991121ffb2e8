// Drawing of the GuiScreen widgets and text. Every piece is a rectangle of the skin atlas
// drawn with Picture::setPosition and Picture::drawPart (indices 0 and 1 transparent).

#include <cstring>

#include "engine/atlas.h"
#include "engine/shown_text.h"
#include "platform/font.h"
#include "platform/gui_screen.h"
#include "platform/picture.h"
#include "platform/screen.h"
#include "platform/widget_rules.h"

namespace {

static_assert(kGlyphMetricsTable[static_cast<unsigned char>(kGlyphPlaceholder)].width ==
                  kGlyphMetricsTable[' '].width,
              "the placeholder measures as the blank every glyphless byte measures as");

// Pieces of the skin atlas (source x, y, width, height).
struct Piece {
    int x, y, w, h;
};

void drawPiece(Picture& skin, const Piece& piece, int x, int y) {
    skin.setPosition(x, y);
    skin.drawPart(piece.x, piece.y, piece.w, piece.h);
}

constexpr Piece kFieldLeft{234, 378, 16, 16};
constexpr Piece kFieldMiddle{250, 378, 4, 16};
constexpr Piece kFieldRight{298, 378, 16, 16};
constexpr Piece kBarStart{353, 455, 6, 16};
constexpr Piece kBarJoint{357, 455, 5, 16};
constexpr Piece kBarSlice{361, 455, 1, 16};
constexpr Piece kBarEnd{375, 455, 10, 16};
constexpr Piece kFrameTopLeft{448, 32, 16, 16};
constexpr Piece kFrameTopRight{496, 32, 14, 16};
constexpr Piece kFrameBottomRight{496, 80, 14, 14};
constexpr Piece kFrameBottomLeft{448, 80, 16, 14};
constexpr Piece kFrameTop{452, 32, 4, 4};
constexpr Piece kFrameBottom{452, 91, 4, 3};
constexpr Piece kFrameLeft{448, 36, 4, 4};
constexpr Piece kFrameRight{507, 36, 3, 4};
constexpr uint8_t kPanelFill = 8;

// Fills rows top..bottom (inclusive) of `width` pixels from x with one index, clipped to the
// screen; nothing when the screen cannot be locked.
void fillScreenRows(Screen& screen, int x, int top, int bottom, int width, uint8_t index) {
    uint8_t* pixels = screen.lockPixels();
    if (pixels == nullptr) return;
    const int left = x < 0 ? 0 : x;
    const int right = x + width > screen.width() ? screen.width() : x + width;
    const int first = top < 0 ? 0 : top;
    const int last = bottom >= screen.height() ? screen.height() - 1 : bottom;
    for (int row = first; row <= last && left < right; ++row) {
        std::memset(pixels + static_cast<ptrdiff_t>(row) * screen.pitch() + left, index,
                    static_cast<size_t>(right - left));
    }
    screen.releasePixels();
}

}  // namespace

void GuiScreen::drawText(const char* text, int x, int y) {
    if (skin_ != nullptr) drawGlyphText(*skin_, g_glyphTable, text, x, y, kGlyphRowText);
}

void GuiScreen::drawButtonText(const char* text, int x, int y) {
    if (skin_ != nullptr) drawGlyphText(*skin_, g_glyphTable, text, x, y, kGlyphRowButton);
}

void GuiScreen::drawTextRows(const char* text, int x, int y, int firstRow, int rows) {
    if (skin_ == nullptr || firstRow < 0 || firstRow >= kGlyphHeight) return;
    if (rows > kGlyphHeight - firstRow) rows = kGlyphHeight - firstRow;
    drawGlyphText(*skin_, g_glyphTable, text, x, y, kGlyphRowText, firstRow, rows);
}

int GuiScreen::textWidth(const char* text) const { return measureText(g_glyphTable, text); }

void GuiScreen::drawWidget(const Widget& w, int32_t scrollOffset) {
    Picture& skin = *skin_;
    switch (w.type) {
        case WidgetLabel:
            drawText(w.text, w.x, w.y);
            break;

        case WidgetCheckbox:
            drawText(w.text, w.x + 20, w.y + 3);
            drawPiece(skin, {w.value != 0 ? 333 : 349, w.state == kPressInside ? 348 : 332, 16, 16},
                      w.x, w.y);
            break;

        case WidgetTextField: {
            drawPiece(skin, kFieldLeft, w.x, w.y);
            if (w.width != 32) {
                const int middles = (w.width - 29) / 4;
                for (int i = 0; i < middles; ++i)
                    drawPiece(skin, kFieldMiddle, w.x + 16 + 4 * i, w.y);
            }
            drawPiece(skin, kFieldRight, w.x + w.width - 16, w.y);
            // The longest leading part that fits, and the caret only while it lies in it.
            const char* text = w.text != nullptr ? w.text : "";
            const int shownLength = textFieldShownLength(text, w.width);
            char shown[kTextFieldBufferSize];
            std::memcpy(shown, text, static_cast<size_t>(shownLength));
            shown[shownLength] = '\0';
            // A picked file name may hold bytes without a glyph: they show as the placeholder,
            // which measures as the blank they would be, so the caret stays where it was.
            showGlyphlessAsPlaceholder(shown);
            drawText(shown, w.x + 5, w.y + 3);
            const bool caretShown = w.state == 1 && w.value >= 0 && w.value <= shownLength;
            shown[caretShown ? w.value : 0] = '\0';
            const int caretX = w.x + 5 + textWidth(shown);
            if (caretShown) {
                skin.setPosition(caretX, w.y + 3);
                skin.drawPart(atlasRect(AtlasCaret));
            }
            break;
        }

        case WidgetIconButton:
            drawPiece(skin, {w.value == kPressInside ? 512 : 448, 32, 64, 64}, w.x, w.y);
            drawText(w.text, w.x + 59 - textWidth(w.text), w.y + 50);
            break;

        case WidgetPanel: {
            const int width = w.value;
            const int height = w.state;
            const int titleWidth = textWidth(w.text);
            if (titleWidth > width - 16) {
                drawPiece(skin, kBarStart, w.x, w.y);
                for (int i = 0; i < width - 16; ++i) drawPiece(skin, kBarSlice, w.x + 6 + i, w.y);
                drawPiece(skin, kBarEnd, w.x + width - 10, w.y);
                break;
            }
            drawPiece(skin, {234, 378, titleWidth + 8, 16}, w.x, w.y);
            drawText(w.text, w.x + 5, w.y + 3);
            const int rest = width - titleWidth - 8;
            if (rest <= 12) break;
            drawPiece(skin, kBarJoint, w.x + titleWidth + 8, w.y);
            for (int i = 0; i < rest - 15; ++i)
                drawPiece(skin, kBarSlice, w.x + titleWidth + 13 + i, w.y);
            drawPiece(skin, kBarEnd, w.x + width - 10, w.y);
            // The body goes into the Screen that the skin draws into (g_screen in the program).
            if (skin.screen == nullptr || skin.screen->lockPixels() == nullptr) break;
            skin.screen->releasePixels();
            fillScreenRows(*skin.screen, w.x, w.y + 16, w.y + height - 3, width - 2, kPanelFill);
            drawPiece(skin, kFrameTopLeft, w.x, w.y + 16);
            drawPiece(skin, kFrameTopRight, w.x + width - 16, w.y + 16);
            drawPiece(skin, kFrameBottomRight, w.x + width - 16, w.y + height - 16);
            drawPiece(skin, kFrameBottomLeft, w.x, w.y + height - 16);
            for (int x = w.x + 16; x < w.x + width - 16; x += 4) {
                drawPiece(skin, kFrameTop, x, w.y + 16);
                drawPiece(skin, kFrameBottom, x, w.y + height - 5);
            }
            for (int y = w.y + 32; y < w.y + height - 16; y += 4) {
                drawPiece(skin, kFrameLeft, w.x, y);
                drawPiece(skin, kFrameRight, w.x + width - 5, y);
            }
            break;
        }

        case WidgetSlider: {
            const int32_t thumb = sliderThumbOffset(w.text, w.value - w.y - 32);
            skin.setPosition(w.x, w.y + thumb);
            skin.drawPart(atlasRect(w.state == kPressInside ? AtlasThumbHeld : AtlasThumb));
            break;
        }

        case WidgetRadioButton: {
            const int base = w.state == 1 ? 416 : (w.aux1 == kPressInside ? 512 : 464);
            const int middles = w.value > 0 ? (w.value + 15) / 16 : 0;
            drawPiece(skin, {base, 401, 16, 15}, w.x, w.y);
            for (int i = 0; i < middles; ++i)
                drawPiece(skin, {base + 16, 401, 16, 15}, w.x + 16 + 16 * i, w.y);
            drawPiece(skin, {base + 32, 401, 16, 15}, w.x + 16 + 16 * middles, w.y);
            drawButtonText(w.text, w.x + 12, w.y + 3);
            break;
        }

        case WidgetScroller: {
            const bool pressed = w.state != kPressIdle;
            const int row = pressed ? 358 : 342;
            drawPiece(skin, {631, row, 4, 16}, w.x, w.y);
            if (w.value != 32) {
                const int middles = (w.value - 29) / 4;
                for (int i = 0; i < middles; ++i)
                    drawPiece(skin, {635, row, 4, 16}, w.x + 4 + 4 * i, w.y);
            }
            drawPiece(skin, {659, row, 4, 16}, w.x + w.value - 36, w.y);
            const int knobRow = pressed ? 358 + 16 * floorMod(scrollOffset, 3) : 342;
            drawPiece(skin, {663, knobRow, 32, 16}, w.x + w.value - 32, w.y);
            const int32_t current = scrollerEntryIndex(scrollOffset, w.lineCount);
            if (current < 0) break;
            char entry[kScrollerLineSize];
            // The current entry in full, then a sliver of its neighbours above and below.
            drawTextRows(scrollerLine_, w.x + 5, w.y + 3, 0, kGlyphHeight);
            copyScrollerEntry(w.text, floorMod(current - 1, w.lineCount), entry, sizeof entry);
            drawTextRows(entry, w.x + 5, w.y + 2, 7, 1);
            copyScrollerEntry(w.text, floorMod(current + 1, w.lineCount), entry, sizeof entry);
            drawTextRows(entry, w.x + 5, w.y + 11, 0, 1);
            break;
        }

        default:
            break;
    }
}

bool drawArrowPointer(Picture* skin, int x, int y) {
    if (!g_screen.fullScreen()) {
        g_screen.setCursor(CursorArrow, false);
        return false;
    }
    if (skin == nullptr) return false;
    skin->setPosition(x, y);
    skin->drawPart(atlasRect(AtlasArrow));
    return true;
}
