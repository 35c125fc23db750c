/*
 * Builds and runs the dialog for the index-tab options. EditRegisterOptions hands over the
 * options, InitValues copies them into the dialog's members, DoDataExchange moves values between
 * members and controls, and after "Ok" the members are copied back. The number switch takes a
 * shorter way as well: UpdateZahlenFields writes it straight into the options while the dialog is
 * open, because the enabling of the number fields is read from there. Change signals of the three
 * boxes come in through one handler, which clears the other two boxes when one is set.
 */
#include "folders/CRegister_Optionen_Dialog.h"

#include "folders/CRegister_Optionen.h"
#include "ui/CCheckBox.h"
#include "ui/CDataExchange.h"
#include "ui/CGridLayout.h"
#include "ui/CLayoutControl.h"
#include "ui/CLayoutLayout.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/CNumEdit.h"
#include "ui/CTransparentStatic.h"
#include "ui/DataExchange.h"
#include "ui/DialogFont.h"
#include "ui/DialogPlacement.h"
#include "ui/InputDialogParts.h"
#include "ui/WindowFunctions.h"

#include <QPushButton>

#include <atomic>

namespace {

// One flag for all instances of the dialog, handed to the sizer with each size event.
std::atomic_flag g_sizeBusy = ATOMIC_FLAG_INIT;

CCheckBox* MakeCheckBox(QWidget* dialog, int controlId, const char* text)
{
    auto* box = new CCheckBox(dialog);
    box->setText(text);
    // The box is attached under its id before the font is set, because the font call finds the
    // control by that id.
    AttachDialogControl(dialog, box, controlId);
    SetDlgItemScaledFont(dialog, controlId, false);
    return box;
}

} // namespace

// One handler serves all three boxes; the slot that reports tells which box changed. Until
// OnInitDialog has set the owner, signals are dropped.
void CRegister_Optionen_Dialog::I_SignalHandler::OnSignal(CSlot* slot, CSignalParameter*)
{
    if (!m_Owner)
        return;
    if (IsSameSlot(slot, &m_Owner->m_AlphabetischSlot))
        m_Owner->OnAlphabetischChanged();
    else if (IsSameSlot(slot, &m_Owner->m_ZahlenSlot))
        m_Owner->OnZahlenChanged();
    else if (IsSameSlot(slot, &m_Owner->m_MonatsnamenSlot))
        m_Owner->OnMonatsnamenChanged();
}

CRegister_Optionen_Dialog::CRegister_Optionen_Dialog(QWidget* parent) : CGDialogEx(IDD, parent)
{
    setWindowTitle("Register Optionen");
}

CRegister_Optionen_Dialog::~CRegister_Optionen_Dialog() = default;

// Without options the members keep their initial values, so the upper bound then starts at 0 and
// not at the 10 of a new options object.
void CRegister_Optionen_Dialog::InitValues()
{
    if (!m_Optionen)
        return;
    m_Alphabetisch = m_Optionen->GetAlphabetisch();
    m_Text_vor = m_Optionen->GetText_vor();
    m_von = m_Optionen->GetVon();
    m_bis = m_Optionen->GetBis();
    m_Text_nach = m_Optionen->GetText_nach();
    m_Zahlen = m_Optionen->GetZahlen();
    m_Monatsnamen = m_Optionen->GetMonatsnamen();
}

