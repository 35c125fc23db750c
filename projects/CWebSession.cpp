/*
 * Holds the data of a web session and moves it between the archive, XML, the clipboard, named
 * properties and the tree. The user is kept as a login name, which is stored, and as a pointer to
 * an entry owned elsewhere, which is looked up from that name. Accept keeps the two in step while
 * visitors pass through the tree. The temporary file name is a property only and goes neither to
 * the archive nor to XML.
 */
#include "projects/CWebSession.h"

#include "files/DateReading.h"
#include "files/DateText.h"
#include "folders/FolderTreeItem.h"
#include "platform/CArchive.h"
#include "platform/ClipboardFormats.h"
#include "platform/XmlDocument.h"
#include "projects/CWebUser.h"
#include "projects/EntryMenu.h"
#include "projects/WebEntryArchive.h"
#include "projects/WebEntryTree.h"
#include "projects/WebUserIndex.h"
#include "tree/CspInitReferences.h"
#include "tree/TreeEntryProperties.h"
#include "tree/TreeEntryXml.h"
#include "tree/TreeVisitors.h"
#include "tree/XmlValues.h"
#include "ui/CApplicationImageList.h"

IMPLEMENT_SERIAL(CWebSession, CTreeEntry, 1)

namespace {

constexpr UINT kMenu = 19137;

} // namespace

CWebSession::CWebSession()
{
    // A new session has no last access yet; the invalid state tells this apart from a real date.
    SetDateInvalid(m_LetzterZugriff);
}

CWebSession::~CWebSession() = default;

void CWebSession::RegisterClipboardFormats()
{
    RegisterClipboardFormat("WebSession");
    RegisterClipboardFormat("WebSession_xml");
}

UINT CWebSession::GetXmlClipboardFormat()
{
    return RegisterClipboardFormat("WebSession_xml");
}

void CWebSession::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        // The schema comes first, then the four values. Both branches must keep the same order,
        // since the archive holds no field names.
        WriteWebSchema(archive, this);
        archive << m_Dokument << m_Sessionkennung << m_Benutzer << m_LetzterZugriff;
        return;
    }
    ReadWebSchema(archive, this, m_StoreVersion);
    archive >> m_Dokument >> m_Sessionkennung >> m_Benutzer >> m_LetzterZugriff;
}

int CWebSession::Accept(CSpider* visitor)
{
    if (!PreAccept(visitor))
        return 0;
    // Without a visitor the answer is 1 and the base class is not called.
    if (!visitor)
        return 1;
    const int id = visitor->GetClassId();
    // The link does not own its user, so it is emptied here, before it could point to a deleted
    // entry. The login name stays, and a later lookup can use it again.
    if (id == CTreeEntryDeleted::StaticClassId()) {
        CTreeEntry* deleted = static_cast<CTreeEntryDeleted*>(visitor)->GetEntry();
        if (deleted && deleted == static_cast<CTreeEntry*>(m_User.GetUser()))
            m_User.Clear();
    } else if (id == CVerweisChanged::StaticClassId()) {
        auto* changed = static_cast<CVerweisChanged*>(visitor);
        // The old name is compared with the stored login name, not with the linked user. If "anna"
        // is renamed and m_Benutzer is "anna", the link is emptied and the name itself stays
        // "anna" here.
        if (changed->GetKind() == CWebUser::ReferenceKind && changed->GetOldName() == m_Benutzer)
            m_User.Clear();
    } else if (id == CspInitReferences::StaticClassId()) {
        auto* init = static_cast<CspInitReferences*>(visitor);
        // Mode 0 forgets the link, mode 1 looks it up from the name, mode 2 copies the name back
        // from the linked user. Other modes, such as the 4 with which the session form collects
        // users, leave the session as it is.
        switch (init->GetMode()) {
        case 0:
            m_User.Clear();
            break;
        case 1:
            // A link marked as not found is not empty, so a failed lookup is not repeated until
            // something clears the link.
            if (m_User.IsEmpty() && init->GetWebUsers())
                ResolveReference(*init->GetWebUsers(), this, CString(m_Benutzer), m_User);
            break;
        case 2:
            // The name follows only when the changed object is the linked user itself; with an
            // empty link the name stays.
            if (m_User.GetUser() && static_cast<CObject*>(m_User.GetUser()) == init->GetChangedObject())
                m_Benutzer = m_User.GetUser()->GetBezeichnung();
            break;
        default:
            break;
        }
    }
    return CTreeEntry::Accept(visitor);
}

void CWebSession::InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand)
{
    PrepareForDisplay(treeControl, parentItem, expand);
    InsertFolderEntryItem(this, treeControl, parentItem, expand);
}

QMenu* CWebSession::GetContextMenu()
{
    // The commands follow the menu id: 19138, 19139 and 19140. OnTreeCommand passes the same base,
    // so the two must change together.
    return BuildEntryMenu(m_ContextMenu, kMenu, {kMenu + 1, kMenu + 2, kMenu + 3});
}

