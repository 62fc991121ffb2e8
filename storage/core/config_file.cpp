/*
 * Reads and writes the configuration file in three layouts. The writer emits only the tagged
 * "LMVC" layout: magic, a total length patched in last, then every chunk in kChunks order as tag,
 * length field and payload. The reader picks the layout by its magic, or without one by an exact
 * size, decodes into a copy of the caller's settings, clamps every field to its range and only
 * then replaces the settings, so a refused file changes nothing. The factory settings are built
 * once and written through the same writer.
 */
#include "storage/core/config_file.h"

#include <cmath>
#include <cstring>

#include "app/core/byte_io.h"
#include "app/core/command_table.h"

namespace {

// The chunks in the order the writer writes them.
enum Chunk {
    // The enumerators index kChunks and choose the case in encodePayload and decodePayload, so a
    // chunk added here needs its row in kChunks at the same place.
    ChunkUsm0,
    ChunkUsm1,
    ChunkUsm2,
    ChunkUsm3,
    ChunkUm08,
    ChunkUm10,
    ChunkUm16,
    ChunkMam0,
    ChunkMam1,
    ChunkRii0,
    ChunkSif1,
    ChunkSif2,
    ChunkSfon,
    ChunkMmon,
    ChunkScle,
    ChunkSc08,
    ChunkSc10,
    ChunkSc16,
    ChunkPth0,
    ChunkPth1,
    ChunkBlwh,
    ChunkPep0,
    ChunkLip0,
    ChunkLig0,
    ChunkLig1,
    ChunkLig2,
    ChunkLig3,
    ChunkLig4,
    ChunkLig5,
    kChunkCount
};

// For a known tag the reader steps over its own payload size, not the stored length field.
struct ChunkInfo {
    char tag[5];
    uint32_t lengthField;  // what the writer stores; "PEP0" and "LIP0" store one record's size
    uint32_t payload;      // what the reader reads, whatever the length field says
};

constexpr uint32_t kMenuBytes = 16 + 4 * kConfigMenuRows * kConfigMenuColumns;  // 616
// "PEP0" reads 5 pens of 4 ints (80 bytes) and "LIP0" 5 presets of four 8-slot arrays of 4 bytes
// (640), while their length fields hold one record's size, 16 and 128.
constexpr ChunkInfo kChunks[kChunkCount] = {
    {"USM0", kMenuBytes, kMenuBytes},
    {"USM1", kMenuBytes, kMenuBytes},
    {"USM2", kMenuBytes, kMenuBytes},
    {"USM3", kMenuBytes, kMenuBytes},
    {"UM08", 32, 32},
    {"UM10", 32, 32},
    {"UM16", 32, 32},
    {"MAM0", 32, 32},
    {"MAM1", 32, 32},
    {"RII0", 1024, 1024},
    {"SIF1", 4, 4},
    {"SIF2", 4, 4},
    {"SFON", 4, 4},
    {"MMON", 4, 4},
    {"SCLE", 16, 16},
    {"SC08", 16, 16},
    {"SC10", 16, 16},
    {"SC16", 16, 16},
    {"PTH0", 128, 128},
    {"PTH1", 64, 64},
    {"BLWH", 4, 4},
    {"PEP0", 16, 80},
    {"LIP0", 128, 640},
    {"LIG0", 4, 4},
    {"LIG1", 4, 4},
    {"LIG2", 4, 4},
    {"LIG3", 4, 4},
    {"LIG4", 4, 4},
    {"LIG5", 4, 4},
};

// The older layouts' fixed places.
constexpr size_t kFixedMenus = 8;
// 8 bytes of magic and length, 4 menus of 616, 64 of marking menus and 1024 of tools give 3560;
// four ints more end at 3576.
constexpr size_t kFixedFieldsEnd = 3576;  // past MMON: every "LCFG" file holds this much
constexpr size_t kFixedBoard = 3576;
constexpr size_t kFixedInverse = 3720;
constexpr size_t kFixedPens = 3724;
// The menus, marking menus and tools alone: 4 * 616 + 32 + 32 + 1024 = 3552.
constexpr size_t kHeaderlessBytes = 3552;

constexpr int32_t kScreenW = 800;
constexpr int32_t kScreenH = 600;
// Light frame offsets are held to -16..16, and pen size and shade to 0..63, by
// clampConfigSettings.
constexpr int32_t kMaxFrameOffset = 16;
constexpr int32_t kMaxPenValue = 63;

// Little-endian fields appended to a file.
struct Out {
    // Appends to the caller's vector, which writeConfigBytes patches afterwards.
    std::vector<uint8_t>& bytes;
    void i32(int32_t v) {
        uint8_t b[4];
        storeU32LE(b, static_cast<uint32_t>(v));
        bytes.insert(bytes.end(), b, b + 4);
    }
    // The float's bit pattern goes out as a little-endian 32-bit word.
    void f32(float v) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        i32(static_cast<int32_t>(u));
    }
    void raw(const void* p, size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        bytes.insert(bytes.end(), b, b + n);
    }
};

