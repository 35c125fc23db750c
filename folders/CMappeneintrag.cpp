/*
 * Stores, loads and displays a binder item, whose state is three texts plus the data note kept by
 * the base class. Serialize writes and reads the binary form under one schema number. The property
 * methods all go through Properties(), which gives named access to the same three texts. Tree
 * insertion, change notices and the form page are passed on to helpers in the folders code.
 */
#include "folders/CMappeneintrag.h"

#include "folders/FolderTreeItem.h"
#include "folders/FormPages.h"
#include "folders/TextEntryProperties.h"
#include "platform/CArchive.h"
#include "platform/CArchiveException.h"
#include "platform/ClipboardFormats.h"
#include "tree/CDataNote.h"
#include "tree/CJobList.h"
#include "tree/EntryCommands.h"
#include "tree/TreeNotifications.h"
#include "tree/TreeRequests.h"
#include "ui/CApplicationImageList.h"

#include <memory>

IMPLEMENT_SERIAL(CMappeneintrag, CTreeEntry, 1)

CMappeneintrag::CMappeneintrag() = default;

CMappeneintrag::~CMappeneintrag() = default;

void CMappeneintrag::RegisterClipboardFormats()
{
    RegisterClipboardFormat("Mappeneintrag");
    RegisterClipboardFormat("Mappeneintrag_xml");
}

UINT CMappeneintrag::GetXmlClipboardFormat()
{
    return RegisterClipboardFormat("Mappeneintrag_xml");
}

void CMappeneintrag::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        CheckDataNote();
        // The archive carries no field names, so the loading half must read in exactly this order:
        // schema, data note, name, comment, path. A change on one side needs the same change on
        // the other.
        archive << CurrentSchema;
        archive << static_cast<const CObject*>(GetDataNote());
        archive << m_Bezeichnung << m_Kommentar << m_Dateiname;
        return;
    }
    SetDataNote(nullptr);
    int schema = 0;
    archive >> schema;
    if (!archive.IsCopyArchive())
        ResetToDefaults();
    // Nothing after an unknown schema can be read in step: the load fails instead of misreading.
    if (schema != CurrentSchema)
        throw CArchiveException(CArchiveException::badSchema, archive.GetFileName());
    // By now the schema has been checked, so the value kept is 1. Without the flag m_StoreVersion
    // keeps what it had; storing writes CurrentSchema in either case.
    if (GetKeepSchemaFlag())
        m_StoreVersion = schema;
    ReadDataNote(archive);
    archive >> m_Bezeichnung >> m_Kommentar >> m_Dateiname;
}

void CMappeneintrag::InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand)
{
    InsertFolderEntryItem(this, treeControl, parentItem, expand);
}

void CMappeneintrag::NotifyObservers(CTreeEntry* oldCopy)
{
    CTreeEntry::NotifyObservers(oldCopy);
    QueueFolderChangedNotice(this);
}

// Page 0 is the comment page of the item form.
void CMappeneintrag::ResetFormPage()
{
    SetBinderItemFormPage(0);
}

int CMappeneintrag::GetImageIndex()
{
    return g_nImage12576;
}

// Clears only the data note. The three texts keep their values, which a successful Serialize
// overwrites right afterwards.
void CMappeneintrag::ResetToDefaults()
{
    SetDataNote(nullptr);
}

// Hands out pointers to the members, so setting a property by name changes this item directly. The
// result is built for each call and must not outlive the item.
TextEntryProperties CMappeneintrag::Properties()
{
    return TextEntryProperties{
        this,
        {{"Bezeichnung", &m_Bezeichnung}, {"Kommentar", &m_Kommentar}, {"Dateiname", &m_Dateiname}},
        m_CurrentVersion,
        m_StoreVersion};
}

CString CMappeneintrag::GetPropertyValue(const CString& name)
{
    return Properties().Get(name);
}

int CMappeneintrag::SetPropertyValue(const CString& name, const CString& value)
{
    return Properties().Set(name, value) ? 1 : 0;
}

CString CMappeneintrag::ReplacePlaceholders(const CString& text)
{
    return Properties().ReplacePlaceholders(text);
}
