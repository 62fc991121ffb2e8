#include "storage/core/entry_probes.h"

#include <cstdint>
#include <cstring>

#include "app/core/command_table.h"
#include "storage/core/animation_file.h"
#include "storage/core/entry_sort.h"
#include "storage/core/picture_probe.h"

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

uint8_t previewBoxPixel(const uint8_t* box, int stride) {
    const uint8_t pixels[4] = {box[0], box[1], box[stride], box[stride + 1]};
    int sum = 0, blue = 0, other = 0;
    for (uint8_t p : pixels) {
        sum += (p & 63) + 64;
        const bool bluePencil = p >= 0x80 && p <= 0xBF;
        // A blank pixel counts on both sides, so a box of blue and blank is blue and a tie is
        // black.
        blue += bluePencil || p == 0x7F;
        other += !bluePencil;
    }
    int value = sum >> 2;
    if (blue > other) value += 64;
    return static_cast<uint8_t>(value);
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
    for (int r = 0; r < kEntryPreviewHeight; ++r)
        for (int c = 0; c < kEntryPreviewWidth; ++c)
            entry.preview[r * kEntryPreviewWidth + c] =
                previewBoxPixel(picture + 2 * r * stride + 2 * c, stride);
    return true;
}

PurposeProber::PurposeProber(int32_t purpose, ProbeFiles& files)
    : purpose_(purpose), kind_(probeKindFor(purpose)), files_(files) {}

bool PurposeProber::fileRowsTakeHeight() const { return purposeShowsFiles(purpose_); }

void PurposeProber::probe(const DirectoryTree& tree, EntryNode& file) {
    RequesterEntry& entry = file.entry;
    const char* wanted = nullptr;
    switch (kind_) {
        case ProbeKind::None:
            return;
        case ProbeKind::Sound:
            probeSoundFile(entry);
            return;
        case ProbeKind::Picture:
            probePictureFile(entry);
            return;
        case ProbeKind::Animation:
            wanted = "LMV";
            break;
        case ProbeKind::Cutout:
            wanted = "CUT";
            break;
        case ProbeKind::Config:
            wanted = "CFG";
            break;
    }
    // Only files of the probe's extension are opened, so a folder of other files costs no
    // path and no open at all. A file whose path does not fit is not of the kind.
    if (!extensionIs(entry.name, wanted)) return;
    char path[kTreePathSize];
    if (!tree.nodePath(path, kTreePathSize, &file)) return;
    switch (kind_) {
        case ProbeKind::Animation:
            probeAnimationFile(entry, path, files_);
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