BOOL CRegister_Optionen_Dialog::OnInitDialog()
{
    // The members are filled first, so that a later load of the controls finds the options' values
    // in them.
    InitValues();
    m_Layout.SetMargins(24, 24, 24, 24);

    m_AlphabetischBox = MakeCheckBox(this, IDC_ALPHABETISCH, "Alphabetisch");
    m_ZahlenBox = MakeCheckBox(this, IDC_ZAHLEN, "Zahlen");
    m_MonatsnamenBox = MakeCheckBox(this, IDC_MONATSNAMEN, "Monatsnamen");
    m_Layout.AddItem(new CLayoutDialogId(IDC_ALPHABETISCH, 80, 500, 20, 20, 0, 1.0, 1.0));
    m_Layout.AddItem(new CLayoutDialogId(IDC_ZAHLEN, 80, 500, 20, 20, 0, 1.0, 1.0));

    // The number fields get a layout of their own with margins of 16 inside the dialog's 24, which
    // sets them in from the boxes above and below.
    auto* inner = new CVerticalLayout;
    inner->SetMargins(16, 16, 16, 16);
    auto* grid = new CGridLayout;
    m_TextVorLabel = MakeDialogLabel(this, IDC_TEXT_VOR_LABEL, "Text vor");
    m_TextVorEdit = new CNotifyChangeEdit(this);
    AttachDialogControl(this, m_TextVorEdit, IDC_TEXT_VOR);
    m_VonLabel = MakeDialogLabel(this, IDC_VON_LABEL, "von");
    m_VonEdit = new CNumEdit(this);
    AttachDialogControl(this, m_VonEdit, IDC_VON);
    SetDlgItemScaledFont(this, IDC_VON, true);
    m_BisLabel = MakeDialogLabel(this, IDC_BIS_LABEL, "bis");
    m_BisEdit = new CNumEdit(this);
    AttachDialogControl(this, m_BisEdit, IDC_BIS);
    SetDlgItemScaledFont(this, IDC_BIS, true);
    m_TextNachLabel = MakeDialogLabel(this, IDC_TEXT_NACH_LABEL, "Text nach");
    m_TextNachEdit = new CNotifyChangeEdit(this);
    AttachDialogControl(this, m_TextNachEdit, IDC_TEXT_NACH);
    // One row per label and field. The text fields may grow from 140 up to 9999, while the number
    // fields are held at 60. The table lists the maximum before the minimum, but CLayoutWnd is
    // given the minimum first.
    const struct
    {
        int label;
        QWidget* field;
        int maxWidth;
        int minWidth;
    } rows[] = {{IDC_TEXT_VOR_LABEL, m_TextVorEdit, 9999, 140},
                {IDC_VON_LABEL, m_VonEdit, 60, 60},
                {IDC_BIS_LABEL, m_BisEdit, 60, 60},
                {IDC_TEXT_NACH_LABEL, m_TextNachEdit, 9999, 140}};
    for (const auto& row : rows) {
        grid->AddItem(new CLayoutDialogId(row.label, 140, 140, 20, 20, 0, 1.0, 1.0));
        grid->AddItem(new CLayoutWnd(row.field, row.minWidth, row.maxWidth, 20, 20, 0, 1.0, 1.0));
        grid->NewRow();
    }
    inner->AddItem(new CLayoutLayout(grid));
    m_Layout.AddItem(new CLayoutLayout(inner));
    m_Layout.AddItem(new CLayoutDialogId(IDC_MONATSNAMEN, 80, 500, 20, 20, 0, 1.0, 1.0));

    m_OkButton = MakeDialogButton(this, IDC_OK, "Ok", 12067);
    m_OkButton->setDefault(true);
    m_CancelButton = MakeDialogButton(this, IDC_ABBRECHEN, "Abbrechen", 12068);
    m_Layout.AddItem(new CLayoutLayout(MakeButtonRow(IDC_OK, IDC_ABBRECHEN)));
    connect(m_OkButton, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_CancelButton, &QPushButton::clicked, this, [this] { OnCancel(); });
    // Qt sends clicked for a user's click but not for setChecked().
    connect(m_ZahlenBox, &QAbstractButton::clicked, this, [this] { OnZahlenClicked(); });

    // The owner has to be in place before the slots are connected below, or OnSignal would drop
    // the first changes.
    m_SignalHandler.m_Owner = this;
    CGDialogEx::OnInitDialog();
    PlaceOverMainWindow(this);
    // From here on UpdateZahlenFields takes the box as the source and writes it into the options;
    // before, it only read the options.
    m_Sizer.SetInitialised();
    // Connected after the base initialisation, so changes to the boxes during it do not reach the
    // handlers that clear the other boxes.
    CSlot::Connect(&m_AlphabetischSlot, &m_SignalHandler, m_AlphabetischBox->GetChangeSignal());
    CSlot::Connect(&m_ZahlenSlot, &m_SignalHandler, m_ZahlenBox->GetChangeSignal());
    CSlot::Connect(&m_MonatsnamenSlot, &m_SignalHandler, m_MonatsnamenBox->GetChangeSignal());
    return TRUE;
}

