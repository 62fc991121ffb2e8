// Every test of the program runs with the layers below reaching the storage layer as they do
// in the program, which connects them at its start.

#include "platform/sound_device.h"
#include "storage/core/wave_file.h"

namespace {

[[maybe_unused]] const bool kConnected = [] {
    SoundDevice::setHeaderReader(readWaveSoundHeader);
    return true;
}();

}  // namespace
