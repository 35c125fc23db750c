#pragma once
// An import definition: names a delimited text file, how it is read (separator, header line) and what
// to do around the import (a program to start first, deleting the file after it, inserting at the
// top); its children are the import fields. Import is the run that reads the file into entries that
// its ancestors supply.

#include "exchange/CExchangeDefinition.h"

class ElementFields;

class CImport_aus_Textdatei : public CExchangeDefinition
{
    DECLARE_SERIAL(CImport_aus_Textdatei)
public:
    CImport_aus_Textdatei();
    ~CImport_aus_Textdatei() override;

    CString GetTypeName() override { return "Import_aus_Textdatei"; }
    // "Import aus Textdatei: " and the file name.
    CString GetBezeichnung() override;
    CString GetHelpFileName() override { return "FormCImport_aus_Textdatei.htm"; }
    CRuntimeClass* GetFormClass() override;
    int GetImageIndex() override;
    int IsChildClass(CObject* object) override;
    // Once inserted, a definition without fields asks its ancestors for them.
    void OnInserted() override;
    int OnTreeCommand(UINT commandId) override;

    static CImport_aus_Textdatei* CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                            const CString& elementName, CTreeEntry* parent);
    static CImport_aus_Textdatei* CreateFromXmlText(const CString& text, const CString& elementName,
                                                    CTreeEntry* parent);
    static CImport_aus_Textdatei* CreateFromClipboard(const QMimeData* data, CTreeEntry* parent);

    virtual int GetKopfzeile() { return m_Kopfzeile; }
    virtual void SetKopfzeile(int value) { m_Kopfzeile = value; }
    virtual int GetImmerBeimOeffnen() { return m_ImmerBeimOeffnen; }
    virtual void SetImmerBeimOeffnen(int value) { m_ImmerBeimOeffnen = value; }
    virtual int GetProgrammVorImportStarten() { return m_ProgrammVorImportStarten; }
    virtual void SetProgrammVorImportStarten(int value) { m_ProgrammVorImportStarten = value; }
    virtual CString GetProgramm() { return m_Programm; }
    virtual void SetProgramm(const CString& value) { m_Programm = value; }
    virtual int GetWartenNachProgrammausfuehrung() { return m_WartenNachProgrammausfuehrung; }
    virtual void SetWartenNachProgrammausfuehrung(int value) { m_WartenNachProgrammausfuehrung = value; }
    virtual int GetDateiNachImportLoeschen() { return m_DateiNachImportLoeschen; }
    virtual void SetDateiNachImportLoeschen(int value) { m_DateiNachImportLoeschen = value; }
    virtual int GetObenEinfuegen() { return m_ObenEinfuegen; }
    virtual void SetObenEinfuegen(int value) { m_ObenEinfuegen = value; }
    // The answers of the ancestors to the run's requests.
    virtual CTreeEntry* RequestNewTreeEntry();
    virtual CObArray* GetTargetList();
    virtual void RequestImportFields();
    virtual CObArray* GetImportfelder() { return m_Felder; }
    virtual void SetImportfelder(CObArray* list) { m_Felder = list; }
    virtual CTreeEntry* GetTargetParent();
    // Creates the field list when missing and asks the ancestors to fill it.
    virtual void AddImportFields();
    // Reads the import file into the entries the ancestors supply. Failures are shown to the user and
    // leave the project as it was; no exception leaves the run.
    virtual void Import();
    virtual void OnCommand13003() {}
    // A new, empty field at the front of the list, marked in the tree.
    virtual void NewImportField();

    // The separator character of "Trennzeichen": ";", tab or ","; 0 (matching nothing) for another name.
    char SeparatorChar() const;

private:
    ElementFields Fields() override;
    const Kind& DefinitionKind() const override;
    void AnswerFileInfo(CDateiInfo& request) override;
    void VisitSelf(CSpider* visitor) override;

    int m_Kopfzeile = 0;
    int m_ImmerBeimOeffnen = 0;
    int m_ProgrammVorImportStarten = 0;
    CString m_Programm;
    int m_WartenNachProgrammausfuehrung = 1;
    int m_DateiNachImportLoeschen = 0;
    int m_ObenEinfuegen = 0;
};
