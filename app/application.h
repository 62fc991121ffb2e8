#pragma once
// The one object that holds the open document and all editing state, and runs the program one
// step at a time through its screen modes. The canvas is its GuiScreen base (720 x 576, at
// screen (48, 12)).
//
// The state lives in objects by the part of the program that owns it (the document, the cutout,
// playback, the view, ... at the end of the class); the operations are spread over files of one
// idea each:
//   application_init.cpp   init and shutdown
//   application_step.cpp   the step, the screen modes, field guide, zoom view
//   desk_dialogs.cpp       the go-to prompt and the exit, new-animation and message dialogs
//   commands.cpp           the command dispatcher
//   key_bindings.cpp       the keys of the desk, read once a step
//   document.cpp           commit, clones, frame changes, thumbnails
//   undo.cpp               undo and redo
//   drawing_tool.cpp       strokes, zoom box, ruler and range markers
//   held_cutout.cpp        the held cutout: crop, free, stamp, drop and get back
//   cutout_drawing.cpp     the held cutout over the canvas, its previews and guides
//   cutout_tool.cpp        cutout marking and the drags of the held cutout in the tool
//   cutout_regeneration.cpp  transformed cutout frames, the regeneration job
//   cutout_commands.cpp    the cutout, zoom and escape commands
//   pointer_tracking.cpp   where the pen is, for the tool and the panels
//   canvas_renderer.cpp    the canvas repaint: composites and blits
//   playback.cpp           the play commands and screen mode 2
//   application_text.cpp   text in the skin's fonts, for the desk and the requester
//   workspace/bottom_bar.cpp  the bottom bar: numbers, ruler, markers, the sound scrub
//   number_fields.cpp      the bar's number fields as they open, their accept rules, the
//                          yes/no prompt

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "app/app_base.h"
#include "app/desk_panels.h"
#include "app/desk_settings.h"
#include "app/desk_workspace.h"
#include "app/display_view.h"
#include "app/document.h"
#include "app/playback_state.h"
#include "engine/bottom_bar_layout.h"
#include "engine/command_table.h"
#include "engine/cutout_history.h"
#include "engine/cutout_pictures.h"
#include "engine/frame_buffer.h"
#include "engine/ink_blocks.h"
#include "engine/input_record.h"
#include "engine/light_tables.h"
#include "engine/light_walk.h"
#include "engine/number_field.h"
#include "engine/palettes.h"
#include "engine/pen_settings.h"
#include "engine/pixel.h"
#include "engine/press_rules.h"
#include "engine/strokes.h"
#include "engine/tool_modes.h"
#include "engine/user_menu.h"
#include "platform/gui_screen.h"
#include "platform/input.h"

class AboutScreen;
class Application;
class FileWindow;
class LightSetupScreen;
class FileSystem;
class InterfaceSetupScreen;
class Picture;
class SoundSample;

constexpr int kCanvasX = 48;
constexpr int kCanvasY = 12;
constexpr int kUndoSnapshotBytes = kFrameBytes;
constexpr int32_t kUndoBudget = 8 * 1024 * 1024;

// What the step runs; 1 after init. The numbers stay as they have always been (comments speak of
// mode 1, mode 10, ...): 5 belongs to no mode.
enum ScreenMode : int32_t {
    ModeDesk = 1,
    ModePlayback = 2,
    ModeGotoPrompt = 3,
    ModeInterfaceSetup = 4,
    ModeNumberField = 6,
    ModeYesNo = 7,
    ModeBoardArea = 8,
    ModeAbout = 9,
    ModeProgressJob = 10,
    ModeFileRequester = 11,
    ModeExitDialog = 12,
    ModeLightSetup = 13,
    ModeMessage = 14,
    ModeNewAnimation = 15,
    ModeSetupRequester = 16,
};

// The widgets of the desk's small dialogs (exit, message, new animation) by the ids their
// events carry: the dialogs are built in the commands that open them and answered in the step.
enum DeskDialogWidget : int32_t {
    DialogPanel = 3,
    DialogYes = 4,  // Yes; the message's OK
    DialogNo = 5,
    DialogText = 6,
    DialogSaveConfig = 7,  // the exit dialog's check box
    DialogDetail = 7,      // the message's second line, where the exit dialog has its box
};

// The cutout: the order stamping steps through its frames, and how a scale drag keeps its
// proportions (what a drag does, CutoutEditMode, and the tool's states are in
// engine/tool_modes.h).
enum FlipMode : int32_t {
    FlipForward = 0,
    FlipBackward = 1,
    FlipOscillateForward = 2,
    FlipOscillateBack = 3,
};
enum ScaleMode : int32_t {
    ScaleFree = 0,
    ScaleProportional = 1,
    ScaleSquash = 2,
};
struct CutoutPoint {
    int32_t x;
    int32_t y;
};
// The regeneration of a transformed cutout, one cutout frame per step (screen mode 10).
void regenerateCutoutStep(Application& app);

