/*
 * Builds the form for a directory entry and carries values between its controls, its members and
 * the entry. LoadFromEntry copies the entry into the members, DoDataExchange moves them to or from
 * the controls, and ApplyToEntry compares them with the entry and writes the differences. Browsing
 * and check box clicks take a shorter way and write to the entry inside an edit scope. The page
 * controls are children of the form itself, not of the tab pages, so ShowPage switches pages by
 * hiding and showing ranges of control ids. BuildForm must run before a page can be shown, since
 * it creates the layout and the tabs.
 */
#include "projects/CVerzeichnis_Dialog.h"

#include "files/CDirectory.h"
#include "platform/FileSystemLayer.h"
#include "platform/MessageBox.h"
#include "folders/ComboIndexExchange.h"
#include "folders/FolderHost.h"
#include "folders/FormControls.h"
#include "projects/CVerzeichnis.h"
#include "projects/DirectoryFormPage.h"
#include "resources/StringTable.h"
#include "tree/CEditEntryScope.h"
#include "tree/FormViewFactory.h"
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
#include "ui/CTransparentStatic.h"
#include "ui/DataExchange.h"
#include "ui/WindowFunctions.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <exception>

namespace {

CRuntimeClass g_FormClass{"CVerzeichnis_Dialog", 0, 0xFFFF, nullptr, nullptr};

// The initializer runs while the program's static objects are set up, which registers the factory
// without a call from elsewhere. The constant itself is never read, hence maybe_unused.
[[maybe_unused]] const bool g_FactoryRegistered = [] {
    RegisterFormViewFactory(&g_FormClass, [](QWidget* parent) { return new CVerzeichnis_Dialog(parent); });
    return true;
}();

// One for all directory forms.
std::atomic<bool> g_DirectoryFormSizing{false};

// The page controls have consecutive ids, 1006 to 1017, and the loops below depend on it. A new
// page control needs an id inside this range, or it is neither hidden nor shown with its page.
constexpr int kFirstPageControl = CVerzeichnis_Dialog::IDC_MEMO;
constexpr int kLastPageControl = CVerzeichnis_Dialog::IDC_DATEINAME_MANUELL;

// A check state outside 0 to 2 is shown unchecked.
int ShownCheck(int value)
{
    return value >= 0 && value <= 2 ? value : 0;
}

} // namespace

CRuntimeClass* VerzeichnisFormClass()
{
    return &g_FormClass;
}

// Defined beside the form because the class object is local to this file. The address returned is
// the one the factory was registered with, which ties the entry to this form.
CRuntimeClass* CVerzeichnis::GetFormClass()
{
    return VerzeichnisFormClass();
}

