// The requester's life: construction with its tree and pages, the opening by purpose, one step,
// and the close that gives the process its drive and folder back.

#include "storage/file_requester.h"

#include <cstdio>
#include <cstring>

#include "app/application.h"
#include "app/core/key_codes.h"
#include "platform/host/paths.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/picture.h"
#include "platform/screen.h"
#include "storage/core/page_graph.h"
#include "storage/core/requester_scroll.h"

FileRequester* g_fileRequester = nullptr;
uint8_t g_requesterFirstFrame = 1;
char g_requesterTitle[kRequesterTextBytes] = " ";
EntryNode* g_lastClickedEntry = nullptr;
int32_t g_thumbDragStartY = 0;
int32_t g_thumbDragStartTop = 0;

namespace {

// The row colours the requester installs while it is open (index, red, green, blue).
constexpr uint8_t kRequesterColours[][4] = {
    {32, 77, 116, 111},  {33, 87, 138, 124},  {34, 77, 116, 111},  {35, 87, 138, 124},
    {36, 78, 87, 99},    {37, 86, 100, 117},  {38, 0, 0, 0},       {39, 140, 134, 136},
    {40, 163, 136, 110}, {41, 246, 164, 87},  {42, 255, 174, 98},  {43, 160, 161, 170},
    {44, 157, 150, 152}, {45, 68, 76, 87},    {46, 100, 113, 128}, {47, 99, 122, 168},
    {48, 111, 134, 179}, {49, 101, 159, 136}, {50, 108, 170, 145},
};

RequesterPage* pageFor(int32_t id, void* context) {
    return createRequesterPage(id, *static_cast<FileRequester*>(context));
}

// The process's current drive and folder, as the runtime's drive functions give them.
void takeCurrentPlace(char* drive, char* folder, size_t capacity) {
    const int number = host::getDrive();
    *drive = static_cast<char>('A' + (number >= 1 && number <= 26 ? number - 1 : 2));
    if (!host::getDcwd(number, folder, static_cast<int>(capacity))) std::snprintf(folder, capacity, "%c:\\", *drive);
}

void putPlaceBack(char drive, const char* folder) {
    host::chDrive(drive - 'A' + 1);
    host::chDir(folder);
}

}  // namespace

FileRequester::FileRequester(Application* owner) : GuiScreen(800, 600), app(owner) {
    // 1, 2. The drive and folder of this moment are where every close puts the process back.
    projectDirectory[0] = '\0';
    g_fileRequester = this;
    takeCurrentPlace(&savedDrive, savedDirectory, sizeof savedDirectory);
    // 3.
    pointerX = g_mouseX;
    pointerY = g_mouseY;
    // 4. The machine with its drives.
    buildDriveList(nullptr);
    // 5. The Scratch project's animations. A root without its final separator gets one.
    char start[kRequesterTextBytes];
    if (folderWith(start, sizeof start, app->projectsRoot, "Scratch", "\\anims")) openPath(start);
    layoutRows();
    // 6.
    useDefaultSkin();
    // 7. The pages, registered and linked as the page table gives.
    g_pageGraph.reset();
    registerSystemPages(g_pageGraph, pageFor, this);
    for (int i = 0; i < g_pageGraph.count() && pageCount_ < 64; ++i) pages_[pageCount_++] = g_pageGraph.entry(i).page;
    // 8.
    putPlaceBack(savedDrive, savedDirectory);
}

FileRequester::~FileRequester() {
    g_pageGraph.reset();
    for (int i = 0; i < pageCount_; ++i) delete pages_[i];
    releaseTree();
    if (g_fileRequester == this) g_fileRequester = nullptr;
    g_requesterFirstFrame = 1;
}

bool FileRequester::isOpen() const {
    return g_requesterFirstFrame == 0;
}

void FileRequester::drawBackground(int x, int y, int w, int h) {
    Picture* background = app->pictures[PictureFile];
    if (background == nullptr) return;
    background->setPosition(x, y);
    background->drawPart(x, y, w, h);
}

void FileRequester::setPathField(const char* text) {
    setTextField(4, 64, 552, 0, text);
}

void FileRequester::setNameField(const char* text) {
    setTextField(5, 64, 584, 0, text);
}

void FileRequester::installPalette() {
    uint8_t colours[256 * 3];
    g_screen.getPalette(colours, 0, 256);
    for (const auto& entry : kRequesterColours) {
        std::memcpy(colours + entry[0] * 3, entry + 1, 3);
    }
    g_screen.setPalette(colours, 0, 256);
}

void FileRequester::scrollToSelection(int32_t y) {
    scroll = y - 32;
    clampTop(scroll);
    clampEnd(scroll, listHeight);
}

