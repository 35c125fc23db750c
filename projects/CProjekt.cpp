/*
 * Holds a project's name and directory entries, writes and reads them in four archive layouts, and
 * puts the project into the tree control. Saving and loading both pass the directories through
 * m_ScratchList, an array of plain pointers; the owning list is m_Verzeichnisse. Visitors reach
 * the directories before the project itself. Questions about child lists are handed to the object
 * that Description() returns.
 */
#include "projects/CProjekt.h"

#include "platform/CArchive.h"
#include "platform/CArchiveException.h"
#include "platform/CRuntimeClass.h"
#include "resources/StringTable.h"
#include "tree/CDataNote.h"
#include "tree/CTreeCtrlEx.h"
#include "tree/EntryDescription.h"
#include "tree/EntryItemPicture.h"
#include "ui/CApplicationImageList.h"

#include <QTreeWidgetItem>

// The 1 here belongs to the class registration and is separate from the schema number 1 to 4 that
// Serialize writes itself.
IMPLEMENT_SERIAL(CProjekt, CTreeEntry, 1)

namespace {

constexpr UINT kDefaultName = 13505;
constexpr int kNewestSchema = 4;

void WriteUnusedTexts(CArchive& archive)
{
    for (int index = 0; index < 3; ++index)
        archive << CString();
}

// Must read exactly as many texts as WriteUnusedTexts writes, since the directory list follows
// directly and would otherwise be read from the wrong position.
void SkipUnusedTexts(CArchive& archive)
{
    CString unused;
    for (int index = 0; index < 3; ++index)
        archive >> unused;
}

} // namespace

CProjekt::CProjekt() : m_Bezeichnung(DefaultBezeichnung()) {}

CProjekt::~CProjekt()
{
    // In a destructor this virtual call runs CProjekt's own version, even if a derived class
    // overrides it. The scratch list may still point at the deleted directories, which does no
    // harm because FreeScratchList only drops pointers.
    DeleteAllDirectories();
    FreeScratchList();
}

CString CProjekt::DefaultBezeichnung()
{
    return StringTableText(kDefaultName);
}

bool CProjekt::IsDirectoryEntry(const CObject* object)
{
    if (!object)
        return false;
    // The directory class is registered by its own folder; without it no object is a directory.
    const CRuntimeClass* directoryClass = CRuntimeClass::FromName("CVerzeichnis");
    // The class is looked up by name at run time, so this code needs no definition of
    // CVerzeichnis; derived classes count too.
    return directoryClass && object->GetRuntimeClass()->IsDerivedFrom(directoryClass);
}

void CProjekt::FreeScratchList()
{
    if (!m_ScratchList)
        return;
    // Removes the pointers only: after a load the same objects live on in m_Verzeichnisse.
    m_ScratchList->RemoveAll();
    delete m_ScratchList;
    m_ScratchList = nullptr;
}

void CProjekt::DeleteAllDirectories()
{
    Description().FreeChildren();
}

void CProjekt::ResetToDefaults()
{
    DeleteAllDirectories();
    SetDataNote(nullptr);
}

void CProjekt::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        CheckDataNote();
        // Only four layouts exist: any other stored number is written as the newest.
        int schema = m_StoreVersion_Projekt;
        // A stored number of 0 or 7 gives layout 4, while 3 stays 3. Only the local copy is
        // corrected; m_StoreVersion_Projekt keeps its value.
        if (schema < 1 || schema > kNewestSchema)
            schema = kNewestSchema;
        archive << schema;
        const CObject* note = m_DataNote;
        switch (schema) {
        case 1:
        case 2:
            archive << note << m_Bezeichnung << 0;
            WriteUnusedTexts(archive);
            break;
        case 3:
            // Layout 3 puts the zero before the name, layouts 1 and 2 after it. The reading branch
            // must follow the same order.
            archive << note << 0 << m_Bezeichnung;
            WriteUnusedTexts(archive);
            break;
        default:
            archive << note << m_Bezeichnung;
            break;
        }
        StoreDirectoryList(archive);
        return;
    }

    // Done for copy archives as well, which skip ResetToDefaults below and so keep their
    // directories.
    SetDataNote(nullptr);
    int schema = 0;
    archive >> schema;
    if (!archive.IsCopyArchive())
        ResetToDefaults();
    // With the flag set, a project read in layout 2 is also saved in layout 2. Otherwise the store
    // version stays as it was, because ResetToDefaults does not touch it.
    if (GetKeepSchemaFlag() && schema >= 1 && schema <= kNewestSchema)
        m_StoreVersion_Projekt = schema;
    int unused = 0;
    switch (schema) {
    case 1:
    case 2:
        ReadDataNote(archive);
        archive >> m_Bezeichnung >> unused;
        SkipUnusedTexts(archive);
        break;
    case 3:
        ReadDataNote(archive);
        archive >> unused >> m_Bezeichnung;
        SkipUnusedTexts(archive);
        break;
    case 4:
        ReadDataNote(archive);
        archive >> m_Bezeichnung;
        break;
    default:
        // Read as an empty project, a later save would replace the file with nothing: the open fails.
        throw CArchiveException(CArchiveException::badSchema, archive.GetFileName());
    }
    LoadDirectoryList(archive);
}

