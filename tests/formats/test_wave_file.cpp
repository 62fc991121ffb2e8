// The WAVE chunk walk over files built here: the PCM forms that play, the chunk layouts real
// programs write, and every kind of file that must be refused, each with its reason.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "formats/wave_file.h"
#include "tests/formats/wave_builder.h"

using namespace wavetest;

namespace {

// Writes v little-endian over the four bytes at `at`, which must already exist since it indexes
// rather than appends. The pipe test uses it to overwrite the RIFF size that build() stored at
// offset 4.
void storeU32(std::vector<uint8_t>& file, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Counts up from `first`, wrapping modulo 256: bytesOf(3) is 1, 2, 3. With the default of 1, every
// data chunk built from it starts with byte 1, which the read test checks to prove where the
// reader stopped.
std::vector<uint8_t> bytesOf(size_t n, uint8_t first = 1) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(first + i);
    return v;
}

// A file the reader must accept, the format it should report, and the data length it should give.
struct GoodCase {
    const char* name;
    std::vector<uint8_t> file;
    FormatSpec format;
    uint32_t dataBytes;
};

std::vector<GoodCase> goodCases() {
    // With the builder's chunkBytes of 18, the extra-size field is written as 0. With 40, the
    // extensible record follows that field. With 61, that field says 43, the rest is filled with
    // 0xEE, and chunk() adds one zero pad byte because 61 is odd.
    const std::vector<uint8_t> d6 = bytesOf(6), d8 = bytesOf(8);
    FormatSpec extensible = pcm(16, 2, 48000);
    extensible.tag = 0xFFFE;
    extensible.chunkBytes = 40;
    FormatSpec withExtra = pcm(16, 1, 11025);
    withExtra.chunkBytes = 18;
    FormatSpec longFormat = pcm(8, 2, 32000);
    longFormat.chunkBytes = 61;  // longer than any format record, and odd: padded
    // The odd chunks without a pad byte must still be walked. In "odd LIST whose pad byte is not
    // 0", the LIST claims 7 bytes but carries 8 ('d' to 'k'), so a non-zero byte sits where the
    // pad goes. "odd data at the end" is 49 bytes long: the 12-byte head, 24 bytes of format, and
    // 8+5 bytes of data.
    std::vector<GoodCase> cases = {
        {"8-bit mono 22050", WaveBuilder().fmt(pcm(8, 1, 22050)).data(d6).build(), pcm(8, 1, 22050),
         6},
        {"16-bit stereo 44100", WaveBuilder().fmt(pcm(16, 2, 44100)).data(d8).build(),
         pcm(16, 2, 44100), 8},
        {"16-bit mono 8000", WaveBuilder().fmt(pcm(16, 1, 8000)).data(d6).build(), pcm(16, 1, 8000),
         6},
        {"8-bit stereo 96000", WaveBuilder().fmt(pcm(8, 2, 96000)).data(d6).build(),
         pcm(8, 2, 96000), 6},
        {"extensible PCM", WaveBuilder().fmt(extensible).data(d8).build(), extensible, 8},
        {"format with extra size", WaveBuilder().fmt(withExtra).data(d6).build(), withExtra, 6},
        {"format longer than its record", WaveBuilder().fmt(longFormat).data(d6).build(),
         longFormat, 6},
        {"LIST and fact before data",
         WaveBuilder()
             .fmt(pcm(16, 2, 22050))
             .chunk("fact", bytesOf(4))
             .chunk("LIST", bytesOf(26))
             .data(d8)
             .build(),
         pcm(16, 2, 22050), 8},
        {"odd LIST with its pad byte",
         WaveBuilder().fmt(pcm(8, 1, 22050)).chunk("LIST", bytesOf(7, 'd')).data(d6).build(),
         pcm(8, 1, 22050), 6},
        {"JUNK before the format",
         WaveBuilder().chunk("JUNK", bytesOf(28)).fmt(pcm(8, 1, 22050)).data(d6).build(),
         pcm(8, 1, 22050), 6},
        {"five other chunks",
         WaveBuilder()
             .fmt(pcm(8, 1, 22050))
             .chunk("aaaa", bytesOf(1))
             .chunk("bbbb", bytesOf(2))
             .chunk("cccc", {})
             .chunk("dddd", bytesOf(3))
             .chunk("eeee", bytesOf(4))
             .data(d6)
             .build(),
         pcm(8, 1, 22050), 6},
        {"odd LIST without its pad byte",
         WaveBuilder().fmt(pcm(8, 1, 22050)).chunk("LIST", bytesOf(7, 'd'), false).data(d6).build(),
         pcm(8, 1, 22050), 6},
        {"odd JUNK without its pad byte before the format",
         WaveBuilder().chunk("JUNK", bytesOf(3), false).fmt(pcm(16, 1, 8000)).data(d6).build(),
         pcm(16, 1, 8000), 6},
        {"odd chunk of an unknown kind without its pad byte",
         WaveBuilder()
             .fmt(pcm(8, 1, 22050))
             .chunk("abcd", bytesOf(5, 'a'), false)
             .chunk("efgh", bytesOf(1), false)
             .data(d6)
             .build(),
         pcm(8, 1, 22050), 6},
        {"odd LIST whose pad byte is not 0",
         WaveBuilder()
             .fmt(pcm(8, 1, 22050))
             .chunkClaiming("LIST", 7, bytesOf(8, 'd'), false)
             .data(d6)
             .build(),
         pcm(8, 1, 22050), 6},
        {"odd data at the end without a pad byte",
         WaveBuilder().fmt(pcm(8, 1, 22050)).chunk("data", bytesOf(5), false).build(),
         pcm(8, 1, 22050), 5},
        {"no data at all", WaveBuilder().fmt(pcm(16, 2, 44100)).data({}).build(), pcm(16, 2, 44100),
         0},
    };
    return cases;
}

TEST(WaveFile, ReadsTheFormatAndStopsAtTheData) {
    // Each good file must give Ok and the format it was built with, field by field.
    for (const GoodCase& c : goodCases()) {
        SCOPED_TRACE(c.name);
        MemoryReader in(c.file.data(), c.file.size());
        WaveHeader h{};
        ASSERT_EQ(WaveStatus::Ok, readWaveHeader(in, &h));
        EXPECT_EQ(c.format.tag, h.format.formatTag);
        EXPECT_EQ(c.format.channels, h.format.channels);
        EXPECT_EQ(c.format.rate, h.format.samplesPerSecond);
        EXPECT_EQ(c.format.bits, h.format.bitsPerSample);
        // The expected block align is worked out the way the builder works it out. 16-bit stereo
        // gives 2×16/8 = 4.
        EXPECT_EQ(c.format.channels * c.format.bits / 8u, h.format.blockAlign);
        EXPECT_EQ(c.dataBytes, h.dataBytes);
        // The reader is left on the first byte of the data.
        ASSERT_GE(in.remaining(), h.dataBytes);
        if (h.dataBytes > 0) {
            uint8_t first = 0;
            // The first data byte comes from bytesOf, so it reads 1 only if the reader stopped on
            // the data rather than on its header.
            ASSERT_EQ(1u, in.read(&first, 1));
            EXPECT_EQ(1, first);
        }
    }
}

// A data size far past the file is taken as "to the end of the file". With 4-byte frames, 11 bytes
// hold 2 whole frames, so dataBytes is 8. The reader still leaves all 11 bytes ahead of it.
TEST(WaveFile, ADataSizeLeftByAWriterToAPipeRunsToTheEndOfTheFile) {
    // 11 bytes of 16-bit stereo after the head: two whole frames and three bytes of a third.
    const std::vector<uint8_t> d11 = bytesOf(11);
    const struct {
        const char* name;
        uint32_t dataSize;
        bool list;
    } cases[] = {{"sox", 0x7FFFF000u, false},
                 {"ffmpeg, after its LIST", 0xFFFFFFFFu, true},
                 {"0x7FFFFFFF", 0x7FFFFFFFu, false}};
    // Each case claims a size larger than the file. The refused case below uses 0x7FFFEFFF, one
    // less than the sox value, to mark where a claimed size stops counting as a pipe's.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WaveBuilder b;
        b.fmt(pcm(16, 2, 44100));
        if (c.list) b.chunk("LIST", bytesOf(26));
        // The body is written without a pad byte so that the 11 bytes are the end of the file.
        std::vector<uint8_t> file = b.chunkClaiming("data", c.dataSize, d11, false).build();
        // The RIFF size is a placeholder as well.
        storeU32(file, 4, c.dataSize);
        MemoryReader in(file.data(), file.size());
        WaveHeader h{};
        ASSERT_EQ(WaveStatus::Ok, readWaveHeader(in, &h));
        EXPECT_EQ(8u, h.dataBytes);
        EXPECT_EQ(11u, in.remaining());
    }
}