// Little-endian fields of a payload the caller has checked is whole.
struct In {
    // No bounds are checked: each caller makes sure the whole payload is inside the data first.
    const uint8_t* p;
    int32_t i32() {
        const int32_t v = static_cast<int32_t>(loadU32LE(p));
        p += 4;
        return v;
    }
    float f32() {
        const uint32_t u = loadU32LE(p);
        p += 4;
        float v;
        std::memcpy(&v, &u, 4);
        return v;
    }
};

void putMenu(Out& out, const ConfigUserMenu& m) {
    out.i32(m.x);
    out.i32(m.y);
    out.i32(m.columns);
    out.i32(m.rows);
    // Every cell is written, also those past columns x rows, so a menu always takes 616 bytes.
    for (const auto& row : m.cells) {
        for (int32_t cell : row) out.i32(cell);
    }
}

void getMenu(In& in, ConfigUserMenu& m) {
    m.x = in.i32();
    m.y = in.i32();
    m.columns = in.i32();
    m.rows = in.i32();
    for (auto& row : m.cells) {
        for (int32_t& cell : row) cell = in.i32();
    }
}

// The last 32 bytes of a light preset are carried through bit for bit: copied as bytes, never
// handled as numbers, so that no value of theirs is changed on the way.
void putCarried(Out& out, const float (&values)[kLightSlots]) {
    for (const float& v : values) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        out.i32(static_cast<int32_t>(u));
    }
}
void getCarried(In& in, float (&values)[kLightSlots]) {
    for (float& v : values) {
        const uint32_t u = loadU32LE(in.p);
        in.p += 4;
        std::memcpy(&v, &u, 4);
    }
}

template <size_t N>
void putInts(Out& out, const int32_t (&values)[N]) {
    for (int32_t v : values) out.i32(v);
}
template <size_t N>
void getInts(In& in, int32_t (&values)[N]) {
    for (int32_t& v : values) v = in.i32();
}

void putPens(Out& out, const PenPreset (&pens)[kPenPresetCount]) {
    for (const PenPreset& p : pens) {
        out.i32(p.pressureSize);
        out.i32(p.pressureShade);
        out.i32(p.size);
        out.i32(p.shade);
    }
}
void getPens(In& in, PenPreset (&pens)[kPenPresetCount]) {
    for (PenPreset& p : pens) {
        p.pressureSize = in.i32();
        p.pressureShade = in.i32();
        p.size = in.i32();
        p.shade = in.i32();
    }
}

// The length of a text, at most max.
size_t textLength(const char* text, size_t max) {
    const void* end = std::memchr(text, 0, max);
    return end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - text) : max;
}

// A text field of the file: taken only when it is terminated inside the field.
// What follows the terminator is not kept: the field holds the text and zeros.
bool getText(const uint8_t* p, size_t size, char* field) {
    const void* end = std::memchr(p, 0, size);
    if (end == nullptr) return false;
    const size_t length = static_cast<size_t>(static_cast<const uint8_t*>(end) - p);
    // The field is zeroed before the copy, so bytes after the terminator in the file never reach
    // it.
    std::memset(field, 0, size);
    std::memcpy(field, p, length);
    return true;
}