// The interface pictures, in the order init loads them.
enum InterfacePicture {
    PictureSkin,
    PictureMove,
    PictureSetup,
    PictureLight,
    PictureAbout,
    PictureFile,
    PictureMenu,
    kInterfacePictureCount
};

// One whole-sheet snapshot of the undo or redo list.
struct UndoRecord {
    int32_t kind;    // 1: a frame's drawing, 3: the layout sheet
    int32_t frame;   // the current frame when it was taken
    int32_t frame2;  // the same again (kept, not read)
    int32_t layer;   // the layer it was taken on, so an undo never lands on another layer
    int32_t size;    // bytes held by the snapshot
    uint8_t* snapshot;
    UndoRecord* next;  // the next older record
};
constexpr int32_t kUndoKindFrame = 1;
constexpr int32_t kUndoKindLayout = 3;

// A progress job: one slice of a long operation on the Application it is given, run once per
// step in screen mode 10.
using JobStep = void (*)(Application& app);

// The jobs (progress_jobs.cpp). While one runs, the slots it has released are null, never
// dangling: a reader of the current layer's frames in mode 10 skips null slots.
void clearRangeStep(Application& app);
void clearAllFramesStep(Application& app);
void deleteFramesStep(Application& app);
void deleteAllLayersStep(Application& app);
void addBlankFramesStep(Application& app);
void blueToBlackStep(Application& app);
void blackToBlueStep(Application& app);
void clearBlueStep(Application& app);
// Save with a file name: the whole current layer written to filePath in the job's first step;
// a save that fails shows the message dialog.
void saveAnimationStep(Application& app);

// The recolouring rules of Blue to Black, Black to Blue and Clear Blue, pixel by pixel. Red
// layout pixels and blank stay as they are under every rule.
enum class RecolourRule { BlueToBlack, BlackToBlue, ClearBlue };
void recolourPixels(uint8_t* pixels, int count, RecolourRule rule);

// The Application's state, in records by the part of the program that owns it. Each record is
// plain (no constructor that clears it), so that a new Application starts zero-filled (pointers
// null, counts and flags 0): init gives the fields their values, and shutdown after a failed init
// frees only what exists.

// The screen modes' small dialogs: the go-to prompt, the exit, message and new-animation
// dialogs, the number field (mode 6) and the yes/no prompt (mode 7).
struct DeskDialogs {
    int32_t quitRequest;
    int32_t dialogShown;
    int32_t lastInputFrame;
    int32_t lastInputRestore;
    int32_t lastInputDigits;
    uint8_t saveConfigOnExit;
    // The text of the message dialog (mode 14) and its second line, kept here because their
    // labels refer to them.
    char messageText[128];
    char messageDetail[128];
    // The number field and the yes/no prompt: the caret's blink count and the key code of the
    // field's previous call.
    InputField inputField;
    int32_t inputCaretBlink;
    int32_t inputPreviousKey;
    // The caret's blink follows the clock from the field's first call; when it next shows or
    // hides, as of the field's last call.
    CaretBlink inputCaret;
    uint32_t inputCaretChangeAt;
};

// The loaded sound and the frame it starts at.
struct SoundTrack {
    SoundSample* sample;
    uint32_t startFrame;
    int32_t muted;
};

// The undo and redo lists of whole-sheet snapshots, and the bytes they may hold.
struct UndoHistory {
    UndoRecord* undoList;
    UndoRecord* redoList;
    int32_t budget;
    int32_t bytes;
};

// The drawing tool and the pen: what the tool is doing, the pen's place on the canvas and the
// drags in progress, and the pen's settings.
struct PenTool {
    int32_t state;     // ToolState
    int32_t drawMode;  // 1 draw, 0 erase
    uint8_t penColour;
    uint8_t penColourSaved;
    int32_t antialias;
    int32_t penX, penY;
    double penExactX, penExactY;
    int32_t prevPenX, prevPenY;
    // The pressure at the end of the previous tick: where this tick's first stroke segment
    // starts; a stroke that begins within the tick starts at the pressure of its press.
    int32_t prevPenPressure;
    double strokeLastX, strokeLastY;
    int32_t dragStartX, dragStartY;
    int32_t penOverCanvas;
    int32_t penCaptured;
    // The press that stopped playback is still down: no control of the desk takes it (the
    // drawing tool, the strip and the user menus know it by penCaptured; the panels that keep a
    // memory of the pen of their own, by this). Cleared by the first desk step with the pen up.
    int32_t penStoppedPlayback;
    int32_t frameMarkerDrag;
    int32_t rangeDragState;  // RangeDrag
    PenSettings penSettings;
};

