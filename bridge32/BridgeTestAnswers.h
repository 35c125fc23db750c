#pragma once
// Tests run the bridge without a person at its dialogs: the environment variable
// VELK_TWAIN32_TEST_ANSWER answers them. "select=N" picks the N-th source of the selection list,
// "select=current" the preset one, "select=cancel" cancels; "scan=N" presses "Scannen" in the
// source's window N times (each after the page before it was handled) and then "Schließen",
// "scan=N,stay" leaves the window open afterwards. Without the variable the dialogs are shown.

#include <functional>

// Installs the selection answer; for the source's window, pages() is the bridge's page counter.
void InstallBridgeTestAnswers(const std::function<int()>& pages);
