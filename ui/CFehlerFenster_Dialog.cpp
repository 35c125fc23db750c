/*
 * Shows an error text in a modal window that can close itself after a countdown. ShowErrorWindow
 * fills a record and passes it to EditErrorRecord, which turns to an installed answerer first,
 * then to the message box answerer, and opens the dialog only when neither is set. The dialog
 * copies time and text into its members but reads title and countdown from the record at the
 * ticks, so the record must outlive it. The answerer and the timer period are shared by all error
 * windows.
 */
#include "ui/CFehlerFenster_Dialog.h"

#include "files/DateText.h"
#include "text/NumberText.h"
#include "text/ResourceText.h"
#include "ui/CDataExchange.h"
#include "ui/CGridLayout.h"
#include "ui/CLayoutControl.h"
#include "ui/CLayoutLayout.h"
#include "ui/CLayoutSpace.h"
#include "ui/CMemoEdit.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/CTransparentStatic.h"
#include "ui/DataExchange.h"
#include "ui/DialogFont.h"
#include "ui/DialogPlacement.h"
#include "ui/WindowFunctions.h"
#include "platform/MessageBox.h"

#include <QPushButton>
#include <QTimer>

#include <atomic>

namespace {

std::atomic_flag g_sizeBusy = ATOMIC_FLAG_INIT;
// Read when a dialog starts its timer; a later change does not reach a timer that is already
// running.
int g_timerPeriod = 1000;

ErrorWindowAnswerer& Answerer()
{
    // Built on first use, so even a call during static initialisation finds it ready.
    static ErrorWindowAnswerer answerer;
    return answerer;
}

} // namespace

int ShowErrorWindow(const CString& message, const CString& caption, int autoClose)
{
    CFehlerFenster record;
    if (!message.IsEmpty()) {
        record.SetAutoClose(autoClose);
        record.SetDescription(message);
        record.SetCaption(caption);
    } else {
        record.SetDescription(caption);
        record.SetCaption(CString());
        record.SetAutoClose(0);
    }
    record.SetCountdown(5);
    const COleDateTime now = COleDateTime::GetCurrentTime();
    record.SetTimeText(FormatDate(now) + " " + FormatTime(now));
    EditErrorRecord(&record);
    return 1;
}

bool EditErrorRecord(CFehlerFenster* record)
{
    // Comes first, so no widget is made while an answerer is set. The answerer gets the caller's
    // record itself and may change it; without a record it gets an empty one that is dropped
    // afterwards.
    if (Answerer()) {
        CFehlerFenster empty;
        return Answerer()(record ? *record : empty);
    }
    if (MessageBoxAnswererInstalled()) {
        // Where message boxes are answered without the user, the error window is answered the same way.
        CFehlerFenster empty;
        const CFehlerFenster& shown = record ? *record : empty;
        return ShowMessageBox(shown.GetDescription(), shown.GetCaption(), MB_OKCANCEL) == IDOK;
    }
    CFehlerFenster_Dialog dialog(nullptr);
    dialog.SetRecord(record);
    dialog.Create(CFehlerFenster_Dialog::IDD, nullptr);
    if (dialog.DoModal() != IDOK)
        return false;
    // Only time and text need copying back; the countdown was lowered in the record itself by
    // OnTimer.
    if (record) {
        record->SetTimeText(dialog.GetTimeText());
        record->SetDescription(dialog.GetDescription());
    }
    return true;
}

ErrorWindowAnswerer SetErrorWindowAnswerer(ErrorWindowAnswerer answerer)
{
    // The slot is assigned right after the move, because a moved-from std::function has an
    // unspecified value. With the old answerer in hand a caller can put it back later.
    ErrorWindowAnswerer previous = std::move(Answerer());
    Answerer() = std::move(answerer);
    return previous;
}

void CFehlerFenster_Dialog::SetTimerPeriod(int milliseconds)
{
    g_timerPeriod = milliseconds;
}

int CFehlerFenster_Dialog::GetTimerPeriod()
{
    return g_timerPeriod;
}

CFehlerFenster_Dialog::CFehlerFenster_Dialog(QWidget* parent) : CGDialogEx(IDD, parent)
{
    setWindowTitle("Fehlermeldung");
}

CFehlerFenster_Dialog::~CFehlerFenster_Dialog()
{
    if (m_Timer)
        m_Timer->stop();
}

void CFehlerFenster_Dialog::InitValues()
{
    if (!m_Record)
        return;
    m_TimeText = m_Record->GetTimeText();
    m_Description = m_Record->GetDescription();
}

