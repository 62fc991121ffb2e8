// The frame strip: seventeen thumbnails of the current layer at the desk's left edge
// (x 0..47, y 12..587), with the range, the caps above the first and below the last frame,
// the ticks of whole seconds and the current-frame mark. The pen picks a frame (on release,
// when it stayed on the pressed row), drags the range markers, selects a range with the
// eraser end, and copies a frame by dragging down from it.
//
// Drawn from the skin atlas, and painted only when what it shows changed (desk_panels.h).

#include "workspace/frame_strip.h"

#include <algorithm>
#include <cstring>

#include "engine/atlas.h"
#include "engine/overlays.h"
#include "engine/range_drag.h"
#include "platform/picture.h"
#include "platform/screen.h"
#include "workspace/desk.h"

namespace {

constexpr uint8_t kPanelFill = 8;
constexpr int kRowBarX = 45;
constexpr int kMarkerZone = 10;  // rows from a marker's top that take its press
constexpr int kMarkerPressMaxX = 32;
constexpr int kScrollUpBelow = 48;
constexpr int kScrollDownAbove = 552;
constexpr int kCopyScrollDownAbove = 579;

// Draws a piece at screen (x, y) into the strip's own rectangle, so nothing reaches the bars.
void drawPiece(Picture& skin, const Surface& strip, AtlasPiece piece, int x, int y,
               int height = -1) {
    const AtlasRect& r = atlasRect(piece);
    skin.setPosition(x, y - kStripTopY);
    skin.drawPartOn(strip, r.x, r.y, r.w, height < 0 ? r.h : height);
}

bool inZone(int32_t markerY, int y) {
    return markerY != kStripNotShown && markerY <= y && y < markerY + kMarkerZone;
}

}  // namespace

void FrameStrip::update(DeskContext& desk, const DeskPanels& panels) {
    const int32_t button = desk.input().button;
    if (panels.interfaceHidden) {
        // Nothing is drawn, and the strip is painted whole when it shows again.
        shown_.invalidate();
        penWasDown_ = button;
        return;
    }
    const StripLayout strip = layoutStrip(desk.stripFrames(), top_, desk.frames().framesPerSecond);
    paint(desk, strip);
    // The strip takes the pen on the desk only: the dialogs and jobs that show it have the
    // pen to themselves.
    if (desk.onDesk()) handlePen(desk, strip);
    penWasDown_ = desk.input().button;
}

void FrameStrip::paint(DeskContext& desk, const StripLayout& strip) {
    const StripFrames frames = desk.stripFrames();
    StripSignature now;
    std::memset(&now, 0, sizeof now);
    now.layer = desk.currentLayer();
    now.top = strip.top;
    now.frames = frames;
    const int32_t dragState = desk.rangeDragState();
    now.draggedMarker = dragState == RangeDragStripStart || dragState == RangeDragStripEnd
                            ? dragState
                            : RangeDragNone;
    now.framesPerSecond = desk.frames().framesPerSecond;
    for (int k = 0; k < kStripRows; ++k) {
        const int32_t frame = strip.rows[k].frame;
        if (frame < frames.first || frame > frames.last) continue;
        now.rows[k] = desk.stripRow(frame);
    }
    // The live thumbnail changes in place while the animator draws.
    const uint8_t* live = desk.liveThumbnail();
    if (std::memcmp(shown_.liveThumbnail, live, kThumbBytes) != 0) {
        std::memcpy(shown_.liveThumbnail, live, kThumbBytes);
        shown_.invalidate();
    }
    if (!shown_.needsPaint(now)) return;
    draw(desk, strip);
}

