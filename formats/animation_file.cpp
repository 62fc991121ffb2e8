/*
 * Reads and writes the animation file: a header, a preview, a layout picture, optional clone
 * flags, then the frame chunks of all originals followed by their thumbnail chunks.
 * AnimationReader::begin validates the header and reads everything up to the clone flags, sizing
 * its scratch buffer for what later items need. step then reads frames and then thumbnails a few
 * at a time, so a long load can be spread over calls, and take hands over the result once step has
 * reported Done. On load, clones become copies of their own, wide legacy frames are trimmed and
 * other frame sizes are fitted into a sheet. Writing measures the whole file first, because the
 * header carries its length.
 */
#include "formats/animation_file.h"

#include <cmath>
#include <cstring>
#include <new>

#include "engine/thumbnail.h"

namespace {

// Also the least room any chunk can take, used to tell a truncated file from a bad chunk and to
// bound the frame count before any slot is allocated.
constexpr uint64_t kChunkHeaderBytes = 8;  // "FRME" and the packed size

bool hasThumbnails(int32_t version) { return version >= 929; }
bool hasCloneFlags(int32_t version) { return version >= 939; }
// The exact complement of hasThumbnails: every version without stored thumbnails also has the
// legacy frame width.
bool isLegacyWidth(int32_t version) { return version < 929; }

// Bytes of a header field by field: magic, length, version, rate, four frame numbers, and the
// frame size in 949.
uint64_t headerBytes(int32_t version) { return version == 949 ? 40 : 32; }

}  // namespace

// The switch returns for every named fault; the line after it is reached only by a value outside
// the enum, such as one made by a cast.
const char* describeAnimationFault(AnimationFault fault) {
    switch (fault) {
        case AnimationFault::None:
            return "no fault";
        case AnimationFault::CannotOpen:
            return "the file cannot be opened";
        case AnimationFault::NameTooLong:
            return "the name is too long";
        case AnimationFault::PathTooLong:
            return "the path is too long";
        case AnimationFault::Empty:
            return "the file is empty";
        case AnimationFault::TooShort:
            return "the file is too short to be an animation";
        case AnimationFault::Magic:
            return "not an animation file";
        case AnimationFault::Version:
            return "unknown version";
        case AnimationFault::Truncated:
            return "the file is shorter than its header says";
        case AnimationFault::FrameCount:
            return "bad frame numbers";
        case AnimationFault::Range:
            return "bad range";
        case AnimationFault::FrameRate:
            return "bad frame rate";
        case AnimationFault::FrameSize:
            return "bad frame size";
        case AnimationFault::FrameTooLarge:
            return "frame size too large to resample";
        case AnimationFault::CloneFlags:
            return "bad clone flags";
        case AnimationFault::Chunk:
            return "a picture cannot be read";
        case AnimationFault::NoRoom:
            return "more than 9999 frames";
        case AnimationFault::NoMemory:
            return "out of memory";
    }
    return "unknown fault";
}

bool isAnimationVersion(int32_t version) {
    return version == 909 || version == 919 || version == 929 || version == 939 || version == 949;
}

// The number of preview bytes begin skips: 909 has none, 919 has the older preview size, and 929
// and later have kPreviewBytes.
int animationPreviewBytes(int32_t version) {
    if (version == 909) return 0;
    if (version == 919) return kLegacyPreviewBytes;
    return kPreviewBytes;
}

// NaN and infinities are refused and *rate is left untouched; any finite value is clamped into the
// allowed range, so a rate above kMaxFramesPerSecond loads as that maximum.
bool loadedFrameRate(float fileRate, float* rate) {
    if (!std::isfinite(fileRate)) return false;
    *rate = fileRate < kMinFramesPerSecond   ? kMinFramesPerSecond
            : fileRate > kMaxFramesPerSecond ? kMaxFramesPerSecond
                                             : fileRate;
    return true;
}

// Non-positive sizes are malformed; positive sizes that isResampleSize rejects get their own
// fault, so the message can tell the two apart.
AnimationFault frameSizeFault(int32_t width, int32_t height) {
    if (width < 1 || height < 1) return AnimationFault::FrameSize;
    if (!isResampleSize(width, height)) return AnimationFault::FrameTooLarge;
    return AnimationFault::None;
}

