// The parts of the pages that every page family uses.

#include <cstring>
#include <string>
#include <vector>

#include "app/application.h"
#include "engine/picture_pieces.h"
#include "formats/text_lines.h"
#include "platform/picture.h"
#include "storage/requester_pages.h"
#include "storage/requester_rows.h"

namespace {

// The reason of a failure under its message: lines from (350, 556), 10 rows apart, ending
// before the OK button at x 736 and the last above the window's bottom.
constexpr int kFailureLineWidth = 736 - 350 - 6;
constexpr int kFailureFirstLineY = 556;
constexpr int kFailureLineStep = 10;
constexpr int kFailureLineCount = FileRequester::kFailureLineCount;

constexpr int kProgressColour = 63;

}  // namespace

const int32_t kOverwriteQuestion = 1;
const char* const kNameTooLong = "The name is too long.";
const char* const kPathTooLong = "The path is too long.";
const char* const kNoNameToLoad = "There is no file name to load.";
const char* const kNoNameToSave = "There is no file name to save under.";

// Null rows and directories are never of any kind. Any takes every file. Animation goes by frame
// count alone, whatever the kind. Every other kind compares the entry's kind with the enum's
// value, so Picture matches an entry whose kind is 4.
bool RequesterPageBase::isOfKind(const EntryNode* node, PageKind kind) {
    if (node == nullptr || node->entry.isDirectory) return false;
    switch (kind) {
        case PageKind::Any:
            return true;
        case PageKind::Animation:
            return node->entry.frames > 0;
        default:
            return node->entry.kind == static_cast<int32_t>(kind);
    }
}

bool ChooserPage::enter(void*) {
    // What Filename and the rows hold as the page begins is taken as seen: the first step
    // looks again only when they change.
    const char* shown = req.textFieldText(RequesterNameField);
    seenName_ = shown != nullptr ? shown : "";
    // Set one below the current count, so the first followNameField call finds the rows changed
    // and looks for the lit row once.
    seenRows_ = req.tree->rowChanges() - 1;
    return true;
}

// An empty or null name gives false. Without an extension the name is copied as it is; with one,
// appendExtension adds it only when the name does not already end with it.
bool ChooserPage::fileNameFor(const char* typed, char* destination, size_t capacity) const {
    if (typed == nullptr || typed[0] == '\0') return false;
    if (extension_ == nullptr || extension_[0] == '\0')
        return copyBounded(destination, capacity, typed);
    return appendExtension(destination, capacity, typed, extension_);
}

void ChooserPage::nameShownFor(const EntryNode* node, char* destination, size_t capacity) const {
    copyBounded(destination, capacity, node->entry.name);
}

// A row is taken only when the name shown for it turns back into its own file name, ignoring case.
// With the base nameShownFor, a row "a.ext" on a page whose extension is ".ext" round-trips to
// "a.ext". A row "a.oth" of the right kind becomes "a.oth.ext" and is refused.
bool ChooserPage::takes(const EntryNode* node) const {
    if (!isOfKind(node, kind_)) return false;
    char shown[kRequesterTextBytes];
    char fileName[kRequesterTextBytes];
    nameShownFor(node, shown, sizeof shown);
    return fileNameFor(shown, fileName, sizeof fileName) &&
           namesEqualIgnoringCase(fileName, node->entry.name);
}

// Without a selected folder, the file is looked for among the selected drive's top-level nodes,
// starting from its first. With neither a folder nor a drive, no row is found.
EntryNode* ChooserPage::listedFile(const char* fileName) const {
    const DirectoryTree& tree = *req.tree;
    if (tree.selectedDirectory != nullptr) return tree.findChild(tree.selectedDirectory, fileName);
    if (tree.selectedDrive != nullptr) return tree.findSibling(tree.selectedDrive->first, fileName);
    return nullptr;
}

// Cutting after the last backslash leaves the folder with its separator: a node at "C:\PICS\A.EXT"
// makes req.path "C:\PICS\". If the node's path cannot be made, nothing is filled. seenName_ takes
// the new name so that followNameField does not treat the filled name as an edit.
void ChooserPage::placeEntry(const EntryNode* node, const char* shown) {
    char full[kRequesterTextBytes];
    if (!req.nodePath(full, sizeof full, node)) return;
    char* lastSeparator = std::strrchr(full, '\\');
    if (lastSeparator == nullptr) return;
    lastSeparator[1] = '\0';
    copyBounded(req.path, sizeof req.path, full);
    copyBounded(req.name, sizeof req.name, shown);
    req.nameTooLong = false;
    req.setPathField(req.path);
    req.setNameField(req.name);
    seenName_ = req.name;
}

