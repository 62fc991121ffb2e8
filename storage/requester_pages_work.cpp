// The worker pages not yet claimed by an area, the error page and the blank end pages; and the
// one place that makes every page of the page table.
//
// A worker copies the path it works on when it enters, so nothing the animator clicks or types
// afterwards changes the file under it. The workers whose readers or writers are not part of
// the program yet say so on the page the graph leads to, and their file is never opened.

#include <cstring>

#include "app/application.h"
#include "storage/requester_pages.h"

namespace {

struct WorkerRow {
    int32_t id;
    const char* label;
    const char* extension;  // appended to a typed name; null: none
    const char* missing;    // why the work cannot be done yet
};

constexpr WorkerRow kWorkers[] = {
    {PageFramesLoading, "Loading frames... Please wait...", nullptr,
     "Numbered frame files cannot be read."},
};

bool isSavingWorker(int32_t id) {
    return id == PageAnimationSaving || id == PageConfigSaving || id == PageCutoutSaving;
}

// Where a worker that cannot do its work says so: a saving worker on its alert page, the
// animation and frame loaders on the error page, the other loaders on their blank end page.
FailurePage failurePageOf(int32_t id) {
    if (isSavingWorker(id)) return FailurePage::SaveAlert;
    if (id == PageAnimationLoading || id == PageFramesLoading) return FailurePage::LoadError;
    return FailurePage::BlankLoadEnd;
}

}  // namespace

// A worker whose reader or writer is missing: it takes its path on entry and, in its first
// step, ends on the page its link 0 leads to, saying why. Load workers that lead to a blank end
// page leave the error on their own widgets, which the blank page keeps.
class UnavailableWorkerPage : public WorkerPage {
public:
    UnavailableWorkerPage(FileRequester& requester, const WorkerRow& row)
        : WorkerPage(requester, row.label, failurePageOf(row.id)), row_(row) {}

protected:
    void takeTarget(void*) override { fileTarget(row_.extension, path_, sizeof path_, nullptr); }

    JobStatus step() override { return fail(row_.missing); }

private:
    const WorkerRow& row_;
    // The file the work is on, as it was when the worker entered.
    char path_[kRequesterTextBytes] = {};
};

// "Error loading file!" (5), with the reason its worker gave.
class LoadErrorPage : public RequesterPageBase {
public:
    using RequesterPageBase::RequesterPageBase;

    bool enter(void* data) override {
        req.clearWidgets();
        showFailure(RequesterFailure, "Error loading file!", static_cast<const char*>(data),
                    reason_, sizeof reason_);
        req.addDirtyRect(0, 0, 800, 600, true);
        return true;
    }

    bool update() override {
        drawAlertIcon();
        return true;
    }

    bool onEvent(int32_t id, int32_t, const char*) override {
        if (id == RequesterCancel) closeRequester();
        return true;
    }

private:
    char reason_[kRequesterTextBytes] = {};
};

// The blank end pages (202, 302, 402, 602, 802): the page before them stays on the screen.
class BlankPage : public RequesterPageBase {
public:
    using RequesterPageBase::RequesterPageBase;
};

// Each area of the requester makes its own pages; the first maker that knows the id makes it.
// Workers nobody has claimed yet report that their work cannot be done.
RequesterPage* createRequesterPage(int32_t id, FileRequester& requester) {
    using PageMaker = RequesterPage* (*)(int32_t, FileRequester&);
    constexpr PageMaker kMakers[] = {
        createLoadPage,        createSavePage,          createFileWorkerPage,
        createSoundWorkerPage, createPictureWorkerPage, createFramesWorkerPage,
        createProjectPage,
    };
    for (const PageMaker make : kMakers) {
        if (RequesterPage* page = make(id, requester)) return page;
    }
    for (const WorkerRow& row : kWorkers) {
        if (row.id == id) return new UnavailableWorkerPage(requester, row);
    }
    switch (id) {
        case PageLoadError:
            return new LoadErrorPage(requester);
        case PageExportFramesEnd:
        case PageLoadSoundEnd:
        case PageLoadLayoutEnd:
        case PageLoadConfigEnd:
        case PageLoadCutoutEnd:
            return new BlankPage(requester);
        default:
            return nullptr;
    }
}
