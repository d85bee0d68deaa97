// The one way the program waits: a local event loop that runs until a
// condition holds or a time limit passes. Timer ticks, serial notifications,
// clicks and deferred deletes are all delivered inside the wait, and the
// thread sleeps in the event dispatcher between them (no polling).
#pragma once

#include <functional>

// Runs until `done` returns true or `limitMs` milliseconds passed (negative:
// no limit). `done` is asked first, then whenever the loop has handled what
// was pending. True when `done` held. Needs a QCoreApplication.
bool WaitInEventLoop(const std::function<bool()>& done, int limitMs = -1);
