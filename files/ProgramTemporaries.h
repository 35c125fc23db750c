#pragma once
// The temporary files the program makes beside a user's files while it works on them, and their
// removal once a killed program left them behind. Each carries the program's mark in its name, hidden
// behind a leading dot: the OCR program's output ".<base>.ocr-<unique>" and its text "<that>.txt" beside
// the page, and the replacement ".<name>.velk-tmp-<16 hexadecimal digits>" of a file while it is written,
// copied or moved (ProgramTemporaryFor). A name without the mark is never taken, however much it looks
// drawn: "Ordner.inf.KopieB" is the user's. One not changed for an hour is left over: no run of the OCR
// program and no save takes that long.

#include "platform/FileSystemLayer.h"
#include "platform/FsFolderListing.h"
#include "platform/ProgramTemporaryName.h"

#include <QList>
#include <QString>

// "<folder>/.<base>.ocr-<unique>"; unique is 32 lower-case hexadecimal digits.
QString OcrTemporaryBase(const QString& folder, const QString& baseName, const QString& unique);
// The same with "XXXXXX" for the unique part, as a QTemporaryFile takes it.
QString OcrTemporaryTemplate(const QString& folder, const QString& baseName);
bool IsProgramTemporaryName(const QString& name);
// Removes the program's temporaries among the entries of the folder that were not changed for an
// hour; the count removed.
int RemoveStaleTemporaries(const QString& folder, const QList<FsFolderEntry>& entries);
int RemoveStaleTemporaries(const QString& folder, const FsFolderListing& listing);
