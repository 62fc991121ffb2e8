// The load pages: Load Animation with its options, the neutral browse page and the frame
// sequence page that no command reaches, and the start pages of Load Sound, Load Layout, Load
// Configuration and Load Cutout.

#include <cstdio>
#include <cstring>

#include "app/application.h"
#include "storage/requester_pages.h"

namespace {

// The name typed on the Load Animation page, with ".LMV" unless it has it, looked up in the
// selected folder's listing (all of it: a folder still being read is read to its end first).
EntryNode* findTypedAnimation(FileRequester& req, const char* typed) {
    char fileName[kRequesterTextBytes];
    if (!appendExtension(fileName, sizeof fileName, typed, ".LMV")) return nullptr;
    req.tree->finishReading(req.tree->selectedDirectory);
    return req.tree->findChild(req.tree->selectedDirectory, fileName);
}

}  // namespace

// Load Animation (1): the four option boxes follow the animation clicked last.
class LoadAnimationPage : public RequesterPageBase {
public:
    using RequesterPageBase::RequesterPageBase;

    bool enter(void*) override {
        startPage();
        req.setIconButton(RequesterLoadAnimation, 0, 536, "Load");
        addPathAndName(req.path, req.name, 672);
        req.loadOptions.append = 0;
        req.loadOptions.scaleMode = 0;
        req.setCheckbox(RequesterAppend, 304, 476, "Append", 0);
        req.setCheckbox(RequesterScaleSmooth, 4, 476, "Scale to fit (good quality but slow)", 0);
        req.setCheckbox(RequesterScaleFast, 4, 492, "Scale to fit (low quality but fast)", 0);
        req.setCheckbox(RequesterCropCentre, 4, 508, "Crop/Center", 1);
        enableBoxes(false, false);
        return true;
    }

    bool update() override {
        if (req.tree->selectedEntry == nullptr) {
            enableBoxes(false, false);
            req.loadOptions.append = 0;
        }
        // Every file clicked is selected, but only an animation fills the fields.
        EntryNode* const node = takeEntryClick(PageKind::Animation, true);
        if (node != nullptr && isOfKind(node, PageKind::Animation)) {
            req.loadOptions.append = 0;
            const bool fullSize = node->entry.width == 720 && node->entry.height == 576;
            enableBoxes(true, !fullSize);
        }
        return true;
    }

    bool onEvent(int32_t id, int32_t value, const char* text) override {
        switch (id) {
            case RequesterAppend:
                req.loadOptions.append = value == 1 ? 1 : 0;
                break;
            case RequesterScaleSmooth:
            case RequesterScaleFast:
            case RequesterCropCentre:
                chooseSize(id);
                break;
            default:
                break;
        }
        if (id == RequesterLoadAnimation ||
            (req.pickRequested && req.tree->selectedEntry != nullptr)) {
            if (req.tree->selectedEntry != nullptr) return load();
            if (const char* typed = req.textFieldText(RequesterNameField)) {
                copyBounded(req.name, sizeof req.name, typed);
                if (EntryNode* found = findTypedAnimation(req, typed)) {
                    req.tree->selectedEntry = found;
                    return load();
                }
            }
        }
        if (id == RequesterNameField && text != nullptr && text[0] != '\0') {
            if (EntryNode* found = findTypedAnimation(req, text)) {
                copyBounded(req.name, sizeof req.name, text);
                req.tree->selectedEntry = found;
                return load();
            }
        }
        return true;
    }

private:
    void enableBoxes(bool append, bool sizes) {
        req.enableWidget(RequesterAppend, append);
        req.enableWidget(RequesterScaleSmooth, sizes);
        req.enableWidget(RequesterScaleFast, sizes);
        req.enableWidget(RequesterCropCentre, sizes);
    }

    void chooseSize(int32_t id) {
        req.setCheckbox(RequesterScaleSmooth, kKeepPosition, kKeepPosition,
                        "Scale to fit (good quality but slow)", id == RequesterScaleSmooth);
        req.setCheckbox(RequesterScaleFast, kKeepPosition, kKeepPosition,
                        "Scale to fit (low quality but fast)", id == RequesterScaleFast);
        req.setCheckbox(RequesterCropCentre, kKeepPosition, kKeepPosition, "Crop/Center",
                        id == RequesterCropCentre);
        req.loadOptions.scaleMode =
            id == RequesterScaleSmooth ? 1 : (id == RequesterScaleFast ? 2 : 0);
    }

    bool load() {
        const bool entered = req.pageGraph.followLink(0, &req.loadOptions);
        req.toggleDirectoryPending = 1;
        return entered;
    }
};

