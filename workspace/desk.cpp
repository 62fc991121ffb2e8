// The desk's order. Every screen mode that shows the desk runs a subset of one sequence of
// elements, the panels of the workspace and the app's own elements between them. The order
// matters where elements share pixels (the user menus float over the bars and the strip, the
// top bar's two calls share its painting passes) or where one acts on what another shows.
//
// Some elements run at two or three places of the sequence: the modes genuinely differ there,
// and each keeps its order. The desk itself draws the strip before the bars and the status line
// before the tool column; the dialogs, the number field, the progress job and the start of an
// interface play draw the strip after the bars; the progress job draws the cutout's feedback
// over the bottom bar and the status line after the tool column; the board area and the
// progress job draw the user menus over the panels; a playing frame paints the status line last.

#include "workspace/desk.h"

#include <cstdint>

namespace {

enum class Element : uint8_t {
    Canvas,
    FieldGuide,
    PenPressure,
    ShortcutKeys,
    CutoutFeedback,
    UserMenus,
    DialogWidgets,
    OptionPopup,
    PenButtons,
    FrameStrip,
    BottomBar,
    CutoutFeedbackOverBar,
    StatusLine,
    TopBarAndTools,
    StatusLineAfterTools,
    FrameStripAfterBars,
    PenPanel,
    StatusLineLast,
    UserMenusOverPanels,
    TrackPen,
    UserMenuMoves,
    DrawingTool,
    BarTaps,
    ZoomFrame,
    Tooltip,
    BoardArea,
};

using E = Element;

constexpr Element kDesk[] = {
    E::Canvas,      E::FieldGuide,     E::PenPressure, E::ShortcutKeys, E::CutoutFeedback,
    E::UserMenus,   E::OptionPopup,    E::PenButtons,  E::FrameStrip,   E::BottomBar,
    E::StatusLine,  E::TopBarAndTools, E::PenPanel,    E::TrackPen,     E::UserMenuMoves,
    E::DrawingTool, E::BarTaps,        E::ZoomFrame,   E::Tooltip,
};
constexpr Element kNumberField[] = {
    E::Canvas,         E::UserMenus,           E::BottomBar, E::StatusLine,
    E::TopBarAndTools, E::FrameStripAfterBars, E::PenPanel,
};
constexpr Element kDialog[] = {
    E::Canvas,         E::UserMenus,           E::DialogWidgets, E::BottomBar, E::StatusLine,
    E::TopBarAndTools, E::FrameStripAfterBars, E::PenPanel,      E::TrackPen,
};
constexpr Element kBoardArea[] = {
    E::Canvas,   E::FrameStrip,          E::BottomBar, E::TopBarAndTools,
    E::PenPanel, E::UserMenusOverPanels, E::BoardArea,
};
constexpr Element kProgressJob[] = {
    E::Canvas,
    E::BottomBar,
    E::CutoutFeedbackOverBar,
    E::TopBarAndTools,
    E::StatusLineAfterTools,
    E::FrameStripAfterBars,
    E::PenPanel,
    E::UserMenusOverPanels,
    E::TrackPen,
};
constexpr Element kPlaybackStart[] = {
    E::FrameStrip,
    E::BottomBar,
    E::TopBarAndTools,
    E::PenPanel,
};
constexpr Element kPlaybackShown[] = {
    E::TopBarAndTools,
    E::FrameStripAfterBars,
    E::PenPanel,
};
constexpr Element kPlaybackFrame[] = {
    E::BottomBar,
    E::TopBarAndTools,
    E::PenPanel,
    E::StatusLineLast,
};

struct Pass {
    const Element* begin;
    const Element* end;
};

template <size_t N>
constexpr Pass pass(const Element (&elements)[N]) {
    return Pass{elements, elements + N};
}

// Each mode runs a subset of the one sequence: its elements in the sequence's order.
template <size_t N>
constexpr bool followsTheOrder(const Element (&elements)[N]) {
    for (size_t i = 1; i < N; ++i)
        if (!(elements[i - 1] < elements[i])) return false;
    return true;
}
static_assert(followsTheOrder(kDesk) && followsTheOrder(kNumberField) && followsTheOrder(kDialog) &&
                  followsTheOrder(kBoardArea) && followsTheOrder(kProgressJob) &&
                  followsTheOrder(kPlaybackStart) && followsTheOrder(kPlaybackShown) &&
                  followsTheOrder(kPlaybackFrame),
              "a mode runs the desk's elements in the desk's order");

Pass passOf(DeskPass mode) {
    switch (mode) {
        case DeskPass::Desk:
            return pass(kDesk);
        case DeskPass::NumberField:
            return pass(kNumberField);
        case DeskPass::Dialog:
            return pass(kDialog);
        case DeskPass::BoardArea:
            return pass(kBoardArea);
        case DeskPass::ProgressJob:
            return pass(kProgressJob);
        case DeskPass::PlaybackStart:
            return pass(kPlaybackStart);
        case DeskPass::PlaybackShown:
            return pass(kPlaybackShown);
        case DeskPass::PlaybackFrame:
            return pass(kPlaybackFrame);
    }
    return Pass{nullptr, nullptr};
}

}  // namespace

