// Set Project and New Project: a project is a folder chosen in the tree, or made in the
// selected folder with its five subfolders. Both pages follow the selected folder rather than
// file clicks, and fill their fields when it changes.

#include <cstring>

#include "app/application.h"
#include "formats/project_names.h"
#include "platform/host/paths.h"
#include "storage/requester_pages.h"

namespace {

constexpr const char* kDefaultRoot = "C:\\LMV_Projects\\";
constexpr const char* kRefusedName =
    "A project name is one folder name: no \\ / : * ? \" < > |, not . or .., at most 63 "
    "characters.";

class ProjectPageBase : public RequesterPageBase {
public:
    using RequesterPageBase::RequesterPageBase;

protected:
    // The frame of both pages: Cancel, the action button captioned "Cancel" until a folder is
    // selected, the path and the name field. The folder shown last is forgotten, so the first
    // step shows the folder the opening selected.
    void layOut(const char* path) {
        startPage();
        req.setIconButton(RequesterAction, 0, 536, "Cancel");
        req.setTextField(RequesterPathField, 64, 552, 672, path);
        req.setTextField(RequesterNameField, 64, 584, 672, "");
        req.addLabel(RequesterPathLabel, 68, 540, "Path");
        req.addLabel(RequesterNameLabel, 68, 572, "Project Name");
        shown_[0] = '\0';
        refused_ = false;
    }

    // The selected folder's full path ("" when none); true when it differs from the one shown
    // last, which it then becomes. The path, not the node, is remembered: a node may be freed
    // and another made in its place between two steps.
    bool selectionChanged(char* selected, size_t capacity) {
        selected[0] = '\0';
        const EntryNode* folder = req.tree->selectedDirectory;
        if (folder != nullptr && !req.nodePath(selected, capacity, folder)) selected[0] = '\0';
        const bool changed = std::strcmp(selected, shown_) != 0;
        copyBounded(shown_, sizeof shown_, selected);
        return changed;
    }

    // A name that cannot be a project's is refused with a line saying what a name may be.
    bool refuseName() {
        if (!refused_) {
            req.addLabel(RequesterFailure, 4, 520, kRefusedName);
            req.addDirtyRect(0, 500, 800, 40, true);
            refused_ = true;
        }
        return true;
    }

    // The project becomes the current one and the requester opens in it from now on.
    void useProject(const char* name, const char* folder) {
        copyBounded(req.app->files.projectName, sizeof req.app->files.projectName, name);
        copyBounded(req.projectDirectory, sizeof req.projectDirectory, folder);
        closeRequester();
    }

    char shown_[kRequesterTextBytes] = {};
    bool refused_ = false;
};

// Set Project (1000): the selected folder becomes the project.
class SetProjectPage : public ProjectPageBase {
public:
    using ProjectPageBase::ProjectPageBase;

    bool enter(void*) override {
        layOut(kDefaultRoot);
        return true;
    }

    bool update() override {
        char selected[kRequesterTextBytes];
        if (!selectionChanged(selected, sizeof selected)) return true;
        if (selected[0] != '\0') {
            // The parent up to its last separator, and the folder's own name.
            char parent[kRequesterTextBytes];
            copyBounded(parent, sizeof parent, selected);
            if (char* cut = std::strrchr(parent, '\\')) cut[1] = '\0';
            req.setTextField(RequesterPathField, kKeepPosition, kKeepPosition, 0, parent);
            req.setTextField(RequesterNameField, kKeepPosition, kKeepPosition, 0,
                             req.tree->selectedDirectory->entry.name);
            req.setIconButton(RequesterAction, 0, 536, "Set");
        } else {
            req.setTextField(RequesterPathField, kKeepPosition, kKeepPosition, 0, kDefaultRoot);
            req.setTextField(RequesterNameField, kKeepPosition, kKeepPosition, 0, "");
            req.setIconButton(RequesterAction, 0, 536, "Cancel");
        }
        return true;
    }

    bool onEvent(int32_t id, int32_t, const char*) override {
        const EntryNode* folder = req.tree->selectedDirectory;
        if (id != RequesterAction || folder == nullptr) return true;
        char path[kRequesterTextBytes];
        if (!req.nodePath(path, sizeof path, folder)) return true;
        if (!isUsableProjectName(folder->entry.name)) return refuseName();
        useProject(folder->entry.name, path);
        return false;
    }
};

// New Project (1050): a project folder named in field 5 is made in the selected folder.
class NewProjectPage : public ProjectPageBase {
public:
    using ProjectPageBase::ProjectPageBase;

    bool enter(void*) override {
        char selected[kRequesterTextBytes] = {};
        if (req.tree->selectedDirectory == nullptr ||
            !req.nodePath(selected, sizeof selected, req.tree->selectedDirectory))
            copyBounded(selected, sizeof selected, kDefaultRoot);
        layOut(selected);
        req.focusTextField(RequesterNameField);
        return true;
    }

    bool update() override {
        char selected[kRequesterTextBytes];
        if (!selectionChanged(selected, sizeof selected)) return true;
        if (selected[0] != '\0') {
            req.setTextField(RequesterPathField, kKeepPosition, kKeepPosition, 0, selected);
            req.setIconButton(RequesterAction, 0, 536, "New");
        } else {
            req.setTextField(RequesterPathField, kKeepPosition, kKeepPosition, 0, kDefaultRoot);
            req.setIconButton(RequesterAction, 0, 536, "Cancel");
        }
        return true;
    }

    bool onEvent(int32_t id, int32_t, const char*) override {
        if (id != RequesterNameField && id != RequesterAction) return true;
        const char* name = req.textFieldText(RequesterNameField);
        const EntryNode* parent = req.tree->selectedDirectory;
        if (name == nullptr || name[0] == '\0' || parent == nullptr) return true;
        if (!isUsableProjectName(name)) return refuseName();
        char parentPath[kRequesterTextBytes], folder[kRequesterTextBytes];
        if (!req.nodePath(parentPath, sizeof parentPath, parent) ||
            !projectFolderPath(folder, sizeof folder, parentPath, name, nullptr))
            return refuseName();
        // The folder, then its subfolders; one that exists already (or cannot be made) is
        // passed over, so making a project that is there leaves its files as they are.
        host::mkDir(folder);
        for (const char* sub : kProjectSubfolders) {
            char path[kRequesterTextBytes];
            if (projectFolderPath(path, sizeof path, parentPath, name, sub)) host::mkDir(path);
        }
        char kept[kRequesterTextBytes];
        copyBounded(kept, sizeof kept, name);
        useProject(kept, folder);
        return false;
    }
};

}  // namespace

RequesterPage* createProjectPage(int32_t id, FileRequester& requester) {
    switch (id) {
        case PageSetProject:
            return new SetProjectPage(requester);
        case PageNewProject:
            return new NewProjectPage(requester);
        default:
            return nullptr;
    }
}
