#include "workspace/workspace_services.h"

#include <new>

#include "app/application.h"
#include "app/desk_workspace.h"
#include "workspace/about_screen.h"
#include "workspace/interface_setup_screen.h"
#include "workspace/light_setup_screen.h"

namespace {

class WorkspaceServices final : public DeskWorkspace {
public:
    AboutScreen* createAboutScreen(Application& app) override {
        return new (std::nothrow) AboutScreen(&app);
    }
    LightSetupScreen* createLightSetupScreen(Application& app) override {
        return new (std::nothrow) LightSetupScreen(&app);
    }
    InterfaceSetupScreen* createSetupScreen(Application& app) override {
        return new (std::nothrow) InterfaceSetupScreen(&app);
    }
    void deleteScreen(AboutScreen* screen) override { delete screen; }
    void deleteScreen(LightSetupScreen* screen) override { delete screen; }
    void deleteScreen(InterfaceSetupScreen* screen) override { delete screen; }
    int32_t runScreen(AboutScreen& screen) override { return screen.run(); }
    int32_t runScreen(LightSetupScreen& screen) override { return screen.run(); }
    int32_t runScreen(InterfaceSetupScreen& screen) override { return screen.run(); }
    void openSetupScreen(InterfaceSetupScreen& screen) override { screen.open(); }
    void redrawSetupScreen(InterfaceSetupScreen& screen) override { screen.requestFullRedraw(); }
    void restartLightSetup(LightSetupScreen& screen) override { screen.opening = 1; }

    void drawTopBarAndTools(Application& app) override { app.drawTopBarAndTools(); }
    void drawStatusLine(Application& app) override { app.drawStatusLine(); }
    void drawBottomBar(Application& app) override { app.drawBottomBar(); }
    void updateFrameStrip(Application& app) override { app.updateFrameStrip(); }
    void updatePenPanel(Application& app) override { app.updatePenPanel(); }
    void drawUserMenus(Application& app) override { app.drawUserMenus(); }
    void updateUserMenus(Application& app) override { app.updateUserMenus(); }
    void toggleUserMenu(Application& app, int i) override { app.toggleUserMenu(i); }
    void updateOptionPopup(Application& app) override { app.updateOptionPopup(); }
    void countToolColumnCommands(Application& app) override { app.countToolColumnCommands(); }
    int32_t toolColumnEntry(const Application& app, int row) override {
        return app.toolColumnEntry(row);
    }
    void handleToolColumnTaps(Application& app) override { app.handleToolColumnTaps(); }
    void drawCommandIcon(Application& app, int32_t command, int x, int y, int32_t highlighted,
                         int32_t drawEmpty) override {
        app.drawCommandIcon(command, x, y, highlighted, drawEmpty);
    }
    void runBoardAreaMode(Application& app) override { app.runBoardAreaMode(); }
};

}  // namespace

void connectWorkspace() {
    static WorkspaceServices services;
    setDeskWorkspace(&services);
}
