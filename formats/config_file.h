#pragma once
// The configuration file: the desk's settings kept between runs, as a plain record and the
// bytes of a file. Three layouts are read: the tagged one ("LMVC", the one written: a header
// and 29 chunks), the older fixed one ("LCFG") and the oldest, headerless one (the menus and the
// tool column only). Every value is checked as it is read: a value out of its range is clamped
// to it, a string that is not terminated inside its field is not taken, and bytes that are not
// a configuration are refused with nothing changed. The last 32 bytes of each light preset are
// the exception: no setting of the desk is read from them, and they are carried through as the
// file has them.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/kept_settings.h"

constexpr size_t kConfigFileBytes = 4908;  // the whole tagged file as it is written
// Files longer than this are not configurations; the reader refuses them before reading.
constexpr size_t kConfigMaxFileBytes = 1 << 20;

enum class ConfigLayout { Tagged, Fixed, Headerless };

enum class ConfigReadResult {
    Read,      // the settings hold what the file gave, checked
    CutShort,  // the same, but the file ends before the length its header gives (or inside a
               // chunk): the settings it would have held further on keep their values
    Refused,   // not a configuration: the settings are as they were
};

// Reads a configuration of any of the three layouts over `settings`: what the file holds
// replaces the values, what it does not hold (a chunk it lacks, a field past its end, a chunk
// cut short) keeps them. `layout` receives the layout that was read. The tagged layout's
// "PTH0" is dropped: the projects root comes from its own file. A file that ends before what its
// header promises is read as far as it goes and told apart (CutShort), so that the caller can
// keep it rather than write over what it lost.
ConfigReadResult readConfigBytes(const uint8_t* data, size_t size, ConfigSettings& settings,
                                 ConfigLayout* layout);

// The tagged file of the settings, 4908 bytes.
std::vector<uint8_t> writeConfigBytes(const ConfigSettings& settings);

// The factory settings (factoryConfigSettings) as the bytes of a tagged file: what the program
// reads when it has no settings file.
const std::vector<uint8_t>& factoryConfigBytes();

// Brings every value of a record into its range, as the reader does (also for a record the
// program filled itself before it is written); the light presets' carried bytes stay as they are.
void clampConfigSettings(ConfigSettings& settings);

// The projects root from the text of "projects_path.cfg": its first line, at most 127
// characters; with `trimLineEnds` a final LF or CR is removed, then another, then one final
// blank. False, with `root` untouched, when the line gives no root (an empty file or an empty
// first line, a NUL inside the line).
// A first line longer than 127 characters is refused too: cut short it would name another folder.
// When given, `why` says why a line was refused ("its first line is empty").
bool parseProjectsPath(const uint8_t* data, size_t size, bool trimLineEnds, char* root,
                       size_t rootBytes, const char** why = nullptr);
