#pragma once
// The visitor with which entries that refer to others by name (a form layout chosen in a condition, a
// web user chosen in a web session) find or renew those references, and with which a form collects the
// candidates of a reference. The entries read the mode:
//   0: referable entries add themselves under their names to the cache of their kind; holders forget
//      the object they point to and keep the name;
//   1: holders look their names up in the cache;
//   2: a holder pointing to the changed object takes its current name;
//   4: only referable entries of the kind filter add themselves; holders do nothing.

#include "files/CIndexArray.h"
#include "tree/CSpider.h"

class CFormularlayout;
class CWebUser;
class CspInitReferences;

// The cache of one kind of referable entry, sorted by name. It does not own the entries.
template <class T> class CReferenceCache : public CIndexArray<T>
{
public:
    CReferenceCache(CspInitReferences* owner, int kind) : m_Owner(owner), m_Kind(kind) {}

    CspInitReferences* GetOwner() const { return m_Owner; }
    int GetKind() const { return m_Kind; }

private:
    CspInitReferences* m_Owner = nullptr;
    int m_Kind = 0;
};

class CspInitReferences : public CSpider
{
    VELK_MESSAGE_CLASS(CspInitReferences)
public:
    CspInitReferences();
    ~CspInitReferences() override;
    CspInitReferences(const CspInitReferences&) = delete;
    CspInitReferences& operator=(const CspInitReferences&) = delete;

    virtual int GetKindFilter() { return m_KindFilter; }
    virtual void SetKindFilter(int kind) { m_KindFilter = kind; }
    virtual int GetMode() { return m_Mode; }
    virtual void SetMode(int mode) { m_Mode = mode; }

    CReferenceCache<CFormularlayout>* GetFormLayouts() { return m_FormLayouts; }
    CReferenceCache<CWebUser>* GetWebUsers() { return m_WebUsers; }
    // The object whose name changed, for mode 2.
    CObject* GetChangedObject() { return m_ChangedObject; }
    void SetChangedObject(CObject* object) { m_ChangedObject = object; }

private:
    CReferenceCache<CFormularlayout>* m_FormLayouts = nullptr;
    void* m_Reserved = nullptr;
    CReferenceCache<CWebUser>* m_WebUsers = nullptr;
    CObject* m_ChangedObject = nullptr;
    int m_KindFilter = 0;
    int m_Mode = 0;
};
