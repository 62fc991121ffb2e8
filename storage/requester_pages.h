#pragma once
// What the requester's pages share: the page base with the requester it works on, the entry
// click of the chooser pages, the alert icon, the notes a page passes along a link, and the
// worker pages' lifecycle.

#include <cstdint>
#include <string>

#include "formats/page_graph.h"
#include "formats/requester_paths.h"
#include "storage/file_requester.h"
#include "storage/job_status.h"

// The kinds a page takes in the entry click: an animation (frame count above 0), or the kind
// the probe of the purpose gave.
enum class PageKind : int32_t {
    Any = -1,
    Animation = 0,
    Sound = 1,
    Cutout = 2,
    Configuration = 3,
    Picture = 4,
};

// Link data of the alert pages: this record's address asks "File exists, overwrite?"; a
// FailureNote reports "Error saving file!" with its reason; anything else reports the error
// alone.
extern const int32_t kOverwriteQuestion;
// Why a typed name makes no file to work on.
extern const char* const kNameTooLong;
extern const char* const kPathTooLong;
extern const char* const kNoNameToLoad;
extern const char* const kNoNameToSave;
struct FailureNote {
    char reason[kRequesterTextBytes];
};

class RequesterPageBase : public RequesterPage {
public:
    explicit RequesterPageBase(FileRequester& requester) : req(requester) {}
    bool enter(void*) override { return true; }
    bool update() override { return true; }
    bool onEvent(int32_t, int32_t, const char*) override { return true; }
    bool leave() override { return true; }

protected:
    static bool isOfKind(const EntryNode* node, PageKind kind);
    // The page's usual frame: widgets cleared, Cancel, the screen marked dirty.
    void startPage();
    // The fields and labels of the chooser pages.
    void addPathAndName(const char* folder, const char* fileName, int nameWidth);
    // Takes a name typed into Filename as the requester's file name. One too long for the
    // requester's buffers is not cut into another file's name: the file name is left empty and
    // marked too long, so that the worker says so.
    void takeTypedName(const char* typed);
    // The alert icon, every step of the error and alert pages.
    void drawAlertIcon();
    // The error pages' body: the OK button, the message (label `labelId`) and, when a reason is
    // given, the reason under it (kept in `kept`) in up to four lines that fit beside the OK
    // button (labels `labelId` + 1 on), shortened with "..." when even they are too few.
    void showFailure(int32_t labelId, const char* message, const char* reason, char* kept,
                     size_t keptBytes);
    // A worker that failed ends on its blank end page, which keeps the failure's widgets
    // (RequesterFailure, the reason's lines from RequesterFailureReason on, and OK; the reason
    // kept in `kept`). Gives what
    // following the link gives.
    bool endOnBlankPage(const char* message, const char* reason, char* kept, size_t keptBytes);
    // A save that failed goes to its alert page (link `link`), which says "Error saving file!"
    // with the reason, carried in `note`.
    bool goToAlertPage(const char* reason, FailureNote& note, int32_t link = 0);
    // Closes the requester, the canvas repainted behind it.
    void closeRequester();
    // The full path of the file a worker reads or writes: the requester's file name (what was
    // typed into Filename, or the name of the row clicked, which fills it) with the extension
    // appended unless it ends with it (none when null), in the requester's folder. Null when the
    // path is made; otherwise why not: `noName` when there is no name, or that the name or the
    // whole path is too long.
    const char* fileTarget(const char* extension, char* path, size_t capacity,
                           const char* noName) const;
    // The same for a file name already made from the requester's file name.
    const char* pathInFolder(const char* fileName, char* path, size_t capacity,
                             const char* noName) const;

    FileRequester& req;
};

