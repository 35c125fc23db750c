#pragma once
// What the user folder and the session folder share: a name, one owned list of entries of one class
// (made when first needed), its menu with copy, delete, paste and one creating command, its place in
// the tree, its XML form and its pastes. Each folder names its list, its child class and where a new,
// copied or pasted child goes.

#include "platform/CObArray.h"
#include "platform/CString.h"
#include "tree/CTreeEntry.h"

#include <memory>

struct TextEntryProperties;

class CWebEntryFolder : public CTreeEntry
{
public:
    struct FolderKind
    {
        const char* listName;
        // The class of the children and the kind read for them from the clipboard.
        const CRuntimeClass* childClass;
        // The menu; the copy, delete, paste and creating commands follow it.
        UINT menu;
        // The fixed display text.
        UINT textId;
        // Where a new child and a copy added as child go: appended, else at the top.
        bool appendNew;
        // Where a child pasted from the context menu goes (with Paste it goes to the top).
        bool appendPastedFromMenu;
    };

    CWebEntryFolder() = default;
    ~CWebEntryFolder() override;

    virtual CString GetName() { return m_Name; }
    virtual void SetName(const CString& value) { m_Name = value; }
    virtual void DeleteChildList();
    virtual bool HasChildren();
    // Null until first needed.
    CObArray* GetEntries() const { return m_Entries; }
    int GetCurrentVersion() const { return m_CurrentVersion; }
    int GetStoreVersion() const { return m_StoreVersion; }
    void SetStoreVersion(int value) { m_StoreVersion = value; }

    int Accept(CSpider* visitor) override;
    int AcceptChildren(CSpider* visitor) override;
    void InsertChildrenIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* item, int flag) override;
    void InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand) override;
    CTreeEntry* InsertCopyAsChild(CTreeEntry* entry) override { return AddChild(entry); }
    // A copy of a given child; null for an entry of another class.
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
    void ResetToDefaults() override;

    int WriteXml(TiXmlNode* parentNode, const CString& elementName) override;
    int LoadFromXml(TiXmlElement* element, CTreeEntry* parent) override;
    // The child type first, then a folder of this class.
    int CanPaste(const QMimeData* data) override;
    // A folder goes behind this one, a child at the top of the list.
    int Paste(const QMimeData* data, DWORD effect, CTreeDocument* document) override;
    void PasteFromClipboard() override;
    void CopyToClipboard() override;

    CString GetPropertyValue(const CString& name) override;
    int SetPropertyValue(const CString& name, const CString& value) override;
    CString ReplacePlaceholders(const CString& text) override;

protected:
    virtual const FolderKind& Kind() const = 0;
    // A new empty entry of this folder's own class.
    virtual CTreeEntry* NewFolder() const = 0;
    // Writes or reads the schema and the name.
    void SerializeName(CArchive& archive);
    CObArray** EntriesHolder() { return &m_Entries; }

private:
    TextEntryProperties Properties();
    CTreeEntry* NewChild() const;
    bool PasteData(const QMimeData* data, bool appendChild);

    CObArray* m_Entries = nullptr;
    CString m_Name;
    std::shared_ptr<QMenu> m_ContextMenu;
    int m_CurrentVersion = 0;
    int m_StoreVersion = 1;
};