EntryNode* ChooserPage::takeEntryClick(bool doubleClick) {
    DirectoryTree& tree = *req.tree;
    // A click counts only when the press and the release fell on the same row.
    if (req.toggleDirectoryPending || tree.pressedFile == nullptr ||
        tree.pressedFile != tree.releasedFile)
        return nullptr;
    EntryNode* const node = tree.releasedFile;
    // Both are cleared before the row is judged, so each click is handled once even when it is
    // refused.
    tree.pressedFile = tree.releasedFile = nullptr;
    // A row the page cannot take is no choice: nothing is selected that does not light, and
    // Filename keeps what it holds.
    if (!takes(node)) return nullptr;
    tree.selectedEntry = node;
    if (doubleClick) req.noteEntryClick(node);
    copyBounded(req.pickedName, sizeof req.pickedName, node->entry.name);
    char shown[kRequesterTextBytes];
    nameShownFor(node, shown, sizeof shown);
    placeEntry(node, shown);
    return node;
}

void ChooserPage::followNameField() {
    const char* typed = req.textFieldText(RequesterNameField);
    if (typed == nullptr) return;
    const uint32_t rows = req.tree->rowChanges();
    // Nothing to do unless the typed name or the folder's rows changed since the last look.
    if (seenName_ == typed && seenRows_ == rows) return;
    seenName_ = typed;
    seenRows_ = rows;
    char fileName[kRequesterTextBytes];
    EntryNode* const listed =
        fileNameFor(typed, fileName, sizeof fileName) ? listedFile(fileName) : nullptr;
    // A listed file that the page could not take leaves no row lit, just as a click on it would
    // change nothing.
    req.tree->selectedEntry = listed != nullptr && takes(listed) ? listed : nullptr;
}

void RequesterPageBase::startPage() {
    req.clearWidgets();
    req.setIconButton(RequesterCancel, 736, 536, "Cancel");
    req.addDirtyRect(0, 0, 800, 600, true);
}

void RequesterPageBase::takeTypedName(const char* typed) {
    // A null typed name counts as empty. A name that does not fit sets nameTooLong and leaves an
    // empty name, never a cut one.
    req.nameTooLong = !copyBounded(req.name, sizeof req.name, typed != nullptr ? typed : "");
    if (req.nameTooLong) req.name[0] = '\0';
}

void RequesterPageBase::addPathAndName(const char* folder, const char* fileName, int nameWidth) {
    req.setTextField(RequesterPathField, 64, 552, 672, folder);
    req.setTextField(RequesterNameField, 64, 584, nameWidth, fileName);
    req.addLabel(RequesterPathLabel, 68, 540, "Path");
    req.addLabel(RequesterNameLabel, 68, 572, "Filename");
}

void RequesterPageBase::showFailure(int32_t labelId, const char* message, const char* reason,
                                    char* kept, size_t keptBytes) {
    // Cleared first, so a null reason shows the message alone with no reason lines.
    kept[0] = '\0';
    if (reason != nullptr) copyBounded(kept, keptBytes, reason);
    req.setIconButton(RequesterCancel, 736, 536, "OK");
    req.addLabel(labelId, 350, 536, message);
    // The reason in lines that end before the OK button and above the window's bottom, kept
    // by the requester for the labels that point at them.
    const std::vector<std::string> lines =
        breakIntoLines(kept, kFailureLineWidth, kFailureLineCount,
                       [this](const std::string& text) { return req.textWidth(text.c_str()); });
    for (size_t i = 0; i < lines.size(); ++i) {
        // The lines are copied into the requester because the labels keep pointers to their text,
        // not copies.
        copyBounded(req.failureLines[i], sizeof req.failureLines[i], lines[i].c_str());
        const int y = kFailureFirstLineY + kFailureLineStep * static_cast<int>(i);
        req.addLabel(labelId + 1 + static_cast<int32_t>(i), 350, y, req.failureLines[i]);
    }
}

bool RequesterPageBase::endOnBlankPage(const char* message, const char* reason, char* kept,
                                       size_t keptBytes) {
    req.clearWidgets();
    showFailure(RequesterFailure, message, reason, kept, keptBytes);
    req.addDirtyRect(0, 0, 800, 600, true);
    return req.pageGraph.followLink(0, nullptr);
}

