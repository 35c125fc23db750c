#pragma once
// A field supplement: a child of an import field that computes the field's text from one record of
// the import file when the field takes no column of its own. The base computes nothing; the kinds
// CNummernkreis, CSuchtext and CVorzeichen derive from it.

#include "exchange/CExchangeEntry.h"

class ElementFields;

class CImportfelderganzung : public CExchangeEntry
{
    DECLARE_SERIAL(CImportfelderganzung)
public:
    static constexpr int CurrentSchema = 1;

    // Schema 1 only; another schema is refused with the archive's badSchema error.
    void Serialize(CArchive& archive) override;

    CString GetTypeName() override { return "Importfelderganzung"; }
    UINT GetXmlClipboardFormat() override;
    CString GetHelpFileName() override { return ".htm"; }
    // The shared pre-visit first (a filtering visitor sees the entry), then the base visit.
    int Accept(CSpider* visitor) override;
    int IsChildClass(CObject* object) override;
    void ResetToDefaults() override;
    // The commands and the paste test of the three kinds; the base itself takes none of them.
    int CanPaste(const QMimeData* data) override;
    // An entry of the target's own kind behind it, else a base supplement behind it.
    int Paste(const QMimeData* data, DWORD effect, CTreeDocument* document) override;
    QMenu* GetContextMenu() override;
    int OnTreeCommand(UINT commandId) override;
    int OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState) override;
    void CopyToClipboard() override;
    void PasteFromClipboard() override;

    virtual int IsSupplement() { return 1; }
    // The supplement's text for one record, its fields at positions 0 and up; empty in the base.
    virtual CString ComputeValue(const CStringArray& row);
    virtual int DeleteSelf();
    virtual void RemoveEntry();
    virtual void OnCommand13003() {}
    virtual void OnCommand13004() {}
    virtual void OnCommand13005() {}

    static CImportfelderganzung* CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                           const CString& elementName, CTreeEntry* parent);
    static CImportfelderganzung* CreateFromXmlText(const CString& text, const CString& elementName,
                                                   CTreeEntry* parent);
    static CImportfelderganzung* CreateFromClipboard(const QMimeData* data, CTreeEntry* parent);

    int GetStoreVersion() const { return m_StoreVersion; }

protected:
    // The table of the kind's properties, which drives its archive members and XML as well; the base has
    // none.
    ElementFields Fields() override;
    virtual bool IsKind() const { return false; }
    // The text of the 1-based column; a column beyond a short record reads as empty.
    static CString ColumnText(const CStringArray& row, int column);

    int m_StoreVersion = CurrentSchema;
    int m_KindStoreVersion = CurrentSchema;
};
