// The full-screen backgrounds: the interface setup screen, the light setup screen, the about
// screen, the file requester and the record screen. All are opaque: the screens repaint any
// rectangle of themselves from these pictures.

#include <cstdio>

#include "assets/gui_colours.h"
#include "assets/pictures.h"
#include "assets/pixel_font.h"
#include "engine/picture_pieces.h"

namespace {

constexpr uint8_t kDesk = ui::kCharcoal;

// The dark desk with a faint diagonal weave, calm enough to sit behind everything.
void desk(Canvas& c) {
    c.fill(0, 0, kPictureWidth, kPictureHeight, kDesk);
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = (y % 4); x < kPictureWidth; x += 4)
            if ((x + y) % 8 == 0) c.set(x, y, ui::kBlack);
}

// A bevelled panel on the desk.
void panel(Canvas& c, int x, int y, int w, int h, uint8_t body) {
    c.fill(x, y, w, h, body);
    c.hline(x, y, w, ui::kMist);
    c.vline(x, y, h, ui::kMist);
    c.hline(x, y + h - 1, w, ui::kBlack);
    c.vline(x + w - 1, y, h, ui::kBlack);
}

// An eight-slot ring as the marking menus are laid out, for the setup screen.
void ringSlots(Canvas& c, int ox, int oy, const char* label) {
    const int dirs[8][2] = {{-48, 0}, {-32, -32}, {0, -48}, {32, -32},
                            {48, 0},  {32, 32},   {0, 48},  {-32, 32}};
    c.disc(ox + 16, oy + 16, 62, ui::kGraphite);
    c.disc(ox + 16, oy + 16, 60, ui::kCharcoal);
    c.disc(ox + 16, oy + 16, 12, ui::kGraphite);
    for (const auto& d : dirs) look::emptySlot(c, ox + d[0], oy + d[1]);
    look::centredText(c, label, ox + 16, oy + 84, ui::kFrost, ui::kBlack);
}

}  // namespace

Canvas buildSetupBackground() {
    Canvas c(kPictureWidth, kPictureHeight);
    desk(c);
    // The top row is covered by the six top buttons.
    c.fill(0, 0, 800, 12, ui::kSlate);
    // Command list: fifteen rows of 32 in alternating bands.
    look::caption(c, "Commands", 22, 22);
    c.frame(20, 34, 224, 484, ui::kBlack);
    for (int r = 0; r < 15; ++r)
        c.fill(21, 35 + 32 * r + 1, 222, 32, r % 2 ? ui::kStone : ui::kSlate);
    c.fill(21, 35, 222, 1, ui::kSlate);
    c.fill(20, 548, 36, 38, ui::kBlack);
    // Marking menus of the two stylus buttons.
    ringSlots(c, 292, 81, "Button 1 (,)");
    ringSlots(c, 452, 81, "Button 2 (.)");
    // Mode switches and single functions on a light panel (the program writes the switch
    // labels in dark ink).
    panel(c, 596, 26, 140, 146, ui::kPanel);
    drawString(c, "Stylus button 1", 640, 89, ui::kBlack);
    drawString(c, "Stylus button 2", 640, 137, ui::kBlack);
    look::emptySlot(c, 604, 81);
    look::emptySlot(c, 604, 129);
    // User menus: four numbered tabs, the title bar and the grid of 150 empty cells.
    look::caption(c, "User menus", 380, 224);
    for (int k = 0; k < 4; ++k) {
        const int x = 244 + 32 * k;
        c.fill(x, 221, 24, 16, ui::kBlack);
        c.fill(x + 1, 222, 22, 15, ui::kGraphite);
        c.hline(x + 2, 222, 20, ui::kStone);
        char label[2] = {static_cast<char>('1' + k), 0};
        look::centredText(c, label, x + 12, 225, ui::kPanel, ui::kBlack);
    }
    c.fill(244, 237, 480, 14, kDesk);
    c.fill(244, 251, 480, 16, ui::kGraphite);
    c.frame(243, 250, 482, 338, ui::kBlack);
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 15; ++col) look::emptySlot(c, 244 + 32 * col, 267 + 32 * row);
    // The tool column as the desk shows it.
    look::caption(c, "Tools", 744, 22);
    c.fill(747, 35, 34, 482, ui::kBlack);
    c.fill(748, 36, 32, 480, ui::kPanel);
    c.fill(746, 550, 36, 36, ui::kBlack);
    return c;
}