// The animation's file and the projects.
struct ProjectFiles {
    char animationName[256];
    int32_t hasFileName;
    char filePath[260];
    char projectsRoot[260];
    char projectName[256];
    int32_t requesterPurpose;
};

// The running progress job, called once a step in screen mode 10; it returns the desk to mode 1
// itself when it is done. Title and percentage are what the status line shows.
struct ProgressJob {
    JobStep step;
    char title[128];
    int32_t percent;
    // The job's place: its next item, its last item and, for the delete job, the slot the
    // remaining frames move down to. The add job keeps the wanted frame count in item and the
    // next slot to fill in end.
    uint32_t item = 0;
    uint32_t end = 0;
    uint32_t target = 0;
};

// What the canvas repaint keeps between steps.
struct RenderCache {
    // The renderer's composite, followed by four frames of scratch for the cutout code.
    uint8_t composite[kFrameBytes * 5];
    // What the composite was laid from, and the current frame then: it is laid anew whenever
    // what it would be laid from now differs (light_walk.h), whatever changed the frames.
    CompositeSources composed;
    uint32_t composedFrame;
    // What the canvas shows, or will once its queued rectangles are repainted: the composite of
    // these sources. A change of the sources queues the whole canvas, so that no part of it
    // keeps an earlier composite.
    CompositeSources painted;
    // The ink blocks of the frames the light table and the other layers showed lately, so that
    // a frame change reads only the frames that came into view.
    InkBlockCache inkBlocks;
    // A composite was built since the last reading ahead.
    bool readAheadDue;
};

// The cutout: the held cutout's frames, original and transformed, their sizes and handles, the
// edit, flip and scale modes, and the pictures it shows.
struct Cutout {
    // Original frames 0..frameCount-1, and the transformed frames rebuilt from them through the
    // transform history; null where not made. Owned here: freeCutout and freeTransformedCutout
    // release them.
    FrameBuffer* frames[kMaxFrames];
    FrameBuffer* transformedFrames[kMaxFrames];
    int32_t transformedValid;  // the transformed frames are what is shown and stamped
    uint32_t frameCount;
    uint32_t frame;  // shown and stamped next
    // 1 after Enter stamped the held cutout: stepping its frame waits for Enter to come up.
    int32_t enterStamp = 0;
    int32_t flipMode;                              // FlipMode
    int32_t editMode;                              // CutoutEditMode
    uint32_t width, height;                        // every original frame
    uint32_t transformedWidth, transformedHeight;  // every transformed frame
    // The displayed size when a scale, rotate or shear drag began, and the size being dragged
    // (also the size the last transform produced).
    uint32_t dragStartWidth, dragStartHeight;
    uint32_t dragWidth, dragHeight;
    CutoutPoint grabHandle;           // the point of the displayed cutout that hangs at the pen
    CutoutPoint sourceGrabHandle;     // the same point in the original cutout
    CutoutPoint dragStartGrabHandle;  // the displayed handle when a handle drag began
    int32_t originX, originY;         // canvas place of the picked-up rectangle
    int32_t cutGrab;                  // the marking clears the picked-up area
    int32_t recoverable;              // Escape dropped the cutout and kept its originals
    int32_t droppedTransformedValid;  // transformedValid when it was dropped
    double rotateAngle;
    int32_t shearDistance;
    int32_t scaleMode;          // ScaleMode, chosen in the option popup
    int32_t scaleModeKeyed;     // the mode Shift or Ctrl hold while scaling
    uint8_t scaleModeFromKeys;  // scaleModeKeyed counts instead of scaleMode
    int32_t regenerateEscaped;  // Esc was pressed once during the running regeneration
    uint8_t smoothing;          // transforms resample smoothed, else nearest: the anti-alias switch
    // The steps the transformed frames are rebuilt through. It outlives every held cutout:
    // picking one up, loading or dropping it leaves the history as it is.
    TransformHistory history;
    // 1 while O is held without Ctrl: the drawing tool draws and stamps the held cutout at the
    // place it was picked up from. Recomputed by the key bindings every desk step.
    uint8_t showAtOrigin;
    // The pictures the held cutout shows, kept between steps, and where it was drawn last: the
    // canvas rectangle it covered (as it is queued dirty), the picture's generation and its
    // top-left on the screen, and whether that draw queued its rectangle.
    CutoutPictures pictures;
    struct OnScreen {
        bool shown = false;
        bool queued = false;
        uint64_t generation = 0;
        int x = 0, y = 0;
        DirtyRect dirty;
    } onScreen;
};

class Application : public AppBase, public GuiScreen {
public:
    // The file system is not used; it is the argument the entry function passes.
    explicit Application(FileSystem* fileSystem);
    ~Application() override;

