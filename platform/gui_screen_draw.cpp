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

// Checked at build time because drawWidget measures the caret on text whose glyphless bytes were
// already replaced, so both widths must agree.
static_assert(kGlyphMetricsTable[static_cast<unsigned char>(kGlyphPlaceholder)].width ==
                  kGlyphMetricsTable[' '].width,
              "the placeholder measures as the blank every glyphless byte measures as");

// Sets the skin's position and then draws the rectangle there, the order every piece in this file
// follows.
void drawPiece(Picture& skin, const AtlasRect& piece, int x, int y) {
    skin.setPosition(x, y);
    skin.drawPart(piece);
}

// Named pieces are looked up with atlasRect and then drawn like any other rectangle.
void drawPiece(Picture& skin, AtlasPiece piece, int x, int y) {
    drawPiece(skin, atlasRect(piece), x, y);
}

// Palette index that fills a panel body before its border pieces are drawn over it.
constexpr uint8_t kPanelFill = 8;

// Fills rows top..bottom (inclusive) of `width` pixels from x with one index, clipped to the
// screen; nothing when the screen cannot be locked.
void fillScreenRows(Screen& screen, int x, int top, int bottom, int width, uint8_t index) {
    // Rows are written straight into the locked surface, each one pitch bytes after the last.
    uint8_t* pixels = screen.lockPixels();
    if (pixels == nullptr) return;
    // Clipping example: x = -5 with width 20 on an 800-wide screen gives left 0 and right 15;
    // bottom 650 on a 600-high screen gives last 599.
    const int left = x < 0 ? 0 : x;
    const int right = x + width > screen.width() ? screen.width() : x + width;
    const int first = top < 0 ? 0 : top;
    const int last = bottom >= screen.height() ? screen.height() - 1 : bottom;
    // The left < right test skips every row when the span is clipped away entirely, such as an x
    // at or past the screen's width; top after bottom also gives no rows.
    for (int row = first; row <= last && left < right; ++row) {
        std::memset(pixels + static_cast<ptrdiff_t>(row) * screen.pitch() + left, index,
                    static_cast<size_t>(right - left));
    }
    // Reached only after a successful lock, so each lock is paired with exactly one release.
    screen.releasePixels();
}

}  // namespace

// Nothing is drawn without a skin; plain text uses the kGlyphRowText row of glyphs.
void GuiScreen::drawText(const char* text, int x, int y) {
    if (skin_ != nullptr) drawGlyphText(*skin_, g_glyphTable, text, x, y, kGlyphRowText);
}

// Same as drawText but with the kGlyphRowButton glyphs, used for radio button labels.
void GuiScreen::drawButtonText(const char* text, int x, int y) {
    if (skin_ != nullptr) drawGlyphText(*skin_, g_glyphTable, text, x, y, kGlyphRowButton);
}

// Draws only glyph rows firstRow to firstRow + rows - 1. A firstRow outside 0..kGlyphHeight-1
// draws nothing, and rows is trimmed so the band ends at the glyph's last row: firstRow =
// kGlyphHeight - 1 with rows 3 draws one row.
void GuiScreen::drawTextRows(const char* text, int x, int y, int firstRow, int rows) {
    if (skin_ == nullptr || firstRow < 0 || firstRow >= kGlyphHeight) return;
    if (rows > kGlyphHeight - firstRow) rows = kGlyphHeight - firstRow;
    drawGlyphText(*skin_, g_glyphTable, text, x, y, kGlyphRowText, firstRow, rows);
}

// Measures with the same glyph table used for drawing and needs no skin.
int GuiScreen::textWidth(const char* text) const { return measureText(g_glyphTable, text); }

