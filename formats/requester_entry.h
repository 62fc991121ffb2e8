#pragma once
// One directory or file of the requester's tree: its name, its row in the list, and what the
// probe of the current purpose found out about the file (an animation's frame count, rate,
// size and preview, or the kind of file). Every tree node owns one.

#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

constexpr int kEntryNameSize = 256;  // names of at most 255 characters and the terminator

constexpr int kEntryPreviewWidth = 45;
constexpr int kEntryPreviewHeight = 36;
constexpr int kEntryPreviewBytes = kEntryPreviewWidth * kEntryPreviewHeight;  // 1620

// What the probe of the current purpose recognised in a file (animations are told by their
// frame count instead).
enum EntryKind : int32_t {
    EntryPlain = 0,
    EntrySound = 1,
    EntryCutout = 2,
    EntryConfig = 3,
    EntryPicture = 4,
};

struct RequesterEntry {
    char name[kEntryNameSize] = {};
    uint8_t expanded = 0;  // a directory's children are read and shown
    uint8_t isDirectory = 0;
    int32_t kind = EntryPlain;
    int32_t x = 0, y = 0;   // the row's place in list coordinates, set by the layout
    int32_t frames = 0;     // an animation's frame count; 0 for anything else
    float fps = 0.0f;       // an animation's frames per second as its file says
    int32_t writeTime = 0;  // seconds since 1 January 1970
    uint32_t size = 0;      // bytes
    // An animation's 45 x 36 preview, row by row, in the frame pixel model; null when none.
    std::unique_ptr<uint8_t[]> preview;
    int32_t width = 0, height = 0;  // an animation's frame size
    // The round of probes whose result the entry holds (0: none yet), and whether the file
    // waits for its probe: a file the probe will open is laid out as tall until it is probed,
    // as most such files are of the probe's kind, so that the rows below it do not move when
    // the probe comes.
    uint32_t probeRound = 0;
    uint8_t awaitingProbe = 0;

    // A tall row (39 pixels in the layout) carries an icon or a preview.
    bool isTall() const { return frames > 0 || kind > 0 || awaitingProbe != 0; }
    // Takes what a probe found on another entry (a probe run ahead, on an entry of its own):
    // everything of that entry but the name and what the listing and the layout set here.
    void adoptProbe(RequesterEntry&& probed) {
        std::memcpy(probed.name, name, sizeof name);
        probed.expanded = expanded;
        probed.isDirectory = isDirectory;
        probed.x = x;
        probed.y = y;
        probed.writeTime = writeTime;
        probed.size = size;
        probed.probeRound = probeRound;
        probed.awaitingProbe = awaitingProbe;
        *this = std::move(probed);
    }
    // Clears what the probes found, before the next probe.
    void clearProbe() {
        kind = EntryPlain;
        frames = 0;
        preview.reset();
        awaitingProbe = 0;
    }
};
