/*
 * Keeps a web user's data, moves it to and from archives, XML, named properties and the clipboard,
 * and tells the tree about changes that concern references. The password enters as clear text or
 * as a stored value and is held as a hash or as a future that will deliver one; readers go through
 * Passwort(), which settles the two. The login name serves as the reference text:
 * m_CurrentSelectStr remembers the name last announced, and a rename is found by comparing with
 * it. Insertion, rename and deletion also drop the project's collected login names.
 */
#include "projects/CWebUser.h"

#include "folders/FolderTreeItem.h"
#include "platform/CArchive.h"
#include "platform/ClipboardFormats.h"
#include "platform/XmlDocument.h"
#include "projects/EntryMenu.h"
#include "projects/WebEntryArchive.h"
#include "projects/WebEntryTree.h"
#include "projects/WebPassword.h"
#include "text/LineListText.h"
#include "text/ValueText.h"
#include "tree/CTreeDocument.h"
#include "tree/CspInitReferences.h"
#include "tree/IReferenzComboboxCache.h"
#include "tree/TreeEntryProperties.h"
#include "tree/TreeEntryXml.h"
#include "tree/TreeVisitors.h"
#include "tree/XmlValues.h"
#include "ui/CApplicationImageList.h"

IMPLEMENT_SERIAL(CWebUser, CTreeEntry, 1)

namespace {

constexpr UINT kMenu = 19113;
const char* const kDefaultLogout = "1:00";

// The login names a session's form offers are collected once per project and then kept; a user that
// comes, goes or changes its name lets them go, so that the next list is collected anew.
void ForgetCollectedLoginNames(CTreeDocument* document)
{
    // A user that hangs in no document has no collected names to drop.
    if (!document)
        return;
    if (auto* cache = dynamic_cast<IReferenzComboboxCache*>(
            document->GetInterface(IReferenzComboboxCache::InterfaceId())))
        cache->RemoveKey(CWebUser::ReferenceKind, true);
}

} // namespace

CString WebUserKey(const CString& displayText)
{
    // Trimming comes before the key is made, so \" anna \" and \"anna\" lead to the same index
    // entry.
    CString text = displayText;
    text.Trim();
    return IndexKeyStr(text, 255);
}

CWebUser::CWebUser() : m_AutomatischAusloggen(kDefaultLogout) {}

CWebUser::~CWebUser()
{
    // Sessions drop their links to the user before it is gone; a closing document needs no telling.
    CTreeDocument* document = GetRootDocument();
    if (document && !document->IsClosing()) {
        CTreeEntryDeleted visitor;
        visitor.SetEntry(this);
        document->Accept(&visitor);
        ForgetCollectedLoginNames(document);
    }
}

void CWebUser::RegisterClipboardFormats()
{
    RegisterClipboardFormat("WebUser");
    RegisterClipboardFormat("WebUser_xml");
}

UINT CWebUser::GetXmlClipboardFormat()
{
    return RegisterClipboardFormat("WebUser_xml");
}

void CWebUser::SetPasswort(const CString& clearPassword)
{
    // The pending future is dropped together with the old hash; otherwise the next Passwort()
    // would bring back the earlier password. With an empty argument both stay empty, and the user
    // has no password.
    m_PendingPasswort = {};
    m_Passwort.Empty();
    if (!clearPassword.IsEmpty())
        m_PendingPasswort = HashWebPasswordLater(clearPassword);
}

void CWebUser::TakeStoredPasswort(const CString& stored)
{
    // A value that is already a hash must not be hashed again, and an empty one stays empty. The
    // pending future is dropped here too, because Passwort() would overwrite the stored value with
    // its result.
    if (stored.IsEmpty() || IsWebPasswordHash(stored)) {
        m_PendingPasswort = {};
        m_Passwort = stored;
        return;
    }
    // An older clear password: a project with many of them opens without waiting for their hashes.
    SetPasswort(stored);
}

const CString& CWebUser::Passwort()
{
    // The future is valid only while a result has not been taken yet. The call to get() blocks
    // until the worker is done and passes on an exception thrown there. A shared_future stays
    // valid after get(), so it is reset by hand; later calls then return m_Passwort without
    // waiting.
    if (m_PendingPasswort.valid()) {
        m_Passwort = m_PendingPasswort.get();
        m_PendingPasswort = {};
    }
    return m_Passwort;
}