void FrameStrip::draw(DeskContext& desk, const StripLayout& strip) {
    if (desk.skin() == nullptr) return;
    const Surface screen = g_screen.lockSurfaceView();
    if (!screen.valid() || screen.width < kStripWidth || screen.height < kStripBottomY) {
        g_screen.releasePixels();
        return;
    }
    // Every piece lands inside the strip's rectangle: a frozen strip may put the tall rows
    // of the current frame partly above or below it, and the bars are not the strip's.
    Surface area = screen;
    area.pixels = screen.row(kStripTopY);
    area.width = kStripWidth;
    area.height = kStripBottomY - kStripTopY;
    Picture& atlas = *desk.skin();
    const StripFrames frames = desk.stripFrames();
    const int32_t dragState = desk.rangeDragState();

    for (int k = 0; k < kStripRows; ++k) {
        const int32_t frame = strip.rows[k].frame;
        const int y = strip.rows[k].y;
        const bool tall = frame == frames.current - 1 || frame == frames.current;
        const int height = kStripRowHeight + (tall ? 2 : 0);
        if (frame < frames.first || frame > frames.last) {
            // Empty rows are the panel's plain fill, the whole row down to the next one.
            fillScreenRect(area, 0, y - kStripTopY, kStripWidth, height, kPanelFill);
            continue;
        }
        const bool inRange = frames.rangeStart <= frame && frame <= frames.rangeEnd;
        if (tall) {
            desk.drawStripThumbnail(frame, 0, y, 0, kStripWidth, kStripTopY, kStripBottomY);
            drawPiece(atlas, area, AtlasStripRowBarTall, kRowBarX, y);
            drawPiece(atlas, area, AtlasStripSeparatorTall, 0, y + 36);
            if (inRange) {
                drawPiece(atlas, area, AtlasStripRangeBar, 0, y);
                drawPiece(atlas, area, AtlasStripRangeBarFoot, 0, y + kStripRowHeight);
            }
        } else {
            drawPiece(atlas, area, AtlasStripRowBar, kRowBarX, y);
            if (y + kStripRowHeight <= kStripBottomY)
                drawPiece(atlas, area, AtlasStripSeparator, 0, y + 36);
            desk.drawStripThumbnail(frame, 0, y, 0, kStripWidth, kStripTopY, kStripBottomY);
            if (inRange) drawPiece(atlas, area, AtlasStripRangeBar, 0, y);
        }
    }

    if (strip.startCapY != kStripNotShown)
        drawPiece(atlas, area, AtlasStripStartCap, 0, strip.startCapY);
    if (strip.endCapY != kStripNotShown) drawPiece(atlas, area, AtlasStripEndCap, 0, strip.endCapY);
    if (strip.startMarkerY != kStripNotShown) {
        if (dragState == RangeDragStripStart) {
            drawPiece(atlas, area, AtlasStripStartMarkerDragged, 0, strip.startMarkerY + 1);
        } else {
            drawPiece(atlas, area, AtlasStripStartMarker, 0, strip.startMarkerY);
        }
    }
    if (strip.endMarkerY != kStripNotShown && strip.endMarkerY < kStripBottomY - 2) {
        drawPiece(atlas, area,
                  dragState == RangeDragStripEnd ? AtlasStripEndMarkerDragged : AtlasStripEndMarker,
                  0, strip.endMarkerY);
    }
    for (int i = 0; i < strip.tickCount; ++i)
        drawPiece(atlas, area, AtlasStripSecondTick, 44, strip.tickTop[i]);
    if (strip.currentRowY != kStripNotShown)
        drawPiece(atlas, area, AtlasStripCurrentMark, 0, strip.currentRowY + 10);
    g_screen.releasePixels();
}

