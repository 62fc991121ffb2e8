#pragma once
// Where the glyphs of the interface fonts lie in the skin picture. Shared by the text drawing
// code and by the generator that paints the glyphs into the skin, so both agree to the pixel.

#include <array>
#include <cstdint>

struct GlyphMetrics {
    int32_t atlasX;  // the glyph starts at skin column atlasX + 10
    int32_t width;   // also the advance: glyphs carry their own spacing
};

constexpr int kGlyphHeight = 8;
constexpr int kGlyphColumnOffset = 10;  // skin column of metrics x 0
// The three renderings of the proportional font: skin rows of their top glyph row.
constexpr int kGlyphRowText = 542;    // ordinary text, dark ink
constexpr int kGlyphRowLabel = 532;   // labels and help, dark ink of another hue
constexpr int kGlyphRowButton = 522;  // light ink for darker backdrops
// The fixed 4 x 5 digit font: code c (44..58, ',' to ':') at skin (5 (c - 44), 562).
constexpr int kDigitRow = 562;
constexpr int kDigitWidth = 4;
constexpr int kDigitHeight = 5;
constexpr int kDigitAdvance = 5;
constexpr int kDigitFirstCode = 44;
constexpr int kDigitLastCode = 58;

constexpr int kFirstGlyphCode = 32;
constexpr int kLastGlyphCode = 126;

// Widths of the characters 32 (blank) to 126 ('~'), in code order.
constexpr std::array<uint8_t, 95> kGlyphWidths = {
    7, 4, 6, 7, 7, 8, 8, 3,  4, 4, 8, 7, 3, 5,  3, 8,  // blank ! " # $ % & ' ( ) * + , - . /
    7, 7, 7, 7, 7, 7, 7, 7,  7, 7, 3, 3, 5, 5,  5, 7,  // 0-9 : ; < = > ?
    7, 8, 8, 6, 8, 7, 7, 8,  8, 3, 7, 7, 7, 11, 8, 8,  // @ A-O
    8, 8, 8, 8, 7, 8, 7, 11, 8, 8, 8, 4, 8, 4,  6, 5,  // P-Z [ \ ] ^ _
    3, 7, 7, 5, 7, 7, 4, 7,  7, 3, 4, 7, 3, 11, 7, 7,  // ` a-o
    7, 7, 5, 7, 4, 7, 7, 9,  8, 7, 7, 5, 9, 5,  6,     // p-z { | } ~
};

// One entry for every byte value: codes outside 32..126 take the blank's metrics, so a lookup
// indexed with an unsigned character can never leave the table.
constexpr std::array<GlyphMetrics, 256> makeGlyphTable() {
    std::array<GlyphMetrics, 256> table{};
    const GlyphMetrics blank{0, kGlyphWidths[0]};
    for (auto& entry : table) entry = blank;
    int32_t x = 8;  // '!' starts one column after the blank's cell and a spare column
    for (int code = kFirstGlyphCode + 1; code <= kLastGlyphCode; ++code) {
        const int32_t width = kGlyphWidths[code - kFirstGlyphCode];
        table[code] = GlyphMetrics{x, width};
        x += width;
    }
    return table;
}

constexpr std::array<GlyphMetrics, 256> kGlyphMetricsTable = makeGlyphTable();

static_assert(kGlyphMetricsTable['"'].atlasX == 12);
static_assert(kGlyphMetricsTable['0'].atlasX == 93);
static_assert(kGlyphMetricsTable['A'].atlasX == 198);
static_assert(kGlyphMetricsTable['a'].atlasX == 428);
static_assert(kGlyphMetricsTable['~'].atlasX == 615);
static_assert(kGlyphMetricsTable['~'].atlasX + kGlyphMetricsTable['~'].width == 621);
