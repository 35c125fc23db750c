#pragma once
// The environment every test program runs in: its own fresh home, settings, data and runtime folders, the
// German locale and the offscreen platform, so that no test touches the user's files or screen.

#include <QString>

namespace TestEnvironment {

// Prepares the environment; called by the test main before the application object exists.
void Prepare();
// A fresh folder of this test program, removed when the program ends.
QString TemporaryRoot();
// The folder SANE reads its configuration from (empty: no scanner); SANE takes its name once per process.
QString SaneConfigFolder();
// The folder of committed test fixtures (tests/data).
QString DataFolder();

} // namespace TestEnvironment
