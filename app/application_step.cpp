// The step: the requests that hold in every screen mode, then the current mode for
// one step, then the flip. Also the zoom view's save, restore and frame, the field guide, and
// the desk's repaint of what an ended mode drew; the desk dialogs are in desk_dialogs.cpp.
//
// The desk is immediate-mode: mode 1 calls every desk element once in a fixed order (the
// elements themselves are the workspace's, reached through deskWorkspace()). The full screens
// (interface setup, light setup, about, the file window) each run one step of their own in
// their mode and, when that step ends them, are left here the way the mode's end leaves them.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/application.h"
#include "app/desk_workspace.h"
#include "app/file_services.h"
#include "app/startup.h"
#include "engine/overlays.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/picture.h"
#include "platform/screen.h"
#include "platform/ticker.h"

namespace {

constexpr uint8_t kFieldGuideColour = 25;

// What the screen shows where no desk element draws: both display buffers start so.
constexpr uint8_t kDeskBackground = 0;

// The overlap of two rectangles; w or h <= 0 when they do not meet.
Rect intersect(const Rect& a, const Rect& b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w);
    const int bottom = std::min(a.y + a.h, b.y + b.h);
    return Rect{left, top, right - left, bottom - top};
}

// One straight line of the field guide, ends inclusive, in canvas pixels.
struct GuideLine {
    int x0, y0, x1, y1;
};

// The outline of (64, 48)-(656, 528) by its corners, with ticks at the middle of each side.
constexpr GuideLine kFieldGuide[] = {
    {64, 48, 79, 48},     {64, 48, 64, 63},      // top-left corner
    {640, 48, 655, 48},   {656, 48, 656, 63},    // top-right corner
    {656, 512, 656, 528}, {640, 528, 655, 528},  // bottom-right corner
    {64, 512, 64, 527},   {64, 528, 79, 528},    // bottom-left corner
    {344, 48, 375, 48},   {360, 42, 360, 47},    // top middle
    {344, 528, 375, 528}, {360, 528, 360, 533},  // bottom middle
    {64, 272, 64, 303},   {58, 288, 63, 288},    // left middle
    {656, 272, 656, 303}, {656, 288, 661, 288},  // right middle
};

// F12, Ctrl+Q or Alt+F4. The keys are not cleared: the exit dialog opens again at each step
// while they are held.
bool quitKeysHeld(const KeyState& keys) {
    return keys.down[KeyF12] != 0 || (keys.down[KeyQ] != 0 && keys.down[KeyCtrl] != 0) ||
           (keys.down[KeyF4] != 0 && keys.down[KeyAlt] != 0);
}

// The four modes whose screens cover the desk; a full redraw waits until they end.
bool coversDesk(int32_t mode) {
    return mode == ModeInterfaceSetup || mode == ModeAbout || mode == ModeFileRequester ||
           mode == ModeLightSetup;
}

// The full screens and the dialogs: nothing in them moves faster than a display shows, so
// their steps come at its pace. The desk, playback and the progress jobs keep their own.
bool pacedToDisplay(int32_t mode) {
    return mode != ModeDesk && mode != ModePlayback && mode != ModeProgressJob;
}

// The modes that draw the desk's bars and canvas with their own work over them.
bool showsDesk(int32_t mode) {
    switch (mode) {
        case ModeDesk:
        case ModeGotoPrompt:
        case ModeNumberField:
        case ModeYesNo:
        case ModeBoardArea:
        case ModeProgressJob:
        case ModeExitDialog:
        case ModeMessage:
        case ModeNewAnimation:
            return true;
        default:
            return false;
    }
}

}  // namespace

