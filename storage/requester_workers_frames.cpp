// Export Frames: the options page (200) and the worker (201) that writes the frames of the
// current layer as numbered pictures, one a requester step, behind the progress bar.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/application.h"
#include "formats/frame_export.h"
#include "storage/requester_pages.h"
#include "storage/requester_rows.h"
#include "storage/rgb_image.h"

namespace {

// The layer's last frame, 1-based, as the number fields count.
int32_t lastFrameOf(Application& app) {
    return static_cast<int32_t>(app.document.layer().last) + 1;
}

// The options page, reached from Save Animation with the chosen file type.
class ExportFramesPage : public RequesterPageBase {
public:
    using RequesterPageBase::RequesterPageBase;

    bool enter(void* data) override {
        startPage();
        req.setIconButton(RequesterSaveAnimation, 0, 536, "Save");
        addPathAndName(req.path, req.name, 512);
        req.addLabel(RequesterFileTypeLabel, 660, 572, "Filetype");
        const char* type = static_cast<const char*>(data);
        // Besides JPEG, the lossless types that compositing and video tools take without loss:
        // our own TGA and PNG.
        if (type == nullptr || namesEqualIgnoringCase(type, "JPG"))
            req.addScroller(RequesterFileType, 656, 584, 80, "JPG\nLMV\nTGA\nPNG\n");
        req.addLabel(RequesterNumberingLabel, 580, 572, "Numbering");
        req.addScroller(RequesterNumbering, 576, 584, 80, "####\n###\n##\n");
        FrameNumbers& o = req.frameNumbers;
        // Every frame of the layer, clones too: a numbered sequence without holes is what
        // video and compositing tools read as one shot.
        o.includeClones = 1;
        copyBounded(req.exportOptions.fileType, sizeof req.exportOptions.fileType, "JPG");
        o.numberDigits = 4;
        o.from = static_cast<int32_t>(req.app->document.layer().first) + 1;
        o.to = lastFrameOf(*req.app);
        o.firstNumber = 1;
        req.addLabel(RequesterFromLabel, 4, 476, "From Frame:");
        req.addLabel(RequesterToLabel, 4, 492, "To Frame:");
        req.addLabel(RequesterExportAtLabel, 4, 508, "Export at:");
        showNumber(RequesterFrom, 88, 473, o.from);
        showNumber(RequesterTo, 88, 489, o.to);
        showNumber(RequesterExportAt, 88, 505, o.firstNumber);
        req.focusTextField(RequesterNameField);
        return true;
    }

    bool onEvent(int32_t id, int32_t, const char* text) override {
        FrameNumbers& o = req.frameNumbers;
        switch (id) {
            case RequesterPathField:
                if (text != nullptr) copyBounded(req.path, sizeof req.path, text);
                return true;
            case RequesterFrom:
                takeFrom(text);
                return true;
            case RequesterTo:
                takeTo(text);
                return true;
            case RequesterExportAt:
                parseExportNumber(text, &o.firstNumber);
                return true;
            case RequesterNumbering:
                if (text != nullptr) {
                    o.numberDigits = numberingDigits(text);
                    std::printf("Numbering: [%%0%ii]\n", static_cast<int>(o.numberDigits));
                }
                return true;
            case RequesterFileType:
                if (text == nullptr) return true;
                if (namesEqualIgnoringCase(text, "LMV")) return backToSaveAnimation();
                copyBounded(req.exportOptions.fileType, sizeof req.exportOptions.fileType, text);
                return true;
            case RequesterSaveAnimation: {
                const char* folder = req.textFieldText(RequesterPathField);
                if (folder != nullptr) copyBounded(req.path, sizeof req.path, folder);
                takeFrom(req.textFieldText(RequesterFrom));
                takeTo(req.textFieldText(RequesterTo));
                parseExportNumber(req.textFieldText(RequesterExportAt), &o.firstNumber);
                // The name in Filename is what the pictures are named after.
                const char* typed = req.textFieldText(RequesterNameField);
                if (typed == nullptr) return true;
                takeTypedName(typed);
                return req.pageGraph.followLink(0, &req.exportOptions);
            }
            case RequesterNameField:
                if (text == nullptr) return true;
                takeTypedName(text);
                return req.pageGraph.followLink(0, &req.exportOptions);
            default:
                return true;
        }
    }

private:
    void showNumber(int32_t id, int x, int y, int32_t value) {
        char text[16];
        std::snprintf(text, sizeof text, "%i", static_cast<int>(value));
        req.setTextField(id, x, y, 48, text);
    }

    void takeFrom(const char* text) {
        FrameNumbers& o = req.frameNumbers;
        int32_t typed = o.from;
        if (!parseExportNumber(text, &typed)) typed = 0;
        o.from = exportFromFrame(typed, o.to);
        showNumber(RequesterFrom, kKeepPosition, kKeepPosition, o.from);
    }

    void takeTo(const char* text) {
        FrameNumbers& o = req.frameNumbers;
        int32_t typed = o.to;
        if (!parseExportNumber(text, &typed)) typed = 0;
        o.to = exportToFrame(typed, o.from, lastFrameOf(*req.app));
        showNumber(RequesterTo, kKeepPosition, kKeepPosition, o.to);
    }

