/*
 * Shows and edits one folder in a form with a name, a directory or path, and three tab pages.
 * Values travel from the folder to the form's members (LoadFromEntry), between members and
 * controls (DoDataExchange), and back to the folder (ApplyToEntry), while check boxes, browsing
 * and renaming write to the folder at once. Control groups share the same place in the layout, and
 * ranges of control ids decide which group is visible. BuildForm sets up layout and tabs;
 * FinishForm then adapts them to the folder. While m_Reloading is set, the text handlers do
 * nothing.
 */
#include "folders/COrdner_Dialog.h"

#include "documents/CDokumentendatei.h"
#include "documents/DocumentFunctions.h"
#include "files/CDirectory.h"
#include "files/CFileSystem.h"
#include "files/CScopeGuard.h"
#include "files/PathFunctions.h"
#include "folders/COrdner.h"
#include "folders/ComboIndexExchange.h"
#include "folders/FolderHost.h"
#include "folders/FormControls.h"
#include "folders/FormPages.h"
#include "folders/FormSizing.h"
#include "platform/MessageBox.h"
#include "preview/CFoto_1.h"
#include "resources/StringTable.h"
#include "tree/CEditEntryScope.h"
#include "tree/FormViewFactory.h"
#include "tree/TreeRequests.h"
#include "ui/CCheckBox.h"
#include "ui/CDataExchange.h"
#include "ui/CDirectorySelection.h"
#include "ui/CGridLayout.h"
#include "ui/CLayoutControl.h"
#include "ui/CLayoutLayout.h"
#include "ui/CLayoutSpace.h"
#include "ui/CMemoEdit.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/CNumEdit.h"
#include "ui/CStackedLayout.h"
#include "ui/CStaticBitmap.h"
#include "ui/CTransparentStatic.h"
#include "ui/DataExchange.h"
#include "ui/WindowFunctions.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include <atomic>
#include <exception>

namespace {

// The one class record of this form. Factory and folder must use the same address, which is why
// OrdnerFormClass hands out a pointer to it.
CRuntimeClass g_FormClass{"COrdner_Dialog", 0, 0xFFFF, nullptr, nullptr};

// The variable exists only for its initialiser, which registers the factory during static
// initialisation, before a form is asked for. Nothing reads its value.
[[maybe_unused]] const bool g_FactoryRegistered = [] {
    RegisterFormViewFactory(&g_FormClass, [](QWidget* parent) { return new COrdner_Dialog(parent); });
    return true;
}();

// One for all folder forms.
std::atomic<bool> g_FolderFormSizing{false};

// The controls of all tab pages lie between these two ids. Showing and hiding work on ranges, so
// the numeric order of the ids in the header matters: an id moved out of the range would no longer
// be hidden with its page.
constexpr int kFirstPageControl = COrdner_Dialog::IDC_AKTUELL;
constexpr int kLastPageControl = COrdner_Dialog::IDC_FARBE_LABEL;

// Both ends belong to the range.
void ShowRange(QWidget* form, int first, int last)
{
    for (int id = first; id <= last; ++id)
        ShowDlgItem(form, id);
}

void HideRange(QWidget* form, int first, int last)
{
    for (int id = first; id <= last; ++id)
        HideDlgItem(form, id);
}

// One trailing separator removed, so that the rename names the directory itself.
CString WithoutTrailingSeparator(CString path)
{
    // "C:\Akten\" becomes "C:\Akten". The length check keeps a lone "/" whole, since removing it
    // would leave an empty path.
    if (path.GetLength() > 1 && (path.Right(1) == "\\" || path.Right(1) == "/"))
        path = path.Left(path.GetLength() - 1);
    return path;
}

} // namespace

CRuntimeClass* OrdnerFormClass()
{
    return &g_FormClass;
}

// Ties the folder class to this form. It is defined here because the class record is local to
// these sources.
CRuntimeClass* COrdner::GetFormClass()
{
    return OrdnerFormClass();
}

COrdner_Dialog::COrdner_Dialog(QWidget* parent)
    : CEntryForm(TemplateId, 12047, "FormCOrdner.htm", g_FolderFormSizing, parent)
{
    CreateControls();
}

COrdner_Dialog::~COrdner_Dialog()
{
    // A field that loses the focus while its form goes would otherwise still report to the form.
    for (CNotifyChangeEdit* edit : {m_BezeichnerEdit, m_PfadEdit, m_VerzeichnisEdit})
        edit->LineEdit()->disconnect(this);
}

