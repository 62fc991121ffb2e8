// The main loop's rest until input, with SDL's window on a private X server.

#include <gtest/gtest.h>

#include "platform/host/display_settings.h"
#include "platform/host/input_wait.h"
#include "tests/common/scoped_env.h"
#include "tests/tabletbridge/xvfb_server.h"
// The X headers' macros would break gtest: these come after it.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/extensions/XTest.h>

namespace {

bool viewable(Display* d, ::Window w) {
    XWindowAttributes a;
    return XGetWindowAttributes(d, w, &a) != 0 && a.map_state == IsViewable;
}

// Input that reaches the program's connection while the step still has requests to send (a
// cursor shown, say) is read by XCB as it sends them, the rest's own flush included: the
// connection shows nothing any more, and the rest must still end at once and leave the event
// to SDL's pump.
TEST(InputWait, InputReadWhileTheRestSendsRequestsEndsTheRest) {
    XvfbServer server;
    if (server.display().empty()) GTEST_SKIP() << "Xvfb could not be started";
    ScopedEnv display("DISPLAY", server.display().c_str());
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    host::chooseDisplaySettings();
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    struct VideoQuit {
        ~VideoQuit() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    } videoQuit;
    ASSERT_NE(SDL_SetVideoMode(64, 64, 8, SDL_SWSURFACE), nullptr) << SDL_GetError();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_GT(SDL_GetWMInfo(&info), 0);
    Display* program = info.info.x11.display;
    const ::Window window = info.info.x11.window;

    // A second client moves the pointer into the window once it shows, and everything before
    // that motion has been taken.
    Display* hand = XOpenDisplay(server.display().c_str());
    ASSERT_NE(hand, nullptr);
    struct HandClose {
        Display* d;
        ~HandClose() { XCloseDisplay(d); }
    } handClose{hand};
    for (int i = 0; i < 3000 && !viewable(hand, window); ++i) usleep(10000);
    ASSERT_TRUE(viewable(hand, window));
    XSync(program, False);
    SDL_Event event;
    while (SDL_PollEvent(&event) > 0) {
    }
    int x = 0, y = 0;
    ::Window child;
    XTranslateCoordinates(hand, window, DefaultRootWindow(hand), 20, 20, &x, &y, &child);
    XTestFakeMotionEvent(hand, 0, x, y, CurrentTime);
    XSync(hand, False);
    pollfd connection{ConnectionNumber(program), POLLIN, 0};
    ASSERT_EQ(poll(&connection, 1, 30000), 1) << "the motion never reached the program";

    // A request waits in Xlib's buffer as the rest begins.
    XNoOp(program);
    EXPECT_TRUE(host::waitForInput(30000)) << "the rest waited for its time with input read";
    bool moved = false;
    while (SDL_PollEvent(&event) > 0) moved = moved || event.type == SDL_MOUSEMOTION;
    EXPECT_TRUE(moved);
}

}  // namespace
