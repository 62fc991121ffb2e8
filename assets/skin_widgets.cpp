// Widget pieces of the skin: switches, slider thumb, text and label strips, the icon-button
// face (which also frames panels), radio buttons, the scroller, title strips and close box,
// the tooltip balloon, the setup screen's tabs and top buttons, the pen panel's tracks and
// the pen-preset marks.

#include "assets/gui_colours.h"
#include "assets/pictures.h"
#include "assets/pixel_font.h"
#include "engine/atlas.h"

namespace {

// The page colour that radio buttons sit on (the requester's page area).
constexpr uint8_t kPageColour = ui::kPanel;

void switches(Canvas& c) {
    // One design serves as pressure switch and check box: a sunken box with a check mark.
    static const char* const kCheck[] = {
        ".........##", "........###", ".......###.", "##....###..",
        "###..###...", ".######....", "..####.....", "...##......",
    };
    struct State {
        AtlasPiece piece;
        bool on, pressed;
    };
    const State states[] = {{AtlasSwitchOff, false, false},
                            {AtlasSwitchOn, true, false},
                            {AtlasSwitchOffPressed, false, true},
                            {AtlasSwitchOnPressed, true, true}};
    for (const State& s : states) {
        PaintingCell cell(c, skinCell(s.piece));
        const AtlasRect& r = atlasRect(s.piece);
        look::sunken(c, r.x, r.y, 16, 16, s.pressed ? ui::kMist : ui::kWhite);
        c.frame(r.x + 1, r.y + 1, 14, 14, ui::kGraphite);
        c.hline(r.x + 2, r.y + 14, 12, ui::kFrost);
        c.vline(r.x + 14, r.y + 2, 12, ui::kFrost);
        if (s.on) c.pattern(r.x + 3, r.y + 4, kCheck, 8, s.pressed ? "#29" : "#28");
    }
}

void thumb(Canvas& c, AtlasPiece piece, bool dragged) {
    PaintingCell cell(c, skinCell(piece));
    const int x = atlasRect(piece).x;
    const int y = atlasRect(piece).y;
    const uint8_t body = dragged ? ui::kAccentLight : ui::kMist;
    c.fill(x, y, 16, 32, body);
    c.vline(x, y, 32, ui::kCharcoal);
    c.vline(x + 15, y, 32, ui::kCharcoal);
    c.vline(x + 1, y, 32, ui::kFrost);
    c.vline(x + 14, y, 32, dragged ? ui::kAccent : ui::kStone);
    // The two ends, with a rounded outline; the middle rows 15..16 are plain so they tile.
    c.hline(x + 1, y, 14, ui::kCharcoal);
    c.hline(x + 1, y + 1, 13, ui::kFrost);
    c.hline(x + 1, y + 31, 14, ui::kCharcoal);
    c.hline(x + 2, y + 30, 13, dragged ? ui::kAccent : ui::kStone);
    c.set(x, y, ui::kClear);
    c.set(x + 15, y, ui::kClear);
    c.set(x, y + 31, ui::kClear);
    c.set(x + 15, y + 31, ui::kClear);
    const uint8_t grip = dragged ? ui::kAccentDeep : ui::kGraphite;
    for (int row : {10, 12, 19, 21}) {
        c.hline(x + 4, y + row, 8, grip);
        c.hline(x + 4, y + row + 1, 8, ui::kFrost);
    }
}

// The text-field strip (and its lit form): a sunken white field whose right cap closes only in
// its last columns, because tabs are cut from the strip at any width.
void textStrip(Canvas& c, AtlasPiece strip, uint8_t body) {
    PaintingCell cell(c, skinCell(strip));
    const int x = atlasRect(strip).x;
    const int y = atlasRect(strip).y;
    c.fill(x, y, 80, 16, body);
    c.hline(x, y, 80, ui::kGraphite);
    c.hline(x, y + 1, 80, ui::kCharcoal);
    c.hline(x, y + 14, 80, ui::kMist);
    c.hline(x, y + 15, 80, ui::kFrost);
    c.vline(x, y, 15, ui::kGraphite);
    c.vline(x + 1, y + 1, 14, ui::kCharcoal);
    c.vline(x + 78, y + 1, 14, ui::kMist);
    c.vline(x + 79, y, 16, ui::kFrost);
}

void iconFace(Canvas& c, AtlasPiece face, bool pressed) {
    PaintingCell cell(c, skinCell(face));
    const int x = atlasRect(face).x;
    const int y = atlasRect(face).y;
    // Frame rings, outermost first: top-left colour, bottom-right colour.
    const uint8_t idle[3][2] = {
        {ui::kGraphite, ui::kCharcoal}, {ui::kFrost, ui::kGraphite}, {ui::kMist, ui::kStone}};
    const uint8_t down[3][2] = {
        {ui::kCharcoal, ui::kGraphite}, {ui::kGraphite, ui::kMist}, {ui::kStone, ui::kPanel}};
    const auto& rings = pressed ? down : idle;
    const uint8_t body = pressed ? ui::kSlate : ui::kPanel;
    c.fill(x, y, 64, 64, body);
    for (int k = 0; k < 3; ++k) {
        const int w = 62 - 2 * k;
        c.hline(x + k, y + k, w, rings[k][0]);
        c.vline(x + k, y + k, w, rings[k][0]);
        c.hline(x + k + 1, y + 61 - k, w - 1, rings[k][1]);
        c.vline(x + 61 - k, y + k + 1, w - 1, rings[k][1]);
    }
    // A two-pixel shadow outside the frame, used only by the button.
    c.fill(x + 62, y + 2, 2, 62, ui::kGraphite);
    c.fill(x + 2, y + 62, 62, 2, ui::kGraphite);
    c.fill(x + 62, y, 2, 2, ui::kSlate);
    c.fill(x, y + 62, 2, 2, ui::kSlate);
}

// Radio buttons: base columns 416 selected, 464 idle, 512 pressed; each a left cap with the
// dot, a middle tile and a right cap, 15 rows.
void radio(Canvas& c, AtlasPiece piece, uint8_t body, uint8_t dot, bool filled) {
    PaintingCell cell(c, skinCell(piece));
    const int b = atlasRect(piece).x;
    const int y = atlasRect(piece).y;
    c.fill(b, y, 48, 15, kPageColour);
    c.fill(b + 2, y, 44, 15, body);
    c.fill(b, y + 2, 48, 11, body);
    c.fill(b + 1, y + 1, 46, 13, body);
    c.hline(b + 2, y, 44, ui::kCharcoal);
    c.hline(b + 2, y + 14, 44, ui::kCharcoal);
    c.vline(b, y + 2, 11, ui::kCharcoal);
    c.vline(b + 47, y + 2, 11, ui::kCharcoal);
    c.set(b + 1, y + 1, ui::kCharcoal);
    c.set(b + 1, y + 13, ui::kCharcoal);
    c.set(b + 46, y + 1, ui::kCharcoal);
    c.set(b + 46, y + 13, ui::kCharcoal);
    c.hline(b + 2, y + 1, 44, ui::kStone);
    // The dot sits in the left cap, before the label at x + 12.
    c.disc(b + 6, y + 7, 3, ui::kCharcoal);
    c.disc(b + 6, y + 7, 2, filled ? dot : body);
    if (filled) c.set(b + 5, y + 6, ui::kWhite);
    // The middle tile (16..31) must repeat seamlessly: plain body.
}

void scroller(Canvas& c) {
    // The track: its left cap, middle tile and right cap cut from one 32-wide strip.
    for (int pressed = 0; pressed < 2; ++pressed) {
        const AtlasRect& left = atlasRect(pressed ? AtlasScrollerLeftPressed : AtlasScrollerLeft);
        const AtlasRect& right =
            atlasRect(pressed ? AtlasScrollerRightPressed : AtlasScrollerRight);
        const int x = left.x, y = left.y, w = right.x + right.w - left.x;
        PaintingCell cell(c, skinCell(pressed ? AtlasScrollerTrackPressed : AtlasScrollerTrack));
        const uint8_t body = pressed ? ui::kFrost : ui::kWhite;
        c.fill(x, y, w, left.h, body);
        c.hline(x, y, w, ui::kGraphite);
        c.hline(x, y + 1, w, ui::kCharcoal);
        c.hline(x, y + 14, w, ui::kMist);
        c.hline(x, y + 15, w, ui::kFrost);
        c.vline(x, y, 15, ui::kGraphite);
        c.vline(x + 1, y + 1, 14, ui::kCharcoal);
    }
    // The knob: a small raised button with up and down arrows; while pressed it rolls through
    // three frames.
    auto knob = [&](AtlasPiece piece, int frame, bool pressed) {
        PaintingCell cell(c, skinCell(piece));
        const AtlasRect& r = atlasRect(piece);
        const int x = r.x, y = r.y;
        look::raised(c, x, y, r.w, r.h, pressed ? ui::kAccentLight : ui::kPanel);
        const uint8_t ink = pressed ? ui::kAccentDeep : ui::kCharcoal;
        const int shift = pressed ? frame - 1 : 0;
        for (int i = 0; i < 3; ++i) {
            c.hline(x + 10 - i, y + 4 + i + shift, 1 + 2 * i, ink);
            c.hline(x + 10 - i + 10, y + 11 - i - shift, 1 + 2 * i, ink);
        }
        c.vline(x + 16, y + 3, 10, pressed ? ui::kAccent : ui::kStone);
    };
    knob(AtlasScrollerKnob, 0, false);
    for (int f = 0; f < kScrollerKnobFrameCount; ++f)
        knob(static_cast<AtlasPiece>(AtlasScrollerKnobPressed + f), f, true);
}

void titleStrips(Canvas& c) {
    for (int lit = 0; lit < 2; ++lit) {
        const AtlasRect& start = atlasRect(lit ? AtlasTitleStartLit : AtlasTitleStart);
        const AtlasRect& end = atlasRect(lit ? AtlasTitleEndLit : AtlasTitleEnd);
        const AtlasRect& closeBox = atlasRect(lit ? AtlasCloseBoxLit : AtlasCloseBox);
        const int x = start.x, y = start.y, w = end.x + end.w - start.x;
        const int last = x + w - 1;
        const uint8_t body = lit ? ui::kAccent : ui::kCharcoal;
        const uint8_t line = lit ? ui::kAccentLight : ui::kGraphite;
        // Bar 353..384: start shape 353..356, uniform middle 357..374, end 375..384.
        PaintingCell bar(c, skinCell(lit ? AtlasTitleBarLit : AtlasTitleBar));
        c.fill(x, y, w, 16, body);
        c.hline(x, y, w, line);
        c.hline(x, y + 15, w, ui::kBlack);
        for (int r = 4; r <= 11; r += 2) c.hline(x, y + r, w, line);
        // Rounded ends.
        c.fill(x, y, 2, 16, body);
        c.vline(x, y + 1, 14, ui::kBlack);
        c.vline(x + 1, y + 1, 14, line);
        c.vline(last, y + 1, 14, ui::kBlack);
        c.vline(last - 1, y + 1, 14, body);
        c.set(x, y, ui::kSlate);
        c.set(x, y + 15, ui::kSlate);
        c.set(last, y, ui::kSlate);
        c.set(last, y + 15, ui::kSlate);
        for (int r = 4; r <= 11; r += 2) {
            c.set(x + 2, y + r, body);
            c.set(x + 3, y + r, body);
            for (int i = end.x; i <= last - 2; ++i) c.set(i, y + r, (i < end.x + 3) ? line : body);
        }
        // Close box.
        PaintingCell box(c, skinCell(lit ? AtlasCloseBoxLit : AtlasCloseBox));
        const int bx = closeBox.x, by = closeBox.y;
        look::raised(c, bx, by, closeBox.w, closeBox.h, lit ? ui::kAccent : ui::kGraphite);
        const uint8_t cross = lit ? ui::kWhite : ui::kFrost;
        for (int i = 0; i < 6; ++i) {
            c.set(bx + 5 + i, by + 5 + i, cross);
            c.set(bx + 6 + i, by + 5 + i, cross);
            c.set(bx + 10 - i, by + 5 + i, cross);
            c.set(bx + 11 - i, by + 5 + i, cross);
        }
    }
}

void tooltip(Canvas& c) {
    const AtlasRect& leftEnd = atlasRect(AtlasBalloonLeftEnd);
    const AtlasRect& rightEnd = atlasRect(AtlasBalloonRightEnd);
    PaintingCell cell(c, skinCell(AtlasBalloons));
    const int y = leftEnd.y;
    c.fill(leftEnd.x, y, 90, 16, ui::kClear);
    // Body rows 0..11: outline, a light fill; text sits on rows 2..9.
    auto bodyColumn = [&](int x) {
        c.set(x, y, ui::kCharcoal);
        for (int r = 1; r <= 10; ++r) c.set(x, y + r, ui::kPaleYellow);
        c.set(x, y + 11, ui::kCharcoal);
    };
    bodyColumn(atlasRect(AtlasBalloonLeftSlice).x);
    bodyColumn(atlasRect(AtlasBalloonRightSlice).x);
    // Rounded ends of 13 columns.
    auto end = [&](int x, bool left) {
        for (int i = 0; i < 13; ++i) bodyColumn(x + i);
        const int outer = left ? x : x + 12;
        const int step = left ? 1 : -1;
        c.vline(outer, y + 2, 8, ui::kCharcoal);
        c.set(outer, y, ui::kClear);
        c.set(outer, y + 1, ui::kClear);
        c.set(outer, y + 10, ui::kClear);
        c.set(outer, y + 11, ui::kClear);
        c.set(outer + step, y, ui::kClear);
        c.set(outer + step, y + 11, ui::kClear);
        c.set(outer + step, y + 1, ui::kCharcoal);
        c.set(outer + step, y + 10, ui::kCharcoal);
    };
    end(leftEnd.x, true);
    end(rightEnd.x, false);
    // Pointer ends of 19 columns with a tail to the anchor below: the right-pointing balloon's
    // tail leaves at its left end, the left-pointing balloon's at its right end.
    auto pointer = [&](int x, bool tailLeft) {
        for (int i = 0; i < 19; ++i) bodyColumn(x + i);
        for (int k = 0; k < 4; ++k) {
            const int tx = tailLeft ? x + 4 - k : x + 14 + k;
            const int width = 4 - k;
            for (int i = 0; i < width; ++i) {
                const int px = tailLeft ? tx + i : tx - i;
                c.set(px, y + 11 + k, ui::kPaleYellow);
            }
            c.set(tailLeft ? tx - 1 : tx + 1, y + 11 + k, ui::kCharcoal);
            c.set(tailLeft ? tx + width : tx - width, y + 11 + k, ui::kCharcoal);
        }
        c.set(tailLeft ? x : x + 18, y + 15, ui::kCharcoal);
        // The end that closes the body on the tail side.
        const int outer = tailLeft ? x : x + 18;
        c.vline(outer, y + 1, 10, ui::kCharcoal);
        c.set(outer, y, ui::kClear);
    };
    pointer(atlasRect(AtlasBalloonRightTail).x, true);
    pointer(atlasRect(AtlasBalloonLeftTail).x, false);
}

void setupTabs(Canvas& c) {
    for (int t = 0; t < 4; ++t) {
        for (int pointed = 0; pointed < 2; ++pointed) {
            const AtlasPiece piece =
                static_cast<AtlasPiece>((pointed ? AtlasSetupTabPointed : AtlasSetupTab) + t);
            PaintingCell cell(c, skinCell(piece));
            const AtlasRect& tab = atlasRect(piece);
            const int x = tab.x, y = tab.y;
            const uint8_t body = pointed ? ui::kAccentLight : ui::kAccent;
            c.fill(x, y, tab.w, tab.h, ui::kCharcoal);
            c.fill(x + 1, y + 1, 22, 15, body);
            c.hline(x + 2, y + 1, 20, pointed ? ui::kFrost : ui::kAccentLight);
            c.set(x, y, ui::kCharcoal);
            char label[2] = {static_cast<char>('1' + t), 0};
            look::centredText(c, label, x + 12, y + 4, pointed ? ui::kBlack : ui::kWhite,
                              pointed ? 0 : ui::kAccentDeep);
        }
    }
}

void setupTopButtons(Canvas& c) {
    for (int lit = 0; lit < 2; ++lit) {
        const AtlasRect& left = atlasRect(lit ? AtlasTopButtonLitLeft : AtlasTopButtonLeft);
        const AtlasRect& right = atlasRect(lit ? AtlasTopButtonLitRight : AtlasTopButtonRight);
        const int x = left.x, y = left.y, w = right.x + right.w - left.x;
        PaintingCell cell(c, skinCell(lit ? AtlasTopButtonLit : AtlasTopButton));
        const uint8_t body = lit ? ui::kAccentLight : ui::kPanel;
        c.fill(x, y, w, left.h, body);
        c.hline(x, y, w, ui::kFrost);
        c.hline(x, y + 11, w, ui::kCharcoal);
        c.hline(x, y + 10, w, lit ? ui::kAccent : ui::kStone);
        // Left end 331..334, tile 335..336, right end 337..340.
        c.vline(x, y, 12, ui::kCharcoal);
        c.vline(x + 1, y + 1, 10, ui::kFrost);
        c.vline(x + w - 1, y, 12, ui::kCharcoal);
        c.vline(x + w - 2, y + 1, 10, lit ? ui::kAccent : ui::kStone);
    }
}

void penTrack(Canvas& c, int x, int y, bool shade, bool eraser) {
    // A dark channel with a scale; the thumb (16 x 32) rides over it.
    c.fill(x, y, 16, 96, ui::kSlate);
    c.vline(x, y, 96, ui::kGraphite);
    c.vline(x + 15, y, 96, ui::kMist);
    c.fill(x + 6, y + 3, 4, 90, ui::kCharcoal);
    c.vline(x + 6, y + 3, 90, ui::kBlack);
    c.vline(x + 10, y + 3, 90, ui::kMist);
    for (int t = 0; t <= 8; ++t) {
        const int ty = y + 16 + t * 8;
        c.hline(x + 2, ty, t % 4 == 0 ? 3 : 2, ui::kGraphite);
        c.hline(x + 12, ty, t % 4 == 0 ? 3 : 2, ui::kGraphite);
    }
    if (shade) {
        // The shade scale runs from light to dark beside the channel.
        const uint8_t ramp[] = {ui::kWhite, ui::kFrost, ui::kMist,     ui::kPanel,
                                ui::kSlate, ui::kStone, ui::kGraphite, ui::kCharcoal};
        for (int j = 0; j < 80; ++j) c.set(x + 2 + (j & 1), y + 8 + j, ramp[j / 10]);
    } else {
        // The size scale widens downward.
        for (int j = 0; j < 80; ++j) {
            const int w = 1 + j / 27;
            for (int i = 0; i < w; ++i) c.set(x + 2 + i, y + 8 + j, ui::kGraphite);
        }
    }
    if (eraser) c.fill(x + 7, y + 3, 2, 90, ui::kRose);
}

void penPresetMarks(Canvas& c) {
    // Fully opaque sources: the program copies them into the pen-preset icons.
    static const char* const kOn[] = {
        "......", "....#.", "...##.", "..###.", ".####.", "#####.", "......",
    };
    static const char* const kOff[] = {
        "......", "......", "......", "......", "......", "#####.", "......",
    };
    const AtlasRect& on = atlasRect(AtlasPressureOnMark);
    const AtlasRect& off = atlasRect(AtlasPressureOffMark);
    {
        PaintingCell cell(c, skinCell(AtlasPressureOnMark));
        c.fill(on.x, on.y, on.w, on.h, ui::kPanel);
        c.pattern(on.x, on.y, kOn, on.h, "#28");
    }
    {
        PaintingCell cell(c, skinCell(AtlasPressureOffMark));
        c.fill(off.x, off.y, off.w, off.h, ui::kPanel);
        c.pattern(off.x, off.y, kOff, off.h, "#11");
    }
    for (int v = 0; v < kPenSizeMarkCount; ++v) {
        const AtlasPiece piece = static_cast<AtlasPiece>(AtlasPenSizeMark + v);
        PaintingCell cell(c, skinCell(piece));
        const AtlasRect& mark = atlasRect(piece);
        const int x = mark.x, y = mark.y;
        c.fill(x, y, mark.w, mark.h, ui::kPanel);
        // v 9 is the widest pen: a disc of diameter 7; v 0 a single dot.
        const double d = 1.0 + 6.0 * v / 9.0;
        for (int j = 0; j < 7; ++j)
            for (int i = 0; i < 7; ++i) {
                const double dx = i - 3, dy = j - 3;
                if (dx * dx + dy * dy <= (d / 2) * (d / 2) + 0.25) c.set(x + i, y + j, ui::kBlack);
            }
    }
}

}  // namespace

