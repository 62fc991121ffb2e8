#pragma once
// The stroke rasterisers: a hard-edged pen, an antialiased pen and an eraser, each laying one
// segment of a stroke into a sheet through a blend table. A segment is a capsule: a band
// between the two end points whose radius and opacity change linearly along it, closed by
// round caps. The sweep walks one pixel at a time along the longer axis and looks at a fixed
// window across it, so the cost does not depend on the radius.
//
// Pixel (k, j) sits at the integer point (k, j), with no half-pixel offset. Only pixels on the
// sheet change; one dirty rectangle, clipped to the sheet, is reported per segment.

#include <cstdint>

#include "engine/surface.h"

struct StrokeSegment {
    double x0 = 0, y0 = 0;              // start, in sheet pixels
    double x1 = 0, y1 = 0;              // end
    double opacity0 = 0, opacity1 = 0;  // 0..1 at each end (raw / 64)
    double radius0 = 0, radius1 = 0;    // pixels at each end (raw / 12), before widening
};

enum class StrokeKind { Hard, Smooth, Eraser };
// The eraser's soft edge follows the antialias switch of the pen panel.
enum class EraserEdge { Hard, Antialiased };
// With Shift held the eraser only touches blue lines.
enum class EraserScope { AllLines, BlueOnly };

struct StrokeStyle {
    StrokeKind kind = StrokeKind::Hard;
    int penColour = 0x7F;  // the pens: the white of the class drawn in (0x7F, 0xBF or 0xFF)
    EraserEdge eraserEdge = EraserEdge::Hard;
    EraserScope eraserScope = EraserScope::AllLines;
};

// Coordinates, opacities and radii must be finite and within this magnitude; anything else
// is not a stroke from the pen and is ignored whole (no pixel, no dirty rectangle).
constexpr double kMaxStrokeValue = 1 << 20;
bool strokeSegmentUsable(const StrokeSegment& segment);

// Lay one segment into sheet. table is a 65,536-byte blend table indexed old * 256 + ink.
// Both opacities 0 draws nothing and reports nothing. dirty may be null.
void rasteriseSegment(const Surface& sheet, const StrokeSegment& segment, const uint8_t* table,
                      const StrokeStyle& style, DirtySink* dirty);
