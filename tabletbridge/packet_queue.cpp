#include "tabletbridge/packet_queue.h"

uint32_t PacketQueue::push(const TabletPacket& packet) {
    if (count_ == kPacketQueueCapacity) {
        first_ = (first_ + 1) % kPacketQueueCapacity;
        --count_;
    }
    uint32_t serial = nextSerial_++;
    if (nextSerial_ == 0) nextSerial_ = 1;  // 0 is never a serial
    entries_[(first_ + count_) % kPacketQueueCapacity] = Entry{serial, packet};
    ++count_;
    return serial;
}

bool PacketQueue::take(uintptr_t serial, TabletPacket* out) {
    // Serials are not compared by size: after the count wraps an older packet can carry a
    // larger number. The position in the queue is what makes a packet older.
    for (int i = 0; i < count_; ++i) {
        const Entry& entry = entries_[(first_ + i) % kPacketQueueCapacity];
        if (entry.serial != serial) continue;
        *out = entry.packet;
        first_ = (first_ + i + 1) % kPacketQueueCapacity;
        count_ -= i + 1;
        return true;
    }
    return false;
}

void PacketQueue::clear() {
    first_ = 0;
    count_ = 0;
}
