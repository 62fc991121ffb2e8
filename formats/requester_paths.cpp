/*
 * Bounded text helpers for the file requester and its table of purposes. copyBounded and
 * appendBounded measure the whole result before writing anything; concatenate builds up to three
 * parts in a 1024-byte local buffer and then copies, and joinPath, appendExtension and folderWith
 * all go through it. findRequesterPurpose looks a command id up in a fixed table, and
 * requesterStartFolder combines that row with the project settings into a start path, falling back
 * to the projects root.
 */
#include "formats/requester_paths.h"

#include <cstring>

#include "formats/directory_tree.h"
#include "formats/page_graph.h"

bool copyBounded(char* destination, size_t capacity, const char* text) {
    const size_t length = std::strlen(text);
    if (length + 1 > capacity) return false;
    // memmove, not memcpy, so text may overlap destination.
    std::memmove(destination, text, length + 1);
    return true;
}

bool appendBounded(char* destination, size_t capacity, const char* text) {
    const size_t have = std::strlen(destination);
    const size_t length = std::strlen(text);
    // The terminator is counted: with capacity 8 and destination "abc", appending "defg" needs 3 +
    // 4 + 1 = 8 bytes and just fits.
    if (have + length + 1 > capacity) return false;
    std::memmove(destination + have, text, length + 1);
    return true;
}

namespace {

bool endsWithSeparator(const char* text) {
    const size_t length = std::strlen(text);
    return length > 0 && text[length - 1] == '\\';
}

// Builds up to three parts in a local buffer first, so that a destination that is also one of
// the parts is read whole before it is written.
bool concatenate(char* destination, size_t capacity, const char* a, const char* b, const char* c) {
    char result[1024];
    result[0] = '\0';
    if (!appendBounded(result, sizeof result, a) || !appendBounded(result, sizeof result, b) ||
        !appendBounded(result, sizeof result, c)) {
        return false;
    }
    return copyBounded(destination, capacity, result);
}

}  // namespace

bool joinPath(char* destination, size_t capacity, const char* folder, const char* name) {
    // "C:\proj" with "a" gives "C:\proj\a"; "C:\" with "a" gives "C:\a", with no doubled
    // separator.
    return concatenate(destination, capacity, folder, endsWithSeparator(folder) ? "" : "\\", name);
}

bool appendExtension(char* destination, size_t capacity, const char* name, const char* extension) {
    const size_t nameLength = std::strlen(name);
    const size_t extensionLength = std::strlen(extension);
    if (nameLength == 0 || extensionLength == 0) return false;
    // Only the tail of the name, as long as the extension, is compared: "sk.cfg" with ".CFG" stays
    // as it is, while ".CFG" alone becomes ".CFG.CFG".
    if (nameLength > extensionLength &&
        namesEqualIgnoringCase(name + nameLength - extensionLength, extension)) {
        // Even unchanged, the name passes through concatenate, so it is still refused when it does
        // not fit capacity.
        return concatenate(destination, capacity, name, "", "");
    }
    return concatenate(destination, capacity, name, extension, "");
}

bool folderWith(char* destination, size_t capacity, const char* folder, const char* name,
                const char* suffix) {
    char joined[1024];
    if (!joinPath(joined, sizeof joined, folder, name)) return false;
    return concatenate(destination, capacity, joined, suffix, "");
}

namespace {

// Each row: purpose id, start page, title, subfolder, preset name, whether the preset follows the
// start page's enter, and whether the path is the root alone.
constexpr RequesterPurpose kPurposes[] = {
    {1, PageLoadAnimation, "Load Animation", "\\anims\\", nullptr, false, false},
    {3, PageSaveAnimation, "Save Animation", "\\anims\\", nullptr, false,
     false},  // the animation's name
    {4, PageLoadCutout, "Load Cutout", "\\cutouts\\", nullptr, false, false},
    {5, PageSaveCutout, "Save Cutout", "\\cutouts\\", "Untitled.CUT", true, false},
    {42, PageLoadSound, "Load Sound", "\\misc\\", nullptr, false, false},
    {74, PageSetProject, "Set Project", nullptr, nullptr, false, false},
    {75, PageSaveLayout, "Save Layout", "\\layouts\\", "Untitled", false, false},
    {76, PageLoadConfig, "Load Configuration", "\\misc\\", nullptr, false, false},
    {94, PageNewProject, nullptr, nullptr, nullptr, false, true},
    {95, PageSaveConfig, "Save Configuration", "\\misc\\", "Untitled.CFG", true, false},
    {96, PageLoadLayout, "Load Layout", "\\layouts\\", nullptr, false, false},
};

}  // namespace

const RequesterPurpose* findRequesterPurpose(int32_t purpose) {
    for (const RequesterPurpose& row : kPurposes) {
        if (row.purpose == purpose) return &row;
    }
    return nullptr;
}

bool requesterStartFolder(char* destination, size_t capacity, const RequesterPurpose& row,
                          const char* projectDirectory, const char* projectsRoot,
                          const char* projectName) {
    // Returning here keeps the failure paths below from writing destination[0] into a buffer of no
    // bytes.
    if (capacity == 0) return false;
    if (row.pathIsRoot) {
        if (copyBounded(destination, capacity, projectsRoot)) return true;
        destination[0] = '\0';
        return false;
    }
    char folder[1024];
    bool fits;
    // A project directory of zero or one characters counts as unset, and the path is built from
    // the root and the project name.
    if (std::strlen(projectDirectory) > 1) {
        fits = copyBounded(folder, sizeof folder, projectDirectory);
    } else {
        fits = joinPath(folder, sizeof folder, projectsRoot, projectName);
    }
    // The subfolder starts with its own separator ("\anims\"), as the project's folder never
    // ends with one.
    if (fits && row.subfolder != nullptr)
        fits = appendBounded(folder, sizeof folder, row.subfolder);
    if (fits && copyBounded(destination, capacity, folder)) return true;
    // Unlike the other helpers, failure here does write destination: the root alone, or an empty
    // string when even the root does not fit.
    if (!copyBounded(destination, capacity, projectsRoot)) destination[0] = '\0';
    return false;
}