// The neutral load page (0): no command starts here.
class LoadBrowsePage : public RequesterPageBase {
public:
    using RequesterPageBase::RequesterPageBase;

    bool enter(void*) override {
        startPage();
        req.setIconButton(RequesterAction, 0, 536, "Cancel");
        addPathAndName("C:\\LMV_Projects\\Scratch\\anims\\", "", 672);
        return true;
    }

    bool update() override {
        EntryNode* const node = takeEntryClick(PageKind::Animation, true);
        if (node != nullptr && isOfKind(node, PageKind::Animation))
            return req.pageGraph.followLink(0, nullptr);
        return true;
    }

    bool onEvent(int32_t id, int32_t, const char* text) override {
        if (text == nullptr) return true;
        if (id == RequesterPathField) copyBounded(req.path, sizeof req.path, text);
        if (id == RequesterNameField) {
            copyBounded(req.name, sizeof req.name, text);
            return req.pageGraph.followLink(0, nullptr);
        }
        return true;
    }
};

// Options for numbered frame files (2). No entry of the tree is a frame sequence, so no
// opening reaches it; an animation clicked on it goes back to Load Animation.
class LoadFrameSequencePage : public RequesterPageBase {
public:
    using RequesterPageBase::RequesterPageBase;

    bool enter(void*) override {
        startPage();
        req.setIconButton(RequesterLoadLayout, 0, 536, "Load");
        addPathAndName(req.path, req.name, 672);
        return true;
    }

    bool update() override {
        EntryNode* const node = takeEntryClick(PageKind::Animation, true);
        if (node != nullptr && isOfKind(node, PageKind::Animation))
            return req.pageGraph.followLink(2, nullptr);
        return true;
    }

    bool onEvent(int32_t id, int32_t, const char*) override {
        if (id == RequesterLoadLayout) return req.pageGraph.followLink(0, &req.loadOptions);
        return true;
    }
};

// The start pages of Load Sound (300), Load Layout (400), Load Configuration (600) and Load
// Cutout (800): one code, the kind and the default folder differ.
class LoadFilePage : public RequesterPageBase {
public:
    LoadFilePage(FileRequester& requester, PageKind kind, const char* folder)
        : RequesterPageBase(requester), kind_(kind), folder_(folder) {}

    bool enter(void*) override {
        startPage();
        req.setIconButton(RequesterAction, 0, 536, "Load");
        addPathAndName(folder_, "", 592);
        return true;
    }

    bool update() override {
        // A double click loads, except on Load Configuration, where it only selects.
        takeEntryClick(kind_, kind_ != PageKind::Configuration);
        return true;
    }

    bool onEvent(int32_t id, int32_t, const char* text) override {
        if (id == RequesterAction || (req.pickRequested && req.tree->selectedEntry != nullptr)) {
            if (req.tree->selectedEntry != nullptr) return req.pageGraph.followLink(0, nullptr);
            const char* typed = req.textFieldText(RequesterNameField);
            if (typed != nullptr && typed[0] != '\0') {
                copyBounded(req.name, sizeof req.name, typed);
                return req.pageGraph.followLink(0, nullptr);
            }
        }
        // An empty name never goes to the worker.
        if (id == RequesterNameField && text != nullptr && text[0] != '\0') {
            copyBounded(req.name, sizeof req.name, text);
            return req.pageGraph.followLink(0, nullptr);
        }
        return true;
    }

private:
    PageKind kind_;
    const char* folder_;
};

RequesterPage* createLoadPage(int32_t id, FileRequester& requester) {
    switch (id) {
        case PageLoadBrowse:
            return new LoadBrowsePage(requester);
        case PageLoadAnimation:
            return new LoadAnimationPage(requester);
        case PageLoadFrameSequence:
            return new LoadFrameSequencePage(requester);
        case PageLoadSound:
            return new LoadFilePage(requester, PageKind::Sound,
                                    "C:\\LMV_Projects\\Scratch\\anims\\");
        case PageLoadLayout:
            return new LoadFilePage(requester, PageKind::Picture,
                                    "C:\\LMV_Projects\\Scratch\\layouts\\");
        case PageLoadConfig:
            return new LoadFilePage(requester, PageKind::Configuration,
                                    "C:\\LMV_Projects\\Scratch\\");
        case PageLoadCutout:
            return new LoadFilePage(requester, PageKind::Cutout, "C:\\LMV_Projects\\Scratch\\");
        default:
            return nullptr;
    }
}