// Creates the controls and connects them; position and size come later from BuildLayout. The page
// controls start hidden, and ShowPage brings out those of the current tab.
void COrdner_Dialog::CreateControls()
{
    CTransparentStatic::CreateText(this, IDC_BEZEICHNER_LABEL, "Bezeichner");
    m_BezeichnerEdit = FormControl(new CNotifyChangeEdit(this), IDC_BEZEICHNER);
    CTransparentStatic::CreateText(this, IDC_VERZEICHNIS_LABEL, "Verzeichnis:");
    m_VerzeichnisEdit = FormControl(new CNotifyChangeEdit(this), IDC_VERZEICHNIS, true);
    m_Durchsuchen = CreateFormButton(this, IDC_DURCHSUCHEN, "...");
    m_SofortUntersuchen =
        CreateFormCheckBox(this, IDC_SOFORT_UNTERSUCHEN, "sofort auf Dokumente untersuchen");
    CTransparentStatic::CreateText(this, IDC_PFAD_LABEL, "Pfad");
    m_PfadEdit = FormControl(new CNotifyChangeEdit(this), IDC_PFAD);
    m_Umbenennen = CreateFormButton(this, IDC_UMBENENNEN, "Umbennen");
    CTransparentStatic::CreateText(this, IDC_PFAD_EXISTIERT, "Pfad existiert ");
    m_Explorer = CreateFormButton(this, IDC_EXPLORER, "Im Explorer anzeigen");
    CTransparentStatic::CreateText(this, IDC_PFAD_FEHLT, "Pfad existiert nicht.");
    // "Erstellen" has its place in the form but is never shown and does nothing.
    m_Erstellen = CreateFormButton(this, IDC_ERSTELLEN, "Erstellen");
    m_WarnungBild = FormControl(new CStaticBitmap(this), IDC_WARNUNG_BILD, true);
    CTransparentStatic::CreateText(this, IDC_WARNUNG, "Es existiert bereits ein Ordner für diesen Pfad.");
    m_Pages = FormControl(new QTabWidget(this), IDC_PAGECTRL);
    m_Pages->setObjectName("Pagectrl");

    m_Aktuell = CreateFormCheckBox(this, IDC_AKTUELL, "aktuell");
    m_Markiert = CreateFormCheckBox(this, IDC_MARKIERT, "markiert");
    CTransparentStatic::CreateText(this, IDC_MEMO_LABEL, "Memo");
    m_MemoEdit = FormControl(new CMemoEdit(this), IDC_MEMO);
    CTransparentStatic::CreateText(this, IDC_DATEIBEZEICHNUNG_LABEL, "Dateibezeichnung");
    m_DateibezeichnungEdit = FormControl(new CNotifyChangeEdit(this), IDC_DATEIBEZEICHNUNG);
    CTransparentStatic::CreateText(this, IDC_ANZAHL_STELLEN_LABEL, "Anzahl Stellen");
    m_AnzahlStellenEdit = CreateWholeNumberEdit(this, IDC_ANZAHL_STELLEN);
    CTransparentStatic::CreateText(this, IDC_NACHSTE_ID_LABEL, "nächste ID");
    m_NachsteIdEdit = CreateWholeNumberEdit(this, IDC_NACHSTE_ID);
    m_ErfassenMit = CreateFormCheckBox(this, IDC_ERFASSEN_MIT, "Erfassen mit...");
    m_ScanDatum = CreateFormCheckBox(this, IDC_SCAN_DATUM, "Scan-Datum übernehmen");
    m_ObenEinfugen = CreateFormCheckBox(this, IDC_OBEN_EINFUGEN, "oben einfügen");
    m_DateinameManuell = CreateFormCheckBox(this, IDC_DATEINAME_MANUELL, "Dateiname manuell vergeben");
    m_Alphabetisch = CreateFormCheckBox(this, IDC_ALPHABETISCH, "Ordner alphabetisch sortieren");
    m_NichtSuchen = CreateFormCheckBox(this, IDC_NICHT_SUCHEN, "Nicht bei der Suche einbeziehen");
    CTransparentStatic::CreateText(this, IDC_FARBE_LABEL, "Farbe");
    m_Farbliste = FormControl(new QComboBox(this), IDC_FARBE);
    HideRange(this, kFirstPageControl, kLastPageControl);

    connect(m_BezeichnerEdit->LineEdit(), &QLineEdit::textChanged, this, [this] { OnBezeichnerChanged(); });
    connect(m_PfadEdit->LineEdit(), &QLineEdit::textChanged, this, [this] { OnPfadChanged(); });
    // The directory is taken over when editing ends, not at each key, because taking it over reads
    // the info data and scans subdirectories.
    connect(m_VerzeichnisEdit->LineEdit(), &QLineEdit::editingFinished, this,
            [this] { OnVerzeichnisCommitted(); });
    connect(m_Durchsuchen, &QAbstractButton::clicked, this, [this] { OnBrowse(); });
    connect(m_Umbenennen, &QAbstractButton::clicked, this, [this] { OnRename(); });
    connect(m_Explorer, &QAbstractButton::clicked, this, [this] { OnOpenInExplorer(); });
    connect(m_ErfassenMit, &QAbstractButton::clicked, this, [this] { OnErfassenMitClicked(); });
    connect(m_Markiert, &QAbstractButton::clicked, this, [this] { OnMarkiertClicked(); });
    // Check boxes whose click only copies the state into a member and the folder. "markiert" and
    // "Erfassen mit..." are connected separately, because the first is set without an edit and the
    // second also switches other boxes.
    const struct
    {
        CCheckBox* box;
        int* member;
        void (COrdner::*setter)(int);
    } plainBoxes[] = {
        {m_SofortUntersuchen, &m_sofort_auf_Dokumente_untersuchen,
         &COrdner::SetSofort_auf_Dokumente_untersuchen},
        {m_Aktuell, &m_aktuell, &COrdner::SetAktuell},
        {m_ScanDatum, &m_Scan_Datum_ubernehmen, &COrdner::SetScan_Datum_ubernehmen},
        {m_ObenEinfugen, &m_oben_einfugen, &COrdner::SetOben_einfugen},
        {m_DateinameManuell, &m_Dateiname_manuell_vergeben, &COrdner::SetDateiname_manuell_vergeben},
        {m_Alphabetisch, &m_Ordner_alphabetisch_sortieren, &COrdner::SetOrdner_alphabetisch_sortieren},
        {m_NichtSuchen, &m_Nicht_bei_der_Suche_einbeziehen, &COrdner::SetNicht_bei_der_Suche_einbeziehen},
    };
    for (const auto& plain : plainBoxes) {
        // The row is captured by value: the table is gone when this method returns, while the
        // pointers in the copy stay good as long as the form lives.
        connect(plain.box, &QAbstractButton::clicked, this,
                [this, plain] { OnCheckBoxClicked(plain.box, *plain.member, plain.setter); });
    }
}