Canvas buildLightBackground() {
    Canvas c(kPictureWidth, kPictureHeight);
    desk(c);
    // Options, each beside its check box (the program draws the boxes).
    panel(c, 24, 28, 420, 226, ui::kGraphite);
    look::caption(c, "Light table on", 57, 42);
    look::caption(c, "Wrap at the ends of the animation", 57, 90);
    look::caption(c, "Wrap at the ends of the range", 57, 114);
    look::caption(c, "Show frames outside the range", 57, 138);
    look::caption(c, "Count every frame (off: originals only)", 57, 186);
    look::caption(c, "Show drawing under the layout", 57, 234);
    // Layout: the box at (753, 38) with its label on the left; the tint below.
    panel(c, 620, 28, 168, 226, ui::kGraphite);
    const char* show = "Show layout";
    look::caption(c, show, 747 - stringWidth(show), 42);
    look::caption(c, "Layout tint", 630, 66);
    // The knob at the top of the track gives the layout's lines their full red, at the bottom
    // the palest; the labels end at x 748, beside the track.
    drawTinyString(c, "DARK", 749 - tinyStringWidth("DARK"), 116, ui::kPanel);
    drawTinyString(c, "LIGHT", 749 - tinyStringWidth("LIGHT"), 232, ui::kPanel);
    // The slots: offset numbers above the boxes, a mark for the current frame, a fade scale.
    look::caption(c, "Frames before", 16, 496);
    const char* after = "Frames after";
    look::caption(c, after, 784 - stringWidth(after), 496);
    for (int o = -16; o <= 16; ++o) {
        const int x = 393 + 24 * o;
        if (o == 0) {
            c.fill(x - 2, 282, 20, 208, ui::kGraphite);
            c.frame(x - 2, 282, 20, 208, ui::kStone);
            look::centredText(c, "0", x + 8, 268, ui::kAccentLight, ui::kBlack);
            for (int i = 0; i < 5; ++i) c.hline(x + 8 - i, 300 + i, 1 + 2 * i, ui::kAccentLight);
        }
    }
    for (int o = -16; o <= 16; ++o) {
        if (o == 0) continue;
        char label[4];
        std::snprintf(label, sizeof label, "%d", o < 0 ? -o : o);
        const int x = 393 + 24 * o;
        drawString(c, label, x + 8 - stringWidth(label) / 2, 268, ui::kMist, ui::kBlack);
    }
    drawTinyString(c, "FADE 0 AT THE TOP OF EACH TRACK",
                   400 - tinyStringWidth("FADE 0 AT THE TOP OF EACH TRACK") / 2, 506, ui::kStone);
    // Preset buttons with their captions.
    panel(c, 88, 540, 176, 56, ui::kGraphite);
    look::caption(c, "Store preset 1-5", 96, 546);
    panel(c, 504, 540, 208, 56, ui::kGraphite);
    look::caption(c, "Use preset 1-5", 512, 546);
    drawTinyString(c, "FACTORY", 674, 549, ui::kMist);
    return c;
}

