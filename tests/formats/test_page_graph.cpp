/*
 * Exercises PageGraph, which holds pages by id, each with an ordered list of target ids, and moves
 * its current page along a link chosen by index. LoggingPage stands in for every page and appends
 * each call made on it to one log shared by all pages, so a test can compare the exact order of
 * leave and enter calls. SystemGraph registers one such page per row of kSystemPages through
 * registerSystemPages, whose lookup callback finds a page in its vector by id.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/page_graph.h"

namespace {

// A page that writes what is called on it into a shared log, and can be told to follow a link
// or close the requester from its update.
struct LoggingPage : RequesterPage {
    LoggingPage(int32_t pageId, std::vector<std::string>* calls) : id(pageId), log(calls) {}
    // Keeps the pointer it was entered with, so a test can check that followLink handed its data
    // argument to the new page.
    bool enter(void* data) override {
        log->push_back("enter " + std::to_string(id));
        lastData = data;
        return true;
    }
    bool update() override {
        log->push_back("update " + std::to_string(id));
        // The index is cleared to -1 before the link is followed, so it is followed on one update
        // only; update then returns followLink's result in place of true.
        if (followOnUpdate >= 0) {
            const int32_t link = followOnUpdate;
            followOnUpdate = -1;
            return graph->followLink(link, nullptr);
        }
        return true;
    }
    bool onEvent(int32_t eventId, int32_t, const char*) override {
        log->push_back("event " + std::to_string(id) + " " + std::to_string(eventId));
        return true;
    }
    bool leave() override {
        log->push_back("leave " + std::to_string(id));
        return true;
    }
    int32_t id;
    // Not owned; it points at the log of the SystemGraph or test that made the page.
    std::vector<std::string>* log;
    void* lastData = nullptr;
    int32_t followOnUpdate = -1;
    // Null until SystemGraph sets it after registration; update needs it only when followOnUpdate
    // holds a link.
    PageGraph* graph = nullptr;
};

struct SystemGraph {
    SystemGraph() {
        // Every page is added before registration and the vector never grows afterwards, so the
        // page addresses the lookup hands out stay valid.
        for (const PageLinks& row : kSystemPages) pages.emplace_back(row.id, &log);
        registerSystemPages(
            graph,
            [](int32_t id, void* context) -> RequesterPage* {
                for (LoggingPage& page : *static_cast<std::vector<LoggingPage>*>(context)) {
                    if (page.id == id) return &page;
                }
                return nullptr;
            },
            &pages);
        for (LoggingPage& page : pages) page.graph = &graph;
    }
    LoggingPage& page(int32_t id) {
        for (LoggingPage& p : pages) {
            if (p.id == id) return p;
        }
        throw std::out_of_range("no page");
    }
    std::vector<std::string> log;
    std::vector<LoggingPage> pages;
    PageGraph graph;
};

TEST(PageGraph, RegistersTheSystemPagesInTableOrderWithTheirLinks) {
    SystemGraph system;
    ASSERT_EQ(system.graph.count(), kSystemPageCount);
    struct Case {
        int32_t id;
        std::vector<int32_t> links;
    };
    const Case cases[] = {
        {0, {1, 2}},       {1, {3, 0, 2}},         {2, {4, 0, 1}}, {3, {5}},
        {5, {}},           {100, {101, 200, 102}}, {102, {101}},   {200, {201, 100}},
        {500, {501, 502}}, {902, {901}},           {1000, {}},     {1050, {}},
    };
    // Each listed id must be present and hold exactly these targets in this order, since links are
    // followed by index.
    for (const Case& c : cases) {
        const int index = system.graph.indexOf(c.id);
        ASSERT_GE(index, 0) << c.id;
        const PageEntry& entry = system.graph.entry(index);
        EXPECT_EQ(entry.linkCount, static_cast<int32_t>(c.links.size())) << c.id;
        for (size_t i = 0; i < c.links.size(); ++i) EXPECT_EQ(entry.links[i], c.links[i]) << c.id;
    }
    EXPECT_EQ(system.graph.entry(0).id, 0);
    EXPECT_EQ(system.graph.entry(kSystemPageCount - 1).id, 1050);
    // Every link leads to a registered page.
    for (int i = 0; i < system.graph.count(); ++i) {
        const PageEntry& entry = system.graph.entry(i);
        for (int l = 0; l < entry.linkCount; ++l)
            EXPECT_GE(system.graph.indexOf(entry.links[l]), 0);
    }
}

TEST(PageGraph, FollowingALinkLeavesThenEntersWithTheData) {
    SystemGraph system;
    system.graph.setCurrent(PageSaveAnimation);
    int marker = 7;
    // The pointer passed here must arrive in the entered page's enter call, seen through lastData.
    EXPECT_TRUE(system.graph.followLink(1, &marker));
    EXPECT_EQ(system.graph.currentId(), PageExportFrames);
    EXPECT_EQ(system.page(PageExportFrames).lastData, &marker);
    EXPECT_TRUE(system.graph.followLink(1, nullptr));
    EXPECT_EQ(system.graph.currentId(), PageSaveAnimation);
    // A worker and its alert may alternate; every move leaves the old page and enters the new.
    system.graph.setCurrent(PageAnimationSaving);
    system.graph.followLink(0, nullptr);
    system.graph.followLink(0, nullptr);
    const std::vector<std::string> expected = {"leave 100", "enter 200", "leave 200", "enter 100",
                                               "leave 101", "enter 102", "leave 102", "enter 101"};
    EXPECT_EQ(system.log, expected);
}

TEST(PageGraph, UnknownIdsAndMissingLinksChangeNothing) {
    SystemGraph system;
    system.graph.setCurrent(PageNewProject);
    EXPECT_EQ(system.graph.currentId(), PageNewProject);
    // setCurrent with an id the graph does not hold leaves the current page as it was, and addLink
    // on that id is expected to report 0.
    system.graph.setCurrent(4711);
    EXPECT_EQ(system.graph.currentId(), PageNewProject);
    EXPECT_EQ(system.graph.addLink(4711, 0), 0);
    // The last page has no links: following one neither leaves it nor moves.
    EXPECT_FALSE(system.graph.followLink(0, nullptr));
    EXPECT_FALSE(system.graph.followLink(-1, nullptr));
    EXPECT_EQ(system.graph.currentId(), PageNewProject);
    // Neither setCurrent nor the refused moves call enter or leave on any page.
    EXPECT_TRUE(system.log.empty());
    // A link to an id nobody registered is refused the same way.
    PageGraph graph;
    std::vector<std::string> log;
    LoggingPage only(1, &log);
    graph.addPage(1, &only);
    graph.addLink(1, 99);
    EXPECT_FALSE(graph.followLink(0, nullptr));
    EXPECT_TRUE(log.empty());
    // No setCurrent call was made, yet the only page added is expected to be current, and the
    // refused link leaves it so.
    EXPECT_EQ(graph.currentPage(), &only);
}

TEST(PageGraph, HoldsAtMostItsLimitsOfPagesAndLinks) {
    PageGraph graph;
    EXPECT_EQ(graph.currentPage(), nullptr);
    // Pages past kMaxPages are dropped, and so are links past kMaxPageLinks; nullptr pages are
    // accepted.
    for (int i = 0; i < kMaxPages + 5; ++i) graph.addPage(i, nullptr);
    EXPECT_EQ(graph.count(), kMaxPages);
    for (int i = 0; i < kMaxPageLinks + 3; ++i) graph.addLink(0, 1);
    EXPECT_EQ(graph.entry(0).linkCount, kMaxPageLinks);
    // The first entry of an id is the one found.
    graph.reset();
    graph.addPage(3, nullptr);
    graph.addPage(3, nullptr);
    // The link goes to the first entry with id 3, so the duplicate entry 1 gets none.
    graph.addLink(3, 8);
    EXPECT_EQ(graph.entry(0).linkCount, 1);
    EXPECT_EQ(graph.entry(1).linkCount, 0);
}

}  // namespace