// Fields go into a local header, so *header changes only when every check passes. Faults come in
// file order: Empty for no bytes, then TooShort for any field that cannot be read.
AnimationFault readAnimationHeaderFields(ByteReader& in, AnimationHeader* header) {
    char magic[4];
    if (in.remaining() == 0) return AnimationFault::Empty;
    if (!readBytes(in, magic, sizeof magic)) return AnimationFault::TooShort;
    if (std::memcmp(magic, kAnimationMagic, sizeof magic) != 0) return AnimationFault::Magic;
    uint32_t length = 0;  // not relied on: sizes are checked against the real bytes left
    AnimationHeader h;
    uint32_t rateBits = 0;
    if (!readU32LE(in, &length) || !readI32LE(in, &h.version)) return AnimationFault::TooShort;
    // The version is checked before the remaining fields are read, because only 949 carries the
    // two frame-size fields.
    if (!isAnimationVersion(h.version)) return AnimationFault::Version;
    if (!readU32LE(in, &rateBits) || !readU32LE(in, &h.first) || !readU32LE(in, &h.last) ||
        !readU32LE(in, &h.rangeStart) || !readU32LE(in, &h.rangeEnd))
        return AnimationFault::TooShort;
    if (h.version == 949 && (!readI32LE(in, &h.width) || !readI32LE(in, &h.height)))
        return AnimationFault::TooShort;

    // The frames must be first..last with last below kAnimationMaxFrames, and the play range must
    // lie inside them.
    if (h.first > h.last || h.last >= kAnimationMaxFrames) return AnimationFault::FrameCount;
    if (h.rangeStart > h.rangeEnd || h.rangeStart < h.first || h.rangeEnd > h.last)
        return AnimationFault::Range;
    float rate;
    // The rate is stored as the bits of a 32-bit float; copying them avoids reading the integer
    // through a float pointer.
    std::memcpy(&rate, &rateBits, sizeof rate);
    if (!loadedFrameRate(rate, &h.framesPerSecond)) return AnimationFault::FrameRate;
    // NaN has already been refused, so this comparison is true exactly when clamping changed the
    // file's rate.
    h.rateClamped = h.framesPerSecond != rate;
    const AnimationFault size = frameSizeFault(h.width, h.height);
    if (size != AnimationFault::None) return size;
    *header = h;
    return AnimationFault::None;
}

// Every frame size the fields take is resampled into a sheet on load.
AnimationFault readAnimationHeader(ByteReader& in, AnimationHeader* header) {
    // A thin wrapper that leaves *header untouched whenever a fault is returned.
    AnimationHeader h;
    const AnimationFault fault = readAnimationHeaderFields(in, &h);
    if (fault != AnimationFault::None) return fault;
    *header = h;
    return AnimationFault::None;
}

// Each preview pixel covers an 8 x 8 block. Its value is 64 plus the block's mean lightness,
// rounded down, and it moves to blue when blue-pencil pixels outnumber the other non-blank ones.
// An all-blank block sums 64 * 63 = 4032, giving 64 + 63 = 127, which is blank again.
void makeAnimationPreview(const uint8_t* sheet, uint8_t* preview) {
    constexpr int kBlock = kFrameWidth / kPreviewWidth;  // 8
    static_assert(kFrameHeight / kPreviewHeight == kBlock, "the preview blocks are square");
    for (int py = 0; py < kPreviewHeight; ++py) {
        for (int px = 0; px < kPreviewWidth; ++px) {
            int sum = 0, blue = 0, other = 0;
            for (int y = 0; y < kBlock; ++y) {
                const uint8_t* row = sheet + (py * kBlock + y) * kFrameWidth + px * kBlock;
                for (int x = 0; x < kBlock; ++x) {
                    uint8_t p = row[x];
                    sum += p & 0x3F;
                    if (p == kBlankPixel) continue;
                    if ((p >> 6) == 2)
                        ++blue;
                    else
                        ++other;
                }
            }
            int value = 64 + sum / 64;
            if (blue > other) value += 64;
            preview[py * kPreviewWidth + px] = static_cast<uint8_t>(value);
        }
    }
}

// With fewer than 100 frames a third of the count is used, otherwise the previous value; the
// result is never 0. For example, 10 frames give 3, and 2 frames give 0, which becomes 1.
uint32_t nextFramesPerTick(uint32_t frameCount, uint32_t previous) {
    uint32_t perTick = frameCount < 100 ? frameCount / 3 : previous;
    return perTick == 0 ? 1 : perTick;
}

