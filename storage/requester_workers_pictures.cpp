// The layout picture workers of the requester: Layout Loading (401) imports a picture into the
// layout sheet, Layout Saving (501) writes the sheet as a picture. Each does its work in one step,
// on the file fixed when it entered.

#include <memory>
#include <new>

#include "app/application.h"
#include "formats/layout_picture.h"
#include "storage/requester_pages.h"
#include "storage/rgb_image.h"

namespace {

class LayoutLoadingPage : public WorkerPage {
public:
    explicit LayoutLoadingPage(FileRequester& requester)
        : WorkerPage(requester, "Loading Layout... Please wait...", FailurePage::BlankLoadEnd) {}

protected:
    void takeTarget(void*) override {
        if (!targetPath(path_, sizeof path_, nullptr)) path_[0] = '\0';
    }

    JobStatus step() override {
        const uint8_t* pixels = path_[0] != '\0' ? picture_.load(path_) : nullptr;
        if (pixels == nullptr)
            return fail(path_[0] != '\0' ? picture_.failureReason() : "No file was named.");
        importLayoutPicture(pixels, picture_.width(), picture_.height(),
                            req.app->view.palettes().exportPalette.bytes(),
                            req.app->document.layoutSheet());
        picture_.clear();
        return JobStatus::Done;
    }

private:
    char path_[kRequesterTextBytes] = {};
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
        // The name gets "." and the chosen type unless it ends with them already; the type is
        // joined as text, never used as a format.
        char extension[sizeof options->fileType + 1] = ".";
        for (size_t i = 0; i + 1 < sizeof options->fileType && options->fileType[i] != '\0'; ++i) {
            extension[i + 1] = options->fileType[i];
            extension[i + 2] = '\0';
        }
        char fileName[kRequesterTextBytes];
        if (!appendExtension(fileName, sizeof fileName, req.name, extension) ||
            !joinPath(path_, sizeof path_, req.path, fileName)) {
            path_[0] = '\0';
        }
    }

    JobStatus step() override {
        if (path_[0] == '\0') return fail("The file name is too long or empty.");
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
