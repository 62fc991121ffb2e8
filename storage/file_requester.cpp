// The requester's life: construction with its tree and pages, the opening by purpose, one step,
// and the close that gives the process its drive and folder back.

#include "storage/file_requester.h"

#include <cstdio>
#include <cstring>

#include "app/application.h"
#include "app/core/key_codes.h"
#include "platform/dir_lister.h"
#include "platform/host/clock.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/picture.h"
#include "platform/screen.h"
#include "platform/ticker.h"
#include "storage/core/list_rows.h"
#include "storage/core/page_graph.h"
#include "storage/core/requester_scroll.h"
#include "storage/requester_rows.h"

FileRequester* g_fileRequester = nullptr;
uint8_t g_requesterFirstFrame = 1;
char g_requesterTitle[kRequesterTextBytes] = " ";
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

}  // namespace

FileRequester::FileRequester(Application* owner)
    : GuiScreen(800, 600), app(owner), source_(g_dirLister) {
    // 1-4. The machine with its drives; the tree keeps the drive and folder of this moment,
    // where every close puts the process back.
    projectDirectory[0] = '\0';
    g_fileRequester = this;
    pointerX = g_mouseX;
    pointerY = g_mouseY;
    tree = std::make_unique<DirectoryTree>(source_);
    // 5. The Scratch project's animations. A root without its final separator gets one. The
    // folder is read again at every opening, so its reading is not waited for here.
    char start[kRequesterTextBytes];
    stepWork.begin();
    probeRound_ = tree->newProbeRound();
    if (folderWith(start, sizeof start, app->projectsRoot, "Scratch", "\\anims")) openPath(start);
    layoutRows();
    tree->stopReading();
    // 6.
    useDefaultSkin();
    // 7. The pages, registered and linked as the page table gives.
    g_pageGraph.reset();
    registerSystemPages(g_pageGraph, pageFor, this);
    for (int i = 0; i < g_pageGraph.count() && pageCount_ < 64; ++i)
        pages_[pageCount_++] = g_pageGraph.entry(i).page;
    // 8.
    tree->restoreSavedFolder();
}

FileRequester::~FileRequester() {
    g_pageGraph.reset();
    for (int i = 0; i < pageCount_; ++i) delete pages_[i];
    if (g_fileRequester == this) g_fileRequester = nullptr;
    g_requesterFirstFrame = 1;
}

bool FileRequester::isOpen() const { return g_requesterFirstFrame == 0; }

void FileRequester::drawBackground(int x, int y, int w, int h) {
    Picture* background = app->interfacePicture(PictureFile);
    if (background == nullptr) return;
    background->setPosition(x, y);
    background->drawPart(x, y, w, h);
}

void FileRequester::setPathField(const char* text) {
    setTextField(RequesterPathField, 64, 552, 0, text);
}

void FileRequester::setNameField(const char* text) {
    setTextField(RequesterNameField, 64, 584, 0, text);
}

void FileRequester::StepWork::begin() {
    start_ = host::timeGetTime();
    left_ = pieces;
}

bool FileRequester::StepWork::allows() {
    if (left_ == 0 || host::timeGetTime() - start_ >= milliseconds) return false;
    --left_;
    return true;
}

bool FileRequester::openPath(const char* path) {
    // The folders on the path are read anew: what was read ahead of their files may be older
    // than the files (one just saved, say).
    probeFiles_.dropReadAhead();
    return tree->openPath(path, ReadMode::InSteps);
}

bool FileRequester::filling() const {
    return tree->isReading() || tree->probesPending() || !tree->layoutCurrent();
}

void FileRequester::layoutRows() {
    PurposeProber prober(app->requesterPurpose, probeFiles_);
    tree->readOn(stepWork);
    tree->layoutRows(prober, probeRound_, stepWork);
    probeFiles_.forget();
}

void FileRequester::fillOn() {
    if (!filling()) return;
    // The step's own work (drawing, a click) is done: the filling has its own few
    // milliseconds, so that it goes on however long the rest of the step took.
    stepWork.begin();
    PurposeProber prober(app->requesterPurpose, probeFiles_);
    if (tree->readOn(stepWork) || !tree->layoutCurrent())
        tree->layoutRows(prober, probeRound_, stepWork);
    // The rows in view first: from just above the list area to its bottom, in list y.
    tree->probeOn(prober, probeRound_, stepWork, scroll - 16, scroll + kListBottom);
    if (!tree->layoutCurrent()) tree->layoutRows(prober, probeRound_, stepWork);
    probeFiles_.forget();
}

