/*
 * Reads and writes cutout files a slice of frames at a time. CutoutReader::begin reads and checks
 * the header and sizes the frame list, each step then reads up to maxFrames chunks into loaded_,
 * and take hands the finished cutout over. CutoutWriter::begin writes a header whose length comes
 * from cutoutFileLength ahead of time, and each step writes further chunks. Both keep the next
 * frame's index and a failure state between calls, so begin must come first, and after a failure
 * every later step returns Failed.
 */
#include "formats/cutout_file.h"

#include <cstring>
#include <new>

namespace {

constexpr uint64_t kChunkHeaderBytes = 8;
// Nine 4-byte fields: magic, length, version, count, handle x and y, width, height and flip mode.
constexpr uint64_t kHeaderBytes = 36;

// A frame with no data, or a packed size of 0, adds only its 8-byte chunk header to the total the
// writer puts in the header.
uint64_t chunkBytes(const FrameBuffer& buffer) {
    return kChunkHeaderBytes + static_cast<uint64_t>(buffer.data != nullptr && buffer.packedSize > 0
                                                         ? buffer.packedSize
                                                         : 0);
}

// Inclusive on both ends, so -65536 and 65536 both pass.
bool handleInBounds(int32_t v) { return v >= -kCutoutMaxHandle && v <= kCutoutMaxHandle; }

}  // namespace

const char* describeCutoutFault(CutoutFault fault) {
    switch (fault) {
        case CutoutFault::None:
            return "no fault";
        case CutoutFault::CannotOpen:
            return "the file cannot be opened";
        case CutoutFault::NameTooLong:
            return "the name is too long";
        case CutoutFault::PathTooLong:
            return "the path is too long";
        case CutoutFault::Empty:
            return "the file is empty";
        case CutoutFault::TooShort:
            return "the file is too short to be a cutout";
        case CutoutFault::Magic:
            return "not a cutout file";
        case CutoutFault::Truncated:
            return "the file is shorter than its header says";
        case CutoutFault::Count:
            return "bad frame count";
        case CutoutFault::Size:
            return "bad frame size";
        case CutoutFault::Handle:
            return "bad grab handle";
        case CutoutFault::FlipMode:
            return "bad flip mode";
        case CutoutFault::Chunk:
            return "a frame cannot be read";
        case CutoutFault::NoMemory:
            return "out of memory";
    }
    return "unknown fault";
}

// Empties loaded_, so a faulty read hands out no frames, and sets fault_, so later step calls
// return Failed.
CutoutFault CutoutReader::refuse(CutoutFault fault) {
    fault_ = fault;
    loaded_ = LoadedCutout();
    return fault;
}

// Resets all state first, so one reader can be begun again on another stream.
CutoutFault CutoutReader::begin(ByteReader& in) {
    in_ = &in;
    next_ = 0;
    done_ = false;
    fault_ = CutoutFault::None;
    loaded_ = LoadedCutout();
    CutoutHeader h;

    char magic[4];
    uint32_t length = 0;  // not relied on: sizes are checked against the real bytes left
    if (in.remaining() == 0) return refuse(CutoutFault::Empty);
    if (!readBytes(in, magic, sizeof magic)) return refuse(CutoutFault::TooShort);
    // "LMCU" sets version 2 only so that the version field is read next and replaces it; "LMVC"
    // has no such field and stays at 1.
    if (std::memcmp(magic, kCutoutMagic, sizeof magic) == 0)
        h.version = 2;
    else if (std::memcmp(magic, kCutoutOldMagic, sizeof magic) == 0)
        h.version = 1;
    else
        return refuse(CutoutFault::Magic);
    if (!readU32LE(in, &length)) return refuse(CutoutFault::TooShort);
    if (h.version == 2 && !readI32LE(in, &h.version)) return refuse(CutoutFault::TooShort);
    if (!readU32LE(in, &h.frameCount) || !readI32LE(in, &h.handleX) || !readI32LE(in, &h.handleY) ||
        !readU32LE(in, &h.width) || !readU32LE(in, &h.height))
        return refuse(CutoutFault::TooShort);
    // A stored version of 1 or less means no flip mode follows, so "LMCU" version 1 has chunks at
    // 32 and "LMVC" at 28.
    h.hasFlipMode = h.version > 1;
    if (h.hasFlipMode && !readI32LE(in, &h.flipMode)) return refuse(CutoutFault::TooShort);

    if (h.frameCount == 0 || h.frameCount > kCutoutMaxFrames) return refuse(CutoutFault::Count);
    if (h.width == 0 || h.height == 0 || h.width > kCutoutMaxWidth || h.height > kCutoutMaxHeight)
        return refuse(CutoutFault::Size);
    if (!handleInBounds(h.handleX) || !handleInBounds(h.handleY))
        return refuse(CutoutFault::Handle);
    if (h.hasFlipMode && (h.flipMode < 0 || h.flipMode >= kCutoutFlipModes))
        return refuse(CutoutFault::FlipMode);
    // Each frame needs at least its 8-byte chunk header, so 9999 frames need 79992 bytes left; the
    // product is 64-bit and cannot overflow.
    if (in.remaining() < h.frameCount * kChunkHeaderBytes) return refuse(CutoutFault::Truncated);

    header_ = h;
    loaded_.header = h;
    // The slots exist before step runs, so step fills them by index.
    loaded_.frames.resize(h.frameCount);
    return CutoutFault::None;
}

