#include "tabletbridge/xi_reader.h"

#include <X11/extensions/XInput2.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Raw events arrive for every device whatever window has the pointer; selecting them for all
// devices (rather than device by device) also cannot fail when a device goes away meanwhile.
// Hierarchy changes let the reader follow an eraser device that appears later.
void selectPenEvents(Display* display) {
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawMotion);
    XISetMask(bits, XI_RawButtonPress);
    XISetMask(bits, XI_RawButtonRelease);
    XISetMask(bits, XI_HierarchyChanged);
    XIEventMask mask{XIAllDevices, static_cast<int>(sizeof bits), bits};
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    XSync(display, False);  // selected before start() returns, so no early event is missed
}

}  // namespace

bool XiReader::start(Display* display, int xiOpcode, const std::vector<PenDevice>& devices,
                     const PacketTarget& target) {
    if (running()) return false;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    display_ = display;
    xiOpcode_ = xiOpcode;
    wakeRead_ = fds[0];
    wakeWrite_ = fds[1];
    target_ = target;
    trackDevices(devices);
    selectPenEvents(display_);

    // The thread takes no signals: the program's handlers expect to run on its own threads.
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    int failed = pthread_create(&thread_, nullptr, &XiReader::threadMain, this);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (failed != 0) {
        close(wakeRead_);
        close(wakeWrite_);
        wakeRead_ = wakeWrite_ = -1;
        display_ = nullptr;
        tracked_.clear();
        return false;
    }
    return true;
}

void XiReader::stop() {
    if (!running()) return;
    const char wake = 1;
    while (write(wakeWrite_, &wake, 1) < 0 && errno == EINTR) {
    }
    pthread_join(thread_, nullptr);
    XCloseDisplay(display_);
    display_ = nullptr;
    close(wakeRead_);
    close(wakeWrite_);
    wakeRead_ = wakeWrite_ = -1;
    tracked_.clear();
}

void* XiReader::threadMain(void* self) {
    static_cast<XiReader*>(self)->run();
    return nullptr;
}

void XiReader::run() {
    const int xFd = ConnectionNumber(display_);
    for (;;) {
        // Events Xlib has already read from the socket would not wake poll(); take them first.
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            handleEvent(&event);
        }
        pollfd fds[2] = {{wakeRead_, POLLIN, 0}, {xFd, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[0].revents != 0) return;
        // A lost connection ends the reader quietly; asking Xlib to read from it would end the
        // whole program through its I/O error handler.
        if (fds[1].revents & (POLLERR | POLLHUP | POLLNVAL)) return;
    }
}

void XiReader::handleEvent(XEvent* event) {
    XGenericEventCookie* cookie = &event->xcookie;
    if (cookie->type != GenericEvent || cookie->extension != xiOpcode_) return;
    if (!XGetEventData(display_, cookie)) return;
    switch (cookie->evtype) {
        case XI_RawMotion:
        case XI_RawButtonPress:
        case XI_RawButtonRelease:
            handleRaw(cookie->data, cookie->evtype);
            break;
        case XI_HierarchyChanged:
            trackDevices(findPenDevices(display_));
            break;
        default:
            break;
    }
    XFreeEventData(display_, cookie);
}

void XiReader::handleRaw(const void* rawEvent, int type) {
    const auto* raw = static_cast<const XIRawEvent*>(rawEvent);
    Tracked* device = nullptr;
    for (Tracked& t : tracked_) {
        if (t.id == raw->deviceid) device = &t;
    }
    if (device == nullptr) return;
    device->state.applyValuators(raw->valuators.mask, raw->valuators.mask_len,
                                 raw->valuators.values);
    if (type != XI_RawMotion) device->state.setButton(raw->detail, type == XI_RawButtonPress);

    uint32_t serial = target_.queue->push(device->state.packet());
    target_.post(target_.window, kPacketMessage, serial, target_.context);
}

void XiReader::trackDevices(const std::vector<PenDevice>& devices) {
    // Devices seen before keep what they last reported (a held button, the last position);
    // the name check keeps a new device that reuses a freed id from inheriting a stale record.
    std::vector<Tracked> next;
    for (const PenDevice& d : devices) {
        Tracked t{d.id, d.name, PenState(d.axes, d.end)};
        for (const Tracked& old : tracked_) {
            if (old.id == d.id && old.name == d.name) t.state = old.state;
        }
        next.push_back(t);
    }
    tracked_.swap(next);
}
