#pragma once
// Project names and the folders of a project. A project is one folder, parent\name, with the
// subfolders anims, cutouts, layouts, misc and frames. A name is one folder name: it holds no
// separator and is not "." or "..", so a typed name can never reach outside the folder it is
// made in, and it holds nothing a Windows folder name cannot (the program's paths keep that
// form, and '*' and '?' are its listing patterns).

#include <cstddef>

// A project name holds at most this many characters.
constexpr size_t kProjectNameMaxLength = 63;

constexpr int kProjectSubfolderCount = 5;
extern const char* const kProjectSubfolders[kProjectSubfolderCount];

// 1..63 printable ASCII characters, none of \ / : * ? " < > |, and not "." or "..".
bool isUsableProjectName(const char* name);

// destination := parent + "\" (unless parent ends with one) + name, and + "\" + subfolder when
// subfolder is not null. False, destination untouched, when it does not fit.
bool projectFolderPath(char* destination, size_t capacity, const char* parent, const char* name,
                       const char* subfolder);
