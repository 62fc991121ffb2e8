// One running copy per user: the lock, the request to come to the front and its answer, which
// tells a later start on which display the running copy is, and what that later start says.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/host/instance_lock.h"

namespace {

std::atomic<int> g_raised{0};
bool countRaise() {
    ++g_raised;
    return true;
}

class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/lmv_instance_XXXXXX";
        folder_ = mkdtemp(tmpl);
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        savedRuntime_ = runtime != nullptr ? runtime : "";
        hadRuntime_ = runtime != nullptr;
        setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
        g_raised = 0;
    }
    void TearDown() override {
        host::releaseInstance();
        if (hadRuntime_) {
            setenv("XDG_RUNTIME_DIR", savedRuntime_.c_str(), 1);
        } else {
            unsetenv("XDG_RUNTIME_DIR");
        }
        EXPECT_EQ(0, std::system(("rm -rf '" + folder_ + "'").c_str()));
    }
    std::string folder_, savedRuntime_;
    bool hadRuntime_ = false;
};

// The running copy answers a later start, from another display, with its own; without anyone to
// answer, the later start still learns that a copy runs.
TEST_F(InstanceLockTest, ALaterStartLearnsWhereTheRunningCopyIs) {
    ASSERT_FALSE(host::claimInstanceOrRaiseOther(":7.0")) << "the first start holds the lock";
    std::atomic<bool> stop{false};
    std::thread running([&] {
        while (!stop) {
            host::serviceInstanceRequests(countRaise);
            std::this_thread::yield();
        }
    });
    // The running copy answers each connection as it takes it, often before the later start has
    // sent its request: every later start reads the answer all the same.
    constexpr int kStarts = 200;
    int answered = 0;
    host::RunningInstance other;
    for (int i = 0; i < kStarts; ++i) {
        other = host::RunningInstance();
        ASSERT_TRUE(host::claimInstanceOrRaiseOther(":3", &other));
        if (other.answered) ++answered;
    }
    stop = true;
    running.join();
    EXPECT_EQ(kStarts, g_raised.load());
    EXPECT_EQ(kStarts, answered);
    EXPECT_TRUE(other.raised);
    EXPECT_EQ(":7.0", other.display);

    // Nobody answers (the running copy is inside a message of its own): the request waits.
    host::RunningInstance silent;
    EXPECT_TRUE(host::claimInstanceOrRaiseOther(":3", &silent, 50));
    EXPECT_FALSE(silent.answered);
    host::serviceInstanceRequests(countRaise);
    EXPECT_EQ(kStarts + 1, g_raised.load()) << "the waiting request is answered when the copy can";

    // Once the running copy has ended, the next start runs.
    host::releaseInstance();
    EXPECT_FALSE(host::claimInstanceOrRaiseOther(":3"));
}

TEST(RunningInstanceLine, SaysWhereTheRunningCopyIs) {
    const struct {
        bool answered, raised;
        const char* theirs;
        const char* own;
        const char* line;
    } rows[] = {
        {true, true, ":0", ":0.0",
         "Lumivane already runs for this user (one copy runs per user); its window was brought to "
         "the front."},
        {true, true, ":0", ":1",
         "Lumivane already runs for this user (one copy runs per user) on display :0; its window "
         "was brought to the front there."},
        {true, true, "host:2.0", nullptr,
         "Lumivane already runs for this user (one copy runs per user) on display host:2; its "
         "window was brought to the front there."},
        {true, false, ":0", ":0",
         "Lumivane already runs for this user (one copy runs per user); it is still starting."},
        {true, true, "", ":0",
         "Lumivane already runs for this user (one copy runs per user), on no display."},
        {false, false, "", ":0",
         "Lumivane already runs for this user (one copy runs per user); it was asked to come to "
         "the front but has not answered yet: a message of its own may be open."},
    };
    for (const auto& row : rows) {
        host::RunningInstance other;
        other.answered = row.answered;
        other.raised = row.raised;
        other.display = row.theirs;
        EXPECT_EQ(row.line, host::describeRunningInstance(other, row.own)) << row.theirs;
    }
}

}  // namespace
