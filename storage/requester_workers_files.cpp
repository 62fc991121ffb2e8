// The animation, cutout and configuration workers of the requester: each takes the path it
// works on when it enters, does its work a slice per requester step behind the progress bar,
// and closes the requester when it is done. A load changes the document only in its last step
// and a save replaces its file only when the file is complete, so Cancel or Esc in between
// (the page's leave) leaves the document and the file that was there as they were.

#include <cstdio>
#include <cstring>

#include "app/application.h"
#include "platform/host/clock.h"
#include "platform/host/paths.h"
#include "platform/screen.h"
#include "storage/animation_loading.h"
#include "storage/animation_saving.h"
#include "storage/cutout_jobs.h"
#include "storage/requester_pages.h"

namespace {

// The file workers close the requester after the work with the canvas repainted from scratch
// behind it. Each fixes its file when it enters; a name that makes no path is the reason the
// work fails in its first step.
class FileWorkerPage : public WorkerPage {
public:
    using WorkerPage::WorkerPage;

protected:
    void finish() override {
        req.app->clearDirtyRects();
        closeRequester();
    }

    char path_[kRequesterTextBytes] = {};
    const char* problem_ = nullptr;
};

// Reads an animation into the current layer, replacing it or appended to it (3).
class AnimationLoadingPage : public FileWorkerPage {
public:
    explicit AnimationLoadingPage(FileRequester& requester)
        : FileWorkerPage(requester, "Loading LMV file. Please wait...", FailurePage::LoadError) {}

protected:
    void takeTarget(void* data) override {
        const LoadOptions* options = static_cast<const LoadOptions*>(data);
        mode_ = options != nullptr && options->append != 0 ? LoadMode::Append : LoadMode::Replace;
        // Frames of another size: 1 scales smoothed, 2 nearest, anything else crops or centres.
        const int32_t scale = options != nullptr ? options->scaleMode : 0;
        fit_ = scale == 1   ? FrameFit::ScaleSmoothed
               : scale == 2 ? FrameFit::ScaleNearest
                            : FrameFit::CropOrCentre;
        // A typed name that makes no path says why, rather than that no file could be opened.
        problem_ = fileTarget(".LMV", path_, sizeof path_, kNoNameToLoad);
    }

    JobStatus start() override {
        if (problem_ == nullptr) problem_ = host::whyNotReadable(path_);
        if (problem_ != nullptr) return fail(problem_);
        if (!job_.start(*req.app, path_, mode_, fit_)) return fail(describe());
        return JobStatus::Busy;
    }

    // As many frames a step as its time allows.
    JobStatus step() override {
        const JobStatus status =
            job_.step(*req.app, TimeSlice(host::timeGetTime, kLoadStepMilliseconds));
        return status == JobStatus::Failed ? fail(describe()) : status;
    }

    // A load in progress ends here with the document as it was.
    void cancel() override { job_.cancel(); }
    uint64_t itemsDone() const override { return job_.itemsDone(); }
    uint64_t itemsTotal() const override { return job_.itemsTotal(); }

private:
    const char* describe() const { return describeAnimationFault(job_.fault()); }

    // Kept from one load to the next, with the pace of its steps.
    AnimationLoadJob job_;
    LoadMode mode_ = LoadMode::Replace;
    FrameFit fit_ = FrameFit::CropOrCentre;
};

// Writes the current layer in one step (101), then Save writes to the same file. Being done in
// one step, the save never leaves anything half-written.
class AnimationSavingPage : public FileWorkerPage {
public:
    explicit AnimationSavingPage(FileRequester& requester)
        : FileWorkerPage(requester, "Saving LMV file. Please wait...", FailurePage::SaveAlert) {}

protected:
    void takeTarget(void*) override {
        problem_ = fileTarget(".LMV", path_, sizeof path_, kNoNameToSave);
        // The name the animation goes by: as typed, without an extension added.
        std::snprintf(name_, sizeof name_, "%s", req.name);
    }

    JobStatus step() override {
        Application& app = *req.app;
        app.document.commitFrame();
        if (problem_ != nullptr) return fail(problem_);
        const char* why = nullptr;
        if (!saveAnimationFile(app, path_, &why)) return fail(why);
        app.files.hasFileName = 1;
        std::snprintf(app.files.filePath, sizeof app.files.filePath, "%s", path_);
        std::snprintf(app.files.animationName, sizeof app.files.animationName, "%s", name_);
        g_screen.setCaption(app.files.animationName);
        return JobStatus::Done;
    }

