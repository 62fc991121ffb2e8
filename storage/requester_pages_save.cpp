// The save pages: Save Animation with its file types, the start pages of Save Layout, Save
// Configuration and Save Cutout, and their alert pages (the overwrite question, the save error).

#include <cstdio>
#include <cstring>

#include "app/application.h"
#include "formats/picture_probe.h"
#include "platform/host/replacing_file.h"
#include "storage/requester_pages.h"

// What the save pages share: the save action, which looks at the file a save would write
// before it goes on.
class SavePage : public ChooserPage {
public:
    using ChooserPage::ChooserPage;

protected:
    // The save of the typed name in the folder: an empty name does nothing. What is at the
    // file's place is looked at first: a folder, something else that is not a file, or a file
    // the user may not write is told on the alert page at once (`alertLink`), as the save would
    // fail there; a file that is there, listed in the selected folder or on the disk, is asked
    // about; otherwise the worker (`writeLink`) writes it, with `writeData`. No page takes an
    // entry click until the requester clears the pending toggle.
    bool startSave(const char* folder, const char* typed, int32_t writeLink, int32_t alertLink,
                   void* writeData) {
        if (typed == nullptr || typed[0] == '\0') return true;
        bool entered;
        char fileName[kRequesterTextBytes];
        char full[kRequesterTextBytes];
        const char* problem = nullptr;
        if (!copyBounded(req.path, sizeof req.path, folder)) {
            problem = kPathTooLong;
        } else {
            takeTypedName(typed);
            if (req.nameTooLong || !fileNameFor(req.name, fileName, sizeof fileName)) {
                problem = kNameTooLong;
            } else {
                problem = pathInFolder(fileName, full, sizeof full, kNoNameToSave);
            }
        }
        bool exists = false;
        if (problem == nullptr) {
            const host::SaveFault fault = host::checkSaveTarget(full, &exists);
            if (fault != host::SaveFault::None) problem = host::describeSaveFault(fault);
        }
        if (problem != nullptr) {
            entered = goToAlertPage(problem, note_, alertLink);
        } else if (exists || listedFile(fileName) != nullptr) {
            entered =
                req.pageGraph.followLink(alertLink, const_cast<int32_t*>(&kOverwriteQuestion));
        } else {
            entered = req.pageGraph.followLink(writeLink, writeData);
        }
        req.toggleDirectoryPending = 1;
        return entered;
    }

private:
    FailureNote note_ = {};
};

// Save Layout (500), Save Configuration (700), Save Cutout (900): one code, the kind, the
// extension and the file type differ. The name field has the keyboard when the page opens.
class SaveFilePage : public SavePage {
public:
    SaveFilePage(FileRequester& requester, PageKind kind, const char* extension, const char* folder)
        : SavePage(requester, kind, extension), folder_(folder) {}

    bool enter(void* data) override {
        startPage();
        req.setIconButton(RequesterAction, 0, 536, "Save");
        addPathAndName(folder_, "", 592);
        if (kind_ == PageKind::Picture) {
            // The type shown is the type written: TGA until another is chosen.
            req.addLabel(RequesterFileTypeLabel, 660, 572, "Filetype");
            req.addScroller(RequesterFileType, 656, 584, 80, "TGA\nJPG\n");
            copyBounded(req.exportOptions.fileType, sizeof req.exportOptions.fileType, "TGA");
        }
        req.focusTextField(RequesterNameField);
        return ChooserPage::enter(data);
    }

    bool update() override {
        takeEntryClick(true);
        followNameField();
        return true;
    }

    bool onEvent(int32_t id, int32_t, const char* text) override {
        if (id == RequesterFileType && kind_ == PageKind::Picture && text != nullptr) {
            copyBounded(req.exportOptions.fileType, sizeof req.exportOptions.fileType, text);
            lookAgain();
            return true;
        }
        void* const options = kind_ == PageKind::Picture ? &req.exportOptions : nullptr;
        if (id == RequesterAction || (req.pickRequested && req.tree->selectedEntry != nullptr)) {
            const char* folder = req.textFieldText(RequesterPathField);
            const char* typed = req.textFieldText(RequesterNameField);
            if (folder != nullptr && typed != nullptr)
                return startSave(folder, typed, 0, 1, options);
        }
        if (id == RequesterNameField && text != nullptr) {
            const char* folder = req.textFieldText(RequesterPathField);
            return startSave(folder != nullptr ? folder : req.path, text, 0, 1, options);
        }
        return true;
    }

protected:
    // A layout picture: a typed name with the extension of a type the desk writes is written
    // as that type, any other name as the type chosen in the list.
    bool fileNameFor(const char* typed, char* destination, size_t capacity) const override {
        if (kind_ != PageKind::Picture)
            return ChooserPage::fileNameFor(typed, destination, capacity);
        return pictureFileName(destination, capacity, typed, req.exportOptions.fileType);
    }

private:
    const char* folder_;
};

// Save Animation (100): the name field has the animation's name and the keyboard.
class SaveAnimationPage : public SavePage {
public:
    explicit SaveAnimationPage(FileRequester& requester)
        : SavePage(requester, PageKind::Animation, ".LMV") {}

    bool enter(void* data) override {
        startPage();
        req.setIconButton(RequesterSaveAnimation, 0, 536, "Save");
        std::printf("filename: [%s]\n", req.name);
        addPathAndName(req.path, req.name, 592);
        req.addLabel(RequesterFileTypeLabel, 660, 572, "Filetype");
        req.addScroller(RequesterFileType, 656, 584, 80, "LMV\nJPG\n");
        req.focusTextField(RequesterNameField);
        return ChooserPage::enter(data);
    }

    bool update() override {
        takeEntryClick(true);
        followNameField();
        return true;
    }

    bool onEvent(int32_t id, int32_t, const char* text) override {
        if (id == RequesterPathField && text != nullptr) {
            copyBounded(req.path, sizeof req.path, text);
            return true;
        }
        if (id == RequesterNameField && text != nullptr) {
            const char* folder = req.textFieldText(RequesterPathField);
            return startSave(folder != nullptr ? folder : req.path, text, 0, 2, nullptr);
        }
        if (id == RequesterFileType && text != nullptr && !namesEqualIgnoringCase(text, "LMV"))
            return exportFrames(text);
        if (id == RequesterSaveAnimation ||
            (req.pickRequested && req.tree->selectedEntry != nullptr)) {
            const char* folder = req.textFieldText(RequesterPathField);
            const char* typed = req.textFieldText(RequesterNameField);
            if (folder != nullptr && typed != nullptr)
                return startSave(folder, typed, 0, 2, nullptr);
        }
        return true;
    }

protected:
    // An animation clicked shows its name without the extension: cut at a "." four characters
    // from its end.
    void nameShownFor(const EntryNode* node, char* destination, size_t capacity) const override {
        ChooserPage::nameShownFor(node, destination, capacity);
        const size_t length = std::strlen(destination);
        if (length >= 4 && destination[length - 4] == '.') destination[length - 4] = '\0';
    }

private:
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
