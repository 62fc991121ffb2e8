#pragma once
// The animation file (".LMV"): one layer of an animation. Little-endian throughout:
//
//   0  "LMVA"
//   4  uint32 total length of the file
//   8  int32 version: 909, 919, 929, 939 or 949 (949 is written)
//  12  float32 frames per second
//  16  uint32 first, last, range start, range end (N = last - first + 1 frames)
//  32  int32 width, height (949 only)
//  then: the preview (none in 909, 100 x 75 in 919, 90 x 72 from 929 on), the layout as an
//  "FRME" chunk, the N int32 clone flags (939 and 949; 1 = the frame repeats the one before it
//  and stores nothing), one "FRME" chunk per original frame, and from 929 on one "FRME" chunk
//  per original frame's 45 x 36 thumbnail.
//
// 909 and 919 store frames and layout 768 pixels wide; their middle 720 columns are kept and
// their thumbnails are made from the frames. A 949 file of another frame size has its frames
// and layout cropped or centred, or scaled, into 720 x 576 as it is read (frame_resample.h);
// a size that cannot be resampled is refused.
//
// Everything here works on byte streams and buffers; opening, saving safely and putting the
// frames into the document is the caller's.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/byte_io.h"
#include "engine/frame_buffer.h"
#include "engine/frame_resample.h"
#include "engine/pixel.h"

constexpr char kAnimationMagic[4] = {'L', 'M', 'V', 'A'};
constexpr int32_t kAnimationVersionWritten = 949;
// A layer holds frames in slots 0..9998.
constexpr uint32_t kAnimationMaxFrames = 9999;
constexpr int kPreviewWidth = 90;
constexpr int kPreviewHeight = 72;
constexpr int kPreviewBytes = kPreviewWidth * kPreviewHeight;  // 6480
constexpr int kLegacyPreviewBytes = 100 * 75;                  // version 919
constexpr int kLegacyFrameWidth = 768;                         // versions 909 and 919
constexpr int kLegacyFrameBytes = kLegacyFrameWidth * kFrameHeight;
// A frame rate read from a file is kept within what playback can pace.
constexpr float kMinFramesPerSecond = 1.0f;
constexpr float kMaxFramesPerSecond = 60.0f;

// Why a file was refused.
enum class AnimationFault {
    None,
    CannotOpen,     // no such file, or not one that can be read
    NameTooLong,    // a name in the path is longer than a file name may be
    PathTooLong,    // the path is longer than the system takes
    Empty,          // the file holds no bytes
    TooShort,       // the file ends inside the header
    Magic,          // not "LMVA"
    Version,        // not one of the five versions
    Truncated,      // the file ends before what its header promises, after the header
    FrameCount,     // first above last, or frames outside slots 0..9998
    Range,          // the range is reversed or reaches outside first..last
    FrameRate,      // not a finite number
    FrameSize,      // a 949 frame size with a side below 1
    FrameTooLarge,  // a 949 frame size of more pixels than can be resampled into 720 x 576
    CloneFlags,     // a flag other than 0 or 1, or a clone as the first frame
    Chunk,          // a picture chunk that cannot be read
    NoRoom,         // appending would take the layer past 9999 frames
    NoMemory,
};
const char* describeAnimationFault(AnimationFault fault);

bool isAnimationVersion(int32_t version);

struct AnimationHeader {
    int32_t version = 0;
    float framesPerSecond = 0.0f;  // clamped to 1..60 when read
    uint32_t first = 0;
    uint32_t last = 0;
    uint32_t rangeStart = 0;
    uint32_t rangeEnd = 0;
    int32_t width = kFrameWidth;  // the file's frame size; only 949 states it
    int32_t height = kFrameHeight;
    bool rateClamped = false;  // the file's rate lay outside 1..60 and was brought into it

    uint32_t frameCount() const { return last - first + 1; }
    // Whether loading changes what the file holds: the old versions lose the outer columns of
    // their 768-wide frames, another frame size is fitted into 720 x 576, a rate is brought
    // into range. Writing such an animation back over its file would replace the file with a
    // reduced copy of it.
    bool convertsOnLoad() const {
        return version == 909 || version == 919 || width != kFrameWidth || height != kFrameHeight ||
               rateClamped;
    }
};

// The largest frame a file may state: what the resamplers' source buffer holds.
constexpr int64_t kAnimationMaxFramePixels = kResampleMaxSourcePixels;

// The two header values the loader takes only after a rule, and which the requester's listing
// shows by the same rule, so that the listing says what Load will do.
//
// The rate a file's animation plays at once loaded: a finite rate outside 1..60 is brought into
// that range, which playback can pace. False for a rate that is not a finite number, which the
// loader refuses (FrameRate).
bool loadedFrameRate(float fileRate, float* rate);
// Whether a frame size a file states is loaded (None: fitted into 720 x 576), or why not: a
// side below 1 (FrameSize) or more pixels than the resamplers take (FrameTooLarge).
AnimationFault frameSizeFault(int32_t width, int32_t height);

// Reads the header from the start of a file and checks every value of it: the magic, the
// version, first <= last <= 9998, the range inside first..last, the frame rate and the frame
// size by the rules above. The stream is left after the header. The requester's listing shows
// what this takes.
AnimationFault readAnimationHeaderFields(ByteReader& in, AnimationHeader* header);
// The same; every frame size it takes is resampled into 720 x 576 on load.
AnimationFault readAnimationHeader(ByteReader& in, AnimationHeader* header);