// Each cut keeps the same buffer but shows the reader only the first `cut` bytes. A cut of 0 is an
// empty file.
TEST(WaveFile, EveryCutOfAGoodFileIsRefused) {
    // A file cut anywhere, even inside its data, never passes for a whole sound.
    for (const GoodCase& c : goodCases()) {
        SCOPED_TRACE(c.name);
        for (size_t cut = 0; cut < c.file.size(); ++cut) {
            // Only the pad byte after odd data may be missing: the sound is all there.
            if (cut + 1 == c.file.size() && (c.dataBytes & 1) && c.file.size() % 2 == 0) continue;
            MemoryReader in(c.file.data(), cut);
            WaveHeader h{};
            EXPECT_NE(WaveStatus::Ok, readWaveHeader(in, &h)) << "cut at " << cut;
        }
    }
}

// A file the reader must refuse, and the exact status it must refuse it with.
struct BadCase {
    const char* name;
    std::vector<uint8_t> file;
    WaveStatus status;
};

FormatSpec withTag(FormatSpec f, uint16_t tag) {
    f.tag = tag;
    return f;
}
// The builder writes subFormat into the extensible record. These cases show the reader going by
// it: 1 passes as PCM, 3 is FloatingPoint, and 0x55 is Compressed.
FormatSpec extensibleOf(FormatSpec f, uint16_t subFormat) {
    f.tag = 0xFFFE;
    f.chunkBytes = 40;
    f.subFormat = subFormat;
    return f;
}

