#include "engine/key_bindings.h"

#include "app/application.h"
#include "app/desk_workspace.h"
#include "platform/input.h"
#include "platform/keyboard.h"

namespace {

// The binding rows' actions on the Application and the input record.
class ApplicationKeyActions : public KeyBindingActions {
public:
    explicit ApplicationKeyActions(Application& app) : app_(app) {}

    int32_t executeCommand(int32_t id, int32_t option) override {
        app_.executeCommand(id, option);
        return app_.screenMode;
    }

    void setToolIdle() override { app_.tool.state = ToolIdle; }

    void toggleUserMenu(int32_t index) override { app_.toggleUserMenu(index); }

    // The integer pointer and the smoothed pen position move alike, so that the next stroke
    // segment starts from the nudged point.
    void movePointer(int32_t dx, int32_t dy) override {
        InputRecord& input = app_.input();
        input.x += dx;
        input.y += dy;
        input.exactX += dx;
        input.exactY += dy;
    }

    // The sheet being drawn on: the layout while it is edited, else the work sheet. A pointer
    // that is not over a sheet pixel changes nothing.
    void pickShade() override {
        const uint8_t* sheet =
            app_.document.editLayout() ? app_.document.layoutSheet() : app_.document.workFrame();
        uint32_t shade = 0;
        if (shadeAtCanvas(sheet, app_.input().x - kCanvasX, app_.input().y - kCanvasY, &shade)) {
            app_.tool.penSettings.penShade = shade;
        }
    }

private:
    Application& app_;
};

}  // namespace

void Application::handleShortcutKeys() {
    KeyBindingState state{};
    state.screenMode = screenMode;
    state.frameCount = document.layer().frameCount();
    state.penOverCanvas = tool.penOverCanvas != 0;
    state.pointerX = input().x;
    state.pointerY = input().y;
    ApplicationKeyActions actions(*this);
    const KeyBindingResult result = runKeyBindings(input().keys.down, state, actions);
    cutout.showAtOrigin = result.showCutoutAtOrigin ? 1 : 0;
}
