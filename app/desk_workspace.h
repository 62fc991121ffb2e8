#pragma once
// What the Application asks of the workspace layer above it: the desk's panels (the bars, the
// frame strip, the tool column, the pen panel, the user menus and the option popup), the
// board-area setup, and the full screens (about, interface setup, light setup). The Application
// names none of the workspace's classes but by declaration; the workspace hands its services
// over at start-up, before the Application is made, and the Application calls them through
// this table.

#include <cstdint>

class AboutScreen;
class Application;
class InterfaceSetupScreen;
class LightSetupScreen;

class DeskWorkspace {
public:
    virtual ~DeskWorkspace() = default;

    // The full screens, made by init with the Application (null when there is no memory for
    // one), stepped while they are the screen mode (1 while they stay, 0 in the step in which
    // they end) and deleted by shutdown.
    virtual AboutScreen* createAboutScreen(Application& app) = 0;
    virtual LightSetupScreen* createLightSetupScreen(Application& app) = 0;
    virtual InterfaceSetupScreen* createSetupScreen(Application& app) = 0;
    virtual void deleteScreen(AboutScreen* screen) = 0;
    virtual void deleteScreen(LightSetupScreen* screen) = 0;
    virtual void deleteScreen(InterfaceSetupScreen* screen) = 0;
    virtual int32_t runScreen(AboutScreen& screen) = 0;
    virtual int32_t runScreen(LightSetupScreen& screen) = 0;
    virtual int32_t runScreen(InterfaceSetupScreen& screen) = 0;
    // The interface setup screen as the setup command opens it, and its whole repaint when the
    // requester it opened gives it the screen back.
    virtual void openSetupScreen(InterfaceSetupScreen& screen) = 0;
    virtual void redrawSetupScreen(InterfaceSetupScreen& screen) = 0;
    // The light setup screen's next opening starts again from the live settings.
    virtual void restartLightSetup(LightSetupScreen& screen) = 0;

    // The desk's panels, each as the Application's member of the same name.
    virtual void drawTopBarAndTools(Application& app) = 0;
    virtual void drawStatusLine(Application& app) = 0;
    virtual void drawBottomBar(Application& app) = 0;
    virtual void updateFrameStrip(Application& app) = 0;
    virtual void updatePenPanel(Application& app) = 0;
    virtual void drawUserMenus(Application& app) = 0;
    virtual void updateUserMenus(Application& app) = 0;
    virtual void toggleUserMenu(Application& app, int i) = 0;
    virtual void updateOptionPopup(Application& app) = 0;
    virtual void countToolColumnCommands(Application& app) = 0;
    virtual int32_t toolColumnEntry(const Application& app, int row) = 0;
    virtual void handleToolColumnTaps(Application& app) = 0;
    virtual void drawCommandIcon(Application& app, int32_t command, int x, int y,
                                 int32_t highlighted, int32_t drawEmpty) = 0;
    virtual void runBoardAreaMode(Application& app) = 0;
};

// Set once at start-up by the workspace.
void setDeskWorkspace(DeskWorkspace* workspace);
// The services set; a program that never set them stops here with a message, as it cannot
// work without them.
DeskWorkspace& deskWorkspace();
