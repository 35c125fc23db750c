// The base answers of the protocol's groups that the entry classes fill in: properties and
// placeholders, the XML form and the clipboard, the archive of child lists and copies, inserting and
// deleting. Each answer is the neutral one, so a plain CTreeEntry is a complete, if empty, entry.

#include "tree/CTreeEntry.h"

CString CTreeEntry::GetPropertyValue(const CString& /*name*/)
{
    return CString();
}

CString CTreeEntry::ReplacePlaceholders(const CString& text)
{
    return text;
}

CString CTreeEntry::ReplacePlaceholdersRtf(const CString& text, int /*markUnknown*/)
{
    return text;
}

int CTreeEntry::SetPropertyValue(const CString& /*name*/, const CString& /*value*/)
{
    return 0;
}

int CTreeEntry::LoadFromXml(TiXmlElement* /*element*/, CTreeEntry* /*parent*/)
{
    return 1;
}

int CTreeEntry::CanPaste(const QMimeData* /*dropTarget*/)
{
    return 0;
}

int CTreeEntry::WriteXml(TiXmlNode* /*parentNode*/, const CString& /*elementName*/)
{
    return 1;
}

int CTreeEntry::FillDataSource(QMimeData* /*dataSource*/)
{
    return 0;
}

int CTreeEntry::IsSameContent(CObject* object)
{
    return object == this ? 1 : 0;
}

CTreeEntry* CTreeEntry::CloneForCopy()
{
    return nullptr;
}

CTreeEntry* CTreeEntry::Clone()
{
    return nullptr;
}

void CTreeEntry::SerializeLoadSorted(CArchive& /*archive*/, CPropertySort*& /*holder*/, int /*withLists*/) {}
void CTreeEntry::SerializeLoadAppend(CArchive& /*archive*/, CObArray* /*list*/, int /*withLists*/) {}
void CTreeEntry::SerializeLoadList(CArchive& /*archive*/, CObArray*& /*holder*/, int /*withLists*/) {}
void CTreeEntry::SerializeLoadListChecked(CArchive& /*archive*/, CObArray*& /*holder*/, int /*withLists*/) {}
void CTreeEntry::SerializeStoreSortedAsList(CArchive& /*archive*/, CPropertySort*& /*holder*/,
                                            int /*withLists*/)
{
}
void CTreeEntry::SerializeStoreList(CArchive& /*archive*/, CObArray* /*list*/, int /*withLists*/) {}
void CTreeEntry::SerializeStoreListCreate(CArchive& /*archive*/, CObArray*& /*holder*/, int /*withLists*/) {}
void CTreeEntry::SerializeStoreSorted(CArchive& /*archive*/, CPropertySort*& /*holder*/, int /*withLists*/) {}

int CTreeEntry::CanDelete()
{
    return 1;
}

void CTreeEntry::OnDeleted()
{
    NotifyDeletion();
    AnnounceDeleted();
}
