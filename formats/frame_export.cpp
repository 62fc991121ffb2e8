/*
 * Puts together frame export file names and clamps and parses the frame numbers typed for an
 * export. exportFileName builds the name in a local buffer with the bounded helpers of
 * requester_paths.h and copies it out only when every piece fits.
 */
#include "formats/frame_export.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "formats/requester_paths.h"

bool exportFileName(char* destination, size_t capacity, const char* folder, const char* name,
                    int32_t digits, int64_t number, const char* type) {
    if (digits < 1) digits = 1;
    if (digits > 9) digits = 9;
    // The number alone goes through a format, and one of our own.
    char numberText[32];
    // Zero-padded to the width: number 12 at 4 digits gives 0012, while 12345 prints all five
    // digits.
    std::snprintf(numberText, sizeof numberText, "%0*lld", static_cast<int>(digits),
                  static_cast<long long>(number));
    char path[kRequesterTextBytes];
    if (!joinPath(path, sizeof path, folder, name) ||
        !appendBounded(path, sizeof path, numberText) || !appendBounded(path, sizeof path, ".") ||
        !appendBounded(path, sizeof path, type))
        return false;
    return copyBounded(destination, capacity, path);
}

int32_t numberingDigits(const char* line) {
    const size_t length = line != nullptr ? std::strlen(line) : 0;
    if (length < 1) return 1;
    return length > 9 ? 9 : static_cast<int32_t>(length);
}

int32_t exportFromFrame(int32_t typed, int32_t to) { return typed > to || typed < 1 ? 1 : typed; }

// With from 5 and last frame 40, typed 3 gives 5 and typed 99 gives 40.
int32_t exportToFrame(int32_t typed, int32_t from, int32_t lastFrame) {
    int32_t to = typed < from ? from : typed;
    return to > lastFrame ? lastFrame : to;
}

bool parseExportNumber(const char* text, int32_t* value) {
    if (text == nullptr) return false;
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    // errno catches strtol's own overflow; the int32 range check matters where long is wider.
    if (end == text || errno != 0 || parsed < INT32_MIN || parsed > INT32_MAX) return false;
    while (*end == ' ') ++end;
    // Trailing blanks pass, but any other text after the digits, as in 12a, rejects the field.
    if (*end != '\0') return false;
    *value = static_cast<int32_t>(parsed);
    return true;
}
