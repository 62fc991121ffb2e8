// The configuration file's bytes: the factory file chunk by chunk, a written file read back, the
// older layouts, "projects_path.cfg", and hostile files that must load clamped or be refused.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/byte_io.h"
#include "formats/config_file.h"

namespace {

// Offsets of the factory file's chunks: 8 bytes of head before each payload.
struct ChunkPlace {
    // The four-character chunk tag, compared with strcmp by payloadOf.
    const char* tag;
    size_t offset;
    // The length word as stored; for PEP0 and LIP0 it is one record's size, not the payload's.
    uint32_t lengthField;
};
// Each offset is the last one plus 8 bytes of head plus its payload: USM1 is at 8 + 8 + 616 = 632.
// PEP0's payload holds five 16-byte records, so LIP0 starts at 4100 + 8 + 80 = 4188 and LIG0 at
// 4188 + 8 + 5 × 128 = 4836; LIG5 ends at 4896 + 12 = 4908, the file's size.
constexpr ChunkPlace kFactoryChunks[] = {
    {"USM0", 8, 616},   {"USM1", 632, 616},   {"USM2", 1256, 616}, {"USM3", 1880, 616},
    {"UM08", 2504, 32}, {"UM10", 2544, 32},   {"UM16", 2584, 32},  {"MAM0", 2624, 32},
    {"MAM1", 2664, 32}, {"RII0", 2704, 1024}, {"SIF1", 3736, 4},   {"SIF2", 3748, 4},
    {"SFON", 3760, 4},  {"MMON", 3772, 4},    {"SCLE", 3784, 16},  {"SC08", 3808, 16},
    {"SC10", 3832, 16}, {"SC16", 3856, 16},   {"PTH0", 3880, 128}, {"PTH1", 4016, 64},
    {"BLWH", 4088, 4},  {"PEP0", 4100, 16},   {"LIP0", 4188, 128}, {"LIG0", 4836, 4},
    {"LIG1", 4848, 4},  {"LIG2", 4860, 4},    {"LIG3", 4872, 4},   {"LIG4", 4884, 4},
    {"LIG5", 4896, 4},
};

// Finds the chunk by tag and adds 8 to step over its head; an unknown tag fails the running test
// and returns 0.
size_t payloadOf(const char* tag) {
    for (const ChunkPlace& c : kFactoryChunks) {
        if (std::strcmp(c.tag, tag) == 0) return c.offset + 8;
    }
    ADD_FAILURE() << "no chunk " << tag;
    return 0;
}

// The word helpers do not check bounds: at + 4 must lie within the vector. Floats go through
// memcpy, so their bits, NaN payloads included, are kept exactly.
int32_t i32At(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<int32_t>(loadU32LE(b.data() + at));
}
void setI32(std::vector<uint8_t>& b, size_t at, int32_t v) {
    storeU32LE(b.data() + at, static_cast<uint32_t>(v));
}
void setF32(std::vector<uint8_t>& b, size_t at, float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    storeU32LE(b.data() + at, u);
}
float f32At(const std::vector<uint8_t>& b, size_t at) {
    const uint32_t u = loadU32LE(b.data() + at);
    float v;
    std::memcpy(&v, &u, 4);
    return v;
}

// A record unlike the factory one in every field, with every value inside its range.
ConfigSettings distinctSettings() {
    // Zeroing first gives every field a defined value before the loops fill them, which the
    // whole-record memcmp compares rely on.
    ConfigSettings s = {};
    // n runs on through all arrays, so neighbouring cells differ; cells and command lists take n %
    // 122, within the ids 0 to 121 the reader keeps.
    int32_t n = 1;
    for (ConfigUserMenu& m : s.userMenus) {
        // x in 100..599, y in 200..499, columns 1..15 and rows 1..10, inside the limits the
        // hostile test clamps to.
        m.x = 100 + n % 500;
        m.y = 200 + n % 300;
        m.columns = 1 + n % 15;
        m.rows = 1 + n % 10;
        for (auto& row : m.cells) {
            for (int32_t& cell : row) cell = n++ % 122;
        }
    }
    for (auto& set : s.menuPositions) {
        for (int32_t& v : set) v = 10 + n++ % 500;
    }
    for (auto& menu : s.markingMenus) {
        for (int32_t& v : menu) v = n++ % 122;
    }
    for (int32_t& v : s.toolColumn) v = n++ % 122;
    s.singleFunctions[0] = 41;
    s.singleFunctions[1] = 107;
    s.singleFunctionsOn = 1;
    s.markingMenusOn = 1;
    const int32_t scle[4] = {10, 790, 20, 580};
    std::memcpy(s.boardArea, scle, sizeof scle);
    const int32_t sets[3][4] = {{11, 21, 700, 500}, {1, 2, 3, 4}, {5, 6, 7, 8}};
    std::memcpy(s.boardAreaSets, sets, sizeof sets);
    // The root is set although a read never takes it; the read-back test copies it across before
    // comparing.
    std::strcpy(s.projectsRoot, "c:\\elsewhere\\");
    std::strcpy(s.projectName, "walk cycle");
    s.inverseDisplay = 1;
    for (int k = 0; k < kPenPresetCount; ++k)
        s.penPresets[k] = {k % 2, (k + 1) % 2, 10 + k, 40 - k};
    for (int k = 0; k < 5; ++k) {
        for (int i = 0; i < kLightSlots; ++i) {
            s.lightPresets[k].enabled[i] = (i + k) % 2;
            // Offsets from -8 to 3 and fades from 0 to 0.55 stay inside ±16 and 0..1, so the clamp
            // changes none of them.
            s.lightPresets[k].frameOffset[i] = i - 8 + k;
            s.lightPresets[k].fade[i] = 0.05f * static_cast<float>(i + k);
            s.lightPresets[k].inverseFade[i] = 0.5f;
        }
    }
    const int32_t options[5] = {1, 0, 1, 0, 1};
    std::memcpy(s.lightOptions, options, sizeof options);
    s.layoutTint = 77;
    return s;
}

// The tagged file written the plain way, value after value in the format's order: the twin that
// the writer is held to.
std::vector<uint8_t> plainTaggedFile(const ConfigSettings& s) {
    // Shares no code with the writer, so a layout slip in either one shows up as a byte
    // difference.
    std::vector<uint8_t> b;
    auto word = [&](int32_t v) {
        uint8_t w[4];
        storeU32LE(w, static_cast<uint32_t>(v));
        b.insert(b.end(), w, w + 4);
    };
    auto words = [&](const int32_t* v, int n) {
        for (int i = 0; i < n; ++i) word(v[i]);
    };
    auto floats = [&](const float* v, int n) {
        for (int i = 0; i < n; ++i) {
            int32_t bits;
            std::memcpy(&bits, &v[i], 4);
            word(bits);
        }
    };
    auto head = [&](const char* tag, int32_t length) {
        b.insert(b.end(), tag, tag + 4);
        word(length);
    };
    // At most size - 1 bytes of the text, then zeros to the end of the field.
    auto text = [&](const char* t, size_t size) {
        // strnlen stops at size - 1 even on a text with no terminator, and size - length zeros
        // follow, so every field ends in at least one zero: "walk cycle" in 64 bytes gives 10
        // bytes of text and 54 zeros.
        const size_t length = strnlen(t, size - 1);
        b.insert(b.end(), t, t + length);
        b.insert(b.end(), size - length, 0);
    };
    // The length word is written as 0 here and patched once the size is known.
    head("LMVC", 0);
    const char* menus[4] = {"USM0", "USM1", "USM2", "USM3"};
    for (int m = 0; m < 4; ++m) {
        const ConfigUserMenu& u = s.userMenus[m];
        head(menus[m], 616);
        const int32_t place[4] = {u.x, u.y, u.columns, u.rows};
        words(place, 4);
        // The 10 rows of 15 cells go out row by row as 150 words.
        words(&u.cells[0][0], 150);
    }
    const char* places[3] = {"UM08", "UM10", "UM16"};
    for (int i = 0; i < 3; ++i) {
        head(places[i], 32);
        words(s.menuPositions[i], 8);
    }
    head("MAM0", 32);
    words(s.markingMenus[0], 8);
    head("MAM1", 32);
    words(s.markingMenus[1], 8);
    head("RII0", 1024);
    words(s.toolColumn, 256);
    const char* singles[4] = {"SIF1", "SIF2", "SFON", "MMON"};
    const int32_t single[4] = {s.singleFunctions[0], s.singleFunctions[1], s.singleFunctionsOn,
                               s.markingMenusOn};
    for (int i = 0; i < 4; ++i) {
        head(singles[i], 4);
        word(single[i]);
    }
    head("SCLE", 16);
    words(s.boardArea, 4);
    const char* boards[3] = {"SC08", "SC10", "SC16"};
    for (int i = 0; i < 3; ++i) {
        head(boards[i], 16);
        words(s.boardAreaSets[i], 4);
    }
    head("PTH0", 128);
    text(s.projectsRoot, 128);
    head("PTH1", 64);
    text(s.projectName, 64);
    head("BLWH", 4);
    word(s.inverseDisplay);
    head("PEP0", 16);  // one record's size, five records
    for (const PenPreset& p : s.penPresets) {
        const int32_t pen[4] = {p.pressureSize, p.pressureShade, p.size, p.shade};
        words(pen, 4);
    }
    // Each preset is 128 bytes, 8 words each of enabled, frame offset, fade and inverse fade; all
    // five follow a single head that says 128.
    head("LIP0", 128);
    for (const LightPreset& l : s.lightPresets) {
        words(l.enabled, 8);
        words(l.frameOffset, 8);
        floats(l.fade, 8);
        floats(l.inverseFade, 8);
    }
    const char* options[6] = {"LIG0", "LIG1", "LIG2", "LIG3", "LIG4", "LIG5"};
    for (int i = 0; i < 6; ++i) {
        head(options[i], 4);
        // LIG0 to LIG4 carry the five light options and LIG5 the layout tint.
        word(i < 5 ? s.lightOptions[i] : s.layoutTint);
    }
    // Patches the file's total length into bytes 4 to 7.
    storeU32LE(b.data() + 4, static_cast<uint32_t>(b.size()));
    return b;
}

TEST(ConfigFile, WriterWritesWhatAPlainWriterWritesForAnyRecord) {
    std::vector<ConfigSettings> records = {factoryConfigSettings(), distinctSettings()};
    // Records of any bits: every word anything, small or huge, and texts terminated anywhere or
    // not at all. The writer checks nothing but the texts' terminators.
    std::mt19937 random(38);
    for (int n = 0; n < 60; ++n) {
        ConfigSettings s;
        static_assert(sizeof s % 4 == 0, "the record is words");
        // Fills the record word by word. About a third of the words take the whole 32-bit draw and
        // the rest a value from -40 to 259, so both edges of every range and wild values are met.
        for (size_t at = 0; at < sizeof s; at += 4) {
            const uint32_t r = random();
            const int32_t v =
                r % 3 == 0 ? static_cast<int32_t>(r) : static_cast<int32_t>(r % 300) - 40;
            std::memcpy(reinterpret_cast<uint8_t*>(&s) + at, &v, 4);
        }
        // Some records get a terminator at a random place; the others keep random text that may
        // have none.
        if (n % 2 == 0) s.projectName[random() % sizeof s.projectName] = '\0';
        if (n % 3 == 0) s.projectsRoot[random() % sizeof s.projectsRoot] = '\0';
        records.push_back(s);
    }
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(plainTaggedFile(records[i]), writeConfigBytes(records[i])) << "record " << i;
}

TEST(ConfigFile, FactoryBytesHoldEveryChunkAtItsOffset) {
    const std::vector<uint8_t>& b = factoryConfigBytes();
    // 4908 is where LIG5 ends, 4896 + 8 + 4.
    ASSERT_EQ(4908u, b.size());
    EXPECT_EQ(0, std::memcmp(b.data(), "LMVC", 4));
    EXPECT_EQ(4908, i32At(b, 4));
    for (const ChunkPlace& c : kFactoryChunks) {
        EXPECT_EQ(0, std::memcmp(b.data() + c.offset, c.tag, 4)) << c.tag;
        EXPECT_EQ(c.lengthField, loadU32LE(b.data() + c.offset + 4)) << c.tag;
    }
    // A few values where they are written.
    const size_t usm0 = payloadOf("USM0");
    EXPECT_EQ(48, i32At(b, usm0));
    EXPECT_EQ(476, i32At(b, usm0 + 4));
    EXPECT_EQ(2, i32At(b, usm0 + 8));
    EXPECT_EQ(3, i32At(b, usm0 + 12));
    EXPECT_EQ(9, i32At(b, usm0 + 16));       // row 0: Play Loop, Play Once
    EXPECT_EQ(6, i32At(b, usm0 + 16 + 60));  // row 1 starts 15 cells on: Step Back
    // 16 skips the menu's x, y, columns and rows; each row is 15 cells of 4 bytes, so row 2 starts
    // 120 bytes further on.
    EXPECT_EQ(95, i32At(b, payloadOf("USM2") + 16 + 2 * 60));  // Save Config
    const int32_t um08[8] = {48, 640, 736, 48, 476, 508, 12, 12};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(um08[i], i32At(b, payloadOf("UM08") + 4 * i)) << i;
    const int32_t tools[15] = {25, 23, 37, 38, 24, 22, 29, 72, 39, 9, 10, 105, 40, 54, 0};
    for (int i = 0; i < 15; ++i) EXPECT_EQ(tools[i], i32At(b, payloadOf("RII0") + 4 * i)) << i;
    EXPECT_EQ(24, i32At(b, payloadOf("MAM0")));
    EXPECT_EQ(25, i32At(b, payloadOf("SIF1")));
    EXPECT_EQ(37, i32At(b, payloadOf("SIF2")));
    EXPECT_EQ(800, i32At(b, payloadOf("SCLE") + 4));
    EXPECT_EQ(800, i32At(b, payloadOf("SC08") + 8));
    EXPECT_STREQ("c:\\LMV_Projects\\", reinterpret_cast<const char*>(b.data() + payloadOf("PTH0")));
    EXPECT_STREQ("scratch", reinterpret_cast<const char*>(b.data() + payloadOf("PTH1")));
    EXPECT_EQ(13, i32At(b, payloadOf("PEP0") + 16 * 2 + 8));
    const size_t lip = payloadOf("LIP0");
    // Preset 1's fade[3]: presets are 128 bytes, fades start 64 bytes into one, and slot 3 is 12
    // bytes further.
    EXPECT_EQ(static_cast<float>(77.0 / 94.0), f32At(b, lip + 128 + 64 + 12));
    // Preset 4's frameOffset[0]; offsets start 32 bytes into a preset.
    EXPECT_EQ(-12, i32At(b, lip + 4 * 128 + 32));
    // Bytes 96 to 127 of each preset, its inverse fades, are zero in the factory file.
    for (size_t k = 0; k < 5; ++k) {
        for (size_t i = 96; i < 128; ++i) EXPECT_EQ(0, b[lip + 128 * k + i]) << "preset " << k;
    }
    const int32_t lig[6] = {0, 0, 0, 1, 1, 154};
    // Each LIG chunk is 8 bytes of head and 4 of payload, so their payloads are 12 bytes apart.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(lig[i], i32At(b, payloadOf("LIG0") + 12 * i)) << i;
}

TEST(ConfigFile, WrittenFileReadBackGivesEverySetting) {
    const ConfigSettings written = distinctSettings();
    const std::vector<uint8_t> bytes = writeConfigBytes(written);
    ASSERT_EQ(kConfigFileBytes, bytes.size());
    // The read starts from the factory record, and the layout starts as Headerless, so both must
    // be overwritten for the checks to pass.
    ConfigSettings read = factoryConfigSettings();
    ConfigLayout layout = ConfigLayout::Headerless;
    ASSERT_EQ(ConfigReadResult::Read, readConfigBytes(bytes.data(), bytes.size(), read, &layout));
    EXPECT_EQ(ConfigLayout::Tagged, layout);
    // The projects root is the one thing never taken from a file.
    EXPECT_STREQ("c:\\LMV_Projects\\", read.projectsRoot);
    // Copies the root across so that the memcmp after it covers every other byte of the record.
    std::memcpy(read.projectsRoot, written.projectsRoot, sizeof read.projectsRoot);
    EXPECT_EQ(0, std::memcmp(&written, &read, sizeof read));
    // Writing what was read must give back the same bytes.
    EXPECT_EQ(bytes, writeConfigBytes(read));
}

TEST(ConfigFile, TheLastBytesOfEachLightPresetAreCarriedThrough) {
    // Bit patterns that no check would keep: not-a-number (signalling and quiet, with payloads),
    // infinities, values far out of any fade's range, denormals and plain text.
    const uint32_t patterns[] = {0x7F800001u, 0x7FC01234u, 0xFFFFFFFFu, 0xFF800000u, 0x7F800000u,
                                 0x4B189680u, 0xC2C80000u, 0x00000001u, 0x80000000u, 0x6F6C6548u};
    std::vector<uint8_t> b = factoryConfigBytes();
    const size_t lip = payloadOf("LIP0");
    for (int k = 0; k < 5; ++k) {
        for (int i = 0; i < 8; ++i)
            storeU32LE(b.data() + lip + 128 * k + 96 + 4 * i, patterns[(k * 8 + i) % 10]);
    }
    ConfigSettings s = factoryConfigSettings();
    ASSERT_EQ(ConfigReadResult::Read, readConfigBytes(b.data(), b.size(), s, nullptr));
    // Checking the record before it is written keeps them too.
    clampConfigSettings(s);
    // Byte equality with the patched file shows those words passed through the reader, the clamp
    // and the writer bit for bit.
    EXPECT_EQ(b, writeConfigBytes(s));
}

TEST(ConfigFile, ChunksAreFoundByTagInAnyOrderAndOthersAreSkipped) {
    // A file of three chunks: an unknown one, "LIG5", then "BLWH"; the rest keeps its values.
    std::vector<uint8_t> b = {'L', 'M', 'V', 'C', 0, 0, 0, 0};
    auto chunk = [&](const char* tag, std::vector<uint8_t> payload) {
        b.insert(b.end(), tag, tag + 4);
        const uint32_t n = static_cast<uint32_t>(payload.size());
        b.insert(b.end(), {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)});
        b.insert(b.end(), payload.begin(), payload.end());
    };
    // Seven bytes of payload: the reader must skip an unknown chunk by its length field, not by a
    // word count.
    chunk("XTRA", {1, 2, 3, 4, 5, 6, 7});
    chunk("LIG5", {40, 0, 0, 0});
    chunk("BLWH", {1, 0, 0, 0});
    storeU32LE(b.data() + 4, static_cast<uint32_t>(b.size()));
    ConfigSettings s = factoryConfigSettings();
    ASSERT_EQ(ConfigReadResult::Read, readConfigBytes(b.data(), b.size(), s, nullptr));
    EXPECT_EQ(40, s.layoutTint);
    EXPECT_EQ(1, s.inverseDisplay);
    // A field whose chunk is absent keeps the value the record had before the read.
    EXPECT_EQ(factoryConfigSettings().penPresets[2].size, s.penPresets[2].size);
}

