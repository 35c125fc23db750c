/*
 * Stands in for a tree entry registered as CWiedervorlage: static initialisation registers the
 * runtime class and the clipboard formats before a test starts, and CreateObject supplies the
 * empty object that Serialize then fills. Both branches of Serialize follow one field order, so
 * they have to change together. WriteXml and LoadFromXml carry the title alone.
 */
#include "tests/documents/MockWiedervorlage.h"

#include "documents/EntryTreeItem.h"
#include "platform/CArchive.h"
#include "platform/XmlDocument.h"
#include "tree/CDataNote.h"
#include "tree/TreeEntryClipboard.h"
#include "tree/TreeEntryXml.h"
#include "tree/XmlValues.h"

CObject* MockWiedervorlage::CreateObject()
{
    return new MockWiedervorlage;
}

// Registered under the name of the class it stands in for.
CRuntimeClass MockWiedervorlage::classMockWiedervorlage = {
    "CWiedervorlage", static_cast<int>(sizeof(MockWiedervorlage)), 1, MockWiedervorlage::CreateObject,
    RUNTIME_CLASS(CTreeEntry)};

CRuntimeClass* MockWiedervorlage::GetRuntimeClass() const
{
    return RUNTIME_CLASS(MockWiedervorlage);
}

CArchive& operator>>(CArchive& archive, MockWiedervorlage*& object)
{
    object = static_cast<MockWiedervorlage*>(ReadArchivedObject(archive, RUNTIME_CLASS(MockWiedervorlage)));
    return archive;
}

namespace {

[[maybe_unused]] const bool g_Registered = RegisterRuntimeClass(RUNTIME_CLASS(MockWiedervorlage));
const UINT g_XmlFormat = RegisterEntryClipboardFormats("Wiedervorlage");

} // namespace

void MockWiedervorlage::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        // Comes before GetDataNote, so that the record holds the note as this check leaves it.
        CheckDataNote();
        archive << 1 << static_cast<const CObject*>(GetDataNote()) << m_Title << m_Datum << m_Zeit << m_Bemerkung
                << m_erledigt << m_Datum_erledigt << m_Zeit_erledigt;
        return;
    }
    // Clears the note the object had before ReadDataNote reads the stored one.
    SetDataNote(nullptr);
    int schema = 0;
    // Read to step past it in the archive; the same fields follow whatever number it holds.
    archive >> schema;
    ReadDataNote(archive);
    archive >> m_Title >> m_Datum >> m_Zeit >> m_Bemerkung >> m_erledigt >> m_Datum_erledigt >> m_Zeit_erledigt;
}

UINT MockWiedervorlage::GetXmlClipboardFormat()
{
    return g_XmlFormat;
}

int MockWiedervorlage::WriteXml(TiXmlNode* parentNode, const CString& elementName)
{
    TiXmlElement* element = NewEntryElement(this, elementName);
    XmlWriteText(element, "Text", m_Title, CString());
    LinkXmlElement(parentNode, element);
    return 1;
}

int MockWiedervorlage::LoadFromXml(TiXmlElement* element, CTreeEntry* parent)
{
    // A null element leaves both the parent and the title as they were.
    if (!element)
        return 0;
    SetParentWhileLoading(parent);
    XmlReadText(element, "Text", m_Title, CString());
    return 1;
}

void MockWiedervorlage::InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand)
{
    InsertEntryItem(this, treeControl, parentItem, expand);
}