int Application::step() {
    // The pen's presses and releases that came before this step are this step's: what the
    // drawing tool did not take is dropped when the step ends, so that a press that stopped
    // playback or went to a full screen never draws on the desk later.
    struct PenEventsOfThisStep {
        InputRecord& input;
        ~PenEventsOfThisStep() { input.penEventCount = 0; }
    } penEvents{input()};
    // Until this step has run through, the main loop's rest ends with the next tick.
    pacing_.restUntilInput = 0;
    // A minimise request.
    if (minimizeRequested_) {
        minimizeRequested_ = false;
        minimizeMainWindow();
        return 1;
    }
    // The exit dialog's Yes of the previous step ends the program.
    if (dialogs.quitRequest) return 0;

    // A full redraw (after activation); the full screens get theirs when they end.
    if (input().redrawAll && !coversDesk(screenMode)) {
        tool.penCaptured = 0;
        redrawCanvas();
        invalidatePanels();
        invalidateBottomBar();
        input().redrawAll = 0;
    }

    // The window's close request and the quit keys open the exit dialog; a progress job
    // is never interrupted: they wait until it has ended.
    if (screenMode != ModeProgressJob) {
        if (input().quitRequested) {
            input().quitRequested = 0;
            executeCommand(CmdExitLmv);
        }
        if (quitKeysHeld(input().keys)) executeCommand(CmdExitLmv);
    }

    // F9 switches between the window and the whole monitor.
    if (input().keys.down[KeyF9]) {
        input().keys.down[KeyF9] = 0;
        g_screen.toggleFullScreen();
    }

    // The clock. Playback's lag and due test come here in mode 2; they may
    // end a waiting step at once, without a flip. Outside playback its clock stays at 0.
    g_ticker.update();
    pacing_.idle = 0;
    if (updatePlaybackTiming() == PlaybackTiming::EndStep) return 1;

    // Without the input focus the main loop may rest.
    if (screenMode != ModePlayback && !input().inputFocus) pacing_.idle = 1;

    // The current mode.
    runScreenMode();

    // The flip.
    if (screenMode == ModePlayback || input().inputFocus) g_screen.flip();
    readCompositesAhead();
    paceStep();
    pacing_.restUntilInput = pacing_.idle && waitsOnlyForInput();
    pacing_.restHasDeadline = pacing_.restUntilInput && nextShowAt(&pacing_.restDeadline) ? 1 : 0;
    return 1;
}

void Application::paceStep() {
    pacing_.paceToDisplay = 0;
    if (!pacedToDisplay(screenMode)) return;
    // Work in progress takes every step it can get: a load or save keeps its speed, and a
    // field takes one typed key a step.
    const bool requester = screenMode == ModeFileRequester || screenMode == ModeSetupRequester;
    if (requester && screens.fileRequester != nullptr) {
        if (screens.fileRequester->working()) return;
        // A field that has the keyboard takes one key a step and reads Shift from the key table
        // as it is then. Its steps follow the input as it comes, as the desk's do, so that a
        // key and the Shift held with it are not split over two frames; they rest as the desk's
        // do. A blinking row keeps the display's pace.
        if (screens.fileRequester->typing() && !screens.fileRequester->animating()) {
            pacing_.idle = 1;
            return;
        }
    }
    if (screenMode == ModeNumberField && input().keys.count > 0) return;
    pacing_.paceToDisplay = 1;
    pacing_.idle = 1;
}

bool Application::waitsOnlyForInput() const {
    if (screenMode == ModePlayback) return false;
    if (input().button != 0 || tool.penCaptured != 0 || input().barrel1 != 0 ||
        input().barrel2 != 0)
        return false;
    for (const uint8_t key : input().keys.down) {
        if (key != 0) return false;
    }
    // A key acted on is cleared from the table but may still be held: its repeats come with
    // the clock.
    if (keyHeld()) return false;
    // A requester row clicked blinks by steps until its folder opens. (A number field's caret
    // blinks by the clock: nextShowAt.)
    const bool requester = screenMode == ModeFileRequester || screenMode == ModeSetupRequester;
    if (requester && screens.fileRequester != nullptr && screens.fileRequester->animating())
        return false;
    // A pen that has just come to rest, or rests on an icon, counts steps towards the balloon.
    return !(screenMode == ModeDesk &&
             (panels_ == nullptr || deskWorkspace().tooltipCountsSteps(*panels_)));
}

bool Application::nextShowAt(uint32_t* when) const {
    if (screenMode == ModeNumberField && dialogs.inputCaret.started()) {
        *when = dialogs.inputCaretChangeAt;
        return true;
    }
    return false;
}

