// The desk's view of the Application: the app's own elements of the desk as the desk's order
// calls them, and what the panels read of the app's state.

#include "app/application.h"
#include "app/desk_workspace.h"

namespace {

class ApplicationDeskContext final : public DeskContext {
public:
    explicit ApplicationDeskContext(Application& app) : app_(app) {}

    void repaintCanvas() override { app_.processWidgets(false); }
    void drawDialogWidgetsAgain() override {
        // Modes 12 and 15 draw their widgets again over the menus.
        if (app_.screenMode != ModeMessage) app_.processWidgets(true);
    }
    void drawFieldGuide() override { app_.drawFieldGuide(); }
    void computePenFromPressure() override { app_.computePenFromPressure(); }
    void handleShortcutKeys() override { app_.handleShortcutKeys(); }
    void drawCutoutFeedback() override { app_.drawCutoutFeedback(); }
    void updatePenButtons() override { app_.updatePenButtons(); }
    void trackPen(DeskPass pass) override {
        // A command of the desk's step may have left the desk already.
        if (pass != DeskPass::Desk || app_.screenMode == ModeDesk) app_.trackPen();
    }
    void updateDrawingTool() override { app_.updateDrawingTool(); }
    bool handleBarTaps() override { return app_.handleBarTaps(); }
    void drawZoomViewFrame() override { app_.drawZoomViewFrame(); }
    void updateTooltip() override { app_.updateTooltip(); }

    InputRecord& input() override { return app_.input(); }
    bool onDesk() const override { return app_.screenMode == ModeDesk; }
    bool interfaceHidden() const override { return app_.desk.guiHidden != 0; }
    bool panelsTakePen() const override { return app_.panelsTakePen(); }
    Picture* skin() const override { return app_.skin(); }
    PenSettings& penSettings() override { return app_.tool.penSettings; }
    bool eraserTool() const override { return app_.tool.drawMode == 0; }

private:
    Application& app_;
};

}  // namespace

DeskPanels& Application::deskPanels() {
    if (panels_ == nullptr) panels_ = deskWorkspace().createPanels();
    return *panels_;
}

void Application::invalidatePanels() {
    desk.panelsShown.invalidate();
    deskWorkspace().invalidatePanels(deskPanels());
}

void Application::runDeskPass(DeskPass pass) {
    ApplicationDeskContext context(*this);
    deskWorkspace().runDesk(*this, deskPanels(), context, pass);
}
