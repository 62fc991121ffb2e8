#pragma once
// The file requester does every job as a walk through pages: a chooser over the directory tree,
// a worker that reads or writes a file a slice per step, or an alert. The graph holds every page
// under its id with the ids its numbered links lead to; the requester drives the current page
// once a step and the pages move it along their links.

#include <cstdint>

class RequesterPage {
public:
    virtual ~RequesterPage() = default;
    // The page becomes current; data is the record passed along the link, or null.
    virtual bool enter(void* data) = 0;
    // One step of the page.
    virtual bool update() = 0;
    // The widget event of this step; id 0 when the step has none.
    virtual bool onEvent(int32_t id, int32_t value, const char* text) = 0;
    // The page stops being current: it closes and releases whatever it holds.
    virtual bool leave() = 0;
};

constexpr int kMaxPages = 128;
constexpr int kMaxPageLinks = 10;

struct PageEntry {
    int32_t id;
    RequesterPage* page;  // not owned
    int32_t links[kMaxPageLinks];
    int32_t linkCount;
};

class PageGraph {
public:
    PageGraph() { reset(); }
    void reset();
    // Appends an entry without links; nothing when the table is full.
    void addPage(int32_t id, RequesterPage* page);
    // Appends toId as the next link of fromId's entry; gives its new link count. A fromId that
    // is not registered, or a page whose links are all used, adds nothing (gives 0 or the count).
    int32_t addLink(int32_t fromId, int32_t toId);
    // The entry with that id becomes current; an unknown id changes nothing.
    void setCurrent(int32_t id);
    // The current entry's page; null while no page is registered.
    RequesterPage* currentPage() const;
    int32_t currentId() const;
    // Leave of the current page, then the target of its link becomes current and is entered
    // with data. A link index the page does not have, or a target that is not registered,
    // leaves the current page where it is and gives false: a walk never ends on no page.
    bool followLink(int32_t linkIndex, void* data);

    int32_t count() const { return count_; }
    const PageEntry& entry(int index) const { return pages_[index]; }
    // The index of the first entry with that id, -1 when none.
    int indexOf(int32_t id) const;

private:
    PageEntry pages_[kMaxPages];
    int32_t count_ = 0;
    int32_t current_ = 0;
};

// The page ids of the system. Ids come in groups of one job: x00 its start page, x01 its
// worker, x02 its end or alert page.
enum PageId : int32_t {
    PageLoadBrowse = 0,
    PageLoadAnimation = 1,
    PageLoadFrameSequence = 2,
    PageAnimationLoading = 3,
    PageFramesLoading = 4,
    PageLoadError = 5,
    PageSaveAnimation = 100,
    PageAnimationSaving = 101,
    PageSaveAnimationAlert = 102,
    PageExportFrames = 200,
    PageFramesExporting = 201,
    PageExportFramesEnd = 202,
    PageLoadSound = 300,
    PageSoundLoading = 301,
    PageLoadSoundEnd = 302,
    PageLoadLayout = 400,
    PageLayoutLoading = 401,
    PageLoadLayoutEnd = 402,
    PageSaveLayout = 500,
    PageLayoutSaving = 501,
    PageSaveLayoutAlert = 502,
    PageLoadConfig = 600,
    PageConfigLoading = 601,
    PageLoadConfigEnd = 602,
    PageSaveConfig = 700,
    PageConfigSaving = 701,
    PageSaveConfigAlert = 702,
    PageLoadCutout = 800,
    PageCutoutLoading = 801,
    PageLoadCutoutEnd = 802,
    PageSaveCutout = 900,
    PageCutoutSaving = 901,
    PageSaveCutoutAlert = 902,
    PageSetProject = 1000,
    PageNewProject = 1050,
};

// One row of the system's page table: the id and the targets of links 0, 1 and 2 (-1: none).
struct PageLinks {
    int32_t id;
    int32_t links[3];
};
constexpr int kSystemPageCount = 35;
extern const PageLinks kSystemPages[kSystemPageCount];

// Registers the system's pages in table order, each under its id with the page that
// pageFor(id) gives, then adds their links page by page in link order.
void registerSystemPages(PageGraph& graph, RequesterPage* (*pageFor)(int32_t id, void* context),
                         void* context);
