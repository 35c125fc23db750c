/*
 * Lets the user pick a scanner interface in a modal dialog and shows that the program is busy
 * while devices are queried. The constructor builds the whole dialog, sized from a font and with
 * its controls at fixed positions. A click passes the button's command id to OnCommand, which
 * stores the kind and closes the dialog, so the caller reads the answer from GetChosenKind
 * afterwards. AskScannerDevices works without the dialog and runs the caller's query under a busy
 * cursor and a status text.
 */
#include "app/CScannerInterfaceDialog.h"

#include "ui/DialogFont.h"
#include "ui/WindowFunctions.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int DialogWidthUnits = 240;
constexpr int DialogHeightUnits = 124;

void Place(QWidget* control, int left, int top, int right, int bottom)
{
    control->setGeometry(left, top, right - left, bottom - top);
}

} // namespace

QSize ScannerInterfaceDialogSize(const QFont& font)
{
    const QFontMetrics metrics(font);
    // The average width of the letters, as the dialog base units are measured.
    const QString letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // Dividing the width of 52 letters by 26 gives twice the average, and adding 1 before halving
    // rounds it. A text 364 pixels wide gives 14, then 15 / 2 = 7, and so a dialog width of 240 *
    // 7 / 4 = 420.
    const int baseX = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    const int baseY = metrics.height();
    return QSize(DialogWidthUnits * baseX / 4, DialogHeightUnits * baseY / 8);
}

CScannerInterfaceDialog::CScannerInterfaceDialog(const CString& currentSelection, int preselectedKind,
                                                 QWidget* mainFrame)
    : QDialog(mainFrame), m_strSelection(currentSelection), m_nPreselected(preselectedKind),
      m_pMainFrame(mainFrame)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);
    OnInitDialog();
}

CScannerInterfaceDialog::~CScannerInterfaceDialog()
{
    // Deleting a child widget takes it off its parent's list, so the QWidget destructor does not
    // delete it a second time.
    delete m_pCancel;
    delete m_pTwain64;
    delete m_pTwain32;
    delete m_pWia;
    delete m_pSelection;
    delete m_pPrompt;
}

QPushButton* CScannerInterfaceDialog::Button(int commandId) const
{
    switch (commandId) {
    case 101:
        return m_pTwain64;
    case 102:
        return m_pWia;
    case 103:
        return m_pTwain32;
    case 2:
        return m_pCancel;
    default:
        return nullptr;
    }
}

void CScannerInterfaceDialog::OnInitDialog()
{
    setWindowTitle("Scanner auswählen");
    const QFont font = m_pMainFrame ? m_pMainFrame->font() : QApplication::font();
    setFixedSize(ScannerInterfaceDialogSize(*GetScaledDialogFont(false)));
    const int width = this->width();

    m_pPrompt = new QLabel("Wählen Sie die gewünschte Scannerschnittstelle:", this);
    SetDlgCtrlID(m_pPrompt, 1000);
    Place(m_pPrompt, 16, 14, width - 16, 34);
    m_pSelection = new QLabel(m_strSelection.q(), this);
    SetDlgCtrlID(m_pSelection, 1001);
    Place(m_pSelection, 16, 36, width - 16, 58);

    auto makeButton = [this, width](int id, const char* text, int top, int bottom) {
        auto* button = new QPushButton(QString::fromUtf8(text), this);
        SetDlgCtrlID(button, id);
        button->setFocusPolicy(Qt::StrongFocus);
        button->setAutoDefault(false);
        Place(button, 16, top, width - 16, bottom);
        connect(button, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
        return button;
    };
    m_pWia = makeButton(102, "WIA-Treiber auswählen (Windows Image Acquisition)", 68, 96);
    m_pTwain32 = makeButton(103, "32-Bit TWAIN-Treiber auswählen (für ältere Scanner)", 102, 130);
    m_pTwain64 = makeButton(101, "64-Bit TWAIN-Treiber auswählen (TWAIN 2.x)", 136, 164);
    m_pCancel = makeButton(2, "Abbrechen", 176, 202);
    Place(m_pCancel, width - 112, 176, width - 16, 202);

    // A kind other than WIA or 32-bit TWAIN, ScannerNone included, preselects the 64-bit button.
    QPushButton* preselected = m_nPreselected == ScannerWia       ? m_pWia
                               : m_nPreselected == ScannerTwain32 ? m_pTwain32
                                                                  : m_pTwain64;
    preselected->setDefault(true);
    preselected->setFocus();
    for (QWidget* control : {static_cast<QWidget*>(m_pPrompt), static_cast<QWidget*>(m_pSelection),
                             static_cast<QWidget*>(m_pWia), static_cast<QWidget*>(m_pTwain32),
                             static_cast<QWidget*>(m_pTwain64), static_cast<QWidget*>(m_pCancel)})
        control->setFont(font);
}

void CScannerInterfaceDialog::OnCommand(int commandId)
{
    switch (commandId) {
    case 101:
        // The kind is set before accept(), so code that reacts to the closing dialog already reads
        // the right answer.
        m_nChosenKind = ScannerTwain64;
        accept();
        break;
    case 102:
        m_nChosenKind = ScannerWia;
        accept();
        break;
    case 103:
        m_nChosenKind = ScannerTwain32;
        accept();
        break;
    default:
        reject();
        break;
    }
}

namespace {

const char* const askingText = "Die verfügbaren Scanner werden abgefragt ...";

// Takes the busy cursor away once any window for the user is shown.
class BusyUntilAWindowShows : public QObject
{
public:
    BusyUntilAWindowShows()
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // A filter on the application object sees the events of the widgets in advance, so no
        // window has to be known beforehand.
        qApp->installEventFilter(this);
    }
    ~BusyUntilAWindowShows() override { End(); }
    BusyUntilAWindowShows(const BusyUntilAWindowShows&) = delete;
    BusyUntilAWindowShows& operator=(const BusyUntilAWindowShows&) = delete;

    void End()
    {
        // Override cursors are stacked in Qt, so a second restore would take away one set
        // elsewhere. The flag lets both the event filter and the destructor call End.
        if (!m_Busy)
            return;
        m_Busy = false;
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* widget = qobject_cast<QWidget*>(watched);
            // Tooltips are windows too but ask nothing of the user, so the busy cursor stays on
            // for them.
            if (widget && widget->isWindow() && widget->windowType() != Qt::ToolTip)
                End();
        }
        return false;
    }

private:
    bool m_Busy = true;
};

} // namespace

bool AskScannerDevices(const std::function<void(const CString&)>& showStatus,
                       const std::function<bool()>& ask)
{
    bool chosen = false;
    {
        // The scope of this object ends the busy cursor before the status text is cleared, also
        // when ask() showed no window.
        BusyUntilAWindowShows busy;
        if (showStatus)
            showStatus(CString(askingText));
        chosen = ask();
    }
    if (showStatus)
        showStatus(CString());
    return chosen;
}
