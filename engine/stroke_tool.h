#pragma once
// One stroke segment drawn the way the drawing tool draws it, from the pen settings and the
// pressure at each end: raw values through computePenFromPressure (or the eraser's), opacity
// raw / 64 and radius raw / 12, and the pen's or the eraser's blend table. For callers that
// want realistic line art without an Application (benchmarks, tools, tests).

#include "engine/pen_settings.h"
#include "engine/strokes.h"

enum class StrokeTool { HardPen, SmoothPen, Eraser };

struct StrokePoint {
    double x = 0, y = 0;  // sheet pixels
    int pressure = 255;   // 0..255 after the response curve
};

// Draws with g_blendDraw (pens, colour penColour: 0x7F, 0xBF or 0xFF) or g_blendErase (eraser,
// hard edge, all lines); builds the blend tables first if nobody has yet.
void drawToolSegment(const Surface& sheet, StrokeTool tool, const PenSettings& settings,
                     int penColour, StrokePoint from, StrokePoint to, DirtySink* dirty = nullptr);
