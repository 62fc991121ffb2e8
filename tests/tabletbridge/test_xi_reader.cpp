// The reader thread against a real X server. Xvfb has no pen, so the XTEST pointer stands in
// for one (x and y as valuators 0 and 1, no pressure axis) and xdotool moves and clicks it.
// That pointer is a relative device: its valuators carry each move, not a position.

// gtest goes before the X headers, whose macros (None, Bool) would break it.
// clang-format off
#include <gtest/gtest.h>
// clang-format on

#include <X11/extensions/XInput2.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <vector>

#include "tabletbridge/xi_reader.h"
#include "tests/tabletbridge/xvfb_server.h"

namespace {

struct Post {
    void* window;
    uint32_t message;
    uintptr_t serial;
    intptr_t context;
};

std::mutex g_postMutex;
std::condition_variable g_postArrived;
std::vector<Post> g_posts;

int recordPost(void* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    std::lock_guard<std::mutex> lock(g_postMutex);
    g_posts.push_back(Post{window, message, wParam, lParam});
    g_postArrived.notify_all();
    return 1;
}

// Waits until `count` packets have been announced; the limit only keeps a broken reader from
// hanging the test run.
std::vector<Post> waitForPosts(size_t count) {
    std::unique_lock<std::mutex> lock(g_postMutex);
    g_postArrived.wait_for(lock, std::chrono::seconds(30), [&] { return g_posts.size() >= count; });
    return g_posts;
}

int xtestPointerId(Display* display) {
    int count = 0, id = -1;
    XIDeviceInfo* infos = XIQueryDevice(display, XIAllDevices, &count);
    for (int i = 0; i < count; ++i) {
        if (infos[i].use == XISlavePointer &&
            std::strstr(infos[i].name, "XTEST pointer") != nullptr) {
            id = infos[i].deviceid;
        }
    }
    XIFreeDeviceInfo(infos);
    return id;
}

TEST(XiReader, QueuesAndAnnouncesEachEventOfTheTrackedDeviceUntilStopped) {
    XvfbServer server;
    if (server.display().empty()) GTEST_SKIP() << "Xvfb could not be started";
    setenv("DISPLAY", server.display().c_str(), 1);
    const char* probe[] = {"xdotool", "version", nullptr};
    if (runProgram(probe) != 0) GTEST_SKIP() << "xdotool is not available";

    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << server.display();
    int opcode = queryXInput2(display);
    ASSERT_GE(opcode, 0);
    EXPECT_TRUE(findPenDevices(display).empty());  // Xvfb has no pressure device
    // The descriptions carry what the server says: uses, axis labels and ranges by name.
    bool masterSeen = false, xtestSeen = false;
    for (const InputDeviceDescription& d : describeInputDevices(display)) {
        if (d.name == "Virtual core pointer") masterSeen = d.use == DeviceUse::MasterPointer;
        if (d.name != "Virtual core XTEST pointer") continue;
        xtestSeen = true;
        EXPECT_EQ(DeviceUse::SlavePointer, d.use);
        EXPECT_TRUE(d.enabled);
        ASSERT_GE(d.valuators.size(), 2u);
        EXPECT_EQ(0, d.valuators[0].number);
        EXPECT_EQ("Rel X", d.valuators[0].label);
        EXPECT_EQ("Rel Y", d.valuators[1].label);
    }
    EXPECT_TRUE(masterSeen);
    EXPECT_TRUE(xtestSeen);
    PenDevice pen;
    pen.id = xtestPointerId(display);
    ASSERT_GT(pen.id, 0);
    pen.axes = PenAxes{0, 1, -1};

    LockedPacketQueue queue;
    int window = 0;
    XiReader reader;
    ASSERT_TRUE(
        reader.start(display, opcode, {pen}, PacketTarget{&queue, &recordPost, &window, 7}));

    const char* move[] = {"xdotool", "mousemove_relative", "7", "9", nullptr};
    ASSERT_EQ(runProgram(move), 0);
    std::vector<Post> posts = waitForPosts(1);
    ASSERT_GE(posts.size(), 1u);
    for (const Post& p : posts) {
        EXPECT_EQ(p.window, &window);
        EXPECT_EQ(p.message, 0x7FF0u);
        EXPECT_EQ(p.context, 7);
    }
    TabletPacket packet{};
    ASSERT_TRUE(queue.take(posts.back().serial, &packet));
    EXPECT_EQ(packet.x, 7);
    EXPECT_EQ(packet.y, 9);
    EXPECT_EQ(packet.cursor, 1u);
    EXPECT_EQ(packet.buttons, 0u);

    // Button 3 is the second barrel button: bit 2 while held, and the position is kept.
    size_t before = posts.size();
    const char* click[] = {"xdotool", "click", "3", nullptr};
    ASSERT_EQ(runProgram(click), 0);
    posts = waitForPosts(before + 2);
    ASSERT_GE(posts.size(), before + 2);
    ASSERT_TRUE(queue.take(posts[before].serial, &packet));
    EXPECT_EQ(packet.buttons, 4u);
    EXPECT_EQ(packet.x, 7);
    ASSERT_TRUE(queue.take(posts[before + 1].serial, &packet));
    EXPECT_EQ(packet.buttons, 0u);

    reader.stop();
    EXPECT_FALSE(reader.running());
    reader.stop();  // a second stop does nothing
}

}  // namespace
