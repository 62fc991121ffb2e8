#pragma once
// What the full screens (about, light setup, interface setup) see of the app below them: what
// each draws with, and the few parts of the app's state it shows or edits. The app implements
// one view for each screen and offers them to the workspace above; a screen's input is the
// step's InputRecord, given to it apart.

#include <cstdint>

class Picture;
struct DeskSettings;
struct DisplayPalettes;
struct LightTable;

// What every full screen draws with.
class ScreenContext {
public:
    virtual ~ScreenContext() = default;

    // The interface atlas; null before the skin is loaded.
    virtual Picture* skin() const = 0;
    // The screen's own background picture, ready to draw; null when its pixels cannot be had.
    virtual Picture* background() = 0;
    // The proportional font, the label font and the buttons' font, and a text's width in the
    // proportional font.
    virtual void drawText(const char* text, int x, int y) = 0;
    virtual void drawLabelText(const char* text, int x, int y) = 0;
    virtual void drawButtonText(const char* text, int x, int y) = 0;
    virtual int textWidth(const char* text) const = 0;
    // A rectangle of the desk's canvas queued for repaint in both display buffers, for the desk
    // the screen gives back.
    virtual void markCanvasDirty(int x, int y, int w, int h) = 0;
};

// The about screen: the memory the document, the held cutout and the sound take.
class AboutContext : public ScreenContext {
public:
    // The frame being drawn packed into its stored drawing, as the figures count what is stored.
    virtual void commitFrame() = 0;
    virtual int64_t animationBytes() const = 0;
    virtual int64_t cutoutBytes() const = 0;
    virtual int32_t soundBytes() const = 0;
};

// The light setup screen: the light table's live setting and options, the light presets, the
// layout's display and the palettes the screen shows its swatches in.
class LightSetupContext : public ScreenContext {
public:
    virtual DeskSettings& settings() = 0;
    virtual LightTable& lightTable() = 0;
    virtual int32_t showLayout() const = 0;
    virtual void setShowLayout(int32_t shown) = 0;
    virtual DisplayPalettes& palettes() = 0;
};

// The interface setup screen: the settings it edits, the snapshot it keeps of them, and what
// its top buttons do.
class SetupContext : public ScreenContext {
public:
    virtual DeskSettings& settings() = 0;
    // The settings as the screen found them: taken, put back (Cancel), dropped (Use), gone back
    // to while the screen stays (Revert).
    virtual void saveSnapshot() = 0;
    virtual void restoreSnapshot() = 0;
    virtual void discardSnapshot() = 0;
    virtual void revertToSnapshot() = 0;
    virtual void loadFactorySettings() = 0;
    // The settings written to the configuration file.
    virtual void writeSettings() = 0;
    // The whole canvas drawn again when the desk comes back.
    virtual void redrawCanvas() = 0;
    // The file requester opened over the screen to save the configuration ("Save As"); its end
    // gives the screen back.
    virtual void openConfigRequester() = 0;
};

// The three views together, as the app hands them to the workspace that makes the screens.
class FullScreenContexts {
public:
    virtual ~FullScreenContexts() = default;
    virtual AboutContext& about() = 0;
    virtual LightSetupContext& lightSetup() = 0;
    virtual SetupContext& setup() = 0;
};
