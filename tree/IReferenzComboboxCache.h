#pragma once
// The choice values of reference fields, per key, collected once from the whole project tree and then
// kept for the document. Nothing empties the cache while the document lives, so values added later
// reach the lists when the document is opened again.

#include "platform/CString.h"
#include "ui/CInterface.h"

#include <QMap>

#include <functional>

class CReferenzComboboxContainer;
class CToTop;
class CTreeDocument;
class CTreeEntry;

class IReferenzComboboxCache : public CInterface
{
public:
    // Registers itself on the document under its interface id and deletes itself when the document
    // closes, so that the document never keeps a freed cache.
    explicit IReferenzComboboxCache(CTreeDocument* document);
    ~IReferenzComboboxCache() override;

    // Takes the key out, deleting its container when asked; whether it was there.
    virtual bool RemoveKey(const CString& key, bool deleteIt);
    // Takes the first key whose container is the given one out (the container stays); whether one was.
    virtual bool RemoveContainer(CReferenzComboboxContainer* container);
    virtual void GetKeys(CStringArray& keys);
    virtual void ForEach(const std::function<void(const CString&, CReferenzComboboxContainer*)>& function);

    CReferenzComboboxContainer* Lookup(const CString& key) const;
    // The cache takes the container over; a container stored before under the key is deleted.
    void SetAt(const CString& key, CReferenzComboboxContainer* container);
    CTreeDocument* GetDocument() const { return m_Document; }

    // The interface id, taken once at start-up.
    static int InterfaceId();

private:
    CTreeDocument* m_Document = nullptr;
    QMap<CString, CReferenzComboboxContainer*> m_Containers;
};

// Fills the array with the choice values of the key for the entry's project: from the cache, or by
// walking the whole tree with a CReferenzCombobox visitor the first time. 1 when it filled the array;
// 0 when the entry or the array is null or the entry has no root document (the array is untouched then).
int FillReferenceCombo(const CString& key, CTreeEntry* entry, CStringArray* values);

// The root's answer to a CTopReferenzCombobox request: its kind is the key, its data the array to fill.
// 0 when the request is of another kind.
int FillReferenceComboForRequest(CToTop* request, CTreeEntry* root);
