#pragma once
// The pictures of a held cutout as it is drawn over the canvas every step: the decoded frame
// that is shown, and the nearest-neighbour preview of a scale, shear or rotate drag. Each is
// kept and made again only when what it is made from changes (another frame, new packed bytes,
// another size or angle), so a cutout that hangs still costs no decoding and no resampling.
// Every picture made gets a new generation number, by which the drawing can tell that what it
// shows has changed.

#include <cstdint>

#include "engine/span_picture.h"

struct FrameBuffer;

// The scale preview: nearest neighbour, source column and row stepping in single precision
// (output column k takes source column trunc(k * W / width)).
bool stretchPicture(const LinePicture& source, int32_t width, int32_t height, LinePicture* out);
// The shear preview: row r of the source moved right by s - trunc(r * s / H) when s >= 0, by
// trunc(r * |s| / H) when s < 0 (the step in single precision), in a blank picture |s| wider.
bool shearPicture(const LinePicture& source, int32_t s, LinePicture* out);

class CutoutPictures {
public:
    // The picture of a packed cutout frame of w x h pixels, bytes its stream does not reach
    // blank; null when there is no frame, the size is below 1 or memory runs out.
    const SpanPicture* shown(const FrameBuffer* frame, int32_t w, int32_t h);

    // The previews of the picture that shown gave last; null when there is none, when the size
    // is 0 or memory runs out.
    const SpanPicture* stretched(int32_t width, int32_t height);
    const SpanPicture* sheared(int32_t s);
    const SpanPicture* turned(double angle);

    // The generation of a picture that this gave; 0 for null.
    uint64_t generation(const SpanPicture* picture) const;

    // Lets every picture go.
    void clear();

private:
    enum class Preview { None, Stretch, Shear, Turn };

    struct ShownKey {
        const FrameBuffer* frame = nullptr;
        uint64_t serial = 0;
        const uint8_t* data = nullptr;
        int32_t packedSize = 0;
        int32_t width = 0, height = 0;
        bool operator==(const ShownKey& o) const {
            return frame == o.frame && serial == o.serial && data == o.data &&
                   packedSize == o.packedSize && width == o.width && height == o.height;
        }
    };
    struct PreviewKey {
        Preview kind = Preview::None;
        uint64_t from = 0;  // the shown picture's generation
        int32_t a = 0, b = 0;
        double angle = 0.0;
        bool operator==(const PreviewKey& o) const {
            return kind == o.kind && from == o.from && a == o.a && b == o.b && angle == o.angle;
        }
    };

    // The preview for key: kept, or made by make from the shown picture.
    template <class Make>
    const SpanPicture* preview(const PreviewKey& key, Make make);

    SpanPicture shown_;
    ShownKey shownKey_;
    uint64_t shownGeneration_ = 0;
    SpanPicture preview_;
    PreviewKey previewKey_;
    uint64_t previewGeneration_ = 0;
    uint64_t lastGeneration_ = 0;
};
