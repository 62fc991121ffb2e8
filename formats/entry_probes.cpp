#include "formats/entry_probes.h"

#include <cstdint>
#include <cstring>

#include "engine/command_table.h"
#include "formats/animation_file.h"
#include "formats/entry_sort.h"
#include "formats/picture_probe.h"

namespace {

constexpr int kFilePreviewWidth = 90;
constexpr int kFilePreviewHeight = 72;
constexpr size_t kFilePreviewBytes = kFilePreviewWidth * kFilePreviewHeight;  // 6480
constexpr int kOldPreviewWidth = 100;
constexpr size_t kOldPreviewBytes = 100 * 75;  // 7500

bool extensionIs(const char* name, const char* wanted) {
    const char* extension = nameExtension(name);
    return extension != nullptr && namesEqualIgnoringCase(extension, wanted);
}

// The first four bytes of the file, compared exactly; a file that cannot be opened or is
// shorter than four bytes matches nothing.
bool readMagic(const char* path, ProbeFiles& files, char magic[4]) {
    std::unique_ptr<ByteReader> in = files.open(path);
    return in != nullptr && readBytes(*in, magic, 4);
}

// The extension of the files that a probe opens; null for the probes that look only at names.
const char* openedExtension(ProbeKind kind) {
    switch (kind) {
        case ProbeKind::Animation:
            return "LMV";
        case ProbeKind::Cutout:
            return "CUT";
        case ProbeKind::Config:
            return "CFG";
        default:
            return nullptr;
    }
}

}  // namespace

ProbeKind probeKindFor(int32_t purpose) {
    switch (purpose) {
        case CmdLoad:
        case CmdSaveAs:
            return ProbeKind::Animation;
        case CmdLoadCutout:
        case CmdSaveCutout:
            return ProbeKind::Cutout;
        case CmdLoadSound:
            return ProbeKind::Sound;
        case CmdSaveLayout:
        case CmdLoadLayout:
            return ProbeKind::Picture;
        case CmdLoadConfig:
        case CmdSaveConfig:
            return ProbeKind::Config;
        default:
            return ProbeKind::None;
    }
}

bool purposeShowsFiles(int32_t purpose) {
    return purpose != CmdSetProject && purpose != CmdNewProject;
}

bool probeSoundFile(RequesterEntry& entry) {
    if (!extensionIs(entry.name, "WAV")) return false;
    entry.kind = EntrySound;
    return true;
}

bool probePictureFile(RequesterEntry& entry) {
    // Every picture the layout loader reads, not JPEG alone: Save Layout writes TGA unless told
    // otherwise, and the animator's pictures come as PNG, GIF and the rest. A picture listed as
    // a plain row could not be picked.
    if (!isPictureName(entry.name)) return false;
    entry.kind = EntryPicture;
    return true;
}

bool probeCutoutFile(RequesterEntry& entry, const char* path, ProbeFiles& files) {
    char magic[4];
    if (!extensionIs(entry.name, "CUT") || !readMagic(path, files, magic)) return false;
    if (std::memcmp(magic, "LMCU", 4) != 0 && std::memcmp(magic, "LMVC", 4) != 0) return false;
    entry.kind = EntryCutout;
    return true;
}

bool probeConfigFile(RequesterEntry& entry, const char* path, ProbeFiles& files) {
    char magic[4];
    if (!extensionIs(entry.name, "CFG") || !readMagic(path, files, magic)) return false;
    if (std::memcmp(magic, "LMVC", 4) != 0) return false;
    entry.kind = EntryConfig;
    return true;
}

bool probeAnimationFile(RequesterEntry& entry, const char* path, ProbeFiles& files) {
    if (!extensionIs(entry.name, "LMV")) return false;
    std::unique_ptr<ByteReader> in = files.open(path);
    return in != nullptr && probeAnimationHeader(entry, *in);
}

