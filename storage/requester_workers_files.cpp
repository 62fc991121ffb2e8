// The animation, cutout and configuration workers of the requester: each takes the path it
// works on when it enters, does its work a slice per requester step behind the progress bar,
// and closes the requester when it is done. A load changes the document only in its last step
// and a save replaces its file only when the file is complete, so Cancel or Esc in between
// (the page's leave) leaves the document and the file that was there as they were.

#include <cstdio>
#include <cstring>

#include "app/application.h"
#include "platform/screen.h"
#include "storage/animation_loading.h"
#include "storage/animation_saving.h"
#include "storage/cutout_jobs.h"
#include "storage/requester_pages.h"
#include "storage/requester_rows.h"

namespace {

constexpr int kProgressColour = 63;
constexpr const char* kNoNameToSave = "There is no file name to save under.";
constexpr const char* kNoNameToLoad = "There is no file name to load.";
constexpr const char* kNameTooLong = "The name is too long.";
constexpr const char* kPathTooLong = "The path is too long.";

// The progress bar under the worker's label: done of total, across the screen.
void drawProgress(uint64_t done, uint64_t total) {
    if (total == 0) return;
    fillRect(4, 504, static_cast<int>(done * 792 / total), 532, kProgressColour);
}

// The file a saving or configuration worker writes or reads: the typed name with the extension
// appended unless it has it (in any case), in the requester's folder. Null when it is made;
// otherwise why not: `noName` when there is no name (or the path is too short to be one), or
// that the name or the whole path is too long.
const char* typedTarget(const FileRequester& req, const char* extension, char* path, size_t capacity,
                        const char* noName) {
    path[0] = '\0';
    if (req.name[0] == '\0') return noName;
    char fileName[kRequesterTextBytes];
    if (!appendExtension(fileName, sizeof fileName, req.name, extension)) return kNameTooLong;
    if (!joinPath(path, capacity, req.path, fileName)) {
        path[0] = '\0';
        return kPathTooLong;
    }
    if (std::strlen(path) < 3) {
        path[0] = '\0';
        return noName;
    }
    return nullptr;
}

// The workers share the label and the Cancel button of their page, and what they need when a
// load fails onto a blank end page: the error and the way out stay on the screen.
class FileWorkerPage : public RequesterPageBase {
public:
    FileWorkerPage(FileRequester& requester, const char* label) : RequesterPageBase(requester), label_(label) {}

protected:
    void showWorker() {
        startPage();
        req.addLabel(RequesterProgress, 16, 474, label_);
    }

    // A load that failed ends on its blank end page, which keeps these widgets.
    bool failOntoBlankPage(const char* reason) {
        return endOnBlankPage("Error loading file!", reason, reason_, sizeof reason_);
    }

    // A save that failed goes to its alert page, which says so with the reason.
    bool failOntoAlertPage(const char* reason) {
        return goToAlertPage(reason, note_);
    }

    // The requester closes after the work, the canvas repainted from scratch behind it.
    bool finish() {
        req.app->clearDirtyRects();
        closeRequester();
        return false;
    }

private:
    const char* label_;
    char reason_[kRequesterTextBytes] = {};
    FailureNote note_ = {};
};

// Reads an animation into the current layer, replacing it or appended to it (3).
class AnimationLoadingPage : public FileWorkerPage {
public:
    explicit AnimationLoadingPage(FileRequester& requester)
        : FileWorkerPage(requester, "Loading LMV file. Please wait...") {}

    bool enter(void* data) override {
        showWorker();
        const LoadOptions* options = static_cast<const LoadOptions*>(data);
        mode_ = options != nullptr && options->append != 0 ? LoadMode::Append : LoadMode::Replace;
        // Frames of another size: 1 scales smoothed, 2 nearest, anything else crops or centres.
        const int32_t scale = options != nullptr ? options->scaleMode : 0;
        fit_ = scale == 1 ? FrameFit::ScaleSmoothed : scale == 2 ? FrameFit::ScaleNearest : FrameFit::CropOrCentre;
        // A typed name that makes no path says why, rather than that no file could be opened.
        problem_ = nullptr;
        if (!targetPath(path_, sizeof path_, ".LMV")) {
            path_[0] = '\0';
            char unused[kRequesterTextBytes];
            problem_ = typedTarget(req, ".LMV", unused, sizeof unused, nullptr);
        }
        started_ = false;
        pending_ = true;
        return true;
    }