// A project is a folder right under the projects root: a name that is empty, holds a separator
// or climbs out of the root names none.
bool isProjectName(const char* name) {
    // ':' is refused as well as both separators, so a drive-qualified name is not a project.
    return name[0] != '\0' && std::strpbrk(name, "\\/:") == nullptr &&
           std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

// Appends one chunk's payload; the tag and length field are already written by writeConfigBytes.
void encodePayload(const ConfigSettings& s, int chunk, Out& out) {
    switch (chunk) {
        case ChunkUsm0:
        case ChunkUsm1:
        case ChunkUsm2:
        case ChunkUsm3:
            putMenu(out, s.userMenus[chunk - ChunkUsm0]);
            break;
        case ChunkUm08:
        case ChunkUm10:
        case ChunkUm16:
            putInts(out, s.menuPositions[chunk - ChunkUm08]);
            break;
        case ChunkMam0:
        case ChunkMam1:
            putInts(out, s.markingMenus[chunk - ChunkMam0]);
            break;
        case ChunkRii0:
            putInts(out, s.toolColumn);
            break;
        case ChunkSif1:
        case ChunkSif2:
            out.i32(s.singleFunctions[chunk - ChunkSif1]);
            break;
        case ChunkSfon:
            out.i32(s.singleFunctionsOn);
            break;
        case ChunkMmon:
            out.i32(s.markingMenusOn);
            break;
        case ChunkScle:
            putInts(out, s.boardArea);
            break;
        case ChunkSc08:
        case ChunkSc10:
        case ChunkSc16:
            putInts(out, s.boardAreaSets[chunk - ChunkSc08]);
            break;
        case ChunkPth0: {
            // Zero-padded to the field, the last byte always the terminator.
            char field[kConfigRootBytes] = {};
            // At most the field size less one is copied from the zeroed field, so even an
            // unterminated root ends in a zero byte.
            std::memcpy(field, s.projectsRoot, textLength(s.projectsRoot, sizeof field - 1));
            out.raw(field, sizeof field);
            break;
        }
        case ChunkPth1: {
            char field[kConfigProjectBytes] = {};
            std::memcpy(field, s.projectName, textLength(s.projectName, sizeof field - 1));
            out.raw(field, sizeof field);
            break;
        }
        case ChunkBlwh:
            out.i32(s.inverseDisplay);
            break;
        case ChunkPep0:
            putPens(out, s.penPresets);
            break;
        case ChunkLip0:
            for (const LightPreset& l : s.lightPresets) {
                putInts(out, l.enabled);
                putInts(out, l.frameOffset);
                // The fades go out as numbers; the inverse fades are carried as raw bits.
                for (float f : l.fade) out.f32(f);
                putCarried(out, l.inverseFade);
            }
            break;
        case ChunkLig0:
        case ChunkLig1:
        case ChunkLig2:
        case ChunkLig3:
        case ChunkLig4:
            out.i32(s.lightOptions[chunk - ChunkLig0]);
            break;
        case ChunkLig5:
            out.i32(s.layoutTint);
            break;
        default:
            break;
    }
}

// Takes a whole payload into the settings, unchecked but for the text fields; the caller clamps
// the record afterwards.
void decodePayload(ConfigSettings& s, int chunk, const uint8_t* p) {
    In in{p};
    switch (chunk) {
        case ChunkUsm0:
        case ChunkUsm1:
        case ChunkUsm2:
        case ChunkUsm3:
            getMenu(in, s.userMenus[chunk - ChunkUsm0]);
            break;
        case ChunkUm08:
        case ChunkUm10:
        case ChunkUm16:
            getInts(in, s.menuPositions[chunk - ChunkUm08]);
            break;
        case ChunkMam0:
        case ChunkMam1:
            getInts(in, s.markingMenus[chunk - ChunkMam0]);
            break;
        case ChunkRii0:
            getInts(in, s.toolColumn);
            break;
        case ChunkSif1:
        case ChunkSif2:
            s.singleFunctions[chunk - ChunkSif1] = in.i32();
            break;
        case ChunkSfon:
            s.singleFunctionsOn = in.i32();
            break;
        case ChunkMmon:
            s.markingMenusOn = in.i32();
            break;
        case ChunkScle:
            getInts(in, s.boardArea);
            break;
        case ChunkSc08:
        case ChunkSc10:
        case ChunkSc16:
            getInts(in, s.boardAreaSets[chunk - ChunkSc08]);
            break;
        case ChunkPth0:
            break;  // the projects root is never taken from a configuration
        case ChunkPth1: {
            char name[kConfigProjectBytes];
            // A name not terminated inside the field, or not a project name, leaves the name held
            // before.
            if (getText(p, sizeof name, name) && isProjectName(name))
                std::memcpy(s.projectName, name, sizeof name);
            break;
        }
        case ChunkBlwh:
            s.inverseDisplay = in.i32();
            break;
        case ChunkPep0:
            getPens(in, s.penPresets);
            break;
        case ChunkLip0:
            for (LightPreset& l : s.lightPresets) {
                getInts(in, l.enabled);
                getInts(in, l.frameOffset);
                for (float& f : l.fade) f = in.f32();
                getCarried(in, l.inverseFade);
            }
            break;
        case ChunkLig0:
        case ChunkLig1:
        case ChunkLig2:
        case ChunkLig3:
        case ChunkLig4:
            s.lightOptions[chunk - ChunkLig0] = in.i32();
            break;
        case ChunkLig5:
            s.layoutTint = in.i32();
            break;
        default:
            break;
    }
}

int32_t clampInt(int32_t v, int32_t low, int32_t high) {
    return v < low ? low : (v > high ? high : v);
}
int32_t flag(int32_t v) { return v != 0 ? 1 : 0; }
// An id outside the command table becomes CmdNone.
int32_t command(int32_t id) { return id >= 0 && id < kCommandIdCount ? id : CmdNone; }
// Not a number counts as no fade; the infinities go to their end of the range.
float fade(float f) {
    if (std::isnan(f)) return 0.0f;
    // The infinities meet the comparisons: -inf gives 0 and +inf gives 1.
    return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
}

// "SCLE" and the first "SC" set: inside the screen and not empty, else the whole screen.
void checkBoardArea(int32_t& left, int32_t& right, int32_t& top, int32_t& bottom) {
    // Casting to unsigned folds the negative test into the upper bound: -1 becomes 4294967295 and
    // fails <= 800.
    const bool inside =
        static_cast<uint32_t>(left) <= kScreenW && static_cast<uint32_t>(right) <= kScreenW &&
        static_cast<uint32_t>(top) <= kScreenH && static_cast<uint32_t>(bottom) <= kScreenH;
    // An inverted or empty area, such as left 100 and right 50, is replaced by 0, 800, 0, 600.
    if (!inside || left >= right || top >= bottom) {
        left = top = 0;
        right = kScreenW;
        bottom = kScreenH;
    }
}

uint32_t u32At(const uint8_t* data, size_t at) { return loadU32LE(data + at); }

ConfigReadResult readTagged(const uint8_t* data, size_t size, ConfigSettings& s) {
    if (size < 8) return ConfigReadResult::Refused;
    // The loop runs to the recorded length, which may pass the end of the file; a length of 8 or
    // less reads no chunk and the file is refused.
    const uint64_t length = u32At(data, 4);
    size_t pos = 8;
    bool known = false;
    bool cutShort = false;
    while (pos < length) {
        // pos never passes size, since every advance is checked against size - pos first, so these
        // differences cannot wrap.
        if (size - pos < 8) {
            cutShort = true;  // the loop ends at the end of the file, before the length
            break;
        }
        const uint8_t* tag = data + pos;
        const uint32_t lengthField = u32At(data, pos + 4);
        pos += 8;
        int chunk = 0;
        while (chunk < kChunkCount && std::memcmp(tag, kChunks[chunk].tag, 4) != 0) ++chunk;
        if (chunk == kChunkCount) {
            // An unknown tag is skipped by its own length field, so chunks of a later writer are
            // stepped over.
            if (lengthField > size - pos) {
                cutShort = true;
                break;
            }
            pos += lengthField;
            continue;
        }
        const uint32_t payload = kChunks[chunk].payload;
        // A known chunk takes its reader's payload: "PEP0" stores 16 yet 80 bytes are read and
        // stepped over.
        if (payload > size - pos) {
            cutShort = true;  // a chunk cut short keeps the value it would replace
            break;
        }
        // A tag met twice is decoded twice, and the later payload wins.
        decodePayload(s, chunk, data + pos);
        known = true;
        pos += payload;
    }
    // Another file that begins with the magic (the old cutout file does) holds no chunk of ours.
    if (!known) return ConfigReadResult::Refused;
    return cutShort ? ConfigReadResult::CutShort : ConfigReadResult::Read;
}

void readMenusAndTools(const uint8_t* p, ConfigSettings& s) {
    In in{p};
    // Exactly the 3552 bytes of the headerless layout: four menus, both marking menus, then the
    // tool column.
    for (ConfigUserMenu& m : s.userMenus) getMenu(in, m);
    getInts(in, s.markingMenus[0]);
    getInts(in, s.markingMenus[1]);
    getInts(in, s.toolColumn);
}

ConfigReadResult readFixed(const uint8_t* data, size_t size, ConfigSettings& s) {
    // Anything shorter than 3576 bytes lacks the fixed fields every "LCFG" file holds.
    if (size < kFixedFieldsEnd) return ConfigReadResult::Refused;
    const uint64_t length = u32At(data, 4);
    readMenusAndTools(data + kFixedMenus, s);
    // Past the menus, marking menus and tools, at 3560.
    In in{data + kFixedMenus + 4 * kMenuBytes + 64 + 1024};
    s.singleFunctions[0] = in.i32();
    s.singleFunctions[1] = in.i32();
    s.singleFunctionsOn = in.i32();
    s.markingMenusOn = in.i32();
    // The later fields only as far as both the length and the file reach.
    auto holds = [&](size_t end) { return length >= end && size >= end; };
    if (holds(kFixedBoard + 16)) {
        In board{data + kFixedBoard};
        getInts(board, s.boardArea);
    }
    if (holds(kFixedInverse + 4))
        s.inverseDisplay = static_cast<int32_t>(u32At(data, kFixedInverse));
    if (holds(kFixedPens + 80)) {
        In pens{data + kFixedPens};
        getPens(pens, s.penPresets);
    }
    // The file is cut short only when its length field passes its size; a smaller length field
    // still reads the fixed fields.
    return length > size ? ConfigReadResult::CutShort : ConfigReadResult::Read;
}

ConfigSettings makeFactorySettings() {
    ConfigSettings s = {};
    struct Menu {
        int32_t x, y, columns, rows;
        int32_t cells[8];
    };
    static constexpr Menu kMenus[kConfigUserMenus] = {
        {48,
         476,
         2,
         3,
         {CmdPlayLoop, CmdPlayOnce, CmdStepBack, CmdStepForward, CmdGotoStart, CmdGotoEnd}},
        {640,
         508,
         4,
         2,
         {CmdAddFrameCopy, CmdAddBlankFrame, CmdClearMakingBlank, CmdDeleteFrame,
          CmdToggleDrawErase, CmdToggleEditLayout, CmdToggleLight, CmdToggleLayout}},
        {736, 12, 1, 3, {CmdSetup, CmdLoadConfig, CmdSaveConfig}},
        {48,
         12,
         3,
         2,
         {CmdSetProject, CmdLoad, CmdLoadLayout, CmdNewProject, CmdSaveAs, CmdSaveLayout}},
    };
    for (int m = 0; m < kConfigUserMenus; ++m) {
        const Menu& d = kMenus[m];
        ConfigUserMenu& menu = s.userMenus[m];
        menu.x = d.x;
        menu.y = d.y;
        menu.columns = d.columns;
        menu.rows = d.rows;
        // Cells are laid out row by row: the second menu's sixth command (index 5, 4 columns) goes
        // to row 1, column 1.
        for (int i = 0; i < d.columns * d.rows; ++i)
            menu.cells[i / d.columns][i % d.columns] = d.cells[i];
        // Set 0 holds the four menus' x, then their four y.
        s.menuPositions[0][m] = d.x;
        s.menuPositions[0][4 + m] = d.y;
    }
    static constexpr int32_t kMarking[8] = {CmdToggleLight, CmdRedo,         CmdToggleDrawErase,
                                            CmdUndo,        CmdToggleLayout, CmdToggleEditLayout,
                                            CmdPlayLoop,    CmdAddBlankFrame};
    std::memcpy(s.markingMenus[0], kMarking, sizeof kMarking);
    static constexpr int32_t kTools[] = {CmdToggleDrawErase,
                                         CmdToggleEditLayout,
                                         CmdUndo,
                                         CmdRedo,
                                         CmdToggleLight,
                                         CmdToggleLayout,
                                         CmdAddFrameCopy,
                                         CmdAddBlankFrame,
                                         CmdClearMakingBlank,
                                         CmdPlayLoop,
                                         CmdPlayOnce,
                                         CmdSave,
                                         CmdAbout,
                                         CmdExitLmv};
    // Only the leading 14 entries of the tool column are set; the rest keep the zeros of the
    // value-initialised record.
    std::memcpy(s.toolColumn, kTools, sizeof kTools);
    s.singleFunctions[0] = CmdToggleDrawErase;
    s.singleFunctions[1] = CmdUndo;
    s.boardArea[1] = kScreenW;
    s.boardArea[3] = kScreenH;
    s.boardAreaSets[0][2] = kScreenW;
    s.boardAreaSets[0][3] = kScreenH;
    std::strcpy(s.projectsRoot, "c:\\LMV_Projects\\");
    std::strcpy(s.projectName, "scratch");
    static constexpr PenPreset kPens[kPenPresetCount] = {
        {0, 1, 58, 0}, {1, 0, 50, 0}, {1, 1, 13, 27}, {1, 0, 0, 0}, {0, 0, 63, 0}};
    std::memcpy(s.penPresets, kPens, sizeof kPens);
    // Three of the fades are what the light setup screen's sliders give, kept as float32.
    const float f77 = static_cast<float>(77.0 / 94.0);
    const float f84 = static_cast<float>(84.0 / 94.0);
    const float f53 = static_cast<float>(53.0 / 94.0);
    // The inverse fades stay all-zero bits.
    const LightPreset kLights[5] = {
        {{0, 1, 1, 1, 0, 1, 1, 1},
         {-4, -3, -2, -1, 4, 3, 2, 1},
         {0.95f, 0.9f, 0.8f, 0.7f, 0.95f, 0.9f, 0.8f, 0.7f},
         {}},
        {{0, 0, 0, 1, 0, 0, 0, 0},
         {-4, -3, -2, -1, 4, 3, 2, 1},
         {0.95f, 0.9f, 0.8f, f77, 0.95f, 0.9f, 0.8f, 0.7f},
         {}},
        {{0, 0, 1, 1, 0, 0, 1, 1},
         {-4, -3, -2, -1, 4, 3, 2, 1},
         {0.95f, 0.9f, f84, f53, 0.95f, 0.9f, f84, f53},
         {}},
        {{1, 1, 1, 1, 1, 1, 1, 1},
         {-4, -3, -2, -1, 4, 3, 2, 1},
         {0.95f, 0.9f, 0.8f, 0.7f, 0.95f, 0.9f, 0.8f, 0.7f},
         {}},
        {{1, 1, 1, 1, 1, 1, 1, 1},
         {-12, -9, -6, -3, 12, 9, 6, 3},
         {0.95f, 0.9f, 0.8f, 0.7f, 0.95f, 0.9f, 0.8f, 0.7f},
         {}},
    };
    std::memcpy(s.lightPresets, kLights, sizeof kLights);
    s.lightOptions[3] = 1;
    s.lightOptions[4] = 1;
    s.layoutTint = 154;
    return s;
}

}  // namespace