// Each row spoils the factory file one way; `check` sees what was read.
struct HostileRow {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> spoil;
    ConfigReadResult result;
    // Null for the Refused rows, where the whole record is compared instead.
    std::function<void(const ConfigSettings&)> check;
};

TEST(ConfigFile, HostileFilesLoadClampedOrAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const size_t usm0 = payloadOf("USM0"), lip = payloadOf("LIP0"), pep = payloadOf("PEP0");
    const HostileRow rows[] = {
        {"a user menu of 99 columns and 99 rows",
         [&](auto& b) {
             // Columns and rows clamp into 1..15 and 1..10, as this row and the next show from
             // both sides.
             setI32(b, usm0 + 8, 99);
             setI32(b, usm0 + 12, 99);
         },
         ConfigReadResult::Read,
         [](const ConfigSettings& s) {
             EXPECT_EQ(15, s.userMenus[0].columns);
             EXPECT_EQ(10, s.userMenus[0].rows);
         }},
        {"a user menu of 0 columns and -5 rows",
         [&](auto& b) {
             setI32(b, usm0 + 8, 0);
             setI32(b, usm0 + 12, -5);
         },
         ConfigReadResult::Read,
         [](const ConfigSettings& s) {
             EXPECT_EQ(1, s.userMenus[0].columns);
             EXPECT_EQ(1, s.userMenus[0].rows);
         }},
        {"command ids 999 and -1 in a menu, the tool column, a marking menu and a single function",
         [&](auto& b) {
             setI32(b, usm0 + 16, 999);
             setI32(b, payloadOf("RII0"), -1);
             // 122 is one past the last command id, 121, so it becomes 0 while the 121 in the next
             // word is kept.
             setI32(b, payloadOf("MAM0") + 4, 122);
             setI32(b, payloadOf("MAM0") + 8, 121);
             setI32(b, payloadOf("SIF1"), INT_MIN);
         },
         ConfigReadResult::Read,
         [](const ConfigSettings& s) {
             EXPECT_EQ(0, s.userMenus[0].cells[0][0]);
             EXPECT_EQ(0, s.toolColumn[0]);
             EXPECT_EQ(0, s.markingMenus[0][1]);
             EXPECT_EQ(0, s.singleFunctions[0]);
             EXPECT_EQ(121, s.markingMenus[0][2]) << "the last command id stays";
         }},
        {"a light preset's frame offsets of 999 and -999",
         [&](auto& b) {
             // Frame offsets clamp into -16 to 16.
             setI32(b, lip + 32, 999);
             setI32(b, lip + 36, -999);
         },
         ConfigReadResult::Read,
         [](const ConfigSettings& s) {
             EXPECT_EQ(16, s.lightPresets[0].frameOffset[0]);
             EXPECT_EQ(-16, s.lightPresets[0].frameOffset[1]);
         }},
        {"NaN, infinite and out-of-range fades",
         [&](auto& b) {
             // NaN becomes 0 and the other values clamp into 0..1: +inf and 7.5 give 1, -inf gives
             // 0.
             setF32(b, lip + 64, nan);
             setF32(b, lip + 68, inf);
             setF32(b, lip + 72, -inf);
             setF32(b, lip + 76, 7.5f);
         },
         ConfigReadResult::Read,
         [](const ConfigSettings& s) {
             const LightPreset& l = s.lightPresets[0];
             EXPECT_EQ(0.0f, l.fade[0]);
             EXPECT_EQ(1.0f, l.fade[1]);
             EXPECT_EQ(0.0f, l.fade[2]);
             EXPECT_EQ(1.0f, l.fade[3]);
         }},
        {"enabled slots and switches of 7",
         [&](auto& b) {
             // Switches and enabled slots read any nonzero value, 7 or -3, as 1.
             setI32(b, lip, 7);
             setI32(b, payloadOf("SFON"), 7);
             setI32(b, payloadOf("LIG2"), -3);
         },
         ConfigReadResult::Read,
         [](const ConfigSettings& s) {
             EXPECT_EQ(1, s.lightPresets[0].enabled[0]);
             EXPECT_EQ(1, s.singleFunctionsOn);
             EXPECT_EQ(1, s.lightOptions[2]);
         }},
        {"huge menu places",
         [&](auto& b) {
             // Places clamp rather than reset: INT_MAX gives 799 and INT_MIN gives 0.
             setI32(b, usm0, INT_MAX);
             setI32(b, usm0 + 4, INT_MIN);
             // In UM08 the test shows word 0 clamped to 799 and, below, word 7 to 599, with word 4
             // held at 0 from below.
             setI32(b, payloadOf("UM08"), INT_MAX);
             setI32(b, payloadOf("UM08") + 16, -70000);
         },
         ConfigReadResult::Read,
         [](const ConfigSettings& s) {
             EXPECT_EQ(799, s.userMenus[0].x);
             EXPECT_EQ(0, s.userMenus[0].y);
             EXPECT_EQ(799, s.menuPositions[0][0]);
             EXPECT_EQ(0, s.menuPositions[0][4]);
         }},
        {"a board area wider than the screen, and an empty one",
         [&](auto& b) {
             // A board area wider than the 800-pixel screen, or an empty one such as SC08 with 500
             // before 400, becomes the whole board rather than being clamped field by field; the
             // two records order their bounds differently, {0, 800, 0, 600} against {0, 0, 800,
             // 600}.
             setI32(b, payloadOf("SCLE") + 4, 900);
             setI32(b, payloadOf("SC08"), 500);
             setI32(b, payloadOf("SC08") + 8, 400);
         },
         ConfigReadResult::Read,
         [](const ConfigSettings& s) {
             const int32_t full[4] = {0, 800, 0, 600};
             EXPECT_EQ(0, std::memcmp(full, s.boardArea, sizeof full));
             const int32_t fullSet[4] = {0, 0, 800, 600};
             EXPECT_EQ(0, std::memcmp(fullSet, s.boardAreaSets[0], sizeof fullSet));
         }},
        {"a negative board area", [&](auto& b) { setI32(b, payloadOf("SCLE"), -1); },
         ConfigReadResult::Read,
         [](const ConfigSettings& s) {
             EXPECT_EQ(0, s.boardArea[0]);
             EXPECT_EQ(800, s.boardArea[1]);
         }},
        {"pen values out of range",
         [&](auto& b) {
             // Pressure 5 becomes 1, and sizes and shades clamp into 0..63.
             setI32(b, pep, 5);
             setI32(b, pep + 8, 1000);
             setI32(b, pep + 12, -5);
         },
         ConfigReadResult::Read,
         [](const ConfigSettings& s) {
             EXPECT_EQ(1, s.penPresets[0].pressureSize);
             EXPECT_EQ(63, s.penPresets[0].size);
             EXPECT_EQ(0, s.penPresets[0].shade);
         }},
        {"the sets that are only carried keep any value",
         [&](auto& b) {
             // UM10, UM16, SC10 and SC16 are held and written back unchecked, so values outside
             // every range survive the read.
             setI32(b, payloadOf("UM10"), -5);
             setI32(b, payloadOf("UM16") + 28, 9999);
             setI32(b, payloadOf("SC10"), 900);
             setI32(b, payloadOf("SC16") + 12, -1);
         },
         ConfigReadResult::Read,
         [](const ConfigSettings& s) {
             EXPECT_EQ(-5, s.menuPositions[1][0]);
             EXPECT_EQ(9999, s.menuPositions[2][7]);
             EXPECT_EQ(900, s.boardAreaSets[1][0]);
             EXPECT_EQ(-1, s.boardAreaSets[2][3]);
         }},
        {"the last menu, the second stylus button, the switches and the last presets out of range",
         [&](auto& b) {
             // Each write hits the last element of its array (menu 3, cell [9][14], word 7, preset
             // 4, LIG4), so a clamping loop that stops one short is caught.
             setI32(b, payloadOf("USM3") + 12, 11);
             // 16 + 4 * 149 is the last of the 150 cells.
             setI32(b, payloadOf("USM3") + 16 + 4 * 149, 122);
             setI32(b, payloadOf("UM08") + 28, 700);
             setI32(b, payloadOf("MAM1") + 28, 130);
             setI32(b, payloadOf("SIF2"), 500);
             setI32(b, payloadOf("MMON"), -2);
             setI32(b, payloadOf("BLWH"), 9);
             setI32(b, pep + 16 * 4 + 4, 3);
             setI32(b, pep + 16 * 4 + 12, 64);
             // lip + 128 * 4 is preset 4: + 28 is enabled[7], + 60 frameOffset[7] and + 92
             // fade[7].
             setI32(b, lip + 128 * 4 + 28, 2);
             setI32(b, lip + 128 * 4 + 60, -17);
             setF32(b, lip + 128 * 4 + 92, -0.5f);
             setI32(b, payloadOf("LIG0"), 2);
             setI32(b, payloadOf("LIG4"), INT_MIN);
         },
         ConfigReadResult::Read,
         [](const ConfigSettings& s) {
             EXPECT_EQ(10, s.userMenus[3].rows);
             EXPECT_EQ(0, s.userMenus[3].cells[9][14]);
             EXPECT_EQ(599, s.menuPositions[0][7]);
             EXPECT_EQ(0, s.markingMenus[1][7]);
             EXPECT_EQ(0, s.singleFunctions[1]);
             EXPECT_EQ(1, s.markingMenusOn);
             EXPECT_EQ(1, s.inverseDisplay);
             EXPECT_EQ(1, s.penPresets[4].pressureShade);
             EXPECT_EQ(63, s.penPresets[4].shade);
             EXPECT_EQ(1, s.lightPresets[4].enabled[7]);
             EXPECT_EQ(-16, s.lightPresets[4].frameOffset[7]);
             EXPECT_EQ(0.0f, s.lightPresets[4].fade[7]);
             EXPECT_EQ(1, s.lightOptions[0]);
             EXPECT_EQ(1, s.lightOptions[4]);
         }},
        {"a tint of 999", [&](auto& b) { setI32(b, payloadOf("LIG5"), 999); },
         ConfigReadResult::Read, [](const ConfigSettings& s) { EXPECT_EQ(255, s.layoutTint); }},
        {"an unterminated project name",
         [&](auto& b) { std::memset(b.data() + payloadOf("PTH1"), 'a', 64); },
         ConfigReadResult::Read,
         [](const ConfigSettings& s) { EXPECT_STREQ("mine", s.projectName); }},
        {"a project name that climbs out of the root",
         [&](auto& b) {
             // A name that climbs out of the projects root is not taken either.
             std::strcpy(reinterpret_cast<char*>(b.data() + payloadOf("PTH1")), "..\\..\\etc");
         },
         ConfigReadResult::Read,
         [](const ConfigSettings& s) { EXPECT_STREQ("mine", s.projectName); }},
        {"bytes after the project name's terminator",
         [&](auto& b) { std::memcpy(b.data() + payloadOf("PTH1"), "walk\0junk", 9); },
         ConfigReadResult::Read,
         [](const ConfigSettings& s) {
             EXPECT_STREQ("walk", s.projectName);
             for (size_t i = 4; i < sizeof s.projectName; ++i) EXPECT_EQ(0, s.projectName[i]) << i;
         }},
        {"an unterminated projects root (never taken anyway)",
         [&](auto& b) { std::memset(b.data() + payloadOf("PTH0"), 'r', 128); },
         ConfigReadResult::Read,
         [](const ConfigSettings& s) { EXPECT_STREQ("c:\\mine\\", s.projectsRoot); }},
        {"a length field of 4 GiB", [&](auto& b) { setI32(b, 4, -1); }, ConfigReadResult::CutShort,
         [](const ConfigSettings& s) { EXPECT_EQ(154, s.layoutTint); }},
        {"an unknown chunk longer than the file after three chunks",
         [&](auto& b) {
             // 1880 is USM3's head; a length of INT_MAX there runs past the file, so reading stops
             // with USM0 to USM2 taken and everything after them left as it was.
             std::memcpy(b.data() + 1880, "QQQQ", 4);
             setI32(b, 1884, INT_MAX);
         },
         ConfigReadResult::CutShort,
         [](const ConfigSettings& s) {
             EXPECT_EQ(736, s.userMenus[2].x);  // read before it
             EXPECT_EQ(200, s.layoutTint);      // never reached: the value it had
         }},
        {"an old cutout file (\"LMVC\", no chunk of ours)",
         [&](auto& b) {
             // Right magic and a length of 48 = 28 + 20, but the only chunk is FRME; a file with
             // no known chunk is refused.
             b.assign(28, 0);
             std::memcpy(b.data(), "LMVC", 4);
             setI32(b, 4, 28 + 20);
             setI32(b, 8, 1);
             setI32(b, 20, 16);
             setI32(b, 24, 16);
             const uint8_t frme[] = {'F', 'R', 'M', 'E', 12, 0, 0, 0,  1,  2,
                                     3,   4,   5,   6,   7,  8, 9, 10, 11, 12};
             b.insert(b.end(), frme, frme + sizeof frme);
         },
         ConfigReadResult::Refused, nullptr},
        {"a cutout file renamed .CFG",
         [&](auto& b) {
             b.assign(4000, 0x7F);
             std::memcpy(b.data(), "LMCU", 4);
         },
         ConfigReadResult::Refused, nullptr},
        {"an empty file", [&](auto& b) { b.clear(); }, ConfigReadResult::Refused, nullptr},
        {"a fixed layout cut inside its menus",
         [&](auto& b) {
             // A fixed-layout file cut at 3000 bytes is refused outright, unlike the 3700-byte
             // fixed file in OlderLayouts, which loads as CutShort.
             std::memcpy(b.data(), "LCFG", 4);
             b.resize(3000);
         },
         ConfigReadResult::Refused, nullptr},
        {"a file larger than any configuration",
         [&](auto& b) { b.resize(kConfigMaxFileBytes + 1); }, ConfigReadResult::Refused, nullptr},
    };
    for (const HostileRow& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<uint8_t> bytes = factoryConfigBytes();
        row.spoil(bytes);
        // The record is seeded with values no file holds, so each check can tell a value taken
        // from the file from one left as it was.
        ConfigSettings s = factoryConfigSettings();
        std::strcpy(s.projectName, "mine");
        std::strcpy(s.projectsRoot, "c:\\mine\\");
        s.layoutTint = 200;  // the factory file says 154: shows whether the file's value came
        const ConfigSettings before = s;
        EXPECT_EQ(row.result, readConfigBytes(bytes.data(), bytes.size(), s, nullptr));
        if (row.result == ConfigReadResult::Refused) {
            // Refused must leave the record unchanged byte for byte.
            EXPECT_EQ(0, std::memcmp(&before, &s, sizeof s)) << "a refused file changes nothing";
        } else if (row.check) {
            row.check(s);
        }
    }
}

