#pragma once
// The texts of a file row: frame count, duration, frame size, write date and size, each in the
// fixed-width forms that line up in the requester's columns. Every function writes a
// terminated text into its destination and never more than size bytes.

#include <cstdint>

constexpr int kEntryTextSize = 32;  // room for every text below

// "   1 frame" or "%4i frames".
void formatFrameCount(char* destination, int size, int32_t frames);
// What Load will do with an animation's rate and frame size, by the loader's own rules
// (animation_file.h):
// "(%1ih %2im %2i.%02is)", "   (%2im %2i.%02is)" or "        (%2i.%02is)", the duration of
// playing at the rate the loaded animation will have (1..60 frames a second); "(bad frame
// rate)" for a rate the loader refuses.
void formatDuration(char* destination, int size, int32_t frames, float fps);
// "(%i x %i)" for a size the loader takes; "(bad frame size)" or "(too large)" for one it
// refuses.
void formatFrameSize(char* destination, int size, int32_t width, int32_t height);
// "%12i b" up to 1024 bytes, else "%12i Kb" with the size in whole kilobytes.
void formatFileSize(char* destination, int size, uint32_t bytes);

// A time broken into the parts the date shows.
struct DateParts {
    int day = 0, month = 0, year = 0, hour = 0, minute = 0;
};
// The local time of a write time; false when it cannot be converted.
bool localDateOf(int32_t writeTime, DateParts* parts);
// "%02i/%02i %04i %02i:%02i" (day, month, year, hour, minute), or "N/A" without parts.
void formatDate(char* destination, int size, const DateParts* parts);

// The display form of a numbered frame file's name: the last run of up to 4 digits before the
// last '.' becomes "####" (frame0012.tga shows as frame####.tga, shot12345.tga as
// shot1####.tga). A name without such a run, whose last '.' is its first character, or whose
// part before the run is shorter than 2 characters (a1.tga) is shown as it is. False, with the
// destination empty, when the result does not fit size bytes.
bool sequenceDisplayName(const char* name, char* destination, int size);