    bool update() override {
        if (pending_) {
            pending_ = false;
            if (problem_ != nullptr) return g_pageGraph.followLink(0, const_cast<char*>(problem_));
            if (!job_.start(*req.app, path_, mode_, fit_)) return g_pageGraph.followLink(0, const_cast<char*>(describe()));
            started_ = true;
        }
        if (!started_) return true;
        const uint64_t total = job_.itemsTotal();
        switch (job_.step(*req.app)) {
            case AnimationLoadJob::Status::Busy:
                drawProgress(job_.itemsDone(), total);
                return true;
            case AnimationLoadJob::Status::Failed:
                started_ = false;
                return g_pageGraph.followLink(0, const_cast<char*>(describe()));
            case AnimationLoadJob::Status::Done:
                break;
        }
        started_ = false;
        drawProgress(total, total);
        return finish();
    }

    bool leave() override {
        // A load in progress ends here with the document as it was.
        job_.cancel();
        started_ = pending_ = false;
        return true;
    }

private:
    const char* describe() const { return describeAnimationFault(job_.fault()); }

    AnimationLoadJob job_;
    const char* problem_ = nullptr;
    LoadMode mode_ = LoadMode::Replace;
    FrameFit fit_ = FrameFit::CropOrCentre;
    char path_[kRequesterTextBytes] = {};
    bool pending_ = false;
    bool started_ = false;
};

// Writes the current layer in one step (101), then Save writes to the same file.
class AnimationSavingPage : public FileWorkerPage {
public:
    explicit AnimationSavingPage(FileRequester& requester)
        : FileWorkerPage(requester, "Saving LMV file. Please wait...") {}

    bool enter(void*) override {
        showWorker();
        problem_ = typedTarget(req, ".LMV", path_, sizeof path_, kNoNameToSave);
        // The name the animation goes by: as typed, without an extension added.
        std::snprintf(name_, sizeof name_, "%s", req.name);
        pending_ = true;
        return true;
    }

    bool update() override {
        if (!pending_) return true;
        pending_ = false;
        Application& app = *req.app;
        app.commitFrame();
        if (problem_ != nullptr) return failOntoAlertPage(problem_);
        const char* why = nullptr;
        if (!saveAnimationFile(app, path_, &why)) return failOntoAlertPage(why);
        drawProgress(1, 1);
        app.hasFileName = 1;
        std::snprintf(app.filePath, sizeof app.filePath, "%s", path_);
        std::snprintf(app.animationName, sizeof app.animationName, "%s", name_);
        g_screen.setCaption(app.animationName);
        return finish();
    }

    bool leave() override {
        // The save is done in one step: nothing is ever left half-written.
        pending_ = false;
        return true;
    }

private:
    char path_[kRequesterTextBytes] = {};
    char name_[kRequesterTextBytes] = {};
    const char* problem_ = nullptr;
    bool pending_ = false;
};

// Reads a cutout a frame per step into the held cutout (801).
class CutoutLoadingPage : public FileWorkerPage {
public:
    explicit CutoutLoadingPage(FileRequester& requester)
        : FileWorkerPage(requester, "Loading Cutout... Please wait...") {}

    bool enter(void*) override {
        showWorker();
        problem_ = typedTarget(req, ".CUT", path_, sizeof path_, nullptr);
        pending_ = true;
        return true;
    }

    bool update() override {
        if (pending_) {
            pending_ = false;
            if (problem_ != nullptr) return failOntoBlankPage(problem_);
            if (!job_.start(path_)) return failOntoBlankPage(describeCutoutFault(job_.fault()));
        }
        if (!job_.running()) return true;
        const uint32_t count = job_.frameCount();
        switch (job_.step(*req.app)) {
            case CutoutLoadJob::Status::Busy:
                drawProgress(job_.framesDone(), count);
                return true;
            case CutoutLoadJob::Status::Failed:
                return failOntoBlankPage(describeCutoutFault(job_.fault()));
            case CutoutLoadJob::Status::Done:
                break;
        }
        drawProgress(count, count);
        return finish();
    }