    // The record is megabytes, most of it frames written before they are read: it comes
    // zero-filled from calloc, whose fresh pages the system maps as they are first touched,
    // rather than being cleared byte by byte at start. The constructor leaves the record as it
    // comes, so an Application is only ever made by new.
    static void* operator new(size_t size);
    static void* operator new(size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* block) noexcept;
    static void operator delete(void* block,
                                const std::nothrow_t&) noexcept;  // a throwing constructor's

    // application_init.cpp
    int init() override;
    int shutdown() override;
    // The desk interface's built-in values: tool column, stylus buttons, user and marking menus.
    void setDeskDefaults();
    // An interface picture (PictureSkin..PictureMenu) ready to draw: decoded on first use, as
    // only the atlas is at start. Null when its pixels cannot be had (memory ran out).
    Picture* interfacePicture(int which);
    // The light-table and layer lookup tables from the live light settings and the six
    // layers' fades.
    void buildLightTables();

    // application_step.cpp
    // One step with the given input: the record stays the one input() gives until the next.
    int step(InputRecord& input) override {
        input_ = &input;
        return step();
    }
    // One step with the input of the step before.
    int step();
    void saveView();
    void restoreView();
    bool isPenFree() const { return tool.state == ToolIdle || tool.state == ToolCutoutHeld; }
    // Whether the panels with a pen memory of their own (the tool column, the bar's number
    // fields and setup button, the pen panel) may take a fresh press now.
    bool panelsTakePen() const { return isPenFree() && tool.penStoppedPlayback == 0; }
    // Whether what the program does stays the same until input arrives. Whatever counts time
    // without input keeps it false: playback, and a pen, pen button or key held (press and
    // hold, a held Enter stamping every step, a held key's repeats), and a requester row's
    // blink.
    bool waitsOnlyForInput() const;
    // When what the step shows changes next without input, while it waits only for input (a
    // number field's caret shows or hides): false when nothing is due.
    bool nextShowAt(uint32_t* when) const;
    // The full screens and dialogs step at the display's pace (StepPacing::paceToDisplay) unless
    // they have work in progress (a file loaded or saved, typed keys waiting for a field) or a
    // requester field has the keyboard, whose steps follow the input as the desk's do.
    void paceStep();
    void drawZoomViewFrame();
    void drawFieldGuide();
    void clearScreen();
    // A mode's end gives the desk back a screen rectangle the mode drew over, once: the canvas
    // part is queued in both dirty lists for the renderer, the rest is painted again by the
    // desk's next steps (paintDeskRepaint).
    void repaintDesk(int x, int y, int w, int h);
    // That repaint is still due over some of screen rows top..bottom - 1.
    bool deskRepaintOverlapsRows(int top, int bottom) const;
    // The part of a pending repaint outside the canvas goes back to the background that the
    // desk's bars and strip draw on; every mode that shows the desk calls it before it draws.
    void paintDeskRepaint();
    // The go-to prompt (mode 3) ends: back to the desk, the top bar it wrote on repainted.
    void endGotoPrompt();
    // A full screen (setup, record, about, light setup, the file requester) ends: back to the
    // desk with the zoom view of before, the whole screen repainted.
    void endFullScreen();
    // Small dialogs over the desk: the canvas drops its widgets for the dialog's, the mode is
    // set, the key queue flushed and the canvas marked dirty; closing always returns to the
    // desk.
    void openDialog(int32_t mode);
    void closeDialog();
    // The message dialog (mode 14): the text, a second line when `detail` is given (a failed
    // save's reason), and an OK button (DialogYes).
    void showMessage(const char* text, const char* detail = nullptr);
    // The parts of the step: the current mode's work, the desk, the go-to prompt, the desk
    // dialogs (modes 12, 14, 15), the file requester's end and the board area's restore.
    void runScreenMode();
    // One pass of the desk's elements for a mode that shows it (the workspace keeps the order).
    void runDeskPass(DeskPass pass);
    // The desk's panels of this Application (made at their first use), and their repaint when
    // something painted over their places.
    DeskPanels& deskPanels();
    // What the desk sees of this Application (made at its first use).
    DeskContext& deskContext();
    // What the full screens see of this Application (made at its first use).
    FullScreenContexts& screenContexts();
    void invalidatePanels();
    void invalidateBottomBar();
    void runDesk();
    void runGotoPrompt();
    void runDialog();
    void endFileRequester();
    // The normal and inverse palettes for layout editing or drawing, then installed.
    void refreshPalettes();
    // Installs the palette that inverseDisplay selects, all 256 entries.
    void installPalette();
    // Every user menu is moved back inside the desk (when the file requester closes).
    void moveUserMenusInside();
    // The go-to prompt's digit reader: the digit keys append to the value,
    // Backspace takes the last digit away.
    void readDigitKeys(int32_t& value);

