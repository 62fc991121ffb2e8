#pragma once
// The run-length codec of packed pictures.
//
// Packed format, a sequence of items with nothing before, between or after them:
//   first byte c = 0x00..0x7F  run:     c, n, v      -> (c * 256 + n) copies of v (0..32767)
//   first byte c = 0x80..0xFF  literal: c, then c - 0x80 bytes -> those bytes (0..127)
// Any item of that table decodes. The encoder writes only runs of 2..32760 bytes of a value
// 0x00..0x7F and literals of 1..123 bytes, so its output is the same byte for byte wherever
// it is made; files written by one build are read by every other.

#include <cstddef>
#include <cstdint>

// The longest run and literal that the encoder writes.
constexpr int kMaxEncodedRun = 32760;  // 0x7FF8
constexpr int kMaxEncodedLiteral = 123;

// The most bytes that n input bytes can pack into. Not n + n / 123: a single byte between two
// runs of two costs 2 + 3 bytes for 3 bytes, so short runs can grow the data by two thirds.
// No item costs more than twice what it expands to.
constexpr size_t packedBound(size_t n) { return 2 * n; }

// What the output of packRunLength must hold: the bound, and room for the encoder to copy
// literals in whole 16-byte blocks past the last one.
constexpr size_t packScratchSize(size_t n) { return packedBound(n) + 16; }

// Which instructions the encoder scans with: the widest the machine has, or the baseline that
// every machine runs. Both give the same bytes; the choice is there so both can be tested.
enum class PackPath { Best, Baseline };

// Packs n bytes of src into out, which holds at least packScratchSize(n) bytes; returns the
// number of packed bytes. Bytes of out past that number are scratch.
size_t packRunLength(const uint8_t* src, size_t n, uint8_t* out, PackPath path = PackPath::Best);

// Expands packedSize packed bytes into dst, which holds capacity bytes. Nothing is read past
// packedSize and nothing written past capacity: an item that would reach past either end is
// cut off there and unpacking ends. Bytes of dst that no item reaches keep their content.
// Returns the number of bytes of dst written from the start, that is where unpacking ended.
//
// coveredSize is a length that the stream is known to expand to at least (what
// runLengthExpansion gives, or the size that was packed); below it the items are unpacked in
// whole blocks, each item storing past its end what the items after it rewrite. 0 when not
// known: then every item is written exactly. A wrong value never takes a write past capacity,
// but may leave block tails in bytes past a stream that ends early.
size_t unpackRunLength(const uint8_t* packed, size_t packedSize, uint8_t* dst, size_t capacity,
                       size_t coveredSize = 0);

// The number of bytes the stream expands to, with the same cut-off rules as unpacking into an
// unbounded destination.
size_t runLengthExpansion(const uint8_t* packed, size_t packedSize);

// How layRunLength treats what the picture leaves blank.
enum class LayMode {
    Over,   // blank bytes, and bytes past the stream's end, leave the destination as it is
    Whole,  // every byte of the destination is written: blank where the picture is blank or ends
};

// Lays the picture that packedSize packed bytes expand to over dst (capacity bytes) through a
// 256-byte table: every expanded byte p other than blank sets its destination byte to
// table[p]. The stream is read item by item with the cut-off rules of unpackRunLength, never
// expanded into a sheet of its own: a run of blank costs one item and, laid Over, writes
// nothing.
void layRunLength(const uint8_t* packed, size_t packedSize, uint8_t* dst, size_t capacity,
                  const uint8_t* table, uint8_t blank, LayMode mode);
