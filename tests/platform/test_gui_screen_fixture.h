#pragma once
// A GuiScreen that records what it is asked to redraw, with a skin that holds no pixels (the
// Screen is not open in these tests, so drawing does nothing), and a scripted pointer and key
// queue for its passes.

#include <deque>
#include <vector>

#include "platform/gui_screen.h"
#include "platform/picture.h"

class RecordingScreen : public GuiScreen {
public:
    RecordingScreen(int width = 800, int height = 600) : GuiScreen(width, height) {
        setSkin(&skin_picture);
    }
    void drawBackground(int x, int y, int w, int h) override {
        redrawn.push_back(DirtyRect{x, y, w, h});
    }

    Picture skin_picture;
    std::vector<DirtyRect> redrawn;
};

// The pointer and keys of a pass; keys queued here are taken one per popKey call, each with the
// character the keyboard layout gave for it (0: none known).
struct ScriptedInput {
    struct Press {
        int code;
        int32_t typed;
    };
    static std::deque<Press>& queue() {
        static std::deque<Press> keys;
        return keys;
    }
    static int popKey(int32_t* typed) {
        *typed = 0;
        if (queue().empty()) return 0;
        const Press press = queue().front();
        queue().pop_front();
        *typed = press.typed;
        return press.code;
    }

    ScriptedInput() { queue().clear(); }
    ~ScriptedInput() { queue().clear(); }

    // One pass with the pointer at (x, y) and the button as given.
    void pass(GuiScreen& screen, int x, int y, bool button, bool widgetsOnly = false) {
        WidgetInput input;
        input.mouseX = x;
        input.mouseY = y;
        input.mouseButton = button ? 1 : 0;
        input.popKey = &ScriptedInput::popKey;
        input.keyDown = keyDown;
        screen.processWidgets(widgetsOnly, input);
    }
    // Presses a key: it is down in the key table and queued.
    void key(int code, int32_t typed = 0) {
        keyDown[code] = 1;
        queue().push_back({code, typed});
    }

    uint8_t keyDown[256] = {};
};