void FileRequester::open() {
    // 1.
    pickRequested = 0;
    selectedEntry = nullptr;
    g_mouseButton = 0;
    g_requesterDone = 0;
    // 2.
    installPalette();
    // 3.
    selectedDriveBottom = 0;
    selectedDirectoryY = 0;
    toggleDirectoryPending = 0;
    toggleCountdown = 0;
    addDirtyRect(0, 0, 800, 600, true);
    // 4.
    g_requesterFirstFrame = 0;
    thumbTop = 14;
    thumbLength = 32;
    thumbDragging = 0;
    // 5.
    clearWidgets();
    pressedDrive = releasedDrive = nullptr;
    setIconButton(2, 736, 536, "Cancel");
    // 6-8. The start folder, the page and the name by purpose.
    const RequesterPurpose* row = findRequesterPurpose(app->requesterPurpose);
    name[0] = '\0';
    app->hasFileName = 0;
    if (row != nullptr) {
        requesterStartFolder(path, sizeof path, *row, projectDirectory, app->projectsRoot, app->projectName);
        if (row->purpose == CmdSaveAs) copyBounded(name, sizeof name, app->animationName);
        if (row->presetName != nullptr && !row->presetAfterEnter) copyBounded(name, sizeof name, row->presetName);
        g_pageGraph.setCurrent(row->startPage);
        if (RequesterPage* page = g_pageGraph.currentPage()) page->enter(nullptr);
        setPathField(path);
        if (row->presetName != nullptr && row->presetAfterEnter) copyBounded(name, sizeof name, row->presetName);
        if (row->title != nullptr) copyBounded(g_requesterTitle, sizeof g_requesterTitle, row->title);
    }
    // 9. The start folder opened; the field shows what was found of it.
    openPath(path);
    showSelectedFolder();
    // 10. The selected folder read again from the disk.
    if (selectedDirectory != nullptr) expandDirectory(selectedDirectory);
    // 11.
    layoutRows();
    scrollToSelection(selectedDirectoryY);
}

// The path of what is selected: the folder, else the drive's root, else "c:\".
void FileRequester::showSelectedFolder() {
    char folder[kRequesterTextBytes];
    if (selectedDirectory != nullptr && nodePath(folder, sizeof folder, selectedDirectory)) {
        copyBounded(path, sizeof path, folder);
    } else if (selectedDrive != nullptr) {
        std::snprintf(path, sizeof path, "%c:\\", driveLetter(selectedDrive));
    } else {
        copyBounded(path, sizeof path, "c:\\");
    }
    setPathField(path);
}

bool FileRequester::currentPageTakesTreeClicks() const {
    switch (g_pageGraph.currentId()) {
        case PageLoadBrowse:
        case PageLoadAnimation:
        case PageLoadFrameSequence:
        case PageSaveAnimation:
        case PageExportFrames:
        case PageLoadSound:
        case PageLoadLayout:
        case PageSaveLayout:
        case PageLoadConfig:
        case PageSaveConfig:
        case PageLoadCutout:
        case PageSaveCutout:
        case PageSetProject:
        case PageNewProject:
            return true;
        default:
            return false;
    }
}

int32_t FileRequester::run() {
    // 1. A full redraw; the opening.
    if (g_redrawAll) {
        addDirtyRect(0, 0, 800, 600, true);
        g_redrawAll = 0;
    }
    if (g_requesterFirstFrame) open();
    // 2.
    processWidgets(false);
    // 3.
    if (!thumbDragging) updateScrollbar();
    drawScrollbar();
    // 4. A pending toggle keeps the rows it was pressed and released on.
    EntryNode* const keptPressed = pressedDirectory;
    EntryNode* const keptReleased = releasedDirectory;
    const bool pending = toggleDirectoryPending != 0;
    // 5. The rows, shown only in the list area.
    saveScreenStrips();
    drawDriveRows();
    restoreScreenStrips();
    // 6.
    app->drawText(g_requesterTitle, 8, 1);
    // 7.
    runScrollbarButtons();
    // 8. Presses on folder rows wait until the pending toggle is done.
    if (pending) {
        pressedDirectory = keptPressed;
        releasedDirectory = keptReleased;
    }
    // A worker, an alert or a blank page is at work: drives and folders take no clicks, so
    // nothing a page holds can be freed under it.
    if (!currentPageTakesTreeClicks()) {
        pressedDrive = releasedDrive = nullptr;
        if (!toggleDirectoryPending) pressedDirectory = releasedDirectory = nullptr;
    }
    // 9. The list, the scrollbar and the title are repainted from the background next step.
    addDirtyRect(0, 0, 800, 550, false);
    // 10-12.
    if (pressedDirectory != nullptr && pressedDirectory == releasedDirectory && !toggleDirectoryPending) {
        toggleDirectoryPending = 1;
        toggleCountdown = 10;
    }
    if (toggleDirectoryPending && toggleCountdown > 0) --toggleCountdown;
    runDriveClick();
    runDirectoryToggle();
    // 13.
    runListKeys();
    // 14.
    RequesterPage* const page = g_pageGraph.currentPage();
    if (page != nullptr) page->update();
    // 15, 16.
    drawPointer();
    pointerX = g_mouseX;
    pointerY = g_mouseY;
    // 17.
    int32_t id = 0;
    int32_t value = 0;
    const char* text = nullptr;
    popEvent(&id, &value, &text);
    // 18. Cancel or Esc: the page is left without its event.
    if (id == 2 || g_keyDown[KeyEsc] != 0) {
        g_keyDown[KeyEsc] = 0;
        close();
        return 0;
    }
    // 19.
    if (id == 4) runPathField(text != nullptr ? text : "");
    // 20.
    if (page != nullptr) page->onEvent(id, value, text);
    // 21.
    if (selectedEntry != nullptr) selectedDirectory = entryParent(selectedEntry);
    // 22.
    previousButton = g_mouseButton;
    // 23.
    if (g_requesterDone) {
        close();
        return 0;
    }
    return 1;
}