void paintSkinWidgets(Canvas& skin) {
    switches(skin);
    thumb(skin, AtlasThumb, false);
    thumb(skin, AtlasThumbHeld, true);
    textStrip(skin, AtlasTextStrip, ui::kWhite);
    textStrip(skin, AtlasTextStripLit, ui::kAccentLight);
    iconFace(skin, AtlasIconFace, false);
    iconFace(skin, AtlasIconFacePressed, true);
    radio(skin, AtlasRadioSelected, ui::kAccent, ui::kWhite, true);
    radio(skin, AtlasRadioIdle, ui::kGraphite, ui::kWhite, false);
    radio(skin, AtlasRadioPressed, ui::kCharcoal, ui::kAccentLight, true);
    scroller(skin);
    titleStrips(skin);
    tooltip(skin);
    setupTabs(skin);
    setupTopButtons(skin);
    // The pen's two tracks side by side, size then shade; the eraser's one each.
    const AtlasRect& pen = atlasRect(AtlasPenTracks);
    const AtlasRect& eraserSize = atlasRect(AtlasEraserSizeTrack);
    const AtlasRect& eraserShade = atlasRect(AtlasEraserShadeTrack);
    {
        PaintingCell cell(skin, skinCell(AtlasPenTracks));
        penTrack(skin, pen.x, pen.y, false, false);
        penTrack(skin, pen.x + pen.w / 2, pen.y, true, false);
    }
    {
        PaintingCell cell(skin, skinCell(AtlasEraserSizeTrack));
        penTrack(skin, eraserSize.x, eraserSize.y, false, true);
    }
    {
        PaintingCell cell(skin, skinCell(AtlasEraserShadeTrack));
        penTrack(skin, eraserShade.x, eraserShade.y, true, true);
    }
    penPresetMarks(skin);
}