void CWebUser::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        WriteWebSchema(archive, this);
        // The order of the fields is the archive format and must match the reading below.
        // Passwort() waits for a hash still being made, so storing right after a password change
        // writes the new hash and not an empty string.
        archive << m_Nachname << m_Vorname << m_Anmeldename << Passwort() << m_IstAdministrator
                << m_AutomatischAusloggen;
        return;
    }
    ReadWebSchema(archive, this, m_StoreVersion);
    CString password;
    archive >> m_Nachname >> m_Vorname >> m_Anmeldename >> password >> m_IstAdministrator >>
        m_AutomatischAusloggen;
    // A clear password from older data is replaced by its hash here, and the next store writes the
    // hash.
    TakeStoredPasswort(password);
}

int CWebUser::Accept(CSpider* visitor)
{
    if (!PreAccept(visitor))
        return 0;
    if (!visitor)
        return 1;
    // The class id decides the type of the visitor, which is what permits the static_cast. After
    // either branch the visitor still goes on to the base class.
    if (visitor->GetClassId() == CReferenzCombobox::StaticClassId()) {
        auto* combo = static_cast<CReferenzCombobox*>(visitor);
        if (combo->GetKind() == ReferenceKind && combo->GetList())
            combo->GetList()->Add(GetBezeichnung());
    } else if (visitor->GetClassId() == CspInitReferences::StaticClassId()) {
        auto* init = static_cast<CspInitReferences*>(visitor);
        CReferenceCache<CWebUser>* index = init->GetWebUsers();
        const CString key = WebUserKey(GetBezeichnung());
        // Mode 0 enters the user into the index whatever the kind filter says; mode 4 does so only
        // if the filter names this index's kind. With mode 4 and another kind, or with mode 1,
        // nothing is added.
        if (index &&
            (init->GetMode() == 0 || (init->GetMode() == 4 && init->GetKindFilter() == index->GetKind())))
            index->Add(key, this);
    }
    return CTreeEntry::Accept(visitor);
}

void CWebUser::InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand)
{
    PrepareForDisplay(treeControl, parentItem, expand);
    InsertFolderEntryItem(this, treeControl, parentItem, expand);
}

void CWebUser::OnInserted()
{
    // Records the name that references are taken to use from now on; NotifyObservers measures a
    // rename against it.
    m_CurrentSelectStr = GetBezeichnung();
    ForgetCollectedLoginNames(GetRootDocument());
}

void CWebUser::NotifyObservers(CTreeEntry* oldCopy)
{
    CTreeEntry::NotifyObservers(oldCopy);
    if (GetBezeichnung() == m_CurrentSelectStr)
        return;
    // For a change from \"anna\" to \"berta\" the visitor carries \"anna\" as the old name and
    // \"berta\" as the new one. The old name has to be handed over before m_CurrentSelectStr is
    // overwritten. The remembered name and the collected names are brought up to date before the
    // tree is visited, so code that runs during the visit does not meet the old state.
    CString newName = GetBezeichnung();
    newName.Trim();
    CVerweisChanged visitor;
    visitor.SetKind(ReferenceKind);
    visitor.SetNewName(newName);
    visitor.SetOldName(m_CurrentSelectStr);
    m_CurrentSelectStr = newName;
    ForgetCollectedLoginNames(GetRootDocument());
    AcceptOnRoot(&visitor);
}

QMenu* CWebUser::GetContextMenu()
{
    return BuildEntryMenu(m_ContextMenu, kMenu, {kMenu + 1, kMenu + 2, kMenu + 3});
}

int CWebUser::OnTreeCommand(UINT commandId)
{
    RunWebEntryCommand(this, kMenu, commandId);
    return 0;
}

int CWebUser::GetImageIndex()
{
    return g_nImage19110;
}

void CWebUser::ResetToDefaults()
{
    // The personal data, the password and the flag keep their values. Until OnInserted records the
    // name again, a login name that is not empty counts as changed in NotifyObservers.
    m_CurrentSelectStr.Empty();
    SetDataNote(nullptr);
}

CString CWebUser::GetPropertyValue(const CString& name)
{
    if (name == "CurrentSelectStr")
        return m_CurrentSelectStr;
    if (name == "Nachname")
        return m_Nachname;
    if (name == "Vorname")
        return m_Vorname;
    if (name == "Anmeldename")
        return m_Anmeldename;
    // Not even the hash is given out as a property. Writing the empty text back through
    // SetPropertyValue would empty the password.
    if (name == "Passwort")
        return CString();
    // The name is a key and must be spelled the same in SetPropertyValue and ReplacePlaceholders;
    // the XML element has its own form with an underscore.
    if (name == "Ist Andminstrator")
        return m_IstAdministrator ? CString("1") : CString("0");
    if (name == "Automatisch ausloggen")
        return m_AutomatischAusloggen;
    CString value;
    GetCommonPropertyValue(this, name, m_CurrentVersion, m_StoreVersion, value);
    return value;
}