void Application::runScreenMode() {
    view.setFieldGuideDrawn(0);
    // Only the desk and the progress job draw the tool feedback, the held cutout with it.
    if (screenMode != ModeDesk && screenMode != ModeProgressJob) leaveHeldCutoutToRepaint();
    // What an ended mode drew outside the canvas is painted again first, under whatever the
    // desk and this mode draw there.
    if (showsDesk(screenMode)) paintDeskRepaint();
    switch (screenMode) {
        case ModeDesk:
            runDesk();
            break;

        case ModePlayback:
            runPlayback();
            break;

        case ModeGotoPrompt:
            runGotoPrompt();
            break;

        case ModeInterfaceSetup:
            if (deskWorkspace().runScreen(screens, FullScreenKind::InterfaceSetup, input()) != 0)
                break;
            // Its end: the tool column from its top, counted again; the menus, which "Use"
            // may have grown, inside the desk.
            deskWorkspace().scrollToolColumnToTop(deskPanels());
            countToolColumnCommands();
            moveUserMenusInside();
            endFullScreen();
            break;

        case ModeNumberField:
            runDeskPass(DeskPass::NumberField);
            // The field ends itself on Enter or Esc.
            runTextInput();
            break;

        case ModeYesNo:
            // Nothing opens it.
            runYesNoPrompt();
            break;

        case ModeBoardArea:
            runDeskPass(DeskPass::BoardArea);
            break;

        case ModeAbout:
            if (deskWorkspace().runScreen(screens, FullScreenKind::About, input()) != 0) break;
            endFullScreen();
            break;

        case ModeProgressJob:
            runDeskPass(DeskPass::ProgressJob);
            // The job sets mode 1 itself when it is done.
            if (job.step != nullptr) {
                job.step(*this);
            } else {
                screenMode = ModeDesk;
            }
            break;

        case ModeFileRequester:
            // While FileRequester::run gives nonzero nothing else happens here.
            if (screens.fileRequester != nullptr && screens.fileRequester->run() != 0) break;
            endFileRequester();
            break;

        case ModeExitDialog:
        case ModeNewAnimation:
        case ModeMessage:
            runDialog();
            break;

        case ModeLightSetup:
            if (deskWorkspace().runScreen(screens, FullScreenKind::LightSetup, input()) != 0) break;
            view.setPaletteDirty(1);
            buildLightTables();
            clearDirtyRects();
            endFullScreen();
            break;

        case ModeSetupRequester:
            // The requester for the setup screen; its end returns to the setup screen, whose
            // whole screen (0, 0, 800, 600) is then marked dirty.
            if (screens.fileRequester != nullptr && screens.fileRequester->run() != 0) break;
            moveUserMenusInside();
            screenMode = ModeInterfaceSetup;
            input().button = 0;
            deskWorkspace().requestScreen(screens, FullScreenRequest::RedrawSetup, input());
            installPalette();
            break;

        default:
            screenMode = ModeDesk;
            break;
    }
}

void Application::runDesk() {
    // The press that stopped playback has come up: presses are the panels' again.
    if (input().button == 0) tool.penStoppedPlayback = 0;
    // A palette change waits for the desk.
    if (view.paletteDirty()) {
        view.setPaletteDirty(0);
        refreshPalettes();
    }
    // Whether the frame had changed before this step; no dialog shown yet.
    const bool wasDirty = document.frameDirty() != 0;
    dialogs.dialogShown = 0;
    // The desk's elements: the canvas with its dirty rectangles redrawn through the
    // renderer, the panels, the pen and the drawing tool, in the desk's order.
    runDeskPass(DeskPass::Desk);
    // A clone being drawn on gets its own frame data.
    if (!wasDirty && document.frameDirty()) document.makeOriginal(document.currentFrame());
    // A command of this step started playback: the first played frame shows on a fresh
    // interface.
    if (screenMode == ModePlayback) {
        g_screen.flip();
        runDeskPass(DeskPass::PlaybackStart);
    }
}

void Application::endFileRequester() {
    // The user menus back inside the desk.
    moveUserMenusInside();
    // A loaded layout is shown.
    if (files.requesterPurpose == CmdLoadLayout && !document.showLayout())
        executeCommand(CmdToggleLayout);
    // The desk on the first frame, as the requester left the document.
    // A loaded file may start its layer at a frame other than 0: the first frame is the
    // layer's, never a slot outside it.
    screenMode = ModeDesk;
    LayerRecord& current = document.layer();
    document.setCurrentFrame(current.first);
    if (current.drawing[document.currentFrame()] != nullptr)
        current.drawing[document.currentFrame()]->decode(document.workFrame(), kFrameBytes);
    if (current.thumbnail[document.currentFrame()] != nullptr)
        current.thumbnail[document.currentFrame()]->decode(document.liveThumbnail(), kThumbBytes);
    document.workSheetReplaced();
    refreshPalettes();
    clearDirtyRects();
    document.setFrameDirty(0);
    endFullScreen();
    input().button = 0;
}

void Application::moveUserMenusInside() {
    for (UserMenu& menu : settings.userMenus) {
        if (menu.x < kCanvasX) menu.x = kCanvasX;
        if (menu.y < kCanvasY) menu.y = kCanvasY;
        if (menu.x + 32 * menu.columns > 768) menu.x = (24 - menu.columns) * 32;
        if (menu.y + 32 * menu.rows + 16 > 588) menu.y = 572 - 32 * menu.rows;
    }
}

void Application::refreshPalettes() {
    if (document.editLayout()) {
        applyLayoutEditPalette(view.palettes());
    } else {
        applyDrawingPalette(view.palettes(), lightTable.layoutTint);
    }
    installPalette();
}

void Application::installPalette() {
    g_screen.setPalette(selectedPalette(view.palettes(), view.inverseDisplay()).bytes(), 0, 256);
}

