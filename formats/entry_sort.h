#pragma once
// The order of a folder's entries in the requester: folders by name, files grouped by their
// extension (files without one first) and by name within a group, all ignoring case; entries
// whose keys are equal keep the order of the listing. O(n log n), with one key built per name.

#include <vector>

#include "formats/folder_source.h"

// The text after the last '.' of a name, or null when the name has none.
const char* nameExtension(const char* name);

void sortDirectoryNames(std::vector<ListedName>* names);
void sortFileNames(std::vector<ListedName>* names);

// The two orders as comparisons of two names (below 0, 0, above 0): folders by name, files by
// extension and name, ignoring case.
int compareDirectoryOrder(const char* a, const char* b);
int compareFileOrder(const char* a, const char* b);

// Drops every name that equals an earlier one ignoring case, and every name that equals one of
// `taken` (may be null), keeping the order of the rest. Both are sorted already, by one of the
// two sorts above: names equal ignoring case have equal keys, so they lie side by side, and
// `taken` is searched by halves.
void dropRepeatedNames(std::vector<ListedName>* names, const std::vector<ListedName>* taken);