    // app/application_settings.cpp: the configuration file and the settings it keeps.
    // CutShort: read as far as the file goes; it ends before what its header promises.
    enum class ConfigStatus { Read, CutShort, Missing, Unreadable, TooLarge, Refused };
    // Why a configuration file was not read, or not whole, in the animator's words ("The file
    // is too large to be a configuration file."); empty for Read.
    static const char* describeConfigStatus(ConfigStatus status);
    // Whether the status is one of a file whose settings were taken (Read or CutShort).
    static bool configTaken(ConfigStatus status);
    // Reads a configuration file of any layout into the settings, then the projects root from
    // "projects_path.cfg" and the project check. A file cut short gives what it holds; anything
    // else but Read leaves every setting as it was: a file the animator chose that cannot be
    // read is reported, never replaced by the factory settings. The caller installs what the new
    // settings need afterwards (applyConfig).
    ConfigStatus readConfig(const char* path);
    // The same from bytes in memory (the factory settings, the snapshot).
    ConfigStatus readConfigData(const uint8_t* data, size_t size);
    // Writes the settings through a new file and a rename; false, with the reason in `why` when
    // given (the animator's words), when the file could not be written (the old file then
    // stays as it was).
    bool writeConfig(const char* path, const char** why = nullptr);
    // Writes the settings kept between runs ("lmv.cfg"), at the exit and on Save & Use. A
    // settings file that could not be read at the start is first set aside under a name that
    // says so, never written over; where it went is said once on the standard error. A write
    // that fails says why on the standard error (once, with warnSettingsNotKept).
    void writeSettings();
    // What new settings need: the palettes of the display and the layout tint, the tool column's
    // count, the pen-preset icons, the menus inside the desk and drawn again, the light caches.
    void applyConfig();
    // The factory settings, read from memory through the ordinary reader, then applied.
    void loadFactorySettings();
    // The interface setup screen keeps the settings it opened with: saveSnapshot when it opens,
    // restoreSnapshot on Cancel (nothing happens without a snapshot), discardSnapshot on Use.
    void saveSnapshot();
    void restoreSnapshot();
    void discardSnapshot();
    // "Revert to last config": back to the snapshot, which stays for a later Revert or Cancel.
    void revertToSnapshot();
    // The board area and the menus' places from set 0 of the configuration.
    void takeConfigPlaces();
    // The project of the configuration must take files; otherwise Scratch is used.
    void checkProject();
    // Says once, on the standard error, why the settings cannot be kept.
    void warnSettingsNotKept(const std::string& why);

    // commands.cpp: every command id, from whatever input, ends here: the key bindings, the
    // tool column, the user menus, the option popup, the stylus buttons and the marking menus
    // run their commands through it and nothing else. A command whose condition fails does
    // nothing; ids without a command (0, or outside 0..121) do nothing. The controls read the
    // pen by the shared rules of engine/press_rules.h.
    void executeCommand(int id, int32_t option = 0);
    // Exit LMV leaves the mode it interrupts as that mode's end would.
    void leaveModeForExitDialog();
    // The whole canvas marked dirty in both lists: the next step redraws it through the renderer.
    void redrawCanvas();

    // commands_display.cpp: the display and pen switches (Toggle Layout, Light, Black/Blue,
    // Inverse and FieldGuide).
    void toggleLayout();
    void toggleLight();
    void toggleBlackBlue();
    void toggleInverse();
    void toggleFieldGuide();

    // commands_presets.cpp: pen presets 0..4 (Use PenPreset copies a preset into the pen
    // settings, Set PenPreset the other way) and light presets 0..4. An index outside 0..4 does
    // nothing.
    void usePenPresetSlot(int index);
    void setPenPresetSlot(int index);
    // Repaints the marks of the five "Use PenPreset" icons inside the atlas from penPresets.
    void drawPenPresets();
    void useLightPresetSlot(int index);
    void useFactoryLightSettings();
    // The light setup screen keeps its working copy here (the slots only).
    void storeLightPresetSlot(int index, const LightPreset& working);

    // commands_screens.cpp: the commands that leave the desk for a screen or the file requester.
    // Commits the current frame when it is an original; a clone is left as it is.
    void commitForFileCommand();
    void openFileRequester(int32_t purpose);
    void saveAnimationAs();       // Save as (3)
    void saveAnimation();         // Save (105)
    void openAboutScreen();       // About (40)
    void openSetupScreen();       // Setup (92)
    void openLightSetupScreen();  // Light Setup (93)
    void openBoardAreaSetup();    // BoardArea (73)
    // Called after the sound start frame changes; nothing listens yet.
    void soundStartChanged(int32_t) {}

    // Commits, then makes the frame current: decodes its drawing and thumbnail and marks the
    // whole canvas dirty.
    void showFrame(uint32_t frame);
    // The thumbnail of a frame of the current layer at screen (x, y), clipped to
    // clipLeft <= x < clipRight and clipTop <= y < clipBottom; clones in the clone colours.
    void drawStripThumbnail(uint32_t frame, int x, int y, int clipLeft, int clipRight, int clipTop,
                            int clipBottom);

