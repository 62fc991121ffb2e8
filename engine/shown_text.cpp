/*
 * Rewrites each byte that has no glyph, in place; a null text is ignored.
 */
#include "engine/shown_text.h"

void showGlyphlessAsPlaceholder(char* text) {
    if (text == nullptr) return;
    for (char* p = text; *p != '\0'; ++p)
        if (!fontHasGlyph(*p)) *p = kGlyphPlaceholder;
}
