/*
 * Turns two pressure points into a StrokeSegment and draws it through rasteriseSegment with the
 * tool's kind and table. It builds the blend tables first when they look unbuilt. segmentFor runs
 * the pressure curve on a copy of the settings, once per end. Each end thus gets its own opacity
 * and radius, and the caller's settings are left untouched.
 */
#include "engine/stroke_tool.h"

#include "engine/blend_tables.h"

namespace {

void ensureBlendTables() {
    // g_blendDraw maps blank over blank to blank; a zero-filled table does not.
    if (g_blendDraw[0x7F * 256 + 0x7F] != 0x7F) buildBlendTables();
}

StrokeSegment segmentFor(StrokeTool tool, const PenSettings& settings, StrokePoint from,
                         StrokePoint to) {
    PenSettings s = settings;
    const bool eraser = tool == StrokeTool::Eraser;
    // Each call overwrites the raw values in s, so each end's values are converted before the
    // other end is computed.
    auto compute = [&](int pressure, double& opacity, double& radius) {
        if (eraser) {
            computeEraserFromPressure(s, pressure);
            opacity = strokeOpacityFromRaw(s.eraserOpacityRaw);
            radius = strokeRadiusFromRaw(s.eraserRadiusRaw);
        } else {
            computePenFromPressure(s, pressure);
            opacity = strokeOpacityFromRaw(s.penOpacityRaw);
            radius = strokeRadiusFromRaw(s.penRadiusRaw);
        }
    };
    StrokeSegment g;
    g.x0 = from.x;
    g.y0 = from.y;
    g.x1 = to.x;
    g.y1 = to.y;
    compute(from.pressure, g.opacity0, g.radius0);
    compute(to.pressure, g.opacity1, g.radius1);
    return g;
}

}  // namespace

void drawToolSegment(const Surface& sheet, StrokeTool tool, const PenSettings& settings,
                     int penColour, StrokePoint from, StrokePoint to, DirtySink* dirty) {
    ensureBlendTables();
    const StrokeSegment g = segmentFor(tool, settings, from, to);
    const bool eraser = tool == StrokeTool::Eraser;
    // Any pen but SmoothPen draws hard.
    const StrokeKind kind = eraser                          ? StrokeKind::Eraser
                            : tool == StrokeTool::SmoothPen ? StrokeKind::Smooth
                                                            : StrokeKind::Hard;
    rasteriseSegment(sheet, g, eraser ? g_blendErase : g_blendDraw, {kind, penColour}, dirty);
}