void runDeskPass(DeskPanels& panels, DeskContext& context, DeskPass mode) {
    const Pass elements = passOf(mode);
    for (const Element* e = elements.begin; e != elements.end; ++e) {
        switch (*e) {
            case E::Canvas:
                context.repaintCanvas();
                break;
            case E::FieldGuide:
                context.drawFieldGuide();
                break;
            case E::PenPressure:
                context.computePenFromPressure();
                break;
            case E::ShortcutKeys:
                context.handleShortcutKeys();
                break;
            case E::CutoutFeedback:
            case E::CutoutFeedbackOverBar:
                context.drawCutoutFeedback();
                break;
            case E::UserMenus:
            case E::UserMenusOverPanels:
                panels.userMenus.draw(context, panels);
                break;
            case E::DialogWidgets:
                context.drawDialogWidgetsAgain();
                break;
            case E::OptionPopup:
                panels.optionPopup.update(context);
                break;
            case E::PenButtons:
                panels.stylusButtons.update(context);
                break;
            case E::FrameStrip:
            case E::FrameStripAfterBars:
                panels.frameStrip.update(context, panels);
                break;
            case E::BottomBar:
                panels.bottomBar.update(context, panels);
                break;
            case E::StatusLine:
            case E::StatusLineAfterTools:
            case E::StatusLineLast:
                panels.topBar.update(context, panels);
                break;
            case E::TopBarAndTools:
                panels.topBar.update(context, panels);
                panels.toolColumn.refresh(context, panels);
                break;
            case E::PenPanel:
                panels.penPanel.update(context, panels);
                break;
            case E::TrackPen:
                context.trackPen(mode);
                break;
            case E::UserMenuMoves:
                panels.userMenus.update(context, panels);
                break;
            case E::DrawingTool:
                context.updateDrawingTool();
                break;
            case E::BarTaps:
                // Taps on the desk's bars, after the drawing tool: the bottom bar's number
                // fields, the setup button, then the tool column on the desk. A field that
                // opens ends the taps of this step.
                if (panels.bottomBar.fields.handleTaps(context, panels)) break;
                panels.topBar.handleSetupButton(context, panels);
                if (context.onDesk()) panels.toolColumn.handleTaps(context, panels);
                break;
            case E::ZoomFrame:
                context.drawZoomViewFrame();
                break;
            case E::Tooltip:
                panels.tooltips.update(context, panels);
                break;
            case E::BoardArea:
                panels.boardArea.run(context);
                break;
        }
    }
}

void DeskPanels::toggleInterfaceHidden(DeskContext& desk) {
    interfaceHidden = !interfaceHidden;
    if (interfaceHidden) userMenus.hideAll(desk);
}