// ---- reading ----

bool trimLegacyWidth(FrameBuffer& frame, uint8_t* wide, uint8_t* sheet, uint8_t* packScratch) {
    // The sheet keeps the middle columns of each legacy row. wide is filled blank first, so any
    // part the packed data does not cover reads as blank. The frame is then packed again in place;
    // only an encode result of 1 counts as success.
    constexpr int kLeft = (kLegacyFrameWidth - kFrameWidth) / 2;  // 24
    std::memset(wide, kBlankPixel, kLegacyFrameBytes);
    frame.decode(wide, kLegacyFrameBytes);
    for (int y = 0; y < kFrameHeight; ++y)
        std::memcpy(sheet + y * kFrameWidth, wide + y * kLegacyFrameWidth + kLeft, kFrameWidth);
    return frame.encode(sheet, kFrameBytes, packScratch) == 1;
}

// Allocated on first use, sized for a full sheet, and shared by every encode the reader makes.
uint8_t* AnimationReader::packScratch() {
    if (packScratch_.empty()) packScratch_.resize(packScratchSize(kFrameBytes));
    return packScratch_.data();
}

// Dropping loaded_ means a failed reader never holds part of an animation. fault_ stays set, so
// every later step returns Failed until begin is called again.
AnimationReader::Status AnimationReader::fail(AnimationFault fault) {
    fault_ = fault;
    loaded_ = LoadedAnimation();
    return Status::Failed;
}

// The same as fail, for paths that report the fault itself rather than a Status.
AnimationFault AnimationReader::refuse(AnimationFault fault) {
    fail(fault);
    return fault;
}

// Resets all state first, so one reader can load several files in turn.
AnimationFault AnimationReader::begin(ByteReader& in, FrameFit fit, PackedBytesStore* store) {
    in_ = &in;
    fit_ = fit;
    store_ = store;
    item_ = 0;
    done_ = false;
    loaded_ = LoadedAnimation();
    fault_ = readAnimationHeader(in, &header_);
    if (fault_ != AnimationFault::None) return fault_;
    const int32_t version = header_.version;
    const uint32_t n = header_.frameCount();

    const uint64_t preview = static_cast<uint64_t>(animationPreviewBytes(version));
    // The size is checked before the vector is made, so a short file does not allocate anything
    // for the preview.
    if (in.remaining() < preview) return refuse(AnimationFault::Truncated);
    std::vector<uint8_t> skipped(preview);
    if (!readBytes(in, skipped.data(), skipped.size())) return refuse(AnimationFault::Truncated);

    // Old versions unpack every frame to trim it; newer ones need a sheet only to copy clones.
    if (isLegacyWidth(version)) scratch_.resize(kLegacyFrameBytes + kFrameBytes);
    if (needsFit())
        scratch_.resize(static_cast<size_t>(header_.width) * header_.height + kFrameBytes);
    loaded_.header = header_;
    loaded_.layout.reset(new (std::nothrow) FrameBuffer());
    if (!loaded_.layout) return refuse(AnimationFault::NoMemory);
    // A chunk that cannot be read counts as Truncated when not even a chunk header is left, and as
    // Chunk otherwise.
    if (!loaded_.layout->readChunk(&in)) {
        return refuse(in.remaining() < kChunkHeaderBytes ? AnimationFault::Truncated
                                                         : AnimationFault::Chunk);
    }

    // Versions before 939 have no flags, so every frame is an original.
    cloneFlags_.assign(n, 0);
    if (hasCloneFlags(version)) {
        // All n flags take 4 bytes each, so their room is checked once up front.
        if (in.remaining() < 4ull * n) return refuse(AnimationFault::Truncated);
        for (uint32_t k = 0; k < n; ++k) {
            int32_t flag = 0;
            if (!readI32LE(in, &flag)) return refuse(AnimationFault::Truncated);
            // A clone repeats the frame before it, so the first frame cannot be one.
            if (flag < 0 || flag > 1 || (k == 0 && flag != 0))
                return refuse(AnimationFault::CloneFlags);
            cloneFlags_[k] = flag;
        }
    }
    // Every original needs at least a chunk header for its frame, and one for its thumbnail:
    // a count the file cannot hold is refused before a slot is filled.
    uint64_t originals = 0;
    for (int32_t flag : cloneFlags_) originals += flag == 0;
    // Clones are copied through a sheet.
    if (originals < n && scratch_.size() < static_cast<size_t>(kFrameBytes))
        scratch_.resize(kFrameBytes);
    // For example, 10 originals need at least 10 * 8 * 2 = 160 more bytes in a file with
    // thumbnails, and 80 bytes without.
    const uint64_t needed = originals * kChunkHeaderBytes * (hasThumbnails(version) ? 2 : 1);
    if (in.remaining() < needed) return refuse(AnimationFault::Truncated);

    // Tables of unique_ptrs that stay empty until their item is read.
    loaded_.drawings.resize(n);
    loaded_.thumbnails.resize(n);
    // The old width: the layout keeps its middle 720 columns like the frames.
    if (isLegacyWidth(version)) {
        // Trimming fails only when the frame cannot be packed again, so that failure is reported
        // as NoMemory.
        if (!trimLegacyWidth(*loaded_.layout, scratch_.data(), scratch_.data() + kLegacyFrameBytes,
                             packScratch()))
            return refuse(AnimationFault::NoMemory);
    }
    if (needsFit() && !fitLayout()) return refuse(AnimationFault::NoMemory);
    return AnimationFault::None;
}

