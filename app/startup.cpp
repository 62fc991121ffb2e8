#include "app/startup.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/app_base.h"
#include "engine/display_pacer.h"
#include "engine/input_record.h"
#include "platform/file_system.h"
#include "platform/host/clock.h"
#include "platform/host/paths.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/sound_device.h"
#include "platform/tablet_bridge.h"
#include "platform/ticker.h"

// The hidden main window, by its Windows name: here an in-process window of the host's message
// table (platform/host/messages.h) that the tablet bridge and the system's requests post to.
host::Window* g_mainHwnd = nullptr;

namespace {

// The main window's class in the host's in-process message table; the name is the one the
// program has always registered, and nothing outside the process sees it.
const char kMainClass[] = "MyClass";
const char kMainTitle[] = "Lumivane";
// In the program's own path form, which the host's drive map translates (platform/host/paths.h).
const char kSplashPath[] = ".\\gfx\\lmvalpha.bmp";
// The tablet bridge by its Windows file name; the host loads liblmvdll.so from the program's
// folder for it.
const char kTabletBridgeLibrary[] = "lmvdll.dll";

bool g_splashLoaded = false;
host::System* g_system = nullptr;  // for minimizeMainWindow, called from the step

// Whether the command line starts with "fullscreen", in any case.
bool asksForFullScreen(const char* commandLine) {
    static const char kWord[] = "fullscreen";
    if (commandLine == nullptr) return false;
    // A shorter command line ends in its terminator, which matches no letter of the word.
    for (int i = 0; kWord[i] != '\0'; ++i)
        if (std::tolower(static_cast<unsigned char>(commandLine[i])) != kWord[i]) return false;
    return true;
}

// Every waiting message is handled. False when the program has been closed meanwhile: the
// system's request to close (a signal, a logout) reaches the hidden window as a close message,
// whose window procedure destroys the window and posts the quit that the main loop would end
// on. The quit is kept for whoever looks next.
bool dispatchPendingMessages() {
    host::Message m;
    while (host::peekMessage(&m)) {
        if (!host::getMessage(&m)) {
            host::postQuitMessage(static_cast<int>(m.wParam));
            return false;
        }
        host::translateMessage(&m);
        host::dispatchMessage(&m);
    }
    return true;
}

// The start ends as the main loop ends on a quit: the window procedure has destroyed the
// hidden window and closed the tablet; nothing after it has started yet.
int endStartOnQuit() {
    g_mainHwnd = nullptr;
    return 0;
}

// Binds the bridge's eleven exports by name. A library that lacks one of them is treated as
// missing, so the program never calls a function that is not there.
bool bindTabletFunctions(host::System& system, void* library) {
    TabletFunctions f;
    void* symbols[11];
    for (int i = 0; i < 11; ++i) {
        symbols[i] = system.librarySymbol(library, kTabletExportNames[i]);
        if (symbols[i] == nullptr) return false;
    }
    f.isWacomAvailable = reinterpret_cast<int (*)()>(symbols[0]);
    f.wacomClose = reinterpret_cast<int (*)()>(symbols[1]);
    f.wacomEnable = reinterpret_cast<int (*)()>(symbols[2]);
    f.wacomTabletInit = reinterpret_cast<intptr_t (*)(void*)>(symbols[3]);
    f.wacomGetX1 = reinterpret_cast<int (*)()>(symbols[4]);
    f.wacomGetX2 = reinterpret_cast<int (*)()>(symbols[5]);
    f.wacomGetY1 = reinterpret_cast<int (*)()>(symbols[6]);
    f.wacomGetY2 = reinterpret_cast<int (*)()>(symbols[7]);
    f.wacomGetP1 = reinterpret_cast<int (*)()>(symbols[8]);
    f.wacomGetP2 = reinterpret_cast<int (*)()>(symbols[9]);
    f.wacomGetPacket = reinterpret_cast<int (*)(intptr_t, uintptr_t, TabletPacket*)>(symbols[10]);
    g_tabletFunctions = f;
    return true;
}

// Whether the splash went on the screen; false as well when the program was closed first
// (*closed), and then no splash shows.
bool showSplashWindow(host::System& system, bool* closed) {
    *closed = !dispatchPendingMessages();
    if (*closed) return false;
    bool shown = false;
    if (g_splashLoaded) {
        int x = 0, y = 0, w = 0, h = 0;
        host::getWindowRect(g_mainHwnd, &x, &y, &w, &h);
        shown = system.showSplash(x, y);
    }
    *closed = !dispatchPendingMessages();
    return shown && !*closed;
}

void fatalBox(host::System& system, const char* text) {
    system.messageBox("Fatal error", text, host::BoxFatal);
}

void exitSequence(StartupContext& context) {
    context.screen->close();
    if (context.app != nullptr) {
        context.app->shutdown();
        delete context.app;
        context.app = nullptr;
    }
    context.sound->shutdown();
    context.removeKeyboardHook();
    if (g_mainHwnd != nullptr && host::isWindow(g_mainHwnd))
        context.system->destroyWindow(g_mainHwnd);
    g_mainHwnd = nullptr;
    if (!g_noTabletLibrary) g_tabletFunctions.wacomClose();
}

// How many presentations the screen has made.
uint64_t presentationsMade(const Screen& screen) {
    const Screen::Presentations& p = screen.presentations();
    return p.partial + p.whole + p.atOnce;
}

// Steps in a row that took no input, showed nothing new and had nothing counting time, before
// the loop may rest until input. What a step does with input, or at the end of something it
// counted, often shows only in a later step: a widget draws itself before it reads the pen, a
// rectangle queued for repainting is painted by the next pass of the widgets, a balloon wanted
// after the pen's rest is drawn in the step after, a folder opened at the end of its row's blink
// is listed in the next. A few quiet steps in a row (a display frame or a tick apart) let every
// such change reach the screen before the program sleeps.
constexpr int kQuietStepsBeforeRest = 3;

// The main loop: a step of the active Application, the rest that its pacing allows, and a pass
// of the event pump, until a step or the window system ends the program.
class MainLoop {
public:
    MainLoop(StartupContext& context, InputRecord& input)
        : context_(context), input_(input), pacing_(context.app->pacing()) {}

