// The pen panel: its pen, switches and sliders, and its painting from the atlas.

#include "workspace/pen_panel.h"

#include <initializer_list>

#include "engine/atlas.h"
#include "platform/picture.h"
#include "workspace/desk.h"

namespace {}  // namespace

// The pen is handled first: slider drags and switch taps change the active set's values, and the
// values are clamped. Then the panel is painted, but only when its signature has changed.
void PenPanel::update(DeskContext& desk, const DeskPanels& panels) {
    const InputRecord& in = desk.input();
    PenSettings& s = desk.penSettings();
    // Size and shade are references into whichever set is active, so the sliders below edit the
    // eraser's values while erasing and the pen's otherwise.
    const bool eraser = desk.eraserTool() || (in.penButtons & PenBitEraser) != 0;
    uint32_t& size = eraser ? s.eraserSize : s.penSize;
    uint32_t& shade = eraser ? s.eraserShade : s.penShade;

    // The pen, on the desk only.
    const PenEdge edge = takePenEdge(in.button, penWasDown_);
    if (desk.onDesk() && !panels.interfaceHidden) {
        const bool free = desk.panelsTakePen();
        const int32_t x = in.x;
        const int32_t y = in.y;
        const PenPanelPart part = penPanelPartAt(x, y);
        // A drag starts only on a fresh press over a slider while the panels take the pen. It
        // keeps the start y and value, so later moves shift the value by the pen's travel rather
        // than setting it to the pen's position.
        if (edge == PenEdge::Pressed && free &&
            (part == PenPanelPart::SizeSlider || part == PenPanelPart::ShadeSlider)) {
            dragged_ = part;
            dragStartY_ = y;
            dragStartValue_ = static_cast<int32_t>(part == PenPanelPart::SizeSlider ? size : shade);
        }
        const bool onSwitch = part == PenPanelPart::SizeSwitch || part == PenPanelPart::ShadeSwitch;
        // The tap tracker sees a target only over a switch; flipped is compared against
        // PenPanelPart values below.
        const int32_t flipped = switchPress_.update(
            edge, onSwitch ? static_cast<int32_t>(part) : TapPress::kNoTarget, free);
        // Part is not tested here, so a drag keeps following the pen after it leaves the slider.
        if (edge == PenEdge::Held && free && dragged_ != PenPanelPart::None) {
            uint32_t& value = dragged_ == PenPanelPart::SizeSlider ? size : shade;
            value = static_cast<uint32_t>(penSliderValue(y, dragStartY_, dragStartValue_));
        }
        if (flipped == static_cast<int32_t>(PenPanelPart::SizeSwitch)) {
            // Any nonzero setting counts as on and flips to 0.
            if (eraser)
                s.eraserPressureSize = s.eraserPressureSize == 0 ? 1 : 0;
            else
                s.penPressureSize = s.penPressureSize == 0 ? 1 : 0;
        } else if (flipped == static_cast<int32_t>(PenPanelPart::ShadeSwitch)) {
            if (eraser)
                s.eraserPressureShade = s.eraserPressureShade == 0 ? 1 : 0;
            else
                s.penPressureShade = s.penPressureShade == 0 ? 1 : 0;
        }
        // Lifting the pen ends a drag even if it began in an earlier call.
        if (!isPenDown(edge)) dragged_ = PenPanelPart::None;
    } else if (!isPenDown(edge)) {
        // Off the desk the panel takes nothing; a drag or press of before ends with the pen up.
        dragged_ = PenPanelPart::None;
        switchPress_.cancel();
    }
    // All four values stay within 0..63, whoever set them.
    for (uint32_t* v : {&s.penSize, &s.penShade, &s.eraserSize, &s.eraserShade})
        if (*v > static_cast<uint32_t>(kPenValueMax)) *v = kPenValueMax;

    // Drawing.
    if (panels.interfaceHidden) {
        // Invalidated so that the panel paints again once the interface shows.
        shown_.invalidate();
        return;
    }
    Signature now{};
    now.eraser = eraser ? 1 : 0;
    now.size = static_cast<int32_t>(size);
    now.shade = static_cast<int32_t>(shade);
    now.pressureSize = eraser ? s.eraserPressureSize : s.penPressureSize;
    now.pressureShade = eraser ? s.eraserPressureShade : s.penPressureShade;
    // Reduced to 0 or 1, so every nonzero setting gives the same signature.
    now.pressureSize = now.pressureSize != 0 ? 1 : 0;
    now.pressureShade = now.pressureShade != 0 ? 1 : 0;
    now.dragged = static_cast<int32_t>(dragged_);
    now.pressed = switchPress_.target == TapPress::kNoTarget ? 0 : switchPress_.target;
    // Painting is skipped when nothing shown has changed or no skin is loaded.
    if (shown_.needsPaint(now) && desk.skin() != nullptr) draw(desk, now);
}

void PenPanel::draw(DeskContext& desk, const Signature& now) {
    Picture& atlas = *desk.skin();
    auto piece = [&](int screenX, int screenY, AtlasPiece source) {
        atlas.setPosition(screenX, screenY);
        atlas.drawPart(atlasRect(source));
    };
    // The eraser's two tracks are separate pieces; the pen's two are one piece starting at the
    // panel's left.
    if (now.eraser != 0) {
        piece(kPenPanelX, kPenPanelTop, AtlasEraserSizeTrack);
        piece(kPenPanelX + kPenPanelHalf, kPenPanelTop, AtlasEraserShadeTrack);
    } else {
        piece(kPenPanelX, kPenPanelTop, AtlasPenTracks);
    }
    auto drawSwitch = [&](int screenX, int32_t on, PenPanelPart which) {
        const bool pressed = now.pressed == static_cast<int32_t>(which);
        piece(screenX, kPenSwitchTop,
              on != 0 ? (pressed ? AtlasSwitchOnPressed : AtlasSwitchOn)
                      : (pressed ? AtlasSwitchOffPressed : AtlasSwitchOff));
    };
    drawSwitch(kPenPanelX, now.pressureSize, PenPanelPart::SizeSwitch);
    drawSwitch(kPenPanelX + kPenPanelHalf, now.pressureShade, PenPanelPart::ShadeSwitch);
    auto drawThumb = [&](int screenX, int32_t value, PenPanelPart which) {
        // A dragged slider's thumb uses the held piece.
        piece(screenX, penThumbTop(value),
              now.dragged == static_cast<int32_t>(which) ? AtlasThumbHeld : AtlasThumb);
    };
    drawThumb(kPenPanelX, now.size, PenPanelPart::SizeSlider);
    drawThumb(kPenPanelX + kPenPanelHalf, now.shade, PenPanelPart::ShadeSlider);
}