void FileRequester::probeClickedRow() {
    EntryNode* const file = tree->releasedFile;
    if (file == nullptr || file != tree->pressedFile || !file->entry.awaitingProbe) return;
    PurposeProber prober(app->requesterPurpose, probeFiles_);
    tree->probeNow(prober, probeRound_, file);
    probeFiles_.forget();
}

void FileRequester::installPalette() {
    uint8_t colours[256 * 3];
    g_screen.getPalette(colours, 0, 256);
    for (const auto& entry : kRequesterColours) std::memcpy(colours + entry[0] * 3, entry + 1, 3);
    g_screen.setPalette(colours, 0, 256);
}

void FileRequester::scrollToSelection(int32_t y) {
    scroll = y - 32;
    clampTop(scroll);
    clampEnd(scroll, tree->listHeight);
}

void FileRequester::open() {
    // 1.
    pickRequested = 0;
    tree->selectedEntry = nullptr;
    g_mouseButton = 0;
    g_requesterDone = 0;
    // 2.
    installPalette();
    // 3.
    tree->selectedDriveBottom = 0;
    tree->selectedDirectoryY = 0;
    toggleDirectoryPending = 0;
    toggleCountdown = 0;
    addDirtyRect(0, 0, 800, 600, true);
    // The keys that opened the requester are not text for its fields: what they queued is
    // dropped, and so is what they queue while they are held.
    flushKeyQueue();
    openingKeysHeld_ = keyHeld();
    // 4.
    g_requesterFirstFrame = 0;
    thumbTop = 14;
    thumbLength = 32;
    thumbDragging = 0;
    // 5.
    clearWidgets();
    tree->pressedDrive = tree->releasedDrive = nullptr;
    setIconButton(RequesterCancel, 736, 536, "Cancel");
    // 6-8. The start folder, the page and the name by purpose.
    const RequesterPurpose* row = findRequesterPurpose(app->requesterPurpose);
    name[0] = '\0';
    app->hasFileName = 0;
    if (row != nullptr) {
        requesterStartFolder(path, sizeof path, *row, projectDirectory, app->projectsRoot,
                             app->projectName);
        if (row->purpose == CmdSaveAs) copyBounded(name, sizeof name, app->animationName);
        if (row->presetName != nullptr && !row->presetAfterEnter)
            copyBounded(name, sizeof name, row->presetName);
        g_pageGraph.setCurrent(row->startPage);
        if (RequesterPage* page = g_pageGraph.currentPage()) page->enter(nullptr);
        setPathField(path);
        if (row->presetName != nullptr && row->presetAfterEnter)
            copyBounded(name, sizeof name, row->presetName);
        if (row->title != nullptr)
            copyBounded(g_requesterTitle, sizeof g_requesterTitle, row->title);
    }
    // 9. The start folder opened; the field shows what was found of it. Every file is probed
    // anew in this opening.
    probeRound_ = tree->newProbeRound();
    const bool opened = openPath(path);
    showSelectedFolder();
    // 10. The selected folder read again from the disk, unless the opening of the path has
    // just read it.
    if (!opened && tree->selectedDirectory != nullptr)
        tree->expandDirectory(tree->selectedDirectory, ReadMode::InSteps);
    // 11.
    layoutRows();
    scrollToSelection(tree->selectedDirectoryY);
}

