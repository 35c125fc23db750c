#pragma once
// The form of a folder. At the top the folder's name and either its own directory with "..." and
// "sofort auf Dokumente untersuchen" (a folder directly under the project root) or its sub-directory
// name "Pfad" with "Umbennen" (any other folder); below that a line about the path and three pages:
// " Datei" (state flags and memo), "Speicheroptionen" (how new documents are named) and
// "Anzeigeoptionen" (sorting, search exclusion, colour). The page shown last is shared by all folder
// forms.
//
// The form keeps its own copy of the folder's values and writes back only those that differ. The check
// boxes change the folder at once, each as an edit of the folder, so that the change reaches the info
// file and the project; only "markiert", a flag of the running program, is set without one. The
// directory typed into the directory field is taken over when the entry is committed (Enter, leaving
// the field, a pick with "..."), never for each partial text on the way.

#include "folders/CEntryForm.h"
#include "platform/CString.h"

class CCheckBox;
class CMemoEdit;
class CNotifyChangeEdit;
class CNumEdit;
class COrdner;
class CStaticBitmap;
class QComboBox;
class QPushButton;
class QTabWidget;

class COrdner_Dialog : public CEntryForm
{
public:
    static constexpr UINT TemplateId = 12039;
    enum : int
    {
        IDC_BEZEICHNER = 1000,
        IDC_BEZEICHNER_LABEL = 1001,
        IDC_VERZEICHNIS_LABEL = 1002,
        IDC_VERZEICHNIS = 1003,
        IDC_DURCHSUCHEN = 1004,
        IDC_SOFORT_UNTERSUCHEN = 1005,
        IDC_PFAD_LABEL = 1006,
        IDC_PFAD = 1007,
        IDC_UMBENENNEN = 1008,
        IDC_PFAD_EXISTIERT = 1009,
        IDC_EXPLORER = 1010,
        IDC_PFAD_FEHLT = 1011,
        IDC_ERSTELLEN = 1012,
        IDC_WARNUNG_BILD = 1013,
        IDC_WARNUNG = 1014,
        IDC_PAGECTRL = 1015,
        IDC_AKTUELL = 1016,
        IDC_MARKIERT = 1017,
        IDC_MEMO = 1018,
        IDC_MEMO_LABEL = 1019,
        IDC_DATEIBEZEICHNUNG = 1020,
        IDC_DATEIBEZEICHNUNG_LABEL = 1021,
        IDC_ANZAHL_STELLEN = 1022,
        IDC_ANZAHL_STELLEN_LABEL = 1023,
        IDC_NACHSTE_ID = 1024,
        IDC_NACHSTE_ID_LABEL = 1025,
        IDC_ERFASSEN_MIT = 1026,
        IDC_SCAN_DATUM = 1027,
        IDC_OBEN_EINFUGEN = 1028,
        IDC_DATEINAME_MANUELL = 1029,
        IDC_ALPHABETISCH = 1030,
        IDC_NICHT_SUCHEN = 1031,
        IDC_FARBE = 1032,
        IDC_FARBE_LABEL = 1033
    };

    explicit COrdner_Dialog(QWidget* parent = nullptr);
    ~COrdner_Dialog() override;

    void SetEntry(CTreeEntry* entry) override;
    void LoadFromEntry() override;
    void SetEditable(bool editable) override;
    // Takes "Erfassen mit..." into the folder before the form is laid out.
    void OnSize(UINT type, int cx, int cy) override;
    void DoDataExchange(CDataExchange* dx) override;

    // Writes each value that differs from the folder's into the folder and marks the form changed.
    void ApplyToEntry() override;
    // Takes "Erfassen mit..." into the folder (once initialised) and enables its two boxes with it.
    virtual void UpdateCaptureOptions();

    // The page change: the form's values go into the folder first when the page really changes; a
    // failing save selects the page shown before again.
    void OnTabChanged(int page);
    void OnBezeichnerChanged();
    void OnPfadChanged();
    // The directory field's text committed: it becomes the folder's directory; an existing directory is
    // read (info file, scan) and its content put into the project tree.
    void OnVerzeichnisCommitted();
    // "...": the folder picker; a chosen folder is committed into the directory field.
    void OnBrowse();
    // "Umbennen": the folder's directory gets the safe form of the name; a failing rename keeps both.
    void OnRename();
    void OnOpenInExplorer();
    void OnErfassenMitClicked();
    // Shows "Pfad existiert " or, when a sibling folder has the same Pfad, the warning.
    void UpdatePathState();
    void UpdateRenameButton();
    bool IsPfadUsedBySibling();
    void FillColourList();

