// The Application's text functions drawing into the screen from the generated skin: each
// rendering from its own glyph row, glyph cells where the font's metrics put them, the digit
// font's fixed advance, and widths that match what is drawn.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/picture.h"
#include "tests/app/app_fixture.h"

namespace {

constexpr uint8_t kBackdrop = 200;

class TextTest : public AppFixture {
protected:
    void fill(int x, int y, int w, int h) {
        uint8_t* p = g_screen.lockPixels();
        ASSERT_NE(nullptr, p);
        for (int row = y; row < y + h; ++row)
            std::memset(p + row * g_screen.pitch() + x, kBackdrop, w);
        g_screen.releasePixels();
    }

    uint8_t skinPixel(int x, int y) const {
        return app->skin()->pixels[y * app->skin()->width + x];
    }

    // The skin rectangle (sx, sy, w, h) drawn at screen (x, y) over the backdrop: indices 0 and 1
    // of the glyph are transparent.
    void expectSkinAt(int x, int y, int sx, int sy, int w, int h, const char* what) {
        for (int dy = 0; dy < h; ++dy) {
            for (int dx = 0; dx < w; ++dx) {
                const uint8_t glyph = skinPixel(sx + dx, sy + dy);
                ASSERT_EQ(glyph > 1 ? glyph : kBackdrop, screenPixel(x + dx, y + dy))
                    << what << " at " << dx << "," << dy;
            }
        }
    }

    // Whether any pixel of the screen rectangle differs from the backdrop.
    bool inked(int x, int y, int w, int h) {
        for (int dy = 0; dy < h; ++dy)
            for (int dx = 0; dx < w; ++dx)
                if (screenPixel(x + dx, y + dy) != kBackdrop) return true;
        return false;
    }

    std::string screenRect(int x, int y, int w, int h) {
        std::string bytes;
        for (int dy = 0; dy < h; ++dy)
            for (int dx = 0; dx < w; ++dx) bytes += static_cast<char>(screenPixel(x + dx, y + dy));
        return bytes;
    }
};

TEST_F(TextTest, EachRenderingDrawsItsGlyphCellsFromItsOwnRow) {
    // 'A' lies at font x 198 (width 8), '~' at 615 (width 6), 'a' at 428 (width 7); the cell
    // starts 10 columns further right in the skin. Code 200 draws the blank (x 0, width 7).
    const int rows[] = {542, 532, 522};
    std::string drawnA[3];
    for (int r = 0; r < 3; ++r) {
        const int row = rows[r];
        fill(90, 100, 100, 12);
        if (r == 0) app->drawText("A~a\xC8", 100, 102);
        if (r == 1) app->drawLabelText("A~a\xC8", 100, 102);
        if (r == 2) app->drawButtonText("A~a\xC8", 100, 102);
        expectSkinAt(100, 102, 208, row, 8, 8, "A");
        expectSkinAt(108, 102, 625, row, 6, 8, "~");
        expectSkinAt(114, 102, 438, row, 7, 8, "a");
        expectSkinAt(121, 102, 10, row, 7, 8, "blank");
        EXPECT_FALSE(inked(128, 100, 60, 12)) << row << ": nothing past the text's width";
        EXPECT_FALSE(inked(90, 100, 10, 12)) << row;
        EXPECT_FALSE(inked(100, 100, 30, 2)) << row << ": nothing above the glyph rows";
        EXPECT_FALSE(inked(100, 110, 30, 2)) << row << ": nothing below";
        drawnA[r] = screenRect(100, 102, 8, 8);
    }
    // The three renderings are different pictures, so each row above was really its own.
    EXPECT_NE(drawnA[0], drawnA[1]);
    EXPECT_NE(drawnA[0], drawnA[2]);
    EXPECT_NE(drawnA[1], drawnA[2]);
}

TEST_F(TextTest, WidthsAreTheSumOfTheGlyphWidthsAndBoundWhatIsDrawn) {
    const struct {
        const char* text;
        int width;
    } cases[] = {{"Load", 28}, {"   ", 21}, {"\xC8", 7}, {"", 0}, {"Quit LMV?", 61}};
    for (const auto& c : cases) EXPECT_EQ(c.width, app->textWidth(c.text)) << c.text;
    EXPECT_EQ(0, app->textWidth(nullptr));

    // Every printable glyph of the generated font has ink inside its own cell, and the whole
    // row ends where its width says.
    std::string printable;
    for (int c = 33; c <= 126; ++c) printable += static_cast<char>(c);
    fill(0, 300, 800, 8);
    app->drawText(printable.c_str(), 4, 300);
    int x = 4;
    for (char c : printable) {
        const int w = app->textWidth(std::string(1, c).c_str());
        EXPECT_TRUE(inked(x, 300, w, 8)) << "glyph " << c << " has no ink in its cell";
        x += w;
    }
    EXPECT_EQ(4 + 613, x) << "the glyphs from '!' to '~' span font x 8..621";
    EXPECT_FALSE(inked(x, 300, 800 - x, 8));
}

TEST_F(TextTest, DigitsAdvanceFivePixelsFromTheDigitRow) {
    fill(300, 400, 60, 10);
    app->drawDigits("12:05", 300, 402);
    // The glyph of code c lies at (5 (c - 44), 562), 4 x 5; the colon at x 70.
    expectSkinAt(300, 402, 25, 562, 4, 5, "1");
    expectSkinAt(305, 402, 30, 562, 4, 5, "2");
    expectSkinAt(310, 402, 70, 562, 4, 5, ":");
    expectSkinAt(315, 402, 20, 562, 4, 5, "0");
    expectSkinAt(320, 402, 45, 562, 4, 5, "5");
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(inked(304 + 5 * i, 400, 1, 10)) << "the fifth column of " << i;
    EXPECT_FALSE(inked(325, 400, 35, 10));
    EXPECT_FALSE(inked(300, 407, 25, 3));

    // A character without a digit glyph leaves its place empty; the next one keeps its place.
    fill(300, 400, 60, 10);
    app->drawDigits("a7", 300, 402);
    EXPECT_FALSE(inked(300, 400, 5, 10));
    expectSkinAt(305, 402, 55, 562, 4, 5, "7");
}

TEST_F(TextTest, NothingIsDrawnWithoutASkinOrForAnEmptyText) {
    fill(0, 500, 200, 10);
    app->drawText("", 10, 501);
    app->drawDigits("", 10, 501);
    Picture* skin = app->skin();
    app->setSkin(nullptr);
    app->drawText("Load", 10, 501);
    app->drawLabelText("Load", 10, 501);
    app->drawButtonText("Load", 10, 501);
    app->drawDigits("12", 10, 501);
    app->setSkin(skin);
    EXPECT_FALSE(inked(0, 500, 200, 10));
}

}  // namespace
