// The frame strip: seventeen thumbnails of the current layer at the desk's left edge
// (x 0..47, y 12..587), with the range, the caps above the first and below the last frame,
// the ticks of whole seconds and the current-frame mark. The pen picks a frame (on release,
// when it stayed on the pressed row), drags the range markers, selects a range with the
// eraser end, and copies a frame by dragging down from it.
//
// Drawn from the skin atlas, and painted only when what it shows changed (desk_panels.h).

#include <algorithm>
#include <new>

#include "app/application.h"
#include "app/core/overlays.h"
#include "app/desk_panels.h"
#include "platform/input.h"
#include "platform/picture.h"
#include "platform/screen.h"

int32_t g_stripPressedRow = -1;
int32_t g_stripSourceFrame = 0;
int32_t g_stripLastFilled = 0;
uint8_t g_stripCopyArmed = 0;
int32_t g_stripEraserAnchor = 0;
int32_t g_stripPenWasDown = 0;

namespace {

// The strip's pieces in the skin atlas.
struct AtlasPiece {
    int x, y, w, h;
};
constexpr AtlasPiece kRowBar{549, 272, 3, 37};
constexpr AtlasPiece kRowBarTall{549, 272, 3, 39};
constexpr AtlasPiece kSeparator{504, 308, 48, 1};
constexpr AtlasPiece kSeparatorTall{504, 308, 48, 3};
constexpr AtlasPiece kRangeBar{555, 272, 2, 37};
constexpr AtlasPiece kRangeBarFoot{555, 309, 2, 2};  // under the two tall rows
constexpr AtlasPiece kStartCap{640, 291, 48, 18};
constexpr AtlasPiece kEndCap{640, 311, 48, 18};
constexpr AtlasPiece kStartMarker{562, 264, 24, 15};
constexpr AtlasPiece kStartMarkerDragged{562, 292, 24, 15};
constexpr AtlasPiece kEndMarker{562, 281, 24, 14};
constexpr AtlasPiece kEndMarkerDragged{562, 308, 24, 14};
constexpr AtlasPiece kSecondTick{684, 285, 4, 3};
constexpr AtlasPiece kCurrentMark{640, 265, 48, 16};

constexpr uint8_t kPanelFill = 8;
constexpr int kRowBarX = 45;
constexpr int kMarkerZone = 10;  // rows from a marker's top that take its press
constexpr int kMarkerPressMaxX = 32;
constexpr int kScrollUpBelow = 48;
constexpr int kScrollDownAbove = 552;
constexpr int kCopyScrollDownAbove = 579;

// Draws a piece at screen (x, y) into the strip's own rectangle, so nothing reaches the bars.
void drawPiece(Picture& skin, const Surface& strip, const AtlasPiece& piece, int x, int y,
               int height = -1) {
    skin.setPosition(x, y - kStripTopY);
    skin.drawPartOn(strip, piece.x, piece.y, piece.w, height < 0 ? piece.h : height);
}

bool inZone(int32_t markerY, int y) {
    return markerY != kStripNotShown && markerY <= y && y < markerY + kMarkerZone;
}

}  // namespace

StripFrames Application::stripFrames() const {
    const LayerRecord& l = document.layer(document.currentLayer());
    return StripFrames{static_cast<int32_t>(l.first), static_cast<int32_t>(l.last),
                       static_cast<int32_t>(l.rangeStart), static_cast<int32_t>(l.rangeEnd),
                       static_cast<int32_t>(document.currentFrame())};
}

void Application::updateFrameStrip() {
    if (desk.guiHidden) {
        // Nothing is drawn, and the strip is painted whole when it shows again.
        desk.panelsShown.strip.invalidate();
        g_stripPenWasDown = g_mouseButton;
        return;
    }
    const StripLayout strip = layoutStrip(stripFrames(), desk.stripTop, playback.framesPerSecond());
    paintFrameStrip(strip);
    // The strip takes the pen on the desk only: the dialogs and jobs that show it have the
    // pen to themselves.
    if (screenMode == ModeDesk) handleStripPen(strip);
    g_stripPenWasDown = g_mouseButton;
}

