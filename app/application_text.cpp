// The Application's text: the proportional font in its three renderings and the digit font,
// all drawn from Application::skin with the glyph metrics shared with the screens.

#include "app/application.h"
#include "platform/font.h"

void Application::drawText(const char* text, int x, int y) {
    if (skin() != nullptr) drawGlyphText(*skin(), g_appGlyphTable, text, x, y, kGlyphRowText);
}

void Application::drawLabelText(const char* text, int x, int y) {
    if (skin() != nullptr) drawGlyphText(*skin(), g_appGlyphTable, text, x, y, kGlyphRowLabel);
}

void Application::drawButtonText(const char* text, int x, int y) {
    if (skin() != nullptr) drawGlyphText(*skin(), g_appGlyphTable, text, x, y, kGlyphRowButton);
}

void Application::drawDigits(const char* text, int x, int y) {
    if (skin() != nullptr) drawDigitText(*skin(), text, x, y);
}

int Application::textWidth(const char* text) const { return measureText(g_appGlyphTable, text); }
