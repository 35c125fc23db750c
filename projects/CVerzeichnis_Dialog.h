#pragma once
// The form of a directory entry: its name and its directory with "Auswahl", which picks the directory
// once, above two pages: "Daten" with the memo and "Setup" with the naming of new documents, the
// shortcut letter and three flags. The page shown last is shared by all directory forms. The form keeps
// its own copy of the ten values and writes back only those that differ from the entry's; the check
// boxes and "Auswahl" change the entry at once, as an edit of the entry.

#include "folders/CEntryForm.h"
#include "platform/CString.h"

class CCheckBox;
class CMemoEdit;
class CNotifyChangeEdit;
class CNumEdit;
class CVerzeichnis;
class QComboBox;
class QPushButton;
class QTabWidget;

class CVerzeichnis_Dialog : public CEntryForm
{
public:
    static constexpr UINT TemplateId = 13011;
    enum : int
    {
        IDC_BEZEICHNUNG = 1000,
        IDC_BEZEICHNUNG_LABEL = 1001,
        IDC_VERZEICHNIS_LABEL = 1002,
        IDC_VERZEICHNIS = 1003,
        IDC_AUSWAHL = 1004,
        IDC_PAGECTRL = 1005,
        IDC_MEMO = 1006,
        IDC_DATEIBEZEICHNUNG = 1007,
        IDC_DATEIBEZEICHNUNG_LABEL = 1008,
        IDC_ANZAHL_STELLEN = 1009,
        IDC_ANZAHL_STELLEN_LABEL = 1010,
        IDC_NACHSTE_ID = 1011,
        IDC_NACHSTE_ID_LABEL = 1012,
        IDC_SCHNELLTASTE = 1013,
        IDC_SCHNELLTASTE_LABEL = 1014,
        IDC_SOFORT_UNTERSUCHEN = 1015,
        IDC_ALPHABETISCH = 1016,
        IDC_DATEINAME_MANUELL = 1017
    };

    explicit CVerzeichnis_Dialog(QWidget* parent = nullptr);
    ~CVerzeichnis_Dialog() override;

    void SetEntry(CTreeEntry* entry) override;
    void LoadFromEntry() override;
    void SetEditable(bool editable) override;
    void DoDataExchange(CDataExchange* dx) override;

    // Writes each value that differs from the entry's into the entry and marks the form changed.
    void ApplyToEntry() override;
    // The page change: the form's values go into the entry first when the page really changes; a
    // failing save selects the page shown before again.
    void OnTabChanged(int page);
    // "Auswahl": the folder picker; a chosen folder becomes the directory (and the name of an entry
    // without one), and the project tree shows what the directory holds.
    void OnBrowse();
    // An empty entry, then the letters A to Z; the entry's shortcut selected.
    void FillShortcutBox();

    virtual CString GetBezeichnung() const { return m_Bezeichnung; }
    virtual void SetBezeichnung(const CString& value) { m_Bezeichnung = value; }
    virtual CString GetVerzeichnis() const { return m_Verzeichnis; }
    virtual void SetVerzeichnis(const CString& value) { m_Verzeichnis = value; }
    virtual CString GetMemo() const { return m_Memo; }
    virtual void SetMemo(const CString& value) { m_Memo = value; }
    virtual CString GetDateibezeichnung() const { return m_Dateibezeichnung; }
    virtual void SetDateibezeichnung(const CString& value) { m_Dateibezeichnung = value; }
    virtual int GetAnzahl_Stellen() const { return m_Anzahl_Stellen; }
    virtual void SetAnzahl_Stellen(int value) { m_Anzahl_Stellen = value; }
    virtual int Getnachste_ID() const { return m_nachste_ID; }
    virtual void Setnachste_ID(int value) { m_nachste_ID = value; }
    virtual int GetSchnelltaste_Strg_() const { return m_Schnelltaste_Strg_; }
    virtual void SetSchnelltaste_Strg_(int value) { m_Schnelltaste_Strg_ = value; }
    virtual int Getsofort_auf_Dokumente_untersuchen() const { return m_sofort_auf_Dokumente_untersuchen; }
    virtual void Setsofort_auf_Dokumente_untersuchen(int value)
    {
        m_sofort_auf_Dokumente_untersuchen = value;
    }
    virtual int GetOrdner_alphabetisch_sortieren() const { return m_Ordner_alphabetisch_sortieren; }
    virtual void SetOrdner_alphabetisch_sortieren(int value) { m_Ordner_alphabetisch_sortieren = value; }
    virtual int GetDateiname_manuell_vergeben() const { return m_Dateiname_manuell_vergeben; }
    virtual void SetDateiname_manuell_vergeben(int value) { m_Dateiname_manuell_vergeben = value; }
    virtual CVerzeichnis* GetVerzeichnisEntry() const { return m_Entry; }
    virtual void SetVerzeichnisEntry(CVerzeichnis* entry) { m_Entry = entry; }

    QTabWidget* GetPageControl() const { return m_Pages; }
    QComboBox* GetShortcutBox() const { return m_Schnelltaste; }

protected:
    void BuildForm() override;
    void FinishForm() override;

private:
    void BuildLayout();
    void ShowPage(int page);
    // The check box's state into the member and the entry, as one edit of the entry.
    void OnCheckBoxClicked(CCheckBox* box, int& member, void (CVerzeichnis::*setter)(int));

    CString m_Bezeichnung;
    CString m_Verzeichnis;
    CString m_Memo;
    CString m_Dateibezeichnung;
    int m_Anzahl_Stellen = 0;
    int m_nachste_ID = 0;
    int m_Schnelltaste_Strg_ = 0;
    int m_sofort_auf_Dokumente_untersuchen = 0;
    int m_Ordner_alphabetisch_sortieren = 0;
    int m_Dateiname_manuell_vergeben = 0;
    CVerzeichnis* m_Entry = nullptr;

    CNotifyChangeEdit* m_BezeichnungEdit = nullptr;
    CNotifyChangeEdit* m_VerzeichnisEdit = nullptr;
    QPushButton* m_Auswahl = nullptr;
    QTabWidget* m_Pages = nullptr;
    CMemoEdit* m_MemoEdit = nullptr;
    CNotifyChangeEdit* m_DateibezeichnungEdit = nullptr;
    CNumEdit* m_AnzahlStellenEdit = nullptr;
    CNumEdit* m_NachsteIdEdit = nullptr;
    QComboBox* m_Schnelltaste = nullptr;
    CCheckBox* m_SofortUntersuchen = nullptr;
    CCheckBox* m_Alphabetisch = nullptr;
    CCheckBox* m_DateinameManuell = nullptr;
};

// The form class directory entries name; the form is made through the form factory.
CRuntimeClass* VerzeichnisFormClass();
