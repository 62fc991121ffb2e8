// The board-area setup: its prompt, its two taps and the check of the area they give.

#include "workspace/board_area.h"

#include <cstdint>

#include "engine/key_codes.h"
#include "engine/pixel.h"
#include "platform/picture.h"

namespace {

constexpr int kMinimumSide = 128;

enum BoardAreaStep : int32_t {
    StepFinished = 0,
    StepStart = 1,
    StepUpperLeft = 2,
    StepLowerRight = 3,
    StepLift = 4
};

}  // namespace

int32_t BoardArea::runSetup(DeskContext& desk) {
    InputRecord& in = desk.input();
    switch (step_) {
        case StepStart:
            corners_[0] = corners_[1] = 0;
            corners_[2] = kScreenWidth;
            corners_[3] = kScreenHeight;
            step_ = StepUpperLeft;
            break;
        case StepUpperLeft:
        case StepLowerRight: {
            const bool first = step_ == StepUpperLeft;
            if (desk.skin() != nullptr) {
                desk.skin()->setPosition(0, 0);
                desk.skin()->drawPart(atlasRect(AtlasBoardPromptBar));
            }
            desk.drawText(first ? "Tap down on upper left corner (Press ESC to cancel)"
                                : "Tap down on lower right corner (Press ESC to cancel)",
                          8, 1);
            const AtlasRect& promptBar = atlasRect(AtlasBoardPromptBar);
            desk.markDirty(promptBar.x, promptBar.y, promptBar.w, promptBar.h);
            desk.setPenPlace(in.x, in.y);
            // A press: down now, up at the previous call. A pen held down from the first tap
            // must lift before the second corner counts.
            if (in.button != 0 && desk.penCaptured() == 0) {
                int32_t* corner = first ? &corners_[0] : &corners_[2];
                corner[0] = in.x;
                corner[1] = in.y;
                step_ = first ? StepLowerRight : StepLift;
            }
            break;
        }
        case StepLift:
            if (in.button != 0) break;
            step_ = StepFinished;
            desk.setBoardArea(BoardRect{corners_[0], corners_[2], corners_[1], corners_[3]});
            return 0;
        default:
            // Nothing to set up: finished.
            return 0;
    }
    desk.setPenCaptured(in.button);
    return 1;
}

void BoardArea::run(DeskContext& desk) {
    InputRecord& in = desk.input();
    if (in.keys.down[KeyEsc]) {
        in.keys.down[KeyEsc] = 0;
        desk.setBoardArea(saved_);
    } else {
        if (runSetup(desk) != 0) return;
        step_ = StepFinished;
        // In 64 bits: corners far apart cannot wrap into a small or negative size.
        const BoardRect area = desk.boardArea();
        const int64_t width = static_cast<int64_t>(area.right) - area.left;
        const int64_t height = static_cast<int64_t>(area.bottom) - area.top;
        if (width < kMinimumSide || height < kMinimumSide) desk.setBoardArea(saved_);
    }
    in.button = 0;
    desk.setPenCaptured(0);
    desk.returnToDesk();
    // The desk's top bar comes back where the prompt was.
    const AtlasRect& promptBar = atlasRect(AtlasBoardPromptBar);
    desk.repaintDesk(promptBar.x, promptBar.y, promptBar.w, promptBar.h);
}
