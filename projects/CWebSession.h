#pragma once
// A web session: its document, session identifier, user (by login name), last access time and last
// temporary file name. Beside the user's name the session keeps a link to the web user while the
// project is open; the link is never stored.

#include "platform/COleDateTime.h"
#include "platform/CString.h"
#include "tree/CTreeEntry.h"

#include <memory>

class CWebUser;

// The session's link to its web user: empty (not looked up), not found (a lookup found no user), or a
// user that the session does not own.
class WebUserReference
{
public:
    bool IsEmpty() const { return !m_NotFound && !m_User; }
    bool IsNotFound() const { return m_NotFound; }
    CWebUser* GetUser() const { return m_User; }
    void Clear()
    {
        m_User = nullptr;
        m_NotFound = false;
    }
    void SetNotFound()
    {
        m_User = nullptr;
        m_NotFound = true;
    }
    // A null user empties the link.
    void SetUser(CWebUser* user)
    {
        m_User = user;
        m_NotFound = false;
    }

private:
    CWebUser* m_User = nullptr;
    bool m_NotFound = false;
};

class CWebSession : public CTreeEntry
{
    DECLARE_SERIAL(CWebSession)
public:
    static constexpr int CurrentSchema = 1;

    CWebSession();
    ~CWebSession() override;

    void Serialize(CArchive& archive) override;
    static void RegisterClipboardFormats();

    virtual CString GetDokument() { return m_Dokument; }
    virtual void SetDokument(const CString& value) { m_Dokument = value; }
    virtual CString GetSessionkennung() { return m_Sessionkennung; }
    virtual void SetSessionkennung(const CString& value) { m_Sessionkennung = value; }
    // The login name; setting it leaves the user link alone.
    virtual CString GetBenutzer() { return m_Benutzer; }
    virtual void SetBenutzer(const CString& value) { m_Benutzer = value; }
    virtual WebUserReference& GetUserReference() { return m_User; }
    // A null user empties the link.
    virtual void SetUserReference(CWebUser* user) { m_User.SetUser(user); }
    virtual COleDateTime GetLetzterZugriff() { return m_LetzterZugriff; }
    virtual void SetLetzterZugriff(const COleDateTime& value) { m_LetzterZugriff = value; }
    CString GetLastTempFilename() const { return m_LastTempFilename; }
    int GetCurrentVersion() const { return m_CurrentVersion; }
    int GetStoreVersion() const { return m_StoreVersion; }
    void SetStoreVersion(int value) { m_StoreVersion = value; }

    int Accept(CSpider* visitor) override;
    void InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand) override;
    QMenu* GetContextMenu() override;
    int OnTreeCommand(UINT commandId) override;
    // "Benutzer", "-" and "Dokument" joined.
    CString GetBezeichnung() override { return m_Benutzer + "-" + m_Dokument; }
    CString GetHelpFileName() override { return "FormCWebSession.htm"; }
    int GetImageIndex() override;
    void ResetToDefaults() override;
    CString GetTypeName() override { return "WebSession"; }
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
    CString m_Dokument;
    CString m_Sessionkennung;
    CString m_Benutzer;
    WebUserReference m_User;
    COleDateTime m_LetzterZugriff;
    CString m_LastTempFilename;
    std::shared_ptr<QMenu> m_ContextMenu;
    int m_CurrentVersion = 0;
    int m_StoreVersion = CurrentSchema;
};
