/*
 * Builds the edit form of a resubmission and moves its values in two hops: DoDataExchange between
 * the controls and the form's members, LoadFromEntry and ApplyToEntry between the members and the
 * entry. The done flag also takes a shorter way, since UpdateDoneControls and OnDoneClicked write
 * it straight from the check box into the entry. The constructor makes the controls, and
 * OnInitialUpdate lays them out and fills them once. Until it has set m_Initialised, the check box
 * is not read into the entry and OnSize does no layout. The controls of both pages are children of
 * the form itself, and ShowPage hides and shows them.
 */
#include "documents/CWiedervorlage_Dialog.h"

#include "documents/CWiedervorlage.h"
#include "files/CScopeGuard.h"
#include "files/DateText.h"
#include "resources/StringTable.h"
#include "tree/CEditEntryScope.h"
#include "tree/FormViewFactory.h"
#include "ui/CCheckBox.h"
#include "ui/CDataExchange.h"
#include "ui/CDateEdit.h"
#include "ui/CGridLayout.h"
#include "ui/CLayoutControl.h"
#include "ui/CLayoutLayout.h"
#include "ui/CLayoutSpace.h"
#include "ui/CMemoEdit.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/CStackedLayout.h"
#include "ui/CTransparentStatic.h"
#include "ui/DataExchange.h"
#include "ui/DialogFont.h"
#include "ui/HelpTopic.h"
#include "ui/WindowFunctions.h"

#include <QPainter>
#include <QTabWidget>

#include <atomic>
#include <exception>

namespace {

CRuntimeClass g_FormClass{"CWiedervorlage_Dialog", 0, 0xFFFF, nullptr, nullptr};

// The flag exists so that its initialiser runs at program start and registers the form. The
// registration uses the address of g_FormClass as its key, the same address that
// WiedervorlageFormClass hands out.
[[maybe_unused]] const bool g_FactoryRegistered = [] {
    RegisterFormViewFactory(&g_FormClass, [](QWidget* parent) { return new CWiedervorlage_Dialog(parent); });
    return true;
}();

// One for all resubmission forms: a form that sizes itself must not be sized again meanwhile.
std::atomic_flag g_Sizing = ATOMIC_FLAG_INIT;

// The controls of both pages together. ShowPage takes IDC_BEMERKUNG as the only one of page 0 and
// all others as page 1, so a new control of the second page needs just an entry here.
const int kPageControls[] = {CWiedervorlage_Dialog::IDC_BEMERKUNG,
                             CWiedervorlage_Dialog::IDC_ERLEDIGT,
                             CWiedervorlage_Dialog::IDC_DATUM_ERLEDIGT_LABEL,
                             CWiedervorlage_Dialog::IDC_DATUM_ERLEDIGT,
                             CWiedervorlage_Dialog::IDC_ZEIT_ERLEDIGT_LABEL,
                             CWiedervorlage_Dialog::IDC_ZEIT_ERLEDIGT};

template <class Control> Control* WithId(Control* control, int id, bool fixedPitch = false)
{
    // The id comes first, because the font call finds the control through its parent and this id.
    SetDlgCtrlID(control, id);
    if (QWidget* parent = control->parentWidget())
        SetDlgItemScaledFont(parent, id, fixedPitch);
    return control;
}

// The status counts as well as the number, so an invalid date differs from a valid one even when
// both hold the same m_dt.
bool SameDate(const COleDateTime& a, const COleDateTime& b)
{
    return a.GetStatus() == b.GetStatus() && a.m_dt == b.m_dt;
}

} // namespace

CRuntimeClass* WiedervorlageFormClass()
{
    return &g_FormClass;
}

CRuntimeClass* CWiedervorlage::GetFormClass()
{
    return WiedervorlageFormClass();
}

