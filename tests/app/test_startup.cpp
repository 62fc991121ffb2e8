// Start-up, main loop and exit driven through a fake system, screen, sound device and
// application, so that every step can fail and the cleanup it leaves can be checked.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app_base.h"
#include "app/startup.h"
#include "engine/input_record.h"
#include "platform/host/clock.h"
#include "platform/host/messages.h"
#include "platform/host/paths.h"
#include "platform/screen.h"
#include "platform/sound_device.h"
#include "platform/tablet_bridge.h"

namespace {

std::vector<std::string> g_log;

enum Failure {
    FailNone,
    FailNoLibrary,
    FailLibraryIncomplete,
    FailTabletInit,
    FailVersionQuery,
    FailPlatform,
    FailOtherInstance,
    FailWindowClass,
    FailWindow,
    FailKeyboardHook,
    FailSound,
    FailGraphics,
    FailVideoMode,
    FailAllocation,
    FailInit,
};

Failure g_failure = FailNone;
// The system asks the program to close while a box is up (a logout with the box open).
bool g_closeDuringBoxes = false;
// There is no display to show the splash on.
bool g_noDisplay = false;
// The system asks the program to close while the splash shows (a signal, which the message
// queue hands the hidden window as a close message).
bool g_closeDuringSplash = false;
// The loop's short pauses (below the inactive program's 20 ms rest) are logged.
bool g_logPauses = false;

// The bridge's exports as the fake library offers them.
int fakeAvailable() { return 1; }
int fakeClose() {
    g_log.push_back("wacomClose");
    return 1;
}
int fakeEnable() { return 0; }
intptr_t fakeInit(void*) { return g_failure == FailTabletInit ? 0 : 7; }
int fakeRange() { return 100; }
int fakePacket(intptr_t, uintptr_t, TabletPacket*) { return 0; }

class FakeSystem : public host::System {
public:
    void* loadLibrary(const char*) override {
        return (g_failure == FailNoLibrary) ? nullptr : reinterpret_cast<void*>(0x1000);
    }
    void* librarySymbol(void*, const char* name) override {
        const std::string n(name);
        if (g_failure == FailLibraryIncomplete && n == "wacomGetPacket") return nullptr;
        if (n == "isWacomAvailable") return reinterpret_cast<void*>(fakeAvailable);
        if (n == "wacomClose") return reinterpret_cast<void*>(fakeClose);
        if (n == "wacomEnable") return reinterpret_cast<void*>(fakeEnable);
        if (n == "wacomTabletInit") return reinterpret_cast<void*>(fakeInit);
        if (n == "wacomGetPacket") return reinterpret_cast<void*>(fakePacket);
        return reinterpret_cast<void*>(fakeRange);
    }
    void freeLibrary(void*) override { g_log.push_back("freeLibrary"); }
    host::BoxEnd messageBox(const char* caption, const char* text, host::BoxStyle) override {
        g_log.push_back(std::string("box: ") + caption + " | " + text);
        return g_closeDuringBoxes ? host::BoxEndedByCloseRequest : host::BoxDismissed;
    }
    bool osPlatform(host::PlatformId* platform) override {
        if (g_failure == FailVersionQuery) return false;
        *platform = g_failure == FailPlatform ? host::PlatformWin32s : host::PlatformNT;
        return true;
    }
    bool activateRunningInstance() override { return g_failure == FailOtherInstance; }
    bool registerClass(const char* className, host::WindowProc proc) override {
        return g_failure != FailWindowClass && host::registerClass(className, proc);
    }
    host::Window* createWindow(const char* className, const char* title, int x, int y, int w,
                               int h) override {
        if (g_failure == FailWindow) return nullptr;
        window_ = host::createWindow(className, title, x, y, w, h);
        return window_;
    }
    void destroyWindow(host::Window* window) override {
        g_log.push_back("destroyWindow");
        host::destroyWindow(window);
    }
    void minimizeWindow() override { g_log.push_back("minimize"); }
    void desktopSize(int* w, int* h) override {
        *w = 1024;
        *h = 768;
    }
    bool loadSplash(const char*, int* w, int* h) override {
        *w = 320;
        *h = 160;
        return true;
    }
    bool showSplash(int x, int y) override {
        g_log.push_back("showSplash " + std::to_string(x) + "," + std::to_string(y));
        return !g_noDisplay;
    }
    void freeSplash() override { g_log.push_back("freeSplash"); }
    void sleep(uint32_t ms) override {
        if (ms == 500) g_log.push_back("sleep 500");
        if (ms == 500 && g_closeDuringSplash) host::postMessage(window_, host::WM_CLOSE, 0, 0);
        if (g_logPauses && ms < 20) g_log.push_back("sleep " + std::to_string(ms));
        if (ms == 20) {
            // The loop rests while the program is inactive: end it here rather than for ever.
            g_log.push_back("rest");
            host::postQuitMessage(0);
        }
    }
    bool windowTitleStartsWith(const char*) override { return false; }

private:
    host::Window* window_ = nullptr;  // the hidden window the start made
};

int fakeInstallKeyboardHook() { return g_failure != FailKeyboardHook; }
void fakeRemoveKeyboardHook() { g_log.push_back("removeKeyboardHook"); }

class FakeScreen : public Screen {
public:
    bool open() override {
        g_log.push_back("screen.open");
        return g_failure != FailGraphics;
    }
    bool close() override {
        g_log.push_back("screen.close");
        return true;
    }
    bool setVideoMode(int, int, int) override { return g_failure != FailVideoMode; }
};

class FakeSound : public SoundDevice {
public:
    bool init() override {
        g_log.push_back("sound.init");
        return g_failure != FailSound;
    }
    void shutdown() override { g_log.push_back("sound.shutdown"); }
};

// The path that the fake Application's failing init could not use (none by default).
std::string g_failedPath;

class FakeApp : public AppBase {
public:
    ~FakeApp() override { g_log.push_back("app deleted"); }
    int init() override {
        if (g_failure != FailInit) return 1;
        std::snprintf(initFailedPath, sizeof initFailedPath, "%s", g_failedPath.c_str());
        return 0;
    }
    int step(InputRecord&) override {
        g_log.push_back("step");
        return 0;  // the exit dialog said yes
    }
    int shutdown() override {
        g_log.push_back("app.shutdown");
        return 1;
    }
};

// What the system does meanwhile.
enum Environment {
    EnvNormal,
    EnvCloseDuringBoxes,   // the system asks the program to close while a box is up
    EnvNoDisplay,          // nothing to show the splash on
    EnvCloseDuringSplash,  // the system asks the program to close while the splash shows
};

struct Case {
    Failure failure;
    int exitCode;
    std::vector<std::string> expected;  // the log after the splash, in order
    Environment environment = EnvNormal;
};

const char kMouseBox[] =
    "box: LMV will use the mouse instead of the tablet for this session. | If you do not have a "
    "tablet, you can "
    "still use LMV with the mouse,\nbut for the most optimal use of LMV, we encourage you to go "
    "out and get a "
    "tablet.\nIf you do have a tablet, you should check to see if it is connected\nand if the "
    "latest WinTab tablet "
    "driver is installed.";
const char kTabletBox[] =
    "box: Could not initialise tablet | Could not initialise drawing tablet.  LMV will run anyway, "
    "but you "
    "will\nprobably have to use the mouse, which is not optimal. If you have a tablet, please plug "
    "it in.";
const char kSplash[] = "showSplash 352,304";

std::vector<std::string> normalEnd() {
    return {"screen.close",       "app.shutdown",  "app deleted", "sound.shutdown",
            "removeKeyboardHook", "destroyWindow", "wacomClose",  "wacomClose"};
}

std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class StartupTest : public ::testing::TestWithParam<Case> {};

TEST_P(StartupTest, FailureBoxCleanupAndExitCode) {
    const Case& c = GetParam();
    g_log.clear();
    g_failure = c.failure;
    host::resetMessages();
    g_noTabletLibrary = 1;
    g_tabletFunctions = TabletFunctions();
    g_closeDuringBoxes = c.environment == EnvCloseDuringBoxes;
    g_noDisplay = c.environment == EnvNoDisplay;
    g_closeDuringSplash = c.environment == EnvCloseDuringSplash;

    FakeSystem system;
    FakeScreen screen;
    FakeSound sound;
    StartupContext context{&system, &screen, &sound,
                           c.failure == FailAllocation ? nullptr : new FakeApp()};
    context.installKeyboardHook = fakeInstallKeyboardHook;
    context.removeKeyboardHook = fakeRemoveKeyboardHook;
    const int code = runProgram(context, "");
    EXPECT_EQ(c.exitCode, code);
    EXPECT_EQ(c.expected, g_log);
    if (context.app != nullptr) {
        EXPECT_NE(FailInit, c.failure);
        delete context.app;  // the start ended before the Application was taken over
    }
    host::resetMessages();
    g_closeDuringBoxes = g_noDisplay = g_closeDuringSplash = false;
}

const std::vector<std::string> kStarted = {kSplash, "sleep 500", "freeSplash"};

INSTANTIATE_TEST_SUITE_P(
    EveryStep, StartupTest,
    ::testing::Values(
        // A normal run: sound opens after the first step has shown the desk; the window's
        // destruction closes the tablet, then the exit sequence closes it again, harmlessly.
        Case{FailNone, 0,
             concat(concat(kStarted, {"screen.open", "step", "sound.init"}), normalEnd())},
        Case{FailNoLibrary, 0,
             concat(concat({kMouseBox}, concat(kStarted, {"screen.open", "step", "sound.init"})),
                    {"screen.close", "app.shutdown", "app deleted", "sound.shutdown",
                     "removeKeyboardHook", "destroyWindow"})},
        Case{FailLibraryIncomplete, 0,
             concat(concat({"freeLibrary", kMouseBox},
                           concat(kStarted, {"screen.open", "step", "sound.init"})),
                    {"screen.close", "app.shutdown", "app deleted", "sound.shutdown",
                     "removeKeyboardHook", "destroyWindow"})},
        Case{FailTabletInit, 0,
             concat(concat(kStarted, {kTabletBox, "screen.open", "step", "sound.init"}),
                    normalEnd())},
        Case{FailVersionQuery, -1, {"box: Serious failure | Failed to get OS version information"}},
        Case{
            FailPlatform,
            -1,
            {"box: Serious failure | This program requires either Windows95+ or Windows NT/2000+"}},
        Case{FailOtherInstance, 0, {}},
        Case{FailWindowClass, -1, {"box: Serious alert | Failed to register program class"}},
        Case{FailWindow, -1, {"box: Serious alert | Failed to create main window"}},
        Case{FailKeyboardHook, -1, kStarted},
        Case{FailSound, 0,
             concat(concat(kStarted, {"screen.open", "step", "sound.init"}), normalEnd())},
        Case{FailGraphics, -1,
             concat(kStarted, {"screen.open", "sound.shutdown", "removeKeyboardHook",
                               "box: Fatal error | Unable to initialize graphics system"})},
        Case{
            FailVideoMode, -1,
            concat(
                kStarted,
                {"screen.open", "sound.shutdown", "screen.close", "removeKeyboardHook",
                 "box: Fatal error | Unable to set up graphics mode, graphics card must be capable "
                 "of running 800x600"})},
        Case{FailAllocation, -1,
             concat(kStarted,
                    {"screen.open", "sound.shutdown", "screen.close", "removeKeyboardHook"})},
        Case{
            FailInit, -1,
            concat(kStarted,
                   {"screen.open", "app.shutdown", "app deleted", "sound.shutdown", "screen.close",
                    "removeKeyboardHook",
                    "box: Fatal error | Unable to initialize LMV. Possibly wrong projects_path.cfg "
                    "file.\nPlease edit projects_path.cfg to point at an existing LMV Projects "
                    "directory or reinstall LMV."})}));

// The session ends (a logout, say) while a start-up box is up: the program ends from there,
// with the code that box's way would give: 0 past an information box, -1 past a failure's.
INSTANTIATE_TEST_SUITE_P(
    CloseRequestInABox, StartupTest,
    ::testing::Values(
        Case{FailNoLibrary, 0, {kMouseBox}, EnvCloseDuringBoxes},
        // The hidden window is destroyed (its procedure closes the tablet) and the tablet is
        // closed once more, as at a normal end; the display never starts.
        Case{FailTabletInit, 0,
             concat(kStarted, {kTabletBox, "destroyWindow", "wacomClose", "wacomClose"}),
             EnvCloseDuringBoxes},
        Case{FailVersionQuery,
             -1,
             {"box: Serious failure | Failed to get OS version information"},
             EnvCloseDuringBoxes},
        Case{FailWindow,
             -1,
             {"box: Serious alert | Failed to create main window"},
             EnvCloseDuringBoxes},
        Case{FailGraphics, -1,
             concat(kStarted, {"screen.open", "sound.shutdown", "removeKeyboardHook",
                               "box: Fatal error | Unable to initialize graphics system"}),
             EnvCloseDuringBoxes}));

// The system asks the program to close while the splash shows: the start ends there, as the
// running program would end on it (the hidden window's procedure closes the tablet and destroys
// the window), with 0; no box waits for an answer and the display never opens.
INSTANTIATE_TEST_SUITE_P(
    CloseRequestDuringTheSplash, StartupTest,
    ::testing::Values(Case{FailNone, 0, concat(kStarted, {"wacomClose", "wacomClose"}),
                           EnvCloseDuringSplash},
                      Case{FailTabletInit, 0, concat(kStarted, {"wacomClose", "wacomClose"}),
                           EnvCloseDuringSplash},
                      Case{FailNoLibrary, 0, concat({kMouseBox}, kStarted), EnvCloseDuringSplash}));

// With no display to show the splash on, there is no half-second wait for it.
INSTANTIATE_TEST_SUITE_P(WithoutDisplay, StartupTest,
                         ::testing::Values(Case{
                             FailNone, 0,
                             concat({kSplash, "freeSplash", "screen.open", "step", "sound.init"},
                                    normalEnd()),
                             EnvNoDisplay}));

// The fatal message of a failed init keeps its text and names the path it could not use,
// with the folder that path stands for or the reason it stands for none.
TEST(FatalMessage, NamesThePathInitCouldNotUse) {
    char tmpl[] = "/tmp/lmv_fatal_XXXXXX";
    const std::string root = mkdtemp(tmpl);
    // Drive Y: stands for a folder so deep that no path on it fits the system's paths.
    setenv("LUMIVANE_DRIVES", ("C=" + root + ";Y=/" + std::string(4100, 'y')).c_str(), 1);
    host::initDrives();
    const std::string part =
        "box: Fatal error | Unable to initialize LMV. Possibly wrong projects_path.cfg "
        "file.\nPlease edit "
        "projects_path.cfg to point at an existing LMV Projects directory or reinstall LMV.";
    struct Row {
        const char* path;
        std::string message;
    };
    const Row rows[] = {
        {"", part},
        {"c:\\LMV_Projects\\",
         part + "\n\nCould not use: c:\\LMV_Projects\\ (" + root + "/LMV_Projects)"},
        {"z:\\LMV_Projects\\",
         part + "\n\nCould not use: z:\\LMV_Projects\\ (drive Z: is not in the drive map)"},
        {"y:\\LMV_Projects\\",
         "box: Fatal error | Unable to initialize LMV. The path below is too long for this "
         "system:\nthe folder that its "
         "drive stands for lies too deep.\n\nCould not use: y:\\LMV_Projects\\ (the path is too "
         "long)"},
    };
    for (const Row& row : rows) {
        g_log.clear();
        g_failure = FailInit;
        g_failedPath = row.path;
        host::resetMessages();
        FakeSystem system;
        FakeScreen screen;
        FakeSound sound;
        StartupContext context{&system, &screen, &sound, new FakeApp()};
        context.installKeyboardHook = fakeInstallKeyboardHook;
        context.removeKeyboardHook = fakeRemoveKeyboardHook;
        EXPECT_EQ(-1, runProgram(context, ""));
        ASSERT_FALSE(g_log.empty());
        EXPECT_EQ(row.message, g_log.back()) << row.path;
    }
    g_failedPath.clear();
    host::resetMessages();
    rmdir(root.c_str());
    unsetenv("LUMIVANE_DRIVES");
    host::initDrives();
}

TEST(CommandLine, FullScreenWordInAnyCaseAtTheStart) {
    struct Line {
        const char* text;
        bool fullScreen;
    };
    const Line lines[] = {{"fullscreen", true},  {"FullScreen now please", true},
                          {"FULLSCREENX", true}, {" fullscreen", false},
                          {"full", false},       {"", false}};
    for (const Line& l : lines) {
        g_log.clear();
        g_failure = FailOtherInstance;  // stop right after the command line has been read
        host::resetMessages();
        FakeSystem system;
        FakeScreen screen;
        FakeSound sound;
        StartupContext context{&system, &screen, &sound, nullptr};
        context.installKeyboardHook = fakeInstallKeyboardHook;
        context.removeKeyboardHook = fakeRemoveKeyboardHook;
        runProgram(context, l.text);
        EXPECT_EQ(l.fullScreen, screen.fullScreen()) << '"' << l.text << '"';
    }
}

// A step that starts another step (through a nested message loop, say) is refused, and the
// last step leaves the guard set so that nothing runs after it.
TEST(MainLoop, StepGuard) {
    struct Reentrant : AppBase {
        int calls = 0;
        int init() override { return 1; }
        int step(InputRecord& input) override {
            ++calls;
            stepActiveApp(this, input);
            return calls < 3 ? 1 : 0;
        }
        int shutdown() override { return 1; }
    } app;
    InputRecord input{};
    EXPECT_TRUE(stepActiveApp(&app, input));
    EXPECT_TRUE(stepActiveApp(&app, input));
    EXPECT_EQ(2, app.calls);
    EXPECT_FALSE(stepActiveApp(&app, input)) << "the last step ends the program";
    EXPECT_EQ(3, app.calls);
    stepActiveApp(&app, input);
    EXPECT_EQ(3, app.calls) << "no step after the last";
}

// A run of the program on the fakes with a scripted Application and, when given, the main
// loop's rest.
int runOnFakes(AppBase* app, void (*waitForInput)(uint32_t) = nullptr) {
    FakeSystem system;
    FakeScreen screen;
    FakeSound sound;
    StartupContext context{&system, &screen, &sound, app};
    context.installKeyboardHook = fakeInstallKeyboardHook;
    context.removeKeyboardHook = fakeRemoveKeyboardHook;
    context.waitForInput = waitForInput;
    return runProgram(context, "");
}

// The main loop's part of the log: steps, minimise requests, rests and the short pauses.
std::vector<std::string> loopEntries() {
    std::vector<std::string> loop;
    for (const std::string& entry : g_log) {
        if (entry == "step" || entry == "minimize" || entry == "rest" ||
            entry.rfind("wait", 0) == 0 || (entry.rfind("sleep", 0) == 0 && entry != "sleep 500"))
            loop.push_back(entry);
    }
    return loop;
}

// The rests of the loop as the fake waitForInput logs them.
void logWait(uint32_t ms) {
    g_log.push_back(ms == host::kWaitWithoutEnd ? "wait until input"
                                                : "wait " + std::to_string(ms));
}

// The minimise command only asks the window system to iconify the window; the activation
// event that follows rests the loop. Without a window manager no such event comes, and the
// program must keep stepping.
TEST(MainLoop, MinimiseLeavesActivityToTheActivationEvent) {
    static int steps;
    struct MinimisingApp : AppBase {
        int init() override { return 1; }
        int step(InputRecord&) override {
            g_log.push_back("step");
            if (++steps == 1) minimizeMainWindow();
            return steps < 3 ? 1 : 0;
        }
        int shutdown() override { return 1; }
    };
    steps = 0;
    g_log.clear();
    g_failure = FailNone;
    g_noTabletLibrary = 1;
    host::resetMessages();
    EXPECT_EQ(0, runOnFakes(new MinimisingApp()));
    EXPECT_EQ(3, steps) << "the program went on stepping";
    EXPECT_EQ((std::vector<std::string>{"step", "minimize", "step", "step"}), loopEntries());
    host::resetMessages();
}

// While the program is not active no step runs, and the loop rests until input (the
// activation among it) instead of waking every 20 ms.
TEST(MainLoop, WhileInactiveRestsUntilInput) {
    static int steps;
    static InputRecord* record;
    struct DeactivatedApp : AppBase {
        int init() override { return 1; }
        int step(InputRecord& input) override {
            g_log.push_back("step");
            record = &input;
            if (++steps == 1) input.active = 0;
            return steps < 2 ? 1 : 0;
        }
        int shutdown() override { return 1; }
    };
    steps = 0;
    g_log.clear();
    g_failure = FailNoLibrary;
    host::resetMessages();
    g_logPauses = true;
    EXPECT_EQ(0, runOnFakes(new DeactivatedApp(), [](uint32_t ms) {
                  logWait(ms);
                  // The window comes back from its icon.
                  record->active = 1;
              }));
    g_logPauses = false;
    EXPECT_EQ((std::vector<std::string>{"step", "wait until input", "step"}), loopEntries());
    g_failure = FailNone;
    host::resetMessages();
}

// After a step with nothing to do the loop rests: until input when nothing counts time (and no
// longer than until what the step said is due without input, when it said so), else until the
// next tick; a step with work to do is followed by the next at once. Only the third quiet step in a
// row (no input, nothing new shown, nothing counting time) rests until input: a change often shows
// a step or two after its cause. The steps of a full screen or dialog come a display frame apart
// (60 a second), after a rest until input when nothing moves. No rest has a limit of its own: only
// input or what is due ends it.
TEST(MainLoop, RestsAfterIdleSteps) {
    struct Pass {
        uint8_t idle, untilInput, paced;
        int32_t due;        // milliseconds since the clock started of what is due; -1 for nothing
        uint32_t elapsed;   // milliseconds since the clock started, at the step's end
        uint8_t input;      // the step posts a message, which the loop takes as input
        const char* rest;   // what the loop then does ("" for nothing)
        const char* pause;  // and then ("" for nothing)
    };
    static const Pass kPasses[] = {
        {0, 0, 0, -1, 2, 0, "", ""},        // work to do: straight on
        {1, 0, 0, -1, 3, 0, "wait 7", ""},  // something counts time: until the tick at 10 ms
        {1, 1, 0, -1, 4, 0, "wait 6", ""},  // the first quiet step: until the tick
        {1, 1, 0, -1, 5, 0, "wait 5", ""},  // the second
        {1, 1, 0, -1, 6, 0, "wait until input", ""},  // the third: nothing changes until input
        {1, 1, 0, 30, 7, 0, "wait 23", ""},           // or until a caret's blink is due
        {1, 1, 0, 8, 8, 0, "", ""},                   // which is due already
        {1, 0, 1, -1, 20, 0, "", ""},          // a full screen's first step: its frame begins now
        {1, 0, 1, -1, 21, 0, "", "sleep 15"},  // the next frame, 16 ms after
        {1, 1, 1, -1, 40, 0, "", "sleep 13"},  // quiet: the frame at 53
        {1, 1, 1, -1, 60, 0, "", "sleep 10"},
        {1, 1, 1, -1, 80, 0, "wait until input", "sleep 6"},  // a rest, then the frame at 86
        {1, 1, 1, 200, 100, 1, "wait 100", ""},  // a caret's blink: until it, then at once
        // Input came: three quiet steps again before a rest until input.
        {1, 1, 0, -1, 300, 0, "", ""},
        {1, 1, 0, -1, 301, 0, "", ""},
        {1, 1, 0, -1, 302, 0, "", ""},
        {1, 1, 0, -1, 303, 0, "wait until input", ""},
        {0, 0, 0, -1, 304, 0, "", ""},  // the last step ends the program
    };
    static uint32_t now;
    static size_t pass;
    struct ScriptedApp : AppBase {
        int init() override { return 1; }
        int step(InputRecord&) override {
            const Pass& p = kPasses[pass];
            pacing_.idle = p.idle;
            pacing_.restUntilInput = p.untilInput;
            pacing_.paceToDisplay = p.paced;
            pacing_.restHasDeadline = p.due >= 0 ? 1 : 0;
            pacing_.restDeadline = 1000 + static_cast<uint32_t>(p.due);
            now = 1000 + p.elapsed;
            if (p.input) host::postMessage(nullptr, 0x0400, 0, 0);
            g_log.push_back("step");
            return ++pass < sizeof kPasses / sizeof kPasses[0] ? 1 : 0;
        }
        int shutdown() override { return 1; }
    };
    now = 1000;
    pass = 0;
    host::setClock([] { return now; });
    g_log.clear();
    g_failure = FailNoLibrary;
    host::resetMessages();

    g_logPauses = true;
    EXPECT_EQ(0, runOnFakes(new ScriptedApp(), [](uint32_t ms) {
                  logWait(ms);
                  // A rest with an end lasts until it.
                  if (ms != host::kWaitWithoutEnd) now += ms;
              }));
    g_logPauses = false;
    host::setClock(nullptr);

    std::vector<std::string> expected;
    for (const Pass& p : kPasses) {
        expected.push_back("step");
        if (*p.rest != '\0') expected.push_back(p.rest);
        if (*p.pause != '\0') expected.push_back(p.pause);
    }
    EXPECT_EQ(expected, loopEntries());
    g_failure = FailNone;
    host::resetMessages();
}

TEST(JoinStrings, CutToTheBuffer) {
    EXPECT_STREQ("ab", joinStrings("a", "b"));
    std::string longText(2000, 'x');
    EXPECT_EQ(1023u, std::string(joinStrings(longText.c_str(), "y")).size());
}

}  // namespace
