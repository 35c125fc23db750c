#pragma once
// A condition of an export field: the record's value of the field's property must stand in the relation
// "Beziehung" to "Wert" (compared as texts) for the record to pass.

#include "exchange/CExchangeEntry.h"

class ElementFields;

class CBedingung : public CExchangeEntry
{
    DECLARE_SERIAL(CBedingung)
public:
    static constexpr int CurrentSchema = 4;

    CBedingung();
    ~CBedingung() override;

    // Schema 1 holds Beziehung and Wert; schemas 2 to 4 the data note before them. Any other schema
    // is refused with the archive's badSchema error.
    void Serialize(CArchive& archive) override;

    CString GetTypeName() override { return "Bedingung"; }
    UINT GetXmlClipboardFormat() override;
    // "Beziehung", a blank, "Wert".
    CString GetBezeichnung() override;
    CString GetHelpFileName() override { return "FormCBedingung.htm"; }
    CRuntimeClass* GetFormClass() override;
    int GetImageIndex() override;
    int IsChildClass(CObject* object) override;
    // A condition visitor is answered by TestRecord; the walk goes on only when the record passes.
    int Accept(CSpider* visitor) override;

    // Answers true even without a parent node, when nothing is written.
    int WriteXml(TiXmlNode* parentNode, const CString& elementName) override;
    int CanPaste(const QMimeData* data) override;
    int Paste(const QMimeData* data, DWORD effect, CTreeDocument* document) override;
    QMenu* GetContextMenu() override;
    int OnTreeCommand(UINT commandId) override;
    int OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState) override;
    void CopyToClipboard() override;

    static CBedingung* CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                 const CString& elementName, CTreeEntry* parent);
    static CBedingung* CreateFromXmlText(const CString& text, const CString& elementName, CTreeEntry* parent);
    static CBedingung* CreateFromClipboard(const QMimeData* data, CTreeEntry* parent);

    virtual CString GetBeziehung() { return m_Beziehung; }
    virtual void SetBeziehung(const CString& value) { m_Beziehung = value; }
    virtual CString GetWert() { return m_Wert; }
    virtual void SetWert(const CString& value) { m_Wert = value; }
    virtual void RemoveEntry();
    virtual void OnCommand13002() {}
    virtual int DeleteSelf();

    // Clears the visitor's result flag when the record's value fails the relation (never sets it);
    // answers whether the record passed.
    bool TestRecord(CSpider* visitor);

    int GetStoreVersion() const { return m_StoreVersion; }

private:
    ElementFields Fields() override;

    CString m_Beziehung = "=";
    CString m_Wert;
    int m_StoreVersion = CurrentSchema;
};
