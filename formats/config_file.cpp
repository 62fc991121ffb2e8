#include "formats/config_file.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "engine/byte_io.h"
#include "engine/command_table.h"

namespace {

constexpr int32_t kScreenW = kKeptScreenWidth;
constexpr int32_t kScreenH = kKeptScreenHeight;
constexpr int32_t kMaxFrameOffset = 16;
constexpr int32_t kMaxPenValue = 63;

// What a run of values is and how it is checked. Numbers are 32-bit little-endian words in the
// file; texts are bytes.
enum class Rule : uint8_t {
    Range,         // integers brought into [low, high]
    Command,       // command ids; one that names no command becomes none
    Flag,          // switches: anything but 0 is 1
    Fade,          // floats 0..1; not a number counts as no fade
    Carried,       // words kept bit for bit: nothing of the desk reads them, so nothing checks them
    BoardEdges,    // a board area as left, right, top, bottom
    BoardCorners,  // a board area as x1, y1, x2, y2
    ProjectsRoot,  // a text written for other readers: the root never comes from a configuration
    ProjectName,   // a text taken only when it ends inside its field and names a project
};

constexpr bool isText(Rule rule) { return rule == Rule::ProjectsRoot || rule == Rule::ProjectName; }

// A run of values under one rule, by its place in its record (the same in the settings and in
// the chunk's payload) and its size in bytes.
struct Field {
    uint16_t at;
    uint16_t bytes;
    Rule rule;
    int32_t low;
    int32_t high;
};

constexpr Field field(size_t at, size_t bytes, Rule rule, int32_t low = 0, int32_t high = 0) {
    return {static_cast<uint16_t>(at), static_cast<uint16_t>(bytes), rule, low, high};
}

// A record's fields in file order, end to end; a field of no bytes ends the list.
struct Record {
    Field fields[5];
};

// A record that is one run.
constexpr Record whole(size_t bytes, Rule rule, int32_t low = 0, int32_t high = 0) {
    return {{field(0, bytes, rule, low, high)}};
}

constexpr size_t recordBytes(const Record& record) {
    size_t bytes = 0;
    for (const Field& f : record.fields) bytes += f.bytes;
    return bytes;
}

constexpr Record kUserMenu = {{
    field(offsetof(ConfigUserMenu, x), 4, Rule::Range, 0, kScreenW - 1),
    field(offsetof(ConfigUserMenu, y), 4, Rule::Range, 0, kScreenH - 1),
    field(offsetof(ConfigUserMenu, columns), 4, Rule::Range, 1, kConfigMenuColumns),
    field(offsetof(ConfigUserMenu, rows), 4, Rule::Range, 1, kConfigMenuRows),
    field(offsetof(ConfigUserMenu, cells), sizeof(ConfigUserMenu::cells), Rule::Command),
}};

// The x of the four user menus, then their y.
constexpr Record kMenuPlaces = {{
    field(0, 4 * kConfigUserMenus, Rule::Range, 0, kScreenW - 1),
    field(4 * kConfigUserMenus, 4 * kConfigUserMenus, Rule::Range, 0, kScreenH - 1),
}};

constexpr Record kPenPreset = {{
    field(offsetof(PenPreset, pressureSize), 4, Rule::Flag),
    field(offsetof(PenPreset, pressureShade), 4, Rule::Flag),
    field(offsetof(PenPreset, size), 4, Rule::Range, 0, kMaxPenValue),
    field(offsetof(PenPreset, shade), 4, Rule::Range, 0, kMaxPenValue),
}};

// The last 32 bytes are carried through: copied as words, never handled as numbers, so that no
// value of theirs is changed on the way.
constexpr Record kLightPreset = {{
    field(offsetof(LightPreset, enabled), sizeof(LightPreset::enabled), Rule::Flag),
    field(offsetof(LightPreset, frameOffset), sizeof(LightPreset::frameOffset), Rule::Range,
          -kMaxFrameOffset, kMaxFrameOffset),
    field(offsetof(LightPreset, fade), sizeof(LightPreset::fade), Rule::Fade),
    field(offsetof(LightPreset, inverseFade), sizeof(LightPreset::inverseFade), Rule::Carried),
}};

// A chunk: its tag, where its first record lies in the settings, and how many records follow one
// another. The length field holds one record's size: the payload of every chunk but "PEP0" and
// "LIP0", which hold five records; the reader reads the payload whatever the length field says.
struct Chunk {
    char tag[5];
    size_t at;
    Record record;
    int records = 1;
};

constexpr size_t payloadBytes(const Chunk& chunk) {
    return recordBytes(chunk.record) * static_cast<size_t>(chunk.records);
}

// Every setting and its chunk, in the order the writer writes them. Sets 1 and 2 of the menu
// places and of the board area are only carried; set 0 places the menus.
constexpr Chunk kChunks[] = {
    {"USM0", offsetof(ConfigSettings, userMenus[0]), kUserMenu},
    {"USM1", offsetof(ConfigSettings, userMenus[1]), kUserMenu},
    {"USM2", offsetof(ConfigSettings, userMenus[2]), kUserMenu},
    {"USM3", offsetof(ConfigSettings, userMenus[3]), kUserMenu},
    {"UM08", offsetof(ConfigSettings, menuPositions[0]), kMenuPlaces},
    {"UM10", offsetof(ConfigSettings, menuPositions[1]), whole(32, Rule::Carried)},
    {"UM16", offsetof(ConfigSettings, menuPositions[2]), whole(32, Rule::Carried)},
    {"MAM0", offsetof(ConfigSettings, markingMenus[0]), whole(32, Rule::Command)},
    {"MAM1", offsetof(ConfigSettings, markingMenus[1]), whole(32, Rule::Command)},
    {"RII0", offsetof(ConfigSettings, toolColumn), whole(1024, Rule::Command)},
    {"SIF1", offsetof(ConfigSettings, singleFunctions[0]), whole(4, Rule::Command)},
    {"SIF2", offsetof(ConfigSettings, singleFunctions[1]), whole(4, Rule::Command)},
    {"SFON", offsetof(ConfigSettings, singleFunctionsOn), whole(4, Rule::Flag)},
    {"MMON", offsetof(ConfigSettings, markingMenusOn), whole(4, Rule::Flag)},
    {"SCLE", offsetof(ConfigSettings, boardArea), whole(16, Rule::BoardEdges)},
    {"SC08", offsetof(ConfigSettings, boardAreaSets[0]), whole(16, Rule::BoardCorners)},
    {"SC10", offsetof(ConfigSettings, boardAreaSets[1]), whole(16, Rule::Carried)},
    {"SC16", offsetof(ConfigSettings, boardAreaSets[2]), whole(16, Rule::Carried)},
    {"PTH0", offsetof(ConfigSettings, projectsRoot), whole(kConfigRootBytes, Rule::ProjectsRoot)},
    {"PTH1", offsetof(ConfigSettings, projectName), whole(kConfigProjectBytes, Rule::ProjectName)},
    {"BLWH", offsetof(ConfigSettings, inverseDisplay), whole(4, Rule::Flag)},
    {"PEP0", offsetof(ConfigSettings, penPresets), kPenPreset, kPenPresetCount},
    {"LIP0", offsetof(ConfigSettings, lightPresets), kLightPreset, 5},
    {"LIG0", offsetof(ConfigSettings, lightOptions[0]), whole(4, Rule::Flag)},
    {"LIG1", offsetof(ConfigSettings, lightOptions[1]), whole(4, Rule::Flag)},
    {"LIG2", offsetof(ConfigSettings, lightOptions[2]), whole(4, Rule::Flag)},
    {"LIG3", offsetof(ConfigSettings, lightOptions[3]), whole(4, Rule::Flag)},
    {"LIG4", offsetof(ConfigSettings, lightOptions[4]), whole(4, Rule::Flag)},
    {"LIG5", offsetof(ConfigSettings, layoutTint), whole(4, Rule::Range, 0, 255)},
};
constexpr int kChunkCount = static_cast<int>(sizeof kChunks / sizeof kChunks[0]);

static_assert(std::is_standard_layout<ConfigSettings>::value &&
                  std::is_trivially_copyable<ConfigSettings>::value,
              "settings are reached by the places of their values");

// The table covers the settings end to end: each chunk begins where the one before it ends, and
// the fields of each record are in place, numbers whole words and texts terminable.
constexpr bool tableCoversSettings() {
    size_t at = 0;
    for (const Chunk& chunk : kChunks) {
        if (chunk.at != at || chunk.records < 1) return false;
        size_t fieldAt = 0;
        for (const Field& f : chunk.record.fields) {
            if (f.bytes == 0) continue;
            if (f.at != fieldAt || (isText(f.rule) ? f.bytes > kConfigRootBytes : f.bytes % 4 != 0))
                return false;
            fieldAt += f.bytes;
        }
        at += payloadBytes(chunk);
    }
    return at == sizeof(ConfigSettings);
}
static_assert(tableCoversSettings(), "every setting has one place in one chunk");

constexpr size_t taggedFileBytes() {
    size_t bytes = 8;
    for (const Chunk& chunk : kChunks) bytes += 8 + payloadBytes(chunk);
    return bytes;
}
static_assert(taggedFileBytes() == kConfigFileBytes, "the tagged file's size");

constexpr bool sameTag(const char* a, const char* b) {
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3];
}

