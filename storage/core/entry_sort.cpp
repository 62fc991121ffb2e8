#include "storage/core/entry_sort.h"

const char* nameExtension(const char*) { return nullptr; }
void sortDirectoryNames(std::vector<ListedName>*) {}
void sortFileNames(std::vector<ListedName>*) {}
void dropRepeatedNames(std::vector<ListedName>*, const std::vector<ListedName>*) {}
