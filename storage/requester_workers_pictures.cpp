// The layout picture workers of the requester: Layout Loading (401) imports a picture into the
// layout sheet, Layout Saving (501) writes the sheet as a picture. Each does its work in one step,
// on the file fixed when it entered.

#include <cstring>
#include <memory>
#include <new>

#include "app/application.h"
#include "formats/layout_picture.h"
#include "formats/picture_probe.h"
#include "platform/host/paths.h"
#include "storage/requester_pages.h"
#include "storage/rgb_image.h"

namespace {

class LayoutLoadingPage : public WorkerPage {
public:
    explicit LayoutLoadingPage(FileRequester& requester)
        : WorkerPage(requester, "Loading Layout... Please wait...", FailurePage::BlankLoadEnd) {}

protected:
    void takeTarget(void*) override {
        problem_ = fileTarget(nullptr, path_, sizeof path_, kNoNameToLoad);
    }

    JobStatus step() override {
        // A name that names no file that can be read says why, and nothing is opened.
        if (problem_ == nullptr) problem_ = host::whyNotReadable(path_);
        if (problem_ != nullptr) return fail(problem_);
        const uint8_t* pixels = picture_.load(path_);
        if (pixels == nullptr) return fail(picture_.failureReason());
        importLayoutPicture(pixels, picture_.width(), picture_.height(),
                            req.app->view.palettes().exportPalette.bytes(),
                            req.app->document.layoutSheet());
        picture_.clear();
        return JobStatus::Done;
    }

private:
    char path_[kRequesterTextBytes] = {};
    const char* problem_ = nullptr;
    RgbImage picture_;
};

class LayoutSavingPage : public WorkerPage {
public:
    explicit LayoutSavingPage(FileRequester& requester)
        : WorkerPage(requester, "Saving Layout... Please wait...", FailurePage::SaveAlert) {}

protected:
    void takeTarget(void* data) override {
        const ExportOptions* options =
            data != nullptr ? static_cast<const ExportOptions*>(data) : &req.exportOptions;
        // The name as the Save Layout page made it: a picture type's extension typed keeps its
        // type, any other name gets the type chosen.
        char type[sizeof options->fileType + 1] = {};
        std::memcpy(type, options->fileType, sizeof options->fileType);
        char fileName[kRequesterTextBytes];
        path_[0] = '\0';
        if (req.nameTooLong) {
            problem_ = kNameTooLong;
        } else if (req.name[0] == '\0') {
            problem_ = kNoNameToSave;
        } else if (!pictureFileName(fileName, sizeof fileName, req.name, type)) {
            problem_ = kNameTooLong;
        } else {
            problem_ = pathInFolder(fileName, path_, sizeof path_, kNoNameToSave);
        }
    }

    JobStatus step() override {
        if (problem_ != nullptr) return fail(problem_);
        std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[kFrameBytes * 3]);
        if (!buffer) return fail("There is not enough memory for the picture.");
        const Palette& palette = req.app->view.inverseDisplay() != 0
                                     ? req.app->view.palettes().inverse
                                     : req.app->view.palettes().exportPalette;
        exportLayoutPicture(req.app->document.layoutSheet(), palette.bytes(), buffer.get());
        if (picture_.save(path_, buffer.get(), kFrameWidth, kFrameHeight) == 0)
            return fail(picture_.failureReason());
        return JobStatus::Done;
    }

private:
    char path_[kRequesterTextBytes] = {};
    const char* problem_ = nullptr;
    RgbImage picture_;
};

}  // namespace

RequesterPage* createPictureWorkerPage(int32_t id, FileRequester& requester) {
    switch (id) {
        case PageLayoutLoading:
            return new LayoutLoadingPage(requester);
        case PageLayoutSaving:
            return new LayoutSavingPage(requester);
        default:
            return nullptr;
    }
}
