#include "platform/sound_device.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <new>

#include "platform/file_system.h"
#include "platform/host/messages.h"
#include "platform/sound_sample.h"

namespace {

// The file of a load, read through its handler, measured once so that every size in the header
// can be checked against what the file holds.
class HandlerReader final : public ByteReader {
public:
    HandlerReader(FileHandler* handler, FileHandle* file) : handler_(handler), file_(file) {
        const long start = handler->tell(file);
        if (start >= 0 && handler->seek(file, 0, 2) == 0) {
            const long end = handler->tell(file);
            if (handler->seek(file, start, 0) == 0 && end >= start) {
                position_ = static_cast<uint64_t>(start);
                end_ = static_cast<uint64_t>(end);
            }
        }
    }
    size_t read(void* dst, size_t size) override {
        const size_t n = handler_->read(dst, 1, size, file_);
        position_ += n;
        return n;
    }
    // A file that could not be measured holds nothing, so every sized read refuses.
    uint64_t remaining() const override { return end_ > position_ ? end_ - position_ : 0; }

private:
    FileHandler* handler_;
    FileHandle* file_;
    uint64_t position_ = 0;
    uint64_t end_ = 0;
};

void audioCallback(void* device, Uint8* stream, int length) {
    static_cast<SoundDevice*>(device)->mix(reinterpret_cast<int16_t*>(stream),
                                           length / (SoundDevice::kDeviceChannels * 2));
}

}  // namespace

SoundHeaderReader SoundDevice::headerReader_ = nullptr;

SoundBuffer::~SoundBuffer() { delete[] data; }

SoundDevice::~SoundDevice() {
    cancelSampleLoad();
    shutdown();
}

bool SoundDevice::init() {
    if (usable_) return true;
    if (!started_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) return false;
        started_ = true;
    }
    // The output is tried once, so that a machine without sound says so at start; it stays
    // closed until a sound plays.
    if (!openOutput()) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        started_ = false;
        return false;
    }
    usable_ = true;
    SDL_CloseAudio();
    outputOpen_ = false;
    return true;
}

bool SoundDevice::openOutput() {
    SDL_AudioSpec want{};
    want.freq = kDeviceRate;
    want.format = AUDIO_S16SYS;
    want.channels = kDeviceChannels;
    want.samples = kCallbackFrames;
    want.callback = audioCallback;
    want.userdata = this;
    // Set before SDL's thread starts, which reads it from its first callback on.
    quietCallbacks_ = 0;
    // Without an obtained record SDL converts to the hardware's format itself: the mixer
    // always writes exactly this format.
    if (SDL_OpenAudio(&want, nullptr) < 0) return false;
    outputOpen_ = true;
    SDL_PauseAudio(0);
    return true;
}

void SoundDevice::startOutput() {
    if (!usable_ || mixByHand_) return;
    if (outputOpen_) {
        // The quiet count starts again: the output stays open while this sound plays.
        SDL_LockAudio();
        quietCallbacks_ = 0;
        SDL_UnlockAudio();
        return;
    }
    // An output that cannot be opened now (the sound server went away) plays nothing; the
    // next sound tries again.
    openOutput();
}

void SoundDevice::closeWhenQuiet() {
    if (!outputOpen_) return;
    SDL_LockAudio();
    const bool quiet = quietCallbacks_ >= kQuietCallbacksBeforeClose;
    SDL_UnlockAudio();
    if (!quiet) return;
    SDL_CloseAudio();
    outputOpen_ = false;
}

void SoundDevice::shutdown() {
    if (outputOpen_) {
        SDL_CloseAudio();
        outputOpen_ = false;
    }
    usable_ = false;
    if (started_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        started_ = false;
    }
}

SoundSample* SoundDevice::nullSample() {
    static SoundSample sample;
    return &sample;
}

SoundSample* SoundDevice::nullStreamSample() {
    static SoundSample sample;
    return &sample;
}

void SoundDevice::lock() {
    if (outputOpen_) SDL_LockAudio();
}

void SoundDevice::unlock() {
    if (outputOpen_) SDL_UnlockAudio();
}

void SoundDevice::attach(SoundBuffer* buffer) {
    lock();
    buffers_.push_back(buffer);
    unlock();
}

void SoundDevice::detach(SoundBuffer* buffer) {
    lock();
    buffers_.erase(std::remove(buffers_.begin(), buffers_.end(), buffer), buffers_.end());
    unlock();
}

void SoundDevice::mix(int16_t* out, int frames) {
    int32_t accumulator[kCallbackFrames * kDeviceChannels];
    while (frames > 0) {
        const int part = std::min(frames, kCallbackFrames);
        std::fill(accumulator, accumulator + part * kDeviceChannels, 0);
        for (SoundBuffer* b : buffers_) mixVoice(b->voice, accumulator, part);
        clipMix(accumulator, out, part * kDeviceChannels);
        out += part * kDeviceChannels;
        frames -= part;
    }
    const bool playing = std::any_of(buffers_.begin(), buffers_.end(),
                                     [](const SoundBuffer* b) { return b->voice.playing; });
    if (playing) {
        quietCallbacks_ = 0;
    } else if (quietCallbacks_ < kQuietCallbacksBeforeClose &&
               ++quietCallbacks_ == kQuietCallbacksBeforeClose) {
        host::wakeMainLoop();
    }
}

