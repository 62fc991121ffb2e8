#pragma once
// The tablet bridge library's eleven exports, bound by name at start.

#include <cstdint>

// The packet record the bridge fills; owned by the caller (32 bytes).
struct TabletPacket {
    uint32_t cursor;   // 2: the eraser end of the pen
    uint32_t buttons;  // bit 1: barrel button 1, bit 2: barrel button 2
    int32_t x;
    int32_t y;  // growing downward
    uint32_t normalPressure;
    int32_t azimuth;  // orientation: not used by the program
    int32_t altitude;
    int32_t twist;
};
static_assert(sizeof(TabletPacket) == 32, "the bridge's packet record is 32 bytes");

struct TabletFunctions {
    int (*isWacomAvailable)() = nullptr;
    int (*wacomClose)() = nullptr;
    int (*wacomEnable)() = nullptr;
    intptr_t (*wacomTabletInit)(void* window) = nullptr;
    int (*wacomGetX1)() = nullptr;
    int (*wacomGetX2)() = nullptr;
    int (*wacomGetY1)() = nullptr;
    int (*wacomGetY2)() = nullptr;
    int (*wacomGetP1)() = nullptr;
    int (*wacomGetP2)() = nullptr;
    int (*wacomGetPacket)(intptr_t context, uintptr_t serial, TabletPacket* packet) = nullptr;
};

// The export names, in the order they are bound.
extern const char* const kTabletExportNames[11];

extern uint8_t g_noTabletLibrary;
extern TabletFunctions g_tabletFunctions;
