#include "workspace/number_fields.h"

#include <algorithm>

#include "engine/pixel.h"
#include "workspace/desk.h"

namespace {

// The bar's rows that take the fields' taps.
constexpr int kBarTapTop = 589;

// The zone of x that takes each field's tap (right end exclusive), in the order the taps are
// taken (BarField).
struct Zone {
    int left, right;
};
constexpr Zone kZones[kBarFieldCount] = {
    {736, kScreenWidth},  // frames per second
    {0, 68},              // frame count
    {110, 142},           // range start
    {148, 175},           // range end
    {700, 732},           // current frame
};

bool inZone(const Zone& zone, int x, int y) {
    return y >= kBarTapTop && x >= zone.left && x < zone.right;
}

}  // namespace

bool NumberFields::handleTaps(DeskContext& desk, const DeskPanels& panels) {
    const InputRecord& in = desk.input();
    const bool down = in.button != 0;
    const bool fresh = down && penWasDown_ == 0;
    // Only on the desk: a command of this step that left it (playback, a dialog) keeps its mode.
    const bool usable = desk.onDesk() && !panels.stylusButtons.menuOpen() && desk.panelsTakePen() &&
                        !panels.interfaceHidden;
    if (usable) {
        if (fresh) {
            for (int i = 0; i < kBarFieldCount; ++i) {
                if (inZone(kZones[i], in.x, in.y)) {
                    armed_[i] = 1;
                    break;
                }
            }
        }
        if (!down) {
            for (int i = 0; i < kBarFieldCount; ++i) {
                if (armed_[i] == 0 || !inZone(kZones[i], in.x, in.y)) continue;
                std::fill(armed_, armed_ + kBarFieldCount, 0);
                desk.openBarField(static_cast<BarField>(i));
                penWasDown_ = desk.input().button;
                return true;
            }
        }
    }
    // Any release disarms them all: a press carried off its field opens nothing later.
    if (!down) std::fill(armed_, armed_ + kBarFieldCount, 0);
    penWasDown_ = in.button;
    return false;
}
