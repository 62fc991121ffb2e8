// The bridge's eleven exports: the only symbols the library makes visible. The program binds
// them by name when it starts and calls them from its main thread; packets are gathered by the
// reader thread meanwhile.

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/tablet_bridge.h"
#include "tabletbridge/packet_queue.h"
#include "tabletbridge/pen_state.h"
#include "tabletbridge/xi_devices.h"
#include "tabletbridge/xi_reader.h"

#define LMV_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

intptr_t g_tabletContext = 0;  // the open context, 0 = none
int32_t g_deviceXMin = 0, g_deviceXMax = 0;
int32_t g_deviceYMin = 0, g_deviceYMax = 0;
int32_t g_devicePressureMin = 0, g_devicePressureMax = 0;

// Each opened context gets a new handle, so a packet message left over from an earlier one is
// refused rather than answered from the new queue.
intptr_t g_lastContext = 0;
LockedPacketQueue g_packets;
XiReader g_reader;

// The bridge's own connection to the X server named by DISPLAY, with XInput 2 on it; null
// when there is none.
Display* openInputDisplay(int* xiOpcode) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return nullptr;
    *xiOpcode = queryXInput2(display);
    if (*xiOpcode < 0) {
        XCloseDisplay(display);
        return nullptr;
    }
    return display;
}

}  // namespace

LMV_EXPORT int wacomClose() {
    if (g_tabletContext != 0) {
        g_reader.stop();
        g_packets.clear();
    }
    g_tabletContext = 0;
    return 1;
}

// A pen device is there and the first one's name begins with "WACOM" (in capitals).
LMV_EXPORT int isWacomAvailable() {
    int opcode = -1;
    Display* display = openInputDisplay(&opcode);
    if (display == nullptr) return 0;
    std::vector<PenDevice> pens = findPenDevices(display);
    XCloseDisplay(display);
    return !pens.empty() && std::strncmp(pens.front().name.c_str(), "WACOM", 5) == 0 ? 1 : 0;
}

LMV_EXPORT intptr_t wacomTabletInit(void* window) {
    // Opening again replaces the open context: a reader left running would keep posting.
    wacomClose();
    auto post = reinterpret_cast<PostMessageFunction>(dlsym(RTLD_DEFAULT, "lmvPostMessage"));
    if (post == nullptr) return 0;
    int opcode = -1;
    Display* display = openInputDisplay(&opcode);
    if (display == nullptr) return 0;
    std::vector<PenDevice> pens = findPenDevices(display);
    if (pens.empty()) {
        XCloseDisplay(display);
        return 0;
    }

    const PenDevice& pen = pens.front();
    g_deviceXMin = deviceValueToInt(pen.xMin);
    g_deviceXMax = deviceValueToInt(pen.xMax);
    g_deviceYMin = deviceValueToInt(pen.yMin);
    g_deviceYMax = deviceValueToInt(pen.yMax);
    g_devicePressureMin = deviceValueToInt(pen.pressureMin);
    g_devicePressureMax = deviceValueToInt(pen.pressureMax);

    intptr_t context = ++g_lastContext;
    if (context <= 0) context = g_lastContext = 1;
    PacketTarget target{&g_packets, post, window, context};
    if (!g_reader.start(display, opcode, pens, target)) {
        XCloseDisplay(display);
        return 0;
    }
    g_tabletContext = context;
    return g_tabletContext;
}

// The context is enabled and its queue sized when it opens; nothing is left to do here.
LMV_EXPORT int wacomEnable() { return 0; }

LMV_EXPORT int wacomGetPacket(intptr_t context, uintptr_t serial, TabletPacket* packet) {
    if (g_tabletContext == 0 || context != g_tabletContext || packet == nullptr) return 0;
    return g_packets.take(serial, packet) ? 1 : 0;
}

LMV_EXPORT int wacomGetX1() { return g_deviceXMin; }
LMV_EXPORT int wacomGetX2() { return g_deviceXMax; }
LMV_EXPORT int wacomGetY1() { return g_deviceYMin; }
LMV_EXPORT int wacomGetY2() { return g_deviceYMax; }
// P1 is the pressure maximum and P2 the minimum.
LMV_EXPORT int wacomGetP1() { return g_devicePressureMax; }
LMV_EXPORT int wacomGetP2() { return g_devicePressureMin; }

// Unloading the library with the reader still running would leave it executing unmapped code.
__attribute__((destructor)) static void closeOnUnload() { wacomClose(); }
