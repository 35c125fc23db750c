#pragma once
// Runs built-in self tests by class name inside a unit's own tests.

#include "platform/CString.h"

#include <QStringList>

// Each named self test is registered, passes, and shows no message box; a failure names the test with
// its failure text and the boxes it showed.
void ExpectSelfTestsPass(const QStringList& classNames);
