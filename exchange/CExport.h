#pragma once
// An export definition: names a delimited text file, how it is written (separator, header line, quotes)
// and what to do after writing it (a program to start); its children are the export fields. Export is
// the run that writes the file.

#include "exchange/CExchangeDefinition.h"

class ElementFields;

class CExport : public CExchangeDefinition
{
    DECLARE_SERIAL(CExport)
public:
    CExport();
    ~CExport() override;

    CString GetTypeName() override { return "Export"; }
    // "Export: " and the file name.
    CString GetBezeichnung() override;
    CString GetHelpFileName() override { return "FormCExport.htm"; }
    CRuntimeClass* GetFormClass() override;
    int GetImageIndex() override;
    int IsChildClass(CObject* object) override;
    // Once inserted, a definition without fields asks its ancestors for them.
    void OnInserted() override;

    int OnTreeCommand(UINT commandId) override;

    static CExport* CreateFromClipboardFormat(const QMimeData* data, UINT format, const CString& elementName,
                                              CTreeEntry* parent);
    static CExport* CreateFromXmlText(const CString& text, const CString& elementName, CTreeEntry* parent);
    static CExport* CreateFromClipboard(const QMimeData* data, CTreeEntry* parent);

    virtual int GetKopfzeileErstellen() { return m_KopfzeileErstellen; }
    virtual void SetKopfzeileErstellen(int value) { m_KopfzeileErstellen = value; }
    virtual int GetBeiJedemSpeichern() { return m_BeiJedemSpeichern; }
    virtual void SetBeiJedemSpeichern(int value) { m_BeiJedemSpeichern = value; }
    virtual int GetTextfelderMitAnfuehrungsstrichen() { return m_TextfelderMitAnfuehrungsstrichen; }
    virtual void SetTextfelderMitAnfuehrungsstrichen(int value)
    {
        m_TextfelderMitAnfuehrungsstrichen = value;
    }
    virtual int GetProgrammNachExportStarten() { return m_ProgrammNachExportStarten; }
    virtual void SetProgrammNachExportStarten(int value) { m_ProgrammNachExportStarten = value; }
    virtual CString GetProgramm() { return m_Programm; }
    virtual void SetProgramm(const CString& value) { m_Programm = value; }
    virtual int GetWartenNachProgrammausfuehrung() { return m_WartenNachProgrammausfuehrung; }
    virtual void SetWartenNachProgrammausfuehrung(int value) { m_WartenNachProgrammausfuehrung = value; }
    virtual int GetExtra1() { return m_Extra1; }
    virtual void SetExtra1(int value) { m_Extra1 = value; }
    virtual int GetExtra2() { return m_Extra2; }
    virtual void SetExtra2(int value) { m_Extra2 = value; }
    virtual int GetExtra3() { return m_Extra3; }
    virtual void SetExtra3(int value) { m_Extra3 = value; }
    // Sends CExport_AddExportfield with the definition and its field list upward.
    virtual void RequestExportFields();
    virtual CObArray* GetExportfelder() { return m_Felder; }
    virtual void SetExportfelder(CObArray* list) { m_Felder = list; }
    virtual void OnCommand13003() {}
    // A new, empty field at the front of the list, marked in the tree.
    virtual void NewExportField();
    // Creates the field list when missing and asks the ancestors to fill it.
    virtual void AddExportFields();
    // Writes the export file and starts "Programm" when asked to. Failures are shown to the user; no
    // exception leaves the run.
    virtual void Export();

    // The separator the run writes: ";" for "Semikolon", "," for "Komma", a tab for any other name.
    CString SeparatorText() const;

private:
    ElementFields Fields() override;
    const Kind& DefinitionKind() const override;
    void VisitSelf(CSpider* visitor) override;
    // Writes the file; raises the file exception when it cannot be created or written.
    void WriteExportFile(const CString& fileName, const CString& separator);

    int m_KopfzeileErstellen = 0;
    int m_BeiJedemSpeichern = 0;
    int m_TextfelderMitAnfuehrungsstrichen = 0;
    int m_ProgrammNachExportStarten = 0;
    CString m_Programm;
    int m_WartenNachProgrammausfuehrung = 1;
    int m_Extra1 = 0;
    int m_Extra2 = 0;
    int m_Extra3 = 0;
};
