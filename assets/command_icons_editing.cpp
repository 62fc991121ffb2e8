// Pictograms of the commands on cutouts, ranges, pen and display switches,
// presets and screens.

#include <cmath>

#include "assets/command_icons_kit.h"
#include "engine/command_table.h"

namespace cmdicon {

namespace {

// Swaps the picture across its main diagonal, so px[y][x] and px[x][y] trade places. The inner
// loop starts at y + 1 so each off-diagonal pair is swapped once; starting at 0 would swap every
// pair twice and restore the original.
void transpose(Icon& ic) {
    for (int y = 0; y < 32; ++y)
        for (int x = y + 1; x < 32; ++x) {
            uint8_t t = ic.px[y][x];
            ic.px[y][x] = ic.px[x][y];
            ic.px[x][y] = t;
        }
}

// Yields a single digit only for k 0 to 9; the callers here pass preset numbers.
char digitChar(int k) { return static_cast<char>('0' + k); }

// ---- cutouts ----

// A marked area with a drawing in it, on a single sheet or a stack of them.
void pickUp(Icon& ic, bool range) {
    // A range is shown as a stack of sheets and a single frame as one sheet. The marquee sits
    // three pixels lower on the stack (y 12 instead of 9) to stay on its front sheet.
    if (range)
        sheetStack(ic, 3, 9, 18, 17, 3, 2);
    else
        sheet(ic, 3, 5, 20, 21);
    int y = range ? 12 : 9;
    marquee(ic, 6, y, 12, 10);
    doodle(ic, 8, y + 5, 8, 2, kBlack);
}

// The usual copy sign: two overlapping sheets.
void copyBadge(Icon& ic) {
    // The second sheet is drawn after the first, so it covers the first one's lower right and
    // reads as the front copy; the three strokes after it are drawn on that front sheet.
    sheet(ic, 17, 14, 9, 11);
    sheet(ic, 20, 18, 9, 11);
    ic.hline(22, 26, 21, kMid);
    ic.hline(22, 26, 23, kMid);
    ic.hline(22, 25, 25, kMid);
}

void cutoutBox(Icon& ic, int x, int y, int w, int h) {
    // The white fill goes first so the marquee outline stays visible on top of it.
    ic.fill(x, y, w, h, kWhite);
    marquee(ic, x, y, w, h);
}

// A pencil stroke in one colour becoming another; `cutout` shrinks it into a
// marquee.
void recolour(Icon& ic, uint8_t from, uint8_t to, bool cutout) {
    // The cutout form squeezes the same stroke, arrow and stroke into a 26 x 26 marquee, with
    // shorter strokes and a smaller arrow than the full-size form.
    if (cutout) {
        cutoutBox(ic, 3, 3, 26, 26);
        iconStroke(ic, 7, 8, 18, from);
        arrow(ic, 16, 12, 16, 21, 1.6f, 5, 4.5f);
        iconStroke(ic, 7, 22, 18, to);
    } else {
        iconStroke(ic, 4, 6, 24, from);
        arrow(ic, 16, 10, 16, 22, 2.1f, 6, 6);
        iconStroke(ic, 4, 24, 24, to);
    }
}

void clearBlue(Icon& ic, bool cutout) {
    if (cutout) {
        // The blue and sky strokes sit side by side and the eraser is drawn last, so it covers
        // where they meet.
        cutoutBox(ic, 3, 3, 26, 26);
        iconStroke(ic, 6, 10, 9, kBlue);
        iconStroke(ic, 15, 10, 10, kSky);
        eraser(ic, 12, 16);
    } else {
        iconStroke(ic, 3, 10, 12, kBlue);
        iconStroke(ic, 15, 10, 13, kSky);
        eraser(ic, 13, 17);
    }
}

// Transform history: a turned cutout with an undo- or redo-like hook.
void transformHistory(Icon& ic, bool forward) {
    cutoutBox(ic, 7, 3, 18, 15);
    Mask m;
    // Four corner points as x, y pairs give a slightly rotated square inside the cutout box,
    // standing for the turned cutout.
    m.poly({12.0f, 8.0f, 19.0f, 6.0f, 21.0f, 13.0f, 14.0f, 15.0f});
    ic.paint(m, kPaler, kDim);
    arcArrow(ic, 16.5f, 29.0f, 8.0f, 15, 150, 1.5f, 5, 4.5f);
    // The hook drawn above points one way; mirroring the whole picture gives the forward form, so
    // back and forward stay exact mirror images.
    if (forward) ic.mirrorX();
}

// ---- ranges ----

void rangeBand(Icon& ic, int x0, int x1) { ic.fill(x0, 14, x1 - x0 + 1, 7, kSky); }

// A baseline with a tick every 3 pixels from x 4 to 28, which gives 9 frame marks.
void timeline(Icon& ic) {
    ic.hline(3, 28, 26, kDim);
    for (int x = 4; x <= 28; x += 3) ic.vline(x, 24, 25, kDim);
}

// Range start "[" with its band, moved by an arrow above it.
void rangeStartStep(Icon& ic, bool forward) {
    timeline(ic);
    // Stepping back puts the bracket further right (14 instead of 8), leaving room for the
    // leftward arrow; the band always runs from two pixels past the bracket to x 28.
    int bx = forward ? 8 : 14;
    rangeBand(ic, bx + 2, 28);
    bracketOpen(ic, bx, 11, 13);
    if (forward)
        arrow(ic, 8, 6, 24, 6, 1.6f, 5.5f, 4.5f);
    else
        arrow(ic, 19, 6, 4, 6, 1.6f, 5.5f, 4.5f);
}

void rangeStartToFirst(Icon& ic) {
    timeline(ic);
    // The solid bar at the left edge stands for the first frame, which the arrow points to.
    ic.fill(3, 4, 2, 21, kBlack);
    rangeBand(ic, 22, 28);
    bracketOpen(ic, 20, 11, 13);
    arrow(ic, 22, 6, 6, 6, 1.6f, 5.5f, 4.5f);
}

void rangeStartToCurrent(Icon& ic) {
    timeline(ic);
    rangeBand(ic, 22, 28);
    bracketOpen(ic, 20, 11, 13);
    // The playhead at x 9 marks the current frame the bracket moves to.
    playhead(ic, 9, 3, 27);
    arrow(ic, 19, 8, 11, 8, 1.3f, 4.5f, 3.5f);
}

void smallRange(Icon& ic, int x, int y, int w, int h, bool ghost) {
    // A ghost range is drawn in grey on the paler fill, like a clone sheet beside an original.
    uint8_t c = ghost ? uint8_t{kGrey} : kInk;
    // The band is inset two pixels on each side so the brackets frame it.
    ic.fill(x + 2, y + 2, w - 4, h - 4, ghost ? kPaler : kSky);
    bracketOpen(ic, x, y, h, c);
    bracketClose(ic, x + w - 4, y, h, c);
}

// ---- switches, screens and presets ----

// A flat layer seen at an angle: the layout and layer motif.
void layerSheet(Icon& ic, int y, uint8_t fill, uint8_t edge) {
    Mask m;
    // A parallelogram 8 pixels tall whose top edge runs from x 10 to 29 and bottom edge from x 3
    // to 22. Callers stack several by passing different y, drawing the lower ones first so upper
    // layers cover them.
    m.poly({10.0f, static_cast<float>(y), 29.0f, static_cast<float>(y), 22.0f, y + 8.0f, 3.0f,
            y + 8.0f});
    ic.paint(m, fill, edge);
}

void penPresetHeader(Icon& ic, int k) {
    pencil(ic, 17.5f, 5.5f, 3.0f, 5.5f);
    ic.fill(20, 2, 7, 7, kWhite);
    ic.box(20, 2, 7, 7, kInk);
    // Two characters: the digit and the terminating zero that text() needs.
    char s[2] = {digitChar(k), 0};
    ic.text(22, 3, s, kBlack);
}

// The marks of the pen presets are painted into the lower part later, so it
// stays an empty well.
void usePenPreset(Icon& ic, int k) {
    penPresetHeader(ic, k);
    // The well is only filled and framed here; the preset's own marks are painted into it later.
    ic.fill(3, 10, 26, 18, kPanel);
    ic.box(3, 10, 26, 18, kMid);
}

void setPenPreset(Icon& ic, int k) {
    // The pencil points down into the numbered box, and the arrow drawn last shows the current pen
    // going into the preset.
    pencil(ic, 16.0f, 3.0f, 4.0f, 15.0f);
    ic.fill(13, 13, 15, 15, kWhite);
    ic.box(13, 13, 15, 15, kInk);
    ic.fill(14, 14, 13, 2, kPaler);
    char s[2] = {digitChar(k), 0};
    ic.text(18, 16, s, kBlack, 2);
    arrow(ic, 22, 2, 22, 11, 1.6f, 5, 4.5f);
}

void useLightPreset(Icon& ic, int k) {
    bulb(ic, 11, 11, false);
    char s[2] = {digitChar(k), 0};
    // The numbered card is filled after the bulb, so the bulb must stay left of x 19 to remain
    // whole.
    ic.fill(19, 8, 10, 14, kWhite);
    ic.box(19, 8, 10, 14, kInk);
    ic.text(21, 10, s, kBlack, 2);
}

void slider(Icon& ic, int x, int knobY) {
    // A 2-pixel track from y 4 to 27; the 6-pixel knob spans x - 2 to x + 3, centred on the track.
    ic.fill(x, 4, 2, 24, kDim);
    ic.fill(x - 2, knobY, 6, 4, kGrey);
    ic.box(x - 2, knobY, 6, 4, kDark);
}

// A thick arc drawn with smooth edges: coverage is sampled 4 x 4 per pixel
// and shown through a grey ramp.
void smoothArc(Icon& ic, float cx, float cy, float r, float halfWidth, float a0, float a1) {
    // Five shades from light to dark, indexed by how much of a pixel the arc covers.
    constexpr uint8_t kRamp[] = {kGrey, kMid, kDim, kDark, kBlack};
    const float rad = 3.14159265f / 180.0f;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            int hits = 0;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i) {
                    // Each of the 16 samples sits at the centre of its quarter-pixel subcell.
                    float dx = x + (i + 0.5f) / 4 - cx, dy = y + (j + 0.5f) / 4 - cy;
                    float d = std::sqrt(dx * dx + dy * dy);
                    // dy is negated because picture y grows downward, so angles run
                    // counter-clockwise from the right. Negative results are moved into 0 to 360,
                    // and a range must have a0 <= a1 because it does not wrap past 360.
                    float a = std::atan2(-dy, dx) / rad;
                    if (a < 0) a += 360;
                    if (std::fabs(d - r) <= halfWidth && a >= a0 && a <= a1) ++hits;
                }
            // Pixels with a single hit stay empty. Hits from 2 to 16 map through (hits - 2) * 5 /
            // 15: 2 gives 0 (grey), 9 gives 2, and 16 gives 4 (black).
            if (hits >= 2) ic.dot(x, y, kRamp[(hits - 2) * 5 / 15]);
        }
}

}  // namespace

