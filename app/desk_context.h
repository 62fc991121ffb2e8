#pragma once
// What the desk sees of the app below it. The desk runs its elements in one order
// (workspace/desk.cpp); the app's own elements among them (the canvas, the field guide, the
// shortcut keys, the cutout's feedback, the pen's tracking, the drawing tool, the zoom frame)
// it calls back through this view, and its panels read the pen, the keys and the app's state
// through it. The app offers it to the desk above and implements it; the view names nothing of
// the app but plain engine types and the desk's own shared state (app/desk_panels.h).

#include <cstdint>

#include "app/desk_panels.h"
#include "engine/frame_strip_layout.h"
#include "engine/input_record.h"
#include "engine/pen_settings.h"
#include "engine/user_menu.h"

class Picture;

// The current layer's frames and the playback rate, as the bars show them.
struct DeskFrames {
    uint32_t frameCount;
    uint32_t first;
    uint32_t rangeStart;
    uint32_t rangeEnd;
    uint32_t current;
    float framesPerSecond;
    bool editLayout;  // the layout sheet is edited: it has no frames
    bool lagging;     // playback falls behind its rate
};

// The loaded sound, as the ruler's scrub plays it.
struct DeskSound {
    bool audible;  // loaded and not muted
    uint32_t startFrame;
    int32_t bytesPerSecond;  // 0 when not audible
};

// What the status line tells of the app's state: playback, the running job (null title when
// none runs) and the cutout's grab handle being dragged.
struct DeskActivity {
    bool playing;
    const char* jobTitle;
    int32_t jobPercent;
    bool editingGrabHandle;
};

// The state pieces of the top bar: the pen's colour, the light table, the layout and the sound.
struct DeskIndicators {
    int32_t penColour;
    bool lightOn;
    bool layoutShown;
    bool soundOutput;  // the sound device is open
    bool soundLoaded;
    bool soundMuted;
};

// The board's working area on the screen.
struct BoardRect {
    int32_t left, right, top, bottom;
};

// The bottom bar's number fields, in the order their taps are taken.
enum class BarField : uint8_t { FrameRate, FrameCount, RangeStart, RangeEnd, CurrentFrame };
constexpr int kBarFieldCount = 5;

// The passes of the desk: the screen modes that show it, and the three moments of playback
// that draw its panels.
enum class DeskPass : uint8_t {
    Desk,           // mode 1: every element
    NumberField,    // mode 6: the desk under the field
    Dialog,         // modes 12, 14 and 15: the desk under the dialog
    BoardArea,      // mode 8: the desk under the board-area setup
    ProgressJob,    // mode 10: the desk under the running job
    PlaybackStart,  // a command of the desk's step started playback: its first frame shows on a
                    // fresh interface
    PlaybackShown,  // a play command that shows the interface, as it starts
    PlaybackFrame,  // each frame a desk play shows
};

class DeskContext {
public:
    virtual ~DeskContext() = default;

    // The app's own elements of the desk.
    // The canvas: its dirty rectangles redrawn, and the desk's widgets.
    virtual void repaintCanvas() = 0;
    // A dialog's widgets drawn again over the user menus (the message draws them once).
    virtual void drawDialogWidgetsAgain() = 0;
    virtual void drawFieldGuide() = 0;
    virtual void computePenFromPressure() = 0;
    virtual void handleShortcutKeys() = 0;
    // The held cutout at the pen with its guides and pointer.
    virtual void drawCutoutFeedback() = 0;
    // The pen's place over the desk; on the desk itself only while this step stays there.
    virtual void trackPen(DeskPass pass) = 0;
    virtual void updateDrawingTool() = 0;
    virtual void drawZoomViewFrame() = 0;

