// Set Project and New Project.

#include "storage/requester_pages.h"

namespace {

// Set Project (1000) and New Project (1050): the folders of the projects root, and a message
// that projects cannot be chosen or made here yet.
class ProjectPage : public RequesterPageBase {
public:
    ProjectPage(FileRequester& requester, const char* message)
        : RequesterPageBase(requester), message_(message) {}

    bool enter(void*) override {
        startPage();
        req.addLabel(1102, 350, 536, message_);
        return true;
    }

private:
    const char* message_;
};

}  // namespace

RequesterPage* createProjectPage(int32_t id, FileRequester& requester) {
    switch (id) {
        case PageSetProject:
            return new ProjectPage(requester, "Projects cannot be chosen here yet.");
        case PageNewProject:
            return new ProjectPage(requester, "Projects cannot be made here yet.");
        default:
            return nullptr;
    }
}