// Legacy frames are trimmed and fitted frames are resampled after reading, so those chunks are
// read with no store (nullptr).
PackedBytesStore* AnimationReader::storeFor() const {
    return isLegacyWidth(header_.version) || needsFit() ? nullptr : store_;
}

// The scratch buffer holds the source picture (width * height bytes) first, with the sheet
// directly after it.
bool AnimationReader::fitLayout() {
    uint8_t* const sheet = scratch_.data() + static_cast<size_t>(header_.width) * header_.height;
    if (!fitFrameToSheet(*loaded_.layout, header_.width, header_.height, fit_, scratch_.data(),
                         sheet))
        return false;
    if (fit_ == FrameFit::CropOrCentre) return true;
    // Smoothed scaling gives every line the black class; the layout's lines are red again,
    // their lightness kept (nearest scaling keeps red already, and the rule changes nothing).
    loaded_.layout->decode(sheet, kFrameBytes);
    // Each non-blank pixel below 0xC0 gets both top bits set, keeping its six lightness bits; for
    // example, 0x45 becomes 0xC5.
    for (int i = 0; i < kFrameBytes; ++i)
        if (sheet[i] < 0xC0 && sheet[i] != kBlankPixel) sheet[i] |= 0xC0;
    return loaded_.layout->encode(sheet, kFrameBytes) == 1;
}

namespace {

// A buffer of its own holding the same picture: the packed bytes unpacked and packed again,
// so the copy is made and measured like every encoded picture.
std::unique_ptr<FrameBuffer> copyPicture(const FrameBuffer& from, int32_t bytes,
                                         std::vector<uint8_t>& scratch, uint8_t* packScratch) {
    // scratch must hold at least bytes; begin makes it a full sheet whenever any clone exists. It
    // is filled blank first, so anything the packed data does not cover is blank in the copy.
    std::unique_ptr<FrameBuffer> copy(new (std::nothrow) FrameBuffer());
    if (!copy) return nullptr;
    std::memset(scratch.data(), kBlankPixel, static_cast<size_t>(bytes));
    from.decode(scratch.data(), bytes);
    if (copy->encode(scratch.data(), bytes, packScratch) != 1) return nullptr;
    return copy;
}

}  // namespace

