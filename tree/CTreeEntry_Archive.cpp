// The archive form that all entry classes share: their child lists as archived object arrays, and the
// copies and comparisons that run through a memory archive. An archive whose file name is "." is a copy
// archive: entries write their own fields and data note there, never their child lists.

#include "tree/CTreeEntry.h"

#include "platform/ClassCast.h"
#include "platform/CArchive.h"
#include "platform/CException.h"
#include "platform/CMemFile.h"
#include "platform/MessageBox.h"
#include "tree/CPropertySort.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr UINT kGrowBytes = 1024;
constexpr int kArchiveBuffer = 4096;
const CString kCopyArchiveName = ".";

// The bytes that the object's own Serialize writes, without a class reference in front.
QByteArray SerializedBytes(CObject* object, bool copyMode)
{
    CMemFile file(kGrowBytes);
    CArchive archive(&file, CArchive::store, kArchiveBuffer);
    if (copyMode)
        archive.SetFileName(kCopyArchiveName);
    object->Serialize(archive);
    archive.Close();
    return file.GetData();
}

bool SameBytes(CObject* first, CObject* second, bool copyMode)
{
    if (!first || !second)
        return false;
    const QByteArray a = SerializedBytes(first, copyMode);
    const QByteArray b = SerializedBytes(second, copyMode);
    return a.size() == b.size() && a == b;
}

// Writes the entry as an archived object and reads it back as a new object.
CTreeEntry* CopyThroughArchive(CTreeEntry* entry, bool copyMode)
{
    CMemFile file(kGrowBytes);
    {
        CArchive storing(&file, CArchive::store, kArchiveBuffer);
        if (copyMode)
            storing.SetFileName(kCopyArchiveName);
        storing << static_cast<const CObject*>(entry);
        storing.Close();
    }
    file.SeekToBegin();
    CArchive loading(&file, CArchive::load, kArchiveBuffer);
    if (copyMode)
        loading.SetFileName(kCopyArchiveName);
    std::unique_ptr<CObject> copy(loading.ReadObject(RUNTIME_CLASS(CTreeEntry)));
    loading.Close();
    return static_cast<CTreeEntry*>(copy.release());
}

void RefuseLoadedList(CArchive& archive)
{
    throw CArchiveException(CArchiveException::badIndex, archive.GetFileName());
}

// The stored list as an object that this reader may keep: a list that another entry holds is refused.
CObArray* ReadOwnList(CArchive& archive, const CRuntimeClass* listClass)
{
    bool isNew = false;
    auto* list = static_cast<CObArray*>(archive.ReadObject(listClass, &isNew));
    if (list && !isNew)
        RefuseLoadedList(archive);
    return list;
}

// Takes the entries that the archive made for the read list, in list order. Other objects it made for the
// list are dropped and freed; null and objects read before are dropped. An entry read before is held
// elsewhere or is this entry or an ancestor still being read: the list is refused, and all it brought
// is freed with the list itself.
std::vector<CTreeEntry*> TakeLoadedChildren(CArchive& archive, CObArray* list)
{
    std::vector<CTreeEntry*> children;
    if (list->IsEmpty())
        return children;
    bool refused = false;
    bool onlyEntries = true;
    children.reserve(static_cast<size_t>(list->GetSize()));
    for (CObject* element : *list) {
        auto* child = ClassCast<CTreeEntry>(element);
        if (!child) {
            onlyEntries = false;
            continue;
        }
        if (!archive.CanTakeObject(element))
            refused = true;
        children.push_back(child);
    }
    if (!refused && children.size() > 1) {
        std::vector<CTreeEntry*> sorted = children;
        std::sort(sorted.begin(), sorted.end());
        refused = std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
    }
    if (onlyEntries && !refused) {
        // Every element is a distinct entry that the archive lets this reader take.
        size_t kept = 0;
        for (CTreeEntry* child : children) {
            if (archive.TakeObject(child))
                children[kept++] = child;
            else
                archive.DiscardObject(child);
        }
        children.resize(kept);
        list->RemoveAll();
        return children;
    }
    children.clear();
    for (CObject* element : *list) {
        if (!archive.CanTakeObject(element))
            continue;
        auto* child = ClassCast<CTreeEntry>(element);
        if (child && !refused && archive.TakeObject(child))
            children.push_back(child);
        else
            archive.DiscardObject(element);
    }
    list->RemoveAll();
    if (refused) {
        archive.DiscardObject(list);
        RefuseLoadedList(archive);
    }
    return children;
}

} // namespace

// A loaded child gets its links directly: no AttachDocument and no data-note check.
void CTreeEntry::AdoptLoadedChildren(const std::vector<CTreeEntry*>& children, CObArray* list)
{
    for (CTreeEntry* child : children)
        AdoptChild(std::unique_ptr<CTreeEntry>(child), list, {.link = ChildLink::Loaded});
}

void CTreeEntry::DiscardLoaded(CArchive& archive, CObject* loaded)
{
    if (!loaded)
        return;
    if (auto* entry = ClassCast<CTreeEntry>(loaded)) {
        // Freed after this entry may be gone (a failed read frees it at once).
        entry->m_Parent = nullptr;
        entry->m_ParentObArray = nullptr;
        entry->m_Document = nullptr;
        entry->m_RootDocument = nullptr;
    }
    archive.DiscardObject(loaded);
}

