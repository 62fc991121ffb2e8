#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "app/application.h"
#include "app/desk_workspace.h"
#include "app/file_services.h"
#include "app/screen_context.h"
#include "app/sound_loading.h"
#include "app/startup.h"
#include "engine/blend_tables.h"
#include "engine/cutout_history.h"
#include "engine/option_popup.h"
#include "platform/host/paths.h"
#include "platform/host/replacing_file.h"
#include "platform/host/settings_folder.h"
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

constexpr int kFolderBytes = 600;  // a root and a project name with a separator
constexpr char kDefaultProjectsRoot[] = "c:\\LMV_Projects\\";

// Copies text into a fixed field, cut to fit and always terminated.
template <size_t N>
void setText(char (&field)[N], const char* text) {
    std::snprintf(field, N, "%s", text);
}

// Removes the text's last character when it is one of the given ones.
void cutTrailing(char* text, const char* characters) {
    const size_t length = std::strlen(text);
    if (length > 0 && std::strchr(characters, text[length - 1]) != nullptr) text[length - 1] = '\0';
}

// A start-up progress line on the standard output, "init debug 1" after the pictures to "init
// debug 9" before the last step. Nobody sees them unless the output is redirected; they are kept
// on purpose: whoever runs the program can tell how far a start got, and the end-to-end tests
// read the first line to know that the Application started and the ninth that it got through.
void reportInitProgress(int step) { std::printf("init debug %d\n", step); }

}  // namespace

// The state records are left default-initialised (no clearing): operator new gives zeroed
// memory.
Application::Application(FileSystem*) : GuiScreen(kFrameWidth, kFrameHeight) {
    g_activeApp = nullptr;
    view.setZoom({0, 0, 800, 600});
}

void* Application::operator new(size_t size) {
    void* block = std::calloc(1, size);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void* Application::operator new(size_t size, const std::nothrow_t&) noexcept {
    return std::calloc(1, size);
}

void Application::operator delete(void* block) noexcept { std::free(block); }

void Application::operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }

Application::~Application() {
    if (panels_ != nullptr) deskWorkspace().deletePanels(panels_);
    delete context_;
    delete screenContexts_;
}

Application* createApplication(FileSystem* fileSystem) {
    return new (std::nothrow) Application(fileSystem);
}

