#pragma once
// The import file: UTF-16LE lines, records joined over lines while their double quotes are unbalanced.
// The whole file is read and checked before a record is used, so that a file the run cannot read
// changes nothing.

#include "platform/CString.h"

#include <QByteArray>

#include <vector>

struct ImportTextFile
{
    // The records up to (not including) the first empty one; a leading U+FEFF is dropped.
    std::vector<CString> records;
    // Whether records follow the empty record that ended the list.
    bool recordsBehindEmptyLine = false;
    // Empty when the file was read; otherwise why not, in German, with the line where there is one.
    CString error;
};

// The longest line and record the reader takes, in characters.
constexpr int ImportTextMaxLength = 1048576;

ImportTextFile ParseImportText(const QByteArray& bytes);
// A file that cannot be opened or read gives its error text.
ImportTextFile ReadImportTextFile(const CString& fileName);
