#pragma once
// An import field: names the property of the imported entry that receives a value ("Importname") and
// where the value comes from in each record: one column, or its field supplements when it takes none;
// the texts of its additional columns follow on new lines.

#include "exchange/CExchangeEntry.h"

class ElementFields;

class CImport_Feld : public CExchangeContainer
{
    DECLARE_SERIAL(CImport_Feld)
public:
    static constexpr int CurrentSchema = 6;

    CImport_Feld();
    ~CImport_Feld() override;

    CString GetTypeName() override { return "Import_Feld"; }
    UINT GetXmlClipboardFormat() override;
    CString GetBezeichnung() override { return m_Importname; }
    CString GetHelpFileName() override { return "FormCImport_Feld.htm"; }
    CRuntimeClass* GetFormClass() override;
    // 1102 when the field takes a column or has a supplement, else 1101.
    int GetImageIndex() override;
    int IsChildClass(CObject* object) override;
    // The first offered of "Nummernkreis_xml", "Suchtext_xml", "Vorzeichen_xml", "Zusatzspalte_xml"
    // decides by a trial creation.
    int CanPaste(const QMimeData* data) override;
    // A field behind this one, else a supplement or an additional column first in its list.
    int Paste(const QMimeData* data, DWORD effect, CTreeDocument* document) override;
    QMenu* GetContextMenu() override;
    int OnTreeCommand(UINT commandId) override;
    int OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState) override;

    static CImport_Feld* CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                   const CString& elementName, CTreeEntry* parent);
    static CImport_Feld* CreateFromXmlText(const CString& text, const CString& elementName,
                                           CTreeEntry* parent);
    static CImport_Feld* CreateFromClipboard(const QMimeData* data, CTreeEntry* parent);

    virtual CString GetImportname() { return m_Importname; }
    virtual void SetImportname(const CString& value) { m_Importname = value; }
    virtual CString GetSpaltennameInTextdatei() { return m_SpaltennameInTextdatei; }
    virtual void SetSpaltennameInTextdatei(const CString& value) { m_SpaltennameInTextdatei = value; }
    virtual int GetSpalteInTextdatei() { return m_SpalteInTextdatei; }
    virtual void SetSpalteInTextdatei(int value) { m_SpalteInTextdatei = value; }
    virtual CObArray* GetImportfelderganzungen() { return m_Importfelderganzungen; }
    virtual void SetImportfelderganzungen(CObArray* list) { m_Importfelderganzungen = list; }
    virtual CObArray* GetZusatzspalten() { return m_Zusatzspalten; }
    virtual void SetZusatzspalten(CObArray* list) { m_Zusatzspalten = list; }
    virtual int DeleteSelf();
    virtual void RemoveEntry();
    // A new, empty supplement or additional column at the front of its list, marked in the tree.
    virtual void NewNummernkreis();
    virtual void NewSuchtext();
    virtual void NewVorzeichen();
    virtual void NewZusatzspalte();

    // The field's value for one record, its fields at positions 0 and up: the field's column, or the
    // first non-empty supplement value, followed by the additional columns' parts on new lines.
    CString GetFieldValue(const CStringArray& row);
    bool HasSupplements() const;

    int GetStoreVersion() const { return m_StoreVersion; }

private:
    ElementFields Fields() override;
    std::vector<ChildList> ChildListTable() override;
    ArchiveHead ArchiveForm() override;

    CString m_Importname;
    CString m_SpaltennameInTextdatei;
    int m_SpalteInTextdatei = 0;
    CObArray* m_Importfelderganzungen = nullptr;
    CObArray* m_Zusatzspalten = nullptr;
    int m_StoreVersion = CurrentSchema;
};
