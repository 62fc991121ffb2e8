#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/host/clock.h"
#include "platform/host/close_signals.h"
#include "platform/host/instance_lock.h"
#include "platform/host/paths.h"
#include "platform/host/system.h"
#include "platform/host/x11_dialogs.h"

namespace host {
namespace {

// "lmvdll.dll" is the library's Windows name; here it is liblmvdll.so.
std::string nativeLibraryName(const char* fileName) {
    std::string name(fileName);
    size_t dot = name.rfind('.');
    if (dot != std::string::npos) name = name.substr(0, dot);
    return "lib" + name + ".so";
}

class LinuxSystem : public System {
public:
    // The bridge library is only ever loaded from the program's own folder, never through
    // the current directory or the library search path.
    void* loadLibrary(const char* fileName) override {
        std::string folder = programFolder();
        if (folder.empty() || fileName == nullptr) return nullptr;
        return dlopen((folder + "/" + nativeLibraryName(fileName)).c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    void* librarySymbol(void* library, const char* name) override {
        return library ? dlsym(library, name) : nullptr;
    }
    void freeLibrary(void* library) override {
        if (library) dlclose(library);
    }

    BoxEnd messageBox(const char* caption, const char* text, BoxStyle) override {
        std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
        std::fflush(stderr);
        if (closeSignalPending()) return BoxEndedByCloseRequest;
        return showX11MessageBox(caption, text) == X11BoxClosedBySignal ? BoxEndedByCloseRequest
                                                                        : BoxDismissed;
    }

    // Linux stands in for the NT family, so the program runs.
    bool osPlatform(PlatformId* platform) override {
        *platform = PlatformNT;
        return true;
    }

    // One copy per user, on whatever display it runs: a later start, on this display or on
    // another (a second session), brings it to the front and says where it is.
    bool activateRunningInstance() override {
        const char* display = std::getenv("DISPLAY");
        RunningInstance other;
        if (claimInstanceOrRaiseOther(display, &other)) {
            std::fprintf(stderr, "%s\n", describeRunningInstance(other, display).c_str());
            return true;
        }
        // We are the running instance: later starts ask us to come to the front.
        setPollHook([] { serviceInstanceRequests(raiseSdlWindow); });
        return false;
    }

    bool registerClass(const char* className, WindowProc proc) override {
        return host::registerClass(className, proc);
    }
    Window* createWindow(const char* className, const char* title, int x, int y, int width,
                         int height) override {
        Window* window = host::createWindow(className, title, x, y, width, height);
        // The session's request to close the program reaches its first window, the hidden
        // main window, as a close message.
        if (window != nullptr && !closeRouted_) {
            routeCloseRequestsTo(window);
            closeRouted_ = true;
        }
        return window;
    }
    void destroyWindow(Window* window) override { host::destroyWindow(window); }
    void minimizeWindow() override { SDL_WM_IconifyWindow(); }

    void desktopSize(int* width, int* height) override {
        if (!x11ScreenSize(width, height)) {
            *width = 800;
            *height = 600;
        }
    }

    bool loadSplash(const char* path, int* width, int* height) override {
        freeSplash();
        std::string native;
        if (!translatePath(path, &native)) return false;
        SDL_Surface* bmp = SDL_LoadBMP(native.c_str());
        if (bmp == nullptr) return false;
        SDL_PixelFormat rgb{};
        rgb.BitsPerPixel = 24;
        rgb.BytesPerPixel = 3;
        rgb.Rmask = 0x0000FF;
        rgb.Gmask = 0x00FF00;
        rgb.Bmask = 0xFF0000;
        rgb.Rshift = 0;
        rgb.Gshift = 8;
        rgb.Bshift = 16;
        SDL_Surface* conv = SDL_ConvertSurface(bmp, &rgb, SDL_SWSURFACE);
        SDL_FreeSurface(bmp);
        if (conv == nullptr) return false;
        splashWidth_ = conv->w;
        splashHeight_ = conv->h;
        splashPixels_.resize(static_cast<size_t>(conv->w) * conv->h * 3);
        SDL_LockSurface(conv);
        for (int y = 0; y < conv->h; ++y)
            std::memcpy(&splashPixels_[static_cast<size_t>(y) * conv->w * 3],
                        static_cast<uint8_t*>(conv->pixels) + static_cast<size_t>(y) * conv->pitch,
                        static_cast<size_t>(conv->w) * 3);
        SDL_UnlockSurface(conv);
        SDL_FreeSurface(conv);
        *width = splashWidth_;
        *height = splashHeight_;
        return true;
    }
    bool showSplash(int x, int y) override {
        return !splashPixels_.empty() &&
               openSplashWindow(splashPixels_.data(), splashWidth_, splashHeight_, x, y);
    }
    void freeSplash() override {
        closeSplashWindow();
        splashPixels_.clear();
    }
    // A request to close ends the sleep early, so the program hears it at once.
    void sleep(uint32_t milliseconds) override { sleepUntilCloseRequest(milliseconds); }

    // SDL audio shares the device with every other player, so no other program can take
    // the sound away from us: nothing counts as a conflicting window.
    bool windowTitleStartsWith(const char*) override { return false; }

private:
    bool closeRouted_ = false;
    std::vector<uint8_t> splashPixels_;
    int splashWidth_ = 0;
    int splashHeight_ = 0;
};

}  // namespace

System& linuxSystem() {
    static LinuxSystem system;
    return system;
}

}  // namespace host
