#pragma once
// A line picture kept with the runs of ink (non-blank pixels) of each of its rows, found once,
// so that it is drawn over another picture by copying those runs: no test per pixel, and its
// blank paper costs nothing.

#include <cstdint>
#include <vector>

#include "app/core/cutout_resample.h"

class SpanPicture {
public:
    // Takes the picture and finds its runs. False, leaving this empty, when memory runs out.
    bool assign(LinePicture&& picture);
    void clear();

    bool empty() const { return picture_.pixels == nullptr; }
    int32_t width() const { return picture_.width; }
    int32_t height() const { return picture_.height; }
    const LinePicture& picture() const { return picture_; }

    // Copies the part of the picture at columns left..left + width - 1 and rows top..top +
    // rows - 1 to dst, whose rows are pitch bytes apart, leaving dst as it is wherever the
    // picture is blank. The part lies inside the picture.
    void drawOver(int32_t left, int32_t top, int32_t width, int32_t rows, uint8_t* dst, int32_t pitch) const;

private:
    struct Span {
        int32_t x;
        int32_t length;
    };
    LinePicture picture_;
    std::vector<uint32_t> rowFirst_;  // row r's spans are rowFirst_[r] .. rowFirst_[r + 1] - 1
    std::vector<Span> spans_;
};
