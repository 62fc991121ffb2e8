// The requester's life: construction with its tree and pages, the opening by purpose, one step,
// and the close that gives the process its drive and folder back.

#include "storage/file_requester.h"

#include <cstdio>
#include <cstring>

#include "app/application.h"
#include "engine/key_codes.h"
#include "formats/list_rows.h"
#include "formats/page_graph.h"
#include "formats/requester_scroll.h"
#include "platform/dir_lister.h"
#include "platform/host/clock.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/picture.h"
#include "platform/screen.h"
#include "platform/ticker.h"
#include "storage/requester_rows.h"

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
    // The machine with its drives; the tree keeps the drive and folder of this moment,
    // where every close puts the process back.
    projectDirectory[0] = '\0';
    pointerX = input().x;
    pointerY = input().y;
    tree = std::make_unique<DirectoryTree>(source_);
    // The Scratch project's animations. A root without its final separator gets one. The
    // folder is read again at every opening, so its reading is not waited for here.
    char start[kRequesterTextBytes];
    stepWork.begin();
    probeRound_ = tree->newProbeRound();
    if (folderWith(start, sizeof start, app->files.projectsRoot, "Scratch", "\\anims"))
        openPath(start);
    layoutRows();
    tree->stopReading();
    // Widgets draw from the shared atlas.
    useDefaultSkin();
    // The pages, registered and linked as the page table gives.
    registerSystemPages(pageGraph, pageFor, this);
    for (int i = 0; i < pageGraph.count() && pageCount_ < 64; ++i)
        pages_[pageCount_++] = pageGraph.entry(i).page;
    // The process goes back to the drive and folder it had.
    tree->restoreSavedFolder();
}

FileRequester::~FileRequester() {
    pageGraph.reset();
    for (int i = 0; i < pageCount_; ++i) delete pages_[i];
}

InputRecord& FileRequester::input() { return app->input(); }

const InputRecord& FileRequester::input() const { return app->input(); }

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
    // A page that opens a folder leaves the scroll as it is; an opening or a typed path places
    // it anew.
    scrollPlace_ = ScrollPlace::None;
    return tree->openPath(path, ReadMode::InSteps);
}

bool FileRequester::filling() const {
    return tree->isReading() || tree->probesPending() || !tree->layoutCurrent();
}

void FileRequester::layoutRows() {
    PurposeProber prober(app->files.requesterPurpose, probeFiles_);
    tree->readOn(stepWork);
    tree->layoutRows(prober, probeRound_, stepWork);
    probeFiles_.forget();
}

void FileRequester::fillOn() {
    if (!filling()) return;
    // The step's own work (drawing, a click) is done: the filling has its own few
    // milliseconds, so that it goes on however long the rest of the step took.
    stepWork.begin();
    PurposeProber prober(app->files.requesterPurpose, probeFiles_);
    if (tree->readOn(stepWork) || !tree->layoutCurrent())
        tree->layoutRows(prober, probeRound_, stepWork);
    // The rows in view first: from just above the list area to its bottom, in list y.
    tree->probeOn(prober, probeRound_, stepWork, scroll - 16, scroll + kListBottom);
    if (!tree->layoutCurrent()) tree->layoutRows(prober, probeRound_, stepWork);
    probeFiles_.forget();
    followSelection();
    if (scrollPlace_ == ScrollPlace::None) keepListInView();
}

void FileRequester::keepListInView() {
    const int32_t end = scrollEnd(tree->listHeight);
    if (followEnd_) {
        scroll = end;
    } else if (scroll > end) {
        scroll = end;
        clampTop(scroll);
    }
}

void FileRequester::noteScrolledByHand(bool toTheEnd) {
    followEnd_ = toTheEnd;
    // The selection is no longer followed either: the list stays where the animator put it.
    scrollPlace_ = ScrollPlace::None;
}

void FileRequester::probeClickedRow() {
    EntryNode* const file = tree->releasedFile;
    if (file == nullptr || file != tree->pressedFile || !file->entry.awaitingProbe) return;
    PurposeProber prober(app->files.requesterPurpose, probeFiles_);
    tree->probeNow(prober, probeRound_, file);
    probeFiles_.forget();
}

void FileRequester::installPalette() {
    uint8_t colours[256 * 3];
    g_screen.getPalette(colours, 0, 256);
    for (const auto& entry : kRequesterColours) std::memcpy(colours + entry[0] * 3, entry + 1, 3);
    g_screen.setPalette(colours, 0, 256);
}

