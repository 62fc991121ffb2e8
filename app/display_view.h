#pragma once
// The display: the zoom view saved while a full screen has the screen, the normal and inverse
// palettes and the switches that choose them, and the field guide. A View lives inside the
// zero-filled Application: it has no constructor, and init gives it its values.

#include <cstdint>

#include "engine/input_record.h"
#include "engine/palettes.h"
#include "platform/input.h"

class View {
public:
    // The zoom view: the part of the screen the canvas shows and pointer input is spread over,
    // (0, 0, 800, 600) unzoomed. Setting it also gives it to the pump for the input to come.
    const ZoomView& zoom() const { return zoom_; }
    void setZoom(const ZoomView& zoom) {
        zoom_ = zoom;
        setPointerView(zoom);
    }
    // The zoom view (x, y, width, height) saved by saveView, given back by restoreView.
    int32_t (&saved())[4] { return saved_; }
    const int32_t (&saved() const)[4] { return saved_; }
    // The display palettes, built by refreshPalettes.
    DisplayPalettes& palettes() { return palettes_; }
    const DisplayPalettes& palettes() const { return palettes_; }
    // 1 while the display shows the inverse palette.
    int32_t inverseDisplay() const { return inverseDisplay_; }
    void setInverseDisplay(int32_t inverse) { inverseDisplay_ = inverse; }
    // The palette must be installed again before the next flip.
    int32_t paletteDirty() const { return paletteDirty_; }
    void setPaletteDirty(int32_t dirty) { paletteDirty_ = dirty; }
    // 1 while the field guide is shown over the canvas.
    int32_t fieldGuide() const { return fieldGuide_; }
    void setFieldGuide(int32_t shown) { fieldGuide_ = shown; }
    // The field guide was drawn over the canvas in this step.
    int32_t fieldGuideDrawn() const { return fieldGuideDrawn_; }
    void setFieldGuideDrawn(int32_t drawn) { fieldGuideDrawn_ = drawn; }

private:
    ZoomView zoom_;
    int32_t saved_[4];
    DisplayPalettes palettes_;
    int32_t inverseDisplay_;
    int32_t paletteDirty_;
    int32_t fieldGuide_;
    int32_t fieldGuideDrawn_;
};