// Dereferences skin_ unchecked; processWidgets returns before any widget runs when skin_ is null.
// The value, state and aux fields mean different things per type, and scrollOffset is read only by
// scrollers.
void GuiScreen::drawWidget(const Widget& w, int32_t scrollOffset) {
    Picture& skin = *skin_;
    switch (w.type) {
        case WidgetLabel:
            drawText(w.text, w.x, w.y);
            break;

        case WidgetCheckbox:
            // The label sits 20 pixels right of the 16x16 switch; the switch picture follows value
            // (on or off) and whether a press is held inside it.
            drawText(w.text, w.x + 20, w.y + 3);
            drawPiece(skin,
                      w.value != 0
                          ? (w.state == kPressInside ? AtlasSwitchOnPressed : AtlasSwitchOn)
                          : (w.state == kPressInside ? AtlasSwitchOffPressed : AtlasSwitchOff),
                      w.x, w.y);
            break;

        case WidgetTextField: {
            drawPiece(skin, AtlasFieldLeft, w.x, w.y);
            // A 32-wide field is just its two caps. Otherwise 4-pixel middles start at x+16: width
            // 100 gives (100-29)/4 = 17 pieces ending at x+84, where the right cap starts.
            if (w.width != 32) {
                const int middles = (w.width - 29) / 4;
                for (int i = 0; i < middles; ++i)
                    drawPiece(skin, AtlasFieldMiddle, w.x + 16 + 4 * i, w.y);
            }
            drawPiece(skin, AtlasFieldRight, w.x + w.width - 16, w.y);
            // The longest leading part that fits, and the caret only while it lies in it.
            const char* text = w.text != nullptr ? w.text : "";
            // The fitting prefix is copied into a local buffer, so the placeholder swap never
            // alters the stored text.
            const int shownLength = textFieldShownLength(text, w.width);
            char shown[kTextFieldBufferSize];
            std::memcpy(shown, text, static_cast<size_t>(shownLength));
            shown[shownLength] = '\0';
            // A picked file name may hold bytes without a glyph: they show as the placeholder,
            // which measures as the blank they would be, so the caret stays where it was.
            showGlyphlessAsPlaceholder(shown);
            drawText(shown, w.x + 5, w.y + 3);
            // The caret shows only in the focused field (state 1) when its position value lies
            // within the shown prefix. The prefix is then cut at the caret, so its width is the
            // caret's offset: caret 3 measures the first three characters.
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
            drawPiece(skin, w.value == kPressInside ? AtlasIconFacePressed : AtlasIconFace, w.x,
                      w.y);
            // The label is right-aligned to x+59, 50 pixels down, below the 64x64 face; the press
            // state is kept in value here, not state.
            drawText(w.text, w.x + 59 - textWidth(w.text), w.y + 50);
            break;

        case WidgetPanel: {
            // Panels keep their width in value and their height in state.
            const int width = w.value;
            const int height = w.state;
            const int titleWidth = textWidth(w.text);
            // A title wider than width-16 gets only a plain bar: a start piece, width-16 slices
            // one pixel apart from x+6, and the end at x+width-10, with no body.
            if (titleWidth > width - 16) {
                drawPiece(skin, AtlasTitleStart, w.x, w.y);
                for (int i = 0; i < width - 16; ++i)
                    drawPiece(skin, AtlasTitleSlice, w.x + 6 + i, w.y);
                drawPiece(skin, AtlasTitleEnd, w.x + width - 10, w.y);
                break;
            }
            const AtlasRect& strip = atlasRect(AtlasTextStrip);
            // The title backdrop is the text strip cut to titleWidth+8 pixels wide.
            drawPiece(skin, {strip.x, strip.y, titleWidth + 8, strip.h}, w.x, w.y);
            drawText(w.text, w.x + 5, w.y + 3);
            const int rest = width - titleWidth - 8;
            // With 12 or fewer pixels left, nothing past the strip is drawn, body included.
            // Example: width 100 with title 40 gives rest 52, the joint at x+48, 37 slices from
            // x+53, and the end at x+90.
            if (rest <= 12) break;
            drawPiece(skin, AtlasTitleJoint, w.x + titleWidth + 8, w.y);
            for (int i = 0; i < rest - 15; ++i)
                drawPiece(skin, AtlasTitleSlice, w.x + titleWidth + 13 + i, w.y);
            drawPiece(skin, AtlasTitleEnd, w.x + width - 10, w.y);
            // The body goes into the Screen that the skin draws into (g_screen in the program).
            if (skin.screen == nullptr || skin.screen->lockPixels() == nullptr) break;
            skin.screen->releasePixels();
            // The body is filled from 16 rows below the top to height-3, width-2 wide, before the
            // border pieces so they land on top of it.
            fillScreenRows(*skin.screen, w.x, w.y + 16, w.y + height - 3, width - 2, kPanelFill);
            drawPiece(skin, AtlasPanelTopLeft, w.x, w.y + 16);
            drawPiece(skin, AtlasPanelTopRight, w.x + width - 16, w.y + 16);
            drawPiece(skin, AtlasPanelBottomRight, w.x + width - 16, w.y + height - 16);
            drawPiece(skin, AtlasPanelBottomLeft, w.x, w.y + height - 16);
            for (int x = w.x + 16; x < w.x + width - 16; x += 4) {
                drawPiece(skin, AtlasPanelTop, x, w.y + 16);
                drawPiece(skin, AtlasPanelBottom, x, w.y + height - 5);
            }
            for (int y = w.y + 32; y < w.y + height - 16; y += 4) {
                drawPiece(skin, AtlasPanelLeft, w.x, y);
                drawPiece(skin, AtlasPanelRight, w.x + width - 5, y);
            }
            break;
        }

        case WidgetSlider: {
            // The track length is value - y - 32, the travel left for the thumb, whose hit box in
            // runSlider is 32 high.
            const int32_t thumb = sliderThumbOffset(w.text, w.value - w.y - 32);
            skin.setPosition(w.x, w.y + thumb);
            skin.drawPart(atlasRect(w.state == kPressInside ? AtlasThumbHeld : AtlasThumb));
            break;
        }

        case WidgetRadioButton: {
            const AtlasRect& radio = atlasRect(
                w.state == 1 ? AtlasRadioSelected
                             : (w.aux1 == kPressInside ? AtlasRadioPressed : AtlasRadioIdle));
            // Cuts the k-th of three side-by-side pieces from the chosen picture: 0 is the left
            // cap, 1 the middle, 2 the right cap.
            auto cap = [&](int k) {
                return AtlasRect{radio.x + kRadioPieceWidth * k, radio.y, kRadioPieceWidth,
                                 radio.h};
            };
            // Middles are 16-pixel pieces rounded up: value 20 gives 2, putting the right cap at
            // x+48; a value of 0 or below gives none.
            const int middles = w.value > 0 ? (w.value + 15) / 16 : 0;
            drawPiece(skin, cap(0), w.x, w.y);
            for (int i = 0; i < middles; ++i) drawPiece(skin, cap(1), w.x + 16 + 16 * i, w.y);
            drawPiece(skin, cap(2), w.x + 16 + 16 * middles, w.y);
            drawButtonText(w.text, w.x + 12, w.y + 3);
            break;
        }

        case WidgetScroller: {
            // Any state other than idle draws the pressed pieces; value holds the scroller's
            // width.
            const bool pressed = w.state != kPressIdle;
            drawPiece(skin, pressed ? AtlasScrollerLeftPressed : AtlasScrollerLeft, w.x, w.y);
            if (w.value != 32) {
                const int middles = (w.value - 29) / 4;
                for (int i = 0; i < middles; ++i)
                    drawPiece(skin, pressed ? AtlasScrollerMiddlePressed : AtlasScrollerMiddle,
                              w.x + 4 + 4 * i, w.y);
            }
            drawPiece(skin, pressed ? AtlasScrollerRightPressed : AtlasScrollerRight,
                      w.x + w.value - 36, w.y);
            const AtlasRect knob =
                pressed ? atlasCell(AtlasScrollerKnobPressed, floorMod(scrollOffset, 3))
                        : atlasRect(AtlasScrollerKnob);
            drawPiece(skin, knob, w.x + w.value - 32, w.y);
            // A negative index means there is no entry to show, so only the frame is drawn.
            const int32_t current = scrollerEntryIndex(scrollOffset, w.lineCount);
            if (current < 0) break;
            char entry[kScrollerLineSize];
            // The current entry in full, then a sliver of its neighbours above and below.
            drawTextRows(scrollerLine_, w.x + 5, w.y + 3, 0, kGlyphHeight);
            // The neighbours wrap around the list; only row 7 of the entry above shows, at y+2,
            // and row 0 of the entry below, at y+11.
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

// Outside full screen, the system arrow cursor is set and false is returned. In full screen the
// arrow is drawn from the skin; false then means there was no skin.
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