CVerzeichnis_Dialog::CVerzeichnis_Dialog(QWidget* parent)
    : CEntryForm(TemplateId, 13015, "FormCVerzeichnis.htm", g_DirectoryFormSizing, parent)
{
    CTransparentStatic::CreateText(this, IDC_BEZEICHNUNG_LABEL, "Bezeichnung");
    m_BezeichnungEdit = FormControl(new CNotifyChangeEdit(this), IDC_BEZEICHNUNG);
    CTransparentStatic::CreateText(this, IDC_VERZEICHNIS_LABEL, "Verzeichnis");
    m_VerzeichnisEdit = FormControl(new CNotifyChangeEdit(this), IDC_VERZEICHNIS);
    m_Auswahl = CreateFormButton(this, IDC_AUSWAHL, "Auswahl");
    m_Pages = FormControl(new QTabWidget(this), IDC_PAGECTRL);
    m_Pages->setObjectName("Pagectrl");
    m_MemoEdit = FormControl(new CMemoEdit(this), IDC_MEMO);
    CTransparentStatic::CreateText(this, IDC_DATEIBEZEICHNUNG_LABEL, "Dateibezeichnung");
    m_DateibezeichnungEdit = FormControl(new CNotifyChangeEdit(this), IDC_DATEIBEZEICHNUNG);
    CTransparentStatic::CreateText(this, IDC_ANZAHL_STELLEN_LABEL, "Anzahl Stellen");
    m_AnzahlStellenEdit = CreateWholeNumberEdit(this, IDC_ANZAHL_STELLEN);
    CTransparentStatic::CreateText(this, IDC_NACHSTE_ID_LABEL, "Nächste Id");
    m_NachsteIdEdit = CreateWholeNumberEdit(this, IDC_NACHSTE_ID);
    CTransparentStatic::CreateText(this, IDC_SCHNELLTASTE_LABEL, "Schnelltaste-Strg");
    m_Schnelltaste = FormControl(new QComboBox(this), IDC_SCHNELLTASTE);
    m_SofortUntersuchen =
        CreateFormCheckBox(this, IDC_SOFORT_UNTERSUCHEN, "sofort auf Dokumente untersuchen");
    m_Alphabetisch = CreateFormCheckBox(this, IDC_ALPHABETISCH, "Ordner alphabetisch sortieren");
    m_DateinameManuell = CreateFormCheckBox(this, IDC_DATEINAME_MANUELL, "Dateiname manuell vergeben");
    // No page is chosen yet, so all page controls start hidden, labels included; ShowPage brings
    // back those of the current page.
    for (int id = kFirstPageControl; id <= kLastPageControl; ++id)
        HideDlgItem(this, id);

    connect(m_Auswahl, &QAbstractButton::clicked, this, [this] { OnBrowse(); });
    // Qt emits clicked when the user operates the box but not for setChecked, so checking a box
    // that way from code does not start an edit of the entry.
    connect(m_SofortUntersuchen, &QAbstractButton::clicked, this, [this] {
        OnCheckBoxClicked(m_SofortUntersuchen, m_sofort_auf_Dokumente_untersuchen,
                          &CVerzeichnis::Setsofort_auf_Dokumente_untersuchen);
    });
    connect(m_Alphabetisch, &QAbstractButton::clicked, this, [this] {
        OnCheckBoxClicked(m_Alphabetisch, m_Ordner_alphabetisch_sortieren,
                          &CVerzeichnis::SetOrdner_alphabetisch_sortieren);
    });
    connect(m_DateinameManuell, &QAbstractButton::clicked, this, [this] {
        OnCheckBoxClicked(m_DateinameManuell, m_Dateiname_manuell_vergeben,
                          &CVerzeichnis::SetDateiname_manuell_vergeben);
    });
}

CVerzeichnis_Dialog::~CVerzeichnis_Dialog() = default;

void CVerzeichnis_Dialog::SetEntry(CTreeEntry* entry)
{
    // An entry of another type gives null here, which the validity checks in the other methods
    // catch. The pointer is set before the base class call, so whatever that call triggers already
    // finds the new entry.
    m_Entry = dynamic_cast<CVerzeichnis*>(entry);
    CTreeFormView::SetEntry(entry);
}

void CVerzeichnis_Dialog::LoadFromEntry()
{
    // Without a valid entry the members keep the values they had.
    if (!IsValidPointer(m_Entry))
        return;
    m_Bezeichnung = m_Entry->GetBezeichnungText();
    m_Verzeichnis = m_Entry->Get_Verzeichnis();
    m_Memo = m_Entry->GetMemo();
    m_Dateibezeichnung = m_Entry->GetDateibezeichnung();
    m_Anzahl_Stellen = m_Entry->GetAnzahl_Stellen();
    m_nachste_ID = m_Entry->Getnachste_ID();
    m_Schnelltaste_Strg_ = m_Entry->GetSchnelltaste_Strg_();
    m_sofort_auf_Dokumente_untersuchen = m_Entry->Getsofort_auf_Dokumente_untersuchen();
    m_Ordner_alphabetisch_sortieren = m_Entry->GetOrdner_alphabetisch_sortieren();
    m_Dateiname_manuell_vergeben = m_Entry->GetDateiname_manuell_vergeben();
}