// The first flag is always 0, because begin refuses anything else, and step reads frames in order.
// So when k is a clone, drawings[k - 1] already holds a frame.
bool AnimationReader::readFrame(uint32_t k) {
    // A loaded animation holds no clones: a repeated frame gets a copy of its own, of the frame
    // before it, which is read (or copied) by now.
    if (cloneFlags_[k] != 0) {
        loaded_.drawings[k] =
            copyPicture(*loaded_.drawings[k - 1], kFrameBytes, scratch_, packScratch());
        // The comma expression records the fault and then yields false.
        return loaded_.drawings[k] ? true : (refuse(AnimationFault::NoMemory), false);
    }
    std::unique_ptr<FrameBuffer> frame(new (std::nothrow) FrameBuffer());
    if (!frame) return refuse(AnimationFault::NoMemory), false;
    if (!frame->readChunk(in_, storeFor())) return refuse(AnimationFault::Chunk), false;
    if (isLegacyWidth(header_.version)) {
        uint8_t* sheet = scratch_.data() + kLegacyFrameBytes;
        if (!trimLegacyWidth(*frame, scratch_.data(), sheet, packScratch()))
            return refuse(AnimationFault::NoMemory), false;
        // Old files have no thumbnails: they are made from the trimmed frame.
        uint8_t thumb[kThumbBytes];
        reduceToThumbnail(sheet, thumb);
        std::unique_ptr<FrameBuffer> thumbnail(new (std::nothrow) FrameBuffer());
        if (!thumbnail || thumbnail->encode(thumb, kThumbBytes, packScratch()) != 1)
            return refuse(AnimationFault::NoMemory), false;
        loaded_.thumbnails[k] = std::move(thumbnail);
    }
    // Fitting resamples into frame itself; the sheet sits after the source area of scratch, as in
    // fitLayout.
    if (needsFit()) {
        uint8_t* const sheet =
            scratch_.data() + static_cast<size_t>(header_.width) * header_.height;
        if (!fitFrameToSheet(*frame, header_.width, header_.height, fit_, scratch_.data(), sheet))
            return refuse(AnimationFault::NoMemory), false;
    }
    loaded_.drawings[k] = std::move(frame);
    return true;
}

// Files without thumbnails already got theirs in readFrame. step reads thumbnails only after every
// frame, so drawings[k] is filled whenever this runs.
bool AnimationReader::readThumbnail(uint32_t k) {
    if (!hasThumbnails(header_.version)) return true;
    if (cloneFlags_[k] != 0) {
        loaded_.thumbnails[k] =
            copyPicture(*loaded_.thumbnails[k - 1], kThumbBytes, scratch_, packScratch());
        return loaded_.thumbnails[k] ? true : (refuse(AnimationFault::NoMemory), false);
    }
    std::unique_ptr<FrameBuffer> thumbnail(new (std::nothrow) FrameBuffer());
    if (!thumbnail) return refuse(AnimationFault::NoMemory), false;
    if (!thumbnail->readChunk(in_, storeFor())) return refuse(AnimationFault::Chunk), false;
    // A cropped frame shows another part of the picture than its stored thumbnail: the
    // thumbnail is made again from the frame. A scaled frame shows the whole picture still.
    if (needsFit() && fit_ == FrameFit::CropOrCentre) {
        uint8_t* const sheet =
            scratch_.data() + static_cast<size_t>(header_.width) * header_.height;
        std::memset(sheet, kBlankPixel, kFrameBytes);
        loaded_.drawings[k]->decode(sheet, kFrameBytes);
        uint8_t thumb[kThumbBytes];
        reduceToThumbnail(sheet, thumb);
        if (thumbnail->encode(thumb, kThumbBytes, packScratch()) != 1)
            return refuse(AnimationFault::NoMemory), false;
    }
    loaded_.thumbnails[k] = std::move(thumbnail);
    return true;
}

// item_ counts frames 0..n-1 and then thumbnails n..2n-1. A single call can finish the frames and
// also take up to maxItems thumbnails. With n = 3 and maxItems = 2: the first call reads frames 0
// and 1 and returns Busy; the second reads frame 2 and thumbnails 0 and 1 and returns Busy; the
// third reads thumbnail 2 and returns Done.
AnimationReader::Status AnimationReader::step(uint32_t maxItems) {
    // in_ is null before begin and after take.
    if (fault_ != AnimationFault::None || in_ == nullptr) return Status::Failed;
    if (done_) return Status::Done;
    const uint32_t n = header_.frameCount();
    // A limit of 0 is treated as 1, so every call makes progress.
    if (maxItems == 0) maxItems = 1;
    for (uint32_t handled = 0; handled < maxItems && item_ < n; ++handled, ++item_)
        if (!readFrame(item_)) return Status::Failed;
    for (uint32_t handled = 0; handled < maxItems && item_ >= n && item_ < 2 * n;
         ++handled, ++item_)
        if (!readThumbnail(item_ - n)) return Status::Failed;
    if (item_ < 2 * n) return Status::Busy;
    done_ = true;
    return Status::Done;
}

// Before Done this gives an empty animation and changes nothing. Afterwards in_ is cleared, so
// step returns Failed until begin is called again.
LoadedAnimation AnimationReader::take() {
    if (!done_) return LoadedAnimation();
    done_ = false;
    in_ = nullptr;
    return std::move(loaded_);
}

