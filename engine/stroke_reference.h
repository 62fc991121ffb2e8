#pragma once
// The stroke rasterisers written plainly: every window pixel of every sweep step gets its
// exact distance and its ink, outside ink included. Slow; kept to check rasteriseSegment
// against, case by case, and to measure it by.

#include "engine/strokes.h"

void rasteriseSegmentReference(const Surface& sheet, const StrokeSegment& segment,
                               const uint8_t* table, const StrokeStyle& style, DirtySink* dirty);
