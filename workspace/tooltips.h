#pragma once
// The icons explain themselves: while the pen rests over an icon of the tool column or of a
// shown user menu, the status line names its command and gives its help; after a longer rest
// a balloon beside the icon shows the name. Run last of the desk's elements, so that the
// balloon lies over everything else.

#include <cstdint>

#include "app/desk_context.h"

class DeskPanels;

// Steps with the pen resting before the balloon shows.
constexpr int32_t kTooltipDelay = 100;

class Tooltips {
public:
    // The balloon on the screen: drawn, its left x, its anchor's y and its width of slices.
    struct Balloon {
        int32_t drawn;
        int32_t left;
        int32_t anchorY;
        int32_t slices;
    };

    // Last of the desk's elements: the command under a resting pen for the status line, and
    // after a longer rest its name in a balloon.
    void update(DeskContext& desk, DeskPanels& panels);

    // The command the pen rests on (0 when none), and whether it rests on an icon with a name
    // at all: the status line then names it.
    int32_t hoveredCommand() const { return hoverActive_ ? hoveredCommand_ : 0; }
    bool hoverActive() const { return hoverActive_; }
    // The pen rests on a command as found by the step before (the status line's tests set it).
    void setHover(int32_t command) {
        hoveredCommand_ = command;
        hoverActive_ = command != 0;
    }
    // The balloon is wanted, and as it was last drawn.
    bool balloonWanted() const { return visible_; }
    const Balloon& balloon() const { return balloon_; }
    // Steps still count towards the balloon: the pen has just come to rest, or rests on an
    // icon, and the balloon is not yet wanted.
    bool countsSteps() const { return !visible_ && (hoverActive_ || stillFrames_ == 0); }
    // The rest counted afresh, no balloon wanted or shown (the status line keeps its command).
    void reset() {
        stillFrames_ = 0;
        visible_ = false;
        stillX_ = stillY_ = 0;
        balloon_ = Balloon{};
    }

private:
    // The command under (x, y) in the tool column or a shown user menu, 0 when none; with the
    // balloon's anchor.
    int32_t commandAt(DeskContext& desk, const DeskPanels& panels, int x, int y, int* anchorX,
                      int* anchorY) const;
    void drawBalloon(DeskContext& desk, const char* name, int anchorX, int anchorY);

    int32_t hoveredCommand_ = 0;
    bool hoverActive_ = false;
    // Calls with the pen up and still at the same spot, and whether the balloon is wanted.
    int32_t stillFrames_ = 0;
    bool visible_ = false;
    // Where the pen came to rest: the stillness count began there.
    int32_t stillX_ = 0, stillY_ = 0;
    Balloon balloon_{};
};
