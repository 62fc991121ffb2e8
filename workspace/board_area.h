#pragma once
// The board-area setup (screen mode 8): over the desk, a prompt on the top bar asks for a tap
// on the upper-left and then on the lower-right corner of the board's working area. The area
// is kept only when it is at least 128 x 128 pixels with its corners in order; Esc or a smaller
// pair gives the area from before back.

#include <cstdint>

#include "app/desk_context.h"

class BoardArea {
public:
    // Where the setup stands: 0 when it is not running, 1 when it is to start, 2 and 3 while it
    // waits for the upper-left and the lower-right corner, 4 while it waits for the pen to lift.
    int32_t step() const { return step_; }
    // The setup command opens it over the board area it keeps for Esc; leaving the mode from
    // outside ends it with that area given back.
    void start(DeskContext& desk) {
        saved_ = desk.boardArea();
        step_ = 1;
    }
    void end(DeskContext& desk) {
        desk.setBoardArea(saved_);
        step_ = 0;
    }
    // The area from before the setup.
    const BoardRect& savedArea() const { return saved_; }
    // The step's end of mode 8: Esc, or the finished setup whose area is kept only when it is
    // at least 128 x 128 with its corners in order; back to the desk.
    void run(DeskContext& desk);

private:
    // One step of the setup: the prompt on the top bar and the two taps. 1 while it goes on, 0
    // once both corners are taken and the pen has lifted (the board area then holds them, to
    // be checked by run).
    int32_t runSetup(DeskContext& desk);

    int32_t step_ = 0;
    int32_t corners_[4] = {};  // left, top, right, bottom as tapped
    BoardRect saved_{};
};
