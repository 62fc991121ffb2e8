#pragma once
// The text work of the file requester: joining a folder and a name, appending an extension,
// and the start folder, title and preset name of each purpose. Every path and name lives in a
// 256-byte buffer; a result that would not fit is refused and the destination left as it was,
// so a long typed name or a deep folder never overruns a buffer nor is silently cut into
// another file's name.

#include <cstddef>
#include <cstdint>

constexpr int kRequesterTextBytes = 256;

// Copies text into a buffer of capacity bytes; false, destination untouched, when it does not
// fit with its terminator.
bool copyBounded(char* destination, size_t capacity, const char* text);
// Appends text; false, destination untouched, when the whole would not fit.
bool appendBounded(char* destination, size_t capacity, const char* text);

// destination := folder + name, with one "\" between them unless folder already ends with one
// (an empty folder gives "\" + name). False, destination untouched, when it does not fit.
bool joinPath(char* destination, size_t capacity, const char* folder, const char* name);

// destination := name, followed by extension unless name already ends with it (ignoring
// case). False, destination untouched, when name or extension is empty or the result does not
// fit. A name no longer than the extension always gets it appended.
bool appendExtension(char* destination, size_t capacity, const char* name, const char* extension);

// folder + "\" (unless it ends with one) + name + suffix; used for the projects root, whose
// trailing separator a hand-edited configuration may have lost. False when it does not fit.
bool folderWith(char* destination, size_t capacity, const char* folder, const char* name,
                const char* suffix);

// What one purpose (the command id that opened the requester) starts with.
struct RequesterPurpose {
    int32_t purpose;
    int32_t startPage;
    const char* title;       // null: the title of the previous opening stays
    const char* subfolder;   // appended to the project's folder; null: none
    const char* presetName;  // null: the name field starts empty
    bool presetAfterEnter;   // the preset is put in after the start page's enter
    bool pathIsRoot;         // the path is the projects root alone
};
// The row of a purpose, null for a purpose that opens no requester.
const RequesterPurpose* findRequesterPurpose(int32_t purpose);

// The folder an opening starts in: the chosen project folder when it has more than one
// character, else the projects root and the project's name; then the purpose's subfolder, or
// the root alone. False when it does not fit (the destination is then the root alone, or empty).
bool requesterStartFolder(char* destination, size_t capacity, const RequesterPurpose& row,
                          const char* projectDirectory, const char* projectsRoot,
                          const char* projectName);
