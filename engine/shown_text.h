#pragma once
// Text as the interface fonts can show it. The fonts have glyphs for the printable ASCII
// characters (codes 32 to 126) only, while a file or folder name may hold any other byte (a
// name in UTF-8 or Latin-1, a control character). Where such a name is shown, each of those
// bytes is drawn as a placeholder, so that the animator sees that something is there; the name
// itself is kept as it is and used as it is.

// The placeholder: a glyph of the fonts as wide as the blank that the fonts give every other
// byte, so a text measures the same with or without it.
constexpr char kGlyphPlaceholder = '?';

// Whether the fonts have a glyph for the byte.
constexpr bool fontHasGlyph(char c) {
    return static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) <= 126;
}

// Replaces, in place, every byte of a terminated text that the fonts have no glyph for with the
// placeholder.
void showGlyphlessAsPlaceholder(char* text);
