// The layout picture workers of the requester: Layout Loading (401) imports a picture into the
// layout sheet, Layout Saving (501) writes the sheet as a picture. Each does its work in one step.

#include <memory>
#include <new>

#include "app/application.h"
#include "storage/core/layout_picture.h"
#include "storage/requester_pages.h"
#include "storage/rgb_image.h"

namespace {

class LayoutLoadingPage : public RequesterPageBase {
public:
    using RequesterPageBase::RequesterPageBase;

    bool enter(void*) override {
        startPage();
        req.addLabel(RequesterProgress, 16, 474, "Loading Layout... Please wait...");
        // The file is fixed now: nothing clicked or typed later changes it.
        if (!targetPath(path_, sizeof path_, nullptr)) path_[0] = '\0';
        started_ = true;
        return true;
    }

    bool update() override {
        if (!started_) return true;
        started_ = false;
        const uint8_t* picture = path_[0] != '\0' ? g_rgbImage.load(path_) : nullptr;
        if (picture == nullptr) {
            return endOnBlankPage("Error loading file!",
                                  path_[0] != '\0' ? g_rgbImage.failureReason() : "No file was named.", reason_,
                                  sizeof reason_);
        }
        importLayoutPicture(picture, g_rgbImage.width(), g_rgbImage.height(),
                            req.app->palettes.exportPalette.bytes(), req.app->layoutSheet);
        g_rgbImage.clear();
        closeRequester();
        return false;
    }

    bool leave() override {
        started_ = false;
        return true;
    }

private:
    char path_[kRequesterTextBytes] = {};
    char reason_[kRequesterTextBytes] = {};
    bool started_ = false;
};

class LayoutSavingPage : public RequesterPageBase {
public:
    using RequesterPageBase::RequesterPageBase;

    bool enter(void* data) override {
        startPage();
        req.addLabel(RequesterProgress, 16, 474, "Saving Layout... Please wait...");
        const ExportOptions* options = data != nullptr ? static_cast<const ExportOptions*>(data) : &g_exportOptions;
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
        started_ = true;
        return true;
    }

    bool update() override {
        if (!started_) return true;
        started_ = false;
        if (path_[0] == '\0') return fail("The file name is too long or empty.");
        std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[kFrameBytes * 3]);
        if (!buffer) return fail("There is not enough memory for the picture.");
        const Palette& palette =
            req.app->inverseDisplay != 0 ? req.app->palettes.inverse : req.app->palettes.exportPalette;
        exportLayoutPicture(req.app->layoutSheet, palette.bytes(), buffer.get());
        if (g_rgbImage.save(path_, buffer.get(), kFrameWidth, kFrameHeight) == 0) {
            return fail(g_rgbImage.failureReason());
        }
        closeRequester();
        return false;
    }

    bool leave() override {
        started_ = false;
        return true;
    }

private:
    bool fail(const char* reason) { return goToAlertPage(reason, note_); }

    char path_[kRequesterTextBytes] = {};
    FailureNote note_ = {};
    bool started_ = false;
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
