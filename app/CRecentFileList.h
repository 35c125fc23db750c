#pragma once
// The recent projects of the "&Datei" menu: at most eight paths, the newest first, kept in the
// section "Recent File List" as "File1" ... "File8".

#include "platform/CString.h"

class CRecentFileList
{
public:
    static constexpr int MaxSize = 8;

    CRecentFileList() = default;
    virtual ~CRecentFileList() = default;

    virtual void ReadList();
    virtual void WriteList() const;
    // Puts the path first; an entry of the same path moves up instead.
    virtual void Add(const CString& path);
    virtual void Remove(int index);
    int GetSize() const { return MaxSize; }
    int GetCount() const { return static_cast<int>(m_Paths.size()); }
    // The path at the index; empty for an index without an entry.
    CString GetAt(int index) const;
    void Clear() { m_Paths.clear(); }

private:
    CStringArray m_Paths;
};