void Application::paintFrameStrip(const StripLayout& strip) {
    const LayerRecord& l = document.layer();
    const StripFrames frames = stripFrames();
    StripSignature now;
    std::memset(&now, 0, sizeof now);
    now.layer = document.currentLayer();
    now.top = strip.top;
    now.frames = frames;
    now.draggedMarker =
        tool.rangeDragState == RangeDragStripStart || tool.rangeDragState == RangeDragStripEnd
            ? tool.rangeDragState
            : RangeDragNone;
    now.framesPerSecond = playback.framesPerSecond();
    for (int k = 0; k < kStripRows; ++k) {
        const int32_t frame = strip.rows[k].frame;
        if (frame < frames.first || frame > frames.last) continue;
        const FrameBuffer* thumbnail = l.thumbnail[frame];
        now.rows[k].thumbnail = thumbnail;
        now.rows[k].serial = thumbnail != nullptr ? thumbnail->contentSerial() : 0;
        now.rows[k].cloneFlag = l.cloneFlag[frame];
        now.rows[k].showsLive =
            document.isCloneRun(static_cast<uint32_t>(frame), document.currentFrame()) ? 1 : 0;
    }
    StripShown& shown = desk.panelsShown.strip;
    // The live thumbnail changes in place while the animator draws.
    if (std::memcmp(shown.liveThumbnail, document.liveThumbnail(), kThumbBytes) != 0) {
        std::memcpy(shown.liveThumbnail, document.liveThumbnail(), kThumbBytes);
        shown.invalidate();
    }
    if (!shown.needsPaint(now)) return;
    drawFrameStrip(strip);
}

void Application::drawFrameStrip(const StripLayout& strip) {
    if (skin() == nullptr) return;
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
    Picture& atlas = *skin();
    const LayerRecord& l = document.layer();
    const StripFrames frames = stripFrames();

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
        const bool inRange = l.inRange(static_cast<uint32_t>(frame));
        if (tall) {
            drawStripThumbnail(static_cast<uint32_t>(frame), 0, y, 0, kStripWidth, kStripTopY,
                               kStripBottomY);
            drawPiece(atlas, area, kRowBarTall, kRowBarX, y);
            drawPiece(atlas, area, kSeparatorTall, 0, y + 36);
            if (inRange) {
                drawPiece(atlas, area, kRangeBar, 0, y);
                drawPiece(atlas, area, kRangeBarFoot, 0, y + kStripRowHeight);
            }
        } else {
            drawPiece(atlas, area, kRowBar, kRowBarX, y);
            if (y + kStripRowHeight <= kStripBottomY) drawPiece(atlas, area, kSeparator, 0, y + 36);
            drawStripThumbnail(static_cast<uint32_t>(frame), 0, y, 0, kStripWidth, kStripTopY,
                               kStripBottomY);
            if (inRange) drawPiece(atlas, area, kRangeBar, 0, y);
        }
    }

    if (strip.startCapY != kStripNotShown) drawPiece(atlas, area, kStartCap, 0, strip.startCapY);
    if (strip.endCapY != kStripNotShown) drawPiece(atlas, area, kEndCap, 0, strip.endCapY);
    if (strip.startMarkerY != kStripNotShown) {
        if (tool.rangeDragState == RangeDragStripStart) {
            drawPiece(atlas, area, kStartMarkerDragged, 0, strip.startMarkerY + 1);
        } else {
            drawPiece(atlas, area, kStartMarker, 0, strip.startMarkerY);
        }
    }
    if (strip.endMarkerY != kStripNotShown && strip.endMarkerY < kStripBottomY - 2) {
        drawPiece(atlas, area,
                  tool.rangeDragState == RangeDragStripEnd ? kEndMarkerDragged : kEndMarker, 0,
                  strip.endMarkerY);
    }
    for (int i = 0; i < strip.tickCount; ++i)
        drawPiece(atlas, area, kSecondTick, 44, strip.tickTop[i]);
    if (strip.currentRowY != kStripNotShown)
        drawPiece(atlas, area, kCurrentMark, 0, strip.currentRowY + 10);
    g_screen.releasePixels();
}

// Makes a frame current as every frame change of the strip does: commit, decode, the whole
// canvas queued. A frame already current and unchanged is left as it is.
void Application::showStripFrame(int32_t frame, bool always) {
    if (!always && frame == static_cast<int32_t>(document.currentFrame())) return;
    showFrame(static_cast<uint32_t>(frame));
}