void clampConfigSettings(ConfigSettings& s) {
    for (ConfigUserMenu& m : s.userMenus) {
        m.x = clampInt(m.x, 0, kScreenW - 1);
        m.y = clampInt(m.y, 0, kScreenH - 1);
        m.columns = clampInt(m.columns, 1, kConfigMenuColumns);
        m.rows = clampInt(m.rows, 1, kConfigMenuRows);
        for (auto& row : m.cells) {
            for (int32_t& cell : row) cell = command(cell);
        }
    }
    // Set 0 places the menus; sets 1 and 2 are only carried.
    for (int i = 0; i < 4; ++i) {
        // Set 0 is clamped like the menus' own positions, to 0..799 and 0..599.
        s.menuPositions[0][i] = clampInt(s.menuPositions[0][i], 0, kScreenW - 1);
        s.menuPositions[0][4 + i] = clampInt(s.menuPositions[0][4 + i], 0, kScreenH - 1);
    }
    for (auto& menu : s.markingMenus) {
        for (int32_t& id : menu) id = command(id);
    }
    for (int32_t& id : s.toolColumn) id = command(id);
    for (int32_t& id : s.singleFunctions) id = command(id);
    s.singleFunctionsOn = flag(s.singleFunctionsOn);
    s.markingMenusOn = flag(s.markingMenusOn);
    checkBoardArea(s.boardArea[0], s.boardArea[1], s.boardArea[2], s.boardArea[3]);
    int32_t* set0 = s.boardAreaSets[0];
    // The sets keep left, top, right, bottom, unlike "SCLE" with left, right, top, bottom, hence
    // this argument order.
    checkBoardArea(set0[0], set0[2], set0[1], set0[3]);
    // The last byte is forced to 0, so both texts end inside their fields whatever the file held.
    s.projectsRoot[kConfigRootBytes - 1] = '\0';
    s.projectName[kConfigProjectBytes - 1] = '\0';
    s.inverseDisplay = flag(s.inverseDisplay);
    for (PenPreset& p : s.penPresets) {
        p.pressureSize = flag(p.pressureSize);
        p.pressureShade = flag(p.pressureShade);
        p.size = clampInt(p.size, 0, kMaxPenValue);
        p.shade = clampInt(p.shade, 0, kMaxPenValue);
    }
    for (LightPreset& l : s.lightPresets) {
        for (int i = 0; i < kLightSlots; ++i) {
            l.enabled[i] = flag(l.enabled[i]);
            l.frameOffset[i] = clampInt(l.frameOffset[i], -kMaxFrameOffset, kMaxFrameOffset);
            l.fade[i] = fade(l.fade[i]);
        }
    }
    for (int32_t& option : s.lightOptions) option = flag(option);
    s.layoutTint = clampInt(s.layoutTint, 0, 255);
}

