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

void RequesterPageBase::takeEntryPlace(const EntryNode* node) {
    char full[kRequesterTextBytes];
    if (!req.nodePath(full, sizeof full, node)) return;
    char* lastSeparator = std::strrchr(full, '\\');
    if (lastSeparator == nullptr) return;
    lastSeparator[1] = '\0';
    copyBounded(req.path, sizeof req.path, full);
    copyBounded(req.name, sizeof req.name, node->entry.name);
    req.setPathField(req.path);
    req.setNameField(req.name);
}

EntryNode* RequesterPageBase::takeEntryClick(PageKind kind, bool doubleClick) {
    if (req.toggleDirectoryPending || req.tree->pressedFile == nullptr ||
        req.tree->pressedFile != req.tree->releasedFile)
        return nullptr;
    EntryNode* const node = req.tree->releasedFile;
    req.tree->selectedEntry = node;
    if (doubleClick) req.noteEntryClick(node);
    copyBounded(req.pickedName, sizeof req.pickedName, node->entry.name);
    req.tree->pressedFile = req.tree->releasedFile = nullptr;
    if (isOfKind(node, kind)) takeEntryPlace(node);
    return node;
}

void RequesterPageBase::startPage() {
    req.clearWidgets();
    req.setIconButton(RequesterCancel, 736, 536, "Cancel");
    req.addDirtyRect(0, 0, 800, 600, true);
}

void RequesterPageBase::addPathAndName(const char* folder, const char* fileName, int nameWidth) {
    req.setTextField(RequesterPathField, 64, 552, 672, folder);
    req.setTextField(RequesterNameField, 64, 584, nameWidth, fileName);
    req.addLabel(RequesterPathLabel, 68, 540, "Path");
    req.addLabel(RequesterNameLabel, 68, 572, "Filename");
}

void RequesterPageBase::showFailure(int32_t labelId, const char* message, const char* reason,
                                    char* kept, size_t keptBytes) {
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

bool RequesterPageBase::goToAlertPage(const char* reason, FailureNote& note) {
    copyBounded(note.reason, sizeof note.reason, reason);
    return req.pageGraph.followLink(0, &note);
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

bool RequesterPageBase::targetPath(char* destination, size_t capacity, const char* extension) {
    if (req.tree->selectedEntry != nullptr)
        return req.nodePath(destination, capacity, req.tree->selectedEntry);
    char fileName[kRequesterTextBytes];
    if (extension != nullptr) {
        if (!appendExtension(fileName, sizeof fileName, req.name, extension)) return false;
    } else if (!copyBounded(fileName, sizeof fileName, req.name) || fileName[0] == '\0') {
        return false;
    }
    return joinPath(destination, capacity, req.path, fileName);
}

bool WorkerPage::enter(void* data) {
    startPage();
    req.addLabel(RequesterProgress, 16, 474, label_);
    takeTarget(data);
    started_ = false;
    pending_ = true;
    return true;
}

bool WorkerPage::update() {
    if (pending_) {
        pending_ = false;
        if (start() == JobStatus::Failed) return showWorkerFailure();
        started_ = true;
    }
    if (!started_) return true;
    // Read before the step: the last step may release what the measure comes from.
    const uint64_t total = itemsTotal();
    switch (step()) {
        case JobStatus::Busy:
            drawProgress(itemsDone(), total);
            return true;
        case JobStatus::Failed:
            started_ = false;
            return showWorkerFailure();
        case JobStatus::Done:
            break;
    }
    started_ = false;
    drawProgress(total, total);
    finish();
    return false;
}

bool WorkerPage::leave() {
    cancel();
    pending_ = started_ = false;
    return true;
}

JobStatus WorkerPage::fail(const char* reason) {
    failure_ = reason;
    return JobStatus::Failed;
}

void WorkerPage::drawProgress(uint64_t done, uint64_t total) {
    if (total == 0) return;
    fillRect(4, 504, static_cast<int>(done * 792 / total), 532, kProgressColour);
}

bool WorkerPage::showWorkerFailure() {
    cancel();
    switch (failurePage_) {
        case FailurePage::LoadError:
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
