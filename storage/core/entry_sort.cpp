#include "storage/core/entry_sort.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>

namespace {

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

void appendLower(std::string* key, const char* text) {
    for (const char* p = text; *p != '\0'; ++p) key->push_back(lowerAscii(*p));
}

// Sorts by the keys, keeping names of equal keys in the order of the listing. std::string
// compares its characters as unsigned bytes, which is the order of the names ignoring case
// once the keys are in lower case.
void sortByKeys(std::vector<ListedName>* names, std::vector<std::string>* keys) {
    std::vector<size_t> order(names->size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [keys](size_t a, size_t b) { return (*keys)[a] < (*keys)[b]; });
    std::vector<ListedName> sorted;
    sorted.reserve(names->size());
    for (size_t i : order) sorted.push_back((*names)[i]);
    names->swap(sorted);
}

std::string lowerName(const char* name) {
    std::string key;
    appendLower(&key, name);
    return key;
}

}  // namespace

const char* nameExtension(const char* name) {
    const char* dot = std::strrchr(name, '.');
    return dot == nullptr ? nullptr : dot + 1;
}

void sortDirectoryNames(std::vector<ListedName>* names) {
    std::vector<std::string> keys;
    keys.reserve(names->size());
    for (const ListedName& n : *names) keys.push_back(lowerName(n.name));
    sortByKeys(names, &keys);
}

void sortFileNames(std::vector<ListedName>* names) {
    // The key is the extension followed by the whole name; three blanks stand for no
    // extension, so those files come first (a blank sorts before every printable character).
    std::vector<std::string> keys;
    keys.reserve(names->size());
    for (const ListedName& n : *names) {
        const char* extension = nameExtension(n.name);
        std::string key;
        key.reserve(std::strlen(n.name) * 2 + 3);
        appendLower(&key, extension != nullptr ? extension : "   ");
        appendLower(&key, n.name);
        keys.push_back(std::move(key));
    }
    sortByKeys(names, &keys);
}

void dropRepeatedNames(std::vector<ListedName>* names, const std::vector<ListedName>* taken) {
    std::unordered_set<std::string> seen;
    seen.reserve(names->size() + (taken != nullptr ? taken->size() : 0));
    if (taken != nullptr)
        for (const ListedName& n : *taken) seen.insert(lowerName(n.name));
    size_t kept = 0;
    for (size_t i = 0; i < names->size(); ++i) {
        if (!seen.insert(lowerName((*names)[i].name)).second) continue;
        if (kept != i) (*names)[kept] = (*names)[i];
        ++kept;
    }
    names->resize(kept);
}