int Application::init() {
    // The interface pictures; a picture that cannot be made or read ends the start (those
    // already made stay for shutdown to free).
    for (int i = 0; i < kInterfacePictureCount; ++i) {
        Picture* picture = new (std::nothrow) Picture();
        if (picture == nullptr) return 0;
        pictures[i] = picture;
        // Only the atlas is drawn at once. The others are read and checked now, so that a
        // missing or broken one ends the start as before, and decoded when first shown.
        const int loaded = i == PictureSkin ? picture->loadTarga(kPicturePaths[i])
                                            : picture->loadTargaDeferred(kPicturePaths[i]);
        if (!loaded) {
            setText(initFailedPath, kPicturePaths[i]);
            return 0;
        }
    }
    setSkin(pictures[PictureSkin]);
    reportInitProgress(1);

    // The atlas is every screen's default skin, and the canvas's own.
    g_defaultSkin = skin();
    setSkin(skin());
    g_activeApp = this;
    stepGuard = 0;

    // Both display buffers start black.
    g_screen.flip();
    clearScreen();
    g_screen.flip();
    clearScreen();
    g_screen.flip();

    // Built-in values, before the configuration replaces the interface ones. (The cutout's
    // recoverable flag, the tooltip's hover and the number field's callbacks and texts
    // (noPromptCallback) are set here when they come.)
    files.requesterPurpose = CmdNone;
    std::memset(document.blankFrame(), kBlankPixel, sizeof document.blankFrame());
    std::memset(document.workFrame(), kBlankPixel, sizeof document.workFrame());
    std::memset(document.layoutSheet(), kBlankPixel, sizeof document.layoutSheet());
    // The composite is not cleared: the renderer builds it before it is shown (both of its
    // cache keys start invalid), and the cutout tool writes the scratch sheets after it before
    // reading them. Clearing its two megabytes would only map their pages at start.
    std::memset(document.liveThumbnail(), kBlankPixel, sizeof document.liveThumbnail());
    files.hasFileName = 0;
    files.filePath[0] = '\0';
    dialogs.saveConfigOnExit = 1;
    undoHistory.budget = kUndoBudget;
    undoHistory.undoList = undoHistory.redoList = nullptr;
    undoHistory.bytes = 0;
    dialogs.lastInputFrame = 0;
    setText(files.projectsRoot, kDefaultProjectsRoot);
    dialogs.quitRequest = 0;
    sound.startFrame = 0;
    playback.setFramesPerSecond(12.5f);
    playback.setSoundRestart(0);
    playback.setLagging(0);
    tool.antialias = 1;
    view.setFieldGuide(0);
    tool.penSettings = kInitialPenSettings;
    for (int32_t& option : settings.lightOptions) option = 0;
    for (int i = 0; i < kPenPresetCount; ++i) settings.penPresets[i] = kBuiltInPenPresets[i];
    reportInitProgress(2);

    // The name and the caption.
    setText(files.animationName, "Untitled");
    g_screen.setCaption(files.animationName);

    // The document: six layers of one blank frame each.
    // The frame, thumbnail and clone tables (9,999 entries each) are all null and 0 already:
    // the record comes zeroed from operator new, and init runs once on a new Application.
    // Only their first entries are written, so the pages behind the rest stay unmapped.
    for (LayerRecord& layer : document.layers()) {
        layer.first = layer.last = layer.rangeStart = layer.rangeEnd = 0;
        FrameBuffer* drawing = new (std::nothrow) FrameBuffer();
        FrameBuffer* thumbnail = new (std::nothrow) FrameBuffer();
        if (drawing == nullptr || thumbnail == nullptr) {
            delete drawing;
            delete thumbnail;
            return 0;
        }
        layer.drawing[0] = drawing;
        layer.thumbnail[0] = thumbnail;
        if (!drawing->encode(document.blankFrame(), kFrameBytes) ||
            !thumbnail->encode(document.liveThumbnail(), kThumbBytes))
            return 0;
        layer.visible = layer.redTint = layer.loops = 0;
        layer.fade = kLayerFade;
    }
    reportInitProgress(3);

    // The cutout's original and transformed frames start empty: they come
    // with the held cutout.

    // The interface colours, and the normal palette installed.
    buildDisplayPalettes(view.palettes(), kDefaultLayoutTint);
    g_screen.setPalette(view.palettes().normal.bytes(), 0, 256);

    // Pen smoothing, the current place, the board area, the zoom view and the mode.
    setPenSmoothing(1.0);
    document.setCurrentFrame(0);
    document.setCurrentLayer(0);
    document.setEditLayout(0);
    document.setShowLayout(0);
    sound.muted = 0;
    settings.boardArea = BoardRect{0, 800, 0, 600};
    view.setZoom({0, 0, 800, 600});
    view.saved()[0] = view.saved()[1] = 0;
    view.saved()[2] = 800;
    view.saved()[3] = 600;
    tool.rangeDragState = RangeDragNone;
    dialogs.lastInputDigits = 0;
    // (The cutout frame and the cutout edit mode := 0 here, with the held cutout.)
    screenMode = ModeDesk;
    clearDirtyRects();
    redrawCanvas();

    // Sound, pen, light table.
    sound.sample = nullptr;
    tool.penColour = tool.penColourSaved = kBlankPixel;
    tool.drawMode = 1;
    lightTable.on = 0;
    lightTable.preset = kFactoryLightSettings;

    // The desk interface.
    setDeskDefaults();

    // Project, status, display.
    setText(files.projectName, "scratch");
    view.setInverseDisplay(0);
    lightTable.layoutTint = kDefaultLayoutTint;
    reportInitProgress(4);

    // The settings kept between runs ("lmv.cfg" in the user's configuration folder); the
    // factory settings when there are none, or none that can be read.
    // Temporary files that a killed save of the settings left go first.
    host::clearStaleSettingsSaves();
    const ConfigStatus configStatus = readConfig("lmv.cfg");
    if (configStatus == ConfigStatus::CutShort) {
        // What it holds is used; what it lost may have been more, so it is never written over
        // but set aside when new settings are written.
        settings.unreadable = true;
        std::fprintf(stderr,
                     "%s is cut short: the settings it holds are used, and it is kept as it is\n",
                     host::describePath("lmv.cfg").c_str());
    } else if (configStatus != ConfigStatus::Read) {
        std::printf("Could not load config... loading factory settings\n");
        if (configStatus != ConfigStatus::Missing) {
            // Kept as it is until new settings are written; then it is set aside, not lost.
            settings.unreadable = true;
            std::fprintf(stderr, "%s cannot be read (%s); the factory settings are used\n",
                         host::describePath("lmv.cfg").c_str(), describeConfigStatus(configStatus));
        }
        loadFactorySettings();
    }
    std::string settingsProblem;
    if (!host::settingsFolderWritable(&settingsProblem)) warnSettingsNotKept(settingsProblem);
    reportInitProgress(5);

    // Line ends that a hand-edited root may carry: LF or CR, once more, then one blank.
    cutTrailing(files.projectsRoot, "\n\r");
    cutTrailing(files.projectsRoot, "\n\r");
    cutTrailing(files.projectsRoot, " ");

    // The board area and the user menus' places from the configuration's first sets.
    takeConfigPlaces();

    // The default root is made at the first start, as an installer would, before anything
    // reads the folders: the file window reads the drive's top level once, when it is made, and
    // a root made after that would stay out of its listing for the whole run. A root named by
    // "projects_path.cfg" must exist (checked below, with the sub-screens made).
    if (std::strcmp(files.projectsRoot, kDefaultProjectsRoot) == 0 &&
        !host::probeWritable(files.projectsRoot))
        host::mkDir(files.projectsRoot);

    // The project of the configuration must take files; otherwise Scratch is used.
    checkProject();
    reportInitProgress(6);

    // The sub-screens, each made with its view of the Application: the about screen, the light
    // setup and the interface setup; then the file window.
    if (!deskWorkspace().createScreens(screens, screenContexts(), input())) return 0;
    screens.fileRequester = fileServices().createFileWindow(*this);
    if (screens.fileRequester == nullptr) return 0;
    reportInitProgress(7);

    // The user menus inside the desk.
    moveUserMenusInside();

    // The projects root must take files.
    if (!host::probeWritable(files.projectsRoot)) {
        std::printf("Big problems with the projects path!\r\n");
        setText(initFailedPath, files.projectsRoot);
        return 0;
    }

    // A Scratch project that does not take files is made anew (errors ignored).
    char folder[kFolderBytes];
    std::snprintf(folder, sizeof folder, "%s\\Scratch", files.projectsRoot);
    if (!host::probeWritable(folder)) {
        static const char* const kSubfolders[] = {
            "", "\\anims\\", "\\cutouts\\", "\\layouts\\", "\\misc\\", "\\frames\\"};
        for (const char* sub : kSubfolders) {
            char path[kFolderBytes + 16];
            std::snprintf(path, sizeof path, "%s%s", folder, sub);
            host::mkDir(path);
        }
    }
    reportInitProgress(8);

    // The cutout sampling follows the anti-alias switch; the tool column as configured.
    cutout.smoothing = tool.antialias != 0 ? 1 : 0;
    noteCutoutSmoothingSet(cutout.history);
    countToolColumnCommands();
    buildLightTables();

    // The pen where the pointer is, idle.
    tool.penX = tool.prevPenX = input().x;
    tool.penY = tool.prevPenY = input().y;
    tool.penExactX = tool.strokeLastX = input().exactX;
    tool.penExactY = tool.strokeLastY = input().exactY;
    tool.state = ToolIdle;
    tool.penCaptured = 0;
    input().button = 0;

    // The palettes with the configured layout tint; the normal one installed.
    buildDisplayPalettes(view.palettes(), lightTable.layoutTint);
    g_screen.setPalette(view.palettes().normal.bytes(), 0, 256);
    applyDrawingPalette(view.palettes(), lightTable.layoutTint);

    // The work sheet counts as changed; the blend tables.
    document.setFrameDirty(1);
    buildBlendTables();

    // The palette that the display setting selects.
    installPalette();
    reportInitProgress(9);

    // The pen presets' marks painted into their icons in the atlas.
    drawPenPresets();
    initComplete = 1;
    return 1;
}

