#pragma once
// The "Test" switch: every built-in self test is made and run in turn, and each failure is shown in
// a message box with the test's name and its failure text.

#include "text/CSelfTest.h"

#include <QStringList>
#include <vector>

// Runs the tests in order; answers the number that failed.
int RunSelfTests(const std::vector<SelfTestRegistration>& tests);
// Runs every registered self test.
int RunSelfTests();
