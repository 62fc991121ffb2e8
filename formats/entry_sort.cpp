#include "formats/entry_sort.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "formats/directory_tree.h"

namespace {

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

void appendLower(std::string* key, const char* text) {
    for (const char* p = text; *p != '\0'; ++p) key->push_back(lowerAscii(*p));
}

// Sorts by the keys, keeping names of equal keys in the order of the listing. std::string
// compares its characters as unsigned bytes, which is the order of the names ignoring case
// once the keys are in lower case.
void sortByKeys(std::vector<ListedName>* names, const std::vector<std::string>& keys) {
    std::vector<size_t> order(names->size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });
    std::vector<ListedName> sorted;
    sorted.reserve(names->size());
    for (size_t i : order) sorted.push_back(std::move((*names)[i]));
    names->swap(sorted);
}

}  // namespace

const char* nameExtension(const char* name) {
    const char* dot = std::strrchr(name, '.');
    return dot == nullptr ? nullptr : dot + 1;
}

void sortDirectoryNames(std::vector<ListedName>* names) {
    std::vector<std::string> keys(names->size());
    for (size_t i = 0; i < names->size(); ++i) appendLower(&keys[i], (*names)[i].name.c_str());
    sortByKeys(names, keys);
}

void sortFileNames(std::vector<ListedName>* names) {
    // The key is the extension followed by the whole name; three blanks stand for no
    // extension, so those files come first (a blank sorts before every printable character).
    std::vector<std::string> keys(names->size());
    for (size_t i = 0; i < names->size(); ++i) {
        const char* name = (*names)[i].name.c_str();
        const char* extension = nameExtension(name);
        keys[i].reserve((*names)[i].name.size() * 2 + 3);
        appendLower(&keys[i], extension != nullptr ? extension : "   ");
        appendLower(&keys[i], name);
    }
    sortByKeys(names, keys);
}

int compareDirectoryOrder(const char* a, const char* b) { return compareNamesIgnoringCase(a, b); }

namespace {

// Walks a file's key without building it: the extension (three blanks when there is none),
// then the whole name, in lower case; -1 after the end, below every byte, so that a key that
// is the start of another sorts first, as the built keys do.
class FileKeyCursor {
public:
    explicit FileKeyCursor(const char* name) : rest_(name) {
        const char* extension = nameExtension(name);
        part_ = extension != nullptr ? extension : "   ";
    }
    int next() {
        while (*part_ == '\0') {
            if (rest_ == nullptr) return -1;
            part_ = rest_;
            rest_ = nullptr;
        }
        return static_cast<unsigned char>(lowerAscii(*part_++));
    }

private:
    const char* part_;
    const char* rest_;
};

}  // namespace

int compareFileOrder(const char* a, const char* b) {
    FileKeyCursor ka(a), kb(b);
    for (;;) {
        const int ca = ka.next(), cb = kb.next();
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca < 0) return 0;
    }
}

void dropRepeatedNames(std::vector<ListedName>* names, const std::vector<ListedName>* taken) {
    auto isTaken = [taken](const std::string& name) {
        if (taken == nullptr) return false;
        auto it = std::lower_bound(
            taken->begin(), taken->end(), name, [](const ListedName& a, const std::string& b) {
                return compareNamesIgnoringCase(a.name.c_str(), b.c_str()) < 0;
            });
        return it != taken->end() && namesEqualIgnoringCase(it->name.c_str(), name.c_str());
    };
    size_t kept = 0;
    for (size_t i = 0; i < names->size(); ++i) {
        ListedName& n = (*names)[i];
        if (kept > 0 && namesEqualIgnoringCase((*names)[kept - 1].name.c_str(), n.name.c_str()))
            continue;
        if (isTaken(n.name)) continue;
        if (kept != i) (*names)[kept] = std::move(n);
        ++kept;
    }
    names->resize(kept);
}
