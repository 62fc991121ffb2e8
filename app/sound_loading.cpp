#include "app/sound_loading.h"

#include "app/application.h"
#include "platform/sound_device.h"
#include "platform/sound_sample.h"

void releaseSound(Application& app) {
    if (app.sound.sample == nullptr) return;
    app.sound.sample->stop();
    app.sound.sample->release();
    app.sound.sample = nullptr;
}

int32_t soundRamUsage(const Application& app) {
    return app.sound.sample != nullptr ? app.sound.sample->dataSize() : 0;
}

void SoundLoadJob::start(Application& app, const char* path) {
    cancel();
    releaseSound(app);
    app.sound.sample = g_soundDevice.beginSampleLoad(path);
    app_ = &app;
    bytesAsked_ = 0;
    // A null stream sample leaves the device's total as it was: only a load in progress has
    // data to wait for.
    total_ = g_soundDevice.sampleLoadInProgress() ? g_soundDevice.sampleLoadTotal() : 0;
}

bool SoundLoadJob::step() {
    if (app_ == nullptr) return true;
    if (app_->sound.sample == nullptr || total_ <= 0) {
        finish();
        return true;
    }
    const SampleLoadStep result = g_soundDevice.continueSampleLoad(kSliceBytes);
    bytesAsked_ += kSliceBytes;
    if (result == SampleLoadStep::Failed) {
        // The device deleted the sample with its load.
        app_->sound.sample = nullptr;
        finish();
        return true;
    }
    if (result == SampleLoadStep::Loading && bytesAsked_ < total_) return false;
    finish();
    return true;
}

void SoundLoadJob::cancel() {
    if (app_ == nullptr) return;
    const bool loading = g_soundDevice.sampleLoadInProgress();
    // A load still in progress owns its sample: the device deletes it. A finished sound is the
    // document's and is released like any other.
    if (loading) {
        app_->sound.sample = nullptr;
        g_soundDevice.cancelSampleLoad();
    } else {
        releaseSound(*app_);
    }
    finish();
}

int32_t SoundLoadJob::barEnd(int32_t width) const {
    if (total_ <= 0) return 0;
    const int64_t done = bytesAsked_ < total_ ? bytesAsked_ : total_;
    return static_cast<int32_t>(done * width / total_);
}

void SoundLoadJob::finish() {
    app_ = nullptr;
    total_ = 0;
}
