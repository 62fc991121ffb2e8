#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/text_lines.h"

namespace {

// Every character 7 pixels wide but the blank, 3.
int width(const std::string& text) {
    int w = 0;
    for (char c : text) w += c == ' ' ? 3 : 7;
    return w;
}

TEST(TextLines, BreakAtBlanksInsideLongWordsAndShortenWhatIsLeft) {
    struct Case {
        const char* text;
        int maxWidth;
        int maxLines;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", 100, 4, {}},
        {"   ", 100, 4, {}},
        {"short", 100, 4, {"short"}},
        // "aaa bbb" is 45 wide: it fits 45 and the rest goes on.
        {"aaa bbb ccc", 45, 4, {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", 44, 4, {"aaa", "bbb", "ccc"}},
        // The blanks at a break are dropped, however many.
        {"aaa    bbb", 30, 4, {"aaa", "bbb"}},
        // A word wider than a line is cut where the line is full.
        {"c:\\a\\very\\long\\path", 35, 4, {"c:\\a\\", "very\\", "long\\", "path"}},
        {"x abcdefghij", 35, 4, {"x", "abcde", "fghij"}},
        // More than the lines hold: the last ends with "..." after what fits with it.
        {"one two three four five six", 35, 2, {"one", "tw..."}},
        {"aaaaa bbbbb ccccc ddddd", 35, 3, {"aaaaa", "bbbbb", "cc..."}},
        // A character wider than a line still moves the text on.
        {"ab", 5, 4, {"a", "b"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines =
            breakIntoLines(c.text, c.maxWidth, c.maxLines, width);
        EXPECT_EQ(c.lines, lines) << '"' << c.text << "\" in " << c.maxWidth;
        for (const std::string& line : lines) {
            if (line.size() > 1) {
                EXPECT_LE(width(line), c.maxWidth) << line;
            }
        }
    }
}

// A name fitted to a column: whole when it fits, else as much of its beginning as fits with
// "..." (7 pixels each here) after it, never wider than the column.
TEST(TextLines, FitToWidthEndsWhatDoesNotFitWithAnEllipsis) {
    const struct {
        const char* text;
        int maxWidth;
        const char* fitted;
    } cases[] = {
        {"walk.LMV", 56, "walk.LMV"},
        {"walk.LMV", 55, "walk..."},
        {"walkcycle_final.LMV", 70, "walkcyc..."},
        {"walk cycle.LMV", 56, "walk..."},  // no blank left before the ellipsis
        {"", 0, ""},
        {"abc", 20, ".."},  // not even the ellipsis fits: what of it does
        {"abcdef", 0, ""},
    };
    for (const auto& c : cases) {
        const std::string fitted = fitToWidth(c.text, c.maxWidth, width);
        EXPECT_EQ(c.fitted, fitted) << '"' << c.text << "\" in " << c.maxWidth;
        EXPECT_LE(width(fitted), c.maxWidth < 0 ? 0 : c.maxWidth);
    }
}

}  // namespace