void CRegister_Optionen_Dialog::DoDataExchange(CDataExchange* dx)
{
    OnCommand(ID_DIALOG_RELAYOUT);
    for (int* flag : {&m_Alphabetisch, &m_Zahlen, &m_Monatsnamen}) {
        // Before loading, a flag outside the three check states 0, 1 and 2 is taken as unchecked:
        // 5 or -1 becomes 0, while 2 stays. When saving, the flags are not touched here.
        if (!dx->m_bSaveAndValidate && (*flag < 0 || *flag > 2))
            *flag = 0;
    }
    DDX_Check(dx, IDC_ALPHABETISCH, m_Alphabetisch);
    DDX_Check(dx, IDC_ZAHLEN, m_Zahlen);
    DDX_TextIfEmpty(dx, IDC_TEXT_VOR, m_Text_vor);
    DDX_Int(dx, IDC_VON, m_von);
    DDX_Int(dx, IDC_BIS, m_bis);
    DDX_TextIfEmpty(dx, IDC_TEXT_NACH, m_Text_nach);
    DDX_Check(dx, IDC_MONATSNAMEN, m_Monatsnamen);
}

// Only a box that is set clears the others. The early return also ends the chain: a box cleared
// here that signals its own change finds itself unchecked and does nothing. All three boxes may
// therefore be off together.
void CRegister_Optionen_Dialog::OnAlphabetischChanged()
{
    if (!m_AlphabetischBox->GetCheck())
        return;
    m_ZahlenBox->SetCheck(0);
    m_MonatsnamenBox->SetCheck(0);
}

void CRegister_Optionen_Dialog::OnZahlenChanged()
{
    if (!m_ZahlenBox->GetCheck())
        return;
    m_AlphabetischBox->SetCheck(0);
    m_MonatsnamenBox->SetCheck(0);
}

void CRegister_Optionen_Dialog::OnMonatsnamenChanged()
{
    if (!m_MonatsnamenBox->GetCheck())
        return;
    m_AlphabetischBox->SetCheck(0);
    m_ZahlenBox->SetCheck(0);
}

void CRegister_Optionen_Dialog::OnZahlenClicked()
{
    const int checked = m_ZahlenBox->GetCheck() ? 1 : 0;
    // A click that leaves the box equal to m_Zahlen needs no work.
    if (checked == m_Zahlen)
        return;
    m_Zahlen = checked;
    m_ZahlenBox->NotifyChange();
    // The size is unchanged; the call is made to reach UpdateZahlenFields, which OnSize runs when
    // the sizer reports that it has sized.
    OnSize(0, width(), height());
    repaint();
}

void CRegister_Optionen_Dialog::UpdateZahlenFields()
{
    // Size events can arrive before OnInitDialog has made the boxes.
    if (!m_ZahlenBox)
        return;
    if (m_Sizer.IsInitialised()) {
        if (!m_Optionen)
            return;
        m_Optionen->SetZahlen(m_ZahlenBox->GetCheck() ? 1 : 0);
    }
    const bool enabled = m_Optionen && m_Optionen->GetZahlen() != 0;
    // Runs over the ids 1002 to 1009, which are the four fields and their labels; an id without a
    // control is skipped.
    for (int id = IDC_TEXT_VOR; id <= IDC_TEXT_NACH_LABEL; ++id) {
        if (QWidget* control = ::GetDlgItem(this, id))
            control->setEnabled(enabled);
    }
}

void CRegister_Optionen_Dialog::OnSize(UINT type, int cx, int cy)
{
    // The sizer only counts the first size events after the initialisation; from the third on it sizes.
    if (m_Sizer.OnSize(this, &m_Layout, g_sizeBusy, type, cx, cy))
        UpdateZahlenFields();
}

// With null options the dialog still runs and "Ok" still gives 1, but nothing is copied back.
int EditRegisterOptions(CRegister_Optionen* options)
{
    CRegister_Optionen_Dialog dialog(nullptr);
    dialog.SetOptionen(options);
    dialog.Create(CRegister_Optionen_Dialog::IDD, nullptr);
    if (dialog.DoModal() != IDOK)
        return 0;
    if (!options)
        return 1;
    options->SetAlphabetisch(dialog.GetAlphabetisch());
    options->SetZahlen(dialog.GetZahlen());
    options->SetText_vor(dialog.GetText_vor());
    options->SetVon(dialog.GetVon());
    options->SetBis(dialog.GetBis());
    options->SetText_nach(dialog.GetText_nach());
    options->SetMonatsnamen(dialog.GetMonatsnamen());
    return 1;
}