    int run();

private:
    uint32_t restUntilInputTime() const;
    void restUntilInput();
    void restUntilNextFrame();
    void restAfterIdleStep(bool pacedToDisplay);
    void openSoundOutput();

    StartupContext& context_;
    InputRecord& input_;
    StepPacing& pacing_;
    bool quit_ = false;
    // Whether the last rest lasted until what the step said was due, unless input ended it
    // first.
    bool restedUntilDue_ = false;
    // The steps of a full screen or dialog come one a frame of the display, as a loop that
    // waits for each frame to show would run them: input arriving in between waits for the
    // frame, so the steps keep their pace however the pointer moves. When nothing moves the loop
    // first rests until input, as after an idle desk step.
    DisplayPacer displayPacer_;
};

// How long the loop may rest until input: until what the step said is due without input (a
// caret's blink), or for as long as no input comes.
uint32_t MainLoop::restUntilInputTime() const {
    if (!pacing_.restHasDeadline) return host::kWaitWithoutEnd;
    const int32_t left = static_cast<int32_t>(pacing_.restDeadline - host::timeGetTime());
    return left > 0 ? static_cast<uint32_t>(left) : 0;
}

void MainLoop::restUntilInput() {
    // Nothing has played for a while: the sound output closes, so that nothing runs while the
    // program rests.
    context_.sound->closeWhenQuiet();
    const uint32_t time = restUntilInputTime();
    if (time > 0) context_.waitForInput(time);
    restedUntilDue_ = pacing_.restHasDeadline != 0;
}

void MainLoop::restUntilNextFrame() {
    const uint32_t due = displayPacer_.nextStepAt(host::timeGetTime());
    if (pacing_.restUntilInput) restUntilInput();
    const int32_t left = static_cast<int32_t>(due - host::timeGetTime());
    if (left > 0) context_.system->sleep(static_cast<uint32_t>(left));
}

// After a step with nothing to do the loop rests instead of stepping again at once; input
// ends the rest at once, and the pump and the step follow it as they would without the rest.
// A full screen or dialog is paced to the display (above). On the desk, when something counts
// time (playback, a pen or key held) the rest lasts until the next tick of the 100 Hz ticker,
// which is all such steps read; otherwise nothing changes until input, or until what the step
// said is due (a caret's blink): no timer wakes the program while it rests. Without a way to
// wait for input (tests) the rest is a plain 5 ms sleep.
void MainLoop::restAfterIdleStep(bool pacedToDisplay) {
    constexpr uint32_t kIdleSleep = 5;
    if (context_.waitForInput == nullptr) {
        context_.system->sleep(kIdleSleep);
        return;
    }
    if (quit_) return;
    if (pacedToDisplay) {
        restUntilNextFrame();
        return;
    }
    if (pacing_.restUntilInput) {
        restUntilInput();
        return;
    }
    const uint32_t period = g_ticker.period > 0 ? static_cast<uint32_t>(g_ticker.period) : 1u;
    const int32_t toTick = static_cast<int32_t>(g_ticker.dueTime + period - host::timeGetTime());
    if (toTick <= 0) return;
    context_.waitForInput(static_cast<uint32_t>(toTick) < period ? static_cast<uint32_t>(toTick)
                                                                 : period);
}

// Sound, when nothing else holds the device; neither failure is fatal. Opening the audio
// system can take long (a sound server to reach), and nothing needs sound before the animator
// acts, so it waits until the desk is on the screen.
void MainLoop::openSoundOutput() {
    if (isWinampRunning(*context_.system)) {
        std::printf("Sound conflict!\n");
        context_.sound->markOutputOff();
    } else if (!context_.sound->init()) {
        std::printf("no sound!\n");
        context_.sound->markOutputOff();
    }
}

int MainLoop::run() {
    bool soundPending = true;
    bool inputTaken = false;  // since the last step
    int quietSteps = 0;
    while (!quit_) {
        host::Message m;
        if (host::peekMessage(&m)) {
            if (!host::getMessage(&m)) {
                exitSequence(context_);
                return static_cast<int>(m.wParam);
            }
            host::translateMessage(&m);
            host::dispatchMessage(&m);
            inputTaken = true;
            continue;
        }
        const uint64_t shownBefore = presentationsMade(*context_.screen);
        if (input_.active) {
            if (!stepActiveApp(context_.app, input_)) quit_ = true;
        } else if (context_.waitForInput != nullptr) {
            // No step runs while the program is not active (its window an icon): it rests until
            // the window system, a signal or another thread has something for it, the activation
            // that makes it active again among them.
            pacing_.idle = 0;
            pacing_.paceToDisplay = 0;
            pacing_.restHasDeadline = 0;
            restUntilInput();
        } else {
            context_.system->sleep(20);
        }
        // What a flip left to SDL's pace shows with a later flip (or SDL's event pump): no rest
        // until input before that.
        if (context_.screen->areasWaiting()) pacing_.restUntilInput = 0;
        // A step that came when its rest reached what the earlier step said was due (a caret's
        // blink) draws that change itself: showing it is no reason to step again.
        const bool timed = restedUntilDue_ && !inputTaken;
        const bool quiet = !inputTaken && pacing_.restUntilInput != 0 &&
                           (timed || presentationsMade(*context_.screen) == shownBefore);
        inputTaken = false;
        restedUntilDue_ = false;
        quietSteps = quiet ? std::min(quietSteps + 1, kQuietStepsBeforeRest) : 0;
        if (quietSteps < kQuietStepsBeforeRest) pacing_.restUntilInput = 0;
        if (soundPending) {
            soundPending = false;
            openSoundOutput();
        }
        const bool paced = pacing_.paceToDisplay != 0;
        pacing_.paceToDisplay = 0;
        if (pacing_.idle) {
            pacing_.idle = 0;
            restAfterIdleStep(paced);
        }
        if (context_.pumpEvents != nullptr) {
            if (context_.inputWaiting != nullptr && context_.inputWaiting()) inputTaken = true;
            context_.pumpEvents();
        }
    }
    exitSequence(context_);
    return 0;
}

}  // namespace

