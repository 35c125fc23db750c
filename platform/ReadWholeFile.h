#pragma once
// A whole file read with one open, reads up to its end and one close, without a buffering layer in
// between: for callers that read many small files in a row.

#include <QByteArray>
#include <QString>

// False when the file cannot be opened or read (a folder cannot be read). The array keeps its capacity
// from call to call, so a caller that passes the same array reads without new allocations.
bool ReadWholeFile(const QString& nativePath, QByteArray& bytes);
