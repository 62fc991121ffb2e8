// The desk's view of the Application: the app's own elements of the desk as the desk's order
// calls them, and what the panels read of the app's state.

#include "app/application.h"
#include "app/desk_panels.h"
#include "app/desk_workspace.h"
#include "platform/sound_device.h"
#include "platform/sound_sample.h"

namespace {

// Forwards each DeskContext call to the Application it holds by reference, with no state of its
// own, so every read reflects the app's fields at the moment of the call; it must not outlive that
// Application.
class ApplicationDeskContext final : public DeskContext {
public:
    explicit ApplicationDeskContext(Application& app) : app_(app) {}

    void repaintCanvas() override { app_.repaintCanvas(); }
    // Only the message mode skips this second drawing; the other dialog modes draw their widgets
    // again so they stay above the user menus the desk drew after them.
    void drawDialogWidgetsAgain() override {
        // Modes 12 and 15 draw their widgets again over the menus.
        if (app_.screenMode != ModeMessage) app_.processWidgets(true);
    }
    void drawFieldGuide() override { app_.drawFieldGuide(); }
    void computePenFromPressure() override { app_.computePenFromPressure(); }
    void handleShortcutKeys() override { app_.handleShortcutKeys(); }
    void drawCutoutFeedback() override { app_.drawCutoutFeedback(); }
    // Every pass other than Desk always tracks the pen. On the Desk pass, tracking runs only while
    // screenMode is still ModeDesk; for example, a command that switched to a dialog mode earlier
    // in the same step makes the Desk pass skip it.
    void trackPen(DeskPass pass) override {
        // A command of the desk's step may have left the desk already.
        if (pass != DeskPass::Desk || app_.screenMode == ModeDesk) app_.trackPen();
    }
    void updateDrawingTool() override { app_.updateDrawingTool(); }
    void drawZoomViewFrame() override { app_.drawZoomViewFrame(); }

    InputRecord& input() override { return app_.input(); }
    bool onDesk() const override { return app_.screenMode == ModeDesk; }
    bool panelsTakePen() const override { return app_.panelsTakePen(); }
    bool penFree() const override { return app_.isPenFree(); }
    Picture* skin() const override { return app_.skin(); }
    PenSettings& penSettings() override { return app_.tool.penSettings; }
    // A drawMode of 0 is the only value read as the eraser; any other drawMode counts as drawing.
    bool eraserTool() const override { return app_.tool.drawMode == 0; }
    void setPenPlace(int32_t x, int32_t y) override {
        app_.tool.penX = x;
        app_.tool.penY = y;
    }
    int32_t penX() const override { return app_.tool.penX; }
    int32_t penY() const override { return app_.tool.penY; }
    int32_t penCaptured() const override { return app_.tool.penCaptured; }
    void setPenCaptured(int32_t captured) override { app_.tool.penCaptured = captured; }
    bool penOverCanvas() const override { return app_.tool.penOverCanvas != 0; }
    void endCutoutEdit() override {
        if (app_.cutout.editMode != 0) app_.cutout.editMode = 0;
    }
    const int32_t* toolColumnList() const override { return app_.settings.toolColumn; }
    int32_t toolColumnCount() const override { return app_.settings.toolColumnCount; }
    bool singleFunctionsOn() const override { return app_.settings.singleFunctionsOn != 0; }
    bool markingMenusOn() const override { return app_.settings.markingMenusOn != 0; }
    int32_t singleFunction(int button) const override {
        return app_.settings.singleFunctions[button];
    }
    int32_t markingMenuCommand(int menu, int direction) const override {
        return app_.settings.markingMenus[menu][direction];
    }
    // jobPercent is copied in every mode, but jobTitle is set only in ModeProgressJob, so a reader
    // should test jobTitle for null before showing the percent. editingGrabHandle needs both a
    // held cutout and the grab-handle edit mode.
    DeskActivity activity() const override {
        DeskActivity a{};
        a.playing = app_.screenMode == ModePlayback;
        a.jobTitle = app_.screenMode == ModeProgressJob ? app_.job.title : nullptr;
        a.jobPercent = app_.job.percent;
        a.editingGrabHandle =
            app_.tool.state == ToolCutoutHeld && app_.cutout.editMode == EditGrabHandle;
        return a;
    }
    // Each flag is read on its own: soundOutput comes from the global sound device whether or not
    // a sample is loaded, and soundMuted can be true with no sample loaded.
    DeskIndicators indicators() const override {
        DeskIndicators i{};
        i.penColour = app_.tool.penColour;
        i.lightOn = app_.lightTable.on != 0;
        i.layoutShown = app_.document.showLayout() != 0;
        i.soundOutput = !g_soundDevice.outputOff();
        i.soundLoaded = app_.sound.sample != nullptr;
        i.soundMuted = app_.sound.muted != 0;
        return i;
    }
    UserMenu& userMenu(int menu) override { return app_.settings.userMenus[menu]; }
    const char* projectName() const override { return app_.files.projectName; }
    const char* animationName() const override { return app_.files.animationName; }
    bool frameMarkerDragged() const override { return app_.tool.frameMarkerDrag != 0; }
    int32_t rangeDragState() const override { return app_.tool.rangeDragState; }

