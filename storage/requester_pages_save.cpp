// The save pages: Save Animation with its file types, the start pages of Save Layout, Save
// Configuration and Save Cutout, and their alert pages (the overwrite question, the save error).

#include <cstdio>
#include <cstring>

#include "app/application.h"
#include "platform/host/paths.h"
#include "storage/requester_pages.h"

namespace {

// Whether the file is already there: listed in the selected folder, or on the disk (a folder
// that is not expanded, a drive's root, a file made since the folder was read).
EntryNode* listedTarget(FileRequester& req, const char* fileName) {
    return req.tree->findChild(req.tree->selectedDirectory, fileName);
}

bool onDisk(const char* folder, const char* fileName) {
    char full[kRequesterTextBytes];
    if (!joinPath(full, sizeof full, folder, fileName)) return false;
    FILE* file = host::openFile(full, "rb");
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}

}  // namespace

// Save Layout (500), Save Configuration (700), Save Cutout (900): one code, the kind, the
// extension and the file type differ.
class SaveFilePage : public RequesterPageBase {
public:
    SaveFilePage(FileRequester& requester, PageKind kind, const char* extension, const char* folder)
        : RequesterPageBase(requester), kind_(kind), extension_(extension), folder_(folder) {}

    bool enter(void*) override {
        startPage();
        req.setIconButton(RequesterAction, 0, 536, "Save");
        addPathAndName(folder_, "", 592);
        if (kind_ == PageKind::Picture) {
            req.addLabel(RequesterFileTypeLabel, 660, 572, "Filetype");
            req.addScroller(RequesterFileType, 656, 584, 80, "JPG\n");
            copyBounded(req.exportOptions.fileType, sizeof req.exportOptions.fileType, "TGA");
        }
        return true;
    }

    bool update() override {
        takeEntryClick(kind_, true);
        return true;
    }

    bool onEvent(int32_t id, int32_t, const char* text) override {
        if (id == RequesterFileType && kind_ == PageKind::Picture && text != nullptr) {
            copyBounded(req.exportOptions.fileType, sizeof req.exportOptions.fileType, text);
            return true;
        }
        if (id == RequesterAction || (req.pickRequested && req.tree->selectedEntry != nullptr)) {
            const char* folder = req.textFieldText(RequesterPathField);
            const char* typed = req.textFieldText(RequesterNameField);
            if (folder != nullptr && typed != nullptr) return save(folder, typed);
        }
        if (id == RequesterNameField && text != nullptr) {
            const char* folder = req.textFieldText(RequesterPathField);
            return save(folder != nullptr ? folder : req.path, text);
        }
        return true;
    }

private:
    bool save(const char* folder, const char* typed) {
        char extension[24];
        if (kind_ == PageKind::Picture) {
            std::snprintf(extension, sizeof extension, ".%s", req.exportOptions.fileType);
        } else {
            copyBounded(extension, sizeof extension, extension_);
        }
        char fileName[kRequesterTextBytes];
        // An empty name does nothing; a name too long for the buffers neither.
        if (!appendExtension(fileName, sizeof fileName, typed, extension)) return true;
        if (!copyBounded(req.path, sizeof req.path, folder) ||
            !copyBounded(req.name, sizeof req.name, typed))
            return true;
        void* const options = kind_ == PageKind::Picture ? &req.exportOptions : nullptr;
        bool entered;
        if (EntryNode* listed = listedTarget(req, fileName)) {
            req.tree->selectedEntry = listed;
            entered = req.pageGraph.followLink(1, const_cast<int32_t*>(&kOverwriteQuestion));
        } else if (onDisk(req.path, fileName)) {
            entered = req.pageGraph.followLink(1, const_cast<int32_t*>(&kOverwriteQuestion));
        } else {
            entered = req.pageGraph.followLink(0, options);
        }
        req.toggleDirectoryPending = 1;
        return entered;
    }

    PageKind kind_;
    const char* extension_;
    const char* folder_;
};

// Save Animation (100): the name field has the animation's name and the keyboard.
class SaveAnimationPage : public RequesterPageBase {
public:
    using RequesterPageBase::RequesterPageBase;

    bool enter(void*) override {
        startPage();
        req.setIconButton(RequesterSaveAnimation, 0, 536, "Save");
        std::printf("filename: [%s]\n", req.name);
        addPathAndName(req.path, req.name, 592);
        req.addLabel(RequesterFileTypeLabel, 660, 572, "Filetype");
        req.addScroller(RequesterFileType, 656, 584, 80, "LMV\nJPG\n");
        req.focusTextField(RequesterNameField);
        return true;
    }

    bool update() override {
        // Every file clicked is selected, but only an animation fills the fields.
        EntryNode* const node = takeEntryClick(PageKind::Animation, true);
        if (node != nullptr && isOfKind(node, PageKind::Animation)) {
            // The name without its extension: cut at a "." four characters from its end.
            const size_t length = std::strlen(req.name);
            if (length >= 4 && req.name[length - 4] == '.') req.name[length - 4] = '\0';
            req.setNameField(req.name);
        }
        return true;
    }