    // undo.cpp
    void pushUndo(int32_t frame, int32_t frame2, bool clearRedo, bool layout);
    void snapshotForUndo();
    void pushRedo(int32_t frame, int32_t frame2, bool layout);
    void clearUndoHistory();
    void undo();
    void redo();
    enum HistoryDirection { HistoryUndo, HistoryRedo };
    // Undo and redo: applies the head record of `from`, or first brings its sheet into view.
    void stepHistory(UndoRecord*& from, HistoryDirection direction);

    // drawing_tool.cpp: one tick of the pen on the canvas, the ruler and the range markers.
    void updateDrawingTool();
    // The raw opacity and radius of the pen (the eraser) in penSettings, at the input's pressure.
    void computePenFromPressure();
    void computeEraserFromPressure();
    // One stroke segment of the hard pen, the smooth pen or the eraser, in canvas pixels, into
    // the layout sheet while it is edited, else into the work sheet; radii before widening
    // (raw / 12), opacities raw / 64. The pens draw in penColour; the eraser's edge follows
    // antialias, and it touches only blue lines while Shift is down. The segment's rectangle
    // goes to dirty.
    void drawSegment(StrokeKind kind, const StrokeSegment& segment, const uint8_t* table,
                     DirtySink* dirty);

    // held_cutout.cpp, cutout_drawing.cpp: the held cutout's frames, drawing and stamping.
    // Shrinks the original frames to the box that holds lines (held cutout only).
    void cropCutout();
    // Releases both frame arrays, in any tool state: a dropped cutout is freed too (at
    // shutdown, before a cutout file is loaded, before a new pick-up). The tool state stays.
    void freeCutout();
    void freeTransformedCutout();
    // Draws the held cutout over the canvas at the pen, with the preview of a drag in progress.
    void drawHeldCutout();
    // The cutout part of the tool feedback: the scale mode the modifier keys hold, the held
    // cutout and the guides of the edit mode's drag.
    void drawCutoutFeedback();
    // Blends the current cutout frame into the work sheet (the layout sheet while it is edited).
    void stampCutout();
    // The current cutout frame as it is shown and stamped, with the point of it that hangs at
    // the pen: transformed while the transformed frames are valid and this one was made, else
    // the original. Decoded again only when that frame changed since the last call; null when
    // there is no frame to show.
    const SpanPicture* shownCutoutPicture(CutoutPoint* handle);
    // The held cutout is not drawn this step (the pen left the canvas, the cutout was dropped):
    // what it left on the screen is repainted now, unless the repaint of this step did that.
    void hideHeldCutout();
    // Before a step whose mode draws no tool feedback: the place the held cutout was last drawn
    // is queued for the repaint, as every draw of a moving cutout queues it.
    void leaveHeldCutoutToRepaint();
    // The cutout frame moves on in the order of the flip mode, or against it.
    void stepCutoutForward();
    void stepCutoutBack();
    // Escape with a cutout held: back to idle, the originals kept for getCutoutBack.
    void dropCutout();
    void getCutoutBack();

    // cutout_tool.cpp: the drawing tool's cutout parts, and the transforms of the held cutout.
    // Step 7 of the tool's tick: stamping at a press or while Enter is down, and stepping the
    // cutout frame on the release.
    void stampAndStepCutout(bool fresh, bool released);
    // Step 9: the handle move, the marking and the scale, rotate and shear drags. False when the
    // tick ends here (a marking too small to hold a cutout).
    bool editCutout(bool fresh, bool held, bool released);
    // Rebuilds transformed frame i from original frame i through the history.
    void transformCutoutFrame(uint32_t i);
    // The current cutout frame transformed at once, the others by the regeneration job.
    void startCutoutTransform();
    // After the history moved: the displayed grab handle from the original one, the transformed
    // frames valid, their size the one the transform produced.
    void refreshTransformedCutout();
    // Recolours the red lines of a held one-frame cutout to blue (layout editing ends).
    void uncolourStillCutout();

    // cutout_commands.cpp: the cutout frame steps (12, 13, 20, 21), pick-ups (27, 28, 48, 49),
    // edit modes (34, 35, 36, 62, 66), mirrors and recolouring (56, 57, 59, 60, 61), the
    // history walk (103, 104), Escape (41), Get Cutout Back (55) and Zoom (58). Those that need
    // a held cutout do nothing without one.
    void cutoutCommand(int id, int32_t option);

    // key_bindings.cpp: the desk's keyboard shortcuts, once per desk step before the panels and
    // the drawing tool. Latched keys with the held modifiers run commands, Ctrl with an arrow
    // nudges the pointer, P takes the shade under the pointer and O shows the held cutout at
    // its origin. No further binding runs once a command has left the desk.
    void handleShortcutKeys();

