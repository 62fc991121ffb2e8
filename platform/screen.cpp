#include "platform/screen.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/changed_areas.h"
#include "platform/cursor_pictures.h"
#include "platform/host/clock.h"
#include "platform/host/display_settings.h"
#include "platform/host/environment.h"
#include "platform/host/video_driver.h"
#include "platform/host/window_pixels.h"
#include "platform/host/x11_dialogs.h"

uint8_t* g_lockedPixels = nullptr;
SDL_Cursor* g_cursors[19] = {};

namespace {

// How long the window manager has to make the window cover the screen after full screen is
// asked for.
constexpr int kFullScreenWaitMs = 1000;

// The video mode's flags for the 800 x 600 window.
constexpr Uint32 kWindowFlags = SDL_HWSURFACE | SDL_HWPALETTE;

// Builds the data and visibility masks of a 32 x 32 cursor: `black` and `white` are the
// characters that give those colours, anything else is transparent.
SDL_Cursor* buildCursor(const char* const* picture, char black, char white) {
    uint8_t data[32 * 4] = {};
    uint8_t mask[32 * 4] = {};
    for (int y = 0; y < kCursorPictureRows; ++y) {
        const char* row = picture[kCursorPictureHeader + y];
        for (int x = 0; x < 32 && row[x] != '\0'; ++x) {
            uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
            if (row[x] == black) {
                data[y * 4 + x / 8] |= bit;
                mask[y * 4 + x / 8] |= bit;
            } else if (row[x] == white) {
                mask[y * 4 + x / 8] |= bit;
            }
        }
    }
    int hotX = 0, hotY = 0;
    std::sscanf(picture[kCursorPictureHeader + kCursorPictureRows], "%d,%d", &hotX, &hotY);
    return SDL_CreateCursor(data, mask, 32, 32, hotX, hotY);
}

}  // namespace

SDL_Cursor* makeCursor(const char* const* picture) { return buildCursor(picture, 'X', '.'); }
SDL_Cursor* makeInvertedCursor(const char* const* picture) {
    return buildCursor(picture, '.', 'X');
}

Screen::Screen() = default;
Screen::~Screen() = default;

bool Screen::flip() {
    if (surface_ != nullptr && (wholeScreenPending_ || drawnSincePresent_)) {
        present();
    } else {
        unlockSurface();
    }
    // Areas left to SDL's pace are shown as soon as the budget allows, changes or not (a step
    // that draws the same pixels again changes nothing).
    if (surface_ != nullptr && pacedPending_) showAtOnce(false);
    drawnSincePresent_ = false;
    return true;
}

bool Screen::showAtOnce(bool evenWhenSpent) {
    const uint32_t now = host::timeGetTime();
    const uint32_t earned = now - budgetTime_;
    budgetTime_ = now;
    constexpr uint32_t kFull = kPresentInterval * kPresentsPerBurst;
    presentBudget_ = earned >= kFull - presentBudget_ ? kFull : presentBudget_ + earned;
    if (presentBudget_ < kPresentInterval) {
        if (!evenWhenSpent) return false;
        presentBudget_ = 0;
    } else {
        presentBudget_ -= kPresentInterval;
    }
    // sdl12-compat presents at once only an update of the whole surface.
    SDL_UpdateRect(surface_, 0, 0, 0, 0);
    pacedPending_ = false;
    ++presentations_.atOnce;
    return true;
}

void Screen::present() {
    const Surface current = lockSurfaceView();
    if (current.pixels == nullptr) {
        // Nothing to compare with: show it all, and again at the next flip.
        unlockSurface();
        showAtOnce(true);
        wholeScreenPending_ = true;
        return;
    }
    Rect areas[kMaxChangedAreas];
    int count = 0;
    if (wholeScreenPending_) {
        for (int y = 0; y < height_; ++y) {
            std::memcpy(&presented_[static_cast<size_t>(y) * width_], current.row(y),
                        static_cast<size_t>(width_));
        }
    } else {
        Surface presented;
        presented.pixels = presented_.data();
        presented.pitch = presented.width = width_;
        presented.height = height_;
        count = takeChangedAreas(current, presented, areas);
    }
    // SDL presents only an unlocked surface.
    unlockSurface();
    // A real double buffer must be flipped whole; sdl12-compat's one surface takes areas.
    const bool doubleBuffered = (surface_->flags & SDL_DOUBLEBUF) == SDL_DOUBLEBUF;
    if (wholeScreenPending_ || (count > 0 && doubleBuffered)) {
        if (doubleBuffered) {
            SDL_Flip(surface_);
            pacedPending_ = false;
            ++presentations_.atOnce;
        } else {
            showAtOnce(true);
        }
        wholeScreenPending_ = false;
        ++presentations_.whole;
        presentations_.lastAreas.assign(1, Rect{0, 0, width_, height_});
    } else if (count > 0) {
        if (showDirectly(areas, count)) {
            ++presentations_.direct;
        } else if (!showAtOnce(false)) {
            // Too many presentations: SDL shows these areas at its own pace, or the first
            // flip the budget allows does.
            SDL_Rect rects[kMaxChangedAreas];
            for (int i = 0; i < count; ++i) {
                rects[i].x = static_cast<Sint16>(areas[i].x);
                rects[i].y = static_cast<Sint16>(areas[i].y);
                rects[i].w = static_cast<Uint16>(areas[i].w);
                rects[i].h = static_cast<Uint16>(areas[i].h);
            }
            SDL_UpdateRects(surface_, count, rects);
            pacedPending_ = true;
            ++presentations_.paced;
        }
        ++presentations_.partial;
        presentations_.lastAreas.assign(areas, areas + count);
    }
}