    // What the panels see.
    // The input record of this step.
    virtual InputRecord& input() = 0;
    // The screen mode is the desk itself: the panels take the pen only there.
    virtual bool onDesk() const = 0;
    // The pen is free for the panels: no tool, menu or popup holds it, and it did not just
    // stop playback.
    virtual bool panelsTakePen() const = 0;
    // No tool holds the pen (it may have just stopped playback).
    virtual bool penFree() const = 0;
    // The interface atlas; null before the skin is loaded.
    virtual Picture* skin() const = 0;
    // The pen's and the eraser's sizes, shades and pressure switches.
    virtual PenSettings& penSettings() = 0;
    // The drawing tool erases (the eraser is the tool, not only its end).
    virtual bool eraserTool() const = 0;
    // The pen's place as the tool keeps it, and whether the tool holds the pen (a press it took
    // that has not come up).
    virtual void setPenPlace(int32_t x, int32_t y) = 0;
    virtual int32_t penX() const = 0;
    virtual int32_t penY() const = 0;
    virtual int32_t penCaptured() const = 0;
    virtual void setPenCaptured(int32_t captured) = 0;
    // The pen is over the canvas (not over a shown user menu).
    virtual bool penOverCanvas() const = 0;
    // A press on a panel's command ends the cutout's handle edit.
    virtual void endCutoutEdit() = 0;
    // The tool column's list as the settings keep it (kToolColumnSize entries), and its count.
    virtual const int32_t* toolColumnList() const = 0;
    virtual int32_t toolColumnCount() const = 0;
    // The stylus buttons as the settings keep them: single functions on, marking menus on,
    // the command of barrel button 0 or 1 as a single function, and of marking menu 0 or 1 in
    // a direction (0..7).
    virtual bool singleFunctionsOn() const = 0;
    virtual bool markingMenusOn() const = 0;
    virtual int32_t singleFunction(int button) const = 0;
    virtual int32_t markingMenuCommand(int menu, int direction) const = 0;
    virtual DeskActivity activity() const = 0;
    virtual DeskIndicators indicators() const = 0;
    // The user menus as the settings keep them.
    virtual UserMenu& userMenu(int menu) = 0;
    virtual const char* projectName() const = 0;
    virtual const char* animationName() const = 0;
    // The ruler's markers dragged by the pen: the current frame's, and the range's (RangeDrag).
    virtual bool frameMarkerDragged() const = 0;
    virtual int32_t rangeDragState() const = 0;

    virtual DeskFrames frames() const = 0;
    // The frame strip: the current layer's frames and range, a row as it shows, the drawing
    // in progress, and the layer's changes the strip makes.
    virtual StripFrames stripFrames() const = 0;
    virtual int32_t currentLayer() const = 0;
    virtual StripSignature::Row stripRow(int32_t frame) const = 0;
    virtual bool frameIsClone(int32_t frame) const = 0;
    virtual const uint8_t* liveThumbnail() = 0;
    virtual void drawStripThumbnail(int32_t frame, int x, int y, int clipLeft, int clipRight,
                                    int clipTop, int clipBottom) = 0;
    virtual void setRange(uint32_t start, uint32_t end) = 0;
    virtual void setRangeDragState(int32_t state) = 0;
    virtual void showStripFrame(int32_t frame, bool always) = 0;
    virtual void copyStripFrameDown(int32_t lastFilled, int32_t row, int32_t source) = 0;
    virtual DeskSound sound() const = 0;
    // The loaded sound played from a byte offset, or stopped.
    virtual void playSoundFrom(int32_t byteOffset) = 0;
    virtual void stopSound() = 0;

    // The board's working area.
    virtual BoardRect boardArea() const = 0;
    virtual void setBoardArea(const BoardRect& area) = 0;
    // The screen mode goes back to the desk.
    virtual void returnToDesk() = 0;
    // The setup screen entered from its button.
    virtual void openSetupScreen() = 0;
    // A number field of the bottom bar opened over its number (screen mode 6), the key queue
    // flushed for it.
    virtual void openBarField(BarField field) = 0;

    // Drawing: the proportional font, the digit font of the read-outs, the canvas's dirty
    // rectangles (both display buffers), and the desk's repaint of what an ended mode drew,
    // which is still due while it overlaps screen rows top..bottom - 1.
    virtual void drawText(const char* text, int x, int y) = 0;
    virtual void drawDigits(const char* text, int x, int y) = 0;
    // The width of a text in the proportional font.
    virtual int textWidth(const char* text) const = 0;
    virtual void markDirty(int x, int y, int w, int h) = 0;
    // The same for the next repaint only (the current list).
    virtual void markDirtyOnce(int x, int y, int w, int h) = 0;
    virtual void repaintDesk(int x, int y, int w, int h) = 0;
    virtual bool deskRepaintOverlapsRows(int top, int bottom) const = 0;
    // The label font, and the picture of the menus' backdrops (null when its pixels cannot be
    // had).
    virtual void drawLabelText(const char* text, int x, int y) = 0;
    virtual Picture* menuPicture() = 0;
    // Something painted over the panels' places: they all paint themselves again.
    virtual void invalidatePanels() = 0;

    // The command sink.
    virtual void executeCommand(int32_t command, int32_t argument) = 0;
    // Scale Cutout with the popup's choice (1..3) as its scale mode, which the modifier keys
    // no longer set; 0 chooses nothing.
    virtual void chooseCutoutScale(int32_t choice) = 0;
};