int checkWindowsVersion(host::System& system) {
    host::PlatformId platform;
    if (!system.osPlatform(&platform)) {
        system.messageBox("Serious failure", "Failed to get OS version information",
                          host::BoxError);
        return 0;
    }
    if (platform != host::PlatformNT) {
        system.messageBox("Serious failure",
                          "This program requires either Windows95+ or Windows NT/2000+",
                          host::BoxError);
        return 0;
    }
    return 1;
}

int activatePreviousInstance(host::System& system) {
    return system.activateRunningInstance() ? 1 : 0;
}

int registerMainWindowClass(host::System& system) {
    if (!system.registerClass(kMainClass, mainWindowProc)) {
        system.messageBox("Serious alert", "Failed to register program class", host::BoxError);
        return 0;
    }
    return 1;
}

int createMainWindow(host::System& system, DesktopSize* desktop) {
    // The window has the splash's size, 128 x 128 without a splash.
    int splashWidth = 128, splashHeight = 128;
    int w = 128, h = 128;
    g_splashLoaded = system.loadSplash(kSplashPath, &w, &h);
    if (g_splashLoaded) {
        splashWidth = w;
        splashHeight = h;
    }
    system.desktopSize(&desktop->width, &desktop->height);
    const int x = desktop->width / 2 - splashWidth / 2;
    const int y = desktop->height / 2 - splashHeight / 2;
    g_mainHwnd = system.createWindow(kMainClass, kMainTitle, x, y, splashWidth, splashHeight);
    if (g_mainHwnd == nullptr) {
        system.messageBox("Serious alert", "Failed to create main window", host::BoxError);
        return 0;
    }
    return 1;
}

