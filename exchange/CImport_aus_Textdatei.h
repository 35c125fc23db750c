#pragma once
// An import definition: names a delimited text file, how it is read (separator, header line) and what
// to do around the import (a program to start first, deleting the file after it, inserting at the
// top); its children are the import fields. Import is the run that reads the file into entries that
// its ancestors supply.

#include "exchange/CExchangeEntry.h"

class ElementFields;

class CImport_aus_Textdatei : public CExchangeContainer
{
    DECLARE_SERIAL(CImport_aus_Textdatei)
public:
    static constexpr int CurrentSchema = 8;

    CImport_aus_Textdatei();
    ~CImport_aus_Textdatei() override;


    CString GetTypeName() override { return "Import_aus_Textdatei"; }
    UINT GetXmlClipboardFormat() override;
    // "Import aus Textdatei: " and the file name.
    CString GetBezeichnung() override;
    CString GetHelpFileName() override { return "FormCImport_aus_Textdatei.htm"; }
    CRuntimeClass* GetFormClass() override;
    int GetImageIndex() override;
    int IsChildClass(CObject* object) override;
    // A CDateiInfo is answered with "Dateiname" and the separator and climbs no further.
    int AcceptToTop(CToTop* request) override;
    // Once inserted, a definition without fields asks its ancestors for them.
    void OnInserted() override;
    // "Import_aus_Textdatei_xml" when offered, else "Import_Feld_xml", decides by a trial creation.
    int CanPaste(const QMimeData* data) override;
    // An import definition behind this one, else an import field first in the list.
    int Paste(const QMimeData* data, DWORD effect, CTreeDocument* document) override;
    QMenu* GetContextMenu() override;
    int OnTreeCommand(UINT commandId) override;
    int OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState) override;
    void CopyToClipboard() override;
    void PasteFromClipboard() override;


    static CImport_aus_Textdatei* CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                            const CString& elementName, CTreeEntry* parent);
    static CImport_aus_Textdatei* CreateFromXmlText(const CString& text, const CString& elementName,
                                                    CTreeEntry* parent);
    static CImport_aus_Textdatei* CreateFromClipboard(const QMimeData* data, CTreeEntry* parent);

    virtual CString GetDateiname() { return m_Dateiname; }
    virtual void SetDateiname(const CString& value) { m_Dateiname = value; }
    virtual CString GetTrennzeichen() { return m_Trennzeichen; }
    virtual void SetTrennzeichen(const CString& value) { m_Trennzeichen = value; }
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
    virtual CObArray* GetImportfelder() { return m_Importfelder; }
    virtual void SetImportfelder(CObArray* list) { m_Importfelder = list; }
    virtual CTreeEntry* GetTargetParent();
    // Creates the field list when missing and asks the ancestors to fill it.
    virtual void AddImportFields();
    // Reads the import file into the entries the ancestors supply. Failures are shown to the user and
    // leave the project as it was; no exception leaves the run.
    virtual void Import();
    virtual int DeleteSelf();
    virtual void RemoveEntry();
    virtual void OnCommand13003() {}
    // A new, empty field at the front of the list, marked in the tree.
    virtual void NewImportField();

    // The separator character of "Trennzeichen": ";", tab or ","; 0 (matching nothing) for another name.
    char SeparatorChar() const;

    int GetStoreVersion() const { return m_StoreVersion; }

private:
    ElementFields Fields() override;
    std::vector<ChildList> ChildListTable() override;
    ArchiveHead ArchiveForm() override;
    void VisitSelf(CSpider* visitor) override;

    CString m_Dateiname;
    CString m_Trennzeichen;
    int m_Kopfzeile = 0;
    int m_ImmerBeimOeffnen = 0;
    int m_ProgrammVorImportStarten = 0;
    CString m_Programm;
    int m_WartenNachProgrammausfuehrung = 1;
    int m_DateiNachImportLoeschen = 0;
    int m_ObenEinfuegen = 0;
    CObArray* m_Importfelder = nullptr;
    int m_StoreVersion = CurrentSchema;
};