// m_Ordner becomes null for an entry that is not a folder, which is why the methods below check it
// before use. It is set first so that whatever the base call triggers already sees the new folder.
void COrdner_Dialog::SetEntry(CTreeEntry* entry)
{
    m_Ordner = dynamic_cast<COrdner*>(entry);
    CTreeFormView::SetEntry(entry);
}

// Fills only the members. The controls follow when UpdateData(FALSE) runs DoDataExchange.
void COrdner_Dialog::LoadFromEntry()
{
    COrdner* folder = m_Ordner;
    if (!IsValidPointer(folder))
        return;
    m_Bezeichner = folder->GetBezeichner();
    m_Verzeichnis = folder->GetVerzeichnis();
    m_sofort_auf_Dokumente_untersuchen = folder->GetSofort_auf_Dokumente_untersuchen();
    m_Pfad = folder->GetPfad();
    m_aktuell = folder->GetAktuell();
    m_markiert = folder->GetMarkiert();
    m_Memo = folder->GetMemo();
    m_Dateibezeichnung = folder->GetDateibezeichnung();
    m_Anzahl_Stellen = folder->GetAnzahl_Stellen();
    m_nachste_ID = folder->GetNachste_ID();
    m_Scan_Datum_ubernehmen = folder->GetScan_Datum_ubernehmen();
    m_oben_einfugen = folder->GetOben_einfugen();
    m_Erfassen_mit___ = folder->GetErfassen_mit___();
    m_Dateiname_manuell_vergeben = folder->GetDateiname_manuell_vergeben();
    m_Ordner_alphabetisch_sortieren = folder->GetOrdner_alphabetisch_sortieren();
    m_Nicht_bei_der_Suche_einbeziehen = folder->GetNicht_bei_der_Suche_einbeziehen();
    m_Farbe = folder->GetFarbe();
}

// Writes back only what differs. The handlers that write to the folder at once also update their
// member, so such a value compares equal here and is not reported as a change a second time.
void COrdner_Dialog::ApplyToEntry()
{
    COrdner* folder = m_Ordner;
    if (!IsValidPointer(folder))
        return;
    // The entry is marked as changed just before the setter runs. With a member of 12 and a folder
    // value of 11 both happen; with 12 and 12 neither does.
    const auto apply = [this, folder](const auto& value, const auto& current, auto setter) {
        if (value == current)
            return;
        SetEntryChanged(1);
        (folder->*setter)(value);
    };
    apply(m_Bezeichner, folder->GetBezeichner(), &COrdner::SetBezeichner);
    // Handled apart from the others because the types differ: the folder keeps a CDirectory, the
    // form a text. The comparison is made on the text.
    if (m_Verzeichnis != CString(folder->GetVerzeichnis())) {
        SetEntryChanged(1);
        folder->SetVerzeichnis(CDirectory(m_Verzeichnis));
    }
    apply(m_sofort_auf_Dokumente_untersuchen, folder->GetSofort_auf_Dokumente_untersuchen(),
          &COrdner::SetSofort_auf_Dokumente_untersuchen);
    apply(m_Pfad, folder->GetPfad(), &COrdner::SetPfad);
    apply(m_aktuell, folder->GetAktuell(), &COrdner::SetAktuell);
    apply(m_markiert, folder->GetMarkiert(), &COrdner::SetMarkiert);
    apply(m_Memo, folder->GetMemo(), &COrdner::SetMemo);
    apply(m_Dateibezeichnung, folder->GetDateibezeichnung(), &COrdner::SetDateibezeichnung);
    apply(m_Anzahl_Stellen, folder->GetAnzahl_Stellen(), &COrdner::SetAnzahl_Stellen);
    apply(m_nachste_ID, folder->GetNachste_ID(), &COrdner::SetNachste_ID);
    apply(m_Erfassen_mit___, folder->GetErfassen_mit___(), &COrdner::SetErfassen_mit___);
    apply(m_Scan_Datum_ubernehmen, folder->GetScan_Datum_ubernehmen(), &COrdner::SetScan_Datum_ubernehmen);
    apply(m_oben_einfugen, folder->GetOben_einfugen(), &COrdner::SetOben_einfugen);
    apply(m_Dateiname_manuell_vergeben, folder->GetDateiname_manuell_vergeben(),
          &COrdner::SetDateiname_manuell_vergeben);
    apply(m_Ordner_alphabetisch_sortieren, folder->GetOrdner_alphabetisch_sortieren(),
          &COrdner::SetOrdner_alphabetisch_sortieren);
    apply(m_Nicht_bei_der_Suche_einbeziehen, folder->GetNicht_bei_der_Suche_einbeziehen(),
          &COrdner::SetNicht_bei_der_Suche_einbeziehen);
    apply(m_Farbe, folder->GetFarbe(), &COrdner::SetFarbe);
}

