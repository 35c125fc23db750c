#pragma once
// An additional column of an import field: one more column of the record, with a text put in front
// of it, that follows the field's value on a new line.

#include "exchange/CExchangeEntry.h"

class ElementFields;

class CZusatzspalte : public CExchangeEntry
{
    DECLARE_SERIAL(CZusatzspalte)
public:
    static constexpr int CurrentSchema = 1;

    // Schema 1 only; another schema is refused with the archive's badSchema error.
    void Serialize(CArchive& archive) override;

    CString GetTypeName() override { return "Zusatzspalte"; }
    UINT GetXmlClipboardFormat() override;
    CString GetBezeichnung() override;
    CString GetHelpFileName() override { return "FormCZusatzspalte.htm"; }
    CRuntimeClass* GetFormClass() override;
    int GetImageIndex() override;
    // The shared pre-visit first (a filtering visitor sees the entry), then the base visit.
    int Accept(CSpider* visitor) override;
    int IsChildClass(CObject* object) override;
    int CanPaste(const QMimeData* data) override;
    int Paste(const QMimeData* data, DWORD effect, CTreeDocument* document) override;
    QMenu* GetContextMenu() override;
    int OnTreeCommand(UINT commandId) override;
    int OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState) override;
    void CopyToClipboard() override;
    void PasteFromClipboard() override;

    static CZusatzspalte* CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                    const CString& elementName, CTreeEntry* parent);
    static CZusatzspalte* CreateFromXmlText(const CString& text, const CString& elementName,
                                            CTreeEntry* parent);
    static CZusatzspalte* CreateFromClipboard(const QMimeData* data, CTreeEntry* parent);

    virtual CString GetSpaltennameInTextdatei() { return m_SpaltennameInTextdatei; }
    virtual void SetSpaltennameInTextdatei(const CString& value) { m_SpaltennameInTextdatei = value; }
    virtual int GetSpalteInTextdatei() { return m_SpalteInTextdatei; }
    virtual void SetSpalteInTextdatei(int value) { m_SpalteInTextdatei = value; }
    virtual CString GetPrefix() { return m_Prefix; }
    virtual void SetPrefix(const CString& value) { m_Prefix = value; }
    virtual int DeleteSelf();
    virtual void RemoveEntry();
    virtual void OnCommand13002() {}

    // Empty without a column; otherwise the prefix and the column's text (the prefix alone for an empty
    // text). A column beyond a short record reads as empty.
    CString PartOf(const CStringArray& row) const;

private:
    ElementFields Fields() override;

    CString m_SpaltennameInTextdatei;
    int m_SpalteInTextdatei = 0;
    CString m_Prefix;
    int m_StoreVersion = CurrentSchema;
};
