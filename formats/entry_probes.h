#pragma once
// The probes that tell the requester what a file is for the job at hand: one probe per purpose
// of the requester, looking at the file's extension and, for some, its first bytes. The
// animation probe reads the header and the preview of an animation file, never its frames.
//
// An animation file is listed with what its header says, whether or not the loader takes it:
// one of a version the loader does not accept, or with a range it refuses, shows its frame
// count, duration and size, without a preview unless its version carries one; loading it then
// says why it is refused. The rate and the frame size are shown as Load will take them, by the
// loader's own rules (entry_text.h): a rate or size Load refuses shows as such. A header that
// ends early, or a frame count below 1, makes the file no animation (a plain row).

#include <cstdint>
#include <memory>

#include "engine/byte_io.h"
#include "formats/directory_tree.h"
#include "formats/requester_entry.h"

enum class ProbeKind {
    None,  // no probe runs (the project purposes, and any purpose without files)
    Animation,
    Cutout,
    Sound,
    Picture,
    Config,
};

// The probe of a requester purpose (the command id that opened the requester).
ProbeKind probeKindFor(int32_t purpose);
// The project purposes show no file rows: files take no height in their layout.
bool purposeShowsFiles(int32_t purpose);

// Opens files for the probes. The requester's opener goes through the host layer (regular
// files only, never a FIFO or a device); tests give memory.
class ProbeFiles {
public:
    virtual ~ProbeFiles() = default;
    // A reader positioned at the start of the file, or null when it cannot be opened. The file
    // is closed when the reader goes away.
    virtual std::unique_ptr<ByteReader> open(const char* path) = 0;
    // A probe that needs only the first bytes of a file (the animation probe), which an opener
    // that reads ahead may run ahead of its turn, elsewhere, on an entry of its own.
    using HeadProbe = bool (*)(RequesterEntry& entry, ByteReader& in);
    // The file will be opened soon, for that probe when one is given: an opener that can read
    // ahead may start on it.
    virtual void expect(const char*, HeadProbe) {}
    // The probe run ahead on the file, when it has been: true with `entry` holding what it
    // found and `found` its result.
    virtual bool takeProbed(const char*, RequesterEntry&, bool* /*found*/) { return false; }
};

// Each probe sets the entry's kind (or an animation's frames, rate, size and preview) and gives
// true when the file is of its kind. The entry's probe results are expected cleared before.
bool probeSoundFile(RequesterEntry& entry);
bool probePictureFile(RequesterEntry& entry);  // pictures the loader reads, by extension alone
bool probeCutoutFile(RequesterEntry& entry, const char* path, ProbeFiles& files);
bool probeConfigFile(RequesterEntry& entry, const char* path, ProbeFiles& files);
bool probeAnimationFile(RequesterEntry& entry, const char* path, ProbeFiles& files);
// The animation probe on an open reader at the start of the file (the extension is the
// caller's test).
bool probeAnimationHeader(RequesterEntry& entry, ByteReader& in);

// The preview pixel of one 2 x 2 box of a 90 x 72 file preview (rows `stride` bytes apart): the
// thumbnails' box rule, 64 plus the mean lightness, in blue pencil when the box's blue-pencil
// pixels outnumber its other pixels (blank pixels count on both sides).
uint8_t previewBoxPixel(const uint8_t* box, int stride);
// The 45 x 36 preview of a 90 x 72 file preview (rows `stride` bytes apart), box by box.
void reducePreview(const uint8_t* picture, int stride, uint8_t* preview);

// The prober of a requester purpose, for the tree's layout.
class PurposeProber final : public EntryProber {
public:
    PurposeProber(int32_t purpose, ProbeFiles& files);
    void probe(const DirectoryTree& tree, EntryNode& file) override;
    bool fileRowsTakeHeight() const override;
    bool opensFile(const RequesterEntry& entry) const override;
    void expect(const DirectoryTree& tree, const EntryNode& file) override;

private:
    int32_t purpose_;
    ProbeKind kind_;
    ProbeFiles& files_;
};
