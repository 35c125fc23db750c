/*
 * Keeps a named entry with two child lists, user folders and session folders, and connects them to
 * the tree, the menu, XML and the clipboard. Both list pointers start as null, so the methods test
 * them or pass their address on to helpers that may have to fill them. Visiting, display and XML
 * take the user folders before the session folders. Properties by name run through one temporary
 * description of the name field, while both ways of pasting meet in PasteData.
 */
#include "projects/CSessionServer.h"

#include "folders/FolderTreeItem.h"
#include "folders/TextEntryProperties.h"
#include "platform/CArchive.h"
#include "platform/CCmdUI.h"
#include "platform/ClipboardFormats.h"
#include "platform/XmlDocument.h"
#include "projects/CWebSessions.h"
#include "projects/CWebUsers.h"
#include "projects/EntryMenu.h"
#include "projects/WebEntryArchive.h"
#include "projects/WebEntryTree.h"
#include "resources/StringTable.h"
#include "tree/TreeEntryXml.h"
#include "tree/XmlValues.h"
#include "ui/CApplicationImageList.h"

// The 1 here is the schema number of the class for the archive's runtime class record; Serialize
// handles a schema of its own through WriteWebSchema and ReadWebSchema.
IMPLEMENT_SERIAL(CSessionServer, CTreeEntry, 1)

namespace {

// The command numbers follow the menu number: kMenu + 1 to kMenu + 3 are 19146 to 19148, and the
// two commands for new folders continue with 19149 and 19150.
constexpr UINT kMenu = 19145;
constexpr UINT kNewUserFolder = 19149;
constexpr UINT kNewSessionFolder = 19150;
// These names identify the lists in GetChildList and GetChildListName and also in the XML.
// WriteXml and LoadFromXml must use the same ones, or stored folders are not found again.
const char* const kUserFolders = "WebUsers";
const char* const kSessionFolders = "WebSessions";

} // namespace

CSessionServer::CSessionServer() = default;

CSessionServer::~CSessionServer()
{
    // These methods are virtual, but within the destructor the calls reach this class's own
    // versions, not an override in a derived class.
    DeleteUserFolders();
    DeleteSessionFolders();
}

void CSessionServer::RegisterClipboardFormats()
{
    RegisterClipboardFormat("SessionServer");
    RegisterClipboardFormat("SessionServer_xml");
}

UINT CSessionServer::GetXmlClipboardFormat()
{
    return RegisterClipboardFormat("SessionServer_xml");
}

void CSessionServer::DeleteUserFolders()
{
    DeleteWebEntryList(m_UserFolders);
}

bool CSessionServer::HasUserFolders()
{
    return WebEntryListHasEntries(m_UserFolders);
}

void CSessionServer::DeleteSessionFolders()
{
    DeleteWebEntryList(m_SessionFolders);
}

bool CSessionServer::HasSessionFolders()
{
    return WebEntryListHasEntries(m_SessionFolders);
}

void CSessionServer::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        // The schema comes before the name, and loading must read in the same order.
        WriteWebSchema(archive, this);
        archive << m_Name;
        return;
    }
    ReadWebSchema(archive, this, m_StoreVersion);
    archive >> m_Name;
}

int CSessionServer::Accept(CSpider* visitor)
{
    // A visitor refused by PreAccept gets 0 and sees neither the folders nor this entry. Otherwise
    // the folders are visited before the entry itself.
    if (!PreAccept(visitor))
        return 0;
    AcceptWebEntryList(m_UserFolders, visitor);
    AcceptWebEntryList(m_SessionFolders, visitor);
    return CTreeEntry::Accept(visitor);
}

int CSessionServer::AcceptChildren(CSpider* visitor)
{
    AcceptWebEntryList(m_UserFolders, visitor);
    AcceptWebEntryList(m_SessionFolders, visitor);
    return CTreeEntry::AcceptChildren(visitor);
}

