#pragma once
// The bridge's packet queue: the last 96 pen packets, each under its own serial number. The
// program is told a packet's serial in a message and fetches it later by that serial; fetching
// also discards every older packet, so a program that falls behind skips to the packet it asked
// for instead of replaying stale ones.

#include <cstdint>
#include <mutex>

#include "platform/tablet_bridge.h"

constexpr int kPacketQueueCapacity = 96;

class PacketQueue {
public:
    // Queues a copy of `packet`, dropping the oldest one when the queue is full. Gives the
    // packet's serial: never 0, and never one given before (until the 32-bit count wraps).
    uint32_t push(const TabletPacket& packet);
    // Copies the packet with `serial` into *out and removes it and every older packet. False,
    // with nothing changed, when no queued packet has that serial.
    bool take(uintptr_t serial, TabletPacket* out);
    // Empties the queue; serials keep counting, so one taken from before stays unknown.
    void clear();
    int size() const { return count_; }

private:
    struct Entry {
        uint32_t serial;
        TabletPacket packet;
    };
    Entry entries_[kPacketQueueCapacity] = {};
    int first_ = 0;  // index of the oldest entry
    int count_ = 0;
    uint32_t nextSerial_ = 1;
};

// The same queue shared by the reader thread, which pushes, and the program's main thread,
// which takes.
class LockedPacketQueue {
public:
    uint32_t push(const TabletPacket& packet) {
        std::lock_guard<std::mutex> lock(mutex_);
        return queue_.push(packet);
    }
    bool take(uintptr_t serial, TabletPacket* out) {
        std::lock_guard<std::mutex> lock(mutex_);
        return queue_.take(serial, out);
    }
    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.clear();
    }

private:
    std::mutex mutex_;
    PacketQueue queue_;
};