// Cut after every byte, the file loads what its whole chunks hold, never more, each value read
// is in its range, and the reader says that the file is cut short.
TEST(ConfigFile, FileCutShortAnywhereKeepsWholeChunksOnly) {
    const ConfigSettings written = distinctSettings();
    const std::vector<uint8_t> full = writeConfigBytes(written);
    for (size_t cut = 0; cut <= full.size(); ++cut) {
        ConfigSettings s = factoryConfigSettings();
        const ConfigReadResult result = readConfigBytes(full.data(), cut, s, nullptr);
        // Below 632 bytes (the file's 8-byte head plus USM0's 8 bytes of head and 616 of payload)
        // not even the first chunk is whole, and the file is refused.
        if (cut < 8 + 8 + 616) {
            EXPECT_EQ(ConfigReadResult::Refused, result) << cut;
            continue;
        }
        // A result of Read comes only with the whole file; every shorter cut from 632 on is
        // CutShort.
        ASSERT_EQ(cut == full.size() ? ConfigReadResult::Read : ConfigReadResult::CutShort, result)
            << cut;
        // Clamping what was read must change nothing, because every value taken is already in
        // range.
        ConfigSettings clamped = s;
        clampConfigSettings(clamped);
        ASSERT_EQ(0, std::memcmp(&clamped, &s, sizeof s)) << cut;
        // The last chunk (LIG5) is whole only in the whole file.
        EXPECT_EQ(cut == full.size() ? written.layoutTint : factoryConfigSettings().layoutTint,
                  s.layoutTint)
            << cut;
        // "LIP0" is taken only once its 640 bytes are there.
        const bool lightsWhole = cut >= 4188 + 8 + 640;
        EXPECT_EQ(lightsWhole ? written.lightPresets[4].frameOffset[7]
                              : factoryConfigSettings().lightPresets[4].frameOffset[7],
                  s.lightPresets[4].frameOffset[7])
            << cut;
    }
}

