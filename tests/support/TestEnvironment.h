#pragma once
// The environment every test program runs in: its own fresh home, settings, data and runtime folders, the
// German locale and the offscreen platform, so that no test touches the user's files or screen.

#include <QString>

namespace TestEnvironment {

// Prepares the environment; called by the test main before the application object exists.
void Prepare();
// A fresh folder of this test program, removed when the program ends.
QString TemporaryRoot();
// Makes a fresh, empty folder of this run the working folder, so that every path a test spells relatively
// lands there and never in the checkout. Under ctest (VELK_TEST_WORK names the program's folder below the
// build folder) it is the folder <VELK_TEST_WORK>/<runName>, emptied first unless `fresh` is false, and
// kept afterwards for a look after a failure; otherwise a folder inside TemporaryRoot(). Call after Prepare().
void EnterWorkingFolder(const QString& runName, bool fresh = true);
// The folder SANE reads its configuration from (empty: no scanner); SANE takes its name once per process.
QString SaneConfigFolder();
// The folder of committed test fixtures (tests/data of the source folder, by its absolute path).
QString DataFolder();

} // namespace TestEnvironment
