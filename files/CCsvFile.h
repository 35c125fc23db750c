#pragma once
// A delimited text file read whole when the reader is made, then handed out one row at a time split
// into fields. Double quotes at the start of a field group it; see StringToStringArray.

#include "files/CFilename.h"
#include "platform/CObject.h"

#include <functional>

class CCsvFile : public CObject
{
public:
    // Reads the file; a file that cannot be opened gives a reader without rows.
    CCsvFile(CFilename fileName, char separator);

    virtual CFilename GetFilename() const { return m_Filename; }
    // The rows are not read again.
    virtual void SetFilename(const CFilename& fileName) { m_Filename = fileName; }

    int GetRowCount() const { return m_Lines.GetSize(); }
    // Splits that row into the fields; a row outside the file leaves no fields.
    void SelectRow(int row);
    // An empty text for an index outside the fields of the current row.
    CString GetField(int index) const;
    void ForEachField(const std::function<void(int, CString)>& function) const;

private:
    CFilename m_Filename;
    CStringArray m_Fields;
    int m_CurrentRow = 0;
    CStringArray m_Lines;
    char m_Separator;
};