void CSessionServer::InsertChildrenIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* item, int flag)
{
    // A list that was not needed yet is null and adds nothing to the tree.
    if (m_UserFolders)
        InsertListIntoTree(m_UserFolders, treeControl, item, flag);
    if (m_SessionFolders)
        InsertListIntoTree(m_SessionFolders, treeControl, item, flag);
}

void CSessionServer::InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand)
{
    PrepareForDisplay(treeControl, parentItem, expand);
    InsertFolderEntryItem(this, treeControl, parentItem, expand);
}

CTreeEntry* CSessionServer::AddChild(CTreeEntry* child)
{
    // The address of the list pointer is passed, not the pointer, because the list may not exist
    // yet when its first folder arrives.
    if (auto* users = dynamic_cast<CWebUsers*>(child))
        return InsertWebEntryCopy(this, &m_UserFolders, new CWebUsers, users, false);
    if (auto* sessions = dynamic_cast<CWebSessions*>(child))
        return InsertWebEntryCopy(this, &m_SessionFolders, new CWebSessions, sessions, false);
    return nullptr;
}

CTreeEntry* CSessionServer::GetPreviousShownChild(CTreeEntry* child)
{
    // The lists are given in the order in which InsertChildrenIntoTree shows them; changing one
    // order without the other would yield the wrong predecessor.
    return PreviousShownWebEntry({m_UserFolders, m_SessionFolders}, child);
}

CObArray* CSessionServer::GetChildList(const CString& name)
{
    // Choosing the address of the member, not its value, lets the code below create the list in
    // place.
    CObArray** holder = name == kUserFolders      ? &m_UserFolders
                        : name == kSessionFolders ? &m_SessionFolders
                                                  : nullptr;
    if (!holder)
        return nullptr;
    // Asking for a known name creates a missing list. From then on the pointer is set although the
    // list is empty, so WriteXml passes that list on as well. The entry keeps ownership of it.
    if (!*holder)
        *holder = new CObArray;
    return *holder;
}

CString CSessionServer::GetChildListName(CObArray* list)
{
    // The test for null matters: a list not made yet is null too, so a null argument would
    // otherwise match it and be reported as the user folders.
    if (list && list == m_UserFolders)
        return kUserFolders;
    if (list && list == m_SessionFolders)
        return kSessionFolders;
    return CString();
}

QMenu* CSessionServer::GetContextMenu()
{
    // The menu is held in m_ContextMenu, and the list names the five commands from 19146 to 19150.
    return BuildEntryMenu(m_ContextMenu, kMenu,
                          {kMenu + 1, kMenu + 2, kMenu + 3, kNewUserFolder, kNewSessionFolder});
}

void CSessionServer::AttachDocument(CObject* object)
{
    // The document is set on this entry first and then passed on to the folders of both lists.
    CTreeEntry::AttachDocument(object);
    AttachDocumentToWebList(m_UserFolders, object);
    AttachDocumentToWebList(m_SessionFolders, object);
}

int CSessionServer::OnTreeCommand(UINT commandId)
{
    // The two commands for new folders are handled here, and other numbers go to the common web
    // entry commands. The result is 0 in each case.
    if (commandId == kNewUserFolder)
        InsertNewWebEntry(this, &m_UserFolders, new CWebUsers, false);
    else if (commandId == kNewSessionFolder)
        InsertNewWebEntry(this, &m_SessionFolders, new CWebSessions, false);
    else
        RunWebEntryCommand(this, kMenu, commandId);
    return 0;
}

int CSessionServer::OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState)
{
    // Only the two commands for new folders are answered here; 0 tells the caller that this method
    // did not decide.
    if (commandId != kNewUserFolder && commandId != kNewSessionFolder)
        return 0;
    // Without a state object nothing is enabled, but the command still counts as answered.
    if (commandState)
        commandState->Enable(TRUE);
    return 1;
}

int CSessionServer::IsChildClass(CObject* object)
{
    return dynamic_cast<CWebUsers*>(object) || dynamic_cast<CWebSessions*>(object) ? 1 : 0;
}

CString CSessionServer::GetBezeichnung()
{
    return StringTableText(19109);
}