    bool leave() override {
        // The held cutout stays as it was: nothing read so far has replaced it.
        job_.cancel();
        pending_ = false;
        return true;
    }

private:
    CutoutLoadJob job_;
    char path_[kRequesterTextBytes] = {};
    const char* problem_ = nullptr;
    bool pending_ = false;
};

// Writes the held cutout a frame per step (901).
class CutoutSavingPage : public FileWorkerPage {
public:
    explicit CutoutSavingPage(FileRequester& requester)
        : FileWorkerPage(requester, "Saving Cutout... Please wait...") {}

    bool enter(void*) override {
        showWorker();
        problem_ = typedTarget(req, ".CUT", path_, sizeof path_, kNoNameToSave);
        pending_ = true;
        return true;
    }

    bool update() override {
        Application& app = *req.app;
        if (pending_) {
            pending_ = false;
            if (problem_ != nullptr) return failOntoAlertPage(problem_);
            if (app.cutoutFrameCount == 0) return failOntoAlertPage("No cutout is held.");
            if (!job_.start(app, path_)) return failOntoAlertPage(job_.failure());
        }
        if (!job_.running()) return true;
        const uint32_t count = job_.frameCount();
        switch (job_.step(app)) {
            case CutoutSaveJob::Status::Busy:
                drawProgress(job_.framesDone(), count);
                return true;
            case CutoutSaveJob::Status::Failed:
                return failOntoAlertPage(job_.failure());
            case CutoutSaveJob::Status::Done:
                break;
        }
        drawProgress(count, count);
        return finish();
    }

    bool leave() override {
        // A save in progress is dropped: its temporary file goes, the file there stays.
        job_.cancel();
        pending_ = false;
        return true;
    }

private:
    CutoutSaveJob job_;
    char path_[kRequesterTextBytes] = {};
    const char* problem_ = nullptr;
    bool pending_ = false;
};

// Reads a configuration file (601) in one step. A file that cannot be read leaves the settings
// as they were and says why, rather than putting the factory settings in their place.
class ConfigLoadingPage : public FileWorkerPage {
public:
    explicit ConfigLoadingPage(FileRequester& requester)
        : FileWorkerPage(requester, "Loading Config... Please wait...") {}

    bool enter(void*) override {
        showWorker();
        problem_ = typedTarget(req, ".CFG", path_, sizeof path_, kNoNameToLoad);
        pending_ = true;
        return true;
    }

    bool update() override {
        if (!pending_) return true;
        pending_ = false;
        Application& app = *req.app;
        if (problem_ != nullptr) return failOntoBlankPage(problem_);
        const Application::ConfigStatus status = app.readConfig(path_);
        if (status != Application::ConfigStatus::Read)
            return failOntoBlankPage(Application::describeConfigStatus(status));
        app.applyConfig();
        return finish();
    }

    bool leave() override {
        pending_ = false;
        return true;
    }

private:
    char path_[kRequesterTextBytes] = {};
    const char* problem_ = nullptr;
    bool pending_ = false;
};

// Writes the settings to a configuration file (701) in one step; a write that fails says so.
class ConfigSavingPage : public FileWorkerPage {
public:
    explicit ConfigSavingPage(FileRequester& requester)
        : FileWorkerPage(requester, "Saving Config... Please wait...") {}

    bool enter(void*) override {
        showWorker();
        problem_ = typedTarget(req, ".CFG", path_, sizeof path_, kNoNameToSave);
        pending_ = true;
        return true;
    }

    bool update() override {
        if (!pending_) return true;
        pending_ = false;
        if (problem_ != nullptr) return failOntoAlertPage(problem_);
        const char* why = nullptr;
        if (!req.app->writeConfig(path_, &why)) return failOntoAlertPage(why);
        return finish();
    }

    bool leave() override {
        pending_ = false;
        return true;
    }

private:
    char path_[kRequesterTextBytes] = {};
    const char* problem_ = nullptr;
    bool pending_ = false;
};

}  // namespace

RequesterPage* createFileWorkerPage(int32_t id, FileRequester& requester) {
    switch (id) {
        case PageAnimationLoading:
            return new AnimationLoadingPage(requester);
        case PageAnimationSaving:
            return new AnimationSavingPage(requester);
        case PageCutoutLoading:
            return new CutoutLoadingPage(requester);
        case PageCutoutSaving:
            return new CutoutSavingPage(requester);
        case PageConfigLoading:
            return new ConfigLoadingPage(requester);
        case PageConfigSaving:
            return new ConfigSavingPage(requester);
        default:
            return nullptr;
    }
}