ConfigReadResult readConfigBytes(const uint8_t* data, size_t size, ConfigSettings& settings,
                                 ConfigLayout* layout) {
    // Null data and files over the limit are refused before any layout is tried.
    if (data == nullptr || size > kConfigMaxFileBytes) return ConfigReadResult::Refused;
    // Decoding works on a copy, so a refusal below leaves the caller's settings untouched.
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
        // Headerless bytes give only menus and tools; every other field keeps the caller's value.
        if (result == ConfigReadResult::Read) readMenusAndTools(data, read);
    }
    if (result == ConfigReadResult::Refused) return result;
    // Settings cut short are clamped too: whatever part was read goes through the same ranges.
    clampConfigSettings(read);
    settings = read;
    if (layout != nullptr) *layout = kind;
    return result;
}

std::vector<uint8_t> writeConfigBytes(const ConfigSettings& settings) {
    std::vector<uint8_t> bytes;
    bytes.reserve(kConfigFileBytes);
    Out out{bytes};
    out.raw("LMVC", 4);
    out.i32(0);  // the length, patched at the end
    for (int chunk = 0; chunk < kChunkCount; ++chunk) {
        out.raw(kChunks[chunk].tag, 4);
        // Each chunk gets its table length field, which for "PEP0" and "LIP0" differs from the
        // bytes that follow.
        out.i32(static_cast<int32_t>(kChunks[chunk].lengthField));
        encodePayload(settings, chunk, out);
    }
    // The total size of the bytes, header included, goes into the length field written as 0.
    storeU32LE(bytes.data() + 4, static_cast<uint32_t>(bytes.size()));
    return bytes;
}