void CVerzeichnis_Dialog::ApplyToEntry()
{
    // The pointer is taken once, so all ten values are compared with and written to the same
    // entry.
    CVerzeichnis* entry = m_Entry;
    if (!IsValidPointer(entry))
        return;
    // The setter is passed as a member pointer, so one comparison serves all text values. An equal
    // value returns early, leaving both the entry and the changed mark alone; a different one sets
    // the mark before the setter runs.
    const auto text = [this](const CString& value, const CString& current, auto setter,
                             CVerzeichnis* target) {
        if (value == current)
            return;
        SetEntryChanged(1);
        (target->*setter)(value);
    };
    const auto number = [this](int value, int current, auto setter, CVerzeichnis* target) {
        if (value == current)
            return;
        SetEntryChanged(1);
        (target->*setter)(value);
    };
    text(m_Bezeichnung, entry->GetBezeichnungText(), &CVerzeichnis::SetBezeichnungText, entry);
    text(m_Verzeichnis, entry->Get_Verzeichnis(), &CVerzeichnis::Set_Verzeichnis, entry);
    text(m_Memo, entry->GetMemo(), &CVerzeichnis::SetMemo, entry);
    text(m_Dateibezeichnung, entry->GetDateibezeichnung(), &CVerzeichnis::SetDateibezeichnung, entry);
    number(m_Anzahl_Stellen, entry->GetAnzahl_Stellen(), &CVerzeichnis::SetAnzahl_Stellen, entry);
    number(m_nachste_ID, entry->Getnachste_ID(), &CVerzeichnis::Setnachste_ID, entry);
    number(m_Schnelltaste_Strg_, entry->GetSchnelltaste_Strg_(), &CVerzeichnis::SetSchnelltaste_Strg_, entry);
    number(m_sofort_auf_Dokumente_untersuchen, entry->Getsofort_auf_Dokumente_untersuchen(),
           &CVerzeichnis::Setsofort_auf_Dokumente_untersuchen, entry);
    number(m_Ordner_alphabetisch_sortieren, entry->GetOrdner_alphabetisch_sortieren(),
           &CVerzeichnis::SetOrdner_alphabetisch_sortieren, entry);
    number(m_Dateiname_manuell_vergeben, entry->GetDateiname_manuell_vergeben(),
           &CVerzeichnis::SetDateiname_manuell_vergeben, entry);
    // This asks the form's mark and not the result of the comparisons above, so a mark already set
    // earlier also leads to a recalculation.
    if (GetEntryChanged())
        RecalculateForm();
}

// The button for choosing the directory is left out on purpose of the two lists: its state depends
// on the directory and is set in FinishForm. The casts give each list a single element type, which
// the loop over a braced list needs.
void CVerzeichnis_Dialog::SetEditable(bool editable)
{
    for (CNotifyChangeEdit* edit :
         {m_BezeichnungEdit, m_VerzeichnisEdit, static_cast<CNotifyChangeEdit*>(m_MemoEdit),
          m_DateibezeichnungEdit, static_cast<CNotifyChangeEdit*>(m_AnzahlStellenEdit),
          static_cast<CNotifyChangeEdit*>(m_NachsteIdEdit)})
        edit->SetReadOnly(!editable);
    // Qt's combo boxes and check boxes have no read-only state, so these controls are disabled
    // instead.
    for (QWidget* control :
         {static_cast<QWidget*>(m_Schnelltaste), static_cast<QWidget*>(m_SofortUntersuchen),
          static_cast<QWidget*>(m_Alphabetisch), static_cast<QWidget*>(m_DateinameManuell)})
        control->setEnabled(editable);
}