void FrameStrip::handlePen(DeskContext& desk, const StripLayout& strip) {
    StripFrames l = desk.stripFrames();
    const int32_t first = l.first;
    const int32_t last = l.last;
    const InputRecord& in = desk.input();
    const bool down = in.button != 0;
    const bool wasDown = penWasDown_ != 0;
    const bool fresh = down && !wasDown;
    const bool free = desk.penFree();
    const int x = desk.penX();
    const int y = desk.penY();
    const bool inStrip = x < kStripWidth && kStripTopY <= y && y < kStripBottomY;
    const bool several = last > first;
    const bool onStartMarker = inZone(strip.startMarkerY, y);
    const bool onEndMarker = inZone(strip.endMarkerY, y);
    const int32_t top = strip.top;
    auto inLayer = [&](int32_t frame) { return first <= frame && frame <= last; };
    auto setRange = [&](int32_t start, int32_t end) {
        l.rangeStart = start;
        l.rangeEnd = end;
        desk.setRange(static_cast<uint32_t>(start), static_cast<uint32_t>(end));
    };

    // The eraser end selects a range: from the pressed frame to the one under the pen.
    if ((in.penButtons & PenBitEraser) != 0) {
        if (fresh && desk.rangeDragState() == RangeDragNone && !desk.frameMarkerDragged() && free &&
            inStrip && !onStartMarker && !onEndMarker) {
            const int32_t frame = frameAt(desk);
            if (inLayer(frame)) {
                desk.setRangeDragState(RangeDragStripSelect);
                setTop(top);
                setRange(frame, frame);
                eraserAnchor_ = frame;
                desk.showStripFrame(frame, false);
            }
        } else if (down && wasDown && desk.rangeDragState() == RangeDragStripSelect && free &&
                   inStrip) {
            const int32_t frame = frameAt(desk);
            if (inLayer(frame)) {
                setRange(std::min(frame, eraserAnchor_), std::max(frame, eraserAnchor_));
                desk.showStripFrame(frame, false);
            }
        }
    }

    // A press on a range marker; the end marker wins where the two overlap. Any press here
    // freezes the strip.
    if (fresh && desk.rangeDragState() == RangeDragNone && !desk.frameMarkerDragged() &&
        x <= kMarkerPressMaxX && kStripTopY <= y && y < kStripBottomY && free && several) {
        if (onStartMarker) desk.setRangeDragState(RangeDragStripStart);
        if (onEndMarker) desk.setRangeDragState(RangeDragStripEnd);
        setTop(top);
    }

    // Dragging a marker: the strip scrolls near its edges, the dragged end follows the pen
    // and pushes the other along, and the current frame follows the dragged end.
    const int32_t dragState = desk.rangeDragState();
    if ((dragState == RangeDragStripStart || dragState == RangeDragStripEnd) && free && down &&
        top_ != kStripFollows && several) {
        setTop(autoScrollStrip(top_, y, kScrollUpBelow, kScrollDownAbove, first - 1, last - 15));
        int32_t target = -1;
        if (strip.startCapY != kStripNotShown && y < strip.startCapY) {
            target = first;
        } else if (strip.endCapY != kStripNotShown && y > strip.endCapY) {
            target = last;
        } else {
            target = frameAt(desk);
        }
        if (target != -1) {
            target = std::clamp(target, first, last);
            if (dragState == RangeDragStripStart) {
                setRange(target, std::max(l.rangeEnd, target));
                desk.showStripFrame(l.rangeStart, false);
            } else {
                setRange(std::min(l.rangeStart, target), target);
                desk.showStripFrame(l.rangeEnd, false);
            }
        }
    }

    xStripMode_ = false;

    // A press new to the interface: a tap that selects on release, or the start of a copy
    // drag from the pressed frame's original.
    if (free && down && desk.penCaptured() == 0 && inStrip &&
        desk.rangeDragState() == RangeDragNone) {
        const int32_t pressed = frameAt(desk);
        if (pressed != -1) {
            pressedRow_ = pressed;
            // The free slot below the last frame is no frame and has no clone flag to read.
            int32_t source = pressed;
            if (source <= last)
                while (source > first && desk.frameIsClone(source)) --source;
            sourceFrame_ = source;
            copyArmed_ = inLayer(source);
            lastFilled_ = pressed;
            setTop(top);
        }
    }

    // The eraser selection scrolls the strip near its edges.
    if (free && down && desk.penCaptured() != 0 && inStrip &&
        desk.rangeDragState() == RangeDragStripSelect && top_ != kStripFollows)
        setTop(autoScrollStrip(top_, y, kScrollUpBelow, kScrollDownAbove, first - 8, last - 15));

    // The copy drag: every row the pen moves down over gets a copy of the source inserted.
    if (free && copyArmed_ && down && desk.penCaptured() != 0 && inStrip &&
        desk.rangeDragState() == RangeDragNone) {
        const int32_t row = frameAt(desk);
        if (pressedRow_ != sourceFrame_ && top_ != kStripFollows)
            setTop(autoScrollStrip(top_, y, kScrollUpBelow, kCopyScrollDownAbove, first - 8,
                                   last - 15));
        // Another row ends the tap; leaving the strip sideways keeps it pending (the pointer
        // may be read off the strip one step before the pen position that let this run).
        if (row != -1 && row != pressedRow_) pressedRow_ = -1;
        if (row != -1) {
            if (lastFilled_ < row && sourceFrame_ <= lastFilled_)
                desk.copyStripFrameDown(lastFilled_, row, sourceFrame_);
            lastFilled_ = row;
        }
    }

    // The release of a press that stayed on its row selects that frame; below the last
    // frame that is the last frame.
    if (free && !down) {
        if (desk.penCaptured() != 0 && pressedRow_ != -1) {
            const StripFrames now = desk.stripFrames();
            const int32_t frame = std::clamp(std::min(pressedRow_, now.last), now.first, now.last);
            desk.showStripFrame(frame, false);
        }
        pressedRow_ = -1;
    }

    // With the pen up the strip follows the current frame again.
    if (!down) {
        setTop(kStripFollows);
        copyArmed_ = false;
    }
}

int32_t FrameStrip::frameAt(DeskContext& desk) const {
    const StripFrames frames = desk.stripFrames();
    return stripFrameAt(desk.input().x, desk.input().y, top_, frames.current, frames.first,
                        frames.last);
}
