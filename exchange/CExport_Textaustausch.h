#pragma once
// A search-and-replace rule of an export field: every occurrence of "suchen_nach" in the field's value
// becomes "ersetzen_mit".

#include "exchange/CExchangeEntry.h"

class ElementFields;

class CExport_Textaustausch : public CExchangeEntry
{
    DECLARE_SERIAL(CExport_Textaustausch)
public:
    static constexpr int CurrentSchema = 1;

    CExport_Textaustausch();
    ~CExport_Textaustausch() override;

    // Schema 1: the data note, suchen_nach, ersetzen_mit. Any other schema is refused with the
    // archive's badSchema error.
    void Serialize(CArchive& archive) override;

    CString GetTypeName() override { return "Export_Textaustausch"; }
    UINT GetXmlClipboardFormat() override;
    // Both texts in double quotes, joined by " -> ".
    CString GetBezeichnung() override;
    CString GetHelpFileName() override { return "FormCExport_Textaustausch.htm"; }
    CRuntimeClass* GetFormClass() override;
    int GetImageIndex() override;
    int IsChildClass(CObject* object) override;
    // A CspExport_Textaustausch gets the rule applied to its text.
    int Accept(CSpider* visitor) override;

    // Answers true even without a parent node, when nothing is written.
    int WriteXml(TiXmlNode* parentNode, const CString& elementName) override;
    int CanPaste(const QMimeData* data) override;
    int Paste(const QMimeData* data, DWORD effect, CTreeDocument* document) override;
    QMenu* GetContextMenu() override;
    int OnTreeCommand(UINT commandId) override;
    int OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState) override;
    void CopyToClipboard() override;
    void PasteFromClipboard() override;

    static CExport_Textaustausch* CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                            const CString& elementName, CTreeEntry* parent);
    static CExport_Textaustausch* CreateFromXmlText(const CString& text, const CString& elementName,
                                                    CTreeEntry* parent);
    static CExport_Textaustausch* CreateFromClipboard(const QMimeData* data, CTreeEntry* parent);

    virtual CString GetSuchenNach() { return m_SuchenNach; }
    virtual void SetSuchenNach(const CString& value) { m_SuchenNach = value; }
    virtual CString GetErsetzenMit() { return m_ErsetzenMit; }
    virtual void SetErsetzenMit(const CString& value) { m_ErsetzenMit = value; }
    virtual void RemoveEntry();
    virtual void OnCommand13002() {}
    virtual int DeleteSelf();

    // Every occurrence, left to right without overlaps; what was put in is not searched again, and an
    // empty search text changes nothing.
    CString Apply(const CString& text) const;

private:
    ElementFields Fields() override;

    CString m_SuchenNach;
    CString m_ErsetzenMit;
    int m_StoreVersion = CurrentSchema;
};