bool Screen::showDirectly(const Rect* areas, int count) {
    int pixels = 0;
    for (int i = 0; i < count; ++i) pixels += areas[i].w * areas[i].h;
    if (pixels > kDirectPixels) return false;
    host::PixelArea put[kMaxChangedAreas];
    for (int i = 0; i < count; ++i) put[i] = {areas[i].x, areas[i].y, areas[i].w, areas[i].h};
    // The pixels as just presented are the surface's as they are now.
    return host::putWindowPixels(presented_.data(), width_, width_, height_, palette_, put, count);
}

bool Screen::open() {
    // Keys are mapped by their position on the keyboard, as scan codes are.
    host::setEnvironment("SDL12COMPAT_USE_KEYBOARD_LAYOUT", "0");
    host::chooseVideoDriver();
    host::chooseDisplaySettings();
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::fprintf(stderr, "Couldn't initialize SDL: %s\n", SDL_GetError());
        return false;
    }
    // Held keys repeat by the event pump's own clock (platform/input.cpp), not SDL's.
    SDL_EnableKeyRepeat(0, 0);
    // Key events also say which character the keyboard layout gives, for the text fields; the
    // key bindings keep to the positional keysym.sym.
    SDL_EnableUNICODE(1);
    for (int i = 0; i < kCursorShapeCount; ++i) {
        g_cursors[i] = makeCursor(kCursorPictures[i]);
        g_cursors[i + kCursorSwapped] = makeInvertedCursor(kCursorPictures[i]);
    }
    if (fullScreen_) {
        SDL_ShowCursor(0);
    } else {
        setCursor(CursorArrow, false);
    }
    return true;
}

bool Screen::close() {
    unlockSurface();
    // Only the video stops here: the sound device is still in use while the document shuts
    // down, and it ends its own subsystem.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    surface_ = nullptr;
    presented_.clear();
    drawnSincePresent_ = wholeScreenPending_ = pacedPending_ = false;
    // The window is gone, and the system's cursor with it.
    fullScreen_ = false;
    currentCursor_ = -1;
    return true;
}

uint8_t* Screen::lockPixels() {
    if (g_lockedPixels == nullptr) g_lockedPixels = lockSurface();
    // Whoever takes the pointer may draw: the next flip looks for changes.
    if (g_lockedPixels != nullptr) drawnSincePresent_ = true;
    return g_lockedPixels;
}

bool Screen::releasePixels() { return true; }

bool Screen::setVideoMode(int width, int height, int depth) {
    if (static_cast<uint8_t>(depth) != 8) {
        std::fprintf(stderr, " *** Sorry, only 8 bit displays are supported!\n");
        return false;
    }
    width_ = width;
    height_ = height;
    pitch_ = width;
    depth_ = 8;
    // Full screen asked for at the start comes as F9 brings it (toggleFullScreen), from the
    // window: only where a window manager carries it out, and with the window's own size kept
    // for the way back. Made full screen at once, the window would take the screen's size for
    // its own, and without a window manager the desk would be drawn for the screen's size into
    // a window of 800 x 600.
    const bool fullScreenAsked = fullScreen_;
    fullScreen_ = false;
    surface_ = SDL_SetVideoMode(width, height, 8, kWindowFlags);
    if (surface_ == nullptr) {
        std::fprintf(stderr, "Couldn't set %ix%ix%i video mode: %s\n", width, height, 8,
                     SDL_GetError());
        return false;
    }
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (info != nullptr) {
        std::printf("hw_available = %i\n", info->hw_available);
        std::printf("wm_available = %i\n", info->wm_available);
        std::printf("blit_hw = %i\n", info->blit_hw);
        std::printf("blit_hw_CC = %i\n", info->blit_hw_CC);
        std::printf("blit_hw_A = %i\n", info->blit_hw_A);
        std::printf("blit_sw = %i\n", info->blit_sw);
        std::printf("blit_sw_CC = %i\n", info->blit_sw_CC);
        std::printf("blit_sw_A = %i\n", info->blit_sw_A);
        std::printf("blit_fill = %i\n", info->blit_fill);
        std::printf("video_mem = %i\n", static_cast<int>(info->video_mem));
    }
    pitch_ = surface_->pitch;
    // What the window shows is not known yet: the first flip presents it whole.
    presented_.assign(static_cast<size_t>(width_) * height_, 0);
    wholeScreenPending_ = true;
    if (fullScreenAsked) toggleFullScreen();
    return true;
}

