// The pass of processWidgets as the program runs it: the pointer from the input record, the
// keys from the keyboard queue and key table installed with setWidgetKeyboard.

#include "platform/gui_screen.h"
#include "platform/input.h"

namespace {

int (*g_widgetPopKey)(int32_t*) = nullptr;
uint8_t* g_widgetKeyDown = nullptr;

}  // namespace

void setWidgetKeyboard(int (*popKey)(int32_t*), uint8_t* keyDown) {
    g_widgetPopKey = popKey;
    g_widgetKeyDown = keyDown;
}

void GuiScreen::processWidgets(bool widgetsOnly) {
    WidgetInput input;
    input.mouseX = g_mouseX;
    input.mouseY = g_mouseY;
    input.mouseButton = g_mouseButton;
    input.popKey = g_widgetPopKey;
    input.keyDown = g_widgetKeyDown;
    processWidgets(widgetsOnly, input);
}