// Text fields become read-only, so their text can still be selected and copied; check boxes and
// the colour list have no such state and are disabled. The two boxes for scan date and insertion
// at the top are also switched by UpdateCaptureOptions, and the later call wins.
void COrdner_Dialog::SetEditable(bool editable)
{
    for (CNotifyChangeEdit* edit :
         {m_BezeichnerEdit, m_VerzeichnisEdit, m_PfadEdit, static_cast<CNotifyChangeEdit*>(m_MemoEdit),
          m_DateibezeichnungEdit, static_cast<CNotifyChangeEdit*>(m_AnzahlStellenEdit),
          static_cast<CNotifyChangeEdit*>(m_NachsteIdEdit)})
        edit->SetReadOnly(!editable);
    for (QWidget* control : {static_cast<QWidget*>(m_SofortUntersuchen), static_cast<QWidget*>(m_Aktuell),
                             static_cast<QWidget*>(m_Markiert), static_cast<QWidget*>(m_ErfassenMit),
                             static_cast<QWidget*>(m_ScanDatum), static_cast<QWidget*>(m_ObenEinfugen),
                             static_cast<QWidget*>(m_DateinameManuell), static_cast<QWidget*>(m_Alphabetisch),
                             static_cast<QWidget*>(m_NichtSuchen), static_cast<QWidget*>(m_Farbliste)})
        control->setEnabled(editable);
}

// Works in both directions, as dx says. The five text fields are loaded only while they are empty,
// so a plain UpdateData(FALSE) does not replace text already there; ReloadFromFolder empties them
// first for that reason.
void COrdner_Dialog::DoDataExchange(CDataExchange* dx)
{
    DDX_TextIfEmpty(dx, IDC_BEZEICHNER, m_Bezeichner);
    DDX_TextIfEmpty(dx, IDC_VERZEICHNIS, m_Verzeichnis);
    DDX_TextIfEmpty(dx, IDC_PFAD, m_Pfad);
    DDX_TextIfEmpty(dx, IDC_MEMO, m_Memo);
    DDX_TextIfEmpty(dx, IDC_DATEIBEZEICHNUNG, m_Dateibezeichnung);
    DDX_Check(dx, IDC_SOFORT_UNTERSUCHEN, m_sofort_auf_Dokumente_untersuchen);
    DDX_Check(dx, IDC_AKTUELL, m_aktuell);
    DDX_Check(dx, IDC_MARKIERT, m_markiert);
    DDX_Check(dx, IDC_ERFASSEN_MIT, m_Erfassen_mit___);
    DDX_Check(dx, IDC_SCAN_DATUM, m_Scan_Datum_ubernehmen);
    DDX_Check(dx, IDC_OBEN_EINFUGEN, m_oben_einfugen);
    DDX_Check(dx, IDC_DATEINAME_MANUELL, m_Dateiname_manuell_vergeben);
    DDX_Check(dx, IDC_ALPHABETISCH, m_Ordner_alphabetisch_sortieren);
    DDX_Check(dx, IDC_NICHT_SUCHEN, m_Nicht_bei_der_Suche_einbeziehen);
    DDX_Int(dx, IDC_ANZAHL_STELLEN, m_Anzahl_Stellen);
    DDX_Int(dx, IDC_NACHSTE_ID, m_nachste_ID);
    DDX_CBIndex(dx, IDC_FARBE, m_Farbe);
}

