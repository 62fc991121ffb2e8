#pragma once
// The cutout file (".CUT"): the held cutout's original frames, their size, the grab handle and
// the order an animated cutout steps through its frames. Little-endian:
//
//   0  "LMCU"
//   4  uint32 total length of the file
//   8  int32 version, 2
//  12  uint32 frame count N, int32 handle x, int32 handle y, uint32 width, uint32 height
//  32  int32 flip mode (0 forward, 1 backward, 2 and 3 oscillating)
//  36  N "FRME" chunks of width x height pictures
//
// Read too: "LMCU" with a version of 1 or less (no flip mode, chunks at 32), and the first form
// "LMVC" (no version field, no flip mode, chunks at 28). A file without a flip mode leaves the
// held cutout's as it was.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/byte_io.h"
#include "engine/frame_buffer.h"

constexpr char kCutoutMagic[4] = {'L', 'M', 'C', 'U'};
constexpr char kCutoutOldMagic[4] = {'L', 'M', 'V', 'C'};
constexpr int32_t kCutoutVersionWritten = 2;
constexpr uint32_t kCutoutMaxFrames = 9999;
// Cutouts are picked up from a sheet, so no original is larger than one.
constexpr uint32_t kCutoutMaxWidth = 720;
constexpr uint32_t kCutoutMaxHeight = 576;
// The grab handle may lie outside the cutout, but not so far that positions built from it
// overflow.
constexpr int32_t kCutoutMaxHandle = 1 << 16;
constexpr int32_t kCutoutFlipModes = 4;

enum class CutoutFault {
    None,
    CannotOpen,   // no such file, or not one that can be read
    NameTooLong,  // a name in the path is longer than a file name may be
    PathTooLong,  // the path is longer than the system takes
    Empty,        // the file holds no bytes
    TooShort,     // the file ends inside the header
    Magic,        // neither "LMCU" nor "LMVC"
    Truncated,    // the file ends before what its header promises, after the header
    Count,        // no frames, or more than 9999
    Size,         // a width or height of 0 or larger than a sheet
    Handle,       // a grab handle far outside any cutout
    FlipMode,     // not 0..3
    Chunk,        // a frame chunk that cannot be read
    NoMemory,
};
const char* describeCutoutFault(CutoutFault fault);

struct CutoutHeader {
    int32_t version = kCutoutVersionWritten;  // 1 for "LMVC"
    uint32_t frameCount = 0;
    int32_t handleX = 0;
    int32_t handleY = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    bool hasFlipMode = false;  // only above version 1
    int32_t flipMode = 0;
};

// What a file held: the header and one buffer per frame.
struct LoadedCutout {
    CutoutHeader header;
    std::vector<std::unique_ptr<FrameBuffer>> frames;
};

// Reads a cutout a slice of frames at a time from a stream that stays the caller's. Nothing
// outside the reader changes while it reads; on a fault everything read is dropped with it.
class CutoutReader {
public:
    enum class Status { Busy, Done, Failed };

    // The magic, the header, and every value of it checked, the count against the bytes left.
    CutoutFault begin(ByteReader& in);
    Status step(uint32_t maxFrames);
    CutoutFault fault() const { return fault_; }
    const CutoutHeader& header() const { return header_; }
    uint32_t framesDone() const { return next_; }
    // The cutout once step gave Done; an empty one otherwise.
    LoadedCutout take();

private:
    CutoutFault refuse(CutoutFault fault);

    ByteReader* in_ = nullptr;
    CutoutHeader header_;
    CutoutFault fault_ = CutoutFault::None;
    uint32_t next_ = 0;
    bool done_ = false;
    LoadedCutout loaded_;
};

// The held cutout as the writer sees it.
struct CutoutView {
    uint32_t frameCount = 0;
    int32_t handleX = 0;
    int32_t handleY = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    int32_t flipMode = 0;
    const FrameBuffer* const* frames = nullptr;
};

// The exact length of the file writeCutout writes; 0 when the cutout cannot be written.
uint64_t cutoutFileLength(const CutoutView& cutout);

// Writes a cutout in the current form a slice at a time: begin writes the header (the length
// worked out ahead, so the stream needs no seeking), step writes up to maxFrames frames and is
// done when all are. False when the cutout cannot be written or a write comes up short.
class CutoutWriter {
public:
    bool begin(ByteWriter& out, const CutoutView& cutout);
    enum class Status { Busy, Done, Failed };
    Status step(uint32_t maxFrames);
    uint32_t framesDone() const { return next_; }

private:
    ByteWriter* out_ = nullptr;
    CutoutView cutout_;
    uint32_t next_ = 0;
    bool failed_ = true;
};

// The whole cutout in one call.
bool writeCutout(ByteWriter& out, const CutoutView& cutout);
