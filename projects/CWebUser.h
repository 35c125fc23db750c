#pragma once
// A web user: surname, first name, login name (its display text), the password as a salted one-way
// hash only, the administrator flag and the automatic log-out time. Sessions name a user by its login
// name; a user announces renames and its deletion to the tree so that their references follow.

#include "platform/CString.h"
#include "tree/CTreeEntry.h"

#include <future>
#include <memory>

class CWebUser : public CTreeEntry
{
    DECLARE_SERIAL(CWebUser)
public:
    static constexpr int CurrentSchema = 1;
    // The reference kind of web users and the name of the user choice of a session's form.
    static constexpr const char* ReferenceKind = "WebUserAuswahl";

    CWebUser();
    ~CWebUser() override;

    void Serialize(CArchive& archive) override;
    static void RegisterClipboardFormats();

    virtual CString GetNachname() { return m_Nachname; }
    virtual void SetNachname(const CString& value) { m_Nachname = value; }
    virtual CString GetVorname() { return m_Vorname; }
    virtual void SetVorname(const CString& value) { m_Vorname = value; }
    virtual CString GetAnmeldename() { return m_Anmeldename; }
    virtual void SetAnmeldename(const CString& value) { m_Anmeldename = value; }
    // The stored hash; never a clear password. A hash still being made is waited for.
    virtual CString GetPasswort() { return Passwort(); }
    // Takes a clear password and keeps only its hash, made on a worker; an empty one empties the field.
    virtual void SetPasswort(const CString& clearPassword);
    virtual CString GetAutomatischAusloggen() { return m_AutomatischAusloggen; }
    virtual void SetAutomatischAusloggen(const CString& value) { m_AutomatischAusloggen = value; }
    int GetIstAdministrator() const { return m_IstAdministrator; }
    void SetIstAdministrator(int value) { m_IstAdministrator = value ? 1 : 0; }
    CString GetCurrentSelectStr() const { return m_CurrentSelectStr; }
    int GetCurrentVersion() const { return m_CurrentVersion; }
    int GetStoreVersion() const { return m_StoreVersion; }
    void SetStoreVersion(int value) { m_StoreVersion = value; }

    int Accept(CSpider* visitor) override;
    void InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand) override;
    void OnInserted() override;
    void NotifyObservers(CTreeEntry* oldCopy) override;
    QMenu* GetContextMenu() override;
    int OnTreeCommand(UINT commandId) override;
    CString GetBezeichnung() override { return m_Anmeldename; }
    CString GetHelpFileName() override { return "FormCWebUser.htm"; }
    int GetImageIndex() override;
    void ResetToDefaults() override;
    CString GetTypeName() override { return "WebUser"; }
    CRuntimeClass* GetFormClass() override;
    UINT GetXmlClipboardFormat() override;

    int WriteXml(TiXmlNode* parentNode, const CString& elementName) override;
    int LoadFromXml(TiXmlElement* element, CTreeEntry* parent) override;
    int CanPaste(const QMimeData* data) override;
    int Paste(const QMimeData* data, DWORD effect, CTreeDocument* document) override;
    void PasteFromClipboard() override;
    void CopyToClipboard() override;

    CString GetPropertyValue(const CString& name) override;
    int SetPropertyValue(const CString& name, const CString& value) override;
    CString ReplacePlaceholders(const CString& text) override;

private:
    // The hash, once the worker made it.
    const CString& Passwort();
    // A value read from stored data: a hash as it is, an older clear password hashed on a worker.
    void TakeStoredPasswort(const CString& stored);

    CString m_Nachname;
    CString m_Vorname;
    CString m_Anmeldename;
    CString m_Passwort;
    // Set while the hash of a clear password is being made; m_Passwort is empty until it is taken.
    std::shared_future<CString> m_PendingPasswort;
    CString m_AutomatischAusloggen;
    CString m_CurrentSelectStr;
    int m_IstAdministrator = 0;
    std::shared_ptr<QMenu> m_ContextMenu;
    int m_CurrentVersion = 0;
    int m_StoreVersion = CurrentSchema;
};

// The key of a user in the web-user index: its trimmed display text as an upper-case identifier of
// exactly 255 characters.
CString WebUserKey(const CString& displayText);