// Describes the arrangement from top to bottom: name, directory or path, path state, tab pages.
// The numbers of an item are its least and greatest width, then its least and greatest height, so
// 140, 9999, 20, 20 is a field that widens with the form and keeps its height.
void COrdner_Dialog::BuildLayout()
{
    m_Layout.SetMargins(8, 0, 8, 0);
    m_Layout.AddItem(new CLayoutSpace(48));

    auto* nameRow = new CGridLayout;
    nameRow->AddItem(new CLayoutDialogId(IDC_BEZEICHNER_LABEL, 80, 80, 20, 20));
    nameRow->AddItem(new CLayoutWnd(m_BezeichnerEdit, 140, 9999, 20, 20));
    m_Layout.AddItem(new CLayoutLayout(nameRow));

    // The directory and the path rows lie on top of each other. FinishForm shows one of them,
    // depending on whether the folder is at the top level.
    auto* stackA = new CStackedLayout;
    stackA->SetMargins(0, 0, 16, 0);
    auto* directoryGrid = new CGridLayout;
    directoryGrid->AddItem(new CLayoutDialogId(IDC_VERZEICHNIS_LABEL, 80, 80, 20, 20));
    auto* directoryRow = new CHorizontalLayout;
    directoryRow->AddItem(new CLayoutWnd(m_VerzeichnisEdit, 140, 9999, 20, 20));
    directoryRow->AddItem(new CLayoutWnd(m_Durchsuchen, 18, 24, 18, 18));
    directoryGrid->AddItem(new CLayoutLayout(directoryRow));
    directoryGrid->NewRow();
    directoryGrid->AddItem(new CLayoutWnd(m_SofortUntersuchen, 140, 9999, 20, 20));
    stackA->AddItem(new CLayoutLayout(directoryGrid));
    auto* pathGrid = new CGridLayout;
    pathGrid->AddItem(new CLayoutDialogId(IDC_PFAD_LABEL, 80, 80, 20, 20));
    auto* pathRow = new CHorizontalLayout;
    pathRow->AddItem(new CLayoutWnd(m_PfadEdit, 80, 300, 20, 20));
    pathRow->AddItem(new CLayoutWnd(m_Umbenennen, 80, 100, 20, 20));
    pathRow->AddItem(new CLayoutStretch);
    pathGrid->AddItem(new CLayoutLayout(pathRow));
    stackA->AddItem(new CLayoutLayout(pathGrid));
    m_Layout.AddItem(new CLayoutLayout(stackA));

    // Again alternatives in one place; UpdatePathState picks which of them is visible.
    auto* stackB = new CStackedLayout;
    stackB->SetMargins(0, 0, 16, 0);
    auto* existsColumn = new CVerticalLayout;
    existsColumn->AddItem(new CLayoutDialogId(IDC_PFAD_EXISTIERT, 80, 100, 20, 20));
    auto* explorerRow = new CHorizontalLayout;
    explorerRow->AddItem(new CLayoutWnd(m_Explorer, 80, 120, 24, 24));
    explorerRow->AddItem(new CLayoutStretch);
    existsColumn->AddItem(new CLayoutLayout(explorerRow));
    stackB->AddItem(new CLayoutLayout(existsColumn));
    auto* missingColumn = new CVerticalLayout;
    missingColumn->AddItem(new CLayoutDialogId(IDC_PFAD_FEHLT, 80, 100, 20, 20));
    missingColumn->AddItem(new CLayoutWnd(m_Erstellen, 80, 120, 20, 20));
    stackB->AddItem(new CLayoutLayout(missingColumn));
    auto* warningColumn = new CVerticalLayout;
    warningColumn->SetMargins(16, 0, 0, 0);
    auto* warningRow = new CHorizontalLayout;
    warningRow->AddItem(new CLayoutWnd(m_WarnungBild, 16, 16, 16, 16));
    warningRow->AddItem(new CLayoutSpace(12));
    warningRow->AddItem(new CLayoutDialogId(IDC_WARNUNG, 80, 100, 20, 20));
    warningColumn->AddItem(new CLayoutLayout(warningRow));
    stackB->AddItem(new CLayoutLayout(warningColumn));
    m_Layout.AddItem(new CLayoutLayout(stackB));
    m_Layout.AddItem(new CLayoutSpace(16));

    // The three pages share the area inside the tab control. The top inset of 26 against 8 at the
    // other sides keeps the controls clear of the row of tabs.
    auto* pages = new CStackedLayout;
    pages->SetFrameItem(new CLayoutWnd(m_Pages, 120, 9999, 80, 9999));
    pages->SetTopLeftInset(SIZE{8, 26});
    pages->SetBottomRightInset(SIZE{8, 8});
    // The order in which the pages are built matches the page numbers 0, 1 and 2 in ShowPage.
    auto* filePage = new CVerticalLayout;
    filePage->AddItem(new CLayoutSpace(16));
    filePage->AddItem(new CLayoutWnd(m_Aktuell, 80, 500, 20, 20));
    filePage->AddItem(new CLayoutWnd(m_Markiert, 80, 500, 20, 20));
    filePage->AddItem(new CLayoutDialogId(IDC_MEMO_LABEL, 80, 100, 20, 20));
    filePage->AddItem(new CLayoutWnd(m_MemoEdit, 140, 9999, 120, 9999));
    pages->AddItem(new CLayoutLayout(filePage));
    auto* storagePage = new CVerticalLayout;
    storagePage->AddItem(new CLayoutSpace(16));
    auto* naming = new CGridLayout;
    naming->AddItem(new CLayoutDialogId(IDC_DATEIBEZEICHNUNG_LABEL, 140, 140, 20, 20));
    naming->AddItem(new CLayoutWnd(m_DateibezeichnungEdit, 140, 9999, 20, 20));
    naming->NewRow();
    naming->AddItem(new CLayoutDialogId(IDC_ANZAHL_STELLEN_LABEL, 140, 140, 20, 20));
    naming->AddItem(new CLayoutWnd(m_AnzahlStellenEdit, 60, 60, 20, 20));
    naming->NewRow();
    naming->AddItem(new CLayoutDialogId(IDC_NACHSTE_ID_LABEL, 140, 140, 20, 20));
    naming->AddItem(new CLayoutWnd(m_NachsteIdEdit, 60, 60, 20, 20));
    storagePage->AddItem(new CLayoutLayout(naming));
    storagePage->AddItem(new CLayoutWnd(m_ErfassenMit, 80, 500, 20, 20));
    auto* captureColumn = new CVerticalLayout;
    captureColumn->AddItem(new CLayoutWnd(m_ScanDatum, 80, 500, 20, 20));
    captureColumn->AddItem(new CLayoutWnd(m_ObenEinfugen, 80, 500, 20, 20));
    storagePage->AddItem(new CLayoutLayout(captureColumn));
    storagePage->AddItem(new CLayoutWnd(m_DateinameManuell, 80, 500, 20, 20));
    pages->AddItem(new CLayoutLayout(storagePage));
    auto* displayPage = new CVerticalLayout;
    displayPage->AddItem(new CLayoutSpace(16));
    displayPage->AddItem(new CLayoutWnd(m_Alphabetisch, 80, 500, 20, 20));
    displayPage->AddItem(new CLayoutWnd(m_NichtSuchen, 80, 500, 20, 20));
    displayPage->AddItem(new CLayoutDialogId(IDC_FARBE_LABEL, 80, 100, 20, 20));
    displayPage->AddItem(new CLayoutComboBoxWnd(m_Farbliste, 140, 9999, 20, 20));
    pages->AddItem(new CLayoutLayout(displayPage));
    m_Layout.AddItem(new CLayoutLayout(pages));
}