int CTreeEntry::SerializeLoadList(CArchive& archive, CObArray*& holder, int withLists)
{
    if (!withLists)
        return 1;
    CObArray* list = ReadOwnList(archive, RUNTIME_CLASS(CObArray));
    if (!list) {
        holder = nullptr;
        return 1;
    }
    AdoptLoadedChildren(TakeLoadedChildren(archive, list), list);
    holder = list;
    return 1;
}

int CTreeEntry::SerializeLoadListChecked(CArchive& archive, CObArray*& holder, int withLists)
{
    if (!withLists)
        return 1;
    CObArray* list = ReadOwnList(archive, RUNTIME_CLASS(CPropertySort));
    if (!list) {
        holder = nullptr;
        return 1;
    }
    AdoptLoadedChildren(TakeLoadedChildren(archive, list), list);
    holder = list;
    return 1;
}

int CTreeEntry::SerializeLoadSorted(CArchive& archive, CPropertySort*& holder, int withLists)
{
    if (!withLists)
        return 1;
    CObArray* read = ReadOwnList(archive, RUNTIME_CLASS(CObArray));
    if (!read)
        return 1;
    const std::vector<CTreeEntry*> children = TakeLoadedChildren(archive, read);
    archive.DiscardObject(read);
    auto* sorted = new CPropertySort;
    holder = sorted;
    AdoptLoadedChildren(children, sorted);
    return 1;
}

int CTreeEntry::SerializeLoadAppend(CArchive& archive, CObArray* list, int withLists)
{
    if (!withLists)
        return 1;
    CObArray* read = ReadOwnList(archive, RUNTIME_CLASS(CObArray));
    if (!read)
        return 1;
    const std::vector<CTreeEntry*> children = TakeLoadedChildren(archive, read);
    archive.DiscardObject(read);
    if (!list) {
        // Nobody could own them.
        for (CTreeEntry* child : children)
            archive.DiscardObject(child);
        return 1;
    }
    AdoptLoadedChildren(children, list);
    return 1;
}

int CTreeEntry::SerializeStoreList(CArchive& archive, CObArray* list, int withLists)
{
    if (!withLists)
        return 1;
    archive << static_cast<const CObject*>(list);
    return 1;
}

int CTreeEntry::SerializeStoreListCreate(CArchive& archive, CObArray*& holder, int withLists)
{
    if (!withLists)
        return 1;
    if (!holder)
        holder = new CObArray;
    archive << static_cast<const CObject*>(holder);
    return 1;
}

int CTreeEntry::SerializeStoreSorted(CArchive& archive, CPropertySort*& holder, int withLists)
{
    if (!withLists)
        return 1;
    if (!holder)
        holder = new CPropertySort;
    archive << static_cast<const CObject*>(holder);
    return 1;
}

int CTreeEntry::SerializeStoreSortedAsList(CArchive& archive, CPropertySort*& holder, int withLists)
{
    if (!withLists)
        return 1;
    if (!holder)
        holder = new CPropertySort;
    // A sorted list is stored as a plain list. The plain copy lives as long as the archive: the archive
    // knows written objects by address, and a freed copy's address could be taken by the next one.
    auto plain = std::make_unique<CObArray>();
    plain->Copy(*holder);
    archive.WriteTemporaryObject(std::move(plain));
    return 1;
}

CTreeEntry* CTreeEntry::CloneForCopy()
{
    CTreeEntry* copy = CopyThroughArchive(this, true);
    if (copy)
        copy->m_IsNew = m_IsNew;
    return copy;
}

CTreeEntry* CTreeEntry::Clone()
{
    try {
        CTreeEntry* copy = CopyThroughArchive(this, false);
        if (copy)
            copy->m_IsNew = m_IsNew;
        return copy;
    } catch (const CException& error) {
        AfxMessageBox(error.GetErrorMessage(), MB_OK | MB_ICONERROR);
        return nullptr;
    }
}

int CTreeEntry::CopyDataFrom(CTreeEntry* source, int full)
{
    if (!source)
        return 0;
    // Another class's bytes would be misread.
    if (source->GetRuntimeClass() != GetRuntimeClass())
        return 0;
    const bool copyMode = full == 0;
    CMemFile file(kGrowBytes);
    {
        CArchive storing(&file, CArchive::store, kArchiveBuffer);
        if (copyMode)
            storing.SetFileName(kCopyArchiveName);
        source->Serialize(storing);
        storing.Close();
    }
    file.SeekToBegin();
    CArchive loading(&file, CArchive::load, kArchiveBuffer);
    if (copyMode)
        loading.SetFileName(kCopyArchiveName);
    Serialize(loading);
    loading.Close();
    m_IsNew = source->m_IsNew;
    return 1;
}

int CTreeEntry::IsSameContent(CObject* object)
{
    return SameBytes(this, object, false) ? 1 : 0;
}

int CTreeEntry::IsSameOwnContent(CObject* object)
{
    return SameBytes(this, object, true) ? 1 : 0;
}
