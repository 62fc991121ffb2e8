// The bottom bar under the canvas (y 588..599): the frame count, the range, the current frame
// and the frame rate as numbers, and between them the ruler of all frames with the current-frame
// marker and the two range markers. While the current-frame marker is dragged the loaded sound
// plays from the frame under it.
//
// The desk's step calls it every step, playback once per shown frame. It draws only when what
// it shows changed or its place was drawn over, twice then, once for each display buffer: an
// idle desk leaves the bar as it is on the screen.

#include <algorithm>
#include <cstdio>

#include "app/application.h"
#include "app/core/overlays.h"
#include "platform/input.h"
#include "platform/picture.h"
#include "platform/screen.h"
#include "platform/sound_sample.h"

namespace {

constexpr int kTextY = 591;
constexpr int kLabelY = 594;
constexpr int kTickTop = 590;
constexpr int kTickRows = 3;
constexpr uint8_t kMajorTick = 14;
constexpr uint8_t kMinorTick = 12;
constexpr uint8_t kLagColour = 19;
constexpr uint8_t kDeskBackground = 0;

// Where the five numbers stand, left to right.
constexpr int kFrameCountX = 38;
constexpr int kRangeStartX = 114;
constexpr int kRangeEndX = 147;
constexpr int kCurrentFrameX = 702;
constexpr int kFrameRateX = 765;

bool overlapsBar(const DirtyRect& r) {
    return r.w > 0 && r.h > 0 && r.y < kBottomBarY + kBottomBarHeight && r.y + r.h > kBottomBarY;
}

void drawSprite(Picture& skin, const BarSprite& s) {
    skin.setPosition(s.x, s.y);
    skin.drawPart(s.sourceX, s.sourceY, s.width, s.height);
}

}  // namespace

void Application::drawRulerTick(int x, bool major) {
    uint8_t* pixels = g_screen.lockPixels();
    if (pixels == nullptr) return;
    if (x >= 0 && x < g_screen.width() && kTickTop + kTickRows <= g_screen.height()) {
        for (int y = kTickTop; y < kTickTop + kTickRows; ++y)
            pixels[y * g_screen.pitch() + x] = major ? kMajorTick : kMinorTick;
    }
    g_screen.releasePixels();
}

void Application::drawBottomBar() {
    const LayerRecord& l = layer();
    const bool currentDragged = frameMarkerDrag != 0;
    const bool rangeDragged =
        rangeDragState == RangeDragRulerStart || rangeDragState == RangeDragRulerEnd;

    BottomBarShown now{};
    now.valid = 1;
    now.hidden = guiHidden != 0;
    now.frameCount = l.frameCount();
    now.rangeStart = l.rangeStart;
    now.rangeEnd = l.rangeEnd;
    now.current = currentFrame;
    now.framesPerSecond = framesPerSecond;
    now.editLayout = editLayout != 0;
    now.lagging = playbackLagging != 0;
    now.currentDragged = currentDragged;
    now.rangeDragState = rangeDragged ? rangeDragState : RangeDragNone;
    now.pointerX =
        currentDragged || rangeDragged ? std::min(std::max(g_mouseX, kRulerLeft), kRulerRight) : 0;

    // The scrub follows the dragged marker whether or not the bar is drawn.
    if (currentDragged && editLayout == 0) {
        const bool audible = sound != nullptr && soundMuted == 0;
        const ScrubResult scrub = scrubStep(bottomBarScrub, currentFrame, audible, soundStartFrame,
                                            audible ? sound->bytesPerSecond() : 0, framesPerSecond);
        if (scrub.action == ScrubAction::Play)
            sound->play(0, static_cast<int32_t>(scrub.byteOffset));
        if (scrub.action == ScrubAction::Stop) sound->stop();
    }

    // An ended mode gave the bar's place back to the desk's background.
    if (deskRepaintPasses > 0 && overlapsBar(deskRepaint)) invalidatePanel(bottomBarRepaint);
    if (!bottomBarNeedsDrawing(bottomBarRepaint, now) || skin == nullptr) return;

    if (now.hidden) {
        fillScreenRect(g_screen.lockSurfaceView(), 0, kBottomBarY, kScreenWidth, kBottomBarHeight,
                       kDeskBackground);
        g_screen.releasePixels();
        return;
    }

    // The background. The top bar's is drawn with the top bar's contents, which repaint on
    // their own changes.
    skin->setPosition(0, kBottomBarY);
    skin->drawPart(0, kBottomBarY, kScreenWidth, kBottomBarHeight);

    // The numbers; the animator counts frames from 1.
    char text[32];
    std::snprintf(text, sizeof text, "%4i", static_cast<int>(now.frameCount));
    drawText(text, kFrameCountX, kTextY);
    std::snprintf(text, sizeof text, "%4i", static_cast<int>(l.rangeStart + 1));
    drawText(text, kRangeStartX, kTextY);
    std::snprintf(text, sizeof text, "%4i", static_cast<int>(l.rangeEnd + 1));
    drawText(text, kRangeEndX, kTextY);
    std::snprintf(text, sizeof text, "%4i", static_cast<int>(currentFrame + 1));
    drawText(text, kCurrentFrameX, kTextY);
    std::snprintf(text, sizeof text, "%02.2f", static_cast<double>(framesPerSecond));
    drawText(text, kFrameRateX, kTextY);

    // The layout sheet has no frames: no ruler.
    if (editLayout != 0) {
        drawText("Edit Layout Sheet", 356, kTextY);
        return;
    }

    // Playback falls behind: a box over the frame rate says so.
    if (playbackLagging != 0) {
        fillScreenRect(g_screen.lockSurfaceView(), 762, 590, 36, 10, kLagColour);
        g_screen.releasePixels();
    }

    // The ruler.
    forEachRulerMark(now.frameCount, [this](const RulerMark& mark) {
        if (mark.tick) drawRulerTick(mark.x, mark.major);
        if (mark.label) {
            char number[16];
            std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(mark.number));
            drawDigits(number, mark.labelX, kLabelY);
        }
    });

    // The markers, at the pointer while dragged.
    RulerMarkerInput markers{};
    markers.frameCount = now.frameCount;
    markers.current = currentFrame - l.first;
    markers.rangeStart = l.rangeStart - l.first;
    markers.rangeEnd = l.rangeEnd - l.first;
    markers.currentDragged = currentDragged;
    markers.rangeDragState = now.rangeDragState;
    markers.pointerX = g_mouseX;
    drawSprite(*skin, currentFrameMarker(markers));
    drawSprite(*skin, rangeStartMarker(markers));
    drawSprite(*skin, rangeEndMarker(markers));
}
