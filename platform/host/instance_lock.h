#pragma once
// One running instance per user: a lock file held for the whole run and a local socket on
// which a second start asks the running one to come to the front. The running one answers
// with the display it shows on, so that the second start can tell the user where it is.

#include <string>

namespace host {

// What a later start learns of the instance that runs already.
struct RunningInstance {
    bool answered = false;  // it answered the request to come to the front
    bool raised = false;    // ... and had a window to raise (not still starting)
    std::string display;    // the display it shows on (empty: none, or not known)
};

// True when another instance holds the lock: it has been asked to raise its window, and
// `other` (when given) says what it answered, waiting for the answer at most answerWaitMs.
// Otherwise this process now holds the lock, keeps `display` (the display it shows on) for the
// answers, and listens for such requests.
bool claimInstanceOrRaiseOther(const char* display, RunningInstance* other = nullptr,
                               int answerWaitMs = 5000);

// Answers waiting requests of later starts: calls `raise` once for each (true when a window
// was raised) and tells the later start so, with the display; never blocks.
void serviceInstanceRequests(bool (*raise)());

// The line a later start says on the standard error about the running instance, from what it
// learnt and the display it was started on itself (null or empty for none).
std::string describeRunningInstance(const RunningInstance& other, const char* ownDisplay);

// Becomes readable when a later start waits to be answered; -1 when this process does not
// listen.
int instanceRequestHandle();

// Gives up the lock and the socket (tests; the process end does it as well).
void releaseInstance();

}  // namespace host
