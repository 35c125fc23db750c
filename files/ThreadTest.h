#pragma once
// Which thread is the user-interface thread: the main frame records its creating thread once, and
// from then on IsMainThread tells that thread from every other one.

// Records the calling thread as the user-interface thread (the main frame calls it when it is created).
void RecordMainThread();
// True on the recorded user-interface thread; false on every thread while nothing is recorded.
bool IsMainThread();
// Forgets the recorded thread, as before the main frame existed (for tests).
void ForgetMainThread();
