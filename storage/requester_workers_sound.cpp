// The sound loading worker of the requester: the sound is read a slice per step behind the
// progress bar, so a long sound never stalls the requester's drawing.

#include "app/application.h"
#include "app/sound_loading.h"
#include "platform/host/paths.h"
#include "platform/sound_device.h"
#include "storage/requester_pages.h"
#include "storage/requester_rows.h"

namespace {

// Sound Loading (301). The sound goes to the document as soon as its load begins; Cancel, Esc
// and the page's leave cancel an unfinished load, which leaves no sound and no file open.
class SoundLoadingPage : public WorkerPage {
public:
    explicit SoundLoadingPage(FileRequester& requester)
        : WorkerPage(requester, "Loading sound... Please wait...", FailurePage::BlankLoadEnd) {}

    bool onEvent(int32_t id, int32_t, const char*) override {
        if (id != RequesterCancel) return true;
        job_.cancel();
        return req.pageGraph.followLink(0, nullptr);
    }

protected:
    // The file is the one chosen now: nothing clicked or typed later changes it.
    void takeTarget(void*) override {
        problem_ = fileTarget(nullptr, path_, sizeof path_, kNoNameToLoad);
    }

    JobStatus start() override {
        // A name that names no file that can be read says why, and the sound there stays.
        if (problem_ == nullptr) problem_ = host::whyNotReadable(path_);
        if (problem_ != nullptr) return fail(problem_);
        job_.start(*req.app, path_);
        // Refused at once: the animator learns why instead of finding no sound later.
        if (req.app->sound.sample == nullptr) return refused();
        return JobStatus::Busy;
    }

    // The bar shows the bytes asked for before the slice is read.
    JobStatus step() override {
        if (!job_.running()) return JobStatus::Busy;
        if (job_.drawsBar()) fillRect(4, 504, job_.barEnd(792), 532, 63);
        if (!job_.step()) return JobStatus::Busy;
        // A file that ends before its data does fails here, with the sample gone.
        return req.app->sound.sample == nullptr ? refused() : JobStatus::Done;
    }

    void cancel() override { job_.cancel(); }

private:
    // The load ends, and the device says why it was refused.
    JobStatus refused() {
        job_.cancel();
        const char* why = g_soundDevice.lastLoadError();
        return fail(why[0] != '\0' ? why : "The sound cannot be loaded.");
    }

    SoundLoadJob job_;
    char path_[kRequesterTextBytes] = {};
    const char* problem_ = nullptr;
};

}  // namespace

RequesterPage* createSoundWorkerPage(int32_t id, FileRequester& requester) {
    if (id == PageSoundLoading) return new SoundLoadingPage(requester);
    return nullptr;
}
