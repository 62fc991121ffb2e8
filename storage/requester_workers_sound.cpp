// The sound loading worker of the requester: the sound is read a slice per step behind the
// progress bar, so a long sound never stalls the requester's drawing.

#include "app/application.h"
#include "app/sound_loading.h"
#include "platform/sound_device.h"
#include "storage/requester_pages.h"
#include "storage/requester_rows.h"

namespace {

// Sound Loading (301). The sound goes to the document as soon as its load begins; Cancel, Esc
// and the page's leave cancel an unfinished load, which leaves no sound and no file open.
class SoundLoadingPage : public RequesterPageBase {
public:
    using RequesterPageBase::RequesterPageBase;

    bool enter(void*) override {
        startPage();
        req.addLabel(RequesterProgress, 16, 474, "Loading sound... Please wait...");
        // The file is the one chosen now: nothing clicked or typed later changes it.
        if (!targetPath(path_, sizeof path_, nullptr)) path_[0] = '\0';
        starting_ = true;
        return true;
    }

    bool update() override {
        if (starting_) {
            starting_ = false;
            job_.start(*req.app, path_);
            // Refused at once: the animator learns why instead of finding no sound later.
            if (req.app->sound == nullptr) return showRefusal();
        }
        if (!job_.running()) return true;
        if (job_.drawsBar()) fillRect(4, 504, job_.barEnd(792), 532, 63);
        if (!job_.step()) return true;
        // A file that ends before its data does fails here, with the sample gone.
        if (req.app->sound == nullptr) return showRefusal();
        closeRequester();
        return false;
    }

    bool onEvent(int32_t id, int32_t, const char*) override {
        if (id != RequesterCancel) return true;
        job_.cancel();
        return g_pageGraph.followLink(0, nullptr);
    }

    bool leave() override {
        starting_ = false;
        job_.cancel();
        return true;
    }

private:
    // The blank end page keeps these widgets: the error, its reason and the way out.
    bool showRefusal() {
        job_.cancel();
        const char* why = g_soundDevice.lastLoadError();
        endOnBlankPage("Error loading file!", why[0] != '\0' ? why : "The sound cannot be loaded.", reason_,
                       sizeof reason_);
        return true;
    }

    SoundLoadJob job_;
    char path_[kRequesterTextBytes] = {};
    char reason_[kRequesterTextBytes] = {};
    bool starting_ = false;
};

}  // namespace

RequesterPage* createSoundWorkerPage(int32_t id, FileRequester& requester) {
    if (id == PageSoundLoading) return new SoundLoadingPage(requester);
    return nullptr;
}
