#include "platform/tablet_bridge.h"

// Export names in the field order of TabletFunctions; g_noTabletLibrary starts at 1, all pointers
// null.
const char* const kTabletExportNames[11] = {
    "isWacomAvailable", "wacomClose", "wacomEnable",    "wacomTabletInit",
    "wacomGetX1",       "wacomGetX2", "wacomGetY1",     "wacomGetY2",
    "wacomGetP1",       "wacomGetP2", "wacomGetPacket",
};

uint8_t g_noTabletLibrary = 1;
TabletFunctions g_tabletFunctions;
