/*
 * Looks up, removes and walks interfaces in a map sorted by key text. Removal by key can delete
 * the object, while removal by object only forgets it.
 */
#include "ui/CInterfaceMap.h"

#include "ui/CInterface.h"

CInterface* CInterfaceMap::Get(int id) const
{
    return m_map.value(CString(QString::number(id)), nullptr);
}

int CInterfaceMap::Remove(const CString& key, int deleteIt)
{
    auto found = m_map.find(key);
    if (found == m_map.end())
        return 0;
    CInterface* object = found.value();
    m_map.erase(found);
    if (deleteIt)
        delete object;
    return 1;
}

int CInterfaceMap::RemoveObject(const CInterface* object)
{
    if (!object)
        return 0;
    for (auto it = m_map.begin(); it != m_map.end(); ++it) {
        if (it.value() == object) {
            m_map.erase(it);
            // The erase invalidates the iterator, so the walk ends here; an object stored under
            // several keys loses only the first.
            return 1;
        }
    }
    return 0;
}

void CInterfaceMap::AddNames(CStringArray& names) const
{
    for (auto it = m_map.cbegin(); it != m_map.cend(); ++it)
        names.Add(it.key());
}

void CInterfaceMap::ForEach(const std::function<void(const CString&, CInterface*)>& function) const
{
    if (!function)
        return;
    // The copy shares its data until m_map changes, so it costs little.
    const QMap<CString, CInterface*> snapshot = m_map;
    for (auto it = snapshot.cbegin(); it != snapshot.cend(); ++it)
        function(it.key(), it.value());
}
