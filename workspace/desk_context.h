#pragma once
// What the desk sees of the app below it. The desk runs its elements in one order
// (workspace/desk.cpp); the app's own elements among them (the canvas, the field guide, the
// shortcut keys, the cutout's feedback, the pen's tracking, the drawing tool, the zoom frame)
// it calls back through this view, and its panels read the pen, the keys and the app's state
// through it. The app implements it; the view names nothing of the app but plain engine types.

#include <cstdint>

#include "app/core/input_record.h"
#include "app/core/pen_settings.h"

class Picture;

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
    // The barrel buttons and the marking menus.
    virtual void updatePenButtons() = 0;
    // The pen's place over the desk; on the desk itself only while this step stays there.
    virtual void trackPen(DeskPass pass) = 0;
    virtual void updateDrawingTool() = 0;
    // The bottom bar's fields and the setup button; true when the tool column's taps follow.
    virtual bool handleBarTaps() = 0;
    virtual void drawZoomViewFrame() = 0;
    // The status line's command and the balloon of the icon the pen rests on.
    virtual void updateTooltip() = 0;

    // What the panels see.
    // The input record of this step.
    virtual InputRecord& input() = 0;
    // The screen mode is the desk itself: the panels take the pen only there.
    virtual bool onDesk() const = 0;
    // The interface is hidden: the canvas alone is shown.
    virtual bool interfaceHidden() const = 0;
    // The pen is free for the panels: no tool, menu or popup holds it, and it did not just
    // stop playback.
    virtual bool panelsTakePen() const = 0;
    // The interface atlas; null before the skin is loaded.
    virtual Picture* skin() const = 0;
    // The pen's and the eraser's sizes, shades and pressure switches.
    virtual PenSettings& penSettings() = 0;
    // The drawing tool erases (the eraser is the tool, not only its end).
    virtual bool eraserTool() const = 0;
};
