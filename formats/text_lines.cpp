#include "formats/text_lines.h"

namespace {

constexpr const char* kEllipsis = "...";

size_t skipBlanks(const std::string& text, size_t at) {
    while (at < text.size() && text[at] == ' ') ++at;
    return at;
}

}  // namespace

std::vector<std::string> breakIntoLines(const std::string& text, int maxWidth, int maxLines,
                                        const TextWidth& widthOf) {
    std::vector<std::string> lines;
    size_t at = skipBlanks(text, 0);
    while (at < text.size() && static_cast<int>(lines.size()) < maxLines) {
        // The longest run from here that fits, and the last place in it where a blank follows.
        size_t fits = at;
        size_t lastBreak = at;
        for (size_t end = at + 1; end <= text.size(); ++end) {
            if (widthOf(text.substr(at, end - at)) > maxWidth) break;
            fits = end;
            if (end == text.size() || text[end] == ' ') lastBreak = end;
        }
        // Even one character too wide still makes a line, so the text always moves on.
        if (fits == at) fits = at + 1;
        const size_t end = fits == text.size() || lastBreak == at ? fits : lastBreak;
        size_t cut = end;
        while (cut > at && text[cut - 1] == ' ') --cut;
        lines.push_back(text.substr(at, cut - at));
        at = skipBlanks(text, end);
    }
    if (at < text.size() && !lines.empty()) {
        std::string& last = lines.back();
        while (!last.empty() && widthOf(last + kEllipsis) > maxWidth) last.pop_back();
        while (!last.empty() && last.back() == ' ') last.pop_back();
        last += kEllipsis;
    }
    return lines;
}

std::string fitToWidth(const std::string& text, int maxWidth, const TextWidth& widthOf) {
    if (widthOf(text) <= maxWidth) return text;
    // The widths of a text's beginnings grow with their length: the longest that fits with the
    // ellipsis is found by halves.
    size_t low = 0, high = text.size();  // the answer lies in low..high - 1
    while (high - low > 1) {
        const size_t middle = low + (high - low) / 2;
        if (widthOf(text.substr(0, middle) + kEllipsis) <= maxWidth) {
            low = middle;
        } else {
            high = middle;
        }
    }
    std::string fitted = text.substr(0, low);
    while (!fitted.empty() && fitted.back() == ' ') fitted.pop_back();
    fitted += kEllipsis;
    while (!fitted.empty() && widthOf(fitted) > maxWidth) fitted.pop_back();
    return fitted;
}
