#pragma once
// What the Application asks of the workspace layer above it: the desk, run as one pass of its
// elements in the order the workspace keeps (workspace/desk.cpp), the full screens (about,
// interface setup, light setup), and the few questions about the tool column and the user
// menus that commands and the configuration ask. The Application names none of the
// workspace's classes but by declaration; the workspace hands its services over at start-up,
// before the Application is made, and the Application calls them through this table.

#include <cstdint>

#include "app/desk_context.h"

class AboutScreen;
class DeskPanels;
class FileWindow;
class FullScreenContexts;
class InterfaceSetupScreen;
class LightSetupScreen;

// The full screens and the file requester, made by init with the Application (null when there
// is no memory for one) and deleted by shutdown.
struct FullScreens {
    FileWindow* fileRequester;
    AboutScreen* aboutScreen;  // mode 9
    LightSetupScreen* lightSetupScreen;
    InterfaceSetupScreen* setupScreen;
};

// The full screens, by the screen mode they run in.
enum class FullScreenKind : uint8_t { About, LightSetup, InterfaceSetup };

// What a command does to a full screen outside its own step.
enum class FullScreenRequest : uint8_t {
    OpenSetup,     // the interface setup screen as the setup command opens it
    RedrawSetup,   // its whole repaint when the requester it opened gives it the screen back
    RestartLight,  // the light setup screen's next opening starts again from the live settings
};

// The panels painted over: the frame panels (the strip, the top bar, the tool column and the
// pen panel), the bottom bar, or the tool column's icons alone.
enum class DeskPanelGroup : uint8_t { FramePanels, BottomBar, ToolColumnIcons };

class DeskWorkspace {
public:
    virtual ~DeskWorkspace() = default;

    // The panels of one Application, with the state they keep between steps; deleted with it.
    virtual DeskPanels* createPanels() = 0;
    virtual void deletePanels(DeskPanels* panels) = 0;
    // Something painted over the panels' places: they paint themselves again.
    virtual void invalidatePanels(DeskPanels& panels, DeskPanelGroup which) = 0;
    // The board-area setup opened by its command over the area it keeps for Esc, or ended as
    // its mode is left from outside, that area given back.
    virtual void startBoardArea(DeskPanels& panels, DeskContext& context, bool start) = 0;
    // One pass of the desk's elements, in the desk's order.
    virtual void runDesk(DeskPanels& panels, DeskContext& context, DeskPass pass) = 0;
    // The desk interface's built-in state: nothing held, the user menus hidden, the marking
    // menus closed, the setup button up, the tooltip's rest counted afresh.
    virtual void resetDesk(DeskPanels& panels) = 0;

    // What the app asks of the desk's state. A marking menu is open (it has the pen); the
    // tooltip still counts still steps towards its balloon (the pen has just come to rest or
    // rests on an icon); Toggle GUI (hiding puts the user menus away too) and whether the
    // interface is hidden; Toggle X-Strip Mode; the setup button put out as its screen opens.
    virtual bool markingMenuOpen(const DeskPanels& panels) = 0;
    virtual bool tooltipCountsSteps(const DeskPanels& panels) = 0;
    virtual void toggleInterfaceHidden(DeskPanels& panels, DeskContext& context) = 0;
    virtual bool interfaceHidden(const DeskPanels& panels) = 0;
    virtual void toggleXStripMode(DeskPanels& panels) = 0;
    virtual void releaseSetupButton(DeskPanels& panels) = 0;
    // The user menus: shown or not, shown or hidden by a command, drawn again after new
    // settings, and those the canvas's repaint of screen x left..right, y top..bottom overlaps
    // (placed as `menus`, the settings' four) drawn again.
    virtual bool userMenuShown(const DeskPanels& panels, int menu) = 0;
    virtual void toggleUserMenu(DeskPanels& panels, DeskContext& context, int menu) = 0;
    virtual void redrawUserMenus(DeskPanels& panels) = 0;
    virtual void userMenusPaintedOver(DeskPanels& panels, const UserMenu* menus, int left, int top,
                                      int right, int bottom) = 0;

    // The full screens, made by init into `screens`, each with its view of the app and the
    // pointer where the input has it (false when there is no memory for one: the ones made
    // before it stay set), stepped with the step's input while they are the screen mode (1
    // while they stay, 0 in the step in which they end) and deleted by shutdown.
    virtual bool createScreens(FullScreens& screens, FullScreenContexts& contexts,
                               const InputRecord& input) = 0;
    virtual void deleteScreens(FullScreens& screens) = 0;
    virtual int32_t runScreen(FullScreens& screens, FullScreenKind screen, InputRecord& input) = 0;
    virtual void requestScreen(FullScreens& screens, FullScreenRequest request,
                               const InputRecord& input) = 0;

    // The tool column shown from its top (its list changed), and how far it is scrolled.
    virtual void scrollToolColumnToTop(DeskPanels& panels) = 0;
    virtual int32_t toolColumnScroll(const DeskPanels& panels) = 0;
};

// Set once at start-up by the workspace.
void setDeskWorkspace(DeskWorkspace* workspace);
// The services set; a program that never set them stops here with a message, as it cannot
// work without them.
DeskWorkspace& deskWorkspace();
