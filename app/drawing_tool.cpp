// The drawing tool: once a tick it turns the pen into stroke segments on the sheet, runs the
// zoom box, and drags the current-frame marker and the two range markers of the bottom bar's
// ruler. Pen events within a tick: a fresh press is the input's button with penCaptured clear,
// the pen is held when both are set, a release is penCaptured without the button. Strokes also
// take the presses and releases of the input record in order, so that a tap that came and went
// since the last tick still leaves its mark.

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "app/application.h"
#include "app/startup.h"
#include "engine/blend_tables.h"
#include "engine/overlays.h"
#include "engine/strokes.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/sound_sample.h"

namespace {

// The bottom bar's ruler (kRulerLeft..kRulerRight): the marker rows below y 592, the range
// markers on the rows 589..592.
constexpr int kRulerSpan = kRulerRight - kRulerLeft;

bool shiftDown(const KeyState& keys) {
    return keys.down[KeyLeftShift] != 0 || keys.down[KeyRightShift] != 0;
}

Surface strokeSheet(Application& app) {
    uint8_t* pixels =
        app.document.editLayout() ? app.document.layoutSheet() : app.document.workFrame();
    return Surface{pixels, kFrameWidth, kFrameWidth, kFrameHeight};
}

// A stroke's rectangle on the canvas: queued dirty in both lists, and, on the work sheet, the
// live-thumbnail boxes under it marked for the repaint.
void sheetRectChanged(Application& app, int x, int y, int width, int height) {
    app.addDirtyRect(x, y, width, height, true);
    if (app.document.editLayout() == 0) app.document.workSheetChanged(x, y, width, height);
}

// Gathers the rectangles of one tick's segments and queues their union once. A tick may lay 15
// segments; one rectangle each, in both lists and over two ticks, would fill the canvas's
// 32-entry lists, and a rectangle that finds its list full is dropped, leaving stroke pixels
// that the screen never shows.
class TickDirtyArea : public DirtySink {
public:
    explicit TickDirtyArea(Application& app) : app_(app) {}
    void addDirtyRect(int x, int y, int width, int height) override {
        if (width <= 0 || height <= 0) return;
        left_ = std::min(left_, x);
        top_ = std::min(top_, y);
        right_ = std::max(right_, x + width);
        bottom_ = std::max(bottom_, y + height);
    }
    void flush() {
        if (left_ < right_ && top_ < bottom_)
            sheetRectChanged(app_, left_, top_, right_ - left_, bottom_ - top_);
    }

private:
    Application& app_;
    int left_ = INT_MAX, top_ = INT_MAX, right_ = INT_MIN, bottom_ = INT_MIN;
};

// Opacity and radius of one stroke end, as the rasterisers take them.
struct StrokeEnd {
    double opacity = 0;
    double radius = 0;
};

StrokeEnd penEnd(const PenSettings& s) {
    return {strokeOpacityFromRaw(s.penOpacityRaw), strokeRadiusFromRaw(s.penRadiusRaw)};
}

StrokeEnd eraserEnd(const PenSettings& s) {
    return {strokeOpacityFromRaw(s.eraserOpacityRaw), strokeRadiusFromRaw(s.eraserRadiusRaw)};
}

// The frame of the current layer under screen x on the ruler; n > 1 frames. The added
// 238 / (n - 1), about half a frame step, makes the nearest frame win.
uint32_t rulerFrame(const LayerRecord& layer, int x) {
    if (x < kRulerLeft) return layer.first;
    if (x > kRulerRight) return layer.last;
    const uint32_t steps = layer.frameCount() - 1;
    return ((238u / steps) + static_cast<uint32_t>(x - kRulerLeft)) * steps /
           static_cast<uint32_t>(kRulerSpan);
}

bool withinOneFrame(uint32_t a, uint32_t b) { return (a > b ? a - b : b - a) <= 1; }

// One stretch of a stroke within a tick: the queued samples [firstSample, endSample), or, when
// there are none, the point the pen reached; the pressure and the eraser end there.
struct StrokeStretch {
    int firstSample = 0, endSample = 0;
    double x = 0, y = 0;  // screen
    int32_t pressure = 0;
    bool eraser = false;
};

// Segments from the last stroke point through the stretch's samples, or to its point when none
// came; the first starts at the pressure the previous tick ended with.
void drawStrokeSegments(Application& app, const StrokeStretch& stretch) {
    const bool eraser = stretch.eraser;
    const int32_t pressure = app.input().pressure;
    app.input().pressure = app.tool.prevPenPressure;
    app.computePenFromPressure();
    app.computeEraserFromPressure();
    const StrokeEnd penStart = penEnd(app.tool.penSettings);
    const StrokeEnd eraserStart = eraserEnd(app.tool.penSettings);
    app.input().pressure = stretch.pressure;
    app.computePenFromPressure();
    app.computeEraserFromPressure();
    const StrokeEnd penFinish = penEnd(app.tool.penSettings);
    const StrokeEnd eraserFinish = eraserEnd(app.tool.penSettings);

    StrokeKind kind;
    const uint8_t* table;
    if (eraser) {
        kind = StrokeKind::Eraser;
        table = g_blendErase;
    } else {
        kind = app.tool.antialias ? StrokeKind::Smooth : StrokeKind::Hard;
        if (!shiftDown(app.input().keys)) {
            table = g_blendDraw;
        } else {
            table = app.tool.penColour == 0xBF ? g_blendToBlue : g_blendToBlack;
        }
    }

    TickDirtyArea area(app);
    double fromX = app.tool.strokeLastX - kCanvasX;
    double fromY = app.tool.strokeLastY - kCanvasY;
    StrokeEnd from = eraser ? eraserStart : penStart;
    auto segmentTo = [&](double x, double y, StrokeEnd to) {
        StrokeSegment segment;
        segment.x0 = fromX;
        segment.y0 = fromY;
        segment.x1 = x;
        segment.y1 = y;
        segment.opacity0 = from.opacity;
        segment.opacity1 = to.opacity;
        segment.radius0 = from.radius;
        segment.radius1 = to.radius;
        app.drawSegment(kind, segment, table, &area);
        fromX = x;
        fromY = y;
        // The eraser starts every segment of the tick at the previous tick's pressure.
        from = eraser ? eraserStart : to;
    };

    if (stretch.firstSample >= stretch.endSample) {
        segmentTo(stretch.x - kCanvasX, stretch.y - kCanvasY, eraser ? eraserFinish : penFinish);
    } else {
        for (int i = stretch.firstSample; i < stretch.endSample; ++i) {
            StrokeEnd to = eraserFinish;
            if (!eraser) {
                app.input().pressure = app.input().samplePressure[i];
                app.computePenFromPressure();
                to = penEnd(app.tool.penSettings);
            }
            segmentTo(app.input().sampleX[i] / 4.0 - kCanvasX,
                      app.input().sampleY[i] / 4.0 - kCanvasY, to);
        }
    }
    app.input().pressure = pressure;
    app.document.setFrameDirty(1);
    area.flush();
}

bool erasing(const Application& app, int32_t buttons) {
    return app.tool.drawMode == 0 || (buttons & PenBitEraser) != 0;
}

// The strokes of one tick, from the presses and releases of the input record in order: a press
// that is the tool's (no panel took it) over the canvas starts a stroke where the pen went
// down, at the pressure it went down with, and takes the undo snapshot; the samples up to a
// release are drawn and the release ends the stroke; what the pen did after the last of them
// is drawn while it is down. A record without them (its pen state written directly) reads as
// the pen's state: a fresh press at the pointer, or at the first queued sample.
void runStrokes(Application& app, bool down) {
    const int samples = std::min(std::max(app.input().sampleCount, 0), kPenSamplesPerStep);
    const int events = std::min(std::max(app.input().penEventCount, 0), kPenEventCapacity);
    PenEvent pressFromState{};
    const PenEvent* record = app.input().penEvents;
    int count = events;
    if (events == 0 && down && app.tool.penCaptured == 0) {
        pressFromState.kind = PenEventPress;
        pressFromState.x = samples > 0 ? app.input().sampleX[0] / 4.0 : app.tool.penExactX;
        pressFromState.y = samples > 0 ? app.input().sampleY[0] / 4.0 : app.tool.penExactY;
        pressFromState.pressure =
            samples > 0 ? app.input().samplePressure[0] : app.input().pressure;
        pressFromState.buttons = app.input().penButtons;
        pressFromState.sample = 0;
        record = &pressFromState;
        count = 1;
    }

    // Whether the pen is down for the tool: penCaptured as the last tick left it, or as a panel
    // that took this tick's press set it.
    bool captured = app.tool.penCaptured != 0;
    int next = 0;  // the first sample not yet passed
    bool startedHere = false;
    for (int i = 0; i < count; ++i) {
        const PenEvent& e = record[i];
        const int at = std::min(std::max(e.sample, next), samples);
        if (e.kind == PenEventPress) {
            const bool fresh = !captured;
            captured = true;
            next = at;
            const bool overCanvas =
                app.overCanvas(static_cast<int32_t>(e.x), static_cast<int32_t>(e.y));
            if (fresh && app.tool.state == ToolIdle && overCanvas) {
                app.tool.state = ToolStroke;
                // The snapshot of the sheet the stroke is about to change.
                app.pushUndo(static_cast<int32_t>(app.document.currentFrame()),
                             static_cast<int32_t>(app.document.currentFrame()), true,
                             app.document.editLayout() != 0);
                app.tool.strokeLastX = e.x;
                app.tool.strokeLastY = e.y;
                app.tool.prevPenPressure = e.pressure;
                startedHere = true;
            }
        } else {
            captured = false;
            if (app.tool.state == ToolStroke) {
                // A stroke drawn up to where the pen rests has nothing more to lay; a tap that
                // began in this tick lays its dot.
                const bool moved =
                    at > next || e.x != app.tool.strokeLastX || e.y != app.tool.strokeLastY;
                if (moved || startedHere) {
                    drawStrokeSegments(app, StrokeStretch{next, at, e.x, e.y, e.pressure,
                                                          erasing(app, e.buttons)});
                }
                app.tool.state = ToolIdle;
            }
            next = at;
            startedHere = false;
        }
    }
    if (down && app.tool.state == ToolStroke) {
        drawStrokeSegments(
            app, StrokeStretch{next, samples, app.tool.penExactX, app.tool.penExactY,
                               app.input().pressure, erasing(app, app.input().penButtons)});
    }
}

void runZoomBox(Application& app, bool fresh, bool held, bool released) {
    if (fresh) {
        app.tool.dragStartX = app.tool.penX;
        app.tool.dragStartY = app.tool.penY;
    } else if (held) {
        drawDottedCrosshair(g_screen.lockSurfaceView(), app.tool.dragStartX, app.tool.dragStartY);
        g_screen.releasePixels();
        app.addDirtyRect(app.tool.dragStartX - kCanvasX, 0, 2, kFrameHeight, false);
        app.addDirtyRect(0, app.tool.dragStartY - kCanvasY, kFrameWidth, 2, false);
    } else if (released) {
        ZoomView zoom{std::min(app.tool.dragStartX, app.tool.penX),
                      std::min(app.tool.dragStartY, app.tool.penY),
                      std::abs(app.tool.dragStartX - app.tool.penX),
                      std::abs(app.tool.dragStartY - app.tool.penY)};
        if (zoom.x == 719) zoom.x = 718;
        if (zoom.y == 575) zoom.y = 574;
        if (zoom.width == 0) zoom.width = 1;
        if (zoom.height == 0) zoom.height = 1;
        app.view.setZoom(zoom);
        app.tool.state = ToolIdle;
    }
}

// The ruler and its markers belong to the bottom bar: while the interface is hidden nothing
// there takes the pen.
void runFrameRuler(Application& app, bool down, bool fresh, bool released) {
    LayerRecord& layer = app.document.layer();
    const bool dragging = app.tool.frameMarkerDrag != 0;
    if (down && (fresh || dragging) && !app.interfaceHidden() &&
        app.tool.rangeDragState == RangeDragNone && (app.tool.penY > 592 || dragging) &&
        app.isPenFree() &&
        ((kRulerLeft <= app.tool.penX && app.tool.penX < kRulerRight) || dragging) &&
        layer.frameCount() > 1) {
        app.tool.frameMarkerDrag = 1;
        const uint32_t frame = rulerFrame(layer, app.tool.penX);
        if (frame != app.document.currentFrame()) {
            app.showFrame(frame);
            app.clearDirtyRects();
            app.redrawCanvas();
        }
    }
    if (released) {
        // The sound that the marker drag scrubbed stops with the drag.
        if (app.sound.sample != nullptr) app.sound.sample->stop();
        app.tool.frameMarkerDrag = 0;
    }
}

void runRangeMarkers(Application& app, bool down, bool fresh) {
    LayerRecord& layer = app.document.layer();
    const bool several = layer.frameCount() > 1;
    if (fresh && !app.interfaceHidden() && app.tool.rangeDragState == RangeDragNone &&
        app.tool.frameMarkerDrag == 0 && 588 < app.tool.penY && app.tool.penY <= 592 &&
        175 <= app.tool.penX && app.tool.penX < 676 && app.isPenFree() && several) {
        const uint32_t frame = rulerFrame(layer, app.tool.penX);
        if (withinOneFrame(frame, layer.rangeStart)) app.tool.rangeDragState = RangeDragRulerStart;
        if (withinOneFrame(frame, layer.rangeEnd)) app.tool.rangeDragState = RangeDragRulerEnd;
    }
    if (down &&
        (app.tool.rangeDragState == RangeDragRulerStart ||
         app.tool.rangeDragState == RangeDragRulerEnd) &&
        app.isPenFree() && several) {
        const uint32_t frame = rulerFrame(layer, app.tool.penX);
        if (app.tool.rangeDragState == RangeDragRulerStart) {
            layer.rangeStart = frame;
            if (layer.rangeStart > layer.rangeEnd) layer.rangeEnd = layer.rangeStart;
        } else {
            layer.rangeEnd = frame;
            if (layer.rangeStart > layer.rangeEnd) layer.rangeStart = layer.rangeEnd;
        }
    }
    if (app.tool.rangeDragState != RangeDragNone && !down) app.tool.rangeDragState = RangeDragNone;
}

}  // namespace