void Application::handleStripPen(const StripLayout& strip) {
    LayerRecord& l = document.layer();
    const int32_t first = static_cast<int32_t>(l.first);
    const int32_t last = static_cast<int32_t>(l.last);
    const bool down = g_mouseButton != 0;
    const bool wasDown = g_stripPenWasDown != 0;
    const bool fresh = down && !wasDown;
    const bool free = isPenFree();
    const int x = tool.penX;
    const int y = tool.penY;
    const bool inStrip = x < kStripWidth && kStripTopY <= y && y < kStripBottomY;
    const bool several = last > first;
    const bool onStartMarker = inZone(strip.startMarkerY, y);
    const bool onEndMarker = inZone(strip.endMarkerY, y);
    const int32_t top = strip.top;
    auto inLayer = [&](int32_t frame) { return first <= frame && frame <= last; };

    // The eraser end selects a range: from the pressed frame to the one under the pen.
    if ((g_penButtons & PenBitEraser) != 0) {
        if (fresh && tool.rangeDragState == RangeDragNone && tool.frameMarkerDrag == 0 && free &&
            inStrip && !onStartMarker && !onEndMarker) {
            const int32_t frame = frameAtStripPosition();
            if (inLayer(frame)) {
                tool.rangeDragState = RangeDragStripSelect;
                desk.stripTop = top;
                l.rangeStart = l.rangeEnd = static_cast<uint32_t>(frame);
                g_stripEraserAnchor = frame;
                showStripFrame(frame, false);
            }
        } else if (down && wasDown && tool.rangeDragState == RangeDragStripSelect && free &&
                   inStrip) {
            const int32_t frame = frameAtStripPosition();
            if (inLayer(frame)) {
                l.rangeStart = static_cast<uint32_t>(std::min(frame, g_stripEraserAnchor));
                l.rangeEnd = static_cast<uint32_t>(std::max(frame, g_stripEraserAnchor));
                showStripFrame(frame, false);
            }
        }
    }

    // A press on a range marker; the end marker wins where the two overlap. Any press here
    // freezes the strip.
    if (fresh && tool.rangeDragState == RangeDragNone && tool.frameMarkerDrag == 0 &&
        x <= kMarkerPressMaxX && kStripTopY <= y && y < kStripBottomY && free && several) {
        if (onStartMarker) tool.rangeDragState = RangeDragStripStart;
        if (onEndMarker) tool.rangeDragState = RangeDragStripEnd;
        desk.stripTop = top;
    }

    // Dragging a marker: the strip scrolls near its edges, the dragged end follows the pen
    // and pushes the other along, and the current frame follows the dragged end.
    if ((tool.rangeDragState == RangeDragStripStart || tool.rangeDragState == RangeDragStripEnd) &&
        free && down && desk.stripTop != kStripFollows && several) {
        desk.stripTop = autoScrollStrip(desk.stripTop, y, kScrollUpBelow, kScrollDownAbove,
                                        first - 1, last - 15);
        int32_t target = -1;
        if (strip.startCapY != kStripNotShown && y < strip.startCapY) {
            target = first;
        } else if (strip.endCapY != kStripNotShown && y > strip.endCapY) {
            target = last;
        } else {
            target = frameAtStripPosition();
        }
        if (target != -1) {
            target = std::clamp(target, first, last);
            if (tool.rangeDragState == RangeDragStripStart) {
                l.rangeStart = static_cast<uint32_t>(target);
                if (l.rangeEnd < l.rangeStart) l.rangeEnd = l.rangeStart;
                showStripFrame(static_cast<int32_t>(l.rangeStart), false);
            } else {
                l.rangeEnd = static_cast<uint32_t>(target);
                if (l.rangeEnd < l.rangeStart) l.rangeStart = l.rangeEnd;
                showStripFrame(static_cast<int32_t>(l.rangeEnd), false);
            }
        }
    }

    desk.xStripMode = 0;

    // A press new to the interface: a tap that selects on release, or the start of a copy
    // drag from the pressed frame's original.
    if (free && down && tool.penCaptured == 0 && inStrip && tool.rangeDragState == RangeDragNone) {
        const int32_t pressed = frameAtStripPosition();
        if (pressed != -1) {
            g_stripPressedRow = pressed;
            // The free slot below the last frame is no frame and has no clone flag to read.
            int32_t source = pressed;
            if (source <= last)
                while (source > first && l.cloneFlag[source] != 0) --source;
            g_stripSourceFrame = source;
            g_stripCopyArmed = inLayer(source) ? 1 : 0;
            g_stripLastFilled = pressed;
            desk.stripTop = top;
        }
    }

    // The eraser selection scrolls the strip near its edges.
    if (free && down && tool.penCaptured != 0 && inStrip &&
        tool.rangeDragState == RangeDragStripSelect && desk.stripTop != kStripFollows)
        desk.stripTop = autoScrollStrip(desk.stripTop, y, kScrollUpBelow, kScrollDownAbove,
                                        first - 8, last - 15);

    // The copy drag: every row the pen moves down over gets a copy of the source inserted.
    if (free && g_stripCopyArmed && down && tool.penCaptured != 0 && inStrip &&
        tool.rangeDragState == RangeDragNone) {
        const int32_t row = frameAtStripPosition();
        if (g_stripPressedRow != g_stripSourceFrame && desk.stripTop != kStripFollows)
            desk.stripTop = autoScrollStrip(desk.stripTop, y, kScrollUpBelow, kCopyScrollDownAbove,
                                            first - 8, last - 15);
        // Another row ends the tap; leaving the strip sideways keeps it pending (the pointer
        // may be read off the strip one step before the pen position that let this run).
        if (row != -1 && row != g_stripPressedRow) g_stripPressedRow = -1;
        if (row != -1) {
            if (g_stripLastFilled < row && g_stripSourceFrame <= g_stripLastFilled &&
                document.hasRoomFor(1)) {
                document.commitFrame();
                for (int32_t p = g_stripLastFilled; p < row && document.hasRoomFor(1); ++p)
                    if (!insertStripCopy(static_cast<uint32_t>(p),
                                         static_cast<uint32_t>(g_stripSourceFrame)))
                        break;
                clearUndoHistory();
                if (lightTable.on != 0) render.lightCacheFrame = kLightCacheInvalid;
                showStripFrame(std::min(row, static_cast<int32_t>(l.last)), true);
            }
            g_stripLastFilled = row;
        }
    }

    // The release of a press that stayed on its row selects that frame; below the last
    // frame that is the last frame.
    if (free && !down) {
        if (tool.penCaptured != 0 && g_stripPressedRow != -1) {
            const int32_t frame =
                std::clamp(std::min(g_stripPressedRow, static_cast<int32_t>(l.last)),
                           static_cast<int32_t>(l.first), static_cast<int32_t>(l.last));
            showStripFrame(frame, false);
        }
        g_stripPressedRow = -1;
    }

    // With the pen up the strip follows the current frame again.
    if (!down) {
        desk.stripTop = kStripFollows;
        g_stripCopyArmed = 0;
    }
}