void CVerzeichnis_Dialog::DoDataExchange(CDataExchange* dx)
{
    DDX_TextIfEmpty(dx, IDC_BEZEICHNUNG, m_Bezeichnung);
    DDX_TextIfEmpty(dx, IDC_VERZEICHNIS, m_Verzeichnis);
    DDX_TextIfEmpty(dx, IDC_MEMO, m_Memo);
    DDX_TextIfEmpty(dx, IDC_DATEIBEZEICHNUNG, m_Dateibezeichnung);
    DDX_Int(dx, IDC_ANZAHL_STELLEN, m_Anzahl_Stellen);
    DDX_Int(dx, IDC_NACHSTE_ID, m_nachste_ID);
    // The stored shortcut is the list index itself: 0 is the empty line, 1 is A and 26 is Z, as
    // FillShortcutBox lays them out.
    DDX_CBIndex(dx, IDC_SCHNELLTASTE, m_Schnelltaste_Strg_);
    for (auto [id, value] : {std::pair{int(IDC_SOFORT_UNTERSUCHEN), &m_sofort_auf_Dokumente_untersuchen},
                             std::pair{int(IDC_ALPHABETISCH), &m_Ordner_alphabetisch_sortieren},
                             std::pair{int(IDC_DATEINAME_MANUELL), &m_Dateiname_manuell_vergeben}}) {
        // Only the way to the controls is limited. The pointer leads to the member, so the member
        // itself changes: 5 becomes 0, while 2 stays 2. On the way back the state of the box is
        // stored as read.
        if (!dx->m_bSaveAndValidate)
            *value = ShownCheck(*value);
        DDX_Check(dx, id, *value);
    }
}

// The name and directory rows stand in a grid above the stacked pages. Labels are placed by id
// because the form keeps no pointers to them.
void CVerzeichnis_Dialog::BuildLayout()
{
    m_Layout.SetMargins(8, 0, 8, 0);
    m_Layout.AddItem(new CLayoutSpace(48));
    auto* top = new CGridLayout;
    top->AddItem(new CLayoutDialogId(IDC_BEZEICHNUNG_LABEL, 140, 140, 20, 20));
    top->AddItem(new CLayoutWnd(m_BezeichnungEdit, 140, 9999, 20, 20));
    top->NewRow();
    top->AddItem(new CLayoutDialogId(IDC_VERZEICHNIS_LABEL, 140, 140, 20, 20));
    top->AddItem(new CLayoutWnd(m_VerzeichnisEdit, 140, 999999, 18, 18));
    top->AddItem(new CLayoutWnd(m_Auswahl, 80, 120, 20, 20));
    m_Layout.AddItem(new CLayoutLayout(top));
    m_Layout.AddItem(new CLayoutStretch);
    m_Layout.AddItem(new CLayoutSpace(16));

    auto* pages = new CStackedLayout;
    pages->SetFrameItem(new CLayoutWnd(m_Pages, 120, 9999, 80, 9999));
    // The larger top inset keeps the page contents below the tab headers, while the other sides
    // need only a small margin inside the frame.
    pages->SetTopLeftInset(SIZE{8, 26});
    pages->SetBottomRightInset(SIZE{8, 8});
    auto* dataPage = new CVerticalLayout;
    dataPage->AddItem(new CLayoutSpace(16));
    dataPage->AddItem(new CLayoutWnd(m_MemoEdit, 140, 9999, 120, 9999));
    // The pages are added in the order of the tabs, memo page first, then the setup page.
    pages->AddItem(new CLayoutLayout(dataPage));
    auto* setupPage = new CVerticalLayout;
    setupPage->AddItem(new CLayoutSpace(16));
    auto* setup = new CGridLayout;
    setup->AddItem(new CLayoutDialogId(IDC_DATEIBEZEICHNUNG_LABEL, 140, 140, 20, 20));
    setup->AddItem(new CLayoutWnd(m_DateibezeichnungEdit, 140, 9999, 20, 20));
    setup->NewRow();
    setup->AddItem(new CLayoutDialogId(IDC_ANZAHL_STELLEN_LABEL, 140, 140, 20, 20));
    setup->AddItem(new CLayoutWnd(m_AnzahlStellenEdit, 60, 60, 20, 20));
    setup->NewRow();
    setup->AddItem(new CLayoutDialogId(IDC_NACHSTE_ID_LABEL, 140, 140, 20, 20));
    setup->AddItem(new CLayoutWnd(m_NachsteIdEdit, 60, 60, 20, 20));
    setup->NewRow();
    setup->AddItem(new CLayoutDialogId(IDC_SCHNELLTASTE_LABEL, 140, 140, 20, 20));
    setup->AddItem(new CLayoutComboBoxWnd(m_Schnelltaste, 140, 9999, 20, 20));
    for (CCheckBox* box : {m_SofortUntersuchen, m_Alphabetisch, m_DateinameManuell}) {
        setup->NewRow();
        setup->AddItem(new CLayoutWnd(box, 140, 9999, 20, 20));
    }
    setupPage->AddItem(new CLayoutLayout(setup));
    pages->AddItem(new CLayoutLayout(setupPage));
    m_Layout.AddItem(new CLayoutLayout(pages));
}

