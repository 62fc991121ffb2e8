// Checks a screenshot of the program's window for a text on the desk's bars: the text is drawn
// with the program's own font, from the interface picture the program draws from, into a blank
// sheet, and its ink is compared pixel for pixel with the black pixels of the shot at the same
// place (the fonts' ink is the interface's opaque black).
//   bartext <gui_92.raw> <shot.ppm> <x> <y> <text>
// An x written as r<n> places the text so that it ends at n (right-aligned, as the balloon of a
// tool-column icon places its name).
// Exit 0 when the shot shows exactly that ink there, 1 when it does not (both are printed),
// 2 when a file cannot be read. With --number after the text, the digits that follow the text
// are read and printed (exit 1 when the text is not there or no digit follows it).

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/picture.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr uint8_t kTextInk = 14;

std::vector<uint8_t> readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
}

// The shot's pixels as "is black", row by row; empty when it is no 800 x 600 P6 picture.
std::vector<bool> blackPixels(const std::vector<uint8_t>& ppm) {
    const std::string header = "P6\n800 600\n255\n";
    if (ppm.size() != header.size() + kWidth * kHeight * 3u ||
        std::string(ppm.begin(), ppm.begin() + header.size()) != header)
        return {};
    std::vector<bool> black(kWidth * kHeight);
    const uint8_t* rgb = ppm.data() + header.size();
    for (int i = 0; i < kWidth * kHeight; ++i)
        black[i] = rgb[3 * i] == 0 && rgb[3 * i + 1] == 0 && rgb[3 * i + 2] == 0;
    return black;
}

// Whether the shot shows exactly the ink of `text` drawn at (x, y), over the text's own box;
// what was wanted and what is shown go to the two strings.
bool showsText(Picture& skin, const std::vector<bool>& shot, const std::string& text, int x, int y,
               std::string* wanted, std::string* shown) {
    std::vector<uint8_t> sheet(kWidth * kHeight, 0);
    drawGlyphTextOn(Surface{sheet.data(), kWidth, kWidth, kHeight}, skin, g_appGlyphTable,
                    text.c_str(), x, y, kGlyphRowText);
    const int width = measureText(g_appGlyphTable, text.c_str());
    bool same = true;
    for (int j = y; j < y + kGlyphHeight && j < kHeight; ++j) {
        for (int i = x; i < x + width && i < kWidth; ++i) {
            const bool want = sheet[j * kWidth + i] == kTextInk;
            const bool has = shot[j * kWidth + i];
            same = same && want == has;
            if (wanted != nullptr) *wanted += want ? '#' : '.';
            if (shown != nullptr) *shown += has ? '#' : '.';
        }
        if (wanted != nullptr) *wanted += '\n';
        if (shown != nullptr) *shown += '\n';
    }
    return same;
}

// The digits shown after `prefix` at (x, y), read glyph by glyph: at each place the widest
// digit whose whole ink is there (a narrow glyph can match the first columns of a wide one).
std::string readNumber(Picture& skin, const std::vector<bool>& shot, const std::string& prefix,
                       int x, int y) {
    std::string known = prefix;
    for (;;) {
        int bestWidth = -1;
        char best = 0;
        for (char d = '0'; d <= '9'; ++d) {
            const std::string candidate = known + d;
            const int width = measureText(g_appGlyphTable, candidate.c_str());
            if (width > bestWidth && showsText(skin, shot, candidate, x, y, nullptr, nullptr)) {
                bestWidth = width;
                best = d;
            }
        }
        if (best == 0) return known.substr(prefix.size());
        known += best;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool reading = argc == 7 && std::string(argv[6]) == "--number";
    if (argc != 6 && !reading) {
        std::fprintf(stderr, "usage: bartext <gui_92.raw> <shot.ppm> <x> <y> <text> [--number]\n");
        return 2;
    }
    const std::vector<uint8_t> atlasFile = readFile(argv[1]);
    Picture skin;
    if (atlasFile.empty() || !skin.loadTargaFromMemory(atlasFile.data(), atlasFile.size())) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    const std::vector<bool> shot = blackPixels(readFile(argv[2]));
    if (shot.empty()) {
        std::fprintf(stderr, "%s is no 800 x 600 shot\n", argv[2]);
        return 2;
    }
    const char* text = argv[5];
    const bool rightAligned = argv[3][0] == 'r';
    const int x = rightAligned ? std::atoi(argv[3] + 1) - measureText(g_appGlyphTable, text)
                               : std::atoi(argv[3]);
    const int y = std::atoi(argv[4]);

    std::string wanted, shown;
    const bool same = showsText(skin, shot, text, x, y, &wanted, &shown);
    if (same && !reading) return 0;
    if (same) {
        const std::string number = readNumber(skin, shot, text, x, y);
        if (!number.empty()) {
            std::printf("%s\n", number.c_str());
            return 0;
        }
        std::printf("no digits after \"%s\" at (%d, %d)\n", text, x, y);
        return 1;
    }
    std::printf("wanted \"%s\" at (%d, %d):\n%sshown:\n%s", text, x, y, wanted.c_str(),
                shown.c_str());
    return 1;
}