    // Values are copied into a fresh struct, so the bars get a snapshot; later changes to the
    // layer or playback are not seen until this is called again.
    DeskFrames frames() const override {
        const LayerRecord& l = app_.document.layer();
        DeskFrames f{};
        f.frameCount = l.frameCount();
        f.first = l.first;
        f.rangeStart = l.rangeStart;
        f.rangeEnd = l.rangeEnd;
        f.current = app_.document.currentFrame();
        f.framesPerSecond = app_.playback.framesPerSecond();
        f.editLayout = app_.document.editLayout() != 0;
        f.lagging = app_.playback.lagging() != 0;
        return f;
    }
    // The layer's unsigned frame numbers are cast to the signed ints the strip works in, and the
    // layer is looked up by currentLayer() explicitly.
    StripFrames stripFrames() const override {
        const LayerRecord& l = app_.document.layer(app_.document.currentLayer());
        return StripFrames{static_cast<int32_t>(l.first), static_cast<int32_t>(l.last),
                           static_cast<int32_t>(l.rangeStart), static_cast<int32_t>(l.rangeEnd),
                           static_cast<int32_t>(app_.document.currentFrame())};
    }
    int32_t currentLayer() const override { return app_.document.currentLayer(); }
    // frame indexes the thumbnail and clone-flag arrays with no bounds check, so callers must pass
    // a frame of the layer. A frame with no thumbnail gets serial 0. showsLive is 1 when
    // isCloneRun relates the frame to the current frame.
    StripSignature::Row stripRow(int32_t frame) const override {
        const LayerRecord& l = app_.document.layer();
        const FrameBuffer* thumbnail = l.thumbnail[frame];
        StripSignature::Row row{};
        row.thumbnail = thumbnail;
        row.serial = thumbnail != nullptr ? thumbnail->contentSerial() : 0;
        row.cloneFlag = l.cloneFlag[frame];
        row.showsLive =
            app_.document.isCloneRun(static_cast<uint32_t>(frame), app_.document.currentFrame())
                ? 1
                : 0;
        return row;
    }
    bool frameIsClone(int32_t frame) const override {
        return app_.document.layer().cloneFlag[frame] != 0;
    }
    const uint8_t* liveThumbnail() override { return app_.document.shownLiveThumbnail(); }
    void drawStripThumbnail(int32_t frame, int x, int y, int clipLeft, int clipRight, int clipTop,
                            int clipBottom) override {
        app_.drawStripThumbnail(static_cast<uint32_t>(frame), x, y, clipLeft, clipRight, clipTop,
                                clipBottom);
    }
    // Start and end are stored as given, with no ordering or bounds check, so the caller must keep
    // them valid for the layer.
    void setRange(uint32_t start, uint32_t end) override {
        LayerRecord& l = app_.document.layer();
        l.rangeStart = start;
        l.rangeEnd = end;
    }
    void setRangeDragState(int32_t state) override { app_.tool.rangeDragState = state; }
    void showStripFrame(int32_t frame, bool always) override { app_.showStripFrame(frame, always); }
    void copyStripFrameDown(int32_t lastFilled, int32_t row, int32_t source) override {
        app_.copyStripFrameDown(lastFilled, row, source);
    }
    // The sample is dereferenced for its rate only when audible, so a missing sample is never
    // touched; a muted or absent sound reports 0 bytes per second, while startFrame is still
    // copied.
    DeskSound sound() const override {
        const SoundTrack& s = app_.sound;
        const bool audible = s.sample != nullptr && s.muted == 0;
        return DeskSound{audible, s.startFrame, audible ? s.sample->bytesPerSecond() : 0};
    }
    // Only a loaded sample is checked for here, not muting; the panels learn audibility from
    // sound() before calling this.
    void playSoundFrom(int32_t byteOffset) override {
        if (app_.sound.sample != nullptr) app_.sound.sample->play(0, byteOffset);
    }
    void stopSound() override {
        if (app_.sound.sample != nullptr) app_.sound.sample->stop();
    }

