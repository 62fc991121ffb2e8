#pragma once
// The program's own full-screen file dialog, drawn over the requester background picture. The
// load and save commands open it by purpose (screen mode 11; the setup screen's Save As opens it
// in mode 16); the Application's step calls run() once a step until it gives 0.
//
// The screen, top to bottom: the title; the list of the machine, its drives and the folders and
// files of the tree (screen rows 14..451) with the scrollbar in the 16-pixel column at its left;
// the current page's widgets, Cancel at (736, 536), the path field at (64, 552) and the name
// field at (64, 584).
//
// The object's parts:
//   file_requester.cpp        construction, opening by purpose, the step, the close
//   requester_scrollbar.cpp   the scrollbar, its thumb drag, the screen strips
//   formats/directory_tree.h   the tree: drives and folders read, expanded, collapsed
//   requester_rows.cpp        the rows: drawing and hit tests
//   requester_pages*.cpp      the pages of the page graph

#include <cstddef>
#include <cstdint>
#include <memory>

#include "app/file_services.h"
#include "formats/directory_tree.h"
#include "formats/page_graph.h"
#include "formats/requester_paths.h"
#include "platform/gui_screen.h"
#include "storage/requester_disk.h"

class Application;
struct InputRecord;
class RequesterPage;

// The requester's widgets by the ids their events carry. The requester and its pages build
// them and answer their events; pages that are never shown together use one id for the widget
// in the same place.
enum RequesterWidget : int32_t {
    RequesterCancel = 2,  // Cancel at (736, 536); OK on the pages that only report
    RequesterPathField = 4,
    RequesterNameField = 5,
    // The alert page: No, Yes, and the question or failure where the page's button would be.
    RequesterAlertNo = 101,
    RequesterAlertYes = 102,
    RequesterAlertText = 103,
    RequesterAlertReason = RequesterAlertText + 1,
    // The page's own button at (0, 536): Save, Load, Set, New, or Cancel while there is nothing
    // to do.
    RequesterAction = 103,
    RequesterLoadAnimation = 203,
    RequesterLoadLayout = 303,
    RequesterSaveAnimation = 503,
    RequesterPathLabel = 206,
    RequesterNameLabel = 207,
    RequesterFileTypeLabel = 208,
    RequesterFileType = 210,
    RequesterNumberingLabel = 211,
    RequesterNumbering = 212,
    // The Load Animation page's check boxes.
    RequesterAppend = 214,
    RequesterScaleSmooth = 215,  // "Scale to fit (good quality but slow)"
    RequesterScaleFast = 216,    // "Scale to fit (low quality but fast)"
    RequesterCropCentre = 217,
    // The Export Frames page's numbers.
    RequesterFromLabel = 308,
    RequesterToLabel = 309,
    RequesterFrom = 310,
    RequesterTo = 311,
    RequesterExportAtLabel = 312,
    RequesterExportAt = 313,
    RequesterProgress = 1001,  // "... Please wait..." while a worker runs
    // A failure, or a refused name, and the reason under it.
    RequesterFailure = 1102,
    RequesterFailureReason = RequesterFailure + 1,
};

// The options the Load Animation page passes to its worker.
struct LoadOptions {
    uint8_t fillMissing;
    uint8_t append;
    int32_t importAt;
    int32_t from;
    int32_t through;
    int32_t scaleMode;  // 0 crop or centre, 1 scale bilinear, 2 scale nearest
};
// The export file type that Save Layout and the Export Frames page pass on.
struct ExportOptions {
    uint8_t includeClones;
    char fileType[16];
};
// What a frame export writes besides its file type (the requester's exportOptions): the frames
// (1-based), the first file number and the digits it is printed with, and whether clones are
// written.
struct FrameNumbers {
    uint8_t includeClones;
    int32_t numberDigits;
    int32_t from;
    int32_t to;
    int32_t firstNumber;
};

