#pragma once
// Loading an animation file into the current layer a slice of frames per step, for the
// requester's loading page: start, then step once per requester step until Done or Failed.
// Until the last step the document is untouched, so a refused file, a damaged chunk or a
// cancel leaves the layer, the layout, the frame rate, the range, the name and the undo
// history as they were.

#include <cstdint>
#include <memory>

#include "formats/animation_file.h"
#include "platform/host/packed_slabs.h"
#include "storage/reading_job.h"

class Application;

// The time a loading step in the requester may take: the progress bar moves, and Esc is
// heard, some fifty times a second.
constexpr uint32_t kLoadStepMilliseconds = 20;

enum class LoadMode { Replace, Append };

// Puts a loaded animation into the current layer. Replace empties the layer and takes the
// file's frame numbers, range, frame rate and layout, shows its first frame and names the
// document after the file (path); Save writes back to it unless loading converted the file
// (AnimationHeader::convertsOnLoad), when Save asks for a name. Append adds the frames after
// the layer's last and changes nothing else. The undo history is cleared and the canvas
// redrawn. False, with nothing changed, when an append has no room.
bool putAnimationIntoLayer(Application& app, LoadedAnimation& animation, LoadMode mode,
                           const char* path);

class AnimationLoadJob : public ReadingJob<AnimationReader, AnimationFault> {
public:
    // framesPerTick: the pace of the load before the first (see framesPerTick()).
    explicit AnimationLoadJob(uint32_t framesPerTick = 32) : framesPerTick_(framesPerTick) {}

    // Opens the file and reads and checks everything before the frames. False when the file
    // cannot be opened or is refused (fault() says why); the document is unchanged. Frames of
    // another size than 720 x 576 are fitted as `fit` says, a few a step (1 when scaling, 4
    // when cropping), since every one is resampled.
    bool start(Application& app, const char* path, LoadMode mode,
               FrameFit fit = FrameFit::CropOrCentre);
    // Reads framesPerTick() frames (then thumbnails), and more while the slice lasts; at the end
    // puts the animation into the layer and gives Done. Failed when a chunk cannot be read: the
    // file is closed and what was read dropped. Busy while there is more. cancel() ends a load
    // in progress with the document unchanged.
    Status step(Application& app, const TimeSlice& slice = TimeSlice());

    // For the progress bar: frame and thumbnail items, 2N in all.
    uint32_t itemsDone() const { return reader_.itemsDone(); }
    uint32_t itemsTotal() const { return reader_.itemsTotal(); }
    // The frames (then thumbnails) a loading step handles at the least, whatever its time
    // slice; each start sets it from the file and the pace of the load before, so a job kept
    // from one load to the next keeps it.
    uint32_t framesPerTick() const { return framesPerTick_; }

private:
    uint32_t framesPerTick_;
    LoadMode mode_ = LoadMode::Replace;
    // Where the frames of the load in progress are read into (platform/host/packed_slabs.h).
    std::unique_ptr<host::PackedSlabs> slabs_;
    char path_[260] = {};
};