Canvas buildAboutBackground() {
    Canvas c(kPictureWidth, kPictureHeight, ui::kPanel);
    // Top and bottom strips: light, for the dark title text. Each is cut in two halves.
    for (const AboutPiece half : {AboutTopStripLeft, AboutTopStripRight}) {
        const AtlasRect& s = aboutRect(half);
        c.fill(s.x, s.y, s.w, s.h, ui::kSlate);
        c.hline(s.x, s.y, s.w, ui::kMist);
        c.hline(s.x, s.y + s.h - 1, s.w, ui::kGraphite);
    }
    for (const AboutPiece half : {AboutBottomStripLeft, AboutBottomStripRight}) {
        const AtlasRect& s = aboutRect(half);
        c.fill(s.x, s.y, s.w, s.h, ui::kSlate);
        c.hline(s.x, s.y, s.w, ui::kGraphite);
        c.hline(s.x, s.y + 1, s.w, ui::kMist);
    }
    // The artwork: the title in large letters over an onion-skin of a bouncing ball, the light
    // table's idea.
    const AtlasRect& art = aboutRect(AboutArtwork);
    const int ax = art.x, ay = art.y;
    c.fill(ax, ay, art.w, art.h, ui::kPanel);
    // The ball's path, five frames, the earlier ones paler.
    const int frames[5][2] = {{70, 60}, {150, 128}, {230, 168}, {310, 128}, {390, 60}};
    const uint8_t shades[5] = {ui::kMist, ui::kAccentLight, ui::kAccentLight, ui::kAccent,
                               ui::kAccentDeep};
    for (int i = 0; i < 5; ++i) {
        const int r = i == 2 ? 14 : 12;
        c.disc(ax + frames[i][0], ay + frames[i][1], r, shades[i]);
        c.ring(ax + frames[i][0], ay + frames[i][1], r, ui::kCharcoal);
    }
    c.hline(ax + 40, ay + 184, 400, ui::kGraphite);
    // Title: the font drawn four times larger.
    const char* title = "Lumivane";
    Canvas small(120, 10);
    drawString(small, title, 0, 0, 1);
    const int tw = stringWidth(title);
    const int tx = ax + art.w / 2 - tw * 2, ty = ay + 12;
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < tw; ++i)
            if (small.at(i, j) == 1) {
                c.fill(tx + 4 * i + 2, ty + 4 * j + 2, 4, 4, ui::kGraphite);
            }
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < tw; ++i)
            if (small.at(i, j) == 1) c.fill(tx + 4 * i, ty + 4 * j, 4, 4, ui::kCharcoal);
    look::centredText(c, "a drawing desk for hand-drawn animation", ax + art.w / 2, ay + 192,
                      ui::kGraphite);
    return c;
}

Canvas buildFileBackground() {
    Canvas c(kPictureWidth, kPictureHeight, ui::kPanel);
    // Title strip.
    c.fill(0, 0, 800, 14, ui::kSlate);
    c.hline(0, 0, 800, ui::kMist);
    c.hline(0, 13, 800, ui::kGraphite);
    // Scrollbar trough and list backdrop.
    c.fill(0, 14, 16, 438, ui::kCharcoal);
    c.vline(15, 14, 438, ui::kBlack);
    c.fill(16, 14, 768, 438, ui::kGraphite);
    c.fill(784, 14, 16, 438, ui::kCharcoal);
    c.vline(784, 14, 438, ui::kBlack);
    // Page area: a plain panel; the program writes every label itself.
    c.fill(0, 452, 800, 148, ui::kPanel);
    c.hline(0, 452, 800, ui::kBlack);
    c.hline(0, 453, 800, ui::kFrost);
    // The progress bar's trough: a sunken outline around where the bar fills, so the page
    // stays plain for the pages that put check boxes and buttons there.
    c.hline(2, 502, 792, ui::kGraphite);
    c.vline(2, 502, 32, ui::kGraphite);
    c.hline(2, 533, 792, ui::kFrost);
    c.vline(793, 502, 32, ui::kFrost);
    return c;
}

Canvas buildRecordBackground() {
    Canvas c(kPictureWidth, kPictureHeight);
    desk(c);
    c.fill(0, 0, 800, 12, ui::kSlate);
    c.hline(0, 11, 800, ui::kGraphite);
    panel(c, 80, 28, 640, 40, ui::kGraphite);
    look::caption(c, "Record", 96, 44);
    return c;
}
