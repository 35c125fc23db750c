/*
 * Edits a web session, with a combo box that suggests known web users and also takes free text.
 * The fields pass through members and reach the session in StoreToEntry, but a picked user, and
 * the user text when its field loses the focus, go to the session at once. The list is filled
 * while the layout is built and filled again as the user types. Both fillings leave no row
 * selected and reset m_LastUserIndex to -1, which TakeOverUserPick relies on to notice the next
 * pick.
 */
#include "projects/CWebSession_Dialog.h"

#include "files/CUniqueStr.h"
#include "folders/FormControls.h"
#include "platform/RegisteredMessage.h"
#include "projects/CWebSession.h"
#include "projects/CWebUser.h"
#include "text/SmallText.h"
#include "tree/CTreeDocument.h"
#include "tree/CspInitReferences.h"
#include "tree/FormViewFactory.h"
#include "tree/TreeRequests.h"
#include "ui/CDateTimeEdit.h"
#include "ui/CGridLayout.h"
#include "ui/CLayoutControl.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/CTransparentStatic.h"
#include "ui/DataExchange.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include <atomic>
#include <memory>

namespace {

CRuntimeClass g_FormClass{"CWebSession_Dialog", 0, 0xFFFF, nullptr, nullptr};

// The variable exists for its initialiser, which registers the factory at program start.
[[maybe_unused]] const bool g_FactoryRegistered = [] {
    RegisterFormViewFactory(&g_FormClass, [](QWidget* parent) { return new CWebSession_Dialog(parent); });
    return true;
}();

std::atomic<bool> g_Sizing{false};

} // namespace

CRuntimeClass* WebSessionFormClass()
{
    return &g_FormClass;
}

CRuntimeClass* CWebSession::GetFormClass()
{
    return WebSessionFormClass();
}

CWebUserComboBox::CWebUserComboBox(QWidget* parent) : QComboBox(parent)
{
    // Must come before any use of lineEdit(), which is null for a combo box that is not editable;
    // the form connects to it right after creation.
    setEditable(true);
    // Otherwise pressing Return would add the typed text to the list as a new row.
    setInsertPolicy(QComboBox::NoInsert);
    setFocusPolicy(Qt::StrongFocus);
}

void CWebUserComboBox::showPopup()
{
    // Runs before the popup opens, so rows that the handler adds are already shown.
    if (m_DropDown)
        m_DropDown();
    QComboBox::showPopup();
}

CWebSession_Dialog::CWebSession_Dialog(QWidget* parent)
    : CWebFormView(Kind{TemplateId, TitleId, "FormCWebSession.htm"}, parent)
{
    CTransparentStatic::CreateText(this, IDC_DOKUMENT_LABEL, "Dokument", true);
    m_DokumentEdit = FormControl(new CNotifyChangeEdit(this), IDC_DOKUMENT);
    CTransparentStatic::CreateText(this, IDC_SESSIONKENNUNG_LABEL, "Sessionkennung", true);
    m_SessionkennungEdit = FormControl(new CNotifyChangeEdit(this), IDC_SESSIONKENNUNG);
    CTransparentStatic::CreateText(this, IDC_BENUTZER_LABEL, "Benutzer");
    m_UserCombo = FormControl(new CWebUserComboBox(this), IDC_BENUTZER);
    m_UserCombo->SetDropDownHandler([this] { OnUserDropDown(); });
    // textEdited is sent for typing only, not for text set by code, so the setEditText calls below
    // do not start another rebuild.
    QObject::connect(m_UserCombo->lineEdit(), &QLineEdit::textEdited, this, [this] { OnUserEditChange(); });
    QObject::connect(m_UserCombo, &QComboBox::activated, this, [this] { TakeOverUserPick(); });
    m_UserCombo->lineEdit()->installEventFilter(this);
    CTransparentStatic::CreateText(this, IDC_LETZTERZUGRIFF_LABEL, "Letzter Zugriff");
    m_LetzterZugriffEdit = FormControl(new CDateTimeEdit(this), IDC_LETZTERZUGRIFF);
}

CWebSession_Dialog::~CWebSession_Dialog()
{
    // The line edit is a child widget and outlives this destructor; without the filter its late
    // focus events no longer reach a form that is being torn down.
    if (m_UserCombo && m_UserCombo->lineEdit())
        m_UserCombo->lineEdit()->removeEventFilter(this);
}

