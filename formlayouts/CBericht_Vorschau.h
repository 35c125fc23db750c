#pragma once
// The report preview: an entry that owns a report, lets its ancestors fill it when it is selected and
// keeps the report's plain-text lines for its form view. Its tree commands copy the report (rich text
// and plain text) and print it through the main frame.

#include "platform/CString.h"
#include "tree/CTreeEntry.h"

#include <functional>

class CBericht;

class CBericht_Vorschau : public CTreeEntry
{
    DECLARE_SERIAL(CBericht_Vorschau)
public:
    static constexpr int CurrentSchema = 4;

    CBericht_Vorschau();
    ~CBericht_Vorschau() override;

    // Schemas 1 to 4; any other schema is refused with the archive's badSchema error.
    void Serialize(CArchive& archive) override;

    CString GetTypeName() override { return "Bericht_Vorschau"; }
    UINT GetXmlClipboardFormat() override;
    CString GetBezeichnung() override { return m_Bezeichnung; }
    CString GetHelpFileName() override { return "FormCBericht_Vorschau.htm"; }
    int GetImageIndex() override;
    void ResetToDefaults() override;
    void InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand) override;
    int IsChildClass(CObject* /*object*/) override { return 0; }
    CString GetChildListName(CObArray* /*list*/) override { return CString(); }
    int CanPaste(const QMimeData* /*data*/) override { return 0; }
    void OnSelect() override;
    CRuntimeClass* GetFormClass() override;
    // The XML export, then the print and the save-as-text visitors, then the base visit.
    int Accept(CSpider* visitor) override;

    QMenu* GetContextMenu() override;
    int OnTreeCommand(UINT commandId) override;
    int OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState) override;
    void CopyToClipboard() override;
    void PasteFromClipboard() override {}
    // A preview from "Bericht_Vorschau_xml" data, right behind this one.
    int Paste(const QMimeData* data, DWORD effect, CTreeDocument* document) override;

    CString GetPropertyValue(const CString& name) override;
    int SetPropertyValue(const CString& /*name*/, const CString& /*value*/) override { return 0; }
    CString ReplacePlaceholders(const CString& text) override;

    int WriteXml(TiXmlNode* parentNode, const CString& elementName) override;
    int LoadFromXml(TiXmlElement* element, CTreeEntry* parent) override;

    static CBericht_Vorschau* CreateFromClipboard(const QMimeData* data, CTreeEntry* parent);

    virtual CString GetName() { return m_Bezeichnung; }
    virtual void SetName(const CString& value) { m_Bezeichnung = value; }
    virtual CString GetSecondText() { return m_SecondText; }
    virtual void SetSecondText(const CString& value) { m_SecondText = value; }
    virtual CBericht* GetReport() { return m_Report; }
    // Takes the report over; the previous one is freed.
    virtual void SetReport(CBericht* report);
    virtual CStringArray* GetPreviewLines() { return &m_PreviewLines; }
    virtual CBericht* CreateReport();
    // The print command (57607) to the main frame.
    virtual void Print();
    virtual int DeleteSelf();

    // The report reset (or made), offered to the ancestors, and rendered into the preview lines.
    void SetupReport();
    // Only the current tree entry prints or saves; any other tells the user it could not be marked.
    void PrintIfCurrent();
    // The plain-text lines in UTF-8, each ended by "\n"; the file is replaced only once it is complete.
    void SaveTextIfCurrent(const CString& fileName);

    int GetStoreVersion() const { return m_StoreVersion; }
    void SetStoreVersion(int schema) { m_StoreVersion = schema; }

private:
    CString m_Bezeichnung;
    CString m_SecondText;
    CBericht* m_Report = nullptr;
    CStringArray m_PreviewLines;
    int m_StoreVersion = CurrentSchema;
};
