/*
 * PageGraph keeps up to kMaxPages entries in a fixed array, each an id, a page it does not own and
 * up to kMaxPageLinks target ids, with current_ indexing the current entry. Links hold ids, not
 * indices, and followLink looks the target up only when it is followed. A link can only be added
 * once its source id is registered. Every lookup is a linear scan that takes the first match, so a
 * repeated id leaves the later entry unreachable by id. registerSystemPages fills the graph from
 * the kSystemPages table.
 */
#include "formats/page_graph.h"

// Old entries stay in pages_ but become unreachable; addPage rewrites every field of any slot it
// reuses.
void PageGraph::reset() {
    count_ = 0;
    current_ = 0;
}

void PageGraph::addPage(int32_t id, RequesterPage* page) {
    if (count_ >= kMaxPages) return;
    PageEntry& entry = pages_[count_++];
    entry.id = id;
    entry.page = page;
    entry.linkCount = 0;
    for (int32_t& link : entry.links) link = -1;
}

int PageGraph::indexOf(int32_t id) const {
    for (int i = 0; i < count_; ++i) {
        if (pages_[i].id == id) return i;
    }
    return -1;
}

int32_t PageGraph::addLink(int32_t fromId, int32_t toId) {
    const int index = indexOf(fromId);
    if (index < 0) return 0;
    PageEntry& entry = pages_[index];
    // A full link list drops toId silently: the return value stays at the old count, for example
    // 10.
    if (entry.linkCount < kMaxPageLinks) entry.links[entry.linkCount++] = toId;
    return entry.linkCount;
}

void PageGraph::setCurrent(int32_t id) {
    const int index = indexOf(id);
    if (index >= 0) current_ = index;
}

RequesterPage* PageGraph::currentPage() const {
    // current_ is 0 after reset, so without this guard an empty graph would read a stale slot.
    return count_ > 0 ? pages_[current_].page : nullptr;
}

int32_t PageGraph::currentId() const { return count_ > 0 ? pages_[current_].id : -1; }

bool PageGraph::followLink(int32_t linkIndex, void* data) {
    if (count_ == 0) return false;
    const PageEntry& from = pages_[current_];
    if (linkIndex < 0 || linkIndex >= from.linkCount) return false;
    const int target = indexOf(from.links[linkIndex]);
    // Both checks come before leave, so a failed follow leaves the current page neither left nor
    // moved.
    if (target < 0 || pages_[target].page == nullptr) return false;
    if (from.page != nullptr) from.page->leave();
    current_ = target;
    // Gives enter's own result; a false from enter still leaves the target current.
    return pages_[current_].page->enter(data);
}

// The -1 slots are skipped, so PageLoadBrowse gets links 0 and 1 only.
const PageLinks kSystemPages[kSystemPageCount] = {
    {PageLoadBrowse, {PageLoadAnimation, PageLoadFrameSequence, -1}},
    {PageLoadAnimation, {PageAnimationLoading, PageLoadBrowse, PageLoadFrameSequence}},
    {PageLoadFrameSequence, {PageFramesLoading, PageLoadBrowse, PageLoadAnimation}},
    {PageAnimationLoading, {PageLoadError, -1, -1}},
    {PageFramesLoading, {PageLoadError, -1, -1}},
    {PageLoadError, {-1, -1, -1}},
    {PageSaveAnimation, {PageAnimationSaving, PageExportFrames, PageSaveAnimationAlert}},
    {PageAnimationSaving, {PageSaveAnimationAlert, -1, -1}},
    {PageSaveAnimationAlert, {PageAnimationSaving, -1, -1}},
    {PageExportFrames, {PageFramesExporting, PageSaveAnimation, -1}},
    {PageFramesExporting, {PageExportFramesEnd, -1, -1}},
    {PageExportFramesEnd, {-1, -1, -1}},
    {PageLoadSound, {PageSoundLoading, -1, -1}},
    {PageSoundLoading, {PageLoadSoundEnd, -1, -1}},
    {PageLoadSoundEnd, {-1, -1, -1}},
    {PageLoadLayout, {PageLayoutLoading, -1, -1}},
    {PageLayoutLoading, {PageLoadLayoutEnd, -1, -1}},
    {PageLoadLayoutEnd, {-1, -1, -1}},
    {PageSaveLayout, {PageLayoutSaving, PageSaveLayoutAlert, -1}},
    {PageLayoutSaving, {PageSaveLayoutAlert, -1, -1}},
    {PageSaveLayoutAlert, {PageLayoutSaving, -1, -1}},
    {PageLoadConfig, {PageConfigLoading, -1, -1}},
    {PageConfigLoading, {PageLoadConfigEnd, -1, -1}},
    {PageLoadConfigEnd, {-1, -1, -1}},
    {PageSaveConfig, {PageConfigSaving, PageSaveConfigAlert, -1}},
    {PageConfigSaving, {PageSaveConfigAlert, -1, -1}},
    {PageSaveConfigAlert, {PageConfigSaving, -1, -1}},
    {PageLoadCutout, {PageCutoutLoading, -1, -1}},
    {PageCutoutLoading, {PageLoadCutoutEnd, -1, -1}},
    {PageLoadCutoutEnd, {-1, -1, -1}},
    {PageSaveCutout, {PageCutoutSaving, PageSaveCutoutAlert, -1}},
    {PageCutoutSaving, {PageSaveCutoutAlert, -1, -1}},
    {PageSaveCutoutAlert, {PageCutoutSaving, -1, -1}},
    {PageSetProject, {-1, -1, -1}},
    {PageNewProject, {-1, -1, -1}},
};

void registerSystemPages(PageGraph& graph, RequesterPage* (*pageFor)(int32_t id, void* context),
                         void* context) {
    for (const PageLinks& row : kSystemPages) graph.addPage(row.id, pageFor(row.id, context));
    // Links are added once every page is registered, in table order, so link indices match table
    // columns.
    for (const PageLinks& row : kSystemPages) {
        for (int32_t target : row.links) {
            if (target >= 0) graph.addLink(row.id, target);
        }
    }
}