// Slot p + 1 gets an independent copy of the source's drawing and thumbnail; the frames after
// it move down one slot and the range keeps covering the same drawings. The clones that follow
// the copy now repeat it, the nearest original before them, so no clone keeps pointing at
// buffers that the source's deletion would free.
bool Application::insertStripCopy(uint32_t p, uint32_t source) {
    LayerRecord& l = document.layer();
    uint8_t* scratchThumbnail = document.liveThumbnail() + kThumbBytes;
    l.drawing[source]->decode(document.decodeScratch(), kFrameBytes);
    l.thumbnail[source]->decode(scratchThumbnail, kThumbBytes);
    FrameBuffer* drawing = new (std::nothrow) FrameBuffer();
    FrameBuffer* thumbnail = new (std::nothrow) FrameBuffer();
    if (drawing == nullptr || thumbnail == nullptr) {
        delete drawing;
        delete thumbnail;
        return false;
    }
    drawing->encode(document.decodeScratch(), kFrameBytes);
    thumbnail->encode(scratchThumbnail, kThumbBytes);

    document.moveSlotsUp(p + 1, 1);
    if (p < l.rangeStart) ++l.rangeStart;
    if (p <= l.rangeEnd) ++l.rangeEnd;
    l.drawing[p + 1] = drawing;
    l.thumbnail[p + 1] = thumbnail;
    l.cloneFlag[p + 1] = 0;
    document.repointClonesAfter(p + 1);
    return true;
}
