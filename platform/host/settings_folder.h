#pragma once
// The user's own settings ("lmv.cfg", "projects_path.cfg") live in the user's configuration
// folder, $XDG_CONFIG_HOME/lumivane (else ~/.config/lumivane), never in the folder the program
// was started from. The program names them by their bare names; translatePath sends those
// names here. The folder is made, mode 0700, by the first write into it.
//
// Also here: reading a whole file and replacing a file safely, for the settings files and the
// configuration files the animator picks.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace host {

// The folder, or empty when neither XDG_CONFIG_HOME (an absolute path) nor HOME is set.
std::string settingsFolder();

// The native path of one of the user's settings files when `path` names one ("lmv.cfg" or
// "projects_path.cfg", any case, with or without ".\"); false for any other path.
bool settingsFilePath(const char* path, std::string* native);

// Whether the settings can be kept: the folder takes a file (probed with a uniquely named file),
// or it is missing and can be made. Nothing is made; `why` says what stands in the way.
bool settingsFolderWritable(std::string* why);

enum class WholeFile { Read, Missing, Unreadable, TooLarge };
// Reads a whole regular file named by a program path, at most maxBytes.
WholeFile readWholeFile(const char* path, size_t maxBytes, std::vector<uint8_t>* bytes);

// Replaces the file at a program path: the bytes go into a new file of the same folder, which
// is renamed over the target only when every write and the close succeeded; on failure only
// that new file is removed and the old one stays as it was. A settings file gets its folder
// made first (0700) and is itself readable by its owner only. `why` says what failed.
bool replaceFile(const char* path, const void* data, size_t size, std::string* why);

}  // namespace host