bool RequesterPageBase::goToAlertPage(const char* reason, FailureNote& note, int32_t link) {
    copyBounded(note.reason, sizeof note.reason, reason);
    return req.pageGraph.followLink(link, &note);
}

void RequesterPageBase::drawAlertIcon() {
    Picture* menu = req.app->interfacePicture(PictureMenu);
    if (menu == nullptr) return;
    menu->setPosition(200, 490);
    menu->drawPart(menuRect(MenuAlertIcon));
}

void RequesterPageBase::closeRequester() {
    req.app->redrawCanvas();
    req.finishAtStepEnd();
}

const char* RequesterPageBase::fileTarget(const char* extension, char* path, size_t capacity,
                                          const char* noName) const {
    path[0] = '\0';
    // The too-long mark is checked before emptiness, so a name that takeTypedName emptied reports
    // its length, not a missing name.
    if (req.nameTooLong) return kNameTooLong;
    if (req.name[0] == '\0') return noName;
    char fileName[kRequesterTextBytes];
    if (extension == nullptr || extension[0] == '\0') {
        copyBounded(fileName, sizeof fileName, req.name);
    } else if (!appendExtension(fileName, sizeof fileName, req.name, extension)) {
        return kNameTooLong;
    }
    return pathInFolder(fileName, path, capacity, noName);
}

const char* RequesterPageBase::pathInFolder(const char* fileName, char* path, size_t capacity,
                                            const char* noName) const {
    path[0] = '\0';
    if (req.nameTooLong) return kNameTooLong;
    if (fileName[0] == '\0') return noName;
    // On failure the partly joined text is cleared, so a caller never gets a partial path.
    if (!joinPath(path, capacity, req.path, fileName)) {
        path[0] = '\0';
        return kPathTooLong;
    }
    // A folder path of nothing but a separator makes no path to a file.
    if (std::strlen(path) < 3) {
        path[0] = '\0';
        return noName;
    }
    return nullptr;
}

bool WorkerPage::enter(void* data) {
    startPage();
    req.addLabel(RequesterProgress, 16, 474, label_);
    // The target is fixed before pending_ is set: nothing typed or clicked after enter changes
    // what the work is on.
    takeTarget(data);
    started_ = false;
    pending_ = true;
    return true;
}

bool WorkerPage::update() {
    if (pending_) {
        pending_ = false;
        // A start that fails shows the failure at once, and no step runs.
        if (start() == JobStatus::Failed) return showWorkerFailure();
        started_ = true;
    }
    if (!started_) return true;
    // Read before the step: the last step may release what the measure comes from.
    const uint64_t total = itemsTotal();
    switch (step()) {
        case JobStatus::Busy:
            // Done is read after the step and total before it, so the bar grows within one step.
            drawProgress(itemsDone(), total);
            return true;
        case JobStatus::Failed:
            started_ = false;
            return showWorkerFailure();
        case JobStatus::Done:
            break;
    }
    // Clearing started_ on Done and on Failed stops any further step until the page enters again.
    // Only Done returns false, after finish has closed the requester.
    started_ = false;
    drawProgress(total, total);
    finish();
    return false;
}

bool WorkerPage::leave() {
    cancel();
    // Both flags are cleared, so an update after leave does nothing until the next enter.
    pending_ = started_ = false;
    return true;
}

JobStatus WorkerPage::fail(const char* reason) {
    failure_ = reason;
    return JobStatus::Failed;
}

void WorkerPage::drawProgress(uint64_t done, uint64_t total) {
    if (total == 0) return;
    // The bar's right edge is done * 792 / total: 50 of 200 items gives 198.
    fillRect(4, 504, static_cast<int>(done * 792 / total), 532, kProgressColour);
}

bool WorkerPage::showWorkerFailure() {
    // Cancel comes first, so the failure page shows the reason only after the reader or writer has
    // let go. The reason must still be valid then.
    cancel();
    switch (failurePage_) {
        case FailurePage::LoadError:
            // The reason pointer itself is the link data. The other pages copy it: into kept_, or
            // into note_, which lives as long as the page.
            return req.pageGraph.followLink(0, const_cast<char*>(failure_));
        case FailurePage::BlankLoadEnd:
            return endOnBlankPage("Error loading file!", failure_, kept_, sizeof kept_);
        case FailurePage::BlankSaveEnd:
            return endOnBlankPage("Error saving file!", failure_, kept_, sizeof kept_);
        case FailurePage::SaveAlert:
            break;
    }
    return goToAlertPage(failure_, note_);
}
