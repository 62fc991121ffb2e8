// The bottom bar: its numbers, its ruler with the markers, and the scrub of the sound.

#include "workspace/bottom_bar.h"

#include <algorithm>
#include <cstdio>

#include "engine/overlays.h"
#include "engine/pixel.h"
#include "platform/picture.h"
#include "platform/screen.h"
#include "workspace/desk.h"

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

void drawSprite(Picture& skin, const BarSprite& s) {
    skin.setPosition(s.x, s.y);
    skin.drawPart(atlasRect(s.piece));
}

// Ticks of palette index 14 (major) or 12 at (x, 590..592).
void drawRulerTick(int x, bool major) {
    uint8_t* pixels = g_screen.lockPixels();
    if (pixels == nullptr) return;
    if (x >= 0 && x < g_screen.width() && kTickTop + kTickRows <= g_screen.height()) {
        for (int y = kTickTop; y < kTickTop + kTickRows; ++y)
            pixels[y * g_screen.pitch() + x] = major ? kMajorTick : kMinorTick;
    }
    g_screen.releasePixels();
}

}  // namespace

void BottomBar::update(DeskContext& desk, const DeskPanels& panels) {
    const DeskFrames l = desk.frames();
    const int32_t pointerX = desk.input().x;
    const int32_t rangeDragState = desk.rangeDragState();
    const bool currentDragged = desk.frameMarkerDragged();
    const bool rangeDragged =
        rangeDragState == RangeDragRulerStart || rangeDragState == RangeDragRulerEnd;

    BottomBarShown now{};
    now.valid = 1;
    now.hidden = panels.interfaceHidden;
    now.frameCount = l.frameCount;
    now.rangeStart = l.rangeStart;
    now.rangeEnd = l.rangeEnd;
    now.current = l.current;
    now.framesPerSecond = l.framesPerSecond;
    now.editLayout = l.editLayout;
    now.lagging = l.lagging;
    now.currentDragged = currentDragged;
    now.rangeDragState = rangeDragged ? rangeDragState : RangeDragNone;
    now.pointerX =
        currentDragged || rangeDragged ? std::min(std::max(pointerX, kRulerLeft), kRulerRight) : 0;

    // The scrub follows the dragged marker whether or not the bar is drawn.
    if (currentDragged && !l.editLayout) {
        const DeskSound sound = desk.sound();
        const ScrubResult scrub =
            scrubStep(scrub_, l.current, sound.audible, sound.startFrame,
                      sound.audible ? sound.bytesPerSecond : 0, l.framesPerSecond);
        if (scrub.action == ScrubAction::Play)
            desk.playSoundFrom(static_cast<int32_t>(scrub.byteOffset));
        if (scrub.action == ScrubAction::Stop) desk.stopSound();
    }

    // An ended mode gave the bar's place back to the desk's background.
    if (desk.deskRepaintOverlapsRows(kBottomBarY, kBottomBarY + kBottomBarHeight))
        invalidatePanel(repaint_);
    if (!bottomBarNeedsDrawing(repaint_, now) || desk.skin() == nullptr) return;
    Picture& skin = *desk.skin();

    if (now.hidden) {
        fillScreenRect(g_screen.lockSurfaceView(), 0, kBottomBarY, kScreenWidth, kBottomBarHeight,
                       kDeskBackground);
        g_screen.releasePixels();
        return;
    }

    // The background. The top bar's is drawn with the top bar's contents, which repaint on
    // their own changes.
    skin.setPosition(0, kBottomBarY);
    skin.drawPart(atlasRect(AtlasBottomBar));

    // The numbers; the animator counts frames from 1.
    char text[32];
    std::snprintf(text, sizeof text, "%4i", static_cast<int>(now.frameCount));
    desk.drawText(text, kFrameCountX, kTextY);
    std::snprintf(text, sizeof text, "%4i", static_cast<int>(l.rangeStart + 1));
    desk.drawText(text, kRangeStartX, kTextY);
    std::snprintf(text, sizeof text, "%4i", static_cast<int>(l.rangeEnd + 1));
    desk.drawText(text, kRangeEndX, kTextY);
    std::snprintf(text, sizeof text, "%4i", static_cast<int>(l.current + 1));
    desk.drawText(text, kCurrentFrameX, kTextY);
    std::snprintf(text, sizeof text, "%02.2f", static_cast<double>(l.framesPerSecond));
    desk.drawText(text, kFrameRateX, kTextY);

    // The layout sheet has no frames: no ruler.
    if (l.editLayout) {
        desk.drawText("Edit Layout Sheet", 356, kTextY);
        return;
    }

    // Playback falls behind: a box over the frame rate says so.
    if (l.lagging) {
        fillScreenRect(g_screen.lockSurfaceView(), 762, 590, 36, 10, kLagColour);
        g_screen.releasePixels();
    }

    // The ruler.
    forEachRulerMark(now.frameCount, [&desk](const RulerMark& mark) {
        if (mark.tick) drawRulerTick(mark.x, mark.major);
        if (mark.label) {
            char number[16];
            std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(mark.number));
            desk.drawDigits(number, mark.labelX, kLabelY);
        }
    });

    // The markers, at the pointer while dragged.
    RulerMarkerInput markers{};
    markers.frameCount = now.frameCount;
    markers.current = l.current - l.first;
    markers.rangeStart = l.rangeStart - l.first;
    markers.rangeEnd = l.rangeEnd - l.first;
    markers.currentDragged = currentDragged;
    markers.rangeDragState = now.rangeDragState;
    markers.pointerX = pointerX;
    drawSprite(skin, currentFrameMarker(markers));
    drawSprite(skin, rangeStartMarker(markers));
    drawSprite(skin, rangeEndMarker(markers));
}