const ConfigSettings& factoryConfigSettings() {
    // Built once on first use and shared afterwards.
    static const ConfigSettings settings = makeFactorySettings();
    return settings;
}

const std::vector<uint8_t>& factoryConfigBytes() {
    // The factory file is the writer's output for the factory settings, built once.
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
    // Refusing anything over 127 characters here keeps the copy below, with its LF and terminator,
    // inside the 129-byte line.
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
    // The LF is kept only when the file had one, as a line reader would give it.
    if (content < size) line[length++] = '\n';
    if (trimLineEnds) {
        // Two passes remove a trailing LF and then a CR, then one trailing blank goes: "abc \r\n"
        // becomes "abc".
        for (int pass = 0; pass < 2; ++pass) {
            if (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r'))
                line[--length] = '\0';
        }
        if (length > 0 && line[length - 1] == ' ') line[--length] = '\0';
    }
    // An untrimmed line that is only a line break counts as empty too.
    if (length == 0 || line[0] == '\n' || line[0] == '\r') {
        *why = "its first line is empty";
        return false;
    }
    // The caller's root needs room for the text and its terminator.
    if (length >= rootBytes) {
        *why = "its first line is longer than the projects folder's name can be";
        return false;
    }
    // The zeroed line supplies the terminator copied with the text.
    std::memcpy(root, line, length + 1);
    return true;
}