void CVerzeichnis_Dialog::FillShortcutBox()
{
    // Removing and adding items changes the current index; the blocker keeps those changes from
    // being signalled until the method returns.
    const QSignalBlocker blocker(m_Schnelltaste);
    // Running from the end keeps the remaining indexes valid while items go. Emptying the box
    // first also allows repeated calls without doubled letters.
    for (int index = m_Schnelltaste->count() - 1; index >= 0; --index)
        m_Schnelltaste->removeItem(index);
    m_Schnelltaste->addItem(QString());
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        m_Schnelltaste->addItem(QString(QChar(letter)));
    // The box holds 27 items, so 0 to 26 are selected directly. A value such as 27 or -3 gives -1,
    // which selects nothing.
    m_Schnelltaste->setCurrentIndex(
        m_Schnelltaste_Strg_ >= 0 && m_Schnelltaste_Strg_ < m_Schnelltaste->count() ? m_Schnelltaste_Strg_
                                                                                    : -1);
}

void CVerzeichnis_Dialog::BuildForm()
{
    BuildLayout();
    FillShortcutBox();
    // The string table holds no text for the button's tip, so it shows none.
    m_Auswahl->setToolTip(StringTableText(13012).q());

    // The page controls lie on top of the tab control, which only draws the frame and the tabs.
    m_Pages->lower();
    // The tab pages are empty widgets that exist only for their headers; the tab control takes
    // ownership of them.
    m_Pages->addTab(new QWidget, StringTableText(13013).q());
    m_Pages->addTab(new QWidget, StringTableText(13014).q());
    // Connected after the tabs are added, because the first one added becomes current and would
    // already signal a page change.
    connect(m_Pages, &QTabWidget::currentChanged, this, [this](int page) { OnTabChanged(page); });
    {
        const QSignalBlocker blocker(m_Pages);
        m_Pages->setCurrentIndex(0);
    }
    // The blocked selection above sends no signal, so the first page is brought up by this direct
    // call.
    OnTabChanged(0);
}

// The directory field is disabled because its text comes from the picker, not from typing.
void CVerzeichnis_Dialog::FinishForm()
{
    m_VerzeichnisEdit->setEnabled(false);
    // The button is locked only if a directory is set and exists on disk. If the folder has
    // vanished, the user can still choose another one.
    if (IsValidPointer(m_Entry) && !m_Entry->Get_Verzeichnis().IsEmpty() &&
        CDirectory(m_Entry->GetResolvedDirectory()).Exists())
        m_Auswahl->setEnabled(false);
    // An entry without a directory opens the picker right away. Cancelling it leaves the directory
    // empty and the button usable.
    if (IsValidPointer(m_Entry) && m_Entry->Get_Verzeichnis().IsEmpty())
        OnBrowse();
}

void CVerzeichnis_Dialog::OnTabChanged(int page)
{
    // The page remembered from the last ShowPage is passed as the one being left. It is updated
    // only once the change is accepted, so a refusal leaves both it and the visible controls as
    // they were.
    if (AcceptPageChange(this, m_Pages, page, GetDirectoryFormPage()))
        ShowPage(page);
}

