#pragma once
// One running instance per user: a lock file held for the whole run and a local socket on
// which a second start asks the running one to come to the front.

namespace host {

// True when another instance holds the lock (it has been asked to raise its window);
// otherwise this process now holds the lock and listens for such requests.
bool claimInstanceOrRaiseOther();

// Answers waiting requests of later starts by calling `raise` once for each; never blocks.
void serviceInstanceRequests(void (*raise)());

// Becomes readable when a later start waits to be answered; -1 when this process does not
// listen.
int instanceRequestHandle();

// Gives up the lock and the socket (tests; the process end does it as well).
void releaseInstance();

}  // namespace host