CWiedervorlage_Dialog::CWiedervorlage_Dialog(QWidget* parent) : CTreeFormView(TemplateId, parent)
{
    SetDateInvalid(m_Datum);
    SetDateInvalid(m_Datum_erledigt);
    // The labels 1001, 1002 and 1004 have no enumerator and no member. BuildLayout finds them
    // again by these numbers, so both places must change together.
    CTransparentStatic::CreateText(this, 1001, "Bezeichnung");
    m_BezeichnungEdit = WithId(new CNotifyChangeEdit(this), IDC_BEZEICHNUNG);
    CTransparentStatic::CreateText(this, 1002, "Datum");
    m_DatumEdit = WithId(new CDateEdit(this), IDC_DATUM, true);
    CTransparentStatic::CreateText(this, 1004, "Zeit");
    m_ZeitEdit = WithId(new CNotifyChangeEdit(this), IDC_ZEIT, true);
    m_Pages = WithId(new QTabWidget(this), IDC_PAGECTRL);
    m_Pages->setObjectName("Pagectrl");
    m_BemerkungEdit = WithId(new CMemoEdit(this), IDC_BEMERKUNG);
    m_Done = WithId(new CCheckBox(this), IDC_ERLEDIGT);
    m_Done->setText("erledigt");
    CTransparentStatic::CreateText(this, IDC_DATUM_ERLEDIGT_LABEL, "Datum erledigt:");
    m_DatumErledigtEdit = WithId(new CDateEdit(this), IDC_DATUM_ERLEDIGT, true);
    CTransparentStatic::CreateText(this, IDC_ZEIT_ERLEDIGT_LABEL, "Zeit");
    m_ZeitErledigtEdit = WithId(new CNotifyChangeEdit(this), IDC_ZEIT_ERLEDIGT, true);
    // Qt emits clicked for a click but not for setChecked, so filling the box from the entry does
    // not stamp a new done date.
    connect(m_Done, &QAbstractButton::clicked, this, [this] { OnDoneClicked(); });
}

CWiedervorlage_Dialog::~CWiedervorlage_Dialog() = default;

void CWiedervorlage_Dialog::SetEntry(CTreeEntry* entry)
{
    // An entry of another class gives null here, and the methods that use the pointer then skip
    // their work. It is set before the base class runs, so that any override called from there
    // already sees the new entry.
    m_Wiedervorlage = dynamic_cast<CWiedervorlage*>(entry);
    CTreeFormView::SetEntry(entry);
}

// Fills only the members; the controls get the values through DoDataExchange. Without a valid
// entry the members keep what they held.
void CWiedervorlage_Dialog::LoadFromEntry()
{
    if (!IsValidPointer(m_Wiedervorlage))
        return;
    m_Bezeichnung = m_Wiedervorlage->GetBezeichnungText();
    m_Datum = m_Wiedervorlage->GetDatum();
    m_Zeit = m_Wiedervorlage->GetZeit();
    m_Bemerkung = m_Wiedervorlage->GetBemerkung();
    m_erledigt = m_Wiedervorlage->Geterledigt();
    m_Datum_erledigt = m_Wiedervorlage->GetDatum_erledigt();
    m_Zeit_erledigt = m_Wiedervorlage->GetZeit_erledigt();
}

// Compares the members, not the controls, so typed text counts only after DoDataExchange has
// brought it into them. Each value is tested by itself, and a form without differences neither
// marks the entry as changed nor calls a setter.
void CWiedervorlage_Dialog::ApplyToEntry()
{
    CWiedervorlage* entry = m_Wiedervorlage;
    if (!IsValidPointer(entry))
        return;
    if (m_Bezeichnung != entry->GetBezeichnungText()) {
        SetEntryChanged(1);
        entry->SetBezeichnungText(m_Bezeichnung);
    }
    if (!SameDate(m_Datum, entry->GetDatum())) {
        SetEntryChanged(1);
        entry->SetDatum(m_Datum);
    }
    if (m_Zeit != entry->GetZeit()) {
        SetEntryChanged(1);
        entry->SetZeit(m_Zeit);
    }
    if (m_Bemerkung != entry->GetBemerkung()) {
        SetEntryChanged(1);
        entry->SetBemerkung(m_Bemerkung);
    }
    if (m_erledigt != entry->Geterledigt()) {
        SetEntryChanged(1);
        entry->Seterledigt(m_erledigt);
    }
    if (!SameDate(m_Datum_erledigt, entry->GetDatum_erledigt())) {
        SetEntryChanged(1);
        entry->SetDatum_erledigt(m_Datum_erledigt);
    }
    if (m_Zeit_erledigt != entry->GetZeit_erledigt()) {
        SetEntryChanged(1);
        entry->SetZeit_erledigt(m_Zeit_erledigt);
    }
}

void CWiedervorlage_Dialog::SetEditable(bool editable)
{
    // The casts give the list one element type. The edits become read-only instead of disabled,
    // which leaves enabling the done date and time to UpdateDoneControls.
    for (CNotifyChangeEdit* edit : {m_BezeichnungEdit, static_cast<CNotifyChangeEdit*>(m_DatumEdit),
                                    m_ZeitEdit, static_cast<CNotifyChangeEdit*>(m_BemerkungEdit),
                                    static_cast<CNotifyChangeEdit*>(m_DatumErledigtEdit), m_ZeitErledigtEdit})
        edit->SetReadOnly(!editable);
    m_Done->setEnabled(editable);
}