// The bytes of the preview that follows the header of a version.
int animationPreviewBytes(int32_t version);

// The 90 x 72 preview of a 720 x 576 sheet: each preview pixel is 64 plus the sum of the low
// six bits of an 8 x 8 block divided by 64, moved to the blue class when the block holds more
// blue-pencil pixels than non-blank pixels of the other classes.
void makeAnimationPreview(const uint8_t* sheet, uint8_t* preview);

// Keeps columns 24..743 of a 768 x 576 picture of the old versions: decodes it into wide
// (768 x 576 bytes), copies the middle into sheet (720 x 576) and packs that into the frame
// through packScratch (packScratchSize(414,720) bytes). False when memory runs out.
bool trimLegacyWidth(FrameBuffer& frame, uint8_t* wide, uint8_t* sheet, uint8_t* packScratch);

// What a file held, ready to go into a layer: every frame and thumbnail a buffer of its own
// (clones are copied), every frame 720 x 576.
struct LoadedAnimation {
    AnimationHeader header;
    std::unique_ptr<FrameBuffer> layout;
    std::vector<std::unique_ptr<FrameBuffer>> drawings;
    std::vector<std::unique_ptr<FrameBuffer>> thumbnails;
};

// Reads a file a slice at a time. The stream stays the caller's and must outlive the reading.
// Nothing outside the reader changes while it reads: on a fault everything read so far is
// dropped with it.
class AnimationReader {
public:
    enum class Status { Busy, Done, Failed };

    // Reads the header, skips the preview, reads the layout and the clone flags, and checks
    // them and the sizes they imply against the bytes the stream has left. None, or the fault.
    // Frames of another size than 720 x 576 are fitted as they are read: cropped or centred
    // (their thumbnails made again from the fitted frames), or scaled (the stored thumbnails
    // kept, the layout's lines made red-layout class again).
    // With a store, the frames and thumbnails that are kept as the file holds them are read
    // straight into the room it gives (see PackedBytesStore); the store must outlive the
    // reading, the pictures need not.
    AnimationFault begin(ByteReader& in, FrameFit fit = FrameFit::CropOrCentre,
                         PackedBytesStore* store = nullptr);

    // Handles up to maxItems items: the frames first, then the thumbnails (2N items in all).
    // Done when the last item is read, after which take() gives the animation.
    Status step(uint32_t maxItems);

    AnimationFault fault() const { return fault_; }
    const AnimationHeader& header() const { return header_; }
    uint32_t itemsDone() const { return item_; }
    uint32_t itemsTotal() const { return 2 * header_.frameCount(); }

    // The animation once step gave Done (clones copied into buffers of their own); an empty
    // one otherwise.
    LoadedAnimation take();

private:
    bool readFrame(uint32_t k);
    bool readThumbnail(uint32_t k);
    bool needsFit() const { return header_.width != kFrameWidth || header_.height != kFrameHeight; }
    // The store for a picture kept as read; the old widths and other sizes pack every picture
    // anew, which would only hand the store's room back at once.
    PackedBytesStore* storeFor() const;
    bool fitLayout();
    Status fail(AnimationFault fault);
    AnimationFault refuse(AnimationFault fault);

    ByteReader* in_ = nullptr;
    PackedBytesStore* store_ = nullptr;
    AnimationHeader header_;
    AnimationFault fault_ = AnimationFault::None;
    bool done_ = false;
    uint32_t item_ = 0;
    std::vector<int32_t> cloneFlags_;
    LoadedAnimation loaded_;
    FrameFit fit_ = FrameFit::CropOrCentre;
    // The scratch every picture the reader packs again is packed in (a trimmed or copied frame,
    // a thumbnail made anew): one for the whole read.
    uint8_t* packScratch();

    // A decoded frame: a 768-wide one and the trimmed sheet for old versions, a frame of the
    // file's size and the fitted sheet for other sizes.
    std::vector<uint8_t> scratch_;
    std::vector<uint8_t> packScratch_;
};

// A layer as the writer sees it: slots first..last of the three arrays.
struct AnimationLayerView {
    float framesPerSecond = 0.0f;
    uint32_t first = 0;
    uint32_t last = 0;
    uint32_t rangeStart = 0;
    uint32_t rangeEnd = 0;
    const uint8_t* workFrame = nullptr;    // the sheet the preview is made from
    const uint8_t* layoutSheet = nullptr;  // 720 x 576
    const int32_t* cloneFlags = nullptr;
    const FrameBuffer* const* drawings = nullptr;
    const FrameBuffer* const* thumbnails = nullptr;
};

// The exact length of the file that writeAnimation writes for this layer with this packed
// layout; 0 when the layer cannot be written.
uint64_t animationFileLength(const AnimationLayerView& layer, const FrameBuffer& packedLayout);

// Writes the layer as a version-949 file. The total length is worked out before anything is
// written, so the length field goes out in its place and the stream needs no seeking. False
// when the layer cannot be written (no frames, a slot without buffers, memory) or any write
// comes up short; what was written is then the caller's to throw away.
bool writeAnimation(ByteWriter& out, const AnimationLayerView& layer);

// Frames handled per loading step: a short file loads in about three steps, a longer one keeps
// the pace of the one before it. Never 0.
uint32_t nextFramesPerTick(uint32_t frameCount, uint32_t previous);
