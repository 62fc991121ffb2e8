#pragma once
// The bridge's reader thread: it owns the bridge's X connection while it runs, turns the pen
// devices' raw XInput2 events into packets, queues them and announces each one to the
// program's window with the packet message, so the program picks them up between two steps.

#include <X11/Xlib.h>
#include <pthread.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tabletbridge/packet_queue.h"
#include "tabletbridge/xi_devices.h"

// The packet message the program's window handles: wParam the serial, lParam the context.
constexpr uint32_t kPacketMessage = 0x7FF0;

// The program's message queue entry point, found by name in the running program.
using PostMessageFunction = int (*)(void* window, uint32_t message, uintptr_t wParam,
                                    intptr_t lParam);

struct PacketTarget {
    LockedPacketQueue* queue = nullptr;
    PostMessageFunction post = nullptr;
    void* window = nullptr;
    intptr_t context = 0;
};

class XiReader {
public:
    // Selects the pen events on the root window and starts the thread. On success the reader
    // owns `display` and closes it in stop(); on failure the caller keeps it.
    bool start(Display* display, int xiOpcode, const std::vector<PenDevice>& devices,
               const PacketTarget& target);
    // Wakes the thread, waits for it to end and closes the display. Nothing when not running.
    void stop();
    bool running() const { return display_ != nullptr; }

private:
    struct Tracked {
        int id;
        std::string name;
        PenState state;
    };

    static void* threadMain(void* self);
    void run();
    void handleEvent(XEvent* event);
    void handleRaw(const void* rawEvent, int type);
    void trackDevices(const std::vector<PenDevice>& devices);

    Display* display_ = nullptr;
    int xiOpcode_ = -1;
    int wakeRead_ = -1, wakeWrite_ = -1;
    pthread_t thread_{};
    PacketTarget target_;
    std::vector<Tracked> tracked_;  // touched only by the thread while it runs
};
