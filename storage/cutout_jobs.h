#pragma once
// Loading and saving the held cutout, a frame per step, for the requester's cutout pages:
// start, then step once per requester step until Done or Failed.
//
// A load reads every frame before it touches the held cutout: a refused or damaged file, or a
// cancel, leaves the cutout that was held (or none) as it was. A save writes beside the target
// and replaces it only when complete: a failed or cancelled save leaves the file that was
// there.

#include <cstdint>

#include "formats/cutout_file.h"
#include "platform/host/replacing_file.h"
#include "storage/job_status.h"
#include "storage/reading_job.h"

class Application;

// Makes a loaded cutout the held one: the cutout held before is freed, the tool holds the new
// one from its first frame, untransformed.
void holdLoadedCutout(Application& app, LoadedCutout& cutout);

class CutoutLoadJob : public ReadingJob<CutoutReader, CutoutFault> {
public:
    // Opens the file and checks its header. False when it cannot be opened or is refused.
    bool start(const char* path);
    // One frame; at the end the loaded cutout becomes the held one.
    Status step(Application& app);

    uint32_t framesDone() const { return reader_.framesDone(); }
    uint32_t frameCount() const { return reader_.header().frameCount; }
};

class CutoutSaveJob {
public:
    using Status = JobStatus;

    // Starts writing the held cutout to a program path. False when no cutout frames are held,
    // or the file cannot be created or its header written.
    bool start(Application& app, const char* path);
    // One frame; Done when the file is complete and in place, the cutout back on its first
    // frame and the canvas redrawn.
    Status step(Application& app);
    // Drops a save in progress: its temporary file is removed, the target left as it was.
    void cancel();

    bool running() const { return file_.isOpen(); }
    // Why the save failed, in the animator's words.
    const char* failure() const { return host::describeSaveFault(file_.fault()); }
    uint32_t framesDone() const { return writer_.framesDone(); }
    uint32_t frameCount() const { return count_; }

private:
    host::ReplacingFile file_;
    CutoutWriter writer_;
    uint32_t count_ = 0;
};