    // pointer_tracking.cpp: the pen position of this step, whether it is over the canvas, and
    // the pointer that fits the tool state.
    void trackPen();
    // Whether a pen at screen (x, y) is over the canvas and not over a shown user menu.
    bool overCanvas(int32_t x, int32_t y) const;
    // The system cursor of the shape while the view is not zoomed; otherwise the system cursor
    // hidden and the shape's sprite drawn at the pen.
    void drawSoftCursor(int32_t shape);
    // The pointer of the shape: the sprite in full-screen mode, else drawSoftCursor.
    void drawPointer(int32_t shape);
    // The shape's sprite at the pen, its rectangle queued for the canvas's next repaint.
    void drawPointerSprite(int32_t shape);

    // canvas_renderer.cpp: the canvas's rectangles are drawn by the renderer.
    void drawBackground(int x, int y, int w, int h) override;
    void renderCanvas(int x, int y, int w, int h);
    // What the canvas would lay under the frame now: the light table's neighbours, the other
    // visible layers, or nothing.
    CompositeSources compositeSources() const;
    // The canvas's dirty rectangles repainted, the whole canvas first when what the light table
    // or the other layers show has changed since it was painted: a frame drawn on, undone,
    // inserted, deleted, cloned, loaded, the range moved, a setting changed.
    void repaintCanvas();
    // After a step whose repaint built a composite: reads into inkBlocks the frames that a
    // step to the next or the previous frame would bring into view, so the composite of that
    // step lays every frame from blocks. Called once the step has flipped the screen.
    void readCompositesAhead();

    // frame_commands.cpp: stepping, goto, the range, inserting, deleting, clearing and
    // recolouring frames of the current layer. Each commits the current frame before it changes
    // stored frames, and keeps the clone model: a clone's buffers are its nearest original's.
    // Step Back / Step Forward: direction -1 or +1, over the range first, then the layer.
    void stepFrame(int direction, bool skipClones);
    void gotoFrame(uint32_t frame);
    void addFrameCopy();
    void addBlankFrame(int32_t option);
    void deleteFrame(int32_t option);
    void clearFrames(int32_t option);
    void recolourFrames(RecolourRule rule, int32_t option);
    // Ids 50..53, 70, 71, 86, 87.
    void runRangeCommand(int id, int32_t option);
    // The current frame's drawing and thumbnail decoded; the canvas dirty lists cleared and the
    // whole canvas marked dirty.
    void showCurrentFrame();
    // A new original right after the current frame becomes current; the range grows with it.
    void insertAfterCurrent(FrameBuffer* drawing, FrameBuffer* thumbnail);

    // layer_commands.cpp: clone commands, range copies and the layers.
    void makeCurrentFrameClone();
    void stretchRange(int32_t option);
    // Cycle Range inserts a copy of the range after it and takes the copy into the range; Copy
    // Range to Current inserts it after the current frame.
    void cycleRange();
    void copyRangeToCurrent();
    // The copy inserted after frame `after`; false, with nothing changed, when the layout is
    // edited, the layer has no room or memory runs out.
    bool insertRangeCopy(uint32_t after);
    void selectLayer(int32_t index);
    void toggleLayerVisible(int32_t index);

    // progress_jobs.cpp: starting a job enters screen mode 10 with percentage 0.
    void startJob(JobStep step, const char* title, uint32_t item, uint32_t end, uint32_t target);
    // The frame-count field: commits, then grows the layer to count frames with the add job or
    // shrinks it with the delete job (count 1..9999).
    void changeFrameCount(uint32_t count);

    // application_text.cpp: text from Application::skin, its top-left at (x, y), glyph by glyph
    // through Picture::setPosition and Picture::drawPart (indices 0 and 1 transparent). These
    // take the place of the canvas's own text functions inside the Application: the desk and
    // the requester draw from the Application's skin, in four renderings. Nothing is drawn for
    // an empty text or without a skin; characters outside 32..126 draw and measure as the blank.
    // The proportional font: ordinary text (glyph row 542), the label rendering (532: help
    // texts, label buttons, title bars) and the button rendering (522: requester rows).
    void drawText(const char* text, int x, int y);
    void drawLabelText(const char* text, int x, int y);
    void drawButtonText(const char* text, int x, int y);
    // The 4 x 5 digit font of the number read-outs: character i at (x + 5i, y). Only ',' '-'
    // '.' '/' '0'..'9' and ':' have glyphs; any other character leaves its place empty.
    void drawDigits(const char* text, int x, int y);
    // The sum of the proportional glyph widths; 0 for an empty or null text.
    int textWidth(const char* text) const;

