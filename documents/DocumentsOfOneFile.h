#pragma once
// One file is one document in the list of a folder or a directory entry: a document's Dateiname names
// its file plainly, or by the full path of the file in the list's directory ("Als PDF-Dokument
// speichern" gives that form). The scans know an entry by the file it names, whichever form it has.

#include "platform/CString.h"

#include <QString>

class CDokumentendatei;
class CObArray;

// The Dateiname names its file by a full path, not plainly.
bool IsFullPathName(const CString& fileName);
// The list's directory in the form that NameInDirectory compares with.
QString ComparableDirectory(const CString& directory);
// The plain name of the file when the Dateiname is the full path of a file directly in the directory
// (given by ComparableDirectory), written without "." or ".."; otherwise the Dateiname as it stands.
CString NameInDirectory(const CString& fileName, const QString& directory);
// Whether a document of the list answers a CspSearchDocument visit with the upper-cased plain name, or
// names that file by its full path in the directory.
bool ListNamesFile(CObArray& documents, const QString& upperName, const CString& directory);
// Whether the entry holds nothing of the user's beyond what a scan gives it: its file name, and its
// file's title as Bezeichnung.
bool IsBareScanEntry(CDokumentendatei* document);
// Entries of the list that name one file, one of them by its full path in the directory, are one
// document: the entry that carries the user's fields stays, a bare double goes (removed with its
// announcement). Entries that both carry fields of the user's are both kept.
void DropDoubleDocuments(CObArray& documents, const CString& directory);
