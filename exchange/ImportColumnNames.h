#pragma once
// The column names offered by the forms of import fields, additional columns and field supplements:
// the fields of the first line of the import file that the import definition above the entry names.

#include "platform/CString.h"

#include <vector>

class CTreeEntry;

// The fields of the file's first line, in order, duplicates kept. The line is read as UTF-16LE code
// units (an 8-bit file too) with the import reader's line ends; it is one line, not a record, so an
// open double quote does not pull in the next one. It is split as an import record: double quotes group
// a field and are dropped, a separator of 0 leaves the line whole. Empty when the file cannot be read,
// is empty, or its first line is longer than the import reader takes (ImportTextMaxLength): a file
// without line ends is read no further than that.
std::vector<CString> ReadColumnNames(const CString& fileName, char separator);

// The names for the entry: the file and separator given by the import definition above it in answer to
// a CDateiInfo request. Empty when no definition answers or it names no file.
std::vector<CString> ColumnNamesFor(CTreeEntry* entry);