namespace {

// Each pixel's share of a box, packed so that the four shares add up in one sum: the pixel's
// lightness plus 64 in bits 0..9, 1 in bits 10..12 when it counts as blue (a blue-pencil pixel,
// or a blank one) and 1 in bits 13..15 when it counts as other (any but a blue-pencil pixel). A
// blank pixel counts on both sides, so a box of blue and blank is blue and a tie is black.
struct BoxShares {
    uint16_t share[256];
    constexpr BoxShares() : share() {
        for (int p = 0; p < 256; ++p) {
            const bool bluePencil = p >= 0x80 && p <= 0xBF;
            share[p] = static_cast<uint16_t>(((p & 63) + 64) | ((bluePencil || p == 0x7F) << 10) |
                                             (!bluePencil << 13));
        }
    }
};
constexpr BoxShares kBoxShares;

inline uint8_t boxPixel(const uint8_t* box, int stride) {
    const unsigned sum = kBoxShares.share[box[0]] + kBoxShares.share[box[1]] +
                         kBoxShares.share[box[stride]] + kBoxShares.share[box[stride + 1]];
    unsigned value = (sum & 1023) >> 2;
    if (((sum >> 10) & 7) > (sum >> 13)) value += 64;
    return static_cast<uint8_t>(value);
}

}  // namespace

uint8_t previewBoxPixel(const uint8_t* box, int stride) { return boxPixel(box, stride); }

namespace {

// Four boxes side by side at once, one byte of each row pair per pixel in a 64-bit word (bytes
// in memory order): the box rule of boxPixel, byte lane by byte lane.
constexpr uint64_t kLanes = 0x0101010101010101ULL;

uint64_t loadWord(const uint8_t* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;  // the byte of the lowest address in the lowest bits: a little-endian machine
}

// Per byte: 2 for a blue-pencil pixel (top bits 10), 1 for a blank one, 0 for any other. A box
// counts as blue when its four add up to 5 or more: its blue side (blue and blank) then
// outnumbers its other side (all but blue).
uint64_t blueVotes(uint64_t w) {
    const uint64_t blue = (w >> 7) & ~(w >> 6) & kLanes;
    const uint64_t z = w ^ (0x7F * kLanes);  // zero bytes where the pixel is blank
    const uint64_t low = 0x7F * kLanes;
    const uint64_t blank = ~(((z & low) + low) | z | low) >> 7;
    return 2 * blue + (blank & kLanes);
}

// Adds each pair of neighbouring bytes into a 16-bit lane: four lanes, one per box.
uint64_t pairSums(uint64_t w) {
    const uint64_t even = 0x00FF00FF00FF00FFULL;
    return (w & even) + ((w >> 8) & even);
}

void reduceFourBoxes(const uint8_t* top, int stride, uint8_t* out) {
    const uint64_t a = loadWord(top), b = loadWord(top + stride);
    const uint64_t light = pairSums(a & (0x3F * kLanes)) + pairSums(b & (0x3F * kLanes));
    const uint64_t votes = pairSums(blueVotes(a)) + pairSums(blueVotes(b));
    // Per 16-bit lane: the mean lightness plus 64, and 64 more where the votes reach 5.
    const uint64_t lanes16 = 0x0001000100010001ULL;
    const uint64_t blue = ((votes + (0x8000 - 5) * lanes16) & (0x8000 * lanes16)) >> 9;
    uint64_t x = ((light >> 2) & (0x3FFF * lanes16)) + 64 * lanes16 + blue;
    // The four lanes' low bytes side by side.
    x = (x | (x >> 8)) & 0x0000FFFF0000FFFFULL;
    x = (x | (x >> 16)) & 0xFFFFFFFFULL;
    const uint32_t four = static_cast<uint32_t>(x);
    std::memcpy(out, &four, sizeof four);
}

bool littleEndian() {
    const uint16_t one = 1;
    uint8_t first;
    std::memcpy(&first, &one, 1);
    return first == 1;
}

}  // namespace

void reducePreview(const uint8_t* picture, int stride, uint8_t* preview) {
    static const bool wordsWork = littleEndian();
    for (int r = 0; r < kEntryPreviewHeight; ++r) {
        const uint8_t* row = picture + 2 * r * stride;
        uint8_t* out = preview + r * kEntryPreviewWidth;
        int c = 0;
        if (wordsWork)
            for (; c + 4 <= kEntryPreviewWidth; c += 4)
                reduceFourBoxes(row + 2 * c, stride, out + c);
        for (; c < kEntryPreviewWidth; ++c) out[c] = boxPixel(row + 2 * c, stride);
    }
}