bool Screen::setPalette(const uint8_t* colours, int first, int end) {
    unlockSurface();
    if (colours == nullptr || first < 0 || end > 256 || first >= end) return true;
    SDL_Color table[256];
    for (int i = first; i < end; ++i) {
        const uint8_t* c = colours + 3 * (i - first);
        palette_[3 * i] = c[0];
        palette_[3 * i + 1] = c[1];
        palette_[3 * i + 2] = c[2];
        table[i - first].r = c[0];
        table[i - first].g = c[1];
        table[i - first].b = c[2];
        table[i - first].unused = 0;
    }
    if (surface_ != nullptr) {
        SDL_SetPalette(surface_, SDL_LOGPAL | SDL_PHYSPAL, table, first, end - first);
        // Every pixel may show another colour now.
        wholeScreenPending_ = true;
    }
    return true;
}

bool Screen::getPalette(uint8_t* colours, int first, int end) {
    unlockSurface();
    if (colours == nullptr || first < 0 || end > 256 || first >= end) return true;
    std::memcpy(colours, palette_ + 3 * first, static_cast<size_t>(end - first) * 3);
    return true;
}

void Screen::setCursor(int shape, bool swapped) {
    if (shape < 0 || shape >= kCursorShapeCount) return;
    if (currentCursor_ == -1) SDL_ShowCursor(1);
    int index = shape + (swapped ? kCursorSwapped : 0);
    if (index == currentCursor_) return;
    SDL_SetCursor(g_cursors[index]);
    currentCursor_ = index;
}

void Screen::hideCursor() {
    SDL_ShowCursor(0);
    currentCursor_ = -1;
}

void Screen::setCaption(const char* text) {
    char caption[256];
    // The text is cut, not the fixed tail, when the whole would not fit.
    static const char kTail[] = " - Lumivane 3.1";
    std::snprintf(caption, sizeof caption, "%.*s%s",
                  static_cast<int>(sizeof caption - sizeof kTail), text ? text : "", kTail);
    SDL_WM_SetCaption(caption, nullptr);
}

bool Screen::toggleFullScreen() {
    if (surface_ == nullptr) return false;
    // Full screen is had only where a window manager carries it out (host::fullScreenGrantable);
    // elsewhere the window stays as it is.
    if (!fullScreen_ && !host::fullScreenGrantable()) return false;
    if (SDL_WM_ToggleFullScreen(surface_) == 0) return false;
    // SDL reports full screen as soon as it has asked for it; where the window does not come
    // to cover the screen, it goes back to the window as it was.
    if (!fullScreen_ && !host::sdlWindowFillsScreen(kFullScreenWaitMs)) {
        SDL_WM_ToggleFullScreen(surface_);
        // SDL took the screen's size for the window's and keeps it after the way back, as
        // the window system never reported another size: the window's own mode, set again,
        // puts its size right. The pixels and the palette carry over.
        const Surface before = lockSurfaceView();
        std::vector<uint8_t> pixels;
        if (before.valid()) {
            pixels.resize(static_cast<size_t>(width_) * height_);
            for (int y = 0; y < height_; ++y)
                std::memcpy(&pixels[static_cast<size_t>(y) * width_], before.row(y),
                            static_cast<size_t>(width_));
        }
        unlockSurface();
        SDL_Surface* window = SDL_SetVideoMode(width_, height_, 8, kWindowFlags);
        if (window != nullptr) {
            surface_ = window;
            pitch_ = surface_->pitch;
            setPalette(palette_, 0, 256);
            const Surface after = lockSurfaceView();
            if (after.valid() && !pixels.empty()) {
                for (int y = 0; y < height_; ++y)
                    std::memcpy(after.row(y), &pixels[static_cast<size_t>(y) * width_],
                                static_cast<size_t>(width_));
            }
        }
        wholeScreenPending_ = true;
        currentCursor_ = -1;
        return false;
    }
    fullScreen_ = !fullScreen_;
    if (fullScreen_) SDL_ShowCursor(0);
    wholeScreenPending_ = true;
    // The system may have shown its own cursor again: make the next setCursor show ours.
    currentCursor_ = -1;
    return true;
}

Surface Screen::lockSurfaceView() {
    Surface s;
    s.pixels = lockPixels();
    s.pitch = pitch_;
    s.width = width_;
    s.height = height_;
    return s;
}

uint8_t* Screen::lockSurface() {
    if (surface_ == nullptr) return nullptr;
    if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) < 0) {
        std::fprintf(stderr, "Can't lock screen: %s\n", SDL_GetError());
        return nullptr;
    }
    return static_cast<uint8_t*>(surface_->pixels);
}

void Screen::unlockSurface() {
    if (g_lockedPixels == nullptr) return;
    if (surface_ != nullptr && SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    g_lockedPixels = nullptr;
}
