// The bar's number field on plain values: what each key does, the four-character limit, and the
// accept and refuse rules of the frame rate, the frames and the frame count.

#include <gtest/gtest.h>

#include <cstring>

#include "engine/number_field.h"

namespace {

// One row of the key table: the code and shift state given to fieldKeyAction, the kind it must
// report, and the character, which is checked only for Append rows.
struct KeyCase {
    int code;
    bool shift;
    FieldKeyKind kind;
    char character;
};

// The rows cover the three control kinds, digits from two separate code ranges, letters with and
// without shift, and punctuation whose character changes with shift. The rest are codes that must
// give None, including gaps inside those ranges (202, 206), codes past them (211, 255) and -1.
TEST(NumberFieldKeys, EachKeyOfTheTableDoesItsPart) {
    const KeyCase cases[] = {
        {1, false, FieldKeyKind::Cancel, 0},
        {14, false, FieldKeyKind::Backspace, 0},
        {28, false, FieldKeyKind::Accept, 0},
        {2, false, FieldKeyKind::Append, '1'},
        {10, false, FieldKeyKind::Append, '9'},
        {11, false, FieldKeyKind::Append, '0'},
        {2, true, FieldKeyKind::Append, '1'},
        {199, false, FieldKeyKind::Append, '7'},
        {201, false, FieldKeyKind::Append, '9'},
        {203, false, FieldKeyKind::Append, '4'},
        {204, false, FieldKeyKind::Append, '5'},
        {205, false, FieldKeyKind::Append, '6'},
        {207, false, FieldKeyKind::Append, '1'},
        {209, false, FieldKeyKind::Append, '3'},
        {210, false, FieldKeyKind::Append, '0'},
        {16, false, FieldKeyKind::Append, 'q'},
        {25, true, FieldKeyKind::Append, 'P'},
        {30, false, FieldKeyKind::Append, 'a'},
        {38, true, FieldKeyKind::Append, 'L'},
        {44, false, FieldKeyKind::Append, 'z'},
        {50, false, FieldKeyKind::Append, 'm'},
        {43, false, FieldKeyKind::Append, '\\'},
        {52, false, FieldKeyKind::Append, '.'},
        {52, true, FieldKeyKind::Append, ':'},
        {53, false, FieldKeyKind::Append, '-'},
        {53, true, FieldKeyKind::Append, '_'},
        // Keys outside the table: none of them types anything.
        {0, false, FieldKeyKind::None, 0},
        {12, false, FieldKeyKind::None, 0},
        {26, false, FieldKeyKind::None, 0},
        {39, false, FieldKeyKind::None, 0},
        {42, false, FieldKeyKind::None, 0},
        {51, false, FieldKeyKind::None, 0},
        {57, false, FieldKeyKind::None, 0},
        {202, false, FieldKeyKind::None, 0},
        {206, false, FieldKeyKind::None, 0},
        {211, false, FieldKeyKind::None, 0},
        {255, false, FieldKeyKind::None, 0},
        {-1, false, FieldKeyKind::None, 0},
    };
    for (const KeyCase& c : cases) {
        // Packs code and shift into one traced number: code 52 with shift traces as 521, without
        // it as 520.
        SCOPED_TRACE(c.code * 10 + c.shift);
        const FieldKey key = fieldKeyAction(c.code, c.shift);
        EXPECT_EQ(c.kind, key.kind);
        // Non-Append rows carry character 0 only as filler, so the character is compared just
        // where the kind says a character is typed.
        if (c.kind == FieldKeyKind::Append) {
            EXPECT_EQ(c.character, key.character);
        }
    }
}

TEST(NumberFieldText, OpensWithOneBlankThatTheFirstCharacterReplacesAndKeepsFourCharacters) {
    InputField field{};
    // The first append replaces the opening blank rather than following it. With 4 as the fourth
    // argument, '5' is dropped after "1234" has filled the field.
    openInputField(field, 765, 591, 4, nullptr, nullptr, 1);
    EXPECT_STREQ(" ", field.text);
    // The saved copy starts equal to the text, a single blank.
    EXPECT_STREQ(" ", field.savedText);
    for (char c : {'1', '2', '3', '4', '5'}) appendInputChar(field, c);
    EXPECT_STREQ("1234", field.text);
    EXPECT_EQ(4, field.length);
}

// The field's own limit of 1000 is far above kInputTextSize, so only the buffer bound can stop
// these appends. Both a length at the buffer's last slot and a negative length must leave the
// length unchanged.
TEST(NumberFieldText, ALengthOutsideTheBufferWritesNothing) {
    InputField field{};
    openInputField(field, 0, 0, 1000, nullptr, nullptr, 1);
    field.length = kInputTextSize - 1;
    appendInputChar(field, 'x');
    EXPECT_EQ(kInputTextSize - 1, field.length);
    field.length = -3;
    appendInputChar(field, 'x');
    EXPECT_EQ(-3, field.length);
}

// Reading skips a leading blank, honours a sign and leading zeros, and stops at the first
// non-digit, so " 7x" gives 7. A leading letter ("x7") gives 0, and so does empty or blank text.
TEST(NumberFieldRules, TheTextIsReadAsTheRuntimeReadsANumber) {
    const struct {
        const char* text;
        int64_t value;
    } cases[] = {{"", 0},    {" ", 0},    {"12", 12},
                 {" 7x", 7}, {"x7", 0},   {"-12", -12},
                 {"+3", 3},  {"0009", 9}, {"99999999999999999999999", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Only the 23-digit text is longer than 20 characters, so it alone gets the looser
        // saturation check instead of an exact value.
        if (std::strlen(c.text) > 20) {
            // Far too many digits saturate instead of wrapping round.
            EXPECT_GT(readDecimal(c.text), 1000000000000LL);
        } else {
            EXPECT_EQ(c.value, readDecimal(c.text));
        }
    }
}

// Rates from 1 to 60, fractions included, are accepted. Blank, 0, 0.5, 61, negatives, nan and inf
// are refused. Parsing takes a number prefix, so "1e1" reads as 10 and "25x" as 25.
TEST(NumberFieldRules, FrameRateIsAcceptedFromOneToSixty) {
    const struct {
        const char* text;
        bool accepted;
        float value;
    } cases[] = {
        {" ", false, 0},  {"", false, 0},    {"0", false, 0},       {"0.5", false, 0},
        {"1", true, 1},   {"12", true, 12},  {"12.5", true, 12.5f}, {"60", true, 60},
        {"61", false, 0}, {"abc", false, 0}, {"nan", false, 0},     {"inf", false, 0},
        {"-5", false, 0}, {"1e1", true, 10}, {"25x", true, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        float value = -1;
        EXPECT_EQ(c.accepted, acceptedFrameRate(c.text, &value));
        EXPECT_EQ(c.accepted ? c.value : -1.0f, value);
    }
}

// Typed frames count from 1 and stored frames from 0, so in span 0..9 "1" yields 0, "10" yields 9
// and "11" is refused. In span 3..9, "3" would be frame 2, below low, so it is refused while "4"
// gives 3. A one-frame span (3..3) still accepts its frame.
TEST(NumberFieldRules, FramesAreTypedFromOneAndMustLieInTheirSpan) {
    // low and high are frames counted from 0: a range start, say, between first and range end.
    const struct {
        const char* text;
        uint32_t low, high;
        bool accepted;
        uint32_t frame;
    } cases[] = {
        {" ", 0, 9, false, 0},         {"0", 0, 9, false, 0},  {"1", 0, 9, true, 0},
        {"10", 0, 9, true, 9},         {"11", 0, 9, false, 0}, {"3", 3, 9, false, 0},
        {"4", 3, 9, true, 3},          {"4", 3, 3, true, 3},   {"-1", 0, 9, false, 0},
        {"-4", 0, 9, false, 0},        {"x3", 0, 9, false, 0}, {"3x", 0, 9, true, 2},
        {"9999", 0, 9998, true, 9998},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.low) + ".." +
                     std::to_string(c.high));
        // 12345 is a sentinel: a refused text must leave the output exactly as it was.
        uint32_t frame = 12345;
        EXPECT_EQ(c.accepted, acceptedFrame(c.text, c.low, c.high, &frame));
        EXPECT_EQ(c.accepted ? c.frame : 12345u, frame);
    }
}

// Blank, 0, unreadable text and the present count itself give Unchanged. Other counts from 1 to
// 9999 give Change, while 10000 and negatives give Refused. The output is written only on Change,
// which is why every other row expects 0.
TEST(NumberFieldRules, FrameCountUpTo9999ChangesTheCountAndZeroChangesNothing) {
    const struct {
        const char* text;
        uint32_t present;
        FrameCountEntry entry;
        uint32_t count;
    } cases[] = {
        {" ", 5, FrameCountEntry::Unchanged, 0},   {"0", 5, FrameCountEntry::Unchanged, 0},
        {"5", 5, FrameCountEntry::Unchanged, 0},   {"6", 5, FrameCountEntry::Change, 6},
        {"1", 5, FrameCountEntry::Change, 1},      {"9999", 1, FrameCountEntry::Change, 9999},
        {"10000", 1, FrameCountEntry::Refused, 0}, {"-1", 5, FrameCountEntry::Refused, 0},
        {"ab", 5, FrameCountEntry::Unchanged, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        uint32_t count = 0;
        EXPECT_EQ(c.entry, frameCountEntry(c.text, c.present, &count));
        EXPECT_EQ(c.count, count);
    }
}

}  // namespace

// The blink by the clock: 25 frames of a 60-a-second display shown, 26 hidden, in cycles of
// 850 ms, going on from the count the field started at, across the clock's wrap.
TEST(CaretBlink, FollowsTheClockFromTheCountItStartedAt) {
    // start is the clock reading in ms passed to start(). countAt is the expected cycle frame, and
    // nextChangeAfter is the expected next show/hide switch, counted from start.
    struct Case {
        uint32_t start;
        int32_t count;    // where the cycle goes on from
        uint32_t after;   // milliseconds after the start
        int32_t countAt;  // the frame of the cycle then
        uint32_t nextChangeAfter;
    };
    // Worked numbers from count 0: 25 frames at 60 a second last 416.67 ms, so the caret hides at
    // 417 ms. The 51-frame cycle wraps at 850 ms. The frame at 16 ms is 0 (16*60/1000 = 0.96) and
    // at 17 ms is 1 (1.02); at 849 ms it is 50 and at 850 ms back to 0.
    const Case cases[] = {
        {1000, 0, 0, 0, 417},
        {1000, 0, 16, 0, 417},
        {1000, 0, 17, 1, 417},
        {1000, 0, 416, 24, 417},
        {1000, 0, 417, 25, 850},
        {1000, 0, 849, 50, 850},
        {1000, 0, 850, 0, 850 + 417},
        {1000, 0, 850 * 1000 + 5, 0, 850 * 1000 + 417},
        // Going on from frame 24: the caret hides within a frame.
        {1000, 24, 0, 24, 17},
        {1000, 25, 0, 25, 850 - 417},
        {1000, 50, 0, 50, 16},
        // A count outside the cycle starts it anew.
        {1000, 51, 0, 0, 417},
        {1000, -3, 0, 0, 417},
        // Across the wrap of the 32-bit clock.
        {0xFFFFFF00u, 0, 417, 25, 850},
    };
    // The 0xFFFFFF00 row wraps the 32-bit clock before 417 ms pass, yet must still see 417 elapsed
    // ms, frame 25 and a switch at start + 850 ms.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " + " << c.after << " ms");
        CaretBlink blink;
        EXPECT_FALSE(blink.started());
        blink.start(c.start, c.count);
        EXPECT_TRUE(blink.started());
        const uint32_t now = c.start + c.after;
        EXPECT_EQ(c.countAt, blink.countAt(now));
        // Shown must agree with the frame: frames 0..24 show the caret and 25..50 hide it.
        EXPECT_EQ(c.countAt < 25, blink.shownAt(now));
        EXPECT_EQ(c.start + c.nextChangeAfter, blink.nextChangeAt(now));
        blink.stop();
        EXPECT_FALSE(blink.started());
    }
}