// The chunk of a tag, or -1.
constexpr int chunkIndex(const char* tag) {
    for (int chunk = 0; chunk < kChunkCount; ++chunk) {
        if (sameTag(kChunks[chunk].tag, tag)) return chunk;
    }
    return -1;
}

// The older layouts hold the payloads of these chunks one after another, with no heads: the
// headerless one the first seven from its first byte, the fixed one ("LCFG") the whole list after
// its 8-byte header (its projects root skipped, as a tagged file's).
constexpr int kOlderOrder[] = {
    chunkIndex("USM0"), chunkIndex("USM1"), chunkIndex("USM2"), chunkIndex("USM3"),
    chunkIndex("MAM0"), chunkIndex("MAM1"), chunkIndex("RII0"), chunkIndex("SIF1"),
    chunkIndex("SIF2"), chunkIndex("SFON"), chunkIndex("MMON"), chunkIndex("SCLE"),
    chunkIndex("PTH0"), chunkIndex("BLWH"), chunkIndex("PEP0"),
};
constexpr int kOlderCount = static_cast<int>(sizeof kOlderOrder / sizeof kOlderOrder[0]);
constexpr int kHeaderlessChunks = 7;    // the menus, the marking menus and the tool column
constexpr int kFixedAlwaysChunks = 11;  // up to "MMON": every "LCFG" file holds these
constexpr size_t kFixedHeader = 8;