void FileRequester::runDriveClick() {
    if (pressedDrive == nullptr || pressedDrive != releasedDrive) return;
    DriveNode* const drive = pressedDrive;
    if (!driveExpanded(drive)) {
        selectedDrive = drive;
        expandDrive(drive);
        char root[8];
        std::snprintf(root, sizeof root, "%c:\\", driveLetter(drive));
        setPathField(root);
        setNameField("");
    } else {
        selectedDrive = nullptr;
        collapseDrive(drive);
        selectedEntry = nullptr;
        pickedName[0] = '\0';
    }
    pressedDrive = releasedDrive = nullptr;
    layoutRows();
    toggleDirectoryPending = 0;
    scroll = selectedDriveBottom - 32;
    clampTop(scroll);
    clampEnd(scroll, listHeight);
}

void FileRequester::runDirectoryToggle() {
    if (pressedDirectory == nullptr || pressedDirectory != releasedDirectory || !toggleDirectoryPending ||
        toggleCountdown != 0) {
        return;
    }
    EntryNode* const node = pressedDirectory;
    selectedDirectory = node;
    if (entryExpanded(node)) {
        collapseDirectory(node);
    } else {
        expandDirectory(node);
    }
    selectedEntry = nullptr;
    pickedName[0] = '\0';
    char folder[kRequesterTextBytes];
    if (nodePath(folder, sizeof folder, node)) copyBounded(path, sizeof path, folder);
    setPathField(path);
    setNameField("");
    pressedDirectory = releasedDirectory = nullptr;
    layoutRows();
    toggleDirectoryPending = 0;
    scrollToSelection(selectedDirectoryY);
}

void FileRequester::runListKeys() {
    struct KeyRow {
        int code;
        ListKey key;
    };
    static constexpr KeyRow kKeys[] = {
        {KeyDown, ListKey::Down}, {KeyUp, ListKey::Up},           {KeyHome, ListKey::Home},
        {KeyEnd, ListKey::End},   {KeyPageDown, ListKey::PageDown}, {KeyPageUp, ListKey::PageUp},
    };
    const bool ctrl = g_keyDown[KeyCtrl] != 0;
    for (const KeyRow& row : kKeys) {
        if (g_keyDown[row.code] == 0) continue;
        g_keyDown[row.code] = 0;
        scroll = scrollForKey(row.key, ctrl, scroll, listHeight);
    }
}

// Enter in the path field: the typed folder is opened and becomes the requester's folder too,
// so that what the field shows is where the pages save and load. A path that cannot be opened
// puts the field back to the folder that stays selected.
void FileRequester::runPathField(const char* text) {
    if (openPath(text)) {
        showSelectedFolder();
        layoutRows();
        scrollToSelection(selectedDirectoryY);
        return;
    }
    char folder[kRequesterTextBytes];
    if (selectedDirectory != nullptr && nodePath(folder, sizeof folder, selectedDirectory)) {
        copyBounded(path, sizeof path, folder);
    } else if (!folderWith(path, sizeof path, app->projectsRoot, "Scratch", "\\")) {
        copyBounded(path, sizeof path, "c:\\");
    }
    setPathField(path);
}

void FileRequester::drawPointer() {
    if (!g_mouseFocus) return;
    if (!g_fullScreen) {
        g_screen.setCursor(2, false);
        return;
    }
    Picture* skin = app->skin;
    if (skin == nullptr) return;
    skin->setPosition(pointerX, pointerY);
    skin->drawPart(268, 416, 15, 17);
    addDirtyRect(pointerX > 16 ? pointerX - 16 : 0, pointerY > 16 ? pointerY - 16 : 0, 32, 33, false);
}

void FileRequester::close() {
    // 1. The page's leave ends any work in progress.
    if (RequesterPage* page = g_pageGraph.currentPage()) page->leave();
    // 2.
    app->redrawCanvas();
    // 3.
    putPlaceBack(savedDrive, savedDirectory);
    // 4.
    g_requesterFirstFrame = 1;
    app->inputField.text[0] = '\0';
    app->inputField.length = 0;
}

void FileRequester::closeFromOutside() {
    if (isOpen()) close();
}

void FileRequester::noteEntryClick(EntryNode* node) {
    pickRequested = 0;
    if (node != nullptr && (entryFrames(node) > 0 || entryKind(node) > 0) && node == g_lastClickedEntry &&
        g_ticker.tickCount < 50) {
        pickRequested = 1;
        g_lastClickedEntry = nullptr;
        return;
    }
    g_lastClickedEntry = node;
    g_ticker.tickCount = 0;
}
