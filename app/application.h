#pragma once
// The one object that holds the open document and all editing state, and runs the program one
// step at a time through its screen modes. The canvas is its GuiScreen base (720 x 576, at
// screen (48, 12)).

#include <cstdint>

#include "app/app_base.h"
#include "app/core/frame_buffer.h"
#include "app/core/palettes.h"
#include "app/core/pixel.h"
#include "platform/gui_screen.h"

class FileSystem;
class Picture;

constexpr int kLayerCount = 6;
constexpr int kMaxFrames = 9999;
constexpr int kCanvasX = 48;
constexpr int kCanvasY = 12;

// One of the six sequences of frames. Only entries first..last of the arrays mean anything.
// A clone (cloneFlag 1) shares the drawing and thumbnail of the nearest original before it.
struct LayerRecord {
    FrameBuffer* drawing[kMaxFrames];
    FrameBuffer* thumbnail[kMaxFrames];
    int32_t cloneFlag[kMaxFrames];
    uint32_t first;
    uint32_t last;
    uint32_t rangeStart;
    uint32_t rangeEnd;
    uint8_t visible;
    uint8_t redTint;
    uint8_t loops;
    float fade;

    uint32_t frameCount() const { return last - first + 1; }
    bool inRange(uint32_t index) const { return rangeStart <= index && index <= rangeEnd; }
};

// What the step runs; 1 after init.
enum ScreenMode : int32_t {
    ModeDesk = 1,
    ModePlayback = 2,
    ModeGotoPrompt = 3,
    ModeInterfaceSetup = 4,
    ModeRecord = 5,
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

// The interface pictures, in the order init loads them.
enum InterfacePicture { PictureSkin, PictureMove, PictureSetup, PictureLight, PictureAbout, PictureFile, PictureMenu,
                        kInterfacePictureCount };

// The Application's state, a plain record so that a new Application starts zero-filled
// (pointers null, counts and flags 0): init gives the fields their values, and shutdown after
// a failed init frees only what exists.
struct ApplicationData {
    // --- document ---
    LayerRecord layers[kLayerCount];
    int32_t currentLayer;
    uint32_t currentFrame;
    uint8_t workFrame[kFrameBytes];
    uint8_t layoutSheet[kFrameBytes];
    uint8_t blankFrame[kFrameBytes];
    // The renderer's composite, followed by four frames of scratch for the cutout code.
    uint8_t composite[kFrameBytes * 5];
    uint8_t liveThumbnail[kThumbBytes * 2];
    int32_t frameDirty;

    // --- screen modes and dialogs ---
    int32_t screenMode;
    int32_t quitRequest;
    int32_t dialogShown;
    int32_t savedView[4];
    uint8_t saveConfigOnExit;

    // --- playback ---
    float framesPerSecond;

    // --- display ---
    DisplayPalettes palettes;
    int32_t inverseDisplay;
    int32_t paletteDirty;
    int32_t layoutTint;

    // --- files and projects ---
    char animationName[256];
    int32_t hasFileName;
    char projectsRoot[260];
    char projectName[256];
    char statusText[256];

    // --- resources ---
    Picture* pictures[kInterfacePictureCount];
    Picture* skin;
};

class Application : public AppBase, public GuiScreen, public ApplicationData {
public:
    // The file system is not used; it is the argument the entry function passes.
    explicit Application(FileSystem* fileSystem);
    ~Application() override;

    int init() override;
    int step() override;
    int shutdown() override;

    // The canvas's rectangles are drawn by the renderer.
    void drawBackground(int x, int y, int w, int h) override;

    // Every command id, from whatever input, ends here. A command whose condition fails does
    // nothing.
    void runCommand(int id, int32_t option = 0);

    // Frees every frame of a layer that owns its data: originals only, so the buffers that a
    // run of clones shares are freed once.
    void freeLayerFrames(LayerRecord& layer);
    // Clears the whole screen to index 0.
    void clearScreen();

    // The atlas picture; the canvas's own skin pointer is the same picture.
    using ApplicationData::skin;
};

// The Application that the main loop, the progress jobs and the panels reach; set by init.
extern Application* g_activeApp;

// Allocates the one Application; null when memory runs out.
Application* createApplication(FileSystem* fileSystem);