constexpr size_t olderBytes(int chunks) {
    size_t bytes = 0;
    for (int i = 0; i < chunks; ++i) bytes += payloadBytes(kChunks[kOlderOrder[i]]);
    return bytes;
}
constexpr size_t kHeaderlessBytes = olderBytes(kHeaderlessChunks);
constexpr size_t kFixedAlwaysBytes = kFixedHeader + olderBytes(kFixedAlwaysChunks);
static_assert(kHeaderlessBytes == 3552 && kFixedAlwaysBytes == 3576 &&
                  kFixedHeader + olderBytes(kOlderCount) == 3804,
              "the older layouts' places");

// The settings' bytes, where each value is reached by its place.
uint8_t* placeOf(ConfigSettings& s, size_t at) { return reinterpret_cast<uint8_t*>(&s) + at; }
const uint8_t* placeOf(const ConfigSettings& s, size_t at) {
    return reinterpret_cast<const uint8_t*>(&s) + at;
}

int32_t wordAt(const uint8_t* p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
void setWord(uint8_t* p, int32_t v) { std::memcpy(p, &v, 4); }

// Calls visit(field, at) for each field of each record of a chunk; `at` is the field's place
// from the chunk's start, in the settings and in the payload alike.
template <typename Visit>
void forEachField(const Chunk& chunk, Visit visit) {
    const size_t bytes = recordBytes(chunk.record);
    for (int r = 0; r < chunk.records; ++r) {
        for (const Field& f : chunk.record.fields) {
            if (f.bytes != 0) visit(f, bytes * static_cast<size_t>(r) + f.at);
        }
    }
}

// The length of a text, at most max.
size_t textLength(const uint8_t* text, size_t max) {
    const void* end = std::memchr(text, 0, max);
    return end != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(end) - text) : max;
}

