/*
 * Each operation first lets a null sample (one without a device) succeed silently, then answers 0
 * while the loader has not yet attached a buffer. Reads and changes of the voice go between the
 * device's lock and unlock, because the mixer's callback reads it on SDL's audio thread. setBuffer
 * and the destructor detach a buffer from the device's list before deleting it, so the mixer never
 * walks a freed one.
 */
#include "platform/sound_sample.h"

#include "platform/sound_device.h"

SoundSample::~SoundSample() {
    if (buffer_ == nullptr) return;
    if (device_ != nullptr) device_->detach(buffer_);
    delete buffer_;
}

int32_t SoundSample::bytesPerSecond() const {
    // The product in 64 bits: three format fields multiplied can pass 32 bits.
    const int64_t product = static_cast<int64_t>(channels) * bits * rate;
    const int64_t perSecond = product >> 3;
    return perSecond > INT32_MAX ? INT32_MAX : static_cast<int32_t>(perSecond);
}

double SoundSample::duration() const {
    // Example: 176,400 bytes of stereo 16-bit data at 44100 Hz are 4-byte frames, giving 1 second.
    const int32_t frameBytes = channels * bits / 8;
    if (frameBytes <= 0 || rate <= 0) return 0.0;
    return static_cast<double>(dataBytes) / frameBytes / rate;
}

double SoundSample::amplitudeAt(int32_t byteOffset) const {
    if (isNullSample() || buffer_ == nullptr) return 0.0;
    return pcmAmplitude(buffer_->data, dataBytes, channels, bits, byteOffset);
}

int SoundSample::setPan(int32_t pan) {
    if (isNullSample()) return 1;
    if (buffer_ == nullptr) return 0;
    int32_t left = 0, right = 0;
    panGains(pan, &left, &right);
    device_->lock();
    buffer_->voice.leftGain = left;
    buffer_->voice.rightGain = right;
    device_->unlock();
    return 1;
}

int SoundSample::play(int loop, int32_t byteOffset) {
    if (isNullSample()) return 1;
    if (buffer_ == nullptr) return 0;
    device_->lock();
    const bool inside = startVoice(buffer_->voice, buffer_->blockAlign, byteOffset, loop != 0);
    device_->unlock();
    // Called after unlock because startOutput itself takes the audio lock on an open output; only
    // a start inside the data opens it.
    if (inside) device_->startOutput();
    return inside ? 1 : 0;
}

int SoundSample::stop() {
    if (isNullSample()) return 1;
    if (buffer_ == nullptr) return 0;
    device_->lock();
    buffer_->voice.playing = false;
    device_->unlock();
    return 1;
}

void SoundSample::release() {
    if (isNullSample()) return;
    // The destructor detaches and frees the buffer.
    delete this;
}

void SoundSample::setBuffer(SoundBuffer* buffer) {
    if (buffer_ != nullptr && device_ != nullptr) device_->detach(buffer_);
    delete buffer_;
    buffer_ = buffer;
    if (buffer_ != nullptr && device_ != nullptr) device_->attach(buffer_);
}

bool SoundSample::isPlaying() const {
    if (isNullSample() || buffer_ == nullptr) return false;
    device_->lock();
    const bool playing = buffer_->voice.playing;
    device_->unlock();
    return playing;
}