void Application::clearScreen() {
    uint8_t* pixels = g_screen.lockPixels();
    if (pixels == nullptr) return;
    for (int y = 0; y < g_screen.height(); ++y)
        std::memset(pixels + y * g_screen.pitch(), 0, g_screen.pitch());
    g_screen.releasePixels();
}

void Application::repaintDesk(int x, int y, int w, int h) {
    const Rect area = intersect(Rect{x, y, w, h}, Rect{0, 0, kScreenWidth, kScreenHeight});
    if (area.w <= 0 || area.h <= 0) return;
    addDirtyRect(area.x - kCanvasX, area.y - kCanvasY, area.w, area.h, true);
    DirtyRect& r = deskRepaint_;
    if (deskRepaintPasses_ == 0 || r.w <= 0) {
        r = DirtyRect{area.x, area.y, area.w, area.h};
    } else {
        const int right = std::max(r.x + r.w, area.x + area.w);
        const int bottom = std::max(r.y + r.h, area.y + area.h);
        r.x = std::min(r.x, area.x);
        r.y = std::min(r.y, area.y);
        r.w = right - r.x;
        r.h = bottom - r.y;
    }
    deskRepaintPasses_ = 2;
}

bool Application::deskRepaintOverlapsRows(int top, int bottom) const {
    const DirtyRect& r = deskRepaint_;
    return deskRepaintPasses_ > 0 && r.w > 0 && r.h > 0 && r.y < bottom && r.y + r.h > top;
}

void Application::paintDeskRepaint() {
    if (deskRepaintPasses_ <= 0) return;
    const Rect area{deskRepaint_.x, deskRepaint_.y, deskRepaint_.w, deskRepaint_.h};
    if (--deskRepaintPasses_ == 0) deskRepaint_ = DirtyRect{};
    // The panels painted on these bands paint themselves again.
    invalidatePanels();
    const Surface screen = g_screen.lockSurfaceView();
    if (!screen.valid()) return;
    // The bands around the canvas (top bar, bottom bar, frame strip, pen panel and tool
    // column); the canvas itself is the renderer's.
    constexpr int kCanvasRight = kCanvasX + kFrameWidth;
    constexpr int kCanvasBottom = kCanvasY + kFrameHeight;
    const Rect bands[] = {
        {0, 0, kScreenWidth, kCanvasY},
        {0, kCanvasBottom, kScreenWidth, kScreenHeight - kCanvasBottom},
        {0, kCanvasY, kCanvasX, kFrameHeight},
        {kCanvasRight, kCanvasY, kScreenWidth - kCanvasRight, kFrameHeight},
    };
    for (const Rect& band : bands) {
        const Rect part = intersect(area, band);
        if (part.w > 0 && part.h > 0)
            fillScreenRect(screen, part.x, part.y, part.w, part.h, kDeskBackground);
    }
    g_screen.releasePixels();
}

void Application::endFullScreen() {
    screenMode = ModeDesk;
    restoreView();
    repaintDesk(0, 0, kScreenWidth, kScreenHeight);
}

void Application::saveView() {
    const ZoomView& zoom = view.zoom();
    view.saved()[0] = zoom.x;
    view.saved()[1] = zoom.y;
    view.saved()[2] = zoom.width;
    view.saved()[3] = zoom.height;
    view.setZoom({0, 0, 800, 600});
}

void Application::restoreView() {
    view.setZoom({view.saved()[0], view.saved()[1], view.saved()[2], view.saved()[3]});
}

void Application::drawZoomViewFrame() {
    const ZoomView& zoom = view.zoom();
    if (zoom.full()) return;
    const Surface screen = g_screen.lockSurfaceView();
    drawMarchingRect(screen, zoom.x, zoom.y, zoom.x + zoom.width - 1, zoom.y + zoom.height - 1);
    g_screen.releasePixels();
}

// Written straight into the screen after the canvas redraw, never into a sheet: the next
// repaint of the canvas paints over it.
void Application::drawFieldGuide() {
    if (!view.fieldGuide()) return;
    uint8_t* pixels = g_screen.lockPixels();
    if (pixels == nullptr) return;
    view.setFieldGuideDrawn(1);
    const int pitch = g_screen.pitch();
    for (const GuideLine& line : kFieldGuide) {
        for (int y = line.y0; y <= line.y1; ++y) {
            for (int x = line.x0; x <= line.x1; ++x) {
                const int sx = x + kCanvasX;
                const int sy = y + kCanvasY;
                if (sx < g_screen.width() && sy < g_screen.height())
                    pixels[sy * pitch + sx] = kFieldGuideColour;
            }
        }
    }
    g_screen.releasePixels();
}