int CWebSession::OnTreeCommand(UINT commandId)
{
    RunWebEntryCommand(this, kMenu, commandId);
    return 0;
}

int CWebSession::GetImageIndex()
{
    return g_nImage19134;
}

void CWebSession::ResetToDefaults()
{
    // The document, identifier, user and access time keep their values, and so does the user link.
    m_LastTempFilename.Empty();
    SetDataNote(nullptr);
}

CString CWebSession::GetPropertyValue(const CString& name)
{
    if (name == "LastTempFilename")
        return m_LastTempFilename;
    if (name == "Dokument")
        return m_Dokument;
    if (name == "Sessionkennung")
        return m_Sessionkennung;
    if (name == "Benutzer")
        return m_Benutzer;
    if (name == "LetzterZugriff")
        return DateTimeText(m_LetzterZugriff);
    CString value;
    // Names not handled above are left to the common properties; value starts empty and is
    // returned as the helper leaves it.
    GetCommonPropertyValue(this, name, m_CurrentVersion, m_StoreVersion, value);
    return value;
}

int CWebSession::SetPropertyValue(const CString& name, const CString& value)
{
    // The five own names give 1 whatever the text is; other names give the answer of the common
    // properties. Setting "Benutzer" changes the name only, not the user link.
    if (name == "LastTempFilename")
        m_LastTempFilename = value;
    else if (name == "Dokument")
        m_Dokument = value;
    else if (name == "Sessionkennung")
        m_Sessionkennung = value;
    else if (name == "Benutzer")
        m_Benutzer = value;
    else if (name == "LetzterZugriff")
        m_LetzterZugriff = TextToDateTime(value);
    else
        return SetCommonPropertyValue(this, name, value, m_CurrentVersion, m_StoreVersion) ? 1 : 0;
    return 1;
}

CString CWebSession::ReplacePlaceholders(const CString& text)
{
    CStringArray names;
    // A new property must be added to this list as well as to the getter and the setter. The last
    // two names are not among those GetPropertyValue handles itself.
    for (const char* name : {"LastTempFilename", "Dokument", "Sessionkennung", "Benutzer", "LetzterZugriff",
                             "CurrentVersion_WebSession", "StoreVersion_WebSession"})
        names.Add(name);
    return ReplacePropertyPlaceholders(this, text, names);
}

int CWebSession::WriteXml(TiXmlNode* parentNode, const CString& elementName)
{
    // The element is filled first, starting with the base class's part, and linked to the parent
    // when it is complete.
    TiXmlElement* element = NewEntryElement(this, elementName);
    CTreeEntry::WriteXml(element, elementName);
    XmlWriteText(element, "Dokument", m_Dokument, CString());
    XmlWriteText(element, "Sessionkennung", m_Sessionkennung, CString());
    XmlWriteText(element, "Benutzer", m_Benutzer, CString());
    XmlWriteDateTime(element, "LetzterZugriff", m_LetzterZugriff);
    LinkXmlElement(parentNode, element);
    return 1;
}

int CWebSession::LoadFromXml(TiXmlElement* element, CTreeEntry* parent)
{
    if (!element)
        return 0;
    SetParentWhileLoading(parent);
    XmlReadText(element, "Dokument", m_Dokument, CString());
    XmlReadText(element, "Sessionkennung", m_Sessionkennung, CString());
    XmlReadText(element, "Benutzer", m_Benutzer, CString());
    // The default for the access time is an invalid date, the same state that the constructor
    // gives.
    COleDateTime invalid;
    SetDateInvalid(invalid);
    XmlReadDateTime(element, "LetzterZugriff", m_LetzterZugriff, invalid);
    return 1;
}

int CWebSession::CanPaste(const QMimeData* data)
{
    if (!WebEntryViewsReady(this))
        return 0;
    int answer = 0;
    // The answer counts only when the helper returns true; otherwise the result is 0, whatever was
    // left in the variable.
    return OffersWebEntry(
               this, data, [] { return new CWebSession; }, answer)
               ? answer
               : 0;
}

int CWebSession::Paste(const QMimeData* data, DWORD /*effect*/, CTreeDocument* /*document*/)
{
    // The drop effect is ignored, so a move and a copy are treated alike here.
    return data && PasteWebSibling(data, this, [] { return new CWebSession; }) ? 1 : 0;
}

void CWebSession::PasteFromClipboard()
{
    const QMimeData* data = SystemClipboardData();
    // Observers are told only after a paste that succeeded; Paste leaves telling them out.
    if (data && PasteWebSibling(data, this, [] { return new CWebSession; }))
        NotifyObservers(this);
}

void CWebSession::CopyToClipboard()
{
    CopyEntryToClipboard(this);
}
