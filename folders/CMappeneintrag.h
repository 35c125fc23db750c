#pragma once
// A binder item: the only kind of child of a binder. It names one document file by its full path and
// carries its own name and comment; it does not own the file.

#include "platform/CString.h"
#include "tree/CTreeEntry.h"

#include <memory>

struct TextEntryProperties;

class CMappeneintrag : public CTreeEntry
{
    DECLARE_SERIAL(CMappeneintrag)
public:
    static constexpr int CurrentSchema = 1;

    CMappeneintrag();
    ~CMappeneintrag() override;

    void Serialize(CArchive& archive) override;
    // Registers "Mappeneintrag" and "Mappeneintrag_xml"; may be called any number of times.
    static void RegisterClipboardFormats();

    virtual CString GetBezeichnungText() { return m_Bezeichnung; }
    virtual void SetBezeichnungText(const CString& value) { m_Bezeichnung = value; }
    virtual CString GetKommentar() { return m_Kommentar; }
    virtual void SetKommentar(const CString& value) { m_Kommentar = value; }
    virtual CString GetDateiname() { return m_Dateiname; }
    virtual void SetDateiname(const CString& value) { m_Dateiname = value; }

    // Only schema 1 has a layout; another StoreVersion is kept and written as schema 1.
    int GetCurrentVersion() const { return m_CurrentVersion; }
    int GetStoreVersion() const { return m_StoreVersion; }
    void SetStoreVersion(int value) { m_StoreVersion = value; }

    void InsertChildrenIntoTree(CTreeCtrlEx* /*treeControl*/, QTreeWidgetItem* /*item*/,
                                int /*flag*/) override
    {
    }
    void InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand) override;
    void NotifyObservers(CTreeEntry* oldCopy) override;
    void ResetFormPage() override;
    CString GetBezeichnung() override { return m_Bezeichnung; }
    CString GetHelpFileName() override { return "FormCMappeneintrag.htm"; }
    int GetImageIndex() override;
    void ResetToDefaults() override;
    CString GetTypeName() override { return "Mappeneintrag"; }
    // Made in CMappeneintrag_Dialog.cpp, where the form registers.
    CRuntimeClass* GetFormClass() override;
    UINT GetXmlClipboardFormat() override;

    // The XML form and the clipboard ("Mappeneintrag_xml"); pasting puts the new entry right behind this one.
    int WriteXml(TiXmlNode* parentNode, const CString& elementName) override;
    int LoadFromXml(TiXmlElement* element, CTreeEntry* parent) override;
    static CMappeneintrag* CreateFromClipboard(const QMimeData* data, CTreeEntry* parent);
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
    TextEntryProperties Properties();

    CString m_Bezeichnung;
    CString m_Kommentar;
    CString m_Dateiname;
    int m_CurrentVersion = 0;
    int m_StoreVersion = CurrentSchema;
    std::shared_ptr<QMenu> m_ContextMenu;
};

// Whether a binder item could be pasted from the data object at the entry: true when decided, the answer in
// answer.
bool CanPasteMappeneintrag(const QMimeData* data, CTreeDocument* document, CTreeEntry* entry, CTreeEntry* target,
                           int& answer);