// The position in the list is what m_Farbe holds: 0 is text 12002, 1 is 12003, 2 is 12004 and 3 is
// 12001. Changing the order would give folders already stored another colour.
void COrdner_Dialog::FillColourList()
{
    // Clearing and filling change the current index; the blocker keeps that from being reported as
    // a choice by the user.
    const QSignalBlocker blocker(m_Farbliste);
    m_Farbliste->clear();
    for (UINT id : {12002u, 12003u, 12004u, 12001u})
        m_Farbliste->addItem(StringTableText(id).q());
}

// The layout comes first, because the first page shown at the end already recalculates it. The
// colour list must be filled before values are loaded, as an empty list cannot take an index.
void COrdner_Dialog::BuildForm()
{
    BuildLayout();
    // The user changes Pfad only through the name and the rename.
    m_PfadEdit->setEnabled(false);
    // The string table holds no texts for these tips, so the buttons show none.
    m_Durchsuchen->setToolTip(StringTableText(12040).q());
    m_Umbenennen->setToolTip(StringTableText(12041).q());
    m_Explorer->setToolTip(StringTableText(12042).q());
    m_Erstellen->setToolTip(StringTableText(12043).q());
    m_WarnungBild->SetResourceId(12012);
    FillColourList();

    // The page controls lie on top of the tab control, which only draws the frame and the tabs.
    m_Pages->lower();
    // Each tab gets an empty widget as its page. Adding the first one already makes it current, so
    // the signal is connected only afterwards.
    for (UINT id : {12044u, 12045u, 12046u})
        m_Pages->addTab(new QWidget, StringTableText(id).q());
    connect(m_Pages, &QTabWidget::currentChanged, this, [this](int page) { OnTabChanged(page); });
    {
        const QSignalBlocker blocker(m_Pages);
        m_Pages->setCurrentIndex(0);
    }
    // The index was set with signals blocked, so the handler is called by hand, exactly once.
    OnTabChanged(0);

    m_Layout.AddItem(new CLayoutStretch);
}

// Needs the folder and the loaded members, because the visible row depends on IsTopLevel and
// m_AutoPfad on m_Pfad. Both rows are hidden first: a top-level folder then gets the directory
// with its browse button, other folders the path with the rename button.
void COrdner_Dialog::FinishForm()
{
    HideRange(this, IDC_VERZEICHNIS_LABEL, IDC_UMBENENNEN);
    if (IsValidPointer(m_Ordner) && m_Ordner->IsTopLevel())
        ShowRange(this, IDC_VERZEICHNIS_LABEL, IDC_SOFORT_UNTERSUCHEN);
    else
        ShowRange(this, IDC_PFAD_LABEL, IDC_UMBENENNEN);
    RecalcLayout();
    UpdatePathState();

    // Only a folder that has no path yet lets the path follow the name. With an existing path,
    // typing a new name leaves the path alone until the user renames it.
    m_AutoPfad = m_Pfad.IsEmpty() ? 1 : 0;
    UpdateRenameButton();
}

// The remembered page goes into the check along with the new one, and ShowPage runs only when the
// change is accepted.
void COrdner_Dialog::OnTabChanged(int page)
{
    if (AcceptPageChange(this, m_Pages, page, GetFolderFormPage()))
        ShowPage(page);
}

// Hides the controls of all pages, then shows one range. A page number other than 0, 1 or 2 leaves
// them all hidden. The number is remembered outside this object, where OnTabChanged reads it
// again.
void COrdner_Dialog::ShowPage(int page)
{
    HideRange(this, kFirstPageControl, kLastPageControl);
    if (page == 0)
        ShowRange(this, IDC_AKTUELL, IDC_MEMO_LABEL);
    else if (page == 1)
        ShowRange(this, IDC_DATEIBEZEICHNUNG, IDC_DATEINAME_MANUELL);
    else if (page == 2)
        ShowRange(this, IDC_ALPHABETISCH, IDC_FARBE_LABEL);
    SetFolderFormPage(page);
    // Has to follow the change of visibility, so that the layout is worked out for the controls
    // now shown.
    RecalcLayout();
    InvalidateWindowAndChildren(this);
}

