/*
 * Collects the choice values of a key by one walk over the project tree and answers later calls
 * for that key from a cache at the root document. FillReferenceCombo creates the cache when the
 * document has none; the constructor registers it there, and later calls find it through
 * GetInterface. The cache owns its containers and deletes those it still holds when it is
 * destroyed.
 */
#include "tree/IReferenzComboboxCache.h"

#include "tree/CReferenzComboboxContainer.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"
#include "tree/TreeNotifications.h"
#include "tree/TreeRequests.h"
#include "tree/TreeVisitors.h"

namespace {

int g_cacheClassStatic = 0;
const int g_cacheInterfaceId = NextInterfaceId(&g_cacheClassStatic);

CString InterfaceKey()
{
    return CString(QString::number(IReferenzComboboxCache::InterfaceId()));
}

} // namespace

int IReferenzComboboxCache::InterfaceId()
{
    return g_cacheInterfaceId;
}

IReferenzComboboxCache::IReferenzComboboxCache(CTreeDocument* document) : m_Document(document)
{
    if (!m_Document)
        return;
    m_Document->SetInterface(InterfaceKey(), this);
    RegisterDocumentNotify(
        [this](CTreeDocument* closing) {
            // The destructor unregisters this very callback while it runs, so nothing captured may
            // be used after the delete. The cache must therefore be created with new.
            if (closing == m_Document)
                delete this;
        },
        this);
}

IReferenzComboboxCache::~IReferenzComboboxCache()
{
    UnregisterDocumentNotify(this);
    if (m_Document)
        m_Document->RemoveInterfaceObject(this);
    qDeleteAll(m_Containers);
}

bool IReferenzComboboxCache::RemoveKey(const CString& key, bool deleteIt)
{
    auto found = m_Containers.find(key);
    if (found == m_Containers.end())
        return false;
    // Without deleteIt the container passes to the caller, who needs its pointer beforehand, as
    // just a bool comes back.
    if (deleteIt)
        delete found.value();
    m_Containers.erase(found);
    return true;
}

bool IReferenzComboboxCache::RemoveContainer(CReferenzComboboxContainer* container)
{
    for (auto it = m_Containers.begin(); it != m_Containers.end(); ++it) {
        if (it.value() == container) {
            m_Containers.erase(it);
            return true;
        }
    }
    return false;
}

void IReferenzComboboxCache::GetKeys(CStringArray& keys)
{
    for (auto it = m_Containers.cbegin(); it != m_Containers.cend(); ++it)
        keys.Add(it.key());
}

void IReferenzComboboxCache::ForEach(
    const std::function<void(const CString&, CReferenzComboboxContainer*)>& function)
{
    if (!function)
        return;
    // Iterates over a copy of the map, so the function may add or remove keys. It must not delete
    // containers of keys still to come, because the copy keeps their pointers.
    const QMap<CString, CReferenzComboboxContainer*> snapshot = m_Containers;
    for (auto it = snapshot.cbegin(); it != snapshot.cend(); ++it)
        function(it.key(), it.value());
}

CReferenzComboboxContainer* IReferenzComboboxCache::Lookup(const CString& key) const
{
    return m_Containers.value(key, nullptr);
}

void IReferenzComboboxCache::SetAt(const CString& key, CReferenzComboboxContainer* container)
{
    CReferenzComboboxContainer* previous = m_Containers.value(key, nullptr);
    // Storing the same container again must not free it.
    if (previous && previous != container)
        delete previous;
    m_Containers.insert(key, container);
}

int FillReferenceCombo(const CString& key, CTreeEntry* entry, CStringArray* values)
{
    if (!entry || !values)
        return 0;
    CTreeDocument* document = entry->GetRootDocument();
    if (!document)
        return 0;
    // From here on the array is emptied, even if a missing root entry then gives 0.
    values->RemoveAll();
    auto* cache =
        dynamic_cast<IReferenzComboboxCache*>(document->GetInterface(IReferenzComboboxCache::InterfaceId()));
    if (!cache)
        cache = new IReferenzComboboxCache(document);
    if (CReferenzComboboxContainer* container = cache->Lookup(key)) {
        for (const CString& value : container->m_Values) {
            if (!values->contains(value))
                values->Add(value);
        }
        return 1;
    }
    CTreeEntry* root = document->GetRootEntry();
    if (!root)
        return 0;
    CReferenzCombobox visitor(key, values);
    root->Accept(&visitor);
    auto* container = new CReferenzComboboxContainer;
    // A key without values gets an empty container too, so the tree is not walked again for it.
    container->m_Values = *values;
    cache->SetAt(key, container);
    return 1;
}

int FillReferenceComboForRequest(CToTop* request, CTreeEntry* root)
{
    // The id check makes the static_cast below valid.
    if (!request || request->GetClassId() == 0 ||
        request->GetClassId() != CTopReferenzCombobox::StaticClassId())
        return 0;
    auto* combo = static_cast<CTopReferenzCombobox*>(request);
    return FillReferenceCombo(combo->GetKind(), root, static_cast<CStringArray*>(combo->GetData()));
}
