#pragma once
// The sound output device. It runs over SDL audio, started on its own so that it outlives
// the video subsystem: the document still owns a sound while it shuts down. It makes the
// samples from sound files, either in one call or a slice at a time behind a progress bar, and
// mixes the playing ones into one stream. The files' format is read by the header reader that
// the layer above hands it at start-up. Without sound output every sample it hands out
// is a null sample, on which everything succeeds silently.
//
// The output is open only while sound plays: an open output keeps SDL's audio thread waking
// every buffer (a paused one too, playing silence), so it closes once the mix has been silent
// for a while (the mixer wakes the main loop, which closes it: closeWhenQuiet) and opens again
// at once when a sound starts. Closing only after a silent stretch lets the end of a sound play
// out instead of being cut off with a click, and keeps the output open between the short plays
// of a scrub or the loops of a playback.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/sound_header.h"
#include "platform/sound_mix.h"

class FileHandler;
struct FileHandle;
class SoundSample;

// What a sample's data is and where the device is in it. The device's mixer reads it while
// the sample plays; a sample changes it only with the device locked.
struct SoundBuffer {
    uint8_t* data = nullptr;  // dataBytes bytes, owned
    uint32_t blockAlign = 0;  // bytes of one sample frame
    uint32_t rate = 0;
    SoundVoice voice;
    ~SoundBuffer();
};

// What one call of the incremental load did.
enum class SampleLoadStep {
    Idle,      // no load in progress
    Loading,   // more data to come
    Complete,  // the last data came: the sample has its buffer, the file is closed
    Failed,    // the file gave less than it promised: the sample is deleted, the file closed
};

class SoundDevice {
public:
    // The format that the device mixes to.
    static constexpr int kDeviceRate = 44100;
    static constexpr int kDeviceChannels = 2;
    // Device frames per callback: about 23 ms at 44,100 Hz, short enough that a play follows
    // the picture closely.
    static constexpr int kCallbackFrames = 1024;
    // Silent callbacks after which the output closes: about half a second.
    static constexpr int kQuietCallbacksBeforeClose = 22;

    SoundDevice() = default;
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;
    virtual ~SoundDevice();

    // The reader of sound files' headers, for every device of the process: set once at
    // start-up, before the first load. Without one every load fails.
    static void setHeaderReader(SoundHeaderReader reader) { headerReader_ = reader; }

    // Loads a whole sound file into a new sample; the null sample without sound output; null
    // on failure (lastLoadError says why), with nothing left open.
    virtual SoundSample* loadSample(const char* path);
    // Starts the audio subsystem and tries the output (which then stays closed until a sound
    // plays); false when there is no usable sound output, and then every sample is a null
    // sample.
    virtual bool init();
    // Closes the output and stops the audio subsystem; harmless when it was never started.
    virtual void shutdown();

    // A sound started: the output opens (unless it is open) and plays it from the next buffer.
    void startOutput();
    // Closes the output once the mix has been silent long enough. SDL waits for its audio
    // thread to end its buffer (up to a buffer's time): the main loop calls it only as it goes
    // to rest until input, where the wait holds nothing up.
    void closeWhenQuiet();
    // Whether the output is open now (SDL's audio thread runs).
    bool outputOpen() const { return outputOpen_; }
    // Tests that mix the stream themselves (mix): from now on the output never opens.
    void mixOnlyByHand() { mixByHand_ = true; }

    // The incremental load, one at a time. Begin reads the header and makes the sample, whose
    // data comes with the following continues (the file stays open until then); the null
    // stream sample without sound output; null on failure with nothing left open. A sound
    // without data is complete at once.
    SoundSample* beginSampleLoad(const char* path);
    // Reads up to maxBytes more of the data.
    SampleLoadStep continueSampleLoad(int32_t maxBytes);
    // The data size of the last load begun on a device: 0 before any and after a cancel or a
    // failure; a begin that gives the null stream sample leaves it unchanged.
    int32_t sampleLoadTotal() const { return sampleLoadTotal_; }
    // Ends an unfinished load: closes the file and deletes its sample. Then the total is 0.
    void cancelSampleLoad();
    bool sampleLoadInProgress() const { return file_ != nullptr; }
    // Why the last load failed, for the animator; "" after a good one.
    const char* lastLoadError() const { return lastError_.c_str(); }

    bool started() const { return started_; }
    bool noDevice() const { return !usable_; }
    // The start-up found the output held by another player, or could not start it: the desk
    // shows sound as off from then on.
    void markOutputOff() { outputOff_ = true; }
    bool outputOff() const { return outputOff_; }

    // The shared null samples: never deleted by their users.
    static SoundSample* nullSample();
    static SoundSample* nullStreamSample();

    // For the samples: the buffers the mixer plays, changed only between lock and unlock.
    void lock();
    void unlock();
    void attach(SoundBuffer* buffer);
    void detach(SoundBuffer* buffer);

    // Mixes `frames` frames of every playing buffer into `out` (interleaved 16-bit stereo).
    // The audio callback calls it with the device locked; tests call it directly. A mix in
    // which nothing plays counts towards closing the output; the one that completes the count
    // wakes the main loop to close it.
    void mix(int16_t* out, int frames);

private:
    // Opens a file and walks its header: the sample, its buffer allocated but not filled, with
    // the file left at the data. Null on failure, with lastError_ set and nothing open.
    SoundSample* openSample(const char* path, FileHandler** handler, FileHandle** file);
    void closeLoadFile();
    void failLoad(const char* path, const std::string& reason);

    static SoundHeaderReader headerReader_;

    // Opens SDL's output and lets it play; false when it cannot be opened.
    bool openOutput();

    bool started_ = false;
    bool usable_ = false;      // an output could be opened: the samples are real
    bool outputOpen_ = false;  // the output is open now
    bool mixByHand_ = false;
    bool outputOff_ = false;
    int quietCallbacks_ = 0;  // mixes in a row in which nothing played; under the device lock
    std::vector<SoundBuffer*> buffers_;

    // The load in progress.
    FileHandler* handler_ = nullptr;
    FileHandle* file_ = nullptr;
    SoundSample* sample_ = nullptr;
    SoundBuffer* loadBuffer_ = nullptr;
    std::string loadPath_;
    int32_t bytesLoaded_ = 0;
    int32_t sampleLoadTotal_ = 0;
    std::string lastError_;
};

extern SoundDevice g_soundDevice;
