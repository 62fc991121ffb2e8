/*
 * Checks the fixed-width texts shown in the file list: durations, frame counts, frame sizes, file
 * sizes, dates and sequence display names. Each formatter writes into a caller's buffer of a given
 * size, and the expected strings pin the padding exactly. Dates are checked from filled DateParts,
 * and from a write time converted by localDateOf with TZ forced to UTC and restored afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

#include "formats/entry_text.h"

namespace {

std::string duration(int32_t frames, float fps) {
    char text[kEntryTextSize];
    formatDuration(text, sizeof text, frames, fps);
    return text;
}

TEST(EntryText, Durations) {
    struct Case {
        int32_t frames;
        float fps;
        const char* text;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Worked examples: 9999 frames at 2 fps is 4999.5 s, or 1h 23m 19.50s. 7 frames at 3 fps is
    // 2.333 s, shown as 2.33. A rate of 0, -5 or 1e-30 plays at 1 fps, so 30 frames take 30 s. A
    // rate of 1000 plays at 60, so 120 frames take 2 s.
    const Case cases[] = {
        {25, 25.0f, "        ( 1.00s)"},
        {250, 12.5f, "        (20.00s)"},
        {750, 12.5f, "   ( 1m  0.00s)"},
        {1, 24.0f, "        ( 0.04s)"},
        {9999, 2.0f, "(1h 23m 19.50s)"},
        {7, 3.0f, "        ( 2.33s)"},
        // Rates the reader brings into 1..60: the duration at the rate it plays at.
        {30, 0.0f, "        (30.00s)"},
        {30, -5.0f, "        (30.00s)"},
        {120, 1000.0f, "        ( 2.00s)"},
        {120, 3.0e38f, "        ( 2.00s)"},
        {9999, 1e-30f, "(2h 46m 39.00s)"},
        // Rates the reader refuses.
        {120, inf, "(bad frame rate)"},
        {120, -inf, "(bad frame rate)"},
        {5, std::nanf(""), "(bad frame rate)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, duration(c.frames, c.fps)) << c.frames << " at " << c.fps;
}

TEST(EntryText, CountsSizesAndFrameSizes) {
    char text[kEntryTextSize];
    // The count is right-aligned in four places, and 1 takes the singular.
    formatFrameCount(text, sizeof text, 1);
    EXPECT_STREQ("   1 frame", text);
    formatFrameCount(text, sizeof text, 25);
    EXPECT_STREQ("  25 frames", text);
    formatFrameCount(text, sizeof text, 9999);
    EXPECT_STREQ("9999 frames", text);
    // Sizes the reader fits into 720 x 576, and those it refuses.
    const struct {
        int32_t width, height;
        const char* text;
    } frameSizes[] = {
        {360, 288, "(360 x 288)"},     {1, 1, "(1 x 1)"},
        {1920, 1000, "(1920 x 1000)"}, {0, 576, "(bad frame size)"},
        {720, -5, "(bad frame size)"}, {-1, -1, "(bad frame size)"},
        {1921, 1000, "(too large)"},   {65536, 65536, "(too large)"},
    };
    // The cases fix the edges: 1920 wide is shown and 1921 is too large. A side that is zero or
    // negative is a bad size.
    for (const auto& c : frameSizes) {
        formatFrameSize(text, sizeof text, c.width, c.height);
        EXPECT_STREQ(c.text, text) << c.width << " x " << c.height;
    }
    struct Case {
        uint32_t bytes;
        const char* text;
    };
    // Up to 1024 bytes stay in bytes. Above that, whole kilobytes rounded down, so 1025 and 2047
    // both show 1 Kb, and 0xFFFFFFFF, which is 4194303.99 Kb, shows 4194303.
    for (Case c :
         {Case{0, "           0 b"}, Case{1024, "        1024 b"}, Case{1025, "           1 Kb"},
          Case{2047, "           1 Kb"}, Case{0xFFFFFFFFu, "     4194303 Kb"}}) {
        formatFileSize(text, sizeof text, c.bytes);
        EXPECT_STREQ(c.text, text) << c.bytes;
    }
    // A small destination gets a cut, terminated text, never more than its size.
    char small[6] = "xxxxx";
    // Six bytes hold only the first five padding spaces and the terminator.
    formatFileSize(small, sizeof small, 1025);
    EXPECT_STREQ("     ", small);
}

TEST(EntryText, Dates) {
    char text[kEntryTextSize];
    DateParts parts;
    parts.day = 5;
    parts.month = 3;
    parts.year = 2024;
    parts.hour = 9;
    parts.minute = 7;
    formatDate(text, sizeof text, &parts);
    EXPECT_STREQ("05/03 2024 09:07", text);
    formatDate(text, sizeof text, nullptr);
    EXPECT_STREQ("N/A", text);

    // The local time of the write time.
    const char* saved = std::getenv("TZ");
    // The value is copied because setenv may invalidate the pointer getenv returned. UTC0 makes
    // local time equal UTC, so the expected strings hold whatever zone the machine is in.
    const std::string savedTz = saved != nullptr ? saved : "";
    setenv("TZ", "UTC0", 1);
    tzset();
    ASSERT_TRUE(localDateOf(1700000000, &parts));  // 14 November 2023, 22:13:20 UTC
    formatDate(text, sizeof text, &parts);
    EXPECT_STREQ("14/11 2023 22:13", text);
    // Time 0 is the epoch, midnight on 1 January 1970 in UTC.
    ASSERT_TRUE(localDateOf(0, &parts));
    formatDate(text, sizeof text, &parts);
    EXPECT_STREQ("01/01 1970 00:00", text);
    if (saved != nullptr) {
        setenv("TZ", savedTz.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

}  // namespace

namespace {

// In these cases the digits just before the last dot become "####" only when at least two
// characters come before them: "ab1" is changed, but "a1" and "x0012" are not. A name with no dot
// is left alone. Digits beyond four keep their leading ones, as shot12345 becoming shot1####
// shows.
TEST(EntryText, SequenceDisplayNames) {
    struct Case {
        const char* name;
        const char* shown;
    };
    const Case cases[] = {
        {"frame0012.tga", "frame####.tga"},
        {"shot12345.tga", "shot1####.tga"},
        {"a1.tga", "a1.tga"},
        {"ab1.tga", "ab####.tga"},
        {"walk.tga", "walk.tga"},
        {"12.tga", "12.tga"},
        {".0001", ".0001"},
        {"take7.v2.tga", "take7.v####.tga"},
        {"frame0012", "frame0012"},
        {"xy0012.", "xy####."},
        {"x0012.", "x0012."},
    };
    for (const Case& c : cases) {
        char shown[64] = "x";
        EXPECT_TRUE(sequenceDisplayName(c.name, shown, sizeof shown)) << c.name;
        EXPECT_STREQ(c.shown, shown) << c.name;
    }
    // A result that does not fit is refused whole.
    char small[10] = "x";
    EXPECT_FALSE(sequenceDisplayName("frame0012.tga", small, sizeof small));
    EXPECT_STREQ("", small);
}

}  // namespace