void CProjekt::StoreDirectoryList(CArchive& archive)
{
    // LoadDirectoryList has the same test; the two must agree, or the reader would expect a list
    // that was never written.
    if (archive.IsCopyArchive())
        return;
    auto* scratch = new CObArray;
    for (int index = 0; index < m_Verzeichnisse.GetSize();) {
        CObject* directory = m_Verzeichnisse.GetAt(index);
        // Invalid entries are taken out of the live list too, so saving can shorten it. The index
        // stays put after a removal: if entry 1 of three is dropped, the former entry 2 moves to 1
        // and is checked next.
        if (!IsValidPointer(directory)) {
            m_Verzeichnisse.RemoveAt(index);
            continue;
        }
        scratch->Add(directory);
        ++index;
    }
    FreeScratchList();
    m_ScratchList = scratch;
    SerializeStoreListCreate(archive, m_ScratchList, 1);
}

void CProjekt::LoadDirectoryList(CArchive& archive)
{
    // Drops the array left by an earlier save or load, so that reading starts from a null pointer.
    FreeScratchList();
    if (archive.IsCopyArchive())
        return;
    SerializeLoadList(archive, m_ScratchList, 1);
    if (!m_ScratchList)
        return;
    for (int index = 0; index < m_ScratchList->GetSize(); ++index) {
        auto* directory = dynamic_cast<CTreeEntry*>(m_ScratchList->GetAt(index));
        if (!directory)
            continue;
        if (!IsDirectoryEntry(directory)) {
            DiscardLoaded(archive, directory);
            continue;
        }
        // From here the project owns the directory, and the scratch array merely holds a second
        // pointer to it.
        AdoptChild(std::unique_ptr<CTreeEntry>(directory), &m_Verzeichnisse, {.link = ChildLink::Keep});
    }
    m_ScratchList->RemoveAll();
}

int CProjekt::Accept(CSpider* visitor)
{
    // A refusal by PreAccept skips the directories as well as the project.
    if (!PreAccept(visitor))
        return 0;
    AcceptChildren(visitor);
    return CTreeEntry::Accept(visitor);
}

int CProjekt::AcceptChildren(CSpider* visitor)
{
    Description().AcceptChildren(visitor);
    return CTreeEntry::AcceptChildren(visitor);
}

int CProjekt::AcceptChildrenFirst(CSpider* visitor)
{
    // Unlike Accept, this does not ask PreAccept first, and it returns 1 whatever the visitor
    // calls return.
    AcceptChildren(visitor);
    CTreeEntry::Accept(visitor);
    return 1;
}

void CProjekt::InsertChildrenIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* item, int flag)
{
    Description().InsertChildrenIntoTree(treeControl, item, flag);
}

void CProjekt::InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand)
{
    if (!treeControl)
        return;
    PrepareForDisplay(treeControl, parentItem, expand);
    QTreeWidgetItem* item = InsertCaptionedEntryItem(this, treeControl, parentItem);
    // A project without shown directories and with expand 0 is inserted as a bare item.
    if (expand || HasShownChildren(1)) {
        InsertChildrenIntoTree(treeControl, item, 0);
        item->setExpanded(true);
    }
}

CTreeEntry* CProjekt::GetPreviousShownChild(CTreeEntry* child)
{
    return Description().PreviousShownChild(child);
}

CObArray* CProjekt::GetChildList(const CString& typeName)
{
    return Description().ChildList(typeName);
}

CString CProjekt::GetChildListName(CObArray* list)
{
    return Description().ChildListName(list);
}

void CProjekt::AttachDocument(CObject* object)
{
    CTreeEntry::AttachDocument(object);
    Description().AttachDocument(object);
}

int CProjekt::IsChildClass(CObject* object)
{
    return IsDirectoryEntry(object) ? 1 : 0;
}

int CProjekt::GetImageIndex()
{
    return g_nImage13506;
}
