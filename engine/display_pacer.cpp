#include "engine/display_pacer.h"

uint32_t DisplayPacer::nextStepAt(uint32_t now) {
    if (started_) {
        uint32_t second = secondStart_;
        uint32_t frame = frame_ + 1;
        if (frame == kFramesPerSecond) {
            second += 1000;
            frame = 0;
        }
        const uint32_t next = second + frame * 1000 / kFramesPerSecond;
        if (static_cast<int32_t>(next - now) > 0) {
            secondStart_ = second;
            frame_ = frame;
            return next;
        }
    }
    // The first paced step, or one that ends late: the next starts now, and its frame with it.
    started_ = true;
    secondStart_ = now;
    frame_ = 0;
    return now;
}
