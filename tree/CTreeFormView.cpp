/*
 * Moves data between the controls of a form and the tree entry it shows, and keeps the two in step
 * when other views report changes. UpdateData runs the exchange with the controls, ExchangeData
 * adds the storing into the entry, and OnUpdate decides for each hint whether to reload, to store
 * or to do nothing. Two flags, set for the length of a scope, stop these paths from running into
 * each other. Recalculation is asked for by a registered command, which is posted on to a window
 * or the application, or by a job that calls the form directly.
 */
#include "tree/CTreeFormView.h"

#include "platform/RegisteredMessage.h"
#include "text/NumberText.h"
#include "tree/CJobList.h"
#include "tree/CToTop.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"
#include "tree/CTreeModify.h"
#include "tree/TreeEntryHooks.h"
#include "tree/TreeHintNumbers.h"
#include "ui/CAbstractLayout.h"
#include "ui/CDataExchange.h"

#include <QCoreApplication>
#include <QResizeEvent>

namespace {

// Registered on first use and then kept. The number is given out at run time, so it can't be a
// case label and is compared with if.
UINT RecalculateCommand()
{
    static const UINT command = RegisterWindowMessage("DEVOREVOREDUREDAZER");
    return command;
}

UINT ChangedCommand()
{
    static const UINT command = RegisterWindowMessage("DUDEROVIDERAR");
    return command;
}

// Sets the flag for one scope and then restores the former value instead of 0. A nested scope that
// finds 1 leaves 1 behind, so the outer one stays in force, also when an exception ends the inner
// one.
class FlagScope
{
public:
    explicit FlagScope(int& flag) : m_Flag(flag), m_Previous(flag) { m_Flag = 1; }
    ~FlagScope() { m_Flag = m_Previous; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    int& m_Flag;
    int m_Previous;
};

} // namespace

// Signals from slots other than the view's own are ignored.
void CTreeFormView::I_SignalHandler::OnSignal(CSlot* slot, CSignalParameter* parameter)
{
    if (m_View && IsSameSlot(slot, m_View->GetSlot()))
        m_View->OnSlotSignal(parameter);
}

CTreeFormView::CTreeFormView(UINT templateId, QWidget* parent)
    : QWidget(parent), m_SignalHandler(this), m_TemplateId(templateId)
{
}

CTreeFormView::~CTreeFormView()
{
    // A waiting job would call back into this form, so jobs of that name are removed with it.
    GetJobList().RemoveByName(CJobRecalculateTreeFormView::JobName());
}

// Registered interfaces come first, so one under the same id replaces the built-in signal handler.
// That handler is a member of the form and must not be deleted by the caller; CreateInterface
// makes a separate object instead.
CInterface* CTreeFormView::GetInterface(int id)
{
    if (CInterface* found = m_Interfaces.Get(id))
        return found;
    if (id == CAbstractLayout::SignalHandlerInterfaceId()) {
        m_SignalHandler.SetView(this);
        return &m_SignalHandler;
    }
    return nullptr;
}

CInterface* CTreeFormView::CreateInterface(int id)
{
    if (id == CAbstractLayout::SignalHandlerInterfaceId())
        return new I_SignalHandler(this);
    return nullptr;
}

int CTreeFormView::RemoveInterface(const CString& name, bool deleteIt)
{
    return m_Interfaces.Remove(name, deleteIt);
}

int CTreeFormView::RemoveInterfaceObject(CInterface* object)
{
    return m_Interfaces.RemoveObject(object);
}

void CTreeFormView::GetInterfaceNames(CStringArray& names)
{
    m_Interfaces.AddNames(names);
}

void CTreeFormView::ForEachInterface(const std::function<void(const CString&, CInterface*)>& function)
{
    m_Interfaces.ForEach(function);
}

void CTreeFormView::RecalcLayout()
{
    OnSize(0, width(), height());
}

BOOL CTreeFormView::ExchangeData(bool save)
{
    // A nested call, for instance from a control that reports a change while it is being filled,
    // counts as done and doesn't start a second exchange.
    if (m_Exchanging)
        return TRUE;
    if (!IsValidPointer(m_Entry))
        return FALSE;
    FlagScope exchanging(m_Exchanging);
    if (!save)
        return UpdateData(FALSE);
    const BOOL result = UpdateData(TRUE);
    StoreToEntry();
    return result;
}

void CTreeFormView::SaveToEntry()
{
    if (!IsValidPointer(m_Entry))
        return;
    LoadFromEntry();
    ExchangeData(true);
}

// A failed exchange arrives as CDataExchangeFailure and becomes FALSE; other exceptions pass
// through. The flag is set meanwhile, which makes OnUpdate ignore hints.
BOOL CTreeFormView::UpdateData(BOOL saveAndValidate)
{
    FlagScope exchange(m_InFrameworkExchange);
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CDataExchangeFailure&) {
        return FALSE;
    }
    return TRUE;
}

