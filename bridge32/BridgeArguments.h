#pragma once
// The bridge's command line: every argument compared exactly; others are ignored, and an option that
// needs a value is ignored when it is the last argument.

#include <QString>
#include <QStringList>

struct BridgeArguments
{
    bool select = false;
    bool acquire = false;
    // The name of the caller's local server that takes the page announcements; empty: none.
    QString parent;
    // The caller's process id; 0: none.
    quint32 parentProcess = 0;
    QString source;
    QString outDir;
    QString info;
};

// arguments without the program's name.
BridgeArguments ParseBridgeArguments(const QStringList& arguments);