void FileRequester::scrollToSelection(ScrollPlace place) {
    const int32_t y = place == ScrollPlace::SelectedDriveEnd ? tree->selectedDriveBottom
                                                             : tree->selectedDirectoryY;
    scroll = y - 32;
    clampTop(scroll);
    clampEnd(scroll, tree->listHeight);
    scrollPlace_ = filling() ? place : ScrollPlace::None;
    placedScroll_ = scroll;
    followEnd_ = false;
}

void FileRequester::followSelection() {
    if (scrollPlace_ == ScrollPlace::None) return;
    // Scrolled since by the keys or the scrollbar: the list stays where the animator put it.
    if (scroll != placedScroll_) {
        scrollPlace_ = ScrollPlace::None;
        return;
    }
    scrollToSelection(scrollPlace_);
}

void FileRequester::open() {
    // Nothing picked or done yet, and no press carried in from the desk.
    pickRequested = 0;
    tree->selectedEntry = nullptr;
    input().button = 0;
    done_ = false;
    installPalette();
    // The drive list and the folder rows from the top, no toggle pending, all drawn anew.
    tree->selectedDriveBottom = 0;
    tree->selectedDirectoryY = 0;
    toggleDirectoryPending = 0;
    toggleCountdown = 0;
    addDirtyRect(0, 0, 800, 600, true);
    // The keys that opened the requester are not text for its fields: what they queued is
    // dropped, and so is what they queue while they are held.
    flushKeyQueue(input().keys);
    openingKeysHeld_ = keyHeld();
    // Opened: the scrollbar's thumb at the top, not held.
    closed_ = false;
    thumbTop = 14;
    thumbLength = 32;
    thumbDragging = 0;
    // The widgets made anew, with the Cancel button.
    clearWidgets();
    tree->pressedDrive = tree->releasedDrive = nullptr;
    setIconButton(RequesterCancel, 736, 536, "Cancel");
    // The start folder, the page and the name by purpose.
    const RequesterPurpose* row = findRequesterPurpose(app->files.requesterPurpose);
    name[0] = '\0';
    nameTooLong = false;
    app->files.hasFileName = 0;
    if (row != nullptr) {
        requesterStartFolder(path, sizeof path, *row, projectDirectory, app->files.projectsRoot,
                             app->files.projectName);
        if (row->purpose == CmdSaveAs) copyBounded(name, sizeof name, app->files.animationName);
        if (row->presetName != nullptr && !row->presetAfterEnter)
            copyBounded(name, sizeof name, row->presetName);
        pageGraph.setCurrent(row->startPage);
        if (RequesterPage* page = pageGraph.currentPage()) page->enter(nullptr);
        setPathField(path);
        if (row->presetName != nullptr && row->presetAfterEnter)
            copyBounded(name, sizeof name, row->presetName);
        if (row->title != nullptr) copyBounded(title_, sizeof title_, row->title);
    }
    // The start folder opened; the field shows what was found of it. Every file is probed
    // anew in this opening.
    probeRound_ = tree->newProbeRound();
    const bool opened = openPath(path);
    showSelectedFolder();
    // The selected folder read again from the disk, unless the opening of the path has
    // just read it.
    if (!opened && tree->selectedDirectory != nullptr)
        tree->expandDirectory(tree->selectedDirectory, ReadMode::InSteps);
    // The rows laid out with the selected folder in view.
    layoutRows();
    scrollToSelection(ScrollPlace::SelectedDirectory);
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
    switch (pageGraph.currentId()) {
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
    // A full redraw; the opening.
    stepWork.begin();
    if (input().redrawAll) {
        addDirtyRect(0, 0, 800, 600, true);
        input().redrawAll = 0;
    }
    if (closed_) open();
    if (openingKeysHeld_) {
        openingKeysHeld_ = keyHeld();
        if (openingKeysHeld_) flushKeyQueue(input().keys);
    }
    dropKeysForNoField();
    processWidgets(false);
    // The scrollbar follows the list unless its thumb is held.
    if (!thumbDragging) updateScrollbar();
    drawScrollbar();
    // A pending toggle keeps the rows it was pressed and released on.
    EntryNode* const keptPressed = tree->pressedDirectory;
    EntryNode* const keptReleased = tree->releasedDirectory;
    // The rows, shown only in the list area.
    saveScreenStrips();
    ListView view;
    view.scroll = scroll;
    view.togglePending = toggleDirectoryPending != 0;
    view.toggleCountdown = toggleCountdown;
    ListPointer pointer;
    pointer.x = pointerX;
    pointer.y = pointerY;
    pointer.button = input().button != 0;
    pointer.previousButton = previousButton != 0;
    pointer.nowX = input().x;
    pointer.nowY = input().y;
    pointer.thumbDragging = thumbDragging != 0;
    drawDriveRows(*app, *tree, view, pointer);
    restoreScreenStrips();
    // The title.
    app->drawText(title_, 8, 1);
    runScrollbarButtons();
    // Presses on folder rows wait until the pending toggle is done.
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
    // The list, the scrollbar and the title are repainted from the background next step.
    addDirtyRect(0, 0, 800, 550, false);
    // A click on a folder row toggles it after a short countdown, one toggle at a time.
    if (tree->pressedDirectory != nullptr && tree->pressedDirectory == tree->releasedDirectory &&
        !toggleDirectoryPending) {
        toggleDirectoryPending = 1;
        toggleCountdown = 10;
    }
    if (toggleDirectoryPending && toggleCountdown > 0) --toggleCountdown;
    runDriveClick();
    runDirectoryToggle();
    runListKeys();
    // The current page's own step.
    RequesterPage* const page = pageGraph.currentPage();
    if (page != nullptr) page->update();
    // The pointer, and where it is for the next step.
    drawPointer();
    // The step's widget event, if any.
    int32_t id = 0;
    int32_t value = 0;
    const char* text = nullptr;
    popEvent(&id, &value, &text);
    // Cancel or Esc: the page is left without its event.
    if (id == RequesterCancel || input().keys.down[KeyEsc] != 0) {
        input().keys.down[KeyEsc] = 0;
        close();
        return 0;
    }
    if (id == RequesterPathField) runPathField(text != nullptr ? text : "");
    // The page sees the event (id 0 when there was none).
    if (page != nullptr) page->onEvent(id, value, text);
    // The selected entry's folder is the selected folder.
    if (tree->selectedEntry != nullptr) tree->selectedDirectory = tree->selectedEntry->parent;
    // The button as this step saw it, for the next step's press and release.
    previousButton = input().button;
    // A page that has finished closes the requester.
    if (done_) {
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
    if (input().keys.count > 0 && textFieldFocused()) return true;
    if (filling()) return true;
    switch (pageGraph.currentId()) {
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
    if (!textFieldFocused()) flushKeyQueue(input().keys);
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
    scrollToSelection(ScrollPlace::SelectedDriveEnd);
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
    scrollToSelection(ScrollPlace::SelectedDirectory);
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
    const bool ctrl = input().keys.down[KeyCtrl] != 0;
    for (const KeyRow& row : kKeys) {
        if (input().keys.down[row.code] == 0) continue;
        input().keys.down[row.code] = 0;
        scroll = scrollForKey(row.key, ctrl, scroll, tree->listHeight);
        // End, and the keys that go down as far as the list goes, leave it at its end.
        const bool down =
            row.key == ListKey::End || row.key == ListKey::PageDown || row.key == ListKey::Down;
        noteScrolledByHand(down && scroll >= scrollEnd(tree->listHeight));
    }
}

// Enter in the path field: the typed folder is opened and becomes the requester's folder as
// well as the field's text, so that the pages load from and save to what the field shows. A
// path that cannot be opened puts the field back to the folder that stays selected.
void FileRequester::runPathField(const char* text) {
    if (openPath(text)) {
        showSelectedFolder();
        layoutRows();
        scrollToSelection(ScrollPlace::SelectedDirectory);
        return;
    }
    char folder[kRequesterTextBytes];
    if (tree->selectedDirectory != nullptr &&
        nodePath(folder, sizeof folder, tree->selectedDirectory)) {
        copyBounded(path, sizeof path, folder);
    } else if (!folderWith(path, sizeof path, app->files.projectsRoot, "Scratch", "\\")) {
        copyBounded(path, sizeof path, "c:\\");
    }
    setPathField(path);
}

void FileRequester::drawPointer() {
    if (input().mouseFocus && drawArrowPointer(app->skin(), pointerX, pointerY))
        addDirtyRect(pointerX > 16 ? pointerX - 16 : 0, pointerY > 16 ? pointerY - 16 : 0, 32, 33,
                     false);
    pointerX = input().x;
    pointerY = input().y;
}

void FileRequester::close() {
    // The page's leave ends any work in progress.
    if (RequesterPage* page = pageGraph.currentPage()) page->leave();
    app->redrawCanvas();
    // A folder left half read is collapsed: the next opening reads it again.
    tree->stopReading();
    probeFiles_.dropReadAhead();
    tree->restoreSavedFolder();
    // The next opening starts afresh, with an empty input field.
    closed_ = true;
    app->dialogs.inputField.text[0] = '\0';
    app->dialogs.inputField.length = 0;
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