// The request starts at the shown entry itself and climbs from there. Without a valid entry the
// result is 0.
int CTreeFormView::SendRequest(CToTop* request)
{
    if (!IsValidPointer(m_Entry))
        return 0;
    return m_Entry->AcceptToTop(request);
}

CTreeDocument* CTreeFormView::GetEntryDocument()
{
    return IsValidPointer(m_Entry) ? FindTreeDocument(m_Entry) : nullptr;
}

void CTreeFormView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject)
{
    // A hint that arrives while the form exchanges its own data would reload what is being stored.
    if (m_InFrameworkExchange)
        return;
    auto* modify = hint == HINT_MODIFY ? dynamic_cast<CTreeModify*>(hintObject) : nullptr;
    if (hint == HINT_MODIFY) {
        // The form that caused the change already shows it, and a reload would overwrite what is
        // being typed.
        if (modify && modify->GetOriginView() == this)
            return;
        if (IsValidPointer(m_Entry)) {
            LoadFromEntry();
            UpdateData(FALSE);
        }
    }
    // Comes after the reload on purpose of order: a form that is itself the sender still reloads
    // on HINT_MODIFY, but doesn't store.
    if (sender == this)
        return;
    if (hint == HINT_MODIFY) {
        // Any modify hint reloads the form, but only one about the shown entry goes on to
        // SaveToEntry.
        if (!modify || modify->GetEntry() != GetShownEntry())
            return;
        SaveToEntry();
        return;
    }
    if (hint == HINT_ROOT_REPLACED)
        return;
    SaveToEntry();
}

// The two registered commands are not carried out here but posted, with this form as parameter, to
// the notify window or, without one, to the application. Other commands go to OnCmdMsg.
BOOL CTreeFormView::OnCommand(UINT id, LPARAM /*lParam*/)
{
    if (id == RecalculateCommand() || id == ChangedCommand()) {
        if (id == RecalculateCommand())
            GetJobList().PostponeSaveTmpDocumentJobs();
        QObject* receiver =
            m_NotifyWindow ? static_cast<QObject*>(m_NotifyWindow) : QCoreApplication::instance();
        PostCommand(receiver, id, reinterpret_cast<LPARAM>(this));
        return TRUE;
    }
    return OnCmdMsg(id);
}

BOOL CTreeFormView::OnCmdMsg(UINT id)
{
    if (id == RecalculateCommand()) {
        RecalculateForm();
        return TRUE;
    }
    return FALSE;
}

void CTreeFormView::OnInitialUpdate()
{
    UpdateData(FALSE);
}

void CTreeFormView::StartRecalculateJob()
{
    // Removing the waiting job first means that repeated requests end in one recalculation,
    // counted from the last request.
    GetJobList().RemoveByName(CJobRecalculateTreeFormView::JobName());
    auto* job = new CJobRecalculateTreeFormView(this);
    job->Start();
}

// Commands that were posted to the form arrive here as events. They count as handled whatever
// OnCommand answers.
bool CTreeFormView::event(QEvent* event)
{
    if (auto* message = dynamic_cast<CMessageEvent*>(event)) {
        if (message->Message() == WM_COMMAND) {
            OnCommand(message->Command(), message->LParam());
            return true;
        }
    }
    return QWidget::event(event);
}

void CTreeFormView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    OnSize(0, event->size().width(), event->size().height());
}

void CJobRecalculateTreeFormView::Run()
{
    if (m_View)
        m_View->RecalculateForm();
    // Also reached without a view, so the job is finished in either case.
    SetDone(1);
}
