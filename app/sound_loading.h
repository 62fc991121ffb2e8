#pragma once
// Loading the animation's one sound, a slice per step behind the requester's progress bar, and
// the sound's place in the document: released when it is replaced, by New and at shutdown.
//
// The Sound Loading page drives a SoundLoadJob: start() on its first step, then per step the
// bar up to barRight() (while drawsBar()) and step(), until step() says the load has ended;
// cancel() on Cancel, Esc or the page's leave. The sound goes to Application::sound as soon as
// the load begins, so a cancelled or failed load leaves no sound and nothing open.

#include <cstdint>

class Application;

// Stops and releases the loaded sound, if any; Application::sound := null.
void releaseSound(Application& app);

// The memory the loaded sound takes, as the about screen shows it: its data size, 0 without a
// sound (and for a null sample, which holds none).
int32_t soundRamUsage(const Application& app);

class SoundLoadJob {
public:
    // The bytes asked for per step: a long sound never stalls the requester's drawing.
    static constexpr int32_t kSliceBytes = 0x40000;

    // Releases the sound that is loaded (before the new file is known to be readable, so a
    // failed load leaves none) and begins loading the file at `path`.
    void start(Application& app, const char* path);
    // Reads the next slice. True when the load has ended: complete, failed (no sound then), or
    // nothing to read (an unreadable file, no sound output, a sound without data).
    bool step();
    // Ends an unfinished load: no sound, no file open. Harmless when none is running.
    void cancel();

    bool running() const { return app_ != nullptr; }
    // Whether the page draws the progress bar this step: only while there is data to read.
    bool drawsBar() const { return running() && total_ > 0; }
    // The bar's right end on a scale of `width` for the whole sound: the bytes asked for so
    // far as a share of the whole, in 64-bit arithmetic.
    int32_t barEnd(int32_t width) const;
    int64_t bytesAsked() const { return bytesAsked_; }
    int32_t total() const { return total_; }

private:
    void finish();

    Application* app_ = nullptr;
    int32_t total_ = 0;
    int64_t bytesAsked_ = 0;
};
