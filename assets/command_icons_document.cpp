// Pictograms of the commands on files, projects, frames, stepping and playback.

#include "assets/command_icons_kit.h"
#include "engine/command_table.h"

namespace cmdicon {

namespace {

// What a file command loads or saves, shown as a small glyph in an 11 x 12 box.
enum class Kind { Animation, Cutout, Sound, Layout, Config };

void kindGlyph(Icon& ic, Kind kind, int x, int y) {
    switch (kind) {
        case Kind::Animation:
            filmPiece(ic, x, y, 11, 13);
            break;
        case Kind::Cutout:
            ic.fill(x, y, 11, 12, kWhite);
            marquee(ic, x, y, 11, 12);
            doodle(ic, x + 2, y + 6, 7, 2, kBlack);
            break;
        case Kind::Sound:
            note(ic, x + 2, y);
            break;
        case Kind::Layout:
            sheet(ic, x, y, 11, 12);
            doodle(ic, x + 2, y + 4, 7, 1, kRed);
            doodle(ic, x + 2, y + 8, 7, 1, kRed);
            break;
        case Kind::Config:
            gear(ic, x + 5.5f, y + 6.5f, 6.5f);
            break;
    }
}

// Loading: the glyph rising out of an open folder.
void loadIcon(Icon& ic, Kind kind) {
    folder(ic, 3, 9, 24, 18);
    kindGlyph(ic, kind, 12, 3);
    folderFront(ic, 3, 17, 22, 10);
}

// Saving: a disk with the glyph beside it.
void saveIcon(Icon& ic, Kind kind) {
    disk(ic, 3, 10, 18);
    kindGlyph(ic, kind, 17, 3);
}

// Two frames side by side, the current one (with a drawing) at the left.
void framePair(Icon& ic, bool secondIsClone, bool secondHasDrawing) {
    sheet(ic, 3, 5, 11, 16);
    doodle(ic, 5, 12, 7, 2, kBlack);
    if (secondIsClone)
        ghostSheet(ic, 16, 5, 12, 16);
    else
        sheet(ic, 16, 5, 12, 16);
    if (secondHasDrawing) doodle(ic, 18, 12, 8, 2, kGrey);
}

void bigSheetWithDrawing(Icon& ic, bool clone) {
    if (clone)
        ghostSheet(ic, 4, 3, 19, 22);
    else
        sheet(ic, 4, 3, 19, 22);
    uint8_t c = clone ? kGrey : kBlack;
    doodle(ic, 7, 9, 13, 2, c);
    doodle(ic, 7, 15, 13, 2, c);
}

// ---- stepping ----

// Goto start: a bar and two triangles pointing left, in the box (x, y, w, h).
void gotoEnd(Icon& ic, int x, int y, int w, int h) {
    int bar = w / 8 + 1;
    int tw = (w - bar) / 2 + 1;
    playTriangle(ic, x, y, tw, h, 1);
    playTriangle(ic, x + tw - 1, y, tw, h, 1);
    ic.fill(x + w - bar, y, bar, h + 1, kAccentEdge);
}

// The number field of the go-to prompt with a jump below it.
void numberField(Icon& ic, const char* text, bool caret) {
    ic.fill(3, 4, 26, 11, kWhite);
    ic.box(3, 4, 26, 11, kInk);
    ic.text(6, 7, text, kBlack);
    if (caret) ic.fill(7 + textWidth(text), 6, 2, 7, kBlack);
    arcArrow(ic, 15.5f, 31.0f, 9.5f, 165, -140, 1.3f, 4.5f, 3.6f);
}

// Steps over clones: a straight arrow above an original, a clone and another
// original frame.
void stepSkippingClones(Icon& ic) {
    arrow(ic, 6, 8, 27, 8, 1.6f, 6, 5);
    sheet(ic, 3, 16, 8, 11);
    ghostSheet(ic, 12, 16, 8, 11);
    sheet(ic, 21, 16, 8, 11);
    ic.fill(6, 20, 2, 2, kBlack);
    ic.fill(24, 20, 2, 2, kBlack);
}

// ---- playback ----

enum class Mark { Loop, Once, Oscillate };

void loopMark(Icon& ic, float cx, float cy, uint8_t fill, uint8_t edge) {
    arcArrow(ic, cx, cy, 4.0f, 110, -300, 1.1f, 3.6f, 3.2f, fill, edge);
}

// Forward play icon; reverse forms are its mirror image (the "1" is redrawn
// the right way round after mirroring).
void playIcon(Icon& ic, Mark mark, bool reverse) {
    playTriangle(ic, 4, 4, 15, 19, 1);
    switch (mark) {
        case Mark::Loop:
            loopMark(ic, 23.5f, 22.5f, kAccent, kAccentEdge);
            break;
        case Mark::Once:
            break;
        case Mark::Oscillate:
            arrow(ic, 17, 19, 28, 19, 1.1f, 4, 3.5f);
            arrow(ic, 28, 26, 17, 26, 1.1f, 4, 3.5f);
            break;
    }
    if (reverse) ic.mirrorX();
    if (mark == Mark::Once) ic.text(reverse ? 5 : 21, 17, "1", kBlack, 2);
}

void presentationIcon(Icon& ic, Mark mark, bool reverse) {
    ic.fill(3, 3, 26, 20, kBlack);
    ic.box(3, 3, 26, 20, kDark);
    ic.fill(13, 23, 6, 2, kDim);
    ic.fill(9, 25, 14, 2, kDim);
    ic.hline(9, 22, 27, kDark);
    playTriangle(ic, 6, 6, 11, 14, 1);
    if (mark == Mark::Loop) loopMark(ic, 22.5f, 15.5f, kLime, kLime);
    if (reverse) ic.mirrorX();
    if (mark == Mark::Once) ic.text(reverse ? 7 : 20, 8, "1", kWhite, 2);
}

}  // namespace

bool drawDocumentIcon(int id, Icon& ic) {
    switch (id) {
        case CmdNone:  // An empty slot.
            ic.dashBox(8, 8, 16, 16, kMid, 0, 2, 2);
            break;

        // Files and projects.
        case CmdLoad:
            loadIcon(ic, Kind::Animation);
            break;
        case CmdSaveAs:  // Save with a pen for the new name.
            saveIcon(ic, Kind::Animation);
            pencil(ic, 29, 14, 20, 27);
            break;
        case CmdSave:
            saveIcon(ic, Kind::Animation);
            break;
        case CmdLoadCutout:
            loadIcon(ic, Kind::Cutout);
            break;
        case CmdSaveCutout:
            saveIcon(ic, Kind::Cutout);
            break;
        case CmdLoadSound:
            loadIcon(ic, Kind::Sound);
            break;
        case CmdLoadLayout:
            loadIcon(ic, Kind::Layout);
            break;
        case CmdSaveLayout:
            saveIcon(ic, Kind::Layout);
            break;
        case CmdLoadConfig:
            loadIcon(ic, Kind::Config);
            break;
        case CmdSaveConfig:
            saveIcon(ic, Kind::Config);
            break;
        case CmdSetProject:  // A chosen folder.
            folder(ic, 3, 7, 24, 20);
            checkMark(ic, 15, 14);
            break;
        case CmdNewProject:  // A folder with a new star.
            folder(ic, 3, 9, 22, 18);
            star(ic, 22.5f, 10.5f, 7.5f);
            break;
        case CmdNew:  // A blank sheet with a new star.
            sheet(ic, 5, 5, 16, 23);
            star(ic, 21.5f, 9.5f, 8.0f);
            break;

        // Frames.
        case CmdAddBlankFrame:
            framePair(ic, false, false);
            plusSign(ic, 22, 23, 4);
            break;
        case CmdAddFrameCopy:  // A clone after the current frame.
            framePair(ic, true, true);
            plusSign(ic, 22, 23, 4);
            break;
        case CmdDeleteFrame:
            bigSheetWithDrawing(ic, false);
            crossMark(ic, 21, 21, 5);
            break;
        case CmdClearMakingBlank:
            bigSheetWithDrawing(ic, false);
            ic.fill(15, 5, 7, 19, kWhite);
            eraser(ic, 14, 19);
            break;
        case CmdClearMakingClone:
            bigSheetWithDrawing(ic, true);
            eraser(ic, 14, 19);
            break;

        // Stepping through frames.
        case CmdStepBack:
            arrow(ic, 27, 16, 4, 16, 2.6f, 10, 8.5f);
            break;
        case CmdStepForward:
            arrow(ic, 4, 16, 27, 16, 2.6f, 10, 8.5f);
            break;
        case CmdStepBackSkippingClones:
            stepSkippingClones(ic);
            ic.mirrorX();
            break;
        case CmdStepForwardSkippingClones:
            stepSkippingClones(ic);
            break;
        case CmdGotoStart:
            gotoEnd(ic, 4, 7, 24, 18);
            ic.mirrorX();
            break;
        case CmdGotoEnd:
            gotoEnd(ic, 4, 7, 24, 18);
            break;
        case CmdGotoInputNumber:
            numberField(ic, "?", true);
            break;
        case CmdGotoLastInput:
            numberField(ic, "12", false);
            break;

        // Stepping through the cutout: the same inside a marquee.
        case CmdStepCutoutBack:
        case CmdStepCutoutForward:
            marquee(ic, 3, 3, 26, 26);
            doodle(ic, 6, 24, 20, 1, kGrey);
            arrow(ic, 6, 14, 25, 14, 2.1f, 8, 6.5f);
            if (id == CmdStepCutoutBack) ic.mirrorX();
            break;
        case CmdGotoCutoutStart:
        case CmdGotoCutoutEnd:
            marquee(ic, 3, 3, 26, 26);
            doodle(ic, 6, 24, 20, 1, kGrey);
            gotoEnd(ic, 7, 8, 18, 12);
            if (id == CmdGotoCutoutStart) ic.mirrorX();
            break;

        // Playback on the desk.
        case CmdPlayLoop:
            playIcon(ic, Mark::Loop, false);
            break;
        case CmdPlayOnce:
            playIcon(ic, Mark::Once, false);
            break;
        case CmdPlayOscillate:
            playIcon(ic, Mark::Oscillate, false);
            break;
        case CmdPlayLoopReverse:
            playIcon(ic, Mark::Loop, true);
            break;
        case CmdPlayOnceReverse:
            playIcon(ic, Mark::Once, true);
            break;
        case CmdPlayOscillateReverse:
            playIcon(ic, Mark::Oscillate, true);
            break;

        // Playback without the interface: the play mark on a bare screen.
        case CmdPresentationPlayLoop:
            presentationIcon(ic, Mark::Loop, false);
            break;
        case CmdPresentationPlayOnce:
            presentationIcon(ic, Mark::Once, false);
            break;
        case CmdPresentationPlayLoopReverse:
            presentationIcon(ic, Mark::Loop, true);
            break;
        case CmdPresentationPlayOnceReverse:
            presentationIcon(ic, Mark::Once, true);
            break;

        default:
            return false;
    }
    return true;
}

}  // namespace cmdicon
