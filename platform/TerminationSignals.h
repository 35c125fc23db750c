#pragma once
// SIGTERM and SIGINT (a logout, "kill", Ctrl+C in the terminal) as an event of the user-interface
// thread: the handler only writes a byte into a pipe, and the thread's event loop runs the reaction,
// never in the middle of a save.

#include <functional>

// Watches both signals from now on; a later call replaces the reaction. Needs the application object.
void WatchTerminationSignals(std::function<void()> reaction);