    virtual CString GetBezeichner() const { return m_Bezeichner; }
    virtual void SetBezeichner(const CString& value) { m_Bezeichner = value; }
    virtual CString GetVerzeichnis() const { return m_Verzeichnis; }
    virtual void SetVerzeichnis(const CString& value) { m_Verzeichnis = value; }
    virtual CString GetPfad() const { return m_Pfad; }
    virtual void SetPfad(const CString& value) { m_Pfad = value; }
    virtual CString GetMemo() const { return m_Memo; }
    virtual void SetMemo(const CString& value) { m_Memo = value; }
    virtual int GetFarbe() const { return m_Farbe; }
    virtual void SetFarbe(int value) { m_Farbe = value; }
    virtual COrdner* GetOrdner() const { return m_Ordner; }
    virtual void SetOrdner(COrdner* folder) { m_Ordner = folder; }
    int GetAutoPfad() const { return m_AutoPfad; }

    QTabWidget* GetPageControl() const { return m_Pages; }
    QComboBox* GetColourList() const { return m_Farbliste; }

protected:
    void BuildForm() override;
    void FinishForm() override;

private:
    void CreateControls();
    void BuildLayout();
    void ShowPage(int page);
    // A plain check box: its state into the member and the folder, as one edit of the folder.
    void OnCheckBoxClicked(CCheckBox* box, int& member, void (COrdner::*setter)(int));
    void OnMarkiertClicked();
    // After the folder read its info file: the form shows what the folder holds now.
    void ReloadFromFolder();

    CString m_Bezeichner;
    CString m_Verzeichnis;
    int m_sofort_auf_Dokumente_untersuchen = 0;
    CString m_Pfad;
    int m_aktuell = 0;
    int m_markiert = 0;
    CString m_Memo;
    CString m_Dateibezeichnung;
    int m_Anzahl_Stellen = 0;
    int m_nachste_ID = 0;
    int m_Scan_Datum_ubernehmen = 0;
    int m_oben_einfugen = 0;
    int m_Erfassen_mit___ = 0;
    int m_Dateiname_manuell_vergeben = 0;
    int m_Ordner_alphabetisch_sortieren = 0;
    int m_Nicht_bei_der_Suche_einbeziehen = 0;
    int m_Farbe = 0;
    COrdner* m_Ordner = nullptr;

    CNotifyChangeEdit* m_BezeichnerEdit = nullptr;
    CNotifyChangeEdit* m_VerzeichnisEdit = nullptr;
    QPushButton* m_Durchsuchen = nullptr;
    CCheckBox* m_SofortUntersuchen = nullptr;
    CNotifyChangeEdit* m_PfadEdit = nullptr;
    QPushButton* m_Umbenennen = nullptr;
    QPushButton* m_Explorer = nullptr;
    QPushButton* m_Erstellen = nullptr;
    CStaticBitmap* m_WarnungBild = nullptr;
    QTabWidget* m_Pages = nullptr;
    CCheckBox* m_Aktuell = nullptr;
    CCheckBox* m_Markiert = nullptr;
    CMemoEdit* m_MemoEdit = nullptr;
    CNotifyChangeEdit* m_DateibezeichnungEdit = nullptr;
    CNumEdit* m_AnzahlStellenEdit = nullptr;
    CNumEdit* m_NachsteIdEdit = nullptr;
    CCheckBox* m_ScanDatum = nullptr;
    CCheckBox* m_ObenEinfugen = nullptr;
    CCheckBox* m_ErfassenMit = nullptr;
    CCheckBox* m_DateinameManuell = nullptr;
    CCheckBox* m_Alphabetisch = nullptr;
    CCheckBox* m_NichtSuchen = nullptr;
    QComboBox* m_Farbliste = nullptr;

    int m_AutoPfad = 0;
    // Set while the form puts the folder's values into its controls itself.
    bool m_Reloading = false;
};

// The form class folders name; the form is made through the form factory.
CRuntimeClass* OrdnerFormClass();