int isWinampRunning(host::System& system) {
    if (!system.windowTitleStartsWith("Winam") && !system.windowTitleStartsWith("winam")) return 0;
    std::printf("Winamp found!\n");
    return 1;
}

// Only asks for the window to be iconified: the activation event that follows clears
// the input record's activity. Clearing it here would stop the steps for good whenever no such
// event comes (no window manager, or one that refuses), since only that event sets it again.
void minimizeMainWindow() {
    if (g_system != nullptr) g_system->minimizeWindow();
}

bool stepActiveApp(AppBase* app, InputRecord& input) {
    if (app == nullptr || app->stepGuard) return true;
    app->stepGuard = 1;
    // The guard stays set after the last step: no step runs after it.
    if (app->step(input) == 0) return false;
    app->stepGuard = 0;
    return true;
}

const char* joinStrings(const char* first, const char* second) {
    static char buffer[1024];
    std::snprintf(buffer, sizeof buffer, "%s%s", first ? first : "", second ? second : "");
    return buffer;
}

namespace {

int startAndRun(StartupContext& context, const char* commandLine) {
    host::System& system = *context.system;
    g_system = &system;

    // The tablet bridge; without it the mouse is the pen.
    void* library = system.loadLibrary(kTabletBridgeLibrary);
    std::printf("hDLL = %i\n", static_cast<int>(reinterpret_cast<intptr_t>(library)));
    if (library != nullptr && !bindTabletFunctions(system, library)) {
        system.freeLibrary(library);
        library = nullptr;
    }
    if (library != nullptr) {
        g_noTabletLibrary = 0;
    } else if (system.messageBox(
                   "LMV will use the mouse instead of the tablet for this session.",
                   "If you do not have a tablet, you can still use LMV with the mouse,\n"
                   "but for the most optimal use of LMV, we encourage you to go out and get a "
                   "tablet.\n"
                   "If you do have a tablet, you should check to see if it is connected\n"
                   "and if the latest WinTab tablet driver is installed.",
                   host::BoxInformation) == host::BoxEndedByCloseRequest) {
        // The session ends (a logout, say) while the box is up: nothing has started yet.
        return 0;
    }

    // The record the event pump fills (or one of the loop's own) and each step reads.
    InputRecord ownInput{};
    InputRecord& input = context.input != nullptr ? *context.input : ownInput;

    // The command line and activity.
    context.screen->markFullScreen(asksForFullScreen(commandLine));
    input.active = 1;

    // Platform, single instance, the hidden window.
    if (!checkWindowsVersion(system)) return -1;
    if (activatePreviousInstance(system)) return 0;
    if (!registerMainWindowClass(system)) return -1;
    DesktopSize desktop;
    if (!createMainWindow(system, &desktop)) return -1;

    // The splash for half a second; the window then stays hidden and takes messages.
    // Without a display to show it on there is nothing to wait for. The system's request to
    // close, at any moment from here on, ends the start as it would end the running program:
    // before the splash, during it (the wait ends early) or after it.
    bool closed = false;
    if (showSplashWindow(system, &closed)) system.sleep(500);
    system.freeSplash();
    g_splashLoaded = false;
    if (closed || !dispatchPendingMessages()) return endStartOnQuit();

    // The tablet.
    if (initTablet(g_mainHwnd, desktop.width, desktop.height) == 0 && !g_noTabletLibrary &&
        system.messageBox(
            "Could not initialise tablet",
            "Could not initialise drawing tablet.  LMV will run anyway, but you will\n"
            "probably have to use the mouse, which is not optimal. If you have a tablet, "
            "please plug it in.",
            host::BoxInformation) == host::BoxEndedByCloseRequest) {
        // The session ends while the box is up: the program ends as a close request at the
        // desk would end it, with what has started so far closed.
        if (g_mainHwnd != nullptr && host::isWindow(g_mainHwnd)) system.destroyWindow(g_mainHwnd);
        g_mainHwnd = nullptr;
        g_tabletFunctions.wacomClose();
        return 0;
    }
    // Opening the tablet may take a while: a request meanwhile is heard before the display
    // opens.
    if (!dispatchPendingMessages()) return endStartOnQuit();

    // The platform reads its own files through the stdio handler from here on.
    StdioFileHandler fileHandler;
    g_fileSystem.addHandler(&fileHandler);
    struct HandlerRegistration {
        StdioFileHandler* handler;
        ~HandlerRegistration() { g_fileSystem.removeHandler(handler); }
    } registration{&fileHandler};

    // Keys.
    if (!context.installKeyboardHook()) return -1;

    // Sound opens once the desk has shown (openSoundOutput, from the main loop).

    // The display.
    if (!context.screen->open()) {
        context.sound->shutdown();
        context.removeKeyboardHook();
        fatalBox(system, "Unable to initialize graphics system");
        return -1;
    }
    if (!context.screen->setVideoMode(800, 600, 8)) {
        context.sound->shutdown();
        context.screen->close();
        context.removeKeyboardHook();
        char text[128];
        std::snprintf(
            text, sizeof text,
            "Unable to set up graphics mode, graphics card must be capable of running %ix%i", 800,
            600);
        fatalBox(system, text);
        return -1;
    }

    // From here on the program draws its own pointer.
    context.screen->hideCursor();
    buildPressureCurve();

    // The Application.
    if (context.app == nullptr) {
        context.sound->shutdown();
        context.screen->close();
        context.removeKeyboardHook();
        return -1;
    }
    if (context.app->init() == 0) {
        // The message names the path that could not be used, below the usual text. A path that
        // only the length of its drive's folder made unusable is no fault of projects_path.cfg.
        const bool tooLong =
            context.app->initFailedPath[0] != '\0' &&
            host::pathFault(context.app->initFailedPath) == host::PathFault::TooLong;
        std::string text =
            tooLong ? "Unable to initialize LMV. The path below is too long for this system:\n"
                      "the folder that its drive stands for lies too deep."
                    : "Unable to initialize LMV. Possibly wrong projects_path.cfg file.\n"
                      "Please edit projects_path.cfg to point at an existing LMV Projects "
                      "directory or reinstall LMV.";
        if (context.app->initFailedPath[0] != '\0')
            text += "\n\nCould not use: " + host::describePath(context.app->initFailedPath);
        context.app->shutdown();
        delete context.app;
        context.app = nullptr;
        context.sound->shutdown();
        context.screen->close();
        context.removeKeyboardHook();
        fatalBox(system, text.c_str());
        return -1;
    }

    // The clock, then the main loop until the program ends.
    g_ticker.start(100);
    input.button = input.x = input.y = input.pressure = 0;
    MainLoop(context, input).run();
    return 0;
}

}  // namespace

int runProgram(StartupContext& context, const char* commandLine) {
    const int code = startAndRun(context, commandLine);
    // The system services belong to the caller; nothing may reach them after the run.
    g_system = nullptr;
    return code;
}
