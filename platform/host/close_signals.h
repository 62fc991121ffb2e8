#pragma once
// The system's request to end the program: SIGTERM, SIGINT and SIGHUP (a logout, kill, Ctrl+C).
// The handler only notes the request; the main loop turns it into a close message for the
// program's window, and a start-up message box that is up ends at once.

#include <cstdint>

namespace host {

// Takes the three signals as a close request from now on; called first thing at start, so a
// request is heard even before any window exists.
void watchCloseSignals();

// Whether a request has come and not been taken yet.
bool closeSignalPending();
// Takes a waiting request: true when there was one.
bool takeCloseSignal();

// Becomes readable when a request comes, so that a wait on other files (a box's X connection)
// wakes up too; -1 before watchCloseSignals. drainCloseSignalFd empties it.
int closeSignalFd();
void drainCloseSignalFd();

// Sleeps for the time given, or less: a request (one already waiting, or one that comes
// meanwhile) ends the sleep at once and stays waiting to be taken.
void sleepUntilCloseRequest(uint32_t milliseconds);

}  // namespace host
