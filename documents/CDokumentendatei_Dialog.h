#pragma once
// The form of a document file beside the project tree: title, file name and the rename button above
// the four pages "Kommentar", "Eigenschaften", "alte Versionen" and "Prüfung". The form keeps its own
// copy of the 21 values; check boxes that stand for a flag with dependent fields write through at once.
// The page shown is shared by all document forms; every new form opens on "Kommentar".

#include "platform/COleDateTime.h"
#include "platform/CString.h"
#include "tree/CTreeFormView.h"
#include "ui/CAbstractLinearLayout.h"
#include "ui/LayoutFormScrolling.h"

#include <initializer_list>

class CCheckBox;
class CDateEdit;
class CDokumentendatei;
class CMemoEdit;
class CNotifyChangeEdit;
class CVersionCtrl;
class QPushButton;
class QTabWidget;

class CDokumentendatei_Dialog : public CTreeFormView
{
public:
    static constexpr UINT TemplateId = 12524;
    enum : int
    {
        IDC_BEZEICHNUNG = 1000,
        IDC_BEZEICHNUNG_LABEL = 1001,
        IDC_DATEINAME = 1002,
        IDC_DATEINAME_LABEL = 1003,
        IDC_RENAME_CELL = 1004,
        IDC_UMBENENNEN = 1005,
        IDC_PAGECTRL = 1006,
        IDC_KEYWORT = 1007,
        IDC_KEYWORT_LABEL = 1008,
        IDC_DATUMSANGABE = 1009,
        IDC_DATUM = 1010,
        IDC_DATUM_LABEL = 1011,
        IDC_ZEIT = 1012,
        IDC_ZEIT_LABEL = 1013,
        IDC_EINGANGSDATUMSANGABE = 1014,
        IDC_EINGANGSDATUM = 1015,
        IDC_EINGANGSDATUM_LABEL = 1016,
        IDC_VERFALLSDATUMSANGABE = 1017,
        IDC_VERFALLSDATUM = 1018,
        IDC_VERFALLSDATUM_LABEL = 1019,
        IDC_MARKIERT = 1020,
        IDC_KOMMENTAR = 1021,
        IDC_KOMMENTAR_LABEL = 1022,
        IDC_SCANDATUM = 1023,
        IDC_SCANDATUM_LABEL = 1024,
        IDC_NICHT_INDIZIEREN = 1025,
        IDC_OEFFNEN = 1026,
        IDC_VERSIONEN = 1027,
        IDC_NOCH_MAL_UBERPRUFEN = 1028,
        IDC_UBERPRUFT = 1029,
        IDC_UBERPRUFT_VON = 1030,
        IDC_UBERPRUFT_VON_LABEL = 1031,
        IDC_LOSCHEN = 1032,
        IDC_AUTOMATISCH_INDIZIERT = 1033,
        IDC_TEXTERKENNUNG = 1034,
        IDC_TEXTERKENNUNGSDATEI = 1035,
        IDC_TEXTERKENNUNGSDATEI_LABEL = 1036
    };

    explicit CDokumentendatei_Dialog(QWidget* parent = nullptr);
    ~CDokumentendatei_Dialog() override;

    void SetEntry(CTreeEntry* entry) override;
    void SetEditable(bool editable) override;
    void StoreToEntry() override;
    void LoadFromEntry() override;
    void OnInitialUpdate() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnSize(UINT type, int cx, int cy) override;

    // Takes the values of an accepted AI analysis into the fields; a valid date also checks
    // "Datumsangabe", which then writes through to the document.
    void SetTitleDateComment(const CString& title, const COleDateTime& date, const CString& comment);
    // The keyword field as the keyword index pane reads and extends it.
    void SetKeywords(const CString& keywords);
    CString GetKeywords() const;

    // Each writes the check box into the document flag (once set up) and enables the dependent fields
    // when the document's flag is set.
    virtual void ApplyDatumsangabe();
    virtual void ApplyEingangsdatumsangabe();
    virtual void ApplyVerfallsdatumsangabe();
    virtual void ApplyUberpruft();
    virtual void ApplyTexterkennung();

    // The page change of the tab control: another page stores the form's values first.
    void OnPageChanged(int page);
    // "Umbenennen": the file takes the name of the title field.
    void OnUmbenennen();
    void FillVersionList();
    // "Öffnen": a temporary copy of the selected version is opened.
    void OnOpenVersion();

