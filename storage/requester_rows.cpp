#include "storage/requester_rows.h"

void fillRect(int, int, int, int, int) {}
void drawListRows(Application&, const std::vector<ListRow>&) {}
bool drawDriveRows(Application&, DirectoryTree&, const ListView&, const ListPointer&) { return false; }