void CWebSession_Dialog::SetEntry(CTreeEntry* entry)
{
    // Null for an entry of another class; the methods that use the session check for this first.
    m_Session = dynamic_cast<CWebSession*>(entry);
    CWebFormView::SetEntry(entry);
}

void CWebSession_Dialog::LoadFromEntry()
{
    if (!IsValidPointer(m_Session))
        return;
    m_Dokument = m_Session->GetDokument();
    m_Sessionkennung = m_Session->GetSessionkennung();
    m_Benutzer = m_Session->GetBenutzer();
    m_LetzterZugriff = m_Session->GetLetzterZugriff();
}

void CWebSession_Dialog::StoreToEntry()
{
    CWebSession* session = m_Session;
    if (!IsValidPointer(session))
        return;
    if (m_Dokument != session->GetDokument()) {
        SetEntryChanged(1);
        session->SetDokument(m_Dokument);
    }
    if (m_Sessionkennung != session->GetSessionkennung()) {
        SetEntryChanged(1);
        session->SetSessionkennung(m_Sessionkennung);
    }
    if (m_Benutzer != session->GetBenutzer()) {
        SetEntryChanged(1);
        session->SetBenutzer(m_Benutzer);
        // The old link belongs to the old name. Emptying it lets the next lookup start from the
        // new one.
        session->SetUserReference(nullptr);
    }
    const COleDateTime stored = session->GetLetzterZugriff();
    // The status is compared too, so a date that turns from valid to invalid counts as changed
    // even if the values are equal.
    if (m_LetzterZugriff.GetStatus() != stored.GetStatus() || m_LetzterZugriff != stored) {
        SetEntryChanged(1);
        session->SetLetzterZugriff(m_LetzterZugriff);
    }
    if (GetEntryChanged())
        FormHook();
}

void CWebSession_Dialog::SetEditable(bool editable)
{
    m_DokumentEdit->SetReadOnly(!editable);
    m_SessionkennungEdit->SetReadOnly(!editable);
    m_LetzterZugriffEdit->SetReadOnly(!editable);
    // A combo box has no read-only state, so it is disabled as a whole.
    m_UserCombo->setEnabled(editable);
}

void CWebSession_Dialog::ExchangeControls(CDataExchange* dx)
{
    DDX_TextIfEmpty(dx, IDC_DOKUMENT, m_Dokument);
    DDX_TextIfEmpty(dx, IDC_SESSIONKENNUNG, m_Sessionkennung);
    DDX_Text(dx, IDC_BENUTZER, m_Benutzer);
    DDX_DateTime(dx, IDC_LETZTERZUGRIFF, m_LetzterZugriff);
}

BOOL CWebSession_Dialog::OnCommand(UINT id, LPARAM lParam)
{
    // A pick still waiting is taken over before the base class handles the command.
    TakeOverUserPick();
    return CWebFormView::OnCommand(id, lParam);
}

void CWebSession_Dialog::TakeOverUserPick()
{
    if (!m_UserCombo)
        return;
    const int index = m_UserCombo->currentIndex();
    // Both the activated signal and OnCommand lead here, and this test lets one pick through once.
    // After a filling the last index is -1; picking row 2 stores 2 and goes on, and the next call
    // sees 2 again and returns.
    if (index == m_LastUserIndex)
        return;
    m_LastUserIndex = index;
    if (index < 0 || !IsValidPointer(m_Session))
        return;
    // The field already shows the picked text here: whether the pick is new is told by the session.
    const CString picked(m_UserCombo->itemText(index));
    if (picked == m_Session->GetBenutzer())
        return;
    m_UserCombo->setEditText(picked.q());
    m_Benutzer = picked;
    SetEntryChanged(1);
    // Cloned before SetBenutzer, so that observers get the session with its old user beside the
    // changed one. The clone is freed right after the call, so observers must not keep the
    // pointer.
    std::unique_ptr<CTreeEntry> copy(m_Session->CloneForCopy());
    m_Session->SetBenutzer(m_Benutzer);
    m_Session->NotifyObservers(copy.get());
    copy.reset();
    if (QWidget* parent = parentWidget())
        PostCommand(parent, RegisterWindowMessage("DEVOREVOREDUREDAZER"));
    m_Session->SendModifyHintFromView(this);
}