class FileRequester : public GuiScreen, public FileWindow {
public:
    explicit FileRequester(Application* app);
    // The pages and the tree go with the requester.
    ~FileRequester() override;

    void drawBackground(int x, int y, int w, int h) override;
    // One step: 1 while the requester stays open, 0 in the step in which it closes.
    int32_t run() override;
    // Closes at once from outside (the exit dialog): the current page's leave ends its work,
    // the drive and folder go back. Nothing when the requester is not open.
    void closeFromOutside() override;
    bool isOpen() const { return !closed_; }
    // A page that has finished asks for the close; the requester closes at the end of the step.
    void finishAtStepEnd() { done_ = true; }
    // The title of the current opening; a single blank before the first.
    const char* title() const { return title_; }

    // How the main loop is to follow a step. A worker page at its work, or typed keys waiting
    // for the field that has the keyboard (it takes one a step), want the next step at once, so
    // that a load or a save keeps its speed. A pending folder click blinks its row for a number
    // of steps, which must come at the display's pace even when nothing else happens. Otherwise
    // nothing changes on the screen until the animator acts.
    bool working() const override;
    bool animating() const override;
    // A text field has the keyboard.
    bool typing() const override { return isOpen() && textFieldFocused(); }
    // Folders are still being read, or files probed: the list fills a part in each step.
    bool filling() const;

    // The double-click test of the pages: the same animation, sound, cutout, configuration or
    // picture entry clicked twice within 50 ticks sets pickRequested.
    void noteEntryClick(EntryNode* node);

    // Every row placed and every file probed for the current purpose, as far as this step's
    // work allows: what is left is read and probed in the steps that follow.
    void layoutRows();
    // Opens a path in the tree (the tree's openPath); the folder it ends in is read in steps.
    bool openPath(const char* path);
    bool nodePath(char* destination, size_t capacity, const EntryNode* node) const {
        return tree->nodePath(destination, static_cast<int>(capacity), node);
    }

    // The field texts the requester sets itself (the path and the name field).
    void setPathField(const char* text);
    void setNameField(const char* text);

    Application* app;
    // The input of the step that runs the requester: the Application's.
    InputRecord& input();
    const InputRecord& input() const;
    // The tree of the disks with the selection and the rows pressed and released; it lives as
    // long as the requester, from one opening to the next.
    std::unique_ptr<DirectoryTree> tree;
    uint8_t pickRequested = 0;
    uint8_t toggleDirectoryPending = 0;
    int32_t toggleCountdown = 0;
    int32_t pointerX = 0;
    int32_t pointerY = 0;
    int32_t scroll = 0;
    char name[kRequesterTextBytes] = {};
    // The name typed last was too long for `name`, which is then empty: the workers say so.
    bool nameTooLong = false;
    char path[kRequesterTextBytes] = {};
    char pickedName[kRequesterTextBytes] = {};
    int32_t previousButton = 0;
    char projectDirectory[kRequesterTextBytes] = {};
    int32_t thumbTop = 14;
    int32_t thumbLength = 32;
    int32_t thumbDragging = 0;

    // The work of reading folders and probing files that one step may do: a few milliseconds,
    // so that the window answers the animator while a big folder fills, and at most `pieces`
    // pieces (tests set it to see a folder fill over several steps).
    struct StepWork final : WorkBudget {
        uint32_t milliseconds = 12;
        uint32_t pieces = UINT32_MAX;
        void begin();
        bool allows() override;

    private:
        uint32_t start_ = 0;
        uint32_t left_ = 0;
    };
    StepWork stepWork;

    // What the load and export pages pass along their links to their workers; kept from one
    // opening to the next.
    LoadOptions loadOptions = {0, 0, 1, 0, 0, 0};
    ExportOptions exportOptions = {0, "TGA"};
    // What the Export Frames page sets and its worker writes by.
    FrameNumbers frameNumbers = {1, 4, 1, 1, 1};
    // The lines of a failure's reason that the failure labels show. Only one failure shows at a
    // time (every page clears the widgets before it shows one), so they are kept in one place.
    static constexpr int kFailureLineCount = 4;
    char failureLines[kFailureLineCount][kRequesterTextBytes] = {};

