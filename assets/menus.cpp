// menu_02: the marking-menu ring with its eight icon holes, the two option-popup backdrops
// (with holes where the label buttons and the held icon show through) and the alert icon.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "assets/gui_colours.h"
#include "assets/pictures.h"
#include "engine/picture_pieces.h"

namespace {

struct Cell {
    int x, y;
};

// The ring's eight icon cells, relative to the ring: W, NW, N, NE, E, SE, S, SW.
constexpr Cell kRingCells[8] = {{15, 63},  {31, 31}, {63, 15},  {95, 31},
                                {111, 63}, {95, 95}, {63, 111}, {31, 95}};

void ring(Canvas& c) {
    // A dark disc with a lit rim, the eight holes cut into it and outlined.
    const AtlasRect& r = menuRect(MenuRing);
    const double cx = (r.w - 1) / 2.0, cy = (r.h - 1) / 2.0;
    auto inHole = [](int i, int j) {
        for (const Cell& cell : kRingCells)
            if (i >= cell.x && i < cell.x + 32 && j >= cell.y && j < cell.y + 32) return true;
        return false;
    };
    for (int j = 0; j < r.h; ++j) {
        for (int i = 0; i < r.w; ++i) {
            const double d = std::hypot(i + 0.5 - cx, j + 0.5 - cy);
            uint8_t v = ui::kClear;
            if (d < 77) v = d >= 76 ? ui::kBlack : d >= 74 ? ui::kGraphite : ui::kCharcoal;
            c.set(r.x + i, r.y + j, v);
        }
    }
    for (int j = 0; j < r.h; ++j) {
        for (int i = 0; i < r.w; ++i) {
            if (inHole(i, j) || c.at(r.x + i, r.y + j) == ui::kClear) continue;
            int nearest = 3;
            for (int dj = -2; dj <= 2; ++dj)
                for (int di = -2; di <= 2; ++di)
                    if (inHole(i + di, j + dj))
                        nearest = std::min(nearest, std::max(std::abs(di), std::abs(dj)));
            if (nearest == 1) c.set(r.x + i, r.y + j, ui::kBlack);
            if (nearest == 2) c.set(r.x + i, r.y + j, ui::kStone);
        }
    }
    for (const Cell& cell : kRingCells) c.fill(r.x + cell.x, r.y + cell.y, 32, 32, ui::kClear);
    // The press point: a small accent cross in the middle.
    for (int k = -4; k <= 4; ++k) {
        c.set(r.x + 77 + k, r.y + 77, ui::kAccent);
        c.set(r.x + 77, r.y + 77 + k, ui::kAccent);
    }
}

struct Span {
    int x0, y0, x1, y1;  // inclusive
};

void fillSpan(Canvas& c, int ox, int oy, Span s, uint8_t v) {
    c.fill(ox + s.x0, oy + s.y0, s.x1 - s.x0 + 1, s.y1 - s.y0 + 1, v);
}

// One option-popup backdrop: a panel over `body`, a connector over `bridge` toward the held
// icon, and holes for the three label buttons and the icon, all relative to the backdrop.
void popup(Canvas& c, MenuPiece piece, Span body, Span bridge, const Span (&buttons)[3],
           Span icon) {
    const AtlasRect& r = menuRect(piece);
    const int ox = r.x, oy = r.y;
    c.fill(ox, oy, r.w, r.h, ui::kClear);
    const int bx = ox + body.x0, by = oy + body.y0, bw = body.x1 - body.x0 + 1,
              bh = body.y1 - body.y0 + 1;
    look::raised(c, bx, by, bw, bh, ui::kSlate);
    c.fill(bx + 1, by + 1, 1, 1, ui::kFrost);
    // Wells around the buttons so they sit in the panel.
    for (const Span& b : buttons) {
        c.frame(ox + b.x0 - 2, oy + b.y0 - 2, b.x1 - b.x0 + 5, b.y1 - b.y0 + 5, ui::kStone);
        c.frame(ox + b.x0 - 1, oy + b.y0 - 1, b.x1 - b.x0 + 3, b.y1 - b.y0 + 3, ui::kCharcoal);
    }
    // The held icon shows through a hole ringed in the accent colour.
    c.frame(ox + icon.x0 - 2, oy + icon.y0 - 2, icon.x1 - icon.x0 + 5, icon.y1 - icon.y0 + 5,
            ui::kAccentDeep);
    c.frame(ox + icon.x0 - 1, oy + icon.y0 - 1, icon.x1 - icon.x0 + 3, icon.y1 - icon.y0 + 3,
            ui::kAccent);
    for (const Span& b : buttons) fillSpan(c, ox, oy, b, ui::kClear);
    fillSpan(c, ox, oy, icon, ui::kClear);
    // Only the two erase rectangles may be opaque.
    for (int j = 0; j < r.h; ++j) {
        for (int i = 0; i < r.w; ++i) {
            const bool inBody = i >= body.x0 && i <= body.x1 && j >= body.y0 && j <= body.y1;
            const bool inBridge =
                i >= bridge.x0 && i <= bridge.x1 && j >= bridge.y0 && j <= bridge.y1;
            if (!inBody && !inBridge) c.set(ox + i, oy + j, ui::kClear);
        }
    }
}

void alertIcon(Canvas& c) {
    const AtlasRect& r = menuRect(MenuAlertIcon);
    const int x = r.x, y = r.y;
    c.fill(x, y, r.w, r.h, ui::kClear);
    // A rounded warning triangle with an exclamation mark.
    const double ax = 60, ay = 8, bx = 8, by = 94, cx2 = 112, cy2 = 94;
    auto inside = [&](double px, double py, double grow) {
        auto edge = [](double x0, double y0, double x1, double y1, double px, double py) {
            return (x1 - x0) * (py - y0) - (y1 - y0) * (px - x0);
        };
        const double len1 = std::hypot(bx - ax, by - ay), len2 = std::hypot(cx2 - bx, cy2 - by),
                     len3 = std::hypot(ax - cx2, ay - cy2);
        return edge(ax, ay, bx, by, px, py) / len1 <= grow &&
               edge(bx, by, cx2, cy2, px, py) / len2 <= grow &&
               edge(cx2, cy2, ax, ay, px, py) / len3 <= grow;
    };
    for (int j = 0; j < r.h; ++j) {
        for (int i = 0; i < r.w; ++i) {
            const double px = i + 0.5, py = j + 0.5;
            if (inside(px, py, 0)) {
                c.set(x + i, y + j,
                      inside(px, py, -4) ? (inside(px, py, -7) ? ui::kYellow : ui::kAmber)
                                         : ui::kCharcoal);
            }
        }
    }
    c.fill(x + 55, y + 34, 10, 36, ui::kCharcoal);
    c.fill(x + 56, y + 70, 8, 2, ui::kCharcoal);
    c.fill(x + 55, y + 77, 10, 10, ui::kCharcoal);
    c.set(x + 55, y + 34, ui::kYellow);
    c.set(x + 64, y + 34, ui::kYellow);
}

}  // namespace

Canvas buildMenus() {
    Canvas c(kPictureWidth, kPictureHeight, ui::kClear);
    ring(c);
    const Span rightButtons[3] = {{70, 27, 149, 42}, {86, 59, 165, 74}, {70, 91, 149, 106}};
    popup(c, MenuPopupRight, {26, 6, 183, 125}, {11, 59, 74, 74}, rightButtons, {22, 51, 53, 82});
    const Span leftButtons[3] = {{36, 27, 115, 42}, {20, 59, 99, 74}, {36, 91, 115, 106}};
    popup(c, MenuPopupLeft, {0, 6, 143, 125}, {121, 59, 183, 74}, leftButtons, {132, 51, 163, 82});
    alertIcon(c);
    return c;
}
