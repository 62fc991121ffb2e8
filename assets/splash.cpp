// The splash title card shown while the program starts: a dark slate card with the name, a
// line of onion-skinned frames and a thin accent rule.

#include <algorithm>
#include <cmath>

#include "assets/gui_colours.h"
#include "assets/pictures.h"
#include "assets/pixel_font.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 160;

}  // namespace

std::vector<uint8_t> buildSplash(const uint8_t* palette, int* width, int* height) {
    *width = kWidth;
    *height = kHeight;
    std::vector<uint8_t> rgb(static_cast<size_t>(kWidth) * kHeight * 3);
    // Points off the 320 x 160 card are dropped, so the shadows and edge circles may overrun
    // freely. Pixels are three bytes, row-major.
    auto put = [&](int x, int y, int r, int g, int b) {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
        uint8_t* p = &rgb[(static_cast<size_t>(y) * kWidth + x) * 3];
        p[0] = static_cast<uint8_t>(r);
        p[1] = static_cast<uint8_t>(g);
        p[2] = static_cast<uint8_t>(b);
    };
    auto putIndex = [&](int x, int y, uint8_t index) {
        // The palette is read as three bytes per entry, so it must cover the largest index used.
        put(x, y, palette[3 * index], palette[3 * index + 1], palette[3 * index + 2]);
    };
    // A vertical slate gradient.
    for (int y = 0; y < kHeight; ++y) {
        // t runs from 0 at the top to 1 at the bottom: y = 159 gives 32, 34, 46.
        const double t = static_cast<double>(y) / (kHeight - 1);
        const int r = static_cast<int>(58 - 26 * t), g = static_cast<int>(60 - 26 * t),
                  b = static_cast<int>(70 - 24 * t);
        for (int x = 0; x < kWidth; ++x) put(x, y, r, g, b);
    }
    // Onion-skinned frames: five pale sheets, the last in full ink.
    for (int i = 0; i < 5; ++i) {
        const double t = i / 4.0;
        // Centres step 48 px from x = 64 to 256 along a sine arch. For i = 2, sin(pi/2) = 1 gives
        // cy = 74, while i = 0 and 4 stay at 104.
        const int cx = 64 + 48 * i, cy = 104 - static_cast<int>(30 * std::sin(t * 3.14159));
        // The shade rises from 90 for the first sheet to 220 for the last.
        const int shade = static_cast<int>(90 + 130 * t);
        for (int y = -9; y <= 9; ++y)
            for (int x = -9; x <= 9; ++x) {
                const int d = x * x + y * y;
                // The ring takes squared distances from 65 to 81, between radii 8 and 9. Only the
                // last sheet fills its inside.
                if (d <= 81 && d > 64)
                    put(cx + x, cy + y, shade, shade, std::min(255, shade + 30));
                else if (d <= 64 && i == 4)
                    putIndex(cx + x, cy + y, ui::kAccent);
            }
    }
    // The name, drawn three times larger from the interface font.
    Canvas small(120, 10);
    const char* title = "Lumivane";
    drawString(small, title, 0, 0, 1);
    const int tw = stringWidth(title);
    // Each font pixel becomes a 3 x 3 block, and tx centres the tripled width.
    const int tx = (kWidth - 3 * tw) / 2, ty = 22;
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < tw; ++i)
            if (small.at(i, j) == 1)
                for (int dy = 0; dy < 3; ++dy)
                    for (int dx = 0; dx < 3; ++dx) {
                        // The shadow sits 2 px down and right of its block.
                        put(tx + 3 * i + dx + 2, ty + 3 * j + dy + 2, 20, 20, 26);
                        putIndex(tx + 3 * i + dx, ty + 3 * j + dy, ui::kFrost);
                    }
    // The rule sits 30 px under ty, just below the 24 px of tripled text.
    for (int x = tx; x < tx + 3 * tw; ++x) putIndex(x, ty + 30, ui::kAccent);
    Canvas sub(200, 10);
    const char* tagline = "hand-drawn animation";
    drawString(sub, tagline, 0, 0, 1);
    const int sw = stringWidth(tagline);
    // The tagline stays at font size, centred, 36 px below ty.
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < sw; ++i)
            if (sub.at(i, j) == 1) putIndex((kWidth - sw) / 2 + i, ty + 36 + j, ui::kStone);
    // A hairline frame.
    for (int x = 0; x < kWidth; ++x) {
        // Columns are drawn after rows, so corners take the column colour: top-right ends black,
        // bottom-left graphite.
        putIndex(x, 0, ui::kGraphite);
        putIndex(x, kHeight - 1, ui::kBlack);
    }
    for (int y = 0; y < kHeight; ++y) {
        putIndex(0, y, ui::kGraphite);
        putIndex(kWidth - 1, y, ui::kBlack);
    }
    return rgb;
}
