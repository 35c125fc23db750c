#pragma once
// The interfaces an object offers, keyed by the interface id as decimal text. The map does not own
// its objects unless a removal asks it to delete one.

#include "platform/CString.h"

#include <QMap>
#include <functional>

class CInterface;

class CInterfaceMap
{
public:
    CInterface* Get(int id) const;
    void Set(const CString& key, CInterface* object) { m_map.insert(key, object); }
    // 1 when the key was there; the object is deleted when deleteIt is set.
    int Remove(const CString& key, int deleteIt);
    // 1 when the object was there; it is not deleted.
    int RemoveObject(const CInterface* object);
    void AddNames(CStringArray& names) const;
    // Walks a copy, so that the function may add or remove interfaces.
    void ForEach(const std::function<void(const CString&, CInterface*)>& function) const;
    void Clear() { m_map.clear(); }
    QMap<CString, CInterface*>& Map() { return m_map; }

private:
    QMap<CString, CInterface*> m_map;
};