TEST(ConfigFile, OlderLayouts) {
    const ConfigSettings written = distinctSettings();
    const std::vector<uint8_t> tagged = writeConfigBytes(written);
    // The fixed layout from the written file's payloads.
    std::vector<uint8_t> fixed(3804, 0);
    // The fixed layout is built from the tagged payloads: menus from 8, 616 bytes apart (624 in
    // the tagged file, with their heads), marking menus at 2472 and 2504, the tool column at 2536,
    // four single words at 3560, the board at 3576, inverse at 3720 and five pen records at 3724;
    // bytes 3592 to 3719 stay zero.
    std::memcpy(fixed.data(), "LCFG", 4);
    for (int m = 0; m < 4; ++m)
        std::memcpy(fixed.data() + 8 + 616 * m, tagged.data() + payloadOf("USM0") + 624 * m, 616);
    std::memcpy(fixed.data() + 2472, tagged.data() + payloadOf("MAM0"), 32);
    std::memcpy(fixed.data() + 2504, tagged.data() + payloadOf("MAM1"), 32);
    std::memcpy(fixed.data() + 2536, tagged.data() + payloadOf("RII0"), 1024);
    setI32(fixed, 3560, 41);
    setI32(fixed, 3564, 107);
    setI32(fixed, 3568, 1);
    setI32(fixed, 3572, 1);
    const int32_t board[4] = {10, 790, 20, 580};
    for (int i = 0; i < 4; ++i) setI32(fixed, 3576 + 4 * i, board[i]);
    setI32(fixed, 3720, 1);
    std::memcpy(fixed.data() + 3724, tagged.data() + payloadOf("PEP0"), 80);

    struct Row {
        uint32_t length;
        bool board, inverse, pens;
    };
    // Each length ends just before a later part: 3576 before the board, 3592 before the inverse
    // word, 3724 before the pens, and 3804 is the whole; missing parts keep the factory values
    // 800, 0 and 63.
    const Row rows[] = {{3576, false, false, false},
                        {3592, true, false, false},
                        {3724, true, true, false},
                        {3804, true, true, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.length);
        std::vector<uint8_t> b(fixed.begin(), fixed.begin() + row.length);
        // The length word matches the bytes, so each of these reads as complete.
        setI32(b, 4, static_cast<int32_t>(row.length));
        ConfigSettings s = factoryConfigSettings();
        ConfigLayout layout = ConfigLayout::Tagged;
        ASSERT_EQ(ConfigReadResult::Read, readConfigBytes(b.data(), b.size(), s, &layout));
        // The tagged layout passed in must be replaced by Fixed, the layout the reader found.
        EXPECT_EQ(ConfigLayout::Fixed, layout);
        EXPECT_EQ(0, std::memcmp(written.userMenus, s.userMenus, sizeof s.userMenus));
        EXPECT_EQ(0, std::memcmp(written.toolColumn, s.toolColumn, sizeof s.toolColumn));
        EXPECT_EQ(107, s.singleFunctions[1]);
        EXPECT_EQ(row.board ? 790 : 800, s.boardArea[1]);
        EXPECT_EQ(row.inverse ? 1 : 0, s.inverseDisplay);
        EXPECT_EQ(row.pens ? written.penPresets[4].size : 63, s.penPresets[4].size);
    }
    // A fixed file that ends before its length: what it holds is read, and it is told apart.
    {
        // 3700 bytes under a length of 3804: the board at 3576 is read, but the inverse word at
        // 3720 is not.
        std::vector<uint8_t> b(fixed.begin(), fixed.begin() + 3700);
        setI32(b, 4, 3804);
        ConfigSettings s = factoryConfigSettings();
        ASSERT_EQ(ConfigReadResult::CutShort, readConfigBytes(b.data(), b.size(), s, nullptr));
        EXPECT_EQ(790, s.boardArea[1]);
        EXPECT_EQ(0, s.inverseDisplay);
    }

    // The headerless layout: menus, marking menus and tool column only, 3552 bytes exactly.
    std::vector<uint8_t> headerless(fixed.begin() + 8, fixed.begin() + 3560);
    // Bytes 8 to 3559 of the fixed file, exactly 3552; as the push_back below shows, a single byte
    // more gets the file refused.
    ConfigSettings s = factoryConfigSettings();
    ConfigLayout layout = ConfigLayout::Tagged;
    ASSERT_EQ(ConfigReadResult::Read,
              readConfigBytes(headerless.data(), headerless.size(), s, &layout));
    EXPECT_EQ(ConfigLayout::Headerless, layout);
    EXPECT_EQ(0, std::memcmp(written.markingMenus, s.markingMenus, sizeof s.markingMenus));
    // Nothing past the tool column is in this layout, so the tint keeps its factory value.
    EXPECT_EQ(154, s.layoutTint);
    headerless.push_back(0);
    EXPECT_EQ(ConfigReadResult::Refused,
              readConfigBytes(headerless.data(), headerless.size(), s, nullptr));
}

