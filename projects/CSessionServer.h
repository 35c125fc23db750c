#pragma once
// The top of a project's web-access subtree ("Web-Server"): a list of user folders and a list of
// session folders, each made when first needed. No command creates one; it comes from a stored child
// list or is pasted beside another session server.

#include "platform/CObArray.h"
#include "platform/CString.h"
#include "tree/CTreeEntry.h"

#include <memory>

struct TextEntryProperties;

class CSessionServer : public CTreeEntry
{
    DECLARE_SERIAL(CSessionServer)
public:
    static constexpr int CurrentSchema = 1;

    CSessionServer();
    ~CSessionServer() override;

    // Schema 1 holds the name only: the folders are kept in XML and on the clipboard.
    void Serialize(CArchive& archive) override;
    static void RegisterClipboardFormats();

    virtual CString GetName() { return m_Name; }
    virtual void SetName(const CString& value) { m_Name = value; }
    virtual void DeleteUserFolders();
    virtual bool HasUserFolders();
    virtual void DeleteSessionFolders();
    virtual bool HasSessionFolders();
    CObArray* GetUserFolders() const { return m_UserFolders; }
    CObArray* GetSessionFolders() const { return m_SessionFolders; }
    int GetCurrentVersion() const { return m_CurrentVersion; }
    int GetStoreVersion() const { return m_StoreVersion; }
    void SetStoreVersion(int value) { m_StoreVersion = value; }

    int Accept(CSpider* visitor) override;
    int AcceptChildren(CSpider* visitor) override;
    void InsertChildrenIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* item, int flag) override;
    void InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand) override;
    CTreeEntry* InsertCopyAsChild(CTreeEntry* entry) override { return AddChild(entry); }
    // A copy of a given user or session folder at the top of its list; null for another class.
    virtual CTreeEntry* AddChild(CTreeEntry* child);
    CTreeEntry* GetPreviousShownChild(CTreeEntry* child) override;
    CObArray* GetChildList(const CString& name) override;
    CString GetChildListName(CObArray* list) override;
    QMenu* GetContextMenu() override;
    void AttachDocument(CObject* object) override;
    int OnTreeCommand(UINT commandId) override;
    int OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState) override;
    int IsChildClass(CObject* object) override;
    CString GetBezeichnung() override;
    CString GetHelpFileName() override { return "FormCSessionServer.htm"; }
    int GetImageIndex() override;
    void ResetToDefaults() override;
    CString GetTypeName() override { return "SessionServer"; }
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
    TextEntryProperties Properties();
    bool PasteData(const QMimeData* data);

    CObArray* m_UserFolders = nullptr;
    CObArray* m_SessionFolders = nullptr;
    CString m_Name;
    std::shared_ptr<QMenu> m_ContextMenu;
    int m_CurrentVersion = 0;
    int m_StoreVersion = CurrentSchema;
};