void CWiedervorlage_Dialog::UpdateDoneControls()
{
    // Before m_Initialised is set the box may not yet show the entry's flag, and taking it over
    // would overwrite the stored value.
    if (m_Initialised && IsValidPointer(m_Wiedervorlage))
        m_Wiedervorlage->Seterledigt(m_Done->GetCheck());
    // Read back from the entry, so without a valid entry the four controls are disabled whatever
    // the box shows.
    const bool done = IsValidPointer(m_Wiedervorlage) && m_Wiedervorlage->Geterledigt();
    for (int id : {int(IDC_DATUM_ERLEDIGT_LABEL), int(IDC_DATUM_ERLEDIGT), int(IDC_ZEIT_ERLEDIGT_LABEL),
                   int(IDC_ZEIT_ERLEDIGT)}) {
        if (QWidget* control = GetDlgItem(this, id))
            control->setEnabled(done);
    }
}

// One table serves both directions; dx decides whether a value goes into the control or into the
// member.
void CWiedervorlage_Dialog::DoDataExchange(CDataExchange* dx)
{
    DDX_TextIfEmpty(dx, IDC_BEZEICHNUNG, m_Bezeichnung);
    DDX_Date(dx, IDC_DATUM, m_Datum);
    DDX_Time(dx, IDC_ZEIT, m_Zeit);
    DDX_TextIfEmpty(dx, IDC_BEMERKUNG, m_Bemerkung);
    DDX_Check(dx, IDC_ERLEDIGT, m_erledigt);
    DDX_Date(dx, IDC_DATUM_ERLEDIGT, m_Datum_erledigt);
    DDX_Time(dx, IDC_ZEIT_ERLEDIGT, m_Zeit_erledigt);
}

void CWiedervorlage_Dialog::BuildLayout()
{
    m_Layout.SetMargins(8, 0, 8, 0);
    m_Layout.AddItem(new CLayoutSpace(48));

    // Each row holds a label and one cell. The second row packs the date, the time label and the
    // time into a nested horizontal layout, so that they fill that single cell.
    auto* grid = new CGridLayout;
    grid->AddItem(new CLayoutDialogId(1001, 140, 200, 20, 20));
    grid->AddItem(new CLayoutWnd(m_BezeichnungEdit, 140, 9999, 20, 20));
    grid->NewRow();
    grid->AddItem(new CLayoutDialogId(1002, 140, 200, 20, 20));
    auto* dateRow = new CHorizontalLayout;
    dateRow->AddItem(new CLayoutWnd(m_DatumEdit, 60, 90, 20, 20));
    dateRow->AddItem(new CLayoutDialogId(1004, 80, 100, 20, 20));
    dateRow->AddItem(new CLayoutWnd(m_ZeitEdit, 60, 60, 20, 20));
    grid->AddItem(new CLayoutLayout(dateRow));
    m_Layout.AddItem(new CLayoutLayout(grid));
    m_Layout.AddItem(new CLayoutSpace(16));

    // Both pages share the area inside the tab control's frame. They are added in the order of the
    // tabs: the remark is page 0, the done page is page 1.
    auto* pages = new CStackedLayout;
    pages->SetFrameItem(new CLayoutWnd(m_Pages, 120, 9999, 80, 9999));
    pages->SetTopLeftInset(SIZE{8, 26});
    pages->SetBottomRightInset(SIZE{8, 8});
    auto* remarkPage = new CVerticalLayout;
    remarkPage->SetMargins(16, 16, 16, 16);
    remarkPage->AddItem(new CLayoutSpace(16));
    remarkPage->AddItem(new CLayoutWnd(m_BemerkungEdit, 140, 9999, 120, 9999));
    pages->AddItem(new CLayoutLayout(remarkPage));
    auto* donePage = new CVerticalLayout;
    donePage->SetMargins(16, 16, 16, 16);
    donePage->AddItem(new CLayoutSpace(16));
    donePage->AddItem(new CLayoutWnd(m_Done, 80, 500, 20, 20));
    // This column has margins of its own within those of the page, which indents the date row
    // further than the check box above it.
    auto* doneDateColumn = new CVerticalLayout;
    doneDateColumn->SetMargins(16, 16, 16, 16);
    auto* doneDateRow = new CHorizontalLayout;
    doneDateRow->AddItem(new CLayoutDialogId(IDC_DATUM_ERLEDIGT_LABEL, 80, 100, 20, 20));
    doneDateRow->AddItem(new CLayoutWnd(m_DatumErledigtEdit, 60, 90, 20, 20));
    doneDateRow->AddItem(new CLayoutDialogId(IDC_ZEIT_ERLEDIGT_LABEL, 80, 100, 20, 20));
    doneDateRow->AddItem(new CLayoutWnd(m_ZeitErledigtEdit, 60, 60, 20, 20));
    doneDateColumn->AddItem(new CLayoutLayout(doneDateRow));
    donePage->AddItem(new CLayoutLayout(doneDateColumn));
    pages->AddItem(new CLayoutLayout(donePage));
    m_Layout.AddItem(new CLayoutLayout(pages));

    // The page controls lie on top of the tab control, which only draws the frame and the tabs.
    m_Pages->lower();
}