BOOL CFehlerFenster_Dialog::OnInitDialog()
{
    InitValues();

    m_TimeLabel = new CTransparentStatic(this);
    m_TimeLabel->setText("Zeit");
    SetDlgCtrlID(m_TimeLabel, IDC_ZEIT_LABEL);
    m_TimeEdit = new CNotifyChangeEdit(this);
    SetDlgCtrlID(m_TimeEdit, IDC_ZEIT);
    m_DescriptionLabel = new CTransparentStatic(this);
    m_DescriptionLabel->setText("Beschreibung");
    SetDlgCtrlID(m_DescriptionLabel, IDC_BESCHREIBUNG_LABEL);
    m_DescriptionEdit = new CMemoEdit(this);
    SetDlgCtrlID(m_DescriptionEdit, IDC_BESCHREIBUNG);
    m_CancelButton = new QPushButton("Abbrechen", this);
    SetDlgCtrlID(m_CancelButton, IDC_ABBRECHEN);
    m_OkButton = new QPushButton("Ok", this);
    SetDlgCtrlID(m_OkButton, IDC_OK);
    // In a QDialog push buttons are auto-default unless told otherwise, and the Enter key could
    // then press one of them.
    for (QPushButton* button : {m_CancelButton, m_OkButton})
        button->setAutoDefault(false);

    m_Layout.SetMargins(8, 8, 8, 8);
    auto* grid = new CGridLayout;
    grid->AddItem(new CLayoutDialogId(IDC_ZEIT_LABEL, 140, 140, 20, 20, 0, 1.0, 1.0));
    grid->AddItem(new CLayoutWnd(m_TimeEdit, 80, 9999, 18, 18, 0, 1.0, 1.0));
    grid->NewRow();
    grid->AddItem(new CLayoutDialogId(IDC_BESCHREIBUNG_LABEL, 140, 140, 20, 20, 0, 1.0, 1.0));
    grid->AddItem(new CLayoutWnd(m_DescriptionEdit, 80, 9999, 40, 40, 0, 1.0, 1.0));
    grid->NewRow();
    // The fonts are set by control id, so this has to follow the SetDlgCtrlID calls.
    for (int id : {IDC_ZEIT_LABEL, IDC_ZEIT, IDC_BESCHREIBUNG_LABEL, IDC_BESCHREIBUNG})
        SetDlgItemScaledFont(this, id, false);
    m_Layout.AddItem(new CLayoutLayout(grid));

    auto* buttons = new CHorizontalLayout;
    buttons->SetMargins(8, 8, 8, 8);
    buttons->AddItem(new CLayoutStretch);
    buttons->AddItem(new CLayoutDialogId(IDC_ABBRECHEN, 80, 120, 18, 18, 0, 1.0, 1.0));
    buttons->AddItem(new CLayoutDialogId(IDC_OK, 80, 120, 18, 18, 0, 1.0, 1.0));
    const CString cancelTip = LoadResString(19157);
    const CString okTip = LoadResString(19158);
    if (!cancelTip.IsEmpty())
        m_CancelButton->setToolTip(cancelTip);
    if (!okTip.IsEmpty())
        m_OkButton->setToolTip(okTip);
    SetDlgItemScaledFont(this, IDC_ABBRECHEN, false);
    SetDlgItemScaledFont(this, IDC_OK, false);
    m_Layout.AddItem(new CLayoutLayout(buttons));

    connect(m_OkButton, &QPushButton::clicked, this, [this] { OnOkButton(); });
    connect(m_CancelButton, &QPushButton::clicked, this, [this] { OnCancel(); });

    m_Timer = new QTimer(this);
    connect(m_Timer, &QTimer::timeout, this, [this] { OnTimer(); });
    // The first tick comes one period from now; until then the window keeps the title from the
    // constructor.
    m_Timer->start(g_timerPeriod);

    CGDialogEx::OnInitDialog();

    // The relayout that the data exchange posted gives the window its opening size.
    PlaceOverMainWindow(this);
    m_Sizer.SetInitialised();
    return TRUE;
}

void CFehlerFenster_Dialog::DoDataExchange(CDataExchange* dx)
{
    OnCommand(ID_DIALOG_RELAYOUT);
    DDX_Text(dx, IDC_ZEIT, m_TimeText);
    DDX_Text(dx, IDC_BESCHREIBUNG, m_Description);
}

void CFehlerFenster_Dialog::OnSize(UINT type, int cx, int cy)
{
    m_Sizer.OnSize(this, &m_Layout, g_sizeBusy, type, cx, cy);
}

void CFehlerFenster_Dialog::OnTimer()
{
    if (!m_Record)
        return;
    // Without auto-close the countdown is left alone and a tick only puts the caption into the
    // title.
    if (!m_Record->GetAutoClose()) {
        setWindowTitle(m_Record->GetCaption());
        return;
    }
    // Tested before the count is lowered: from 5, six ticks show 5, 4, 3, 2, 1 and 0 and leave -1,
    // and the seventh stops the timer and closes the window.
    if (m_Record->GetCountdown() < 0) {
        m_Timer->stop();
        // Runs through OnCmdMsg to OnOK, so the fields are saved as they are after a click on Ok.
        OnCommand(IDOK);
        return;
    }
    setWindowTitle(IntStr(m_Record->GetCountdown(), 2) + " " + m_Record->GetCaption());
    m_Record->SetCountdown(m_Record->GetCountdown() - 1);
}

void CFehlerFenster_Dialog::OnOkButton()
{
    // Stopped before saving, so that the countdown no longer runs if a value does not pass and
    // OnOK leaves the window open.
    if (m_Timer)
        m_Timer->stop();
    OnOK();
}