int CWebUser::SetPropertyValue(const CString& name, const CString& value)
{
    // Values are set without telling the tree. A new login name is announced only by the next
    // NotifyObservers, and setting CurrentSelectStr shifts the name that call compares with.
    if (name == "CurrentSelectStr")
        m_CurrentSelectStr = value;
    else if (name == "Nachname")
        m_Nachname = value;
    else if (name == "Vorname")
        m_Vorname = value;
    else if (name == "Anmeldename")
        m_Anmeldename = value;
    else if (name == "Passwort")
        SetPasswort(value);
    else if (name == "Ist Andminstrator")
        m_IstAdministrator = StringToBool(value) ? 1 : 0;
    else if (name == "Automatisch ausloggen")
        m_AutomatischAusloggen = value;
    else
        return SetCommonPropertyValue(this, name, value, m_CurrentVersion, m_StoreVersion) ? 1 : 0;
    return 1;
}

CString CWebUser::ReplacePlaceholders(const CString& text)
{
    CStringArray names;
    // Seven names are answered by this class itself; GetPropertyValue leaves the two version names
    // to the common properties.
    for (const char* name :
         {"CurrentSelectStr", "Nachname", "Vorname", "Anmeldename", "Passwort", "Ist Andminstrator",
          "Automatisch ausloggen", "CurrentVersion_WebUser", "StoreVersion_WebUser"})
        names.Add(name);
    return ReplacePropertyPlaceholders(this, text, names);
}

int CWebUser::WriteXml(TiXmlNode* parentNode, const CString& elementName)
{
    TiXmlElement* element = NewEntryElement(this, elementName);
    CTreeEntry::WriteXml(element, elementName);
    // The last argument is the default of the value. LoadFromXml passes the same ones, \"1:00\"
    // for the log-out time, false for the flag and empty text for the rest, so a default has to be
    // changed in both places.
    XmlWriteText(element, "Nachname", m_Nachname, CString());
    XmlWriteText(element, "Vorname", m_Vorname, CString());
    XmlWriteText(element, "Anmeldename", m_Anmeldename, CString());
    XmlWriteText(element, "Passwort", Passwort(), CString());
    XmlWriteBool(element, "Ist_Andminstrator", m_IstAdministrator != 0, false);
    XmlWriteText(element, "Automatisch_ausloggen", m_AutomatischAusloggen, kDefaultLogout);
    LinkXmlElement(parentNode, element);
    return 1;
}

int CWebUser::LoadFromXml(TiXmlElement* element, CTreeEntry* parent)
{
    if (!element)
        return 0;
    SetParentWhileLoading(parent);
    XmlReadText(element, "Nachname", m_Nachname, CString());
    XmlReadText(element, "Vorname", m_Vorname, CString());
    XmlReadText(element, "Anmeldename", m_Anmeldename, CString());
    CString password;
    XmlReadText(element, "Passwort", password, CString());
    TakeStoredPasswort(password);
    // The XML reader works on a bool while the member is an int, so the value goes through a local
    // and ends as 0 or 1.
    bool administrator = false;
    XmlReadBool(element, "Ist_Andminstrator", administrator, false);
    m_IstAdministrator = administrator ? 1 : 0;
    XmlReadText(element, "Automatisch_ausloggen", m_AutomatischAusloggen, kDefaultLogout);
    return 1;
}

int CWebUser::CanPaste(const QMimeData* data)
{
    if (!WebEntryViewsReady(this))
        return 0;
    int answer = 0;
    // The answer counts only if the data offers a web user; otherwise the result is 0.
    return OffersWebEntry(
               this, data, [] { return new CWebUser; }, answer)
               ? answer
               : 0;
}

int CWebUser::Paste(const QMimeData* data, DWORD /*effect*/, CTreeDocument* /*document*/)
{
    return data && PasteWebSibling(data, this, [] { return new CWebUser; }) ? 1 : 0;
}

void CWebUser::PasteFromClipboard()
{
    const QMimeData* data = SystemClipboardData();
    // Does the same as Paste, but announces the change itself, and only when something was pasted.
    if (data && PasteWebSibling(data, this, [] { return new CWebUser; }))
        NotifyObservers(this);
}

void CWebUser::CopyToClipboard()
{
    CopyEntryToClipboard(this);
}
