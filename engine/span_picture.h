#pragma once
// A line picture that is drawn over another picture with its blank pixels left out, without a
// branch per pixel. The first time, each pixel is chosen by a select that compiles to vector
// code; drawn again (a cutout that hangs still), the runs of ink of each row are found once
// and only those runs are copied from then on, so its blank paper costs nothing.

#include <cstdint>
#include <vector>

#include "engine/cutout_resample.h"

class SpanPicture {
public:
    // Takes the picture. False, leaving this empty, when there is none.
    bool assign(LinePicture&& picture);
    void clear();

    bool empty() const { return picture_.pixels == nullptr; }
    int32_t width() const { return picture_.width; }
    int32_t height() const { return picture_.height; }
    const LinePicture& picture() const { return picture_; }

    // Copies the part of the picture at columns left..left + width - 1 and rows top..top +
    // rows - 1 to dst, whose rows are pitch bytes apart, leaving dst as it is wherever the
    // picture is blank. The part lies inside the picture.
    void drawOver(int32_t left, int32_t top, int32_t width, int32_t rows, uint8_t* dst,
                  int32_t pitch) const;

private:
    // Finds the runs of every row; false (with none kept) when memory runs out.
    bool findSpans() const;

    struct Span {
        int32_t x;
        int32_t length;
    };
    LinePicture picture_;
    // Found on the second draw: what the picture is does not change with them.
    mutable std::vector<uint32_t>
        rowFirst_;  // row r's spans are rowFirst_[r] .. rowFirst_[r + 1] - 1
    mutable std::vector<Span> spans_;
    mutable int draws_ = 0;
    mutable bool spansFound_ = false;
};