// A project is a folder right under the projects root: a name that is empty, holds a separator
// or climbs out of the root names none.
bool isProjectName(const char* name) {
    return name[0] != '\0' && std::strpbrk(name, "\\/:") == nullptr &&
           std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

// The chunk's payload from the settings into `out`, as the values stand (the writer's caller
// clamps them); a text is zero-padded to its field, its last byte always the terminator.
void encodePayload(const ConfigSettings& s, const Chunk& chunk, uint8_t* out) {
    const uint8_t* from = placeOf(s, chunk.at);
    forEachField(chunk, [&](const Field& f, size_t at) {
        if (isText(f.rule)) {
            std::memset(out + at, 0, f.bytes);
            std::memcpy(out + at, from + at, textLength(from + at, f.bytes - 1u));
            return;
        }
        for (size_t i = 0; i < f.bytes; i += 4)
            storeU32LE(out + at + i, static_cast<uint32_t>(wordAt(from + at + i)));
    });
}

// Takes a whole payload into the settings, unchecked but for the texts; the caller clamps the
// record afterwards. A text is taken only when it ends inside its field, and then without what
// follows its terminator.
void decodePayload(ConfigSettings& s, const Chunk& chunk, const uint8_t* p) {
    uint8_t* to = placeOf(s, chunk.at);
    forEachField(chunk, [&](const Field& f, size_t at) {
        switch (f.rule) {
            case Rule::ProjectsRoot:
                break;
            case Rule::ProjectName: {
                char name[kConfigRootBytes] = {};
                const size_t length = textLength(p + at, f.bytes);
                if (length == f.bytes) break;
                std::memcpy(name, p + at, length);
                if (isProjectName(name)) std::memcpy(to + at, name, f.bytes);
                break;
            }
            default:
                for (size_t i = 0; i < f.bytes; i += 4)
                    setWord(to + at + i, static_cast<int32_t>(loadU32LE(p + at + i)));
                break;
        }
    });
}

int32_t checkWord(const Field& f, int32_t v) {
    switch (f.rule) {
        case Rule::Range:
            return v < f.low ? f.low : (v > f.high ? f.high : v);
        case Rule::Command:
            return v >= 0 && v < kCommandIdCount ? v : CmdNone;
        case Rule::Flag:
            return v != 0 ? 1 : 0;
        default:
            return v;
    }
}

// Not a number counts as no fade; the infinities go to their end of the range.
float fade(float f) {
    if (std::isnan(f)) return 0.0f;
    return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
}

// A board area inside the screen and not empty, else the whole screen; `order` gives the words
// of its left, right, top and bottom edges.
void checkBoardArea(uint8_t* p, const int (&order)[4]) {
    int32_t edge[4];
    for (int i = 0; i < 4; ++i) edge[i] = wordAt(p + 4 * order[i]);
    const int32_t left = edge[0], right = edge[1], top = edge[2], bottom = edge[3];
    const bool inside =
        static_cast<uint32_t>(left) <= kScreenW && static_cast<uint32_t>(right) <= kScreenW &&
        static_cast<uint32_t>(top) <= kScreenH && static_cast<uint32_t>(bottom) <= kScreenH;
    if (inside && left < right && top < bottom) return;
    const int32_t screen[4] = {0, kScreenW, 0, kScreenH};
    for (int i = 0; i < 4; ++i) setWord(p + 4 * order[i], screen[i]);
}

void clampChunk(ConfigSettings& s, const Chunk& chunk) {
    uint8_t* values = placeOf(s, chunk.at);
    forEachField(chunk, [&](const Field& f, size_t at) {
        uint8_t* p = values + at;
        switch (f.rule) {
            case Rule::Range:
            case Rule::Command:
            case Rule::Flag:
                for (size_t i = 0; i < f.bytes; i += 4) setWord(p + i, checkWord(f, wordAt(p + i)));
                break;
            case Rule::Fade:
                for (size_t i = 0; i < f.bytes; i += 4) {
                    float v;
                    std::memcpy(&v, p + i, 4);
                    v = fade(v);
                    std::memcpy(p + i, &v, 4);
                }
                break;
            case Rule::Carried:
                break;
            case Rule::BoardEdges:
                checkBoardArea(p, {0, 1, 2, 3});
                break;
            case Rule::BoardCorners:
                checkBoardArea(p, {0, 2, 1, 3});
                break;
            case Rule::ProjectsRoot:
            case Rule::ProjectName:
                p[f.bytes - 1] = '\0';
                break;
        }
    });
}

uint32_t u32At(const uint8_t* data, size_t at) { return loadU32LE(data + at); }

ConfigReadResult readTagged(const uint8_t* data, size_t size, ConfigSettings& s) {
    if (size < 8) return ConfigReadResult::Refused;
    const uint64_t length = u32At(data, 4);
    size_t pos = 8;
    bool known = false;
    bool cutShort = false;
    while (pos < length) {
        if (size - pos < 8) {
            cutShort = true;  // the loop ends at the end of the file, before the length
            break;
        }
        const int chunk = chunkIndex(reinterpret_cast<const char*>(data + pos));
        const uint32_t lengthField = u32At(data, pos + 4);
        pos += 8;
        if (chunk < 0) {
            if (lengthField > size - pos) {
                cutShort = true;
                break;
            }
            pos += lengthField;
            continue;
        }
        const size_t payload = payloadBytes(kChunks[chunk]);
        if (payload > size - pos) {
            cutShort = true;  // a chunk cut short keeps the value it would replace
            break;
        }
        decodePayload(s, kChunks[chunk], data + pos);
        known = true;
        pos += payload;
    }
    // Another file that begins with the magic (the old cutout file does) holds no chunk of ours.
    if (!known) return ConfigReadResult::Refused;
    return cutShort ? ConfigReadResult::CutShort : ConfigReadResult::Read;
}

// Reads the payloads of the older layouts' chunks `first` up to `last` one after another from
// `pos`, each only when it ends within `reach`; returns where the next would begin.
size_t readInOrder(const uint8_t* data, size_t pos, size_t reach, int first, int last,
                   ConfigSettings& s) {
    for (int i = first; i < last; ++i) {
        const Chunk& chunk = kChunks[kOlderOrder[i]];
        if (pos > reach || reach - pos < payloadBytes(chunk)) break;
        decodePayload(s, chunk, data + pos);
        pos += payloadBytes(chunk);
    }
    return pos;
}

ConfigReadResult readFixed(const uint8_t* data, size_t size, ConfigSettings& s) {
    if (size < kFixedAlwaysBytes) return ConfigReadResult::Refused;
    const uint64_t length = u32At(data, 4);
    const size_t pos = readInOrder(data, kFixedHeader, size, 0, kFixedAlwaysChunks, s);
    // The later fields only as far as both the length and the file reach.
    const size_t reach = length < size ? static_cast<size_t>(length) : size;
    readInOrder(data, pos, reach, kFixedAlwaysChunks, kOlderCount, s);
    return length > size ? ConfigReadResult::CutShort : ConfigReadResult::Read;
}

}  // namespace

