#pragma once
// The program's one display: an 800 x 600 window (or the whole monitor) of 8-bit palettized
// pixels through SDL 1.2, with its palette, lazy locking, flip, caption, full-screen switch
// and the nine cursor shapes in two colourings.
//
// The flip shows only what changed: the Screen keeps a copy of the pixels it last presented,
// and a flip after a step that drew compares the surface with it and presents the changed
// areas alone; a step that drew nothing presents nothing. The whole screen is presented where
// everything may have changed: a new video mode, a palette, the full-screen switch, and a
// window whose content the window system lost.
//
// What a step changed reaches the window system in that step, so that ink follows the pen:
// sdl12-compat holds an update of some areas back for its event pump, a display frame after
// its last presentation, and presents at once only an update of the whole surface, so the
// flip asks for that. It converts every pixel to the window's format instead of the changed
// ones only: measured under Xvfb on an 800 x 600 window, 0.8 ms of the program's processor
// time against 0.5 ms, the presentation proper (which copies the whole window either way)
// being the rest, and the X server's part the same. Steps that change the screen more often
// than the presentation budget below allows leave their areas to sdl12-compat's own pace,
// and the first flip within the budget shows them. A change of a few pixels (a caret's blink)
// goes straight into the window through the window system where it allows that, without SDL.

#include <cstdint>
#include <vector>

#include "engine/surface.h"

struct SDL_Surface;
struct SDL_Cursor;

enum CursorShape {
    CursorCrosshair = 0,
    CursorHand = 1,
    CursorArrow = 2,
    CursorPen = 3,
    CursorSelection = 4,
    CursorScissors = 5,
    CursorSheet = 6,
    CursorMagnifier = 7,
    CursorCloud = 8,
};
constexpr int kCursorShapeCount = 9;
constexpr int kCursorSwapped = 10;  // add to a shape for black and white swapped

// At most one presentation at once every kPresentInterval milliseconds on average (250 a
// second: more than displays show, and more often than a mouse or a tablet reports), with up
// to kPresentsPerBurst in a row after a pause, so that a change elsewhere on the desk (a
// thumbnail, a bar) just before the pen moves does not hold the ink back.
constexpr uint32_t kPresentInterval = 4;
constexpr uint32_t kPresentsPerBurst = 3;

// Changes of at most this many pixels in all (a caret's blink, a small mark) go straight to the
// window where the window system allows it (host::putWindowPixels), without SDL's presentation
// of the whole surface.
constexpr int kDirectPixels = 1024;

class Screen {
public:
    Screen();
    virtual ~Screen();

    virtual bool flip();
    virtual bool open();
    virtual bool close();
    // The surface's pixels for drawing, locked at most once between two flips; null when
    // there is no surface or the lock fails (every drawing then does nothing).
    virtual uint8_t* lockPixels();
    virtual bool releasePixels();
    virtual bool setVideoMode(int width, int height, int depth);
    virtual bool setPalette(const uint8_t* colours, int first, int end);
    virtual bool getPalette(uint8_t* colours, int first, int end);
    virtual int width() const { return width_; }
    virtual int height() const { return height_; }
    virtual int pitch() const { return pitch_; }

    void setCursor(int shape, bool swapped);
    void hideCursor();
    // The cursor shown (shape, plus kCursorSwapped when swapped), -1 when hidden or not known.
    int currentCursor() const { return currentCursor_; }
    // The system may have shown a cursor of its own (the window lost and got back the focus):
    // the next setCursor shows ours again.
    void forgetCursor() { currentCursor_ = -1; }
    void setCaption(const char* text);
    bool toggleFullScreen();
    bool fullScreen() const { return fullScreen_; }
    // Marks the screen as full or not without asking the window system: set before the video
    // mode, full screen is asked for as the mode is set (the program's "fullscreen" start).
    void markFullScreen(bool on) { fullScreen_ = on; }
    // Accepted from the step and panels without effect: redrawing by rectangles goes through
    // the GuiScreen lists.
    void addDirtyRect(int, int, int, int) {}
    // The next flip presents the whole screen: the window system lost the window's content
    // (exposed, restored from an icon).
    void presentWholeScreenNext() { wholeScreenPending_ = true; }
    // Whether changed areas were left to SDL's pace and are not shown yet: a later flip (or
    // SDL's event pump) shows them, so the program must not rest until input first.
    bool areasWaiting() const { return pacedPending_; }

    // What the flips sent to the display, for tests and benchmarks.
    struct Presentations {
        uint64_t partial = 0;  // presentations of changed areas
        uint64_t whole = 0;    // presentations of the whole screen
        uint64_t paced = 0;    // partial ones left to SDL's pace, the presentations being too many
        uint64_t atOnce = 0;   // times the window system was given the screen at once
        uint64_t direct = 0;   // partial ones put straight into the window, without SDL
        std::vector<Rect>
            lastAreas;  // the areas of the last presentation (the whole screen for a whole one)
    };
    const Presentations& presentations() const { return presentations_; }
    // The pixels as last presented (the surface's size, packed rows).
    const uint8_t* presentedPixels() const { return presented_.data(); }

    // The locked pixels as a plain surface (null pixels when the lock fails).
    Surface lockSurfaceView();
    SDL_Surface* sdlSurface() const { return surface_; }
    const uint8_t* palette() const { return palette_; }
    int depth() const { return depth_; }

private:
    uint8_t* lockSurface();
    void unlockSurface();
    // Shows the changed areas, or the whole screen when that is pending.
    void present();
    // Asks SDL to show the whole surface now, as often as the presentation budget allows;
    // false, showing nothing, when it is spent (unless told to show it all the same).
    bool showAtOnce(bool evenWhenSpent);
    // Puts small changed areas straight into the window; false when they are too large or the
    // window system does not allow it.
    bool showDirectly(const Rect* areas, int count);

    SDL_Surface* surface_ = nullptr;
    uint8_t palette_[256 * 3] = {};
    int depth_ = 255;
    int pitch_ = 320;
    int width_ = 320;
    int height_ = 240;
    std::vector<uint8_t> presented_;  // the pixels as last presented
    bool drawnSincePresent_ = false;  // the pixels were handed out for drawing since then
    bool wholeScreenPending_ = false;
    bool pacedPending_ = false;  // areas were left to SDL's pace and are not shown yet
    // The presentation budget, in milliseconds of kPresentInterval each: earned with time up
    // to a burst's worth, spent by every presentation at once.
    uint32_t presentBudget_ = kPresentInterval * kPresentsPerBurst;
    uint32_t budgetTime_ = 0;
    Presentations presentations_;
    int currentCursor_ = -1;
    bool fullScreen_ = false;
};

extern Screen g_screen;
extern uint8_t* g_lockedPixels;
extern SDL_Cursor* g_cursors[19];

// A 32 x 32 cursor from its text picture: 'X' black, '.' white, anything else transparent;
// the inverted form swaps black and white. The last string gives the hot spot "x,y".
SDL_Cursor* makeCursor(const char* const* picture);
SDL_Cursor* makeInvertedCursor(const char* const* picture);