    BoardRect boardArea() const override { return app_.settings.boardArea; }
    void setBoardArea(const BoardRect& area) override { app_.settings.boardArea = area; }
    void returnToDesk() override { app_.screenMode = ModeDesk; }
    void openSetupScreen() override { app_.openSetupScreen(); }
    void openBarField(BarField field) override { app_.openBarField(field); }

    void drawText(const char* text, int x, int y) override { app_.drawText(text, x, y); }
    void drawDigits(const char* text, int x, int y) override { app_.drawDigits(text, x, y); }
    int textWidth(const char* text) const override { return app_.textWidth(text); }
    // The trailing true marks the rectangle for both display buffers; markDirtyOnce passes false
    // for the current list only.
    void markDirty(int x, int y, int w, int h) override { app_.addDirtyRect(x, y, w, h, true); }
    void markDirtyOnce(int x, int y, int w, int h) override {
        app_.addDirtyRect(x, y, w, h, false);
    }
    void repaintDesk(int x, int y, int w, int h) override { app_.repaintDesk(x, y, w, h); }
    void drawLabelText(const char* text, int x, int y) override { app_.drawLabelText(text, x, y); }
    Picture* menuPicture() override { return app_.interfacePicture(PictureMenu); }
    // Application::invalidatePanels covers only the frame-panel group, so the bottom bar is
    // invalidated separately to make every panel repaint.
    void invalidatePanels() override {
        app_.invalidatePanels();
        app_.invalidateBottomBar();
    }
    void executeCommand(int32_t command, int32_t argument) override {
        app_.executeCommand(command, argument);
    }
    // The key-driven scale flag is cleared even when choice is 0. For choice 2, scaleMode becomes
    // 1 and Scale Cutout runs with the popup as its source.
    void chooseCutoutScale(int32_t choice) override {
        app_.cutout.scaleModeFromKeys = 0;
        if (choice != 0) {
            app_.cutout.scaleMode = choice - 1;
            app_.executeCommand(CmdScaleCutout, ScaleModeFromPopup);
        }
    }
    bool deskRepaintOverlapsRows(int top, int bottom) const override {
        return app_.deskRepaintOverlapsRows(top, bottom);
    }

private:
    Application& app_;
};

}  // namespace

// The count is one past the last non-zero entry, found by scanning from the end, and gaps before
// that entry are counted. Entry 0 is never examined, so the count is at least 1. For example,
// non-zero entries at 0 and 3 with zeros after give a count of 4.
void Application::countToolColumnCommands() {
    settings.toolColumnCount = 1;
    for (int i = kToolColumnSize - 1; i >= 1; --i) {
        if (settings.toolColumn[i] != 0) {
            settings.toolColumnCount = i + 1;
            break;
        }
    }
}

// Before the panels exist the scroll is taken as 0, so reading an entry never creates the panels.
int32_t Application::toolColumnEntry(int row) const {
    const int32_t scroll = panels_ != nullptr ? deskWorkspace().toolColumnScroll(*panels_) : 0;
    return toolColumnEntryAt(settings.toolColumn, scroll, row);
}

// Creates the panels and the context on first use if they do not exist yet.
void Application::toggleUserMenu(int i) {
    deskWorkspace().toggleUserMenu(deskPanels(), deskContext(), i);
}

// Reports false while no panels exist, without creating them just to answer.
bool Application::markingMenuOpen() const {
    return panels_ != nullptr && deskWorkspace().markingMenuOpen(*panels_);
}

bool Application::interfaceHidden() const {
    return panels_ != nullptr && deskWorkspace().interfaceHidden(*panels_);
}

bool Application::userMenuShown(int i) const {
    return panels_ != nullptr && deskWorkspace().userMenuShown(*panels_, i);
}

// Panels are created lazily on first use, and every later call returns the same object.
DeskPanels& Application::deskPanels() {
    if (panels_ == nullptr) panels_ = deskWorkspace().createPanels();
    return *panels_;
}

void Application::invalidatePanels() {
    deskWorkspace().invalidatePanels(deskPanels(), DeskPanelGroup::FramePanels);
}

void Application::invalidateBottomBar() {
    deskWorkspace().invalidatePanels(deskPanels(), DeskPanelGroup::BottomBar);
}

// One context is created lazily and kept in context_; later calls reuse it.
DeskContext& Application::deskContext() {
    if (context_ == nullptr) context_ = new ApplicationDeskContext(*this);
    return *context_;
}

// Getting the panels and the context first ensures both exist before the workspace runs the pass.
void Application::runDeskPass(DeskPass pass) {
    deskWorkspace().runDesk(deskPanels(), deskContext(), pass);
}