// Compares the text in the field, not m_Pfad, so a path that has not been stored yet counts as
// well. Case is ignored: "Steuer" collides with a sibling's "steuer". The folder itself is
// skipped, and list elements that are not folders are passed over.
bool COrdner_Dialog::IsPfadUsedBySibling()
{
    if (!IsValidPointer(m_Ordner) || !m_Ordner->GetParentObArray())
        return false;
    const CString pfad = m_PfadEdit->GetWindowText();
    CObArray* siblings = m_Ordner->GetParentObArray();
    for (int index = 0; index < siblings->GetSize(); ++index) {
        auto* sibling = dynamic_cast<COrdner*>(siblings->GetAt(index));
        if (sibling && sibling != m_Ordner && sibling->GetPfad().CompareNoCase(pfad) == 0)
            return true;
    }
    return false;
}

// Switches between the warning and the row with the Explorer button. Both are hidden first, so the
// two never overlap in their common place.
void COrdner_Dialog::UpdatePathState()
{
    HideRange(this, IDC_PFAD_EXISTIERT, IDC_WARNUNG);
    if (IsPfadUsedBySibling())
        ShowRange(this, IDC_WARNUNG_BILD, IDC_WARNUNG);
    else
        ShowRange(this, IDC_PFAD_EXISTIERT, IDC_EXPLORER);
    RecalcLayout();
    update();
}

// Renaming is offered only when it would change something. The name is trimmed and made into a
// safe name, then compared with the path without regard to case. If "Steuer" is already a safe
// name, the path "steuer" keeps the button disabled and "Steuern" enables it.
void COrdner_Dialog::UpdateRenameButton()
{
    const CString name = m_BezeichnerEdit->GetWindowText().q().trimmed();
    const bool enabled =
        !name.IsEmpty() && MakeSafeName(name).CompareNoCase(m_PfadEdit->GetWindowText()) != 0;
    m_Umbenennen->setEnabled(enabled);
}

// The rename button is updated here directly, because without m_AutoPfad the path field does not
// change and OnPfadChanged would not run.
void COrdner_Dialog::OnBezeichnerChanged()
{
    if (m_Reloading)
        return;
    if (m_AutoPfad)
        m_PfadEdit->SetText(MakeSafeName(m_BezeichnerEdit->GetWindowText()));
    UpdateRenameButton();
}

void COrdner_Dialog::OnPfadChanged()
{
    if (m_Reloading)
        return;
    UpdatePathState();
    UpdateRenameButton();
}

// Takes over a new directory: store it, load its info data, scan below it, then show the result in
// form and tree. A directory that does not exist is stored all the same, but nothing is loaded or
// scanned.
void COrdner_Dialog::OnVerzeichnisCommitted()
{
    COrdner* folder = m_Ordner;
    if (m_Reloading || !IsValidPointer(folder))
        return;
    const CString text = m_VerzeichnisEdit->GetWindowText();
    // Leaving the field ends an edit even when nothing was typed, and Enter followed by leaving it
    // ends it twice. Without this comparison each of these would scan the directory again.
    if (text == CString(folder->GetVerzeichnis()))
        return;
    m_Verzeichnis = text;
    {
        // An edit of the folder: the change is announced, the project and the folder are marked modified.
        CEditEntryScope edit(folder);
        folder->SetVerzeichnis(CDirectory(text));
        // A folder without a name takes the directory text as its name. Folder, member and field
        // are set together, so ApplyToEntry finds no difference later.
        if (m_BezeichnerEdit->GetWindowText().IsEmpty()) {
            folder->SetBezeichner(text);
            m_Bezeichner = text;
            m_BezeichnerEdit->SetText(text);
        }
    }
    const CDirectory directory(text);
    if (!directory.Exists())
        return;
    // Dates go to the calendar only when info data was loaded and the calendar is shown.
    if (LoadInfData(folder, directory) && IsCalendarShown()) {
        ForEachDokumentendatei(folder, [](CDokumentendatei* document) {
            TakeDatesIntoCalendar(document);
            return true;
        });
    }
    int depth = -999999;
    folder->ScanSubdirectories(depth);
    folder->SetCheckChildren_geschickt(1);
    // Loading and scanning work on the folder, not on the form, so the fields are refreshed
    // afterwards. The children go into the tree last, when the scan is complete.
    ReloadFromFolder();
    InsertChildrenUnderSelectedItem(folder);
}

// Replaces what the form shows with the folder's current values. The order counts: members first,
// then emptied fields, then the transfer into the controls.
void COrdner_Dialog::ReloadFromFolder()
{
    {
        // Emptying the name would otherwise run OnBezeichnerChanged and, with m_AutoPfad set,
        // rewrite the path field in the middle of the reload. The scope guard resets the flag on
        // every way out, also after an exception.
        m_Reloading = true;
        CScopeGuard endReload([this] { m_Reloading = false; });
        LoadFromEntry();
        // The text fields load only when empty, so that what the user typed stays; here the folder's
        // own values replace them.
        for (CNotifyChangeEdit* edit : {m_BezeichnerEdit, m_VerzeichnisEdit, m_PfadEdit,
                                        static_cast<CNotifyChangeEdit*>(m_MemoEdit), m_DateibezeichnungEdit})
            edit->SetWindowText(CString());
        UpdateData(FALSE);
    }
    // Done by hand once the flag is down, since the handlers that normally do this were silent
    // during the reload.
    UpdatePathState();
    UpdateRenameButton();
}