void clampConfigSettings(ConfigSettings& s) {
    for (const Chunk& chunk : kChunks) clampChunk(s, chunk);
}

ConfigReadResult readConfigBytes(const uint8_t* data, size_t size, ConfigSettings& settings,
                                 ConfigLayout* layout) {
    if (data == nullptr || size > kConfigMaxFileBytes) return ConfigReadResult::Refused;
    ConfigSettings read = settings;
    ConfigReadResult result;
    ConfigLayout kind;
    if (size >= 4 && std::memcmp(data, "LMVC", 4) == 0) {
        kind = ConfigLayout::Tagged;
        result = readTagged(data, size, read);
    } else if (size >= 4 && std::memcmp(data, "LCFG", 4) == 0) {
        kind = ConfigLayout::Fixed;
        result = readFixed(data, size, read);
    } else {
        // Without a magic only the length tells this layout from any other file.
        kind = ConfigLayout::Headerless;
        result = size == kHeaderlessBytes ? ConfigReadResult::Read : ConfigReadResult::Refused;
        if (result == ConfigReadResult::Read)
            readInOrder(data, 0, size, 0, kHeaderlessChunks, read);
    }
    if (result == ConfigReadResult::Refused) return result;
    clampConfigSettings(read);
    settings = read;
    if (layout != nullptr) *layout = kind;
    return result;
}