// Returns true when this file has a pictogram for id and has drawn it into ic; returns false
// otherwise, leaving ic as it was.
bool drawEditingIcon(int id, Icon& ic) {
    switch (id) {
        // Picking up cutouts.
        case CmdCopyAnimCutout:
            pickUp(ic, true);
            copyBadge(ic);
            break;
        case CmdCopyStillCutout:
            pickUp(ic, false);
            copyBadge(ic);
            break;
        case CmdCutAnimCutout:
            pickUp(ic, true);
            scissors(ic, 17, 14);
            break;
        case CmdCutStillCutout:
            pickUp(ic, false);
            scissors(ic, 17, 14);
            break;
        case CmdGetCutoutBack:
            // The arrow below curls back up towards the cutout to mean getting it back.
            cutoutBox(ic, 10, 3, 19, 14);
            doodle(ic, 13, 10, 13, 2, kBlack);
            arcArrow(ic, 11.0f, 19.0f, 6.0f, 10, -190, 1.5f, 5, 4.5f);
            break;

        // Transforming the held cutout.
        case CmdMoveCutout:
            // The two double arrows are drawn first, and the cutout box then covers where they
            // cross.
            arrow2(ic, 3, 16, 29, 16, 1.4f, 5, 4.5f);
            arrow2(ic, 16, 3, 16, 29, 1.4f, 5, 4.5f);
            cutoutBox(ic, 10, 10, 12, 12);
            break;
        // The braces give the Mask its own scope inside the switch.
        case CmdRotateCutout: {
            Mask m;
            m.poly({10.5f, 7.5f, 20.0f, 5.0f, 22.5f, 14.5f, 13.0f, 17.0f});
            ic.paint(m, kWhite, kBlack);
            doodle(ic, 13, 11, 8, 1, kGrey);
            arcArrow(ic, 16.5f, 11.5f, 12.5f, 212, 106, 1.5f, 5.5f, 4.5f);
            break;
        }
        case CmdScaleCutout:
            ic.dashBox(3, 3, 26, 26, kDim, 0, 2, 2);
            cutoutBox(ic, 3, 17, 12, 12);
            arrow(ic, 12, 20, 26, 6, 1.6f, 6, 5);
            break;
        case CmdShearCutout: {
            Mask m;
            m.poly({11.0f, 9.0f, 28.0f, 9.0f, 21.0f, 22.0f, 4.0f, 22.0f});
            ic.paint(m, kWhite, kBlack);
            arrow(ic, 12, 4.5f, 27, 4.5f, 1.2f, 4, 3.5f);
            arrow(ic, 20, 26.5f, 5, 26.5f, 1.2f, 4, 3.5f);
            break;
        }
        case CmdMirrorCutoutHorizontally:
        case CmdMirrorCutoutVertically: {  // A shape and its mirror image across an axis.
            // A dashed axis two pixels wide (x 15 and 16), one segment every third row.
            for (int y = 3; y < 29; y += 3)
                ic.vline(15, y, y + 1, kDim), ic.vline(16, y, y + 1, kDim);
            Mask a;
            a.poly({13.0f, 10.0f, 13.0f, 27.0f, 3.0f, 27.0f});
            ic.paint(a, kSky, kBlue);
            Mask b;
            b.poly({19.0f, 10.0f, 19.0f, 27.0f, 29.0f, 27.0f});
            ic.paint(b, kWhite, kInk);
            arrow2(ic, 6, 5, 26, 5, 1.1f, 4, 3.5f);
            // Swapping the axes turns the left-right picture into a top-bottom one, including its
            // double arrow, so one drawing serves both commands.
            if (id == CmdMirrorCutoutVertically) transpose(ic);
            break;
        }
        case CmdMoveGrabHandle:  // The pivot cross.
            cutoutBox(ic, 3, 3, 20, 20);
            // The arrow is drawn before the pivot, so the red ring and cross end up on top of it.
            arrow(ic, 16, 16, 28, 28, 1.4f, 5, 4.5f);
            {
                Mask m;
                m.ring(13.0f, 13.0f, 2.5f, 4.2f);
                ic.paint(m, kRed, kRed);
                ic.hline(7, 19, 12, kRedDark);
                ic.vline(12, 7, 19, kRedDark);
            }
            break;
        case CmdTransformHistoryBack:
            transformHistory(ic, false);
            break;
        case CmdTransformHistoryForward:
            transformHistory(ic, true);
            break;

        // Recolouring and clearing blue lines, in frames or in the cutout.
        case CmdBlueToBlack:
            recolour(ic, kBlue, kBlack, false);
            break;
        case CmdBlackToBlue:
            recolour(ic, kBlack, kBlue, false);
            break;
        case CmdClearBlue:
            clearBlue(ic, false);
            break;
        case CmdBlueToBlackInCutout:
            recolour(ic, kBlue, kBlack, true);
            break;
        case CmdBlackToBlueInCutout:
            recolour(ic, kBlack, kBlue, true);
            break;
        case CmdBlueClearInCutout:
            clearBlue(ic, true);
            break;

        // Ranges.
        case CmdRangeStartBack:
            rangeStartStep(ic, false);
            break;
        case CmdRangeStartForward:
            rangeStartStep(ic, true);
            break;
        // The end icons are mirrored start icons: a start step forward, seen in a mirror, is an
        // end step back, and the reverse holds for forward.
        case CmdRangeEndBack:  // RangeEnd Back is the mirror image of RangeStart Forward.
            rangeStartStep(ic, true);
            ic.mirrorX();
            break;
        case CmdRangeEndForward:
            rangeStartStep(ic, false);
            ic.mirrorX();
            break;
        case CmdRangeStartToFirst:
            rangeStartToFirst(ic);
            break;
        case CmdRangeEndToLast:
            rangeStartToFirst(ic);
            ic.mirrorX();
            break;
        case CmdRangeStartToCurrent:
            rangeStartToCurrent(ic);
            break;
        case CmdRangeEndToCurrent:
            rangeStartToCurrent(ic);
            ic.mirrorX();
            break;
        case CmdCycleRange:  // The range repeated once after itself.
            timeline(ic);
            smallRange(ic, 3, 12, 13, 11, false);
            smallRange(ic, 16, 12, 13, 11, true);
            // The arc starts above the first range and bends over to the ghost copy.
            arcArrow(ic, 16.0f, 13.0f, 7.5f, 160, -140, 1.3f, 4.5f, 4);
            break;
        case CmdStretchRange:  // Every frame gets a clone.
            timeline(ic);
            bracketOpen(ic, 3, 11, 13);
            bracketClose(ic, 25, 11, 13);
            // Six narrow frames from x 7 to 22; each odd one is a dashed clone following a solid
            // original.
            for (int k = 0; k < 6; ++k) {
                int x = 7 + 3 * k;
                if (k % 2)
                    ic.dashBox(x, 14, 3, 7, kDim, kPaler, 1, 1);
                else
                    ic.fill(x, 14, 3, 7, kSky), ic.box(x, 14, 3, 7, kBlue);
            }
            arrow2(ic, 3, 6, 29, 6, 1.3f, 4.5f, 4);
            break;
        case CmdCopyRangeToCurrent:
            // The source range sits above the timeline and its copy sits at the playhead, joined
            // by the arc arrow.
            smallRange(ic, 3, 3, 14, 10, false);
            timeline(ic);
            playhead(ic, 14, 13, 27);
            smallRange(ic, 16, 14, 13, 10, false);
            arcArrow(ic, 17.0f, 13.0f, 6.5f, 120, -110, 1.2f, 4, 3.5f);
            break;

        // Layers, light and display switches.
        case CmdToggleLayout:  // The red layout on top of the drawing layers.
            // Layers are drawn bottom to top, so each higher sheet covers the one below, and the
            // red-edged layout lands on top.
            layerSheet(ic, 19, kPaler, kMid);
            layerSheet(ic, 13, kWhite, kInk);
            layerSheet(ic, 5, kWhite, kRed);
            doodle(ic, 10, 9, 12, 1, kRed);
            break;
        case CmdToggleEditLayout:  // Drawing on the layout in red.
            layerSheet(ic, 18, kPaler, kMid);
            layerSheet(ic, 12, kWhite, kRed);
            doodle(ic, 8, 16, 10, 1, kRed);
            pencil(ic, 28.0f, 2.0f, 18.0f, 14.0f, kRed);
            break;
        case CmdToggleLight:
            bulb(ic, 16, 13, true);
            break;
        case CmdLightSetup:  // The bulb and its sliders.
            bulb(ic, 10, 11, false);
            slider(ic, 21, 17);
            slider(ic, 26, 7);
            break;
        case CmdUseLightPreset1:
        case CmdUseLightPreset2:
        case CmdUseLightPreset3:
        case CmdUseLightPreset4:
        case CmdUseLightPreset5:
            // CmdUseLightPreset1 maps to 1; the digit for the other ids depends on their distance
            // from it in the command table.
            useLightPreset(ic, id - CmdUseLightPreset1 + 1);
            break;
        case CmdLightFactorySetting: {  // The bulb and a factory.
            bulb(ic, 10, 11, false);
            Mask m;
            // A factory outline with a saw-tooth roof; the chimney rect is added to the same mask,
            // so one fill and one edge cover both.
            m.poly({18.0f, 27.0f, 18.0f, 16.0f, 21.5f, 13.0f, 21.5f, 16.0f, 25.0f, 13.0f, 25.0f,
                    16.0f, 29.0f, 13.0f, 29.0f, 27.0f});
            m.rect(19, 7, 2, 8);
            ic.paint(m, kTan, kWoodDark);
            ic.fill(20, 19, 2, 2, kYellow);
            ic.fill(24, 19, 2, 2, kYellow);
            ic.fill(23, 23, 2, 4, kWoodDark);
            break;
        }
        case CmdToggleDrawErase:
            pencil(ic, 16.0f, 3.0f, 4.0f, 15.0f);
            eraser(ic, 14, 18);
            // Two arcs 180 degrees apart chase each other round, showing a switch between two
            // states.
            arcArrow(ic, 16.0f, 16.0f, 12.5f, 100, -60, 1.1f, 3.5f, 3);
            arcArrow(ic, 16.0f, 16.0f, 12.5f, 280, -60, 1.1f, 3.5f, 3);
            break;
        case CmdToggleBlackBlue: {
            Mask a;
            a.disc(11.0f, 12.0f, 7.0f);
            ic.paint(a, kBlack, kBlack);
            Mask b;
            b.disc(21.0f, 20.0f, 7.0f);
            ic.paint(b, kBlue, kNavy);
            arcArrow(ic, 16.0f, 16.0f, 12.5f, 100, -60, 1.1f, 3.5f, 3);
            arcArrow(ic, 16.0f, 16.0f, 12.5f, 280, -60, 1.1f, 3.5f, 3);
            break;
        }
        case CmdToggleAntiAlias:  // A smooth stroke.
            smoothArc(ic, 28.0f, 28.0f, 18.0f, 2.4f, 90, 180);
            ic.text(4, 4, "AA", kDark);
            break;
        case CmdToggleInverse: {  // A picture and its negative.
            ic.fill(4, 6, 12, 20, kWhite);
            ic.fill(16, 6, 12, 20, kBlack);
            ic.box(4, 6, 24, 20, kInk);
            Mask left, right;
            left.disc(16.0f, 16.0f, 7.0f);
            // right starts as the whole disc and loses its left half (x below 16); left then loses
            // right, which leaves its left half. Painting the halves black and white against the
            // opposite backgrounds shows the negative.
            right = left;
            Mask leftHalf;
            leftHalf.rect(0, 0, 16, 32);
            right.sub(leftHalf);
            left.sub(right);
            ic.paint(left, kBlack, kBlack);
            ic.paint(right, kWhite, kWhite);
            break;
        }
        case CmdToggleSound:
            speaker(ic, 4, 10);
            {
                Mask w;
                // Three arcs of growing radius round the speaker's mouth form the sound waves;
                // each ring() call returns the mask, so they chain into one shape.
                w.ring(13.0f, 16.5f, 4.0f, 5.4f, -45, 45)
                    .ring(13.0f, 16.5f, 8.0f, 9.4f, -50, 50)
                    .ring(13.0f, 16.5f, 12.0f, 13.4f, -50, 50);
                ic.paint(w, kDark, kDark);
            }
            break;
        case CmdToggleFieldGuide:  // The safe area inside the picture.
            ic.fill(3, 5, 26, 22, kWhite);
            ic.box(3, 5, 26, 22, kInk);
            ic.dashBox(6, 8, 20, 16, kGold, 0, 3, 1);
            ic.dashBox(9, 10, 14, 12, kBrown, 0, 1, 1);
            ic.hline(13, 18, 16, kBrown);
            ic.vline(16, 13, 18, kBrown);
            break;
        case CmdToggleGui:  // The desk with its bars.
            ic.fill(3, 4, 26, 23, kWhite);
            ic.fill(3, 4, 26, 3, kDim);
            ic.fill(3, 24, 26, 3, kDim);
            ic.fill(3, 7, 4, 17, kMid);
            ic.fill(24, 7, 5, 17, kMid);
            for (int y = 9; y < 23; y += 5) ic.fill(25, y, 3, 3, kPaler);
            ic.box(3, 4, 26, 23, kInk);
            doodle(ic, 9, 15, 13, 2, kBlack);
            break;
        case CmdToggleXStripMode:  // The frame strip and its two modes.
            ic.fill(4, 3, 10, 26, kDark);
            for (int k = 0; k < 4; ++k) {
                // The third frame is greyed, showing the strip's other mode.
                if (k == 2)
                    ic.fill(6, 4 + 6 * k, 6, 5, kGrey);
                else
                    ic.fill(6, 4 + 6 * k, 6, 5, kWhite);
            }
            // The double arrow below the X shows switching between the two modes.
            ic.text(18, 3, "X", kBlack, 2);
            arrow2(ic, 21, 15, 21, 29, 1.2f, 4, 3.5f);
            break;

        // Pen presets.
        case CmdUsePenPreset1:
        case CmdUsePenPreset2:
        case CmdUsePenPreset3:
        case CmdUsePenPreset4:
        case CmdUsePenPreset5:
            // CmdUsePenPreset1 maps to 1; the other ids get their number from their distance to
            // it.
            usePenPreset(ic, id - CmdUsePenPreset1 + 1);
            break;
        // The set-preset commands name their number one by one instead of computing it from the
        // id.
        case CmdSetPenPreset1:
            setPenPreset(ic, 1);
            break;
        case CmdSetPenPreset2:
            setPenPreset(ic, 2);
            break;
        case CmdSetPenPreset3:
            setPenPreset(ic, 3);
            break;
        case CmdSetPenPreset4:
            setPenPreset(ic, 4);
            break;
        case CmdSetPenPreset5:
            setPenPreset(ic, 5);
            break;

        // Sound.
        case CmdSetSoundStart: {  // The sound begins at the current frame.
            // Seventeen half-heights for columns x 12 to 28. Each column runs from 18 - h to 18 +
            // h, and the colours alternate so the wave looks shaded.
            constexpr int kWave[] = {2, 5, 3, 7, 4, 8, 5, 3, 6, 4, 7, 2, 5, 3, 4, 2, 3};
            for (int i = 0; i < 17; ++i)
                ic.vline(12 + i, 18 - kWave[i], 18 + kWave[i], i % 2 ? kBlue : kNavy);
            // The playhead at x 9 sits just left of the wave, marking where the sound starts.
            playhead(ic, 9, 3, 28);
            note(ic, 21, 1);
            break;
        }

        // Undo and the rest.
        case CmdUndo:
            // The same arc serves as Undo and, mirrored, as Redo, so the two stay exact mirror
            // images.
            arcArrow(ic, 16.5f, 18.0f, 8.5f, -35, 205, 2.0f, 7, 6);
            break;
        case CmdRedo:
            arcArrow(ic, 16.5f, 18.0f, 8.5f, -35, 205, 2.0f, 7, 6);
            ic.mirrorX();
            break;
        case CmdZoom:
            magnifier(ic, 13.0f, 13.0f, 9.5f);
            // The plus inside the lens means zooming in.
            ic.hline(9, 17, 13, kDark);
            ic.vline(13, 9, 17, kDark);
            break;
        case CmdAbout: {
            Mask m;
            m.disc(16.0f, 16.0f, 12.0f);
            ic.paint(m, kBlue, kNavy);
            // A dot over a stem with a serif above and a foot below forms an "i" on the blue disc.
            ic.fill(15, 8, 3, 3, kWhite);
            ic.fill(15, 13, 3, 10, kWhite);
            ic.fill(13, 13, 2, 2, kWhite);
            ic.fill(13, 22, 7, 2, kWhite);
            break;
        }
        case CmdEscape:  // The key.
            ic.fill(3, 7, 26, 19, kPaler);
            ic.box(3, 7, 26, 19, kInk);
            ic.fill(4, 23, 24, 2, kMid);
            ic.text(5, 10, "ESC", kBlack, 2);
            break;
        case CmdExitLmv: {  // Out through the door.
            // The wooden frame, then the dark opening, then the door leaf swung open as a skewed
            // polygon.
            ic.fill(4, 3, 14, 26, kWoodDark);
            ic.fill(6, 5, 10, 24, kBlack);
            Mask door;
            door.poly({6.0f, 5.0f, 12.0f, 8.0f, 12.0f, 30.0f, 6.0f, 29.0f});
            ic.paint(door, kWood, kWoodDark);
            // The door knob is a single gold pixel.
            ic.dot(10, 18, kGold);
            arrow(ic, 13, 16, 29, 16, 2.1f, 7, 6);
            break;
        }
        case CmdMinimize:
            ic.fill(3, 3, 26, 17, kWhite);
            ic.fill(3, 3, 26, 4, kNavy);
            ic.box(3, 3, 26, 17, kInk);
            arrow(ic, 16, 8, 16, 24, 2.0f, 7, 6.5f);
            ic.fill(7, 26, 18, 3, kBlack);
            break;
        case CmdSetup:
            gear(ic, 16.0f, 16.0f, 12.5f);
            break;
        case CmdBoardArea:  // The tablet and its two tapped corners.
            ic.fill(3, 6, 26, 21, kDim);
            ic.box(3, 6, 26, 21, kDark);
            ic.fill(7, 10, 18, 13, kMid);
            // Two red corner marks, top-left and bottom-right, show the corners tapped to set the
            // board area.
            ic.fill(7, 10, 5, 2, kRed), ic.fill(7, 10, 2, 5, kRed);
            ic.fill(20, 21, 5, 2, kRed), ic.fill(23, 18, 2, 5, kRed);
            // The small lime square is the tablet's light.
            ic.fill(26, 8, 2, 2, kLime);
            break;

        default:
            // Ids not drawn here are left to the other pictogram file, and to the caller when
            // neither draws them.
            return false;
    }
    return true;
}

}  // namespace cmdicon