TEST(ConfigFile, ProjectsPathTakesTheFirstLine) {
    struct Row {
        const char* text;
        bool trim;
        const char* root;  // null: refused, the root kept
    };
    const std::string longest(127, 'x');
    const std::string tooLong(128, 'x');
    // With trim the line end and at most one blank before it are dropped; without it the bytes are
    // kept as they are. A first line that is empty after trimming is refused, and 127 bytes are
    // taken but 128 refused, though root holds 260.
    const Row rows[] = {
        {"c:\\Projects\\ \r\n", true, "c:\\Projects\\"},
        {"c:\\Projects\\\r\n", true, "c:\\Projects\\"},
        {"c:\\Projects\\\n", true, "c:\\Projects\\"},
        {"c:\\Projects\\", true, "c:\\Projects\\"},
        {"c:\\Projects\\  \n", true, "c:\\Projects\\ "},  // one blank only
        {"d:\\First\\\nd:\\Second\\\n", true, "d:\\First\\"},
        {"c:\\Projects\\\r\n", false, "c:\\Projects\\\r\n"},  // the older layout keeps them
        {"\nc:\\Second\\\n", true, nullptr},
        {"", true, nullptr},
        {" \r\n", true, nullptr},
        {longest.c_str(), true, longest.c_str()},
        {tooLong.c_str(), true, nullptr},
    };
    for (const Row& row : rows) {
        // Each row starts from "c:\kept\", so a refusal shows as the root left unchanged.
        char root[260] = "c:\\kept\\";
        const bool taken = parseProjectsPath(reinterpret_cast<const uint8_t*>(row.text),
                                             std::strlen(row.text), row.trim, root, sizeof root);
        // The return value and the root must agree: true exactly when a new root was written.
        EXPECT_EQ(row.root != nullptr, taken) << row.text;
        EXPECT_STREQ(row.root != nullptr ? row.root : "c:\\kept\\", root) << row.text;
    }
    // A zero byte inside the line gets it refused.
    const uint8_t withNul[] = {'c', ':', 0, 'x', '\n'};
    char root[260] = "c:\\kept\\";
    EXPECT_FALSE(parseProjectsPath(withNul, sizeof withNul, true, root, sizeof root));
}

}  // namespace
