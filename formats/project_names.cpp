/*
 * Screens typed project names and builds a project's folder paths with the bounded path helpers: a
 * name passes isUsableProjectName before projectFolderPath joins it under a parent, optionally
 * followed by one of the five subfolders.
 */
#include "formats/project_names.h"

#include <cstring>

#include "formats/requester_paths.h"

const char* const kProjectSubfolders[kProjectSubfolderCount] = {"anims", "cutouts", "layouts",
                                                                "misc", "frames"};

bool isUsableProjectName(const char* name) {
    if (name == nullptr) return false;
    const size_t length = std::strlen(name);
    if (length == 0 || length > kProjectNameMaxLength) return false;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
    for (const char* p = name; *p != '\0'; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        // Each byte is tested as unsigned, so bytes of 0x80 and above fail the c > 0x7E test
        // instead of going negative and passing c < 0x20 unnoticed.
        if (c < 0x20 || c > 0x7E || std::strchr("\\/:*?\"<>|", c) != nullptr) return false;
    }
    return true;
}

bool projectFolderPath(char* destination, size_t capacity, const char* parent, const char* name,
                       const char* subfolder) {
    char folder[kRequesterTextBytes];
    // Both stages build in local buffers, so destination is written only after the whole path has
    // fit.
    if (!joinPath(folder, sizeof folder, parent, name)) return false;
    if (subfolder == nullptr) return copyBounded(destination, capacity, folder);
    char sub[kRequesterTextBytes];
    return joinPath(sub, sizeof sub, folder, subfolder) && copyBounded(destination, capacity, sub);
}