    // "LMV": back to Save Animation, in the anims folder beside a frames folder.
    bool backToSaveAnimation() {
        copyBounded(req.exportOptions.fileType, sizeof req.exportOptions.fileType, "LMV");
        EntryNode* const folder = req.tree->selectedDirectory;
        char path[kRequesterTextBytes];
        if (folder != nullptr && namesEqualIgnoringCase(folder->entry.name, "frames") &&
            req.nodePath(path, sizeof path, folder)) {
            char* cut = std::strrchr(path, '\\');
            if (cut != nullptr) {
                cut[1] = '\0';
                if (appendBounded(path, sizeof path, "anims") && req.openPath(path)) {
                    req.layoutRows();
                    if (req.tree->selectedDirectory != nullptr &&
                        req.nodePath(path, sizeof path, req.tree->selectedDirectory))
                        copyBounded(req.path, sizeof req.path, path);
                }
            }
        }
        return req.pageGraph.followLink(1, nullptr);
    }
};

// The worker: one frame a step through the picture buffer. A picture that cannot be written
// ends the run with the reason on the screen; the pictures written before it stay.
class FramesExportingPage : public WorkerPage {
public:
    explicit FramesExportingPage(FileRequester& requester)
        : WorkerPage(requester, "Saving frames... Please wait...", FailurePage::BlankSaveEnd) {}
    ~FramesExportingPage() override { std::free(pixels_); }

protected:
    void takeTarget(void* data) override {
        const ExportOptions& type =
            data != nullptr ? *static_cast<const ExportOptions*>(data) : req.exportOptions;
        copyBounded(fileType_, sizeof fileType_, type.fileType);
        options_ = req.frameNumbers;
        // The folder and name as they were when the run started.
        folder_[0] = name_[0] = '\0';
        copyBounded(folder_, sizeof folder_, req.path);
        copyBounded(name_, sizeof name_, req.name);
        nameTooLong_ = req.nameTooLong;
    }

    JobStatus start() override {
        Application& app = *req.app;
        if (nameTooLong_) return fail(kNameTooLong);
        first_ = current_ = options_.from;
        last_ = options_.to;
        number_ = options_.firstNumber;
        std::free(pixels_);
        pixels_ = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(kFrameBytes) * 3));
        if (pixels_ == nullptr) return fail("Out of memory.");
        // The frames as they are drawn, whatever the screen shows now (layout editing).
        palette_ = app.view.palettes();
        applyDrawingPalette(palette_, app.lightTable.layoutTint);
        return JobStatus::Busy;
    }

    // The bar counts the frames before this one, so it is drawn after the frame is written.
    JobStatus step() override {
        Application& app = *req.app;
        app.document.commitFrame();
        LayerRecord& layer = app.document.layer();
        const int64_t slot = static_cast<int64_t>(current_) - 1;
        const bool inLayer =
            slot >= layer.first && slot <= layer.last && layer.drawing[slot] != nullptr;
        if (inLayer && (layer.cloneFlag[slot] == 0 || options_.includeClones != 0)) {
            if (!writeFrame(app, static_cast<uint32_t>(slot))) return JobStatus::Failed;
        }
        // 64-bit: the bar reaches 792 pixels at the last frame.
        const int64_t done = static_cast<int64_t>(current_) - first_;
        const int64_t count = static_cast<int64_t>(last_) - first_ + 1;
        fillRect(4, 504, static_cast<int>(count > 0 ? done * 792 / count : 0), 532, 63);
        if (current_ >= last_) return JobStatus::Done;
        ++current_;
        ++number_;
        return JobStatus::Busy;
    }

    // The picture buffer goes when the run ends, whichever way.
    void cancel() override {
        std::free(pixels_);
        pixels_ = nullptr;
    }

    void finish() override {
        cancel();
        closeRequester();
    }

private:
    // False, with the reason kept for the failure page, when the picture cannot be written.
    bool writeFrame(Application& app, uint32_t slot) {
        char path[kRequesterTextBytes];
        if (!exportFileName(path, sizeof path, folder_, name_, options_.numberDigits, number_,
                            fileType_)) {
            fail("The file name is too long.");
            return false;
        }
        std::memset(app.document.decodeScratch(), kBlankPixel, kFrameBytes);
        app.document.layer().drawing[slot]->decode(app.document.decodeScratch(), kFrameBytes);
        const Palette& palette = selectedPalette(palette_, app.view.inverseDisplay());
        RgbImage::indexedToBgrBottomUp(app.document.decodeScratch(), kFrameWidth, kFrameWidth,
                                       kFrameHeight, palette.bytes(), pixels_);
        std::printf("Going to save [%s]\n", path);
        std::fflush(stdout);
        if (picture_.save(path, pixels_, kFrameWidth, kFrameHeight) == 1) return true;
        std::snprintf(reason_, sizeof reason_, "%s", picture_.failureReason());
        fail(reason_);
        return false;
    }

    FrameNumbers options_ = {};
    char fileType_[sizeof ExportOptions::fileType] = {};
    DisplayPalettes palette_ = {};
    char folder_[kRequesterTextBytes] = {};
    char name_[kRequesterTextBytes] = {};
    char reason_[kRequesterTextBytes] = {};
    bool nameTooLong_ = false;
    uint8_t* pixels_ = nullptr;
    RgbImage picture_;
    int32_t first_ = 0, current_ = 0, last_ = 0;
    int64_t number_ = 0;
};

}  // namespace

RequesterPage* createFramesWorkerPage(int32_t id, FileRequester& requester) {
    switch (id) {
        case PageExportFrames:
            return new ExportFramesPage(requester);
        case PageFramesExporting:
            return new FramesExportingPage(requester);
        default:
            return nullptr;
    }
}
