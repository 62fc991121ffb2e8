// The pen panel (x 768..799, y 28..139): the size and shade sliders of the pen, or of the
// eraser while erasing or while the eraser end touches, over the two switches that make size
// and shade follow the pressure. Drawn by every mode that shows the desk; takes the pen only
// on the desk itself.
//
// Painted only when what it shows changed (desk_panels.h).

#include "app/application.h"
#include "app/core/atlas.h"
#include "app/core/pen_panel_layout.h"
#include "app/core/press_rules.h"
#include "app/desk_panels.h"
#include "platform/input.h"
#include "platform/picture.h"

namespace {

// The atlas pieces.
constexpr int kPenTrackX = 768, kPenTrackY = 332;  // both halves, 32 x 96
constexpr int kEraserSizeTrackX = 752, kEraserSizeTrackY = 332;
constexpr int kEraserShadeTrackX = 768, kEraserShadeTrackY = 236;
constexpr int kSwitchOffX = 349, kSwitchOnX = 333;
constexpr int kSwitchY = 332, kSwitchPressedY = 348;
constexpr int kPenThumbWidth = 16, kPenThumbHeight = 32;

// The panel's pen state between calls.
struct PenPanelPen {
    int32_t wasDown = 0;
    PenPanelPart dragged = PenPanelPart::None;
    int32_t dragStartY = kPenPanelTop;
    int32_t dragStartValue = 0;
    TapPress switchPress;  // target: the PenPanelPart of the switch
};
PenPanelPen g_penPanelPen;

}  // namespace

void Application::updatePenPanel() {
    PenPanelPen& pen = g_penPanelPen;
    PenSettings& s = penSettings;
    const bool eraser = drawMode == 0 || (g_penButtons & PenBitEraser) != 0;
    uint32_t& size = eraser ? s.eraserSize : s.penSize;
    uint32_t& shade = eraser ? s.eraserShade : s.penShade;

    // The pen, on the desk only.
    const PenEdge edge = takePenEdge(g_mouseButton, pen.wasDown);
    if (screenMode == ModeDesk && guiHidden == 0) {
        const bool free = panelsTakePen();
        const int32_t x = g_mouseX;
        const int32_t y = g_mouseY;
        const PenPanelPart part = penPanelPartAt(x, y);
        if (edge == PenEdge::Pressed && free &&
            (part == PenPanelPart::SizeSlider || part == PenPanelPart::ShadeSlider)) {
            pen.dragged = part;
            pen.dragStartY = y;
            pen.dragStartValue =
                static_cast<int32_t>(part == PenPanelPart::SizeSlider ? size : shade);
        }
        const bool onSwitch = part == PenPanelPart::SizeSwitch || part == PenPanelPart::ShadeSwitch;
        const int32_t flipped = pen.switchPress.update(
            edge, onSwitch ? static_cast<int32_t>(part) : TapPress::kNoTarget, free);
        if (edge == PenEdge::Held && free && pen.dragged != PenPanelPart::None) {
            uint32_t& value = pen.dragged == PenPanelPart::SizeSlider ? size : shade;
            value = static_cast<uint32_t>(penSliderValue(y, pen.dragStartY, pen.dragStartValue));
        }
        if (flipped == static_cast<int32_t>(PenPanelPart::SizeSwitch)) {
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
        if (!isPenDown(edge)) pen.dragged = PenPanelPart::None;
    } else if (!isPenDown(edge)) {
        // Off the desk the panel takes nothing; a drag or press of before ends with the pen up.
        pen.dragged = PenPanelPart::None;
        pen.switchPress.cancel();
    }
    // All four values stay within 0..63, whoever set them.
    for (uint32_t* v : {&s.penSize, &s.penShade, &s.eraserSize, &s.eraserShade})
        if (*v > static_cast<uint32_t>(kPenValueMax)) *v = kPenValueMax;

    // Drawing.
    if (guiHidden) {
        panelsShown.penPanel.invalidate();
        return;
    }
    PenPanelSignature now{};
    now.eraser = eraser ? 1 : 0;
    now.size = static_cast<int32_t>(size);
    now.shade = static_cast<int32_t>(shade);
    now.pressureSize = eraser ? s.eraserPressureSize : s.penPressureSize;
    now.pressureShade = eraser ? s.eraserPressureShade : s.penPressureShade;
    now.pressureSize = now.pressureSize != 0 ? 1 : 0;
    now.pressureShade = now.pressureShade != 0 ? 1 : 0;
    now.dragged = static_cast<int32_t>(pen.dragged);
    now.pressed = pen.switchPress.target == TapPress::kNoTarget ? 0 : pen.switchPress.target;
    if (!panelsShown.penPanel.needsPaint(now) || skin == nullptr) return;

    Picture& atlas = *skin;
    auto piece = [&](int screenX, int screenY, int sx, int sy, int w, int h) {
        atlas.setPosition(screenX, screenY);
        atlas.drawPart(sx, sy, w, h);
    };
    if (now.eraser != 0) {
        piece(kPenPanelX, kPenPanelTop, kEraserSizeTrackX, kEraserSizeTrackY, kPenPanelHalf,
              kPenSliderHeight);
        piece(kPenPanelX + kPenPanelHalf, kPenPanelTop, kEraserShadeTrackX, kEraserShadeTrackY,
              kPenPanelHalf, kPenSliderHeight);
    } else {
        piece(kPenPanelX, kPenPanelTop, kPenTrackX, kPenTrackY, kPenPanelWidth, kPenSliderHeight);
    }
    auto drawSwitch = [&](int screenX, int32_t on, PenPanelPart which) {
        const int sy = now.pressed == static_cast<int32_t>(which) ? kSwitchPressedY : kSwitchY;
        piece(screenX, kPenSwitchTop, on != 0 ? kSwitchOnX : kSwitchOffX, sy, kPenPanelHalf,
              kPenPanelHalf);
    };
    drawSwitch(kPenPanelX, now.pressureSize, PenPanelPart::SizeSwitch);
    drawSwitch(kPenPanelX + kPenPanelHalf, now.pressureShade, PenPanelPart::ShadeSwitch);
    auto drawThumb = [&](int screenX, int32_t value, PenPanelPart which) {
        const AtlasRect& thumb =
            atlasRect(now.dragged == static_cast<int32_t>(which) ? AtlasThumbHeld : AtlasThumb);
        piece(screenX, penThumbTop(value), thumb.x, thumb.y, kPenThumbWidth, kPenThumbHeight);
    };
    drawThumb(kPenPanelX, now.size, PenPanelPart::SizeSlider);
    drawThumb(kPenPanelX + kPenPanelHalf, now.shade, PenPanelPart::ShadeSlider);
}
