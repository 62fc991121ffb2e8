/*
 * Puts the workspace's panels and full screens behind the app's DeskWorkspace interface. Each
 * override forwards to one member of DeskPanels (top bar, user menus, tool column, board area and
 * others) or to one of the three full screens held in FullScreens, so the app reaches them through
 * a single registered object. connectWorkspace registers that object; the desk and screens then
 * run through it, with createScreens needed before runScreen or requestScreen can reach a screen.
 */
#include "workspace/workspace_services.h"

#include <new>

#include "app/desk_workspace.h"
#include "app/screen_context.h"
#include "workspace/about_screen.h"
#include "workspace/desk.h"
#include "workspace/interface_setup_screen.h"
#include "workspace/label_button.h"
#include "workspace/light_setup_screen.h"

namespace {

class WorkspaceServices final : public DeskWorkspace {
public:
    DeskPanels* createPanels() override { return new DeskPanels; }
    void deletePanels(DeskPanels* panels) override { delete panels; }
    // FramePanels invalidates every panel group together; the other two cases invalidate only the
    // bottom bar or only the tool column's icons.
    void invalidatePanels(DeskPanels& panels, DeskPanelGroup which) override {
        switch (which) {
            case DeskPanelGroup::FramePanels:
                panels.invalidate();
                break;
            case DeskPanelGroup::BottomBar:
                panels.bottomBar.invalidate();
                break;
            case DeskPanelGroup::ToolColumnIcons:
                panels.toolColumn.invalidateIcons();
                break;
        }
    }
    // One entry serves both ends of the board area: true starts it and false ends it, each with
    // the same context.
    void startBoardArea(DeskPanels& panels, DeskContext& context, bool start) override {
        if (start) {
            panels.boardArea.start(context);
        } else {
            panels.boardArea.end(context);
        }
    }
    void runDesk(DeskPanels& panels, DeskContext& context, DeskPass pass) override {
        runDeskPass(panels, context, pass);
    }
    void resetDesk(DeskPanels& panels) override { panels.reset(); }
    bool markingMenuOpen(const DeskPanels& panels) override {
        return panels.stylusButtons.menuOpen();
    }
    bool tooltipCountsSteps(const DeskPanels& panels) override {
        return panels.tooltips.countsSteps();
    }
    void toggleInterfaceHidden(DeskPanels& panels, DeskContext& context) override {
        panels.toggleInterfaceHidden(context);
    }
    bool interfaceHidden(const DeskPanels& panels) override { return panels.interfaceHidden; }
    void toggleXStripMode(DeskPanels& panels) override { panels.frameStrip.toggleXStripMode(); }
    void releaseSetupButton(DeskPanels& panels) override { panels.topBar.releaseSetupButton(); }
    bool userMenuShown(const DeskPanels& panels, int menu) override {
        return panels.userMenus.shown(menu);
    }
    void toggleUserMenu(DeskPanels& panels, DeskContext& context, int menu) override {
        panels.userMenus.toggle(context, menu);
    }
    void redrawUserMenus(DeskPanels& panels) override { panels.userMenus.redrawAll(); }
    void userMenusPaintedOver(DeskPanels& panels, const UserMenu* menus, int left, int top,
                              int right, int bottom) override {
        panels.userMenus.paintedOver(menus, left, top, right, bottom);
    }

    bool createScreens(FullScreens& screens, FullScreenContexts& contexts,
                       const InputRecord& input) override {
        // The nothrow form yields null rather than throwing when allocation fails. The first null
        // returns false at once, and any screen already made stays in screens, where deleteScreens
        // can free it.
        screens.aboutScreen = new (std::nothrow) AboutScreen(contexts.about(), input);
        if (screens.aboutScreen == nullptr) return false;
        screens.lightSetupScreen =
            new (std::nothrow) LightSetupScreen(contexts.lightSetup(), input);
        if (screens.lightSetupScreen == nullptr) return false;
        screens.setupScreen = new (std::nothrow) InterfaceSetupScreen(contexts.setup(), input);
        return screens.setupScreen != nullptr;
    }
    // Deleting a null pointer does nothing, so this also works after a createScreens that stopped
    // partway. Each pointer is nulled, so later runScreen and requestScreen calls find no screen
    // and skip it.
    void deleteScreens(FullScreens& screens) override {
        delete screens.lightSetupScreen;
        screens.lightSetupScreen = nullptr;
        delete screens.aboutScreen;
        screens.aboutScreen = nullptr;
        delete screens.setupScreen;
        screens.setupScreen = nullptr;
    }
    // A screen that was never made, or was deleted, reports 0 instead of running.
    int32_t runScreen(FullScreens& screens, FullScreenKind screen, InputRecord& input) override {
        switch (screen) {
            case FullScreenKind::About:
                return screens.aboutScreen != nullptr ? screens.aboutScreen->run(input) : 0;
            case FullScreenKind::LightSetup:
                return screens.lightSetupScreen != nullptr ? screens.lightSetupScreen->run(input)
                                                           : 0;
            case FullScreenKind::InterfaceSetup:
                return screens.setupScreen != nullptr ? screens.setupScreen->run(input) : 0;
        }
        // Only reached with a value outside the three kinds the switch names.
        return 0;
    }
    void requestScreen(FullScreens& screens, FullScreenRequest request,
                       const InputRecord& input) override {
        switch (request) {
            case FullScreenRequest::OpenSetup:
                // Each request is dropped silently when its screen does not exist.
                if (screens.setupScreen != nullptr) screens.setupScreen->open(input);
                break;
            case FullScreenRequest::RedrawSetup:
                if (screens.setupScreen != nullptr) screens.setupScreen->requestFullRedraw();
                break;
            case FullScreenRequest::RestartLight:
                if (screens.lightSetupScreen != nullptr) screens.lightSetupScreen->opening = 1;
                break;
        }
    }

    void scrollToolColumnToTop(DeskPanels& panels) override { panels.toolColumn.scrollToTop(); }
    int32_t toolColumnScroll(const DeskPanels& panels) override {
        return panels.toolColumn.scroll();
    }
};

}  // namespace

void connectWorkspace() {
    // A function-local static is built on the first call and lives until the program exits, so the
    // pointer handed to setDeskWorkspace stays valid; calling again registers the same object.
    static WorkspaceServices services;
    setDeskWorkspace(&services);
}
