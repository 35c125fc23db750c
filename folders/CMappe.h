#pragma once
// A binder: a named collection of binder items, each naming one document file by its path. It lies in
// the binder list of a folder or a directory entry and owns its items.

#include "platform/CObArray.h"
#include "platform/CString.h"
#include "tree/CTreeEntry.h"

#include <memory>

class EntryDescription;
struct TextEntryProperties;

class CMappe : public CTreeEntry
{
    DECLARE_SERIAL(CMappe)
public:
    static constexpr int CurrentSchema = 1;

    CMappe();
    ~CMappe() override;

    void Serialize(CArchive& archive) override;
    // Registers "Mappe" and "Mappe_xml"; may be called any number of times.
    static void RegisterClipboardFormats();

    virtual CString GetBezeichnungText() { return m_Bezeichnung; }
    virtual void SetBezeichnungText(const CString& value) { m_Bezeichnung = value; }
    virtual CString GetKommentar() { return m_Kommentar; }
    virtual void SetKommentar(const CString& value) { m_Kommentar = value; }
    virtual void DeleteAllBinderItems();
    virtual bool HasBinderItems() { return m_Items->GetSize() > 0; }

    // Only schema 1 has a layout; another StoreVersion is kept and written as schema 1.
    int GetCurrentVersion() const { return m_CurrentVersion; }
    int GetStoreVersion() const { return m_StoreVersion; }
    void SetStoreVersion(int value) { m_StoreVersion = value; }

    // The item list; never null.
    CObArray* GetItems() const { return m_Items; }
    // Appends without announcing.
    void AppendItem(CTreeEntry* item);

    int Accept(CSpider* visitor) override;
    int AcceptChildren(CSpider* visitor) override;
    void InsertChildrenIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* item, int flag) override;
    void InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand) override;
    CTreeEntry* GetPreviousShownChild(CTreeEntry* child) override;
    CObArray* GetChildList(const CString& typeName) override;
    CString GetChildListName(CObArray* list) override;
    void AttachDocument(CObject* object) override;
    void NotifyObservers(CTreeEntry* oldCopy) override;
    void OnSelect() override;
    CString GetBezeichnung() override { return m_Bezeichnung; }
    CString GetHelpFileName() override { return "FormCMappe.htm"; }
    int GetImageIndex() override;
    void ResetToDefaults() override;
    CString GetTypeName() override { return "Mappe"; }
    // Made in CMappe_Dialog.cpp, where the form registers.
    CRuntimeClass* GetFormClass() override;
    UINT GetXmlClipboardFormat() override;

    // The XML form and the clipboard ("Mappe_xml"); pasting puts the new entry right behind this one.
    int WriteXml(TiXmlNode* parentNode, const CString& elementName) override;
    int LoadFromXml(TiXmlElement* element, CTreeEntry* parent) override;
    static CMappe* CreateFromClipboard(const QMimeData* data, CTreeEntry* parent);
    int CanPaste(const QMimeData* data) override;
    int Paste(const QMimeData* data, DWORD effect, CTreeDocument* document) override;
    void PasteFromClipboard() override;
    void CopyToClipboard() override;
    // Loaded anew from the menu resource on every call.
    QMenu* GetContextMenu() override;
    int OnTreeCommand(UINT commandId) override;

    CString GetPropertyValue(const CString& name) override;
    int SetPropertyValue(const CString& name, const CString& value) override;
    CString ReplacePlaceholders(const CString& text) override;

private:
    // The fields and the item list, over this binder's members.
    EntryDescription Description();
    TextEntryProperties Properties();

    CObArray* m_Items;
    CString m_Bezeichnung;
    CString m_Kommentar;
    CObArray* m_Scratch = nullptr;
    int m_CurrentVersion = 0;
    int m_StoreVersion = CurrentSchema;
    std::shared_ptr<QMenu> m_ContextMenu;
};

// The binder selected last, or null; cleared when that binder is deleted.
CMappe* GetCurrentBinder();

// Whether a binder could be pasted from the data object at the entry: true when decided, the answer in
// answer.
bool CanPasteMappe(const QMimeData* data, CTreeDocument* document, CTreeEntry* entry, CTreeEntry* target,
                   int& answer);