void CVerzeichnis_Dialog::ShowPage(int page)
{
    // Hiding the whole range first makes the result independent of the page shown before. Page 0
    // then shows id 1006 alone and page 1 shows 1007 to 1017; with another number all stay hidden.
    for (int id = kFirstPageControl; id <= kLastPageControl; ++id)
        HideDlgItem(this, id);
    if (page == 0)
        ShowDlgItem(this, IDC_MEMO);
    if (page == 1) {
        for (int id = IDC_DATEIBEZEICHNUNG; id <= kLastPageControl; ++id)
            ShowDlgItem(this, id);
    }
    SetDirectoryFormPage(page);
    // The layout is calculated after the visibility has changed, so that it works with the
    // controls of the new page.
    RecalcLayout();
    InvalidateWindowAndChildren(this);
}

namespace {

// A directory the program cannot list shows nothing in the tree: the user is told so at once, rather
// than left with an empty entry.
void ReportUnreadableDirectory(const CString& directory)
{
    // Opening the directory tests the very access that listing needs, instead of judging from
    // permission bits.
    DIR* handle = ::opendir(QFile::encodeName(FsNativePath(directory)).constData());
    if (handle) {
        ::closedir(handle);
        return;
    }
    // errno is copied at once, because the calls that build the message may overwrite it.
    const int code = errno;
    const QString reason = code == EACCES || code == EPERM ? QStringLiteral("Zugriff verweigert.")
                                                          : QString::fromLocal8Bit(std::strerror(code));
    // Both texts are filled in by one arg call, so a "%2" inside the directory name is not
    // mistaken for a placeholder.
    AfxMessageBox(CString(QString("Das Verzeichnis \"%1\" kann nicht gelesen werden: %2\nSeine Dateien und "
                                  "Ordner erscheinen erst, wenn es lesbar ist.")
                              .arg(directory.q(), reason)),
                  MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

void CVerzeichnis_Dialog::OnBrowse()
{
    const CString start = IsValidPointer(m_Entry) ? m_Entry->Get_Verzeichnis() : CString();
    CDirectorySelection picker(StringTableText(19045), start, this);
    // Cancelling leaves the fields, the members and the entry untouched.
    if (!picker.Browse())
        return;
    const CString chosen = picker.GetChosenPath();
    m_VerzeichnisEdit->SetText(chosen);
    // A name already typed is kept; only an empty name field takes the chosen path.
    if (m_BezeichnungEdit->GetWindowText().IsEmpty())
        m_BezeichnungEdit->SetText(chosen);
    // The member follows the field, so a later ApplyToEntry compares the new path with the entry,
    // not the old one.
    m_Verzeichnis = chosen;
    // Checked after the picker closes, since the entry may have gone while it was open.
    if (!IsValidPointer(m_Entry))
        return;
    {
        // The choice is an edit of the entry, so that the project is marked changed and saved with it.
        CEditEntryScope edit(m_Entry);
        m_Entry->Set_Verzeichnis(chosen);
    }
    // The edit has ended by now. The message undoes nothing: an unreadable directory stays in the
    // entry, and the tree is updated all the same.
    ReportUnreadableDirectory(chosen);
    InsertChildrenUnderSelectedItem(m_Entry);
}

// One routine serves the three flags: the caller passes the member by reference and the matching
// setter. Member and entry receive the same value, so ApplyToEntry does not see this click as a
// further difference.
void CVerzeichnis_Dialog::OnCheckBoxClicked(CCheckBox* box, int& member, void (CVerzeichnis::*setter)(int))
{
    if (!IsValidPointer(m_Entry))
        return;
    // The scope lasts to the end of the method and so encloses the setter call.
    CEditEntryScope edit(m_Entry);
    member = box->GetCheck();
    (m_Entry->*setter)(member);
}