void CWiedervorlage_Dialog::OnInitialUpdate()
{
    if (m_Initialised)
        return;
    // While this is set, OnPageChanged shows a page without first reading the controls, which are
    // not filled yet. The guard resets it on every way out, an exception included.
    m_InInitialUpdate = true;
    CScopeGuard endInitialUpdate([this] { m_InInitialUpdate = false; });
    BuildLayout();
    m_Pages->addTab(new QWidget, StringTableText(12560).q());
    m_Pages->addTab(new QWidget, StringTableText(12561).q());
    connect(m_Pages, &QTabWidget::currentChanged, this, [this](int page) { OnPageChanged(page); });
    // Adding the first tab has already made it current, before the signal was connected. This call
    // therefore emits nothing, and ShowPage has to be called directly.
    m_Pages->setCurrentIndex(0);
    ShowPage(0);
    m_Layout.AddItem(new CLayoutStretch);
    // The members must be filled before the base class runs, and the check box must show
    // m_erledigt before m_Initialised is set: from then on UpdateDoneControls writes the box's
    // state into the entry.
    LoadFromEntry();
    CTreeFormView::OnInitialUpdate();
    m_Initialised = true;
    UpdateDoneControls();
    StartRecalculateJob();
}

void CWiedervorlage_Dialog::OnPageChanged(int page)
{
    if (!m_InInitialUpdate) {
        if (page == m_ShownPage)
            return;
        // The values are taken over before the page is left. If that throws, the tab control goes
        // back to the page still shown, with its signals blocked so that the way back is not
        // reported as another page change.
        try {
            ExchangeData(true);
        } catch (const std::exception&) {
            const QSignalBlocker blocker(m_Pages);
            m_Pages->setCurrentIndex(m_ShownPage);
            return;
        }
    }
    ShowPage(page);
}

// Hides the controls of both pages first and then shows those of the wanted one, so the result
// does not depend on the page shown before. Any page other than 0 counts as the done page.
void CWiedervorlage_Dialog::ShowPage(int page)
{
    for (int id : kPageControls) {
        if (QWidget* control = GetDlgItem(this, id))
            control->hide();
    }
    if (page == 0) {
        m_BemerkungEdit->show();
    } else {
        for (int id : kPageControls) {
            if (QWidget* control = id != IDC_BEMERKUNG ? GetDlgItem(this, id) : nullptr)
                control->show();
        }
    }
    m_ShownPage = page;
    CWiedervorlage::SetFormPage(page);
    RecalcLayout();
    update();
}

void CWiedervorlage_Dialog::OnDoneClicked()
{
    if (!IsValidPointer(m_Wiedervorlage))
        return;
    const int checked = m_Done->GetCheck();
    {
        CEditEntryScope scope(m_Wiedervorlage);
        // Must be read before Seterledigt, after which the entry and the box would always agree.
        const bool changed = m_Wiedervorlage->Geterledigt() != checked;
        m_erledigt = checked;
        m_Wiedervorlage->Seterledigt(checked);
        m_Done->EmitChangeSignal();
        if (changed)
            UpdateDoneControls();
    }
    // Clearing the box ends here and leaves the done date as it was; checking it sets the current
    // day. The new date goes into the member and the edit, and ApplyToEntry takes it to the entry
    // later.
    if (!checked)
        return;
    m_Datum_erledigt = COleDateTime::GetCurrentTime();
    m_DatumErledigtEdit->SetText(FormatDate(m_Datum_erledigt));
}

void CWiedervorlage_Dialog::OnSize(UINT /*type*/, int cx, int cy)
{
    // True means that a sizing is already running, so this nested call returns. The guard is made
    // only after the flag was won; otherwise the nested call would clear the flag of the outer
    // one.
    if (g_Sizing.test_and_set())
        return;
    CScopeGuard clear([] { g_Sizing.clear(); });
    // The layout may still be incomplete here, because ShowPage asks for a new layout during
    // OnInitialUpdate.
    if (!m_Initialised) {
        m_Scrolling.ResetPosition();
        return;
    }
    UpdateDoneControls();
    m_Scrolling.LayOut(cx, cy);
}

void CWiedervorlage_Dialog::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    m_Scrolling.Paint(&painter, StringTableText(12562));
}

void CWiedervorlage_Dialog::showEvent(QShowEvent* event)
{
    SetHelpTopic("FormCWiedervorlage.htm");
    CTreeFormView::showEvent(event);
}
