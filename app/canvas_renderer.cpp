// The canvas repaint: the layout sheet, a composite of light-table neighbours or of the other
// visible layers, and the work sheet, copied onto the screen rectangle by rectangle. The
// composite is kept with what it was laid from (its sources: the frames laid, their contents'
// serials and the tables) and laid again for the whole canvas only when those sources differ
// from what it would be laid from now; partial redraws cost only the blits. Nothing that changes
// frames has to say so: a frame drawn on, undone, inserted, deleted or cloned, the range moved
// or a setting changed all change the sources. Both composites lay their frames from the ink
// blocks kept of the frames shown lately, reading a frame's packed runs only when it comes into
// view or changed; after a step that built one, the frames a step either way would bring into
// view are read ahead.

#include <algorithm>
#include <cstdint>

#include "app/application.h"
#include "engine/light_walk.h"
#include "platform/blitters.h"
#include "platform/screen.h"

namespace {

// From play mode 6 on (presentation playback) the desk is hidden and the canvas sits 8 pixels
// further left.
constexpr int32_t kFirstPresentationPlayMode = 6;
constexpr int kPresentationCanvasX = 40;
constexpr int kShowUnderLayoutOption = 4;  // "LIG4"

enum class BlitKind { Copy, Over };

struct CanvasBlit {
    const uint8_t* source = nullptr;
    BlitKind kind = BlitKind::Copy;
};

LightWalkLayer walkLayer(const LayerRecord& layer) {
    LightWalkLayer w;
    w.first = layer.first;
    w.last = layer.last;
    w.rangeStart = layer.rangeStart;
    w.rangeEnd = layer.rangeEnd;
    w.cloneFlag = layer.cloneFlag;
    return w;
}

// The other visible layers as the composite lays them, in layer order; returns their count.
int shownLayers(const Application& app, CompositeLayer (&shown)[kLayerCount]) {
    const bool inverse = app.view.inverseDisplay() != 0;
    int count = 0;
    for (int n = 0; n < kLayerCount; ++n) {
        const LayerRecord& l = app.document.layer(n);
        if (n == app.document.currentLayer() || l.visible == 0) continue;
        CompositeLayer& c = shown[count++];
        c.drawing = l.drawing;
        c.first = l.first;
        c.last = l.last;
        c.loops = l.loops != 0;
        if (l.redTint != 0)
            c.table = inverse ? app.lightTable.tables.layerLutRedInverse[n]
                              : app.lightTable.tables.layerLutRed[n];
        else
            c.table = inverse ? app.lightTable.tables.layerLutInverse[n]
                              : app.lightTable.tables.layerLut[n];
    }
    return count;
}

}  // namespace

void Application::drawBackground(int x, int y, int w, int h) {
    renderCanvas(x, y, w, h);
    document.updateThumbnailRect(static_cast<uint32_t>(x), static_cast<uint32_t>(y),
                                 static_cast<uint32_t>(w), static_cast<uint32_t>(h));
    // The floating user menus that this rectangle overlaps are marked for a redraw, so that
    // they are painted again over the fresh canvas.
    deskWorkspace().userMenusPaintedOver(deskPanels(), settings.userMenus, x + kCanvasX,
                                         y + kCanvasY, x + kCanvasX + w, y + kCanvasY + h);
}

CompositeSources Application::compositeSources() const {
    const LayerRecord& own = document.layer(document.currentLayer());
    // While the light is on, the other layers are not composed: both share one buffer.
    if (lightTable.on != 0)
        return lightCompositeSources(walkLayer(own), own.drawing, document.currentFrame(),
                                     lightTable.preset,
                                     LightWalkOptions::fromSwitches(settings.lightOptions),
                                     view.inverseDisplay() != 0 ? lightTable.tables.lightLutInverse
                                                                : lightTable.tables.lightLut,
                                     lightTable.tablesVersion);
    CompositeLayer shown[kLayerCount];
    const int otherLayers = shownLayers(*this, shown);
    if (otherLayers > 0)
        return layerCompositeSources(shown, otherLayers, document.currentFrame(),
                                     lightTable.tablesVersion);
    return CompositeSources{};
}

void Application::repaintCanvas() {
    // A progress job changes frames a step at a time; the canvas follows when it has ended.
    if (screenMode != ModeProgressJob) {
        const CompositeSources now = compositeSources();
        if (now != render.painted) {
            render.painted = now;
            redrawCanvas();
        }
    }
    processWidgets(false);
}

