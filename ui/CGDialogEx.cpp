/*
 * Ties together the building, data exchange, commands and sizing of a dialog around one loop in
 * DoModal. On the first run the derived class builds its controls, and a size message is delivered
 * before the window shows. Commands pass from event through OnCommand to OnCmdMsg, which picks
 * OnOK or OnCancel; both end in EndDialog, whose hide() ends the loop. Sizes reach OnSize as
 * SizeMessage events or from resizeEvent.
 */
#include "ui/CGDialogEx.h"

#include "files/MessagePump.h"
#include "platform/RegisteredMessage.h"
#include "ui/CDataExchange.h"
#include "ui/WindowFunctions.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QResizeEvent>
#include <QWindow>

namespace {

// Carries a size through Qt's event system. Qt deletes the posted ones, while SendSizeMessage
// keeps its own on the stack.
class SizeMessage : public QEvent
{
public:
    SizeMessage(UINT type, int cx, int cy) : QEvent(CGDialogEx::SizeMessageType()), type(type), cx(cx), cy(cy)
    {
    }
    UINT type;
    int cx;
    int cy;
};

} // namespace

// The id is not stored here, so Create must run before DoModal. QDialog gets no parent, so the
// given widget neither owns nor deletes the dialog.
CGDialogEx::CGDialogEx(UINT /*templateId*/, QWidget* parent) : QDialog(nullptr), m_ParentWindow(parent) {}

CGDialogEx::~CGDialogEx() = default;

QEvent::Type CGDialogEx::SizeMessageType()
{
    // registerEventType hands out a new number at each call, so the first one is kept.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

BOOL CGDialogEx::Create(UINT templateId, QWidget* parent)
{
    m_TemplateId = static_cast<WORD>(templateId);
    m_ParentWindow = parent;
    return TRUE;
}

INT_PTR CGDialogEx::DoModal()
{
    if (m_TemplateId == 0)
        return -1;
    if (!m_Initialised) {
        m_Initialised = true;
        OnInitDialog();
    } else {
        UpdateData(FALSE);
    }
    InitValues();
    SendSizeMessage(SIZE_RESTORED, width(), height());

    // Messages handled in the loop can delete the dialog or the main window, so both are watched,
    // and no member is touched once self is null.
    QPointer<CGDialogEx> self(this);
    QPointer<QWidget> mainWindow(GetMainWindow());
    m_RunningModal = true;
    // The dialog is a window of its own; the window manager still keeps it above its owner.
    QWidget* owner = m_ParentWindow ? m_ParentWindow->window() : mainWindow.data();
    if (owner && owner->windowHandle()) {
        // Makes Qt create the native window, without which windowHandle() can still be null before
        // show().
        winId();
        if (windowHandle())
            windowHandle()->setTransientParent(owner->windowHandle());
    }
    show();
    if (mainWindow)
        mainWindow->setEnabled(false);
    setEnabled(true);
    // The program's pump; waiting for the next message instead of spinning keeps the processor free
    // while the dialog shows. Hiding the dialog always happens inside a message, so the loop sees it.
    while (self && isVisible()) {
        PumpPendingMessages();
        // The pump may just have hidden or deleted the dialog; waiting for one more message would
        // then hold up the return.
        if (self && isVisible())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    // Done before self is tested, so the main window is enabled again even if the dialog was
    // deleted.
    if (mainWindow)
        mainWindow->setEnabled(true);
    if (!self)
        return 0;
    m_RunningModal = false;
    return m_Result;
}

void CGDialogEx::OnOK()
{
    m_Result = IDOK;
    // A value that does not pass keeps the dialog open.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CGDialogEx::OnCancel()
{
    m_Result = IDCANCEL;
    EndDialog(IDCANCEL);
}

void CGDialogEx::EndDialog(int result)
{
    // Sets only QDialog's own result; DoModal answers m_Result, which OnOK and OnCancel set before
    // they call this.
    setResult(result);
    hide();
}

BOOL CGDialogEx::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CGDialogEx::DoDataExchange(CDataExchange* /*dx*/) {}

BOOL CGDialogEx::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CDataExchangeFailure&) {
        return FALSE;
    }
    return TRUE;
}

BOOL CGDialogEx::OnCommand(UINT id)
{
    if (id == ID_DIALOG_RELAYOUT)
        PostSizeMessage(SIZE_RESTORED, 0, 0);
    return OnCmdMsg(id);
}

BOOL CGDialogEx::OnCmdMsg(UINT id)
{
    switch (id) {
    case ID_DIALOG_RELAYOUT:
        PostSizeMessage(SIZE_RESTORED, 0, 0);
        return TRUE;
    case IDOK:
        OnOK();
        return TRUE;
    case IDCANCEL:
        OnCancel();
        return TRUE;
    default:
        return FALSE;
    }
}

void CGDialogEx::OnSize(UINT /*type*/, int /*cx*/, int /*cy*/) {}

void CGDialogEx::PostSizeMessage(UINT type, int cx, int cy)
{
    QCoreApplication::postEvent(this, new SizeMessage(type, cx, cy));
}

void CGDialogEx::SendSizeMessage(UINT type, int cx, int cy)
{
    SizeMessage message(type, cx, cy);
    QCoreApplication::sendEvent(this, &message);
}

QWidget* CGDialogEx::GetDlgItem(int controlId) const
{
    return ::GetDlgItem(this, controlId);
}

bool CGDialogEx::event(QEvent* event)
{
    if (event->type() == SizeMessageType()) {
        // The registered type is used by SizeMessage alone, which makes the cast valid.
        const auto* message = static_cast<SizeMessage*>(event);
        OnSize(message->type, message->cx, message->cy);
        return true;
    }
    if (auto* message = dynamic_cast<CMessageEvent*>(event)) {
        if (message->Message() == WM_COMMAND) {
            OnCommand(message->Command());
            return true;
        }
    }
    return QDialog::event(event);
}

void CGDialogEx::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Qt announces the size of a window that is about to show as well; the program's dialogs hear of
    // sizes only while they show, as the user drags them.
    if (isVisible())
        OnSize(isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED, event->size().width(), event->size().height());
}

void CGDialogEx::accept()
{
    // QDialog's own accept would hide the dialog without saving the controls.
    OnOK();
}

void CGDialogEx::reject()
{
    OnCancel();
}