// Setting a field's text from code does not count as finished editing, so the takeover is called
// directly. When the field loses the focus later, the comparison with the stored directory stops a
// second run.
void COrdner_Dialog::OnBrowse()
{
    CDirectorySelection picker(m_VerzeichnisEdit, CString());
    if (picker.Browse())
        OnVerzeichnisCommitted();
}

// Renames the directory on disk to match the current name. The folder gets its new path first,
// because GetDirectory derives the target from it; if the move fails, that path is undone.
void COrdner_Dialog::OnRename()
{
    COrdner* folder = m_Ordner;
    if (!IsValidPointer(folder))
        return;
    if (AfxMessageBox("Pfad wirklich umbenennen?", MB_YESNO) != IDYES)
        return;
    const CString oldText = m_PfadEdit->GetWindowText();
    // Must be read before SetPfad, as afterwards GetDirectory names the new place and the source
    // of the move would be lost.
    const CString oldDirectory = folder->GetDirectory();
    folder->SetPfad(MakeSafeName(m_BezeichnerEdit->GetWindowText()));
    // The field takes the path back from the folder, so both show the same text whatever the
    // setter made of it.
    m_PfadEdit->SetText(folder->GetPfad());
    const CString newDirectory = folder->GetDirectory();

    // No file below the directory may stay open in the document view while it moves.
    if (CFoto_1* view = GetDocumentViewPane())
        view->ClearDisplay();
    WriteDir(oldDirectory, 0);
    CFileSystem fileSystem;
    // The move never replaces an existing directory: renaming onto one fails and keeps both.
    if (!fileSystem.Move(WithoutTrailingSeparator(oldDirectory), WithoutTrailingSeparator(newDirectory))) {
        // Folder and field go back together. If only one did, the form would show a path that the
        // folder does not have.
        folder->SetPfad(oldText);
        m_PfadEdit->SetText(oldText);
        AfxMessageBox("Fehler beim Umbenennen.", MB_OK);
    }
    // Reads the outcome from the folder, so the line fits both cases: the new path after a move,
    // the old one after a failure. With the member in step, ApplyToEntry sees no change of path.
    m_Pfad = folder->GetPfad();
    folder->SaveInfFile();
}

void COrdner_Dialog::OnOpenInExplorer()
{
    if (!IsValidPointer(m_Ordner))
        return;
    // The request lies on the stack and is valid only during the call to AcceptToTop.
    CttOpenExplorer request;
    m_Ordner->AcceptToTop(&request);
}

// Shared by the boxes of the plainBoxes table; member and setter must belong to the same value.
// The edit scope is opened before the setter, so that the change falls inside it.
void COrdner_Dialog::OnCheckBoxClicked(CCheckBox* box, int& member, void (COrdner::*setter)(int))
{
    if (!IsValidPointer(m_Ordner))
        return;
    CEditEntryScope edit(m_Ordner);
    member = box->GetCheck();
    (m_Ordner->*setter)(member);
}

void COrdner_Dialog::OnMarkiertClicked()
{
    // The mark lives only while the program runs: it is set without an edit and marks nothing modified.
    if (!IsValidPointer(m_Ordner))
        return;
    m_markiert = m_Markiert->GetCheck();
    m_Ordner->SetMarkiert(m_markiert);
    // No edit scope announces this change, so the hint is sent by hand.
    m_Ordner->SendModifyHint(nullptr);
}

void COrdner_Dialog::OnErfassenMitClicked()
{
    if (!IsValidPointer(m_Ordner))
        return;
    CEditEntryScope edit(m_Ordner);
    const int checked = m_ErfassenMit->GetCheck();
    // Read before the setter runs; afterwards old and new value would always be equal and the
    // dependent boxes would never be switched.
    const bool changed = m_Ordner->GetErfassen_mit___() != checked;
    m_Erfassen_mit___ = checked;
    m_Ordner->SetErfassen_mit___(checked);
    m_ErfassenMit->NotifyChange();
    if (changed)
        UpdateCaptureOptions();
}

// Scan date and insertion at the top can be chosen only while "Erfassen mit..." is on. The
// folder's value decides, after the box has been copied into it.
void COrdner_Dialog::UpdateCaptureOptions()
{
    // Before the form is initialised the box may not show the folder's value yet, and copying it
    // would overwrite a stored 1 with 0. Until then the folder is only read.
    if (m_Initialised && IsValidPointer(m_Ordner))
        m_Ordner->SetErfassen_mit___(m_ErfassenMit->GetCheck());
    if (!IsValidPointer(m_Ordner))
        return;
    const bool capture = m_Ordner->GetErfassen_mit___() != 0;
    m_ScanDatum->setEnabled(capture);
    m_ObenEinfugen->setEnabled(capture);
}

// Laying out can itself cause size events. The guard takes the flag shared by the folder forms; a
// nested call finds it taken and returns, which keeps the layout from running inside itself. Sizes
// that arrive before initialisation are ignored.
void COrdner_Dialog::OnSize(UINT /*type*/, int cx, int cy)
{
    FormSizeGuard guard(g_FolderFormSizing);
    if (!guard.IsTaken() || !m_Initialised)
        return;
    UpdateCaptureOptions();
    LayOutScrolled(cx, cy);
}