// ---- writing ----

namespace {

// Every slot from first to last needs a drawing and a thumbnail, clones included, even though
// clones are written only as flags.
bool viewIsWritable(const AnimationLayerView& layer) {
    if (layer.first > layer.last || layer.last >= kAnimationMaxFrames) return false;
    if (layer.workFrame == nullptr || layer.layoutSheet == nullptr || layer.cloneFlags == nullptr ||
        layer.drawings == nullptr || layer.thumbnails == nullptr)
        return false;
    for (uint32_t i = layer.first; i <= layer.last; ++i)
        if (layer.drawings[i] == nullptr || layer.thumbnails[i] == nullptr) return false;
    return true;
}

// The flag written for a slot: the first frame is always written as an original, so that
// every file written can be read.
int32_t writtenFlag(const AnimationLayerView& layer, uint32_t slot) {
    // For example, a set flag on slot first is written as 0.
    return slot != layer.first && layer.cloneFlags[slot] != 0 ? 1 : 0;
}

// An empty buffer still takes a chunk header, with no packed bytes after it.
uint64_t chunkBytes(const FrameBuffer& buffer) {
    return kChunkHeaderBytes + static_cast<uint64_t>(buffer.data != nullptr && buffer.packedSize > 0
                                                         ? buffer.packedSize
                                                         : 0);
}

}  // namespace

// The length is the header, the preview, the layout, 4 bytes per flag, and the frame and thumbnail
// chunks of originals only. For example, three frames with a cloned middle one add 12 flag bytes
// and two chunks of each kind. An unwritable view yields 0, which writeAnimation treats as a
// failure.
uint64_t animationFileLength(const AnimationLayerView& layer, const FrameBuffer& packedLayout) {
    if (!viewIsWritable(layer)) return 0;
    uint64_t length =
        headerBytes(kAnimationVersionWritten) + kPreviewBytes + chunkBytes(packedLayout);
    length += 4ull * (layer.last - layer.first + 1);
    for (uint32_t i = layer.first; i <= layer.last; ++i)
        if (writtenFlag(layer, i) == 0)
            length += chunkBytes(*layer.drawings[i]) + chunkBytes(*layer.thumbnails[i]);
    return length;
}

bool writeAnimation(ByteWriter& out, const AnimationLayerView& layer) {
    if (!viewIsWritable(layer)) return false;
    FrameBuffer layout;
    // The layout is packed here from layoutSheet, so its chunk size is known before the length is
    // measured.
    if (layout.encode(layer.layoutSheet, kFrameBytes) != 1) return false;
    const uint64_t length = animationFileLength(layer, layout);
    // The length has to fit the 32-bit field at the start of the header.
    if (length == 0 || length > 0xFFFFFFFFull) return false;

    uint32_t rateBits;
    std::memcpy(&rateBits, &layer.framesPerSecond, sizeof rateBits);
    // The frame-size fields are written as the sheet's own size, in the same order
    // readAnimationHeaderFields reads them.
    bool ok = writeBytes(out, kAnimationMagic, sizeof kAnimationMagic) &&
              writeU32LE(out, static_cast<uint32_t>(length)) &&
              writeI32LE(out, kAnimationVersionWritten) && writeU32LE(out, rateBits) &&
              writeU32LE(out, layer.first) && writeU32LE(out, layer.last) &&
              writeU32LE(out, layer.rangeStart) && writeU32LE(out, layer.rangeEnd) &&
              writeI32LE(out, kFrameWidth) && writeI32LE(out, kFrameHeight);
    if (!ok) return false;

    uint8_t preview[kPreviewBytes];
    makeAnimationPreview(layer.workFrame, preview);
    if (!writeBytes(out, preview, sizeof preview) || !layout.writeChunk(&out)) return false;
    // All flags come first, then the frames of originals, then their thumbnails: the order in
    // which begin and step read them back.
    for (uint32_t i = layer.first; i <= layer.last; ++i)
        if (!writeI32LE(out, writtenFlag(layer, i))) return false;
    for (uint32_t i = layer.first; i <= layer.last; ++i)
        if (writtenFlag(layer, i) == 0 && !layer.drawings[i]->writeChunk(&out)) return false;
    for (uint32_t i = layer.first; i <= layer.last; ++i)
        if (writtenFlag(layer, i) == 0 && !layer.thumbnails[i]->writeChunk(&out)) return false;
    return true;
}