void Application::setDeskDefaults() {
    static constexpr int32_t kToolColumn[] = {
        CmdToggleDrawErase,  CmdToggleBlackBlue, CmdUndo,         CmdRedo,
        CmdClearMakingBlank, CmdAddFrameCopy,    CmdDeleteFrame,  CmdStepBack,
        CmdStepForward,      CmdGotoStart,       CmdGotoEnd,      CmdPlayLoop,
        CmdPlayOnce,         CmdToggleLight,     CmdToggleLayout, CmdToggleEditLayout,
        CmdCopyStillCutout,  CmdCopyAnimCutout,  CmdBlueToBlack,  CmdBlackToBlue,
        CmdClearBlue,        CmdEscape,          CmdGotoLastInput};
    std::memset(settings.toolColumn, 0, sizeof settings.toolColumn);
    std::memcpy(settings.toolColumn, kToolColumn, sizeof kToolColumn);
    deskWorkspace().scrollToolColumnToTop(deskPanels());
    countToolColumnCommands();
    settings.singleFunctions[0] = CmdUndo;
    settings.singleFunctions[1] = CmdToggleDrawErase;
    settings.singleFunctionsOn = 0;
    settings.markingMenusOn = 1;

    struct MenuDefault {
        int32_t x, y, columns, rows;
        int32_t cells[8];  // row by row, columns x rows of them
    };
    static constexpr MenuDefault kMenus[kUserMenuCount] = {
        {80,
         44,
         4,
         2,
         {CmdPlayOnce, CmdPlayLoop, CmdPlayOscillate, CmdNone, CmdPlayOnceReverse,
          CmdPlayLoopReverse, CmdPlayOscillateReverse, CmdNone}},
        {368, 332, 1, 4, {CmdPlayOnce, CmdClearBlue, CmdEscape, CmdAbout}},
        {208, 332, 1, 1, {CmdNone}},
        {368, 172, 1, 1, {CmdNone}},
    };
    for (int m = 0; m < kUserMenuCount; ++m) {
        UserMenu& menu = settings.userMenus[m];
        std::memset(&menu, 0, sizeof menu);
        const MenuDefault& d = kMenus[m];
        menu.x = d.x;
        menu.y = d.y;
        menu.columns = d.columns;
        menu.rows = d.rows;
        for (int r = 0; r < d.rows; ++r) {
            for (int c = 0; c < d.columns; ++c) menu.cells[r][c] = d.cells[r * d.columns + c];
        }
    }

    static constexpr int32_t kMarkingMenus[2][8] = {
        {CmdToggleDrawErase, CmdClearMakingBlank, CmdUndo, CmdRedo, CmdCopyStillCutout,
         CmdCopyAnimCutout, CmdToggleLight, CmdToggleLayout},
        {CmdToggleDrawErase, CmdNone, CmdUndo, CmdNone, CmdCopyStillCutout, CmdNone, CmdToggleLight,
         CmdNone},
    };
    std::memcpy(settings.markingMenus, kMarkingMenus, sizeof settings.markingMenus);
    // Nothing held, the menus hidden and closed, the setup button up, the tooltip afresh.
    deskWorkspace().resetDesk(deskPanels());
}

