#pragma once
// The user's own settings ("lmv.cfg", "projects_path.cfg") live in the user's configuration
// folder, $XDG_CONFIG_HOME/lumivane (else ~/.config/lumivane), never in the folder the program
// was started from. The program names them by their bare names; translatePath sends those
// names here. The folder is made, mode 0700, by the first write into it.
//
// Also here: reading a whole file, for the settings files and the configuration files the
// animator picks (replacing_file.h writes them).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace host {

// The folder, or empty when neither XDG_CONFIG_HOME (an absolute path) nor a home folder
// (homeFolder) gives one.
std::string settingsFolder();

// Whether `path` names one of the user's settings files ("lmv.cfg" or "projects_path.cfg", any
// case, with or without ".\").
bool isSettingsName(const char* path);
// The native path of one of the user's settings files when `path` names one; false for any other
// path, and for a settings file when there is no settings folder: then no such file is read or
// written anywhere.
bool settingsFilePath(const char* path, std::string* native);

// Whether the settings can be kept: the folder takes a file (probed with a uniquely named file),
// or it is missing and can be made. Nothing is made; `why` says what stands in the way.
bool settingsFolderWritable(std::string* why);

// Moves a settings file that could not be read out of the way, to "<name>.unreadable" in the
// same folder (".unreadable-2", "-3" ... when that name is taken: nothing is ever replaced), so
// that a new one can be written without losing it. A link is moved itself, and keeps leading
// where it led; one whose way led back through the settings file's own name (a link to itself)
// is made to lead to itself, so that it never reaches the new settings. True when it was moved
// (`aside` is then the native path it has now) or is no longer there (`aside` empty); false with
// `why`.
bool setAsideSettingsFile(const char* path, std::string* aside, std::string* why);

enum class WholeFile { Read, Missing, Unreadable, TooLarge };
// Reads a whole regular file named by a program path, at most maxBytes; never waits on a FIFO or
// a device, which are Unreadable. When given, `why` says what kept an Unreadable or TooLarge
// file from being read ("it is a FIFO, not a file").
WholeFile readWholeFile(const char* path, size_t maxBytes, std::vector<uint8_t>* bytes,
                        std::string* why = nullptr);

}  // namespace host
