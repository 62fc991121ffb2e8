#include "engine/option_popup.h"

#include <cmath>

#include "engine/command_table.h"

namespace {

struct OptionSet {
    int32_t command;
    const char* labels[3];
};

constexpr OptionSet kOptionSets[kOptionSetCount] = {
    {CmdClearMakingBlank, {"Frame", "Range", "All"}},
    {CmdBlackToBlue, {"Frame", "Range", "All"}},
    {CmdBlueToBlack, {"Frame", "Range", "All"}},
    {CmdClearBlue, {"Frame", "Range", "All"}},
    {CmdDeleteFrame, {"Frame", "Range", "All"}},
    {CmdStretchRange, {"On 2's", "On 3's", "On 4's"}},
    {CmdCopyAnimCutout, {"Forward", "Backwards", "Oscillate"}},
    {CmdCutAnimCutout, {"Forward", "Backwards", "Oscillate"}},
    {CmdScaleCutout, {"Free", "Proportional", "Squash"}},
};

// The angle bounds between the choices, from straight up.
constexpr double kChoice1From = 0.39269908169875;
constexpr double kChoice2From = 1.374446785945625;
constexpr double kChoice3From = 1.767145867644375;
constexpr double kChoice3To = 2.74889357189125;

}  // namespace

int32_t optionSetOf(int32_t command) {
    // Command 0 is the empty slot, which has no options even though it ends no set's list.
    if (command == CmdNone) return kNoOptionSet;
    for (int32_t set = 0; set < kOptionSetCount; ++set)
        if (kOptionSets[set].command == command) return set;
    return kNoOptionSet;
}

int32_t optionSetCommand(int32_t set) {
    if (set < 0 || set >= kOptionSetCount) return CmdNone;
    return kOptionSets[set].command;
}

const char* optionLabel(int32_t set, int32_t choice) {
    if (set < 0 || set >= kOptionSetCount || choice < 1 || choice > 3) return "";
    return kOptionSets[set].labels[choice - 1];
}

int32_t optionChoiceAt(int32_t anchorX, int32_t anchorY, int32_t x, int32_t y) {
    const double dx = static_cast<double>(x) - anchorX;
    const double dy = static_cast<double>(y) - anchorY;
    // 0 straight up, pi straight down, the same on either side; the pen right at the anchor's
    // column counts as straight down, which no choice takes.
    double f = 3.14159265359;
    if (dx != 0.0) {
        f = std::atan(dy / dx) + 1.570796326795;
        if (dx < 0.0) f = 3.14159265359 - f;
    }
    const bool right = optionPopupOnRight(anchorX);
    // How far out the pen must be: the middle button sits 16 pixels further than the others.
    auto reaches = [&](int32_t rightReach, int32_t leftReach) {
        return right ? x >= anchorX + rightReach : x < anchorX - leftReach;
    };
    if (kChoice1From < f && f <= kChoice2From && reaches(48, 16)) return 1;
    if (kChoice2From < f && f < kChoice3From && reaches(64, 32)) return 2;
    if (kChoice3From <= f && f < kChoice3To && reaches(48, 16)) return 3;
    return 0;
}
