#pragma once
// The "Test" switch: every built-in self test is made and run in turn, and each failure is shown in
// a message box with the test's name and its failure text.

#include "text/CSelfTest.h"

#include <QStringList>
#include <vector>

// Runs the tests in order; answers the number that failed.
int RunSelfTests(const std::vector<SelfTestRegistration>& tests);
// Runs every registered self test in the run order.
int RunSelfTests();

// The class names of the built-in self tests in the order they run.
QStringList SelfTestRunOrder();
// The registered tests in the run order; a registered test the order does not name comes last, a
// name without a registered test is left out.
std::vector<SelfTestRegistration> SelfTestsInRunOrder(const std::vector<SelfTestRegistration>& registered);