CutoutReader::Status CutoutReader::step(uint32_t maxFrames) {
    if (fault_ != CutoutFault::None || in_ == nullptr) return Status::Failed;
    if (done_) return Status::Done;
    // A request for 0 frames still reads one, so every step makes progress.
    if (maxFrames == 0) maxFrames = 1;
    for (uint32_t handled = 0; handled < maxFrames && next_ < header_.frameCount;
         ++handled, ++next_) {
        std::unique_ptr<FrameBuffer> frame(new (std::nothrow) FrameBuffer());
        // The comma runs refuse, which drops the frames read so far, before returning Failed.
        if (!frame) return refuse(CutoutFault::NoMemory), Status::Failed;
        if (!frame->readChunk(in_)) return refuse(CutoutFault::Chunk), Status::Failed;
        loaded_.frames[next_] = std::move(frame);
    }
    if (next_ < header_.frameCount) return Status::Busy;
    done_ = true;
    return Status::Done;
}

LoadedCutout CutoutReader::take() {
    // After a take, in_ is null and done_ is false, so a later step returns Failed and a second
    // take returns an empty cutout.
    if (!done_) return LoadedCutout();
    done_ = false;
    in_ = nullptr;
    return std::move(loaded_);
}

// ---- writing ----

namespace {

// Only the count and the frame pointers are checked here; size, handle and flip mode go out as
// given.
bool cutoutIsWritable(const CutoutView& c) {
    if (c.frameCount == 0 || c.frameCount > kCutoutMaxFrames || c.frames == nullptr) return false;
    for (uint32_t k = 0; k < c.frameCount; ++k)
        if (c.frames[k] == nullptr) return false;
    return true;
}

}  // namespace

uint64_t cutoutFileLength(const CutoutView& cutout) {
    if (!cutoutIsWritable(cutout)) return 0;
    uint64_t length = kHeaderBytes;
    for (uint32_t k = 0; k < cutout.frameCount; ++k) length += chunkBytes(*cutout.frames[k]);
    return length;
}

bool CutoutWriter::begin(ByteWriter& out, const CutoutView& cutout) {
    out_ = &out;
    cutout_ = cutout;
    next_ = 0;
    const uint64_t length = cutoutFileLength(cutout);
    // The header's length field is 32 bits wide, so a larger total is refused. The chain stops at
    // the first short write, and failed_ starts out true, so a step without a successful begin
    // fails.
    failed_ = length == 0 || length > 0xFFFFFFFFull ||
              !(writeBytes(out, kCutoutMagic, sizeof kCutoutMagic) &&
                writeU32LE(out, static_cast<uint32_t>(length)) &&
                writeI32LE(out, kCutoutVersionWritten) && writeU32LE(out, cutout.frameCount) &&
                writeI32LE(out, cutout.handleX) && writeI32LE(out, cutout.handleY) &&
                writeU32LE(out, cutout.width) && writeU32LE(out, cutout.height) &&
                writeI32LE(out, cutout.flipMode));
    return !failed_;
}

CutoutWriter::Status CutoutWriter::step(uint32_t maxFrames) {
    if (failed_ || out_ == nullptr) return Status::Failed;
    if (maxFrames == 0) maxFrames = 1;
    for (uint32_t handled = 0; handled < maxFrames && next_ < cutout_.frameCount;
         ++handled, ++next_) {
        if (!cutout_.frames[next_]->writeChunk(out_)) {
            failed_ = true;
            return Status::Failed;
        }
    }
    return next_ < cutout_.frameCount ? Status::Busy : Status::Done;
}

bool writeCutout(ByteWriter& out, const CutoutView& cutout) {
    CutoutWriter writer;
    if (!writer.begin(out, cutout)) return false;
    // One step for frameCount frames writes them all, because begin has already refused a count of
    // 0.
    return writer.step(cutout.frameCount) == CutoutWriter::Status::Done;
}
