#pragma once
// The import file: UTF-16LE lines, records joined over lines while their double quotes are unbalanced.
// The whole file is read and checked before a record is used, so that a file the run cannot read
// changes nothing.

#include "platform/CString.h"

#include <QByteArray>

#include <vector>

struct ImportTextFile
{
    // The records up to (not including) the first empty one; a leading U+FEFF is dropped. A record that
    // is one line of the file refers to the file's bytes in `data` instead of copying them: a record
    // taken beyond the life of this object must be copied (any change to it copies it too).
    std::vector<CString> records;
    QByteArray data;
    // Whether records follow the empty record that ended the list.
    bool recordsBehindEmptyLine = false;
    // Empty when the file was read; otherwise why not, in German, with the line where there is one.
    CString error;
};

// The longest line and record the reader takes, in characters.
constexpr int ImportTextMaxLength = 1048576;

ImportTextFile ParseImportText(const QByteArray& bytes);
// The fields of one record at the separator (0 matches nothing); a blank met when a field already holds
// more than 32000 characters ends that field.
void SplitImportRecord(const CString& record, char separator, CStringArray& fields);
// A file that cannot be opened or read gives its error text.
ImportTextFile ReadImportTextFile(const CString& fileName);