    bool onEvent(int32_t id, int32_t, const char* text) override {
        if (id == RequesterPathField && text != nullptr) {
            copyBounded(req.path, sizeof req.path, text);
            return true;
        }
        if (id == RequesterNameField && text != nullptr) {
            const char* folder = req.textFieldText(RequesterPathField);
            return save(folder != nullptr ? folder : req.path, text);
        }
        if (id == RequesterFileType && text != nullptr && !namesEqualIgnoringCase(text, "LMV"))
            return exportFrames(text);
        if (id == RequesterSaveAnimation ||
            (req.pickRequested && req.tree->selectedEntry != nullptr)) {
            const char* folder = req.textFieldText(RequesterPathField);
            const char* typed = req.textFieldText(RequesterNameField);
            if (folder != nullptr && typed != nullptr) return save(folder, typed);
        }
        return true;
    }

private:
    bool save(const char* folder, const char* typed) {
        char fileName[kRequesterTextBytes];
        if (!appendExtension(fileName, sizeof fileName, typed, ".LMV")) return true;
        if (!copyBounded(req.path, sizeof req.path, folder) ||
            !copyBounded(req.name, sizeof req.name, typed))
            return true;
        bool entered;
        if (EntryNode* listed = listedTarget(req, fileName)) {
            req.tree->selectedEntry = listed;
            entered = req.pageGraph.followLink(2, const_cast<int32_t*>(&kOverwriteQuestion));
        } else if (onDisk(req.path, fileName)) {
            entered = req.pageGraph.followLink(2, const_cast<int32_t*>(&kOverwriteQuestion));
        } else {
            entered = req.pageGraph.followLink(0, nullptr);
        }
        req.toggleDirectoryPending = 1;
        return entered;
    }

    // Another type than LMV: the project's frames folder beside its anims folder is opened,
    // and the Export Frames page takes over with the type.
    bool exportFrames(const char* type) {
        EntryNode* const folder = req.tree->selectedDirectory;
        if (folder != nullptr && namesEqualIgnoringCase(folder->entry.name, "anims")) {
            char framesPath[kRequesterTextBytes];
            if (req.nodePath(framesPath, sizeof framesPath, folder)) {
                char* cut = std::strrchr(framesPath, '\\');
                if (cut != nullptr) {
                    cut[1] = '\0';
                    if (appendBounded(framesPath, sizeof framesPath, "frames") &&
                        req.openPath(framesPath)) {
                        req.layoutRows();
                        if (req.tree->selectedDirectory != nullptr &&
                            req.nodePath(framesPath, sizeof framesPath,
                                         req.tree->selectedDirectory)) {
                            copyBounded(req.path, sizeof req.path, framesPath);
                        }
                    }
                }
            }
        }
        copyBounded(type_, sizeof type_, type);
        return req.pageGraph.followLink(1, type_);
    }

    char type_[16] = {};
};

// The alert pages (102, 502, 702, 902): the overwrite question, or the save error.
class SaveAlertPage : public RequesterPageBase {
public:
    SaveAlertPage(FileRequester& requester, bool passesExportOptions)
        : RequesterPageBase(requester), passesExportOptions_(passesExportOptions) {}

    bool enter(void* data) override {
        req.clearWidgets();
        reason_[0] = '\0';
        if (data == &kOverwriteQuestion) {
            req.setIconButton(RequesterAlertNo, 608, 504, "No");
            req.setIconButton(RequesterAlertYes, 128, 504, "Yes");
            req.addLabel(RequesterAlertText, 350, 536, "File exists, overwrite?");
        } else {
            const char* reason =
                data != nullptr ? static_cast<const FailureNote*>(data)->reason : nullptr;
            showFailure(RequesterAlertText, "Error saving file!", reason, reason_, sizeof reason_);
        }
        req.addDirtyRect(0, 0, 800, 600, true);
        return true;
    }

    bool update() override {
        drawAlertIcon();
        return true;
    }

    bool onEvent(int32_t id, int32_t, const char*) override {
        if (id == RequesterAlertYes)
            return req.pageGraph.followLink(0, passesExportOptions_ ? &req.exportOptions : nullptr);
        if (id == RequesterAlertNo || id == RequesterCancel) closeRequester();
        return true;
    }

private:
    bool passesExportOptions_;
    char reason_[kRequesterTextBytes] = {};
};

RequesterPage* createSavePage(int32_t id, FileRequester& requester) {
    switch (id) {
        case PageSaveAnimation:
            return new SaveAnimationPage(requester);
        case PageSaveLayout:
            return new SaveFilePage(requester, PageKind::Picture, "",
                                    "C:\\LMV_Projects\\Scratch\\layouts\\");
        case PageSaveConfig:
            return new SaveFilePage(requester, PageKind::Configuration, ".CFG",
                                    "C:\\LMV_Projects\\Scratch\\");
        case PageSaveCutout:
            return new SaveFilePage(requester, PageKind::Cutout, ".CUT",
                                    "C:\\LMV_Projects\\Scratch\\");
        case PageSaveAnimationAlert:
        case PageSaveConfigAlert:
        case PageSaveCutoutAlert:
            return new SaveAlertPage(requester, false);
        case PageSaveLayoutAlert:
            return new SaveAlertPage(requester, true);
        default:
            return nullptr;
    }
}
