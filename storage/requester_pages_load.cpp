// The load pages: Load Animation with its options, the neutral browse page and the frame
// sequence page that no command reaches, and the start pages of Load Sound, Load Layout, Load
// Configuration and Load Cutout.

#include "app/application.h"
#include "storage/requester_pages.h"

// Load Animation (1): the name in Filename, with ".LMV" unless it has it, is what loads; the
// four option boxes follow the animation lit.
class LoadAnimationPage : public ChooserPage {
public:
    explicit LoadAnimationPage(FileRequester& requester)
        : ChooserPage(requester, PageKind::Animation, ".LMV") {}

    bool enter(void* data) override {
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
        return ChooserPage::enter(data);
    }

    bool update() override {
        EntryNode* const before = req.tree->selectedEntry;
        takeEntryClick(true);
        followNameField();
        const EntryNode* const lit = req.tree->selectedEntry;
        if (lit == nullptr) {
            enableBoxes(false, false);
            req.loadOptions.append = 0;
            return true;
        }
        // Another animation lit: it is loaded in place of the layer until Append is ticked.
        if (lit != before) {
            req.loadOptions.append = 0;
            req.setCheckbox(RequesterAppend, kKeepPosition, kKeepPosition, "Append", 0);
        }
        enableBoxes(true, lit->entry.width != 720 || lit->entry.height != 576);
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
            (req.pickRequested && req.tree->selectedEntry != nullptr))
            return load(req.textFieldText(RequesterNameField));
        if (id == RequesterNameField) return load(text);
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

    // The typed name goes to the loader, listed or not: a name that names no animation it can
    // load is told why there. An empty name does nothing.
    bool load(const char* typed) {
        if (typed == nullptr || typed[0] == '\0') return true;
        takeTypedName(typed);
        const bool entered = req.pageGraph.followLink(0, &req.loadOptions);
        req.toggleDirectoryPending = 1;
        return entered;
    }
};

// The neutral load page (0): no command starts here.
class LoadBrowsePage : public ChooserPage {
public:
    explicit LoadBrowsePage(FileRequester& requester)
        : ChooserPage(requester, PageKind::Animation, ".LMV") {}

    bool enter(void* data) override {
        startPage();
        req.setIconButton(RequesterAction, 0, 536, "Cancel");
        addPathAndName("C:\\LMV_Projects\\Scratch\\anims\\", "", 672);
        return ChooserPage::enter(data);
    }

    bool update() override {
        if (takeEntryClick(true) != nullptr) return req.pageGraph.followLink(0, nullptr);
        return true;
    }

    bool onEvent(int32_t id, int32_t, const char* text) override {
        if (text == nullptr) return true;
        if (id == RequesterPathField) copyBounded(req.path, sizeof req.path, text);
        if (id == RequesterNameField) {
            takeTypedName(text);
            return req.pageGraph.followLink(0, nullptr);
        }
        return true;
    }
};

// Options for numbered frame files (2). No entry of the tree is a frame sequence, so no
// opening reaches it; an animation clicked on it goes back to Load Animation.
class LoadFrameSequencePage : public ChooserPage {
public:
    explicit LoadFrameSequencePage(FileRequester& requester)
        : ChooserPage(requester, PageKind::Animation, ".LMV") {}

    bool enter(void* data) override {
        startPage();
        req.setIconButton(RequesterLoadLayout, 0, 536, "Load");
        addPathAndName(req.path, req.name, 672);
        return ChooserPage::enter(data);
    }

    bool update() override {
        if (takeEntryClick(true) != nullptr) return req.pageGraph.followLink(2, nullptr);
        return true;
    }

    bool onEvent(int32_t id, int32_t, const char*) override {
        if (id == RequesterLoadLayout) return req.pageGraph.followLink(0, &req.loadOptions);
        return true;
    }
};

// The start pages of Load Sound (300), Load Layout (400), Load Configuration (600) and Load
// Cutout (800): one code, the kind, the extension a typed name gets and the default folder
// differ.
class LoadFilePage : public ChooserPage {
public:
    LoadFilePage(FileRequester& requester, PageKind kind, const char* extension, const char* folder)
        : ChooserPage(requester, kind, extension), folder_(folder) {}

    bool enter(void* data) override {
        startPage();
        req.setIconButton(RequesterAction, 0, 536, "Load");
        addPathAndName(folder_, "", 592);
        return ChooserPage::enter(data);
    }

    bool update() override {
        // A double click loads, except on Load Configuration, where it only selects.
        takeEntryClick(kind_ != PageKind::Configuration);
        followNameField();
        return true;
    }

    bool onEvent(int32_t id, int32_t, const char* text) override {
        if (id == RequesterAction || (req.pickRequested && req.tree->selectedEntry != nullptr))
            return load(req.textFieldText(RequesterNameField));
        if (id == RequesterNameField) return load(text);
        return true;
    }

private:
    // The typed name goes to the loader, which says why when it names nothing it can load. An
    // empty name never goes to the worker.
    bool load(const char* typed) {
        if (typed == nullptr || typed[0] == '\0') return true;
        takeTypedName(typed);
        return req.pageGraph.followLink(0, nullptr);
    }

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
            return new LoadFilePage(requester, PageKind::Sound, nullptr,
                                    "C:\\LMV_Projects\\Scratch\\anims\\");
        case PageLoadLayout:
            return new LoadFilePage(requester, PageKind::Picture, nullptr,
                                    "C:\\LMV_Projects\\Scratch\\layouts\\");
        case PageLoadConfig:
            return new LoadFilePage(requester, PageKind::Configuration, ".CFG",
                                    "C:\\LMV_Projects\\Scratch\\");
        case PageLoadCutout:
            return new LoadFilePage(requester, PageKind::Cutout, ".CUT",
                                    "C:\\LMV_Projects\\Scratch\\");
        default:
            return nullptr;
    }
}
