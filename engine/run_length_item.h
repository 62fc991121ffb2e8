#pragma once
// Reading one item of a packed stream (the format is described in frame_buffer_codec.h). Every
// reader of packed pictures, the fast ones that expand in whole blocks and the exact ones that
// finish a stream, reads its items here, so the rule is written once.
//
// Two ways in. itemAt reads the item at a place the caller knows to lie well inside the stream:
// no bound is checked, so the block loops keep their speed, and cutItem cuts off what they find
// may reach past an end. itemWithin reads with the cut-off rules: a run cut off before its
// value byte ends the stream, a literal is cut off at the stream's end, and either is cut off at
// the room left in the destination.
//
// The readers' loops branch on the kind of item and take the next item's place in each branch:
// where the guess is right, that place is known before this item's bytes arrive.

#include <cstddef>
#include <cstdint>

struct RunLengthItem {
    bool run;              // a run of value, else a literal of the bytes at bytes
    uint8_t value;         // a run's value
    size_t length;         // the bytes the item expands to
    const uint8_t* bytes;  // a literal's bytes: what follows the item's first byte

    // Where the next item starts.
    const uint8_t* next() const { return run ? bytes + 2 : bytes + length; }
};

// The item at p, whose first three bytes must be readable. A literal's bytes are not read: its
// length is what its first byte says, wherever the stream ends.
inline RunLengthItem itemAt(const uint8_t* p) {
    if (p[0] < 0x80) return {true, p[2], static_cast<size_t>(p[0]) << 8 | p[1], p + 1};
    return {false, 0, p[0] - size_t{0x80}, p + 1};
}

// Cuts an item off at the end of the stream (a literal's bytes) and at the room left in the
// destination. After an item that was cut, the stream or the room is used up.
inline void cutItem(RunLengthItem& item, const uint8_t* end, size_t room) {
    if (!item.run && item.length > static_cast<size_t>(end - item.bytes))
        item.length = static_cast<size_t>(end - item.bytes);
    if (item.length > room) item.length = room;
}

// The item at p of a stream that ends at end, cut off to be expanded where room bytes are
// left; false when there is none (p at the end, or a run cut off before its value byte).
inline bool itemWithin(const uint8_t* p, const uint8_t* end, size_t room, RunLengthItem& item) {
    const size_t left = static_cast<size_t>(end - p);
    if (__builtin_expect(left == 0, 0)) return false;
    if (p[0] < 0x80) {
        if (__builtin_expect(left < 3, 0)) return false;
        item = itemAt(p);
        cutItem(item, end, room);
        return true;
    }
    item = itemAt(p);
    // Only the last literal of a stream reaches past an end: a branch that the loop predicts,
    // where a choice between lengths would hold up the next item's place.
    if (__builtin_expect_with_probability(item.length >= left || item.length > room, 0, 0.999))
        cutItem(item, end, room);
    return true;
}