    // The one step is the whole save: the bar is full when it is done.
    uint64_t itemsTotal() const override { return 1; }

private:
    char name_[kRequesterTextBytes] = {};
};

// Reads a cutout a frame per step into the held cutout (801).
class CutoutLoadingPage : public FileWorkerPage {
public:
    explicit CutoutLoadingPage(FileRequester& requester)
        : FileWorkerPage(requester, "Loading Cutout... Please wait...", FailurePage::BlankLoadEnd) {
    }

protected:
    void takeTarget(void*) override {
        problem_ = fileTarget(".CUT", path_, sizeof path_, kNoNameToLoad);
    }

    JobStatus start() override {
        if (problem_ == nullptr) problem_ = host::whyNotReadable(path_);
        if (problem_ != nullptr) return fail(problem_);
        if (!job_.start(path_)) return fail(describe());
        return JobStatus::Busy;
    }

    JobStatus step() override {
        const JobStatus status = job_.step(*req.app);
        return status == JobStatus::Failed ? fail(describe()) : status;
    }

    // The held cutout stays as it was: nothing read so far has replaced it.
    void cancel() override { job_.cancel(); }
    uint64_t itemsDone() const override { return job_.framesDone(); }
    uint64_t itemsTotal() const override { return job_.frameCount(); }

private:
    const char* describe() const { return describeCutoutFault(job_.fault()); }

    CutoutLoadJob job_;
};

// Writes the held cutout a frame per step (901).
class CutoutSavingPage : public FileWorkerPage {
public:
    explicit CutoutSavingPage(FileRequester& requester)
        : FileWorkerPage(requester, "Saving Cutout... Please wait...", FailurePage::SaveAlert) {}

protected:
    void takeTarget(void*) override {
        problem_ = fileTarget(".CUT", path_, sizeof path_, kNoNameToSave);
    }

    JobStatus start() override {
        Application& app = *req.app;
        if (problem_ != nullptr) return fail(problem_);
        if (app.cutout.frameCount == 0) return fail("No cutout is held.");
        if (!job_.start(app, path_)) return fail(job_.failure());
        return JobStatus::Busy;
    }

    JobStatus step() override {
        const JobStatus status = job_.step(*req.app);
        return status == JobStatus::Failed ? fail(job_.failure()) : status;
    }

    // A save in progress is dropped: its temporary file goes, the file there stays.
    void cancel() override { job_.cancel(); }
    uint64_t itemsDone() const override { return job_.framesDone(); }
    uint64_t itemsTotal() const override { return job_.frameCount(); }

private:
    CutoutSaveJob job_;
};

// Reads a configuration file (601) in one step. A file that cannot be read leaves the settings
// as they were and says why, rather than putting the factory settings in their place.
class ConfigLoadingPage : public FileWorkerPage {
public:
    explicit ConfigLoadingPage(FileRequester& requester)
        : FileWorkerPage(requester, "Loading Config... Please wait...", FailurePage::BlankLoadEnd) {
    }

protected:
    void takeTarget(void*) override {
        problem_ = fileTarget(".CFG", path_, sizeof path_, kNoNameToLoad);
    }

    JobStatus step() override {
        Application& app = *req.app;
        if (problem_ == nullptr) problem_ = host::whyNotReadable(path_);
        if (problem_ != nullptr) return fail(problem_);
        // A file cut short gives the settings it holds, as far as it goes.
        const Application::ConfigStatus status = app.readConfig(path_);
        if (!Application::configTaken(status))
            return fail(Application::describeConfigStatus(status));
        app.applyConfig();
        return JobStatus::Done;
    }
};

// Writes the settings to a configuration file (701) in one step; a write that fails says so.
class ConfigSavingPage : public FileWorkerPage {
public:
    explicit ConfigSavingPage(FileRequester& requester)
        : FileWorkerPage(requester, "Saving Config... Please wait...", FailurePage::SaveAlert) {}

protected:
    void takeTarget(void*) override {
        problem_ = fileTarget(".CFG", path_, sizeof path_, kNoNameToSave);
    }

    JobStatus step() override {
        if (problem_ != nullptr) return fail(problem_);
        const char* why = nullptr;
        if (!req.app->writeConfig(path_, &why)) return fail(why);
        return JobStatus::Done;
    }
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