    // The requester's pages under their ids with their links, and the page that is current.
    PageGraph pageGraph;

private:
    void open();
    void close();
    void installPalette();
    void updateScrollbar();
    void drawScrollbar();
    void saveScreenStrips();
    void restoreScreenStrips();
    void runScrollbarButtons();
    void runDriveClick();
    void runDirectoryToggle();
    void runListKeys();
    void runPathField(const char* text);
    // The pointer where the previous step saw it; then takes where it is now.
    void drawPointer();
    // Where an opening, a folder or drive click or a typed path puts the list: the row of the
    // selected folder, or the end of the selected drive, 32 pixels below the top of the area,
    // and not past the list's end.
    enum class ScrollPlace { None, SelectedDirectory, SelectedDriveEnd };
    void scrollToSelection(ScrollPlace place);
    // The list that such a scroll was chosen on may still be filling: the rows that come in
    // change its height and may move the selection. The scroll is chosen again after each
    // layout, so that the filled list shows as it would have had it been read at once, until
    // the animator scrolls it himself.
    void followSelection();
    // Reads and probes on for this step's work, and lays the rows out again where they moved.
    void fillOn();
    // The rows that come in, and the probes that find a file to be of no kind (its row then
    // shrinks), change the list's height under the scroll: a list the animator put at its end
    // (End, Page Down or the scrollbar down to the end) stays at its end, with the rows that
    // come, and any other scroll stays within the list, so that the list never shows empty.
    void keepListInView();
    // Notes whether a scroll of the animator's left the list at its end.
    void noteScrolledByHand(bool toTheEnd);
    // A file row clicked while it waits for its probe is probed at once, so that the page sees
    // what the file is.
    void probeClickedRow();
    // The path field and the folder path show what is selected: the folder, else the drive's
    // root, else "c:\".
    void showSelectedFolder();
    // Drives and folders take no clicks while a worker, an alert or a blank page is current.
    bool currentPageTakesTreeClicks() const;
    // Keys meant for a text field: those pressed while no field has the keyboard are dropped at
    // the start of each step, and so is every press while the keys held at the opening (the
    // one that opened the requester, repeating) are still down.
    void dropKeysForNoField();
    bool textFieldFocused() const;

    DirListerSource source_;
    HostProbeFiles probeFiles_;
    RequesterPage* pages_[64] = {};
    int pageCount_ = 0;
    bool openingKeysHeld_ = false;
    // The place the scroll follows while the list fills, and the scroll it gave last.
    ScrollPlace scrollPlace_ = ScrollPlace::None;
    int32_t placedScroll_ = 0;
    // The animator put the list at its end: it follows the end while the list fills.
    bool followEnd_ = false;
    // The round of probes of the current opening: every file is probed once in an opening.
    uint32_t probeRound_ = 0;
    // True while the requester is closed: its next run() opens it.
    bool closed_ = true;
    // Set by a page to close the requester; cleared at each opening.
    bool done_ = false;
    char title_[kRequesterTextBytes] = " ";
    // Where the pointer and the thumb were when the thumb drag began.
    int32_t thumbDragStartY_ = 0;
    int32_t thumbDragStartTop_ = 0;
    // The screen rows above and below the list (0..13 and 452..499), which the rows may draw
    // into: saved before the list is drawn and put back after.
    uint8_t savedTopStrip_[14 * 800] = {};
    uint8_t savedBottomStrip_[48 * 800] = {};
};

// The page objects of the system, one for each id of the page table; made by the requester.
RequesterPage* createRequesterPage(int32_t id, FileRequester& requester);
