#pragma once
// Waits that keep the user interface alive: on the user-interface thread window messages are processed
// while the time passes; on every other thread the wait only sleeps.

// Returns after at least that many milliseconds; 0 or less returns at once.
void WaitPumpingMessages(int milliseconds);
// On the user-interface thread processes the messages that are waiting and returns 0; on any other
// thread sleeps 100 ms and returns 0.
int PumpPendingMessages();
// True on the thread of the application object, where window messages are processed.
bool IsUserInterfaceThread();
