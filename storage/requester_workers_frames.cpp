// Export Frames and the workers of numbered frame files.

#include "storage/requester_pages.h"

namespace {

// The start page of Export Frames (200), reached from Save Animation with a file type.
class ExportFramesPage : public RequesterPageBase {
public:
    using RequesterPageBase::RequesterPageBase;

    bool enter(void*) override {
        startPage();
        req.setIconButton(103, 0, 536, "Save");
        addPathAndName(req.path, req.name, 592);
        return true;
    }

    bool onEvent(int32_t id, int32_t, const char*) override {
        if (id == 103) return g_pageGraph.followLink(0, &g_exportOptions);
        return true;
    }
};

}  // namespace

RequesterPage* createFramesWorkerPage(int32_t id, FileRequester& requester) {
    switch (id) {
        case PageExportFrames:
            return new ExportFramesPage(requester);
        default:
            return nullptr;
    }
}