TEST(WaveFile, RefusesWhatCannotBePlayedWithItsReason) {
    const std::vector<uint8_t> d8 = bytesOf(8);
    // A block align of 3 cannot hold a 16-bit stereo frame, which takes 4 bytes.
    FormatSpec badAlign = pcm(16, 2, 44100);
    badAlign.blockAlign = 3;
    // The builder writes the full 16-byte record and then resizes it to 14, which drops the bits
    // field.
    FormatSpec shortFormat = pcm(16, 2, 44100);
    shortFormat.chunkBytes = 14;
    // The tag says extensible, but the chunk stops at 24 bytes. The extra-size field reads 24−18 =
    // 6 and the rest is 0xEE filler.
    FormatSpec shortExtensible = extensibleOf(pcm(16, 2, 44100), 1);
    shortExtensible.chunkBytes = 24;
    // Changing the first byte spoils the "RIFF" id.
    std::vector<uint8_t> notRiff = WaveBuilder().fmt(pcm(8, 1, 22050)).data(d8).build();
    notRiff[0] = 'X';
    // Offset 8 holds the form type that the builder set to "WAVE".
    std::vector<uint8_t> notWave = WaveBuilder().fmt(pcm(8, 1, 22050)).data(d8).build();
    std::memcpy(notWave.data() + 8, "AVI ", 4);

    // An empty file is NotWave, while the 12-byte head alone is Truncated. Six unknown chunks give
    // TooManyChunks, where five were accepted among the good files. A data chunk claiming 9 bytes
    // with 8 present is DataPastEnd, but any other chunk running past the end is Truncated.
    const std::vector<BadCase> cases = {
        {"empty", {}, WaveStatus::NotWave},
        {"not RIFF", notRiff, WaveStatus::NotWave},
        {"RIFF but not WAVE", notWave, WaveStatus::NotWave},
        {"data before fmt", WaveBuilder().data(d8).fmt(pcm(8, 1, 22050)).build(),
         WaveStatus::NoFormatBeforeData},
        {"no chunks", WaveBuilder().build(), WaveStatus::Truncated},
        {"format but no data", WaveBuilder().fmt(pcm(8, 1, 22050)).build(), WaveStatus::Truncated},
        {"six other chunks",
         WaveBuilder()
             .fmt(pcm(8, 1, 22050))
             .chunk("aaaa", {})
             .chunk("bbbb", {})
             .chunk("cccc", {})
             .chunk("dddd", {})
             .chunk("eeee", {})
             .chunk("ffff", {})
             .data(d8)
             .build(),
         WaveStatus::TooManyChunks},
        {"data longer than the file",
         WaveBuilder().fmt(pcm(16, 2, 44100)).chunkClaiming("data", 9, d8).build(),
         WaveStatus::DataPastEnd},
        {"data just below the size a pipe leaves",
         WaveBuilder().fmt(pcm(16, 2, 44100)).chunkClaiming("data", 0x7FFFEFFFu, d8).build(),
         WaveStatus::DataPastEnd},
        {"chunk longer than the file",
         WaveBuilder()
             .fmt(pcm(8, 1, 22050))
             .chunkClaiming("LIST", 0x7FFFFFF0u, bytesOf(10))
             .data(d8)
             .build(),
         WaveStatus::Truncated},
        {"format longer than the file",
         WaveBuilder().chunkClaiming("fmt ", 1000, bytesOf(16)).build(), WaveStatus::Truncated},
        {"format of 14 bytes", WaveBuilder().fmt(shortFormat).data(d8).build(),
         WaveStatus::BadFormatChunk},
        {"extensible format too short", WaveBuilder().fmt(shortExtensible).data(d8).build(),
         WaveStatus::BadFormatChunk},
        {"block align not a frame", WaveBuilder().fmt(badAlign).data(d8).build(),
         WaveStatus::BadFormatChunk},
        {"32-bit float", WaveBuilder().fmt(withTag(pcm(32, 2, 44100), 3)).data(d8).build(),
         WaveStatus::FloatingPoint},
        {"extensible float", WaveBuilder().fmt(extensibleOf(pcm(32, 2, 44100), 3)).data(d8).build(),
         WaveStatus::FloatingPoint},
        {"MS ADPCM", WaveBuilder().fmt(withTag(pcm(4, 1, 22050), 2)).data(d8).build(),
         WaveStatus::Compressed},
        {"IMA ADPCM", WaveBuilder().fmt(withTag(pcm(4, 2, 22050), 0x11)).data(d8).build(),
         WaveStatus::Compressed},
        {"mu-law", WaveBuilder().fmt(withTag(pcm(8, 1, 8000), 7)).data(d8).build(),
         WaveStatus::Compressed},
        {"extensible of an unknown coding",
         WaveBuilder().fmt(extensibleOf(pcm(16, 2, 44100), 0x55)).data(d8).build(),
         WaveStatus::Compressed},
        {"24-bit PCM", WaveBuilder().fmt(pcm(24, 2, 44100)).data(bytesOf(12)).build(),
         WaveStatus::UnsupportedBits},
        {"extensible 24-bit PCM",
         WaveBuilder().fmt(extensibleOf(pcm(24, 2, 48000), 1)).data(bytesOf(12)).build(),
         WaveStatus::UnsupportedBits},
        {"32-bit PCM", WaveBuilder().fmt(pcm(32, 1, 44100)).data(d8).build(),
         WaveStatus::UnsupportedBits},
        {"12-bit PCM", WaveBuilder().fmt(pcm(12, 1, 44100)).data(d8).build(),
         WaveStatus::UnsupportedBits},
        {"three channels", WaveBuilder().fmt(pcm(16, 3, 44100)).data(bytesOf(12)).build(),
         WaveStatus::UnsupportedChannels},
        {"six channels extensible",
         WaveBuilder().fmt(extensibleOf(pcm(16, 6, 48000), 1)).data(bytesOf(12)).build(),
         WaveStatus::UnsupportedChannels},
        {"no channels", WaveBuilder().fmt(pcm(16, 0, 44100)).data(d8).build(),
         WaveStatus::UnsupportedChannels},
        {"rate 0", WaveBuilder().fmt(pcm(16, 1, 0)).data(d8).build(), WaveStatus::UnsupportedRate},
        {"rate of a million", WaveBuilder().fmt(pcm(16, 1, 1000000)).data(d8).build(),
         WaveStatus::UnsupportedRate},
    };
    // Each case must give exactly its status.
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryReader in(c.file.data(), c.file.size());
        WaveHeader h{};
        EXPECT_EQ(c.status, readWaveHeader(in, &h));
        // Each status must also have text of its own.
        EXPECT_STRNE("", waveStatusText(c.status));
    }
}

}  // namespace