void CWebSession_Dialog::FillUserList()
{
    if (m_UserCombo->lineEdit())
        m_UserCombo->lineEdit()->deselect();
    if (!IsValidPointer(m_Session))
        return;
    CTreeDocument* document = m_Session->GetRootDocument();
    if (!document)
        return;
    CspInitReferences visitor;
    // CWebSession::Accept does nothing of its own in mode 4, so collecting the users leaves the
    // sessions' links alone.
    visitor.SetMode(4);
    visitor.SetKindFilter(visitor.GetWebUsers()->GetKind());
    document->Accept(&visitor);
    CUniqueStr seen;
    // Adding the first row to an empty combo box selects it and replaces the text, so the text is
    // kept here and put back at the end.
    const QString typed = m_UserCombo->currentText();
    const QSignalBlocker blocker(m_UserCombo);
    for (int index = 0; index < visitor.GetWebUsers()->GetSize(); ++index) {
        CWebUser* user = visitor.GetWebUsers()->GetAt(index);
        if (!user)
            continue;
        CString name = user->GetBezeichnung();
        name.Trim();
        // Names are compared after trimming: "anna" and " anna " give one row.
        if (seen.Contains(name))
            continue;
        seen.Add(name);
        m_UserCombo->addItem(name.q());
    }
    // Nothing is picked yet: a later pick of the first name is taken over.
    m_UserCombo->setCurrentIndex(-1);
    m_LastUserIndex = -1;
    m_UserCombo->setEditText(typed);
}

void CWebSession_Dialog::OnUserEditChange()
{
    if (!IsValidPointer(m_Session))
        return;
    CStringArray names;
    CTopReferenzCombobox request(CWebUser::ReferenceKind, &names);
    // The request travels from the session up the tree and gathers the names in the array, which
    // is read below.
    m_Session->AcceptToTop(&request);
    QLineEdit* edit = m_UserCombo->lineEdit();
    const QString typed = m_UserCombo->currentText();
    // Setting the text moves the cursor to the end; without putting it back, typing in the middle
    // of a name would jump there after each letter.
    const int cursor = edit ? edit->cursorPosition() : 0;
    const QSignalBlocker blocker(m_UserCombo);
    // Going from the last row to the first keeps the remaining indexes valid.
    for (int index = m_UserCombo->count() - 1; index >= 0; --index)
        m_UserCombo->removeItem(index);
    CUniqueStr seen;
    for (const CString& name : names) {
        if (seen.Contains(name))
            continue;
        seen.Add(name);
        // Keeps names that contain the typed text in either case: "ann" keeps "Anna" and "Hanna"
        // and drops "Bert". An empty field keeps every name.
        if (typed.isEmpty() || ContainsNoCase(name, CString(typed)))
            m_UserCombo->addItem(name.q());
    }
    m_UserCombo->setCurrentIndex(-1);
    m_LastUserIndex = -1;
    m_UserCombo->setEditText(typed);
    if (edit)
        edit->setCursorPosition(cursor);
}

void CWebSession_Dialog::OnUserDropDown()
{
    // An empty field gets the full list before it opens; otherwise the list stays as the last
    // filling left it.
    if (m_UserCombo->currentText().isEmpty())
        OnUserEditChange();
}

void CWebSession_Dialog::OnUserKillFocus()
{
    if (!IsValidPointer(m_Session))
        return;
    m_Session->SetBenutzer(CString(m_UserCombo->currentText()));
    // The link is emptied even when the text is the same; a later lookup finds the user again by
    // name.
    m_Session->SetUserReference(nullptr);
}

bool CWebSession_Dialog::eventFilter(QObject* watched, QEvent* event)
{
    // Opening a popup also takes the focus from the field, but the user has not finished there, so
    // that case is left out.
    if (m_UserCombo && watched == m_UserCombo->lineEdit() && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        OnUserKillFocus();
    return CWebFormView::eventFilter(watched, event);
}

void CWebSession_Dialog::AddRows(CGridLayout& grid)
{
    // Runs inside the first initial update, so the session must be bound by then; without one the
    // list stays empty.
    FillUserList();
    AddRow(grid, IDC_DOKUMENT_LABEL, new CLayoutWnd(m_DokumentEdit, 140, 9999, 20, 20));
    AddRow(grid, IDC_SESSIONKENNUNG_LABEL, new CLayoutWnd(m_SessionkennungEdit, 140, 9999, 20, 20));
    AddRow(grid, IDC_BENUTZER_LABEL, new CLayoutComboBoxWnd(m_UserCombo, 60, 350, 20, 20));
    AddRow(grid, IDC_LETZTERZUGRIFF_LABEL, new CLayoutWnd(m_LetzterZugriffEdit, 60, 140, 20, 20));
}

std::atomic<bool>& CWebSession_Dialog::SizingFlag()
{
    return g_Sizing;
}
