/*
 * Keeps the recent project paths in memory, loads them from the application profile and writes
 * them back whenever Add or Remove gets past its check of the argument.
 */
#include "app/CRecentFileList.h"

#include "options/AppProfile.h"

namespace {

const CString kSection = "Recent File List";

CString EntryName(int index)
{
    CString name;
    name.Format("File%d", index + 1);
    return name;
}

} // namespace

void CRecentFileList::ReadList()
{
    m_Paths.clear();
    for (int index = 0; index < MaxSize; ++index) {
        const CString path = GetProfileString(kSection, EntryName(index));
        if (!path.IsEmpty())
            m_Paths.Add(path);
    }
}

void CRecentFileList::WriteList() const
{
    // All eight entries are written, the unused ones as the empty strings GetAt returns. Otherwise
    // a list shrunk from 5 to 4 paths would leave the old "File5" behind, and ReadList would bring
    // it back.
    for (int index = 0; index < MaxSize; ++index)
        WriteProfileString(kSection, EntryName(index), GetAt(index));
}

void CRecentFileList::Add(const CString& path)
{
    if (path.IsEmpty())
        return;
    for (int index = 0; index < m_Paths.size(); ++index) {
        if (m_Paths[index] == path) {
            m_Paths.removeAt(index);
            break;
        }
    }
    m_Paths.insert(0, path);
    while (m_Paths.size() > MaxSize)
        m_Paths.removeLast();
    WriteList();
}

void CRecentFileList::Remove(int index)
{
    if (index < 0 || index >= m_Paths.size())
        return;
    m_Paths.removeAt(index);
    WriteList();
}

CString CRecentFileList::GetAt(int index) const
{
    return index >= 0 && index < m_Paths.size() ? m_Paths[index] : CString();
}