void Application::renderCanvas(int x, int y, int w, int h) {
    const uint32_t current = document.currentFrame();
    const LayerRecord& own = document.layer(document.currentLayer());

    CompositeLayer shown[kLayerCount];
    const int otherLayers = shownLayers(*this, shown);

    const CompositeSources sources = compositeSources();
    if (sources != render.composed) {
        if (sources.kind == CompositeKind::Light) {
            buildLightComposite(render.composite, walkLayer(own), own.drawing, current,
                                lightTable.preset,
                                LightWalkOptions::fromSwitches(settings.lightOptions),
                                view.inverseDisplay() != 0 ? lightTable.tables.lightLutInverse
                                                           : lightTable.tables.lightLut,
                                &render.inkBlocks);
            render.readAheadDue = true;
        } else if (sources.kind == CompositeKind::Layers) {
            buildLayerComposite(render.composite, shown, otherLayers, current, &render.inkBlocks);
            render.readAheadDue = true;
        }
        render.composed = sources;
        render.composedFrame = current;
    }
    // A composite laid anew for part of the canvas: the rest of it still shows the one before.
    if (sources != render.painted) {
        render.painted = sources;
        if (x > 0 || y > 0 || w < kFrameWidth || h < kFrameHeight) redrawCanvas();
    }

    // The blit order: the layout lies under the drawing when shown; while it is edited on the
    // desk the drawing lies under it, or is hidden.
    const bool compositeUsed = sources.kind != CompositeKind::None;
    CanvasBlit blits[3];
    int blitCount = 0;
    auto add = [&](const uint8_t* source, BlitKind kind) { blits[blitCount++] = {source, kind}; };
    if (document.editLayout() != 0 && screenMode == ModeDesk) {
        if (settings.lightOptions[kShowUnderLayoutOption] != 0) {
            if (compositeUsed) add(render.composite, BlitKind::Copy);
            add(document.workFrame(), compositeUsed ? BlitKind::Over : BlitKind::Copy);
            add(document.layoutSheet(), BlitKind::Over);
        } else {
            add(document.layoutSheet(), BlitKind::Copy);
        }
    } else if (document.showLayout() != 0) {
        add(document.layoutSheet(), BlitKind::Copy);
        if (compositeUsed) add(render.composite, BlitKind::Over);
        add(document.workFrame(), BlitKind::Over);
    } else if (compositeUsed) {
        add(render.composite, BlitKind::Copy);
        add(document.workFrame(), BlitKind::Over);
    } else {
        add(document.editLayout() != 0 ? document.layoutSheet() : document.workFrame(),
            BlitKind::Copy);
    }

    const Surface screen = g_screen.lockSurfaceView();
    if (!screen.valid()) return;
    const int64_t originX =
        playback.mode() >= kFirstPresentationPlayMode ? kPresentationCanvasX : kCanvasX;
    const int64_t originY = kCanvasY;
    // Clip to the canvas buffers and to the screen, in 64-bit so no sum can overflow.
    const int64_t left = std::max<int64_t>({x, 0, -originX});
    const int64_t top = std::max<int64_t>({y, 0, -originY});
    const int64_t right = std::min<int64_t>({int64_t{x} + w, kFrameWidth, screen.width - originX});
    const int64_t bottom =
        std::min<int64_t>({int64_t{y} + h, kFrameHeight, screen.height - originY});
    if (right > left && bottom > top) {
        const int width = static_cast<int>(right - left);
        const int rows = static_cast<int>(bottom - top);
        const int64_t sourceOffset = top * kFrameWidth + left;
        uint8_t* destination = screen.row(static_cast<int>(originY + top)) + originX + left;
        for (int i = 0; i < blitCount; ++i) {
            const uint8_t* source = blits[i].source + sourceOffset;
            if (blits[i].kind == BlitKind::Copy)
                blitCopy(source, destination, rows, width, kFrameWidth - width,
                         screen.pitch - width);
            else
                blitSkipBlank(source, destination, rows, width, kFrameWidth - width,
                              screen.pitch - width);
        }
    }
    g_screen.releasePixels();
}

void Application::readCompositesAhead() {
    if (!render.readAheadDue) return;
    render.readAheadDue = false;
    // Only for the composite of the frame that is current; the step may have moved on since.
    if (render.composedFrame != document.currentFrame() || render.composed != compositeSources())
        return;
    const int64_t current = document.currentFrame();
    // Stepping brings one new frame into view a step (a slot's or a layer's); reading it now,
    // in the rest after the flip, leaves the next step only the laying.
    if (render.composed.kind == CompositeKind::Light) {
        const LayerRecord& own = document.layer(document.currentLayer());
        const LightWalkOptions options = LightWalkOptions::fromSwitches(settings.lightOptions);
        for (const int64_t next : {current + 1, current - 1})
            readLightCompositeAhead(walkLayer(own), own.drawing, next, lightTable.preset, options,
                                    render.inkBlocks);
    } else if (render.composed.kind == CompositeKind::Layers) {
        CompositeLayer shown[kLayerCount];
        const int count = shownLayers(*this, shown);
        for (const int64_t next : {current + 1, current - 1})
            readLayerCompositeAhead(shown, count, next, render.inkBlocks);
    }
}
