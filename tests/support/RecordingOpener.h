#pragma once
// A desktop handler under the test's own XDG folders that records every path the platform's open call
// hands it, for tests of "open with the file's program".

#include <QString>
#include <QStringList>

// Installs the handler as the default for the MIME types and answers the record file it appends to.
QString InstallRecordingHandler(const QStringList& mimeTypes);
// The recorded paths, waiting up to 10 s until there are at least the expected number.
QStringList RecordedPaths(const QString& recordFile, int expected);