void SoundDevice::failLoad(const char* path, const std::string& reason) {
    lastError_ = reason;
    std::fprintf(stderr, "sound %s: %s\n", path != nullptr ? path : "(none)", reason.c_str());
}

SoundSample* SoundDevice::openSample(const char* path, FileHandler** handlerOut,
                                     FileHandle** fileOut) {
    lastError_.clear();
    FileHandler* handler = g_fileSystem.findHandler(path);
    FileHandle* file = handler != nullptr ? handler->open(path, "rb") : nullptr;
    if (file == nullptr) {
        failLoad(path, "The sound file cannot be opened.");
        return nullptr;
    }
    HandlerReader reader(handler, file);
    SoundDataFormat header;
    const char* refused = headerReader_ != nullptr ? headerReader_(reader, &header)
                                                   : "The sound file cannot be read.";
    if (refused != nullptr) {
        handler->close(file);
        failLoad(path, refused);
        return nullptr;
    }
    // Sizes and offsets of a sample are 32-bit signed, as the callers count them.
    if (header.dataBytes > static_cast<uint32_t>(INT32_MAX)) {
        handler->close(file);
        failLoad(path, "The sound is too long to be loaded.");
        return nullptr;
    }
    SoundBuffer* buffer = new (std::nothrow) SoundBuffer;
    uint8_t* data = new (std::nothrow) uint8_t[header.dataBytes > 0 ? header.dataBytes : 1];
    if (buffer == nullptr || data == nullptr) {
        delete buffer;
        delete[] data;
        handler->close(file);
        failLoad(path, "There is not enough memory for the sound.");
        return nullptr;
    }
    buffer->data = data;
    buffer->blockAlign = header.blockAlign;
    buffer->rate = header.samplesPerSecond;
    buffer->voice = voiceForData(data, header.dataBytes, header.blockAlign, header.channels,
                                 header.bitsPerSample, header.samplesPerSecond, kDeviceRate);

    SoundSample* sample = new SoundSample;
    sample->rate = static_cast<int32_t>(header.samplesPerSecond);
    sample->channels = header.channels;
    sample->bits = header.bitsPerSample;
    sample->dataBytes = static_cast<int32_t>(header.dataBytes);
    sample->setDevice(this);
    // Held by the load until its data is in: the mixer never sees a half-read buffer.
    loadBuffer_ = buffer;
    *handlerOut = handler;
    *fileOut = file;
    return sample;
}

SoundSample* SoundDevice::loadSample(const char* path) {
    if (!usable_) return nullSample();
    cancelSampleLoad();
    SoundSample* sample = beginSampleLoad(path);
    if (sample == nullptr) return nullptr;
    for (;;) {
        const SampleLoadStep step = continueSampleLoad(INT32_MAX);
        if (step == SampleLoadStep::Failed) return nullptr;
        if (step != SampleLoadStep::Loading) return sample;
    }
}

SoundSample* SoundDevice::beginSampleLoad(const char* path) {
    if (!usable_) return nullStreamSample();
    // One load at a time: a new one ends the old.
    cancelSampleLoad();
    SoundSample* sample = openSample(path, &handler_, &file_);
    if (sample == nullptr) return nullptr;
    sample_ = sample;
    loadPath_ = path;
    bytesLoaded_ = 0;
    sampleLoadTotal_ = sample->dataBytes;
    // A sound without data has nothing to wait for.
    if (sampleLoadTotal_ == 0) continueSampleLoad(0);
    return sample;
}

SampleLoadStep SoundDevice::continueSampleLoad(int32_t maxBytes) {
    if (file_ == nullptr) return SampleLoadStep::Idle;
    const int32_t want = std::max(0, std::min(maxBytes, sampleLoadTotal_ - bytesLoaded_));
    const size_t got = want > 0 ? handler_->read(loadBuffer_->data + bytesLoaded_, 1,
                                                 static_cast<size_t>(want), file_)
                                : 0;
    bytesLoaded_ += static_cast<int32_t>(got);
    if (got < static_cast<size_t>(want)) {
        // The file was measured before the load, so it shrank or could not be read: the load
        // cannot complete, and going on would wait forever.
        failLoad(loadPath_.c_str(), "The sound file could not be read to its end.");
        cancelSampleLoad();
        return SampleLoadStep::Failed;
    }
    if (bytesLoaded_ < sampleLoadTotal_) return SampleLoadStep::Loading;
    closeLoadFile();
    sample_->setBuffer(loadBuffer_);
    loadBuffer_ = nullptr;
    sample_ = nullptr;
    return SampleLoadStep::Complete;
}

void SoundDevice::cancelSampleLoad() {
    if (file_ != nullptr) {
        closeLoadFile();
        delete loadBuffer_;
        loadBuffer_ = nullptr;
        delete sample_;
        sample_ = nullptr;
    }
    sampleLoadTotal_ = 0;
}

void SoundDevice::closeLoadFile() {
    handler_->close(file_);
    handler_ = nullptr;
    file_ = nullptr;
}