std::vector<uint8_t> writeConfigBytes(const ConfigSettings& settings) {
    std::vector<uint8_t> bytes(8);
    std::memcpy(bytes.data(), "LMVC", 4);
    for (const Chunk& chunk : kChunks) {
        const size_t head = bytes.size();
        bytes.resize(head + 8 + payloadBytes(chunk));
        std::memcpy(bytes.data() + head, chunk.tag, 4);
        storeU32LE(bytes.data() + head + 4, static_cast<uint32_t>(recordBytes(chunk.record)));
        encodePayload(settings, chunk, bytes.data() + head + 8);
    }
    storeU32LE(bytes.data() + 4, static_cast<uint32_t>(bytes.size()));
    return bytes;
}

const std::vector<uint8_t>& factoryConfigBytes() {
    static const std::vector<uint8_t> bytes = writeConfigBytes(factoryConfigSettings());
    return bytes;
}

bool parseProjectsPath(const uint8_t* data, size_t size, bool trimLineEnds, char* root,
                       size_t rootBytes, const char** why) {
    constexpr size_t kMaxLine = kConfigRootBytes - 1;
    const char* ignored = nullptr;
    if (why == nullptr) why = &ignored;
    size_t content = 0;
    while (content < size && data[content] != '\n') ++content;
    if (content > kMaxLine) {
        *why = "its first line is longer than 127 characters";
        return false;
    }
    if (std::memchr(data, 0, content) != nullptr) {
        *why = "its first line holds a NUL byte";
        return false;
    }
    // The line as a text file's line reader gives it: its LF included when it has one.
    char line[kConfigRootBytes + 1] = {};
    std::memcpy(line, data, content);
    size_t length = content;
    if (content < size) line[length++] = '\n';
    if (trimLineEnds) {
        for (int pass = 0; pass < 2; ++pass) {
            if (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r'))
                line[--length] = '\0';
        }
        if (length > 0 && line[length - 1] == ' ') line[--length] = '\0';
    }
    if (length == 0 || line[0] == '\n' || line[0] == '\r') {
        *why = "its first line is empty";
        return false;
    }
    if (length >= rootBytes) {
        *why = "its first line is longer than the projects folder's name can be";
        return false;
    }
    std::memcpy(root, line, length + 1);
    return true;
}