bool probeAnimationHeader(RequesterEntry& entry, ByteReader& in) {
    entry.frames = 0;
    entry.preview.reset();
    // The fields as the header has them, whatever the loader would say of them: a file the
    // loader refuses (a version it does not take, a rate, range or size it cannot use) still
    // shows its frame count, and its rate and size go through the loader's rules when shown.
    char magic[4];
    uint32_t length = 0, rateBits = 0, first = 0, last = 0, rangeStart = 0, rangeEnd = 0;
    int32_t version = 0;
    if (!readBytes(in, magic, sizeof magic) ||
        std::memcmp(magic, kAnimationMagic, sizeof magic) != 0)
        return false;
    if (!readU32LE(in, &length) || !readI32LE(in, &version) || !readU32LE(in, &rateBits) ||
        !readU32LE(in, &first) || !readU32LE(in, &last) || !readU32LE(in, &rangeStart) ||
        !readU32LE(in, &rangeEnd))
        return false;
    int32_t width = kFrameWidth, height = kFrameHeight;
    if (version == 949 && (!readI32LE(in, &width) || !readI32LE(in, &height))) return false;
    // The frame numbers are signed in the file's own arithmetic; a count below 1, or one no
    // int32 holds, is no animation.
    const int64_t frames =
        static_cast<int64_t>(static_cast<int32_t>(last)) - static_cast<int32_t>(first) + 1;
    if (frames < 1 || frames > INT32_MAX) return false;
    entry.frames = static_cast<int32_t>(frames);
    std::memcpy(&entry.fps, &rateBits, sizeof entry.fps);
    entry.width = width;
    entry.height = height;

    // The 90 x 72 picture: all of it in the newer versions, a window of the older 100 x 75 one
    // starting at column 5 of row 1. Other versions have none, and a preview that ends early
    // shows none: the row still shows the frame count, duration and size.
    uint8_t block[kOldPreviewBytes];
    const uint8_t* picture = block;
    int stride = kFilePreviewWidth;
    if (version == 919) {
        if (!readBytes(in, block, kOldPreviewBytes)) return false;
        picture = block + 1 * kOldPreviewWidth + 5;
        stride = kOldPreviewWidth;
    } else if (version == 929 || version == 939 || version == 949) {
        if (!readBytes(in, block, kFilePreviewBytes)) return false;
    } else {
        return false;
    }
    entry.preview.reset(new uint8_t[kEntryPreviewBytes]);
    reducePreview(picture, stride, entry.preview.get());
    return true;
}

PurposeProber::PurposeProber(int32_t purpose, ProbeFiles& files)
    : purpose_(purpose), kind_(probeKindFor(purpose)), files_(files) {}

bool PurposeProber::fileRowsTakeHeight() const { return purposeShowsFiles(purpose_); }

bool PurposeProber::opensFile(const RequesterEntry& entry) const {
    const char* wanted = openedExtension(kind_);
    return wanted != nullptr && extensionIs(entry.name, wanted);
}

void PurposeProber::expect(const DirectoryTree& tree, const EntryNode& file) {
    char path[kTreePathSize];
    if (opensFile(file.entry) && tree.nodePath(path, kTreePathSize, &file))
        files_.expect(path, kind_ == ProbeKind::Animation ? probeAnimationHeader : nullptr);
}

void PurposeProber::probe(const DirectoryTree& tree, EntryNode& file) {
    RequesterEntry& entry = file.entry;
    switch (kind_) {
        case ProbeKind::None:
            return;
        case ProbeKind::Sound:
            probeSoundFile(entry);
            return;
        case ProbeKind::Picture:
            probePictureFile(entry);
            return;
        default:
            break;
    }
    // Only files of the probe's extension are opened, so a folder of other files costs no
    // path and no open at all. A file whose path does not fit is not of the kind.
    if (!opensFile(entry)) return;
    char path[kTreePathSize];
    if (!tree.nodePath(path, kTreePathSize, &file)) return;
    bool found = false;
    switch (kind_) {
        case ProbeKind::Animation:
            if (!files_.takeProbed(path, entry, &found)) probeAnimationFile(entry, path, files_);
            break;
        case ProbeKind::Cutout:
            probeCutoutFile(entry, path, files_);
            break;
        case ProbeKind::Config:
            probeConfigFile(entry, path, files_);
            break;
        default:
            break;
    }
}