    CDokumentendatei* GetDokumentendatei() const { return m_Document; }
    QTabWidget* GetPageControl() const { return m_Pages; }
    CVersionCtrl* GetVersionList() const { return m_Versions; }
    QScrollBar* GetHorizontalScrollBar() const { return m_Scrolling.Horizontal(); }
    QScrollBar* GetVerticalScrollBar() const { return m_Scrolling.Vertical(); }
    const CVerticalLayout& GetMainLayout() const { return m_Layout; }

    // The held values, as the last exchange left them.
    CString GetFormBezeichnung() const { return m_Bezeichnung; }
    CString GetFormKeywort() const { return m_Keywort; }
    COleDateTime GetFormDatum() const { return m_Datum; }
    int GetFormDatumsangabe() const { return m_Datumsangabe; }
    int GetFormMarkiert() const { return m_markiert; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ConnectCheckBoxes();
    // A check box with dependent fields, inside an edit scope; the date field (if any) gets today.
    void OnScopedCheck(CCheckBox* box, int& held, int (CDokumentendatei::*get)(),
                       void (CDokumentendatei::*set)(int), void (CDokumentendatei_Dialog::*apply)(),
                       COleDateTime* date, CDateEdit* dateEdit);
    // A flag alone: the setter and hint 1.
    void OnPlainCheck(CCheckBox* box, int& held, void (CDokumentendatei::*set)(int));
    void ApplyBox(CCheckBox* box, int (CDokumentendatei::*get)(), void (CDokumentendatei::*set)(int),
                  std::initializer_list<int> fields);
    void BuildLayout();
    void ShowPage(int page);

    CDokumentendatei* m_Document = nullptr;

    CString m_Bezeichnung;
    CString m_Dateiname;
    CString m_NameOnDisk; // the file name last seen on disk, kept while the field is edited
    CString m_Keywort;
    COleDateTime m_Datum;
    CString m_Zeit;
    int m_Datumsangabe = 0;
    COleDateTime m_Eingangsdatum;
    int m_Eingangsdatumsangabe = 0;
    COleDateTime m_Verfallsdatum;
    int m_Verfallsdatumsangabe = 0;
    int m_markiert = 0;
    CString m_Kommentar;
    COleDateTime m_Scandatum;
    int m_nicht_automatisch_indizieren = 0;
    int m_noch_mal_uberprufen = 0;
    CString m_Uberpruft_von;
    int m_uberpruft = 0;
    int m_Loschen = 0;
    int m_ist_automatisch_indiziert_worden = 0;
    CString m_Texterkennungsdatei;
    int m_wurde_mit_Texterkennung_bearbeitet = 0;

    CNotifyChangeEdit* m_BezeichnungEdit = nullptr;
    CNotifyChangeEdit* m_DateinameEdit = nullptr;
    QPushButton* m_Umbenennen = nullptr;
    QTabWidget* m_Pages = nullptr;
    CNotifyChangeEdit* m_KeywortEdit = nullptr;
    CCheckBox* m_DatumsangabeBox = nullptr;
    CDateEdit* m_DatumEdit = nullptr;
    CNotifyChangeEdit* m_ZeitEdit = nullptr;
    CCheckBox* m_EingangsdatumsangabeBox = nullptr;
    CDateEdit* m_EingangsdatumEdit = nullptr;
    CCheckBox* m_VerfallsdatumsangabeBox = nullptr;
    CDateEdit* m_VerfallsdatumEdit = nullptr;
    CCheckBox* m_MarkiertBox = nullptr;
    CMemoEdit* m_KommentarEdit = nullptr;
    CDateEdit* m_ScandatumEdit = nullptr;
    CCheckBox* m_NichtIndizierenBox = nullptr;
    QPushButton* m_Oeffnen = nullptr;
    CVersionCtrl* m_Versions = nullptr;
    CCheckBox* m_NochMalBox = nullptr;
    CCheckBox* m_UberpruftBox = nullptr;
    CNotifyChangeEdit* m_UberpruftVonEdit = nullptr;
    CCheckBox* m_LoschenBox = nullptr;
    CCheckBox* m_IndiziertBox = nullptr;
    CCheckBox* m_TexterkennungBox = nullptr;
    CNotifyChangeEdit* m_TexterkennungsdateiEdit = nullptr;

    CVerticalLayout m_Layout;
    LayoutFormScrolling m_Scrolling{this, m_Layout};
    int m_SetUpDone = 0;
    int m_InExchange = 0;
};

// The form class document files name; the form is made through the form factory.
CRuntimeClass* DokumentendateiFormClass();
