#pragma once
// Overlays drawn over the canvas queue their rectangles on it in both lists, so that the next
// steps' repaints erase them from both display buffers.

#include "engine/surface.h"
#include "platform/gui_screen.h"

class CanvasDirtySink : public DirtySink {
public:
    explicit CanvasDirtySink(GuiScreen& canvas) : canvas_(canvas) {}
    void addDirtyRect(int x, int y, int width, int height) override {
        canvas_.addDirtyRect(x, y, width, height, true);
    }

private:
    GuiScreen& canvas_;
};
