/*
 * Tests for PacketQueue, a bounded queue in which push gives each TabletPacket a serial, and
 * take(serial, out) copies the matching packet out. A successful take also drops that packet and
 * every older one. take returns false and leaves out untouched for a serial the queue no longer
 * holds. Once kPacketQueueCapacity packets are held, each new push evicts the oldest one. clear
 * empties the queue, and serials keep counting after it, so an old serial never finds a new
 * packet.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tabletbridge/packet_queue.h"

namespace {

// Only x is set, so each packet can be identified by its push index once it is taken back out.
TabletPacket packetAt(int32_t x) {
    TabletPacket p{};
    p.x = x;
    return p;
}

// Pushes packets with x = 0, 1, ... and gives their serials in order.
std::vector<uint32_t> fill(PacketQueue& queue, int count) {
    std::vector<uint32_t> serials;
    for (int i = 0; i < count; ++i) serials.push_back(queue.push(packetAt(i)));
    return serials;
}

// With five packets pushed, taking serials[2] copies x 2 and drops x 0, 1 and 2, leaving size 2.
// Taking serials[4] then also drops x 3, which had not been taken, so size becomes 0.
TEST(PacketQueue, TakeCopiesThePacketAndDropsItAndEveryOlderOne) {
    PacketQueue queue;
    std::vector<uint32_t> serials = fill(queue, 5);
    TabletPacket out{};
    ASSERT_TRUE(queue.take(serials[2], &out));
    EXPECT_EQ(out.x, 2);
    EXPECT_EQ(queue.size(), 2);
    for (int gone : {0, 1, 2}) EXPECT_FALSE(queue.take(serials[gone], &out)) << gone;
    ASSERT_TRUE(queue.take(serials[4], &out));  // skipping one drops it too
    EXPECT_EQ(out.x, 4);
    EXPECT_EQ(queue.size(), 0);
    EXPECT_FALSE(queue.take(serials[3], &out));
}

TEST(PacketQueue, UnknownSerialChangesNothing) {
    PacketQueue queue;
    std::vector<uint32_t> serials = fill(queue, 3);
    TabletPacket out = packetAt(77);
    // The last value matches serials[1] in its low 32 bits only, so a take that compared only the
    // low 32 bits would wrongly find it.
    for (uintptr_t unknown : {uintptr_t{0}, uintptr_t{serials.back() + 1}, ~uintptr_t{0},
                              uintptr_t{serials[1]} + (uintptr_t{1} << 32)}) {
        EXPECT_FALSE(queue.take(unknown, &out)) << unknown;
    }
    EXPECT_EQ(out.x, 77);
    EXPECT_EQ(queue.size(), 3);
    ASSERT_TRUE(queue.take(serials[0], &out));
    EXPECT_EQ(out.x, 0);
}

// After capacity + 30 pushes, the packets with x 0 to 29 have been evicted. serials[30] is then
// the oldest serial still held, and serials.back() holds x = capacity + 29.
TEST(PacketQueue, KeepsTheNewest96AcrossTheRingEdge) {
    PacketQueue queue;
    std::vector<uint32_t> serials = fill(queue, kPacketQueueCapacity + 30);
    EXPECT_EQ(queue.size(), kPacketQueueCapacity);
    TabletPacket out{};
    EXPECT_FALSE(queue.take(serials[29], &out));  // the 30 oldest were pushed out
    ASSERT_TRUE(queue.take(serials[30], &out));
    EXPECT_EQ(out.x, 30);
    ASSERT_TRUE(queue.take(serials.back(), &out));
    EXPECT_EQ(out.x, kPacketQueueCapacity + 29);
    EXPECT_EQ(queue.size(), 0);
}

// Serials keep counting after clear: none of the four new serials is 0, and none repeats one given
// before the clear.
TEST(PacketQueue, SerialsAreNonZeroAndNeverReusedAfterClear) {
    PacketQueue queue;
    std::vector<uint32_t> before = fill(queue, 4);
    queue.clear();
    EXPECT_EQ(queue.size(), 0);
    TabletPacket out{};
    EXPECT_FALSE(queue.take(before[3], &out));
    std::vector<uint32_t> after = fill(queue, 4);
    for (uint32_t s : after) {
        EXPECT_NE(s, 0u);
        for (uint32_t old : before) EXPECT_NE(s, old);
    }
}

}  // namespace
