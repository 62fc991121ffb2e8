#pragma once
// Which range marker the pen is dragging, if any. The ruler of the bottom bar and the frame
// strip share one state, so that a drag begun on one is never taken over by the other; the
// drawing tool ends every drag when the pen is up.

#include <cstdint>

enum RangeDrag : int32_t {
    RangeDragNone = 0,
    RangeDragRulerStart = 1,   // the range-start marker of the ruler
    RangeDragRulerEnd = 2,     // the range-end marker of the ruler
    RangeDragStripStart = 3,   // the range-start marker of the frame strip
    RangeDragStripEnd = 4,     // the range-end marker of the frame strip
    RangeDragStripSelect = 5,  // a range drawn over the strip with the eraser end
};
