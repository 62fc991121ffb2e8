// Differential check of the fast run-length codec against the plain reference the tests use:
// the input is packed by both (they must agree byte for byte and round-trip), and unpacked as a
// foreign stream by both, with and without its extent known, into a destination whose
// capacity the first two bytes give.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/frame_buffer_codec.h"
#include "tests/core/rle_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t capacity =
        static_cast<size_t>(data[0]) | (static_cast<size_t>(data[1] & 0x7F) << 8);
    const std::vector<uint8_t> input(data + 2, data + size);

    std::vector<uint8_t> packed(packScratchSize(input.size()));
    packed.resize(packRunLength(input.data(), input.size(), packed.data()));
    if (packed != rle_reference::pack(input)) std::abort();
    std::vector<uint8_t> baseline(packScratchSize(input.size()));
    baseline.resize(packRunLength(input.data(), input.size(), baseline.data(), PackPath::Baseline));
    if (baseline != packed) std::abort();
    std::vector<uint8_t> unpacked(input.size());
    if (unpackRunLength(packed.data(), packed.size(), unpacked.data(), unpacked.size()) !=
            input.size() ||
        unpacked != input)
        std::abort();

    // As a foreign stream: item by item, and in blocks with its extent measured first.
    std::vector<uint8_t> reference(capacity, 0xEE);
    size_t referenceEnd = rle_reference::unpack(input, reference.data(), capacity);
    for (size_t covered : {size_t{0}, runLengthExpansion(input.data(), input.size())}) {
        std::vector<uint8_t> fast(capacity, 0xEE);
        size_t fastEnd =
            unpackRunLength(input.data(), input.size(), fast.data(), capacity, covered);
        if (fastEnd != referenceEnd || fast != reference) std::abort();
    }
    return 0;
}