void FileRequester::showSelectedFolder() {
    char folder[kRequesterTextBytes];
    if (tree->selectedDirectory != nullptr &&
        nodePath(folder, sizeof folder, tree->selectedDirectory)) {
        copyBounded(path, sizeof path, folder);
    } else if (tree->selectedDrive != nullptr) {
        std::snprintf(path, sizeof path, "%c:\\", tree->selectedDrive->name[0]);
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
    stepWork.begin();
    if (g_redrawAll) {
        addDirtyRect(0, 0, 800, 600, true);
        g_redrawAll = 0;
    }
    if (g_requesterFirstFrame) open();
    if (openingKeysHeld_) {
        openingKeysHeld_ = keyHeld();
        if (openingKeysHeld_) flushKeyQueue();
    }
    dropKeysForNoField();
    // 2.
    processWidgets(false);
    // 3.
    if (!thumbDragging) updateScrollbar();
    drawScrollbar();
    // 4. A pending toggle keeps the rows it was pressed and released on.
    EntryNode* const keptPressed = tree->pressedDirectory;
    EntryNode* const keptReleased = tree->releasedDirectory;
    // 5. The rows, shown only in the list area.
    saveScreenStrips();
    ListView view;
    view.scroll = scroll;
    view.togglePending = toggleDirectoryPending != 0;
    view.toggleCountdown = toggleCountdown;
    ListPointer pointer;
    pointer.x = pointerX;
    pointer.y = pointerY;
    pointer.button = g_mouseButton != 0;
    pointer.previousButton = previousButton != 0;
    pointer.nowX = g_mouseX;
    pointer.nowY = g_mouseY;
    pointer.thumbDragging = thumbDragging != 0;
    drawDriveRows(*app, *tree, view, pointer);
    restoreScreenStrips();
    // 6.
    app->drawText(g_requesterTitle, 8, 1);
    // 7.
    runScrollbarButtons();
    // 8. Presses on folder rows wait until the pending toggle is done.
    if (toggleDirectoryPending) {
        tree->pressedDirectory = keptPressed;
        tree->releasedDirectory = keptReleased;
    }
    // A worker, an alert or a blank page is at work: drives and folders take no clicks, so
    // nothing a page holds is freed under it.
    if (!currentPageTakesTreeClicks()) {
        tree->pressedDrive = tree->releasedDrive = nullptr;
        if (!toggleDirectoryPending) tree->pressedDirectory = tree->releasedDirectory = nullptr;
    }
    probeClickedRow();
    // 9. The list, the scrollbar and the title are repainted from the background next step.
    addDirtyRect(0, 0, 800, 550, false);
    // 10-12.
    if (tree->pressedDirectory != nullptr && tree->pressedDirectory == tree->releasedDirectory &&
        !toggleDirectoryPending) {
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
    if (id == RequesterCancel || g_keyDown[KeyEsc] != 0) {
        g_keyDown[KeyEsc] = 0;
        close();
        return 0;
    }
    // 19.
    if (id == RequesterPathField) runPathField(text != nullptr ? text : "");
    // 20.
    if (page != nullptr) page->onEvent(id, value, text);
    // 21.
    if (tree->selectedEntry != nullptr) tree->selectedDirectory = tree->selectedEntry->parent;
    // 22.
    previousButton = g_mouseButton;
    // 23.
    if (g_requesterDone) {
        close();
        return 0;
    }
    // What is left of a big folder: read and probed after the step's own work, and shown in
    // the next step.
    fillOn();
    return 1;
}

bool FileRequester::working() const {
    if (!isOpen()) return false;
    if (g_keyQueueCount > 0 && textFieldFocused()) return true;
    if (filling()) return true;
    switch (g_pageGraph.currentId()) {
        case PageAnimationLoading:
        case PageFramesLoading:
        case PageAnimationSaving:
        case PageFramesExporting:
        case PageSoundLoading:
        case PageLayoutLoading:
        case PageLayoutSaving:
        case PageConfigLoading:
        case PageConfigSaving:
        case PageCutoutLoading:
        case PageCutoutSaving:
            return true;
        default:
            return false;
    }
}

bool FileRequester::animating() const {
    return isOpen() && toggleDirectoryPending && toggleCountdown > 0;
}

bool FileRequester::textFieldFocused() const {
    for (int i = 0; i < widgetCount(); ++i) {
        const Widget& w = widgetAt(i);
        if (w.type == WidgetTextField && w.state == 1) return true;
    }
    return false;
}

void FileRequester::dropKeysForNoField() {
    // The requester's own keys (the list's scrolling, Esc) are read from the key table; the
    // queue is only ever text. Keys left in it with no field to take them would otherwise be
    // typed into the next field that is clicked. Dropped before the widgets run, a key that came
    // in the same pass as the click that gives a field the keyboard goes too: no hand types
    // within the frame of its click.
    if (!textFieldFocused()) flushKeyQueue();
}

void FileRequester::runDriveClick() {
    DriveNode* const drive = tree->pressedDrive;
    if (drive == nullptr || drive != tree->releasedDrive) return;
    if (!drive->expanded) {
        tree->selectedDrive = drive;
        probeFiles_.dropReadAhead();
        tree->expandDrive(drive, ReadMode::InSteps);
        char root[8];
        std::snprintf(root, sizeof root, "%c:\\", drive->name[0]);
        setPathField(root);
        setNameField("");
    } else {
        tree->selectedDrive = nullptr;
        tree->collapseDrive(drive);
        tree->selectedEntry = nullptr;
        pickedName[0] = '\0';
    }
    tree->pressedDrive = tree->releasedDrive = nullptr;
    layoutRows();
    toggleDirectoryPending = 0;
    scrollToSelection(tree->selectedDriveBottom);
}

void FileRequester::runDirectoryToggle() {
    EntryNode* const node = tree->pressedDirectory;
    if (node == nullptr || node != tree->releasedDirectory || !toggleDirectoryPending ||
        toggleCountdown != 0)
        return;
    tree->selectedDirectory = node;
    if (node->entry.expanded) {
        tree->collapseDirectory(node);
    } else {
        probeFiles_.dropReadAhead();
        tree->expandDirectory(node, ReadMode::InSteps);
    }
    tree->selectedEntry = nullptr;
    pickedName[0] = '\0';
    char folder[kRequesterTextBytes];
    if (nodePath(folder, sizeof folder, node)) copyBounded(path, sizeof path, folder);
    setPathField(path);
    setNameField("");
    tree->pressedDirectory = tree->releasedDirectory = nullptr;
    layoutRows();
    toggleDirectoryPending = 0;
    scrollToSelection(tree->selectedDirectoryY);
}

void FileRequester::runListKeys() {
    struct KeyRow {
        int code;
        ListKey key;
    };
    static constexpr KeyRow kKeys[] = {
        {KeyDown, ListKey::Down},         {KeyUp, ListKey::Up},
        {KeyHome, ListKey::Home},         {KeyEnd, ListKey::End},
        {KeyPageDown, ListKey::PageDown}, {KeyPageUp, ListKey::PageUp},
    };
    const bool ctrl = g_keyDown[KeyCtrl] != 0;
    for (const KeyRow& row : kKeys) {
        if (g_keyDown[row.code] == 0) continue;
        g_keyDown[row.code] = 0;
        scroll = scrollForKey(row.key, ctrl, scroll, tree->listHeight);
    }
}

// Enter in the path field: the typed folder is opened and becomes the requester's folder as
// well as the field's text, so that the pages load from and save to what the field shows. A
// path that cannot be opened puts the field back to the folder that stays selected.
void FileRequester::runPathField(const char* text) {
    if (openPath(text)) {
        showSelectedFolder();
        layoutRows();
        scrollToSelection(tree->selectedDirectoryY);
        return;
    }
    char folder[kRequesterTextBytes];
    if (tree->selectedDirectory != nullptr &&
        nodePath(folder, sizeof folder, tree->selectedDirectory)) {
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
    skin->drawPart(atlasRect(AtlasArrow));
    addDirtyRect(pointerX > 16 ? pointerX - 16 : 0, pointerY > 16 ? pointerY - 16 : 0, 32, 33,
                 false);
}

void FileRequester::close() {
    // 1. The page's leave ends any work in progress.
    if (RequesterPage* page = g_pageGraph.currentPage()) page->leave();
    // 2.
    app->redrawCanvas();
    // 3. A folder left half read is collapsed: the next opening reads it again.
    tree->stopReading();
    probeFiles_.dropReadAhead();
    tree->restoreSavedFolder();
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
    if (node != nullptr && node->entry.isTall() && node == tree->lastClickedEntry &&
        g_ticker.tickCount < 50) {
        pickRequested = 1;
        tree->lastClickedEntry = nullptr;
        return;
    }
    tree->lastClickedEntry = node;
    g_ticker.tickCount = 0;
}
