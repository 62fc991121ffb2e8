/*
 * Turns the raw numbers of a file row into the requester's fixed-width column texts, each written
 * by snprintf within the caller's size. Duration and frame size ask the loader's own checks,
 * loadedFrameRate and frameSizeFault, so a row shows what Load will make of the file; a write time
 * goes through localDateOf into DateParts before formatDate prints it.
 */
#include "formats/entry_text.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "formats/animation_file.h"

void formatFrameCount(char* destination, int size, int32_t frames) {
    if (frames == 1) {
        std::snprintf(destination, size, "   1 frame");
    } else {
        std::snprintf(destination, size, "%4i frames", static_cast<int>(frames));
    }
}

void formatDuration(char* destination, int size, int32_t frames, float fps) {
    // The rate a loaded animation plays at: a rate of 0, below 0 or beyond any sense shows the
    // duration the animation will have.
    float rate;
    if (!loadedFrameRate(fps, &rate)) {
        std::snprintf(destination, size, "(bad frame rate)");
        return;
    }
    // d is the playing time in seconds, and each part truncates it on its own: 3725.5 s gives 1 h,
    // 62 % 60 = 2 m, 3725 % 60 = 5 s and 372550 % 100 = 50 hundredths.
    const double d = frames / static_cast<double>(rate);
    // Every part in 64 bits: 9999 frames at 1 a second are far inside, and so is any int32.
    const long long hours = static_cast<long long>(d * (1.0 / 3600.0));
    const long long minutes = static_cast<long long>(d * (1.0 / 60.0)) % 60;
    const long long seconds = static_cast<long long>(d) % 60;
    const long long hundredths = static_cast<long long>(d * 100.0) % 100;
    if (hours > 0) {
        std::snprintf(destination, size, "(%1lldh %2lldm %2lld.%02llds)", hours, minutes, seconds,
                      hundredths);
    } else if (minutes > 0) {
        std::snprintf(destination, size, "   (%2lldm %2lld.%02llds)", minutes, seconds, hundredths);
    } else {
        std::snprintf(destination, size, "        (%2lld.%02llds)", seconds, hundredths);
    }
}

void formatFrameSize(char* destination, int size, int32_t width, int32_t height) {
    // Every fault other than FrameTooLarge shows as a bad frame size.
    switch (frameSizeFault(width, height)) {
        case AnimationFault::None:
            std::snprintf(destination, size, "(%i x %i)", static_cast<int>(width),
                          static_cast<int>(height));
            return;
        case AnimationFault::FrameTooLarge:
            std::snprintf(destination, size, "(too large)");
            return;
        default:
            std::snprintf(destination, size, "(bad frame size)");
            return;
    }
}

void formatFileSize(char* destination, int size, uint32_t bytes) {
    // Exactly 1024 still shows in bytes; from 1025 the shift drops the remainder, so 1025 and 2047
    // both show as 1 Kb.
    if (bytes <= 1024) {
        std::snprintf(destination, size, "%12i b", static_cast<int>(bytes));
    } else {
        std::snprintf(destination, size, "%12i Kb", static_cast<int>(bytes >> 10));
    }
}

bool localDateOf(int32_t writeTime, DateParts* parts) {
    const std::time_t t = writeTime;
    // The program's one thread converts times: the shared result of localtime is safe here.
    const std::tm* local = std::localtime(&t);
    if (local == nullptr) return false;
    parts->day = local->tm_mday;
    // tm_mon counts from 0 and tm_year from 1900, hence the two offsets.
    parts->month = local->tm_mon + 1;
    parts->year = local->tm_year + 1900;
    parts->hour = local->tm_hour;
    parts->minute = local->tm_min;
    return true;
}

void formatDate(char* destination, int size, const DateParts* parts) {
    if (parts == nullptr) {
        std::snprintf(destination, size, "N/A");
        return;
    }
    std::snprintf(destination, size, "%02i/%02i %04i %02i:%02i", parts->day, parts->month,
                  parts->year, parts->hour, parts->minute);
}

bool sequenceDisplayName(const char* name, char* destination, int size) {
    // With no room at all nothing is written, not even the terminator.
    if (size <= 0) return false;
    destination[0] = '\0';
    const size_t length = std::strlen(name);
    const char* dot = std::strrchr(name, '.');
    size_t runStart = length;
    // A dot in first place leaves the name whole; otherwise the walk left of the dot takes at most
    // 4 digits.
    if (dot != nullptr && dot != name) {
        const size_t at = static_cast<size_t>(dot - name);
        runStart = at;
        while (runStart > 0 && at - runStart < 4 && name[runStart - 1] >= '0' &&
               name[runStart - 1] <= '9')
            --runStart;
        // For frame0012.tga the run starts at 5, leaving "frame" before it; for a1.tga it would
        // start at 1, below 2, so the name stays as it is.
        if (runStart == at || runStart < 2) runStart = length;  // no run, or too little before it
    }
    const int written = runStart == length
                            ? std::snprintf(destination, size, "%s", name)
                            : std::snprintf(destination, size, "%.*s####.%s",
                                            static_cast<int>(runStart), name, dot + 1);
    // snprintf gives the length it wanted, so a result of size or more means the text was cut.
    if (written < 0 || written >= size) {
        destination[0] = '\0';
        return false;
    }
    return true;
}