    // number_fields.cpp: mode 6 and mode 7, one call per step.
    void runTextInput();
    void appendInputChar(char c) { ::appendInputChar(dialogs.inputField, c); }
    // The width of the field's first length characters in the proportional font.
    int inputTextWidth() const;
    void runYesNoPrompt();
    // One of the bottom bar's five number fields opened over its number (mode 6), as a tap on
    // it asks.
    void openBarField(BarField field);

    // playback.cpp: screen mode 2.
    // The play commands (9, 10, 11, 17, 18, 19, 80 to 83): commit, set the mode up, the light
    // table off, the first frame due at the next step. Other ids do nothing.
    void startPlayCommand(int id);
    // What the step does after it ends, by the due test.
    enum class PlaybackTiming { RunMode, EndStep };
    // The step's playback timing, after the ticker's update: the lag flag, then outside mode 2
    // the playback clock := 0; in mode 2 a step whose frame is not yet due ends at once (idle
    // hint set, or playback stopped by Esc or a pen press), without running the mode or a flip.
    PlaybackTiming updatePlaybackTiming();
    // The frame tick of mode 2, run when a frame is due: the work sheet shown, the sequence
    // advanced by the play mode and the next frame decoded; the end of a once play or a stop.
    void runPlayback();
    // Esc or a pen press: back to the desk, the light table as it was; a presentation play
    // returns to the frame that was current when it started.
    void stopPlayback();
    // Play Once (Reverse) came back to its start frame.
    void endPlayback();

    // The strip's frame change; a frame already current is shown again only when `always`.
    void showStripFrame(int32_t frame, bool always);
    // The strip's copy drag over the rows after `lastFilled` up to `row`: each gets a copy of
    // frame `source` while there is room, and the frame under the pen shows.
    void copyStripFrameDown(int32_t lastFilled, int32_t row, int32_t source);
    // An independent copy of frame `source` inserted at p + 1; false when memory runs out.
    bool insertStripCopy(uint32_t p, uint32_t source);

    // Shows or hides user menu i and queues its window for repaint in both lists.
    void toggleUserMenu(int i);
    // A marking menu of the stylus buttons is open: it has the pen.
    bool markingMenuOpen() const;
    // Whether user menu i is shown.
    bool userMenuShown(int i) const;
    // Toggle GUI has hidden the desk's bars, strip and panels: they take no taps.
    bool interfaceHidden() const;

    // toolColumnCount := 1 + the highest used entry of 1..255, 1 when none.
    void countToolColumnCommands();
    // The command the tool column shows at a row, as it is scrolled.
    int32_t toolColumnEntry(int row) const;

    // The input of the step that runs: what the event pump found in its last pass.
    InputRecord& input() { return *input_; }
    const InputRecord& input() const { return *input_; }

    // The state, by the part of the program that owns it.
    Document document;
    Cutout cutout;
    Playback playback;
    View view;
    UndoHistory undoHistory;
    PenTool tool;
    LightTable lightTable;
    SoundTrack sound;
    DeskSettings settings;
    DeskDialogs dialogs;
    ProjectFiles files;
    FullScreens screens;
    ProgressJob job;
    RenderCache render;
    // What the step runs (ScreenMode).
    int32_t screenMode;
    // Set when init has run to its end: only then may shutdown write "lmv.cfg", so that a
    // failed start never writes a configuration.
    int32_t initComplete;
    // The interface pictures; the atlas is also the canvas's skin.
    Picture* pictures[kInterfacePictureCount];

    // The next step asks for the main window to be iconified (the minimise command).
    void requestMinimize() { minimizeRequested_ = true; }
    bool minimizeRequested() const { return minimizeRequested_; }

private:
    InputRecord* input_ = &pumpInput();
    bool minimizeRequested_ = false;
    // The screen outside the canvas that an ended mode drew over (a prompt on the top bar, the
    // black screen of a presentation), in screen pixels, and the desk steps left to paint it
    // again: two, one for each display buffer, as the canvas's two dirty lists.
    DirtyRect deskRepaint_{};
    int32_t deskRepaintPasses_ = 0;
    DeskPanels* panels_ = nullptr;
    DeskContext* context_ = nullptr;
    FullScreenContexts* screenContexts_ = nullptr;
};

// The Application that init made ready, null before init and after shutdown.
extern Application* g_activeApp;

// The accept rules of the bar's number fields (FieldAcceptRule, their owner the Application):
// each reads the typed text and sets what it names when it accepts (1); 0 refuses and changes
// nothing.
int32_t acceptFrameRate(void* owner, const char* text);
int32_t acceptRangeStart(void* owner, const char* text);
int32_t acceptRangeEnd(void* owner, const char* text);
int32_t acceptCurrentFrame(void* owner, const char* text);
int32_t acceptFrameCount(void* owner, const char* text);

// Allocates the one Application; null when memory runs out.
Application* createApplication(FileSystem* fileSystem);
