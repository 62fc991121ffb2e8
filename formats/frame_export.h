#pragma once
// The names and numbers of a frame export: one picture file per frame, named folder + name +
// number + "." + type, the number printed with leading zeros to the chosen width (and simply
// longer when it outgrows it). Names are put together piece by piece: nothing the animator types
// is ever used as a format.

#include <cstddef>
#include <cstdint>

// destination := folder + "\" (unless folder ends with one) + name + number (at least `digits`
// digits) + "." + type. False, destination untouched, when it does not fit.
bool exportFileName(char* destination, size_t capacity, const char* folder, const char* name,
                    int32_t digits, int64_t number, const char* type);

// The digits of a numbering line of the list ("####" 4, "###" 3, "##" 2): its length, 1..9.
int32_t numberingDigits(const char* line);

// The first frame typed: above `to` or below 1 it becomes 1.
int32_t exportFromFrame(int32_t typed, int32_t to);
// The last frame typed: below `from` it becomes from, then above the layer's last frame
// (1-based) it becomes that.
int32_t exportToFrame(int32_t typed, int32_t from, int32_t lastFrame);

// Parses a number field's text as a whole number; false (value untouched) when it is not one.
bool parseExportNumber(const char* text, int32_t* value);