Picture* Application::interfacePicture(int which) {
    if (which < 0 || which >= kInterfacePictureCount || pictures[which] == nullptr) return nullptr;
    return pictures[which]->decodeDeferred() ? pictures[which] : nullptr;
}

void Application::buildLightTables() {
    float fades[kLayerCount];
    for (int i = 0; i < kLayerCount; ++i) fades[i] = document.layer(i).fade;
    ::buildLightTables(lightTable.tables, lightTable.preset, fades);
    ++lightTable.tablesVersion;
}

int Application::shutdown() {
    // The cutout, held or dropped.
    freeCutout();

    // Only a run whose init finished writes its settings.
    if (initComplete && dialogs.saveConfigOnExit) {
        writeSettings();
    }

    // The interface pictures, the atlas first.
    if (g_defaultSkin == skin()) g_defaultSkin = nullptr;
    setSkin(nullptr);
    for (int i = 0; i < kInterfacePictureCount; ++i) {
        delete pictures[i];
        pictures[i] = nullptr;
    }
    setSkin(nullptr);

    // The sub-screens.
    deskWorkspace().deleteScreens(screens);
    delete screens.fileRequester;
    screens.fileRequester = nullptr;

    // The frames; clones share their original's buffers and are skipped.
    for (LayerRecord& layer : document.layers()) document.freeLayerFrames(layer);

    // The loaded sound.
    releaseSound(*this);

    // The undo and redo snapshots belong to the Application too: nothing else frees them.
    clearUndoHistory();
    if (g_activeApp == this) g_activeApp = nullptr;
    initComplete = 0;
    return 1;
}
