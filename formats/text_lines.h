#pragma once
// Breaking a message into lines that fit a width, for the requester's error and alert pages,
// whose reasons are longer than the room beside the OK button: a reason that ran on in one line
// would pass under the button and out of the window.

#include <functional>
#include <string>
#include <vector>

// The width in pixels of a text as a font draws it.
using TextWidth = std::function<int(const std::string&)>;

// The text in at most maxLines lines, each no wider than maxWidth: broken at blanks where a line
// can end at one (the blanks at the break are dropped), else inside the word that does not fit
// on a line of its own. A text that needs more lines ends the last with "..." after what still
// fits. An empty text gives no lines.
std::vector<std::string> breakIntoLines(const std::string& text, int maxWidth, int maxLines,
                                        const TextWidth& widthOf);

// The text as it fits a width: whole when it fits, else as much of its beginning as fits with
// "..." after it (only what of "..." fits when not even that does). For a name in a column
// that must not run into the next one.
std::string fitToWidth(const std::string& text, int maxWidth, const TextWidth& widthOf);