// The start pages on which the name in Filename is what loads or saves. A click on a row the
// page can take (a file of its kind, which it would act on by that row's name) lights the row
// and fills the fields with the row's folder and name; a click on any other row changes
// nothing. The lit row then follows Filename: a name edited to another drops the light, or
// lights the row of the file the name now names.
class ChooserPage : public RequesterPageBase {
public:
    ChooserPage(FileRequester& requester, PageKind kind, const char* extension)
        : RequesterPageBase(requester), kind_(kind), extension_(extension) {}
    bool enter(void*) override;

protected:
    // The click on a file row of this step, when no directory toggle is pending and the page can
    // take the row: the row is lit (the selected entry), with the double-click test unless
    // doubleClick is false, and gives it; null when there was no such click.
    EntryNode* takeEntryClick(bool doubleClick);
    // The lit row follows the name in Filename: called every step after the entry click; looks
    // again when the name or the folder's rows have changed.
    void followNameField();
    // The name of the file the page's worker acts on for a name typed into Filename: the name
    // with the page's extension appended unless it ends with it. False when there is none.
    virtual bool fileNameFor(const char* typed, char* destination, size_t capacity) const;
    // What Filename shows for a row clicked: its name.
    virtual void nameShownFor(const EntryNode* node, char* destination, size_t capacity) const;
    // Whether the page can take the row: a file of its kind whose name, shown in Filename, names
    // that same file.
    bool takes(const EntryNode* node) const;
    // The listed file of a file name in the selected folder (or the selected drive's root).
    EntryNode* listedFile(const char* fileName) const;
    // The rule that makes a file name of a typed name has changed (another file type chosen):
    // the lit row is looked for again.
    void lookAgain() { seenRows_ = req.tree->rowChanges() - 1; }

    PageKind kind_;
    const char* extension_;

private:
    void placeEntry(const EntryNode* node, const char* shown);
    std::string seenName_;
    uint32_t seenRows_ = 0;
};

// Where a worker's failure shows: the "Error loading file!" page its link 0 leads to, with the
// reason passed along; its blank end page, which keeps the failure's own widgets ("Error
// loading file!" or "Error saving file!" with the reason); or its alert page, which says "Error
// saving file!" with the reason.
enum class FailurePage { LoadError, BlankLoadEnd, BlankSaveEnd, SaveAlert };

// The lifecycle every worker page shares. enter() shows the page with its label and lets the
// worker fix its target (takeTarget), and the work is pending. The first step starts it
// (start), and that step and each after it do a slice of it (step), drawing the progress bar
// while it is Busy, until it is Done (the bar full, then finish, which closes the requester)
// or Failed (cancel, then the failure shows on the worker's FailurePage). leave(), on Cancel,
// Esc or the requester closing, cancels whatever is pending or under way.
class WorkerPage : public RequesterPageBase {
public:
    WorkerPage(FileRequester& requester, const char* label, FailurePage failurePage)
        : RequesterPageBase(requester), label_(label), failurePage_(failurePage) {}
    bool enter(void* data) override;
    bool update() override;
    bool leave() override;

protected:
    // Fixes what the work is on, from the link's data and the requester, when the page enters:
    // nothing clicked or typed later changes it.
    virtual void takeTarget(void*) {}
    // Begins the work in its first step: Busy to go on to its first slice, Failed (through
    // fail) when it cannot begin.
    virtual JobStatus start() { return JobStatus::Busy; }
    // One slice of the work.
    virtual JobStatus step() = 0;
    // Ends work that is under way and releases what it holds; harmless when there is none.
    virtual void cancel() {}
    // The work is done: the requester closes.
    virtual void finish() { closeRequester(); }
    // The progress bar's measure: done of total items, read before each step; no bar while
    // the total is 0.
    virtual uint64_t itemsDone() const { return 0; }
    virtual uint64_t itemsTotal() const { return 0; }

    // Notes why the work failed, for the failure page; gives Failed. The reason is shown as it
    // is, after cancel: it must stay as it is until then (a constant, or text the page or
    // the reader or writer that failed keeps).
    JobStatus fail(const char* reason);
    // The progress bar under the label: done of total, across the screen.
    static void drawProgress(uint64_t done, uint64_t total);

private:
    bool showWorkerFailure();

    const char* label_;
    FailurePage failurePage_;
    const char* failure_ = nullptr;
    char kept_[kRequesterTextBytes] = {};
    FailureNote note_ = {};
    bool pending_ = false;
    bool started_ = false;
};

// The page makers of the requester's areas: each gives the page for an id it knows, else null.
RequesterPage* createLoadPage(int32_t id, FileRequester& requester);
RequesterPage* createSavePage(int32_t id, FileRequester& requester);
// Animation, cutout and configuration workers.
RequesterPage* createFileWorkerPage(int32_t id, FileRequester& requester);
// The sound loading worker.
RequesterPage* createSoundWorkerPage(int32_t id, FileRequester& requester);
// The layout picture workers.
RequesterPage* createPictureWorkerPage(int32_t id, FileRequester& requester);
// Export Frames and the numbered-frame workers.
RequesterPage* createFramesWorkerPage(int32_t id, FileRequester& requester);
// Set Project and New Project.
RequesterPage* createProjectPage(int32_t id, FileRequester& requester);
