#pragma once
// An export field: one column of the export file. It names the record property whose value fills the
// column ("Feldname"), the column's name in the header line, how the value is cut or replaced by a fixed
// text, and holds the conditions the record must pass and the search-and-replace rules of its value.

#include "exchange/CExchangeEntry.h"

#include <memory>

class ElementFields;
class NewChildGuard;

class CExport_Feld : public CExchangeContainer
{
    DECLARE_SERIAL(CExport_Feld)
public:
    static constexpr int CurrentSchema = 8;
    static constexpr int DefaultAnzahlZeichen = 30;

    CExport_Feld();
    ~CExport_Feld() override;

    CString GetTypeName() override { return "Export_Feld"; }
    UINT GetXmlClipboardFormat() override;
    CString GetBezeichnung() override { return m_Feldname; }
    CString GetHelpFileName() override { return "FormCExport_Feld.htm"; }
    CRuntimeClass* GetFormClass() override;
    // 1104 while the field is exported, 1103 when not.
    int GetImageIndex() override;
    int IsChildClass(CObject* object) override;
    // The mark toggle of the tree switches "exportieren" instead of marking the field.
    void ToggleMarked() override;

    // The first format offered of "Export_Feld_xml", "Bedingung_xml", "Export_Textaustausch_xml" decides.
    int CanPaste(const QMimeData* data) override;
    // A field behind this one, else a condition or a rule first in its list.
    int Paste(const QMimeData* data, DWORD effect, CTreeDocument* document) override;
    QMenu* GetContextMenu() override;
    int OnTreeCommand(UINT commandId) override;
    int OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState) override;

    static CExport_Feld* CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                   const CString& elementName, CTreeEntry* parent);
    static CExport_Feld* CreateFromXmlText(const CString& text, const CString& elementName,
                                           CTreeEntry* parent);
    static CExport_Feld* CreateFromClipboard(const QMimeData* data, CTreeEntry* parent);

    virtual CString GetFeldname() { return m_Feldname; }
    virtual void SetFeldname(const CString& value) { m_Feldname = value; }
    virtual CString GetExportname() { return m_Exportname; }
    virtual void SetExportname(const CString& value) { m_Exportname = value; }
    virtual int GetExportieren() { return m_Exportieren; }
    virtual void SetExportieren(int value) { m_Exportieren = value; }
    virtual int GetZeichenanzahlBegrenzen() { return m_ZeichenanzahlBegrenzen; }
    virtual void SetZeichenanzahlBegrenzen(int value) { m_ZeichenanzahlBegrenzen = value; }
    virtual int GetAnzahlZeichen() { return m_AnzahlZeichen; }
    virtual void SetAnzahlZeichen(int value) { m_AnzahlZeichen = value; }
    virtual int GetExportinhaltVorgeben() { return m_ExportinhaltVorgeben; }
    virtual void SetExportinhaltVorgeben(int value) { m_ExportinhaltVorgeben = value; }
    virtual CString GetExporttext() { return m_Exporttext; }
    virtual void SetExporttext(const CString& value) { m_Exporttext = value; }
    virtual CObArray* GetBedingungen() { return m_Bedingungen; }
    virtual void SetBedingungen(CObArray* list) { m_Bedingungen = list; }
    virtual CObArray* GetTextaustausch() { return m_Textaustausch; }
    virtual void SetTextaustausch(CObArray* list) { m_Textaustausch = list; }
    virtual void OnCommand13000() {}
    virtual void RemoveEntry();
    // A new, empty condition or rule at the front of its list, marked in the tree.
    virtual void NewBedingung();
    virtual void NewExportTextaustausch();
    virtual int DeleteSelf();

    // The answers to the header visitor and to the line visitor of an export run.
    void WriteHeaderName(CSpider* visitor);
    void WriteLineValue(CSpider* visitor);

    int GetStoreVersion() const { return m_StoreVersion; }

private:
    ElementFields Fields() override;
    std::vector<ChildList> ChildListTable() override;
    ArchiveHead ArchiveForm() override;
    void VisitSelf(CSpider* visitor) override;

    CString m_Feldname;
    CString m_Exportname;
    int m_Exportieren = 1;
    int m_ZeichenanzahlBegrenzen = 0;
    int m_AnzahlZeichen = DefaultAnzahlZeichen;
    int m_ExportinhaltVorgeben = 0;
    CString m_Exporttext;
    CObArray* m_Bedingungen = nullptr;
    CObArray* m_Textaustausch = nullptr;
    int m_StoreVersion = CurrentSchema;
};
