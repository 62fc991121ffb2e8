/*
 * trackListRows always returns false without touching its row vector, and rowContent does nothing.
 */
#include "storage/core/list_rows.h"

bool trackListRows(DirectoryTree&, const ListView&, const ListPointer&, std::vector<ListRow>*) { return false; }
void rowContent(const ListRow&, RowContent*) {}