int CSessionServer::GetImageIndex()
{
    return g_nImage19142;
}

void CSessionServer::ResetToDefaults()
{
    // The folders and the data note go, while m_Name keeps its value.
    DeleteUserFolders();
    DeleteSessionFolders();
    SetDataNote(nullptr);
}

TextEntryProperties CSessionServer::Properties()
{
    // The result holds the address of m_Name and is meant for immediate use; it must not outlive
    // this entry. Reading, setting and placeholder replacement all build it here, so a new
    // property needs to be added in one place.
    return TextEntryProperties{this, {{"Name", &m_Name}}, m_CurrentVersion, m_StoreVersion};
}

CString CSessionServer::GetPropertyValue(const CString& name)
{
    return Properties().Get(name);
}

int CSessionServer::SetPropertyValue(const CString& name, const CString& value)
{
    return Properties().Set(name, value) ? 1 : 0;
}

CString CSessionServer::ReplacePlaceholders(const CString& text)
{
    return Properties().ReplacePlaceholders(text);
}

int CSessionServer::WriteXml(TiXmlNode* parentNode, const CString& elementName)
{
    TiXmlElement* element = NewEntryElement(this, elementName);
    // The base class writes its part into the same element, before the name and the folders.
    CTreeEntry::WriteXml(element, elementName);
    XmlWriteText(element, "Name", m_Name, CString());
    if (m_UserFolders)
        WriteChildListXml(element, m_UserFolders, kUserFolders);
    if (m_SessionFolders)
        WriteChildListXml(element, m_SessionFolders, kSessionFolders);
    // Linking comes last, when the element is complete.
    LinkXmlElement(parentNode, element);
    return 1;
}

int CSessionServer::LoadFromXml(TiXmlElement* element, CTreeEntry* parent)
{
    if (!element)
        return 0;
    // The parent is set first, since the document for the folders is looked up from this entry two
    // steps later.
    SetParentWhileLoading(parent);
    XmlReadText(element, "Name", m_Name, CString());
    CTreeDocument* document = FindTreeDocument(this);
    LoadChildListFromXml(element, kUserFolders, &m_UserFolders, document, this, RUNTIME_CLASS(CWebUsers));
    LoadChildListFromXml(element, kSessionFolders, &m_SessionFolders, document, this,
                         RUNTIME_CLASS(CWebSessions));
    return 1;
}

int CSessionServer::CanPaste(const QMimeData* data)
{
    // While the views are not ready nothing is accepted, whatever the data holds.
    if (!WebEntryViewsReady(this))
        return 0;
    int answer = 0;
    // The first class that recognises the data ends the search, and its answer is returned even if
    // it is 0.
    if (OffersWebEntry(
            this, data, [] { return new CWebUsers; }, answer) ||
        OffersWebEntry(
            this, data, [] { return new CWebSessions; }, answer) ||
        OffersWebEntry(
            this, data, [] { return new CSessionServer; }, answer))
        return answer;
    return 0;
}

bool CSessionServer::PasteData(const QMimeData* data)
{
    if (!data)
        return false;
    // A session server is pasted beside this entry, user and session folders below it. The first
    // attempt that succeeds ends the method, so one paste does not insert twice.
    if (PasteWebSibling(data, this, [] { return new CSessionServer; }))
        return true;
    if (PasteWebChild(
            data, this, &m_UserFolders, [] { return new CWebUsers; }, false))
        return true;
    return PasteWebChild(
               data, this, &m_SessionFolders, [] { return new CWebSessions; }, false) != nullptr;
}

int CSessionServer::Paste(const QMimeData* data, DWORD /*effect*/, CTreeDocument* /*document*/)
{
    return PasteData(data) ? 1 : 0;
}

void CSessionServer::PasteFromClipboard()
{
    // Observers are told only after a successful paste. Paste calls PasteData without this
    // notification.
    if (PasteData(SystemClipboardData()))
        NotifyObservers(this);
}

void CSessionServer::CopyToClipboard()
{
    CopyEntryToClipboard(this);
}