void Application::computePenFromPressure() {
    ::computePenFromPressure(tool.penSettings, input().pressure);
}

void Application::computeEraserFromPressure() {
    ::computeEraserFromPressure(tool.penSettings, input().pressure);
}

void Application::drawSegment(StrokeKind kind, const StrokeSegment& segment, const uint8_t* table,
                              DirtySink* dirty) {
    StrokeStyle style{kind, tool.penColour};
    if (kind == StrokeKind::Eraser) {
        style.eraserEdge = tool.antialias ? EraserEdge::Antialiased : EraserEdge::Hard;
        style.eraserScope = shiftDown(input().keys) ? EraserScope::BlueOnly : EraserScope::AllLines;
    }
    rasteriseSegment(strokeSheet(*this), segment, table, style, dirty);
}

void Application::updateDrawingTool() {
    // The pen has not moved since the last tick: the main loop may rest a little.
    if (tool.strokeLastX == tool.penExactX && tool.strokeLastY == tool.penExactY) pacing_.idle = 1;

    // An open marking menu owns the pen, and the press state stays as it is for the menu.
    if (markingMenuOpen()) return;

    const bool down = input().button != 0;
    const bool fresh = down && tool.penCaptured == 0;
    const bool held = down && tool.penCaptured != 0;
    const bool released = !down && tool.penCaptured != 0;

    runStrokes(*this, down);

    // Samples and the pen's presses and releases are consumed here, and dropped when no stroke
    // is in progress.
    input().sampleCount = 0;
    input().penEventCount = 0;
    tool.prevPenPressure = input().pressure;
    tool.strokeLastX = tool.penExactX;
    tool.strokeLastY = tool.penExactY;
    if (!down && tool.state == ToolStroke) tool.state = ToolIdle;

    stampAndStepCutout(fresh, released);

    if (tool.state == ToolZoomBox) runZoomBox(*this, fresh, held, released);

    if (!editCutout(fresh, held, released)) return;

    runFrameRuler(*this, down, fresh, released);
    runRangeMarkers(*this, down, fresh);

    tool.penCaptured = input().button;
}
