#include "app/application.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "app/startup.h"
#include "platform/host/paths.h"
#include "platform/input.h"
#include "platform/picture.h"
#include "platform/screen.h"
#include "platform/ticker.h"

Application* g_activeApp = nullptr;

namespace {

const char* const kPicturePaths[kInterfacePictureCount] = {
    ".\\gfx\\gui_92.raw",   ".\\gfx\\move_05.raw", ".\\gfx\\setup_09.raw", ".\\gfx\\light_12.raw",
    ".\\gfx\\about_02.raw", ".\\gfx\\file_06.raw", ".\\gfx\\menu_02.raw",
};

// Copies text into a fixed field, cut to fit and always terminated.
template <size_t N>
void setText(char (&field)[N], const char* text) {
    std::snprintf(field, N, "%s", text);
}

}  // namespace

Application::Application(FileSystem*) : GuiScreen(kFrameWidth, kFrameHeight), ApplicationData() {
    g_activeApp = nullptr;
}

Application::~Application() = default;

Application* createApplication(FileSystem* fileSystem) { return new (std::nothrow) Application(fileSystem); }

int Application::init() {
    // The interface pictures; a picture that cannot be made or read ends the start.
    for (int i = 0; i < kInterfacePictureCount; ++i) {
        Picture* picture = new (std::nothrow) Picture();
        if (picture == nullptr) return 0;
        pictures[i] = picture;
        if (!picture->loadTarga(kPicturePaths[i])) return 0;
    }
    skin = pictures[PictureSkin];
    std::printf("init debug 1\n");
    g_defaultSkin = skin;
    setSkin(skin);
    g_activeApp = this;
    stepGuard = 0;

    // Both display buffers start black.
    g_screen.flip();
    clearScreen();
    g_screen.flip();
    clearScreen();
    g_screen.flip();

    std::memset(blankFrame, kBlankPixel, sizeof blankFrame);
    std::memset(workFrame, kBlankPixel, sizeof workFrame);
    std::memset(layoutSheet, kBlankPixel, sizeof layoutSheet);
    std::memset(composite, kBlankPixel, sizeof composite);
    std::memset(liveThumbnail, kBlankPixel, sizeof liveThumbnail);
    hasFileName = 0;
    saveConfigOnExit = 1;
    setText(projectsRoot, "c:\\LMV_Projects\\");
    quitRequest = 0;
    framesPerSecond = 12.5f;
    std::printf("init debug 2\n");

    setText(animationName, "Untitled");
    g_screen.setCaption(animationName);

    // The document: six layers of one blank frame each.
    for (LayerRecord& layer : layers) {
        std::memset(layer.drawing, 0, sizeof layer.drawing);
        std::memset(layer.thumbnail, 0, sizeof layer.thumbnail);
        std::memset(layer.cloneFlag, 0, sizeof layer.cloneFlag);
        FrameBuffer* drawing = new (std::nothrow) FrameBuffer();
        FrameBuffer* thumbnail = new (std::nothrow) FrameBuffer();
        if (drawing == nullptr || thumbnail == nullptr) {
            delete drawing;
            delete thumbnail;
            return 0;
        }
        layer.drawing[0] = drawing;
        layer.thumbnail[0] = thumbnail;
        if (!drawing->encode(blankFrame, kFrameBytes) || !thumbnail->encode(liveThumbnail, kThumbBytes)) return 0;
        layer.first = layer.last = layer.rangeStart = layer.rangeEnd = 0;
        layer.visible = layer.redTint = layer.loops = 0;
        layer.fade = 0.4f;
    }
    std::printf("init debug 3\n");

    g_smoothing = 1.0;
    currentFrame = 0;
    currentLayer = 0;
    g_viewX = g_viewY = 0;
    g_viewWidth = 800;
    g_viewHeight = 600;
    savedView[0] = savedView[1] = 0;
    savedView[2] = 800;
    savedView[3] = 600;
    screenMode = ModeDesk;
    clearDirtyRects();
    addDirtyRect(0, 0, kFrameWidth, kFrameHeight, true);
    setText(projectName, "scratch");
    setText(statusText, "Ready");
    inverseDisplay = 0;
    layoutTint = kDefaultLayoutTint;
    std::printf("init debug 4\n");

    // The projects root must take files; a Scratch project that does not is made anew.
    if (!host::probeWritable(projectsRoot)) {
        std::printf("Big problems with the projects path!\r\n");
        return 0;
    }
    char scratch[300];
    std::snprintf(scratch, sizeof scratch, "%s\\Scratch", projectsRoot);
    if (!host::probeWritable(scratch)) {
        static const char* const kSubfolders[] = {"", "\\anims\\", "\\cutouts\\", "\\layouts\\", "\\misc\\",
                                                  "\\frames\\"};
        for (const char* sub : kSubfolders) {
            char folder[320];
            std::snprintf(folder, sizeof folder, "%s%s", scratch, sub);
            host::mkDir(folder);
        }
    }
    std::printf("init debug 8\n");

    buildDisplayPalettes(palettes, layoutTint);
    frameDirty = 1;
    std::printf("init debug 9\n");
    const Palette& shown = selectedPalette(palettes, inverseDisplay);
    g_screen.setPalette(shown.bytes(), 0, 256);
    return 1;
}

int Application::shutdown() {
    for (int i = 0; i < kInterfacePictureCount; ++i) {
        delete pictures[i];
        pictures[i] = nullptr;
    }
    skin = nullptr;
    if (g_defaultSkin != nullptr) g_defaultSkin = nullptr;
    for (LayerRecord& layer : layers) freeLayerFrames(layer);
    return 1;
}

void Application::freeLayerFrames(LayerRecord& layer) {
    // A layer of a failed init may be all null; first..last stays within the arrays.
    if (layer.last >= static_cast<uint32_t>(kMaxFrames)) layer.last = kMaxFrames - 1;
    for (uint32_t i = layer.first; i <= layer.last; ++i) {
        if (layer.cloneFlag[i] == 0) {
            if (layer.drawing[i] != nullptr) layer.drawing[i]->freeData();
            delete layer.drawing[i];
            if (layer.thumbnail[i] != nullptr) layer.thumbnail[i]->freeData();
            delete layer.thumbnail[i];
        }
        layer.drawing[i] = nullptr;
        layer.thumbnail[i] = nullptr;
    }
}

