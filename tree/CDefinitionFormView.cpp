/*
 * Runs a form from a table of rows, each describing a control and, where it has a property, how to
 * read and write the entry's value behind it. Values go from the entry to the members to the
 * controls on loading, and back on storing. Members and controls lie in the same order as the
 * rows, so the controls must be created before anything is exchanged. A click on a check box or
 * radio button with a property writes to the entry at once. Counters and flags stop exchanges,
 * notifications and layout passes from re-entering one another.
 */
#include "tree/CDefinitionFormView.h"

#include "files/CScopeGuard.h"
#include "platform/CUserException.h"
#include "platform/RegisteredMessage.h"
#include "resources/StringTable.h"
#include "text/NumberText.h"
#include "tree/CTreeEntry.h"
#include "tree/CTreeModify.h"
#include "tree/CurrentTreeEntry.h"
#include "tree/TreeHintNumbers.h"
#include "ui/CDataExchange.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/CNumEdit.h"
#include "ui/DataExchange.h"
#include "ui/HelpTopic.h"
#include "ui/LayoutGeometry.h"
#include "ui/WindowFunctions.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>
#include <memory>

namespace {

bool IsCheckKind(TemplateKind kind)
{
    return kind == TemplateKind::CheckBox || kind == TemplateKind::RadioButton;
}

// Only edit controls derived from CEditEx are switched; for another control, or null, the call
// does nothing.
void SetWritable(QWidget* control, bool writable)
{
    if (auto* edit = dynamic_cast<CEditEx*>(control))
        edit->SetReadOnly(!writable);
}

} // namespace

CDefinitionFormView::CDefinitionFormView(UINT templateId, const char* helpPage, QWidget* parent)
    : CTreeFormView(templateId, parent), m_HelpPage(helpPage)
{
}

CDefinitionFormView::~CDefinitionFormView() = default;

UINT CDefinitionFormView::RecalculateCommand()
{
    static const UINT command = RegisterWindowMessage("DEVOREVOREDUREDAZER");
    return command;
}

UINT CDefinitionFormView::ChangedCommand()
{
    static const UINT command = RegisterWindowMessage("DUDEROVIDERAR");
    return command;
}

// Gives the row's position, which is also the position in m_Controls and m_Members; -1 when no row
// has the id.
int CDefinitionFormView::IndexOf(int id) const
{
    const std::vector<FormViewControl>& controls = Controls();
    for (size_t index = 0; index < controls.size(); ++index) {
        if (controls[index].id == id)
            return static_cast<int>(index);
    }
    return -1;
}

QWidget* CDefinitionFormView::Control(int id) const
{
    const int index = IndexOf(id);
    // The list of controls is empty until CreateControls has run, so a known id still gives null
    // before that.
    return index >= 0 && index < static_cast<int>(m_Controls.size()) ? m_Controls[index] : nullptr;
}

const FormViewControl* CDefinitionFormView::FindControl(int id) const
{
    const int index = IndexOf(id);
    return index >= 0 ? &Controls()[index] : nullptr;
}

// The pointer leads into m_Members and becomes invalid when CreateControls fills that vector
// again.
FormValue* CDefinitionFormView::Member(int id)
{
    const int index = IndexOf(id);
    return index >= 0 && index < static_cast<int>(m_Members.size()) ? &m_Members[index] : nullptr;
}

CString CDefinitionFormView::GetHeadingText() const
{
    return StringTableText(GetTemplateId());
}

int CDefinitionFormView::GetCheckState(int id) const
{
    auto* button = qobject_cast<QAbstractButton*>(Control(id));
    return button && button->isChecked() ? 1 : 0;
}

void CDefinitionFormView::CreateControls()
{
    const std::vector<FormViewControl>& controls = Controls();
    m_Members.assign(controls.size(), FormValue());
    m_Controls.clear();
    for (const FormViewControl& row : controls) {
        QWidget* control = CreateTemplateControl(this, row.kind, row.id, row.text, row.place);
        m_Controls.push_back(control);
        // The handlers below outlive this loop pass, so they capture a copy of the id and not the
        // row.
        const int id = row.id;
        if (auto* edit = dynamic_cast<CNotifyChangeEdit*>(control))
            edit->SetCueText(row.key);
        if (auto* number = dynamic_cast<CNumEdit*>(control))
            number->SetDecimals(row.kind == TemplateKind::WholeNumberField ? 0 : row.decimals);
        if (auto* list = qobject_cast<QComboBox*>(control)) {
            for (const CString& item : row.items)
                list->addItem(item.q());
            // Adding the first item selects it, so the selection is taken back until loading sets
            // the real one.
            list->setCurrentIndex(-1);
            // Qt sends activated, like clicked below, only for the user's action and not when code
            // sets the value, so loading does not trigger OnCommand.
            connect(list, &QComboBox::activated, this, [this, id](int) { OnCommand(id, 0); });
        }
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            connect(button, &QAbstractButton::clicked, this, [this, id](bool) { OnCommand(id, 0); });
    }
}

std::vector<int> CDefinitionFormView::InitialCheckBoxOrder() const
{
    std::vector<int> order;
    for (const FormViewControl& row : Controls()) {
        // Radio buttons are left out, as are boxes without a property, since they have no value in
        // the entry.
        if (row.kind == TemplateKind::CheckBox && row.property.type != FormValueType::None)
            order.push_back(row.id);
    }
    return order;
}

void CDefinitionFormView::OnInitialUpdate()
{
    if (m_InitialUpdateDone)
        return;
    SetInitialising(1);
    // Ends the initialising state on an exception, too.
    CScopeGuard endInitialising([this] { SetInitialising(0); });
    CreateControls();
    SetUpControls();
    LoadFromEntry();
    AfterInitialLoad();
    CTreeFormView::OnInitialUpdate();
    // Comes after loading because the dependent controls follow the loaded state of their box.
    // Where box and member agree, this sets the dependents and announces, but marks no change.
    for (int id : InitialCheckBoxOrder())
        OnCheckBox(id);
    m_InitialUpdateDone = 1;
}

void CDefinitionFormView::CopyEntryToMembers(CTreeEntry& entry)
{
    const std::vector<FormViewControl>& controls = Controls();
    for (size_t index = 0; index < controls.size() && index < m_Members.size(); ++index) {
        if (controls[index].property.type != FormValueType::None)
            m_Members[index] = controls[index].property.get(entry);
    }
}

bool CDefinitionFormView::Differs(FormValueType type, const FormValue& member, const FormValue& entry)
{
    switch (type) {
    case FormValueType::Text:
        return member.text != entry.text;
    case FormValueType::Double:
        // Both numbers are rounded before the comparison, so a difference too small to survive the
        // rounding does not count as a change.
        return RoundDoubleByStr(member.number, 2) != RoundDoubleByStr(entry.number, 2);
    case FormValueType::Int:
        return member.whole != entry.whole;
    case FormValueType::None:
        break;
    }
    return false;
}

void CDefinitionFormView::CopyMembersToEntry(CTreeEntry& entry)
{
    const std::vector<FormViewControl>& controls = Controls();
    for (size_t index = 0; index < controls.size() && index < m_Members.size(); ++index) {
        const FormProperty& property = controls[index].property;
        if (property.type == FormValueType::None)
            continue;
        if (Differs(property.type, m_Members[index], property.get(entry)))
            SetEntryChanged(1);
        // Runs even without a counted difference, so a number that differs only below the rounding
        // is still stored, just without marking the entry as changed.
        property.set(entry, m_Members[index]);
    }
    // The flag is not cleared here, so a change marked before this call can lead to AfterStore as
    // well.
    if (GetEntryChanged())
        AfterStore();
}

void CDefinitionFormView::LoadFromEntry()
{
    CTreeEntry* entry = GetViewEntry();
    if (!entry)
        return;
    CopyEntryToMembers(*entry);
    ExchangeData(false);
}

// Works in two rounds. A call from outside starts ExchangeData, which moves the controls into the
// members and calls back here; the second round finds the exchange running and copies the members
// into the entry.
void CDefinitionFormView::StoreToEntry()
{
    CTreeEntry* entry = GetViewEntry();
    if (!entry)
        return;
    // Inside ExchangeData the controls are already in the members.
    if (GetExchanging()) {
        CopyMembersToEntry(*entry);
        return;
    }
    // A failed exchange becomes an exception, so callers do not go on as if the entry had been
    // stored.
    if (!ExchangeData(true))
        throw CUserException();
}

BOOL CDefinitionFormView::ExchangeData(bool save)
{
    // A nested call reports success without moving anything; the outer exchange does the work.
    if (GetExchanging())
        return TRUE;
    if (!IsValidPointer(GetEntry()))
        return FALSE;
    SetExchanging(1);
    CScopeGuard endExchanging([this] { SetExchanging(0); });
    if (!save)
        return UpdateData(FALSE);
    // On failure the entry is not touched, since StoreToEntry is not reached.
    if (!UpdateData(TRUE))
        return FALSE;
    StoreToEntry();
    return TRUE;
}

void CDefinitionFormView::DoDataExchange(CDataExchange* dx)
{
    // OnUpdate checks this counter, so a notification sent during the transfer cannot reload
    // half-moved values. As a counter it also survives nested exchanges.
    ++m_InDataExchange;
    CScopeGuard done([this] { --m_InDataExchange; });
    const std::vector<FormViewControl>& controls = Controls();
    for (size_t index = 0; index < controls.size() && index < m_Members.size(); ++index) {
        if (controls[index].property.type != FormValueType::None)
            ExchangeControl(dx, controls[index], m_Members[index]);
    }
}

void CDefinitionFormView::ExchangeControl(CDataExchange* dx, const FormViewControl& control,
                                          FormValue& member)
{
    switch (control.kind) {
    case TemplateKind::TextField:
        DDX_TextIfEmpty(dx, control.id, member.text);
        return;
    case TemplateKind::NumberField:
        DDX_Double(dx, control.id, member.number, control.decimals);
        return;
    case TemplateKind::WholeNumberField:
        DDX_Int(dx, control.id, member.whole);
        return;
    case TemplateKind::CheckBox:
    case TemplateKind::RadioButton:
        DDX_Check(dx, control.id, member.whole);
        return;
    case TemplateKind::DropDownList: {
        auto* list = qobject_cast<QComboBox*>(dx->PrepareCtrl(control.id));
        if (!list)
            return;
        if (dx->m_bSaveAndValidate)
            member.whole = list->currentIndex();
        else
            list->setCurrentIndex(member.whole >= 0 && member.whole < list->count() ? member.whole : -1);
        return;
    }
    case TemplateKind::EditableDropDownList: {
        auto* list = qobject_cast<QComboBox*>(dx->PrepareCtrl(control.id));
        if (!list)
            return;
        if (dx->m_bSaveAndValidate)
            member.text = CString(list->currentText());
        else
            list->setEditText(member.text.q());
        return;
    }
    default:
        return;
    }
}

void CDefinitionFormView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject)
{
    if (m_InDataExchange || hint == HINT_ROOT_REPLACED || sender == this)
        return;
    // A modify hint reloads the form only if it comes from another view and concerns the current
    // entry; hints of other kinds go straight to the reload.
    if (hint == HINT_MODIFY) {
        auto* modify = dynamic_cast<CTreeModify*>(hintObject);
        if (!modify || modify->GetOriginView() == this || modify->GetEntry() != GetCurrentTreeEntry())
            return;
    }
    LoadFromEntry();
}

BOOL CDefinitionFormView::OnCommand(UINT id, LPARAM lParam)
{
    const FormViewControl* row = FindControl(static_cast<int>(id));
    CTreeEntry* entry = GetViewEntry();
    if (row && entry && IsCheckKind(row->kind) && row->property.type != FormValueType::None) {
        FormValue state;
        state.whole = GetCheckState(row->id);
        // The entry is compared first, so a click that leaves the value as it was sends no
        // notification.
        if (state.whole != row->property.get(*entry).whole) {
            // Cloned before the setter runs, because the observers are given the former state. The
            // copy lives only until the end of this block.
            std::unique_ptr<CTreeEntry> copy(entry->CloneForCopy());
            row->property.set(*entry, state);
            // The member still holds the old state here, so OnCheckBox sees a change and marks the
            // entry.
            OnCheckBox(row->id);
            entry->NotifyObservers(copy.get());
        }
    }
    return CTreeFormView::OnCommand(id, lParam);
}

BOOL CDefinitionFormView::OnCmdMsg(UINT id)
{
    const FormViewControl* row = FindControl(static_cast<int>(id));
    if (row && IsCheckKind(row->kind) && row->property.type != FormValueType::None) {
        OnCheckBox(row->id);
        // Reports the command as handled, so the base class is not asked.
        return TRUE;
    }
    return CTreeFormView::OnCmdMsg(id);
}

// Brings member, entry and dependent controls in line with the button. A repeated call finds no
// change and then skips the setter and the mark, but still sets the dependents and announces.
void CDefinitionFormView::OnCheckBox(int id)
{
    CTreeEntry* entry = GetViewEntry();
    FormValue* member = Member(id);
    const FormViewControl* row = FindControl(id);
    if (!entry || !member || !row)
        return;
    const int state = GetCheckState(id);
    const bool changed = state != member->whole;
    if (changed) {
        member->whole = state;
        if (row->property.type != FormValueType::None)
            row->property.set(*entry, *member);
        SetEntryChanged(1);
    }
    ApplyDependents(id, state);
    AnnounceChange(entry);
    if (changed)
        update();
    PostCommand(this, ChangedCommand());
}

void CDefinitionFormView::AnnounceChange(CTreeEntry* entry)
{
    if (QWidget* parent = parentWidget())
        PostCommand(parent, RecalculateCommand());
    entry->SendModifyHintFromView(this);
    entry->OnChangedByView(this);
}

// Text fields turn read-only instead of disabled; controls of other kinds are disabled. Rows
// governed by another box are left alone.
void CDefinitionFormView::ApplyDependents(int checkBoxId, int checked)
{
    const std::vector<FormViewControl>& controls = Controls();
    for (size_t index = 0; index < controls.size() && index < m_Controls.size(); ++index) {
        if (controls[index].governedBy != checkBoxId || !m_Controls[index])
            continue;
        if (controls[index].kind == TemplateKind::TextField)
            SetWritable(m_Controls[index], checked != 0);
        else
            m_Controls[index]->setEnabled(checked != 0);
    }
}

void CDefinitionFormView::EnableControls(bool enable)
{
    m_Editable = enable ? 1 : 0;
    const std::vector<FormViewControl>& controls = Controls();
    for (size_t index = 0; index < controls.size() && index < m_Controls.size(); ++index) {
        const FormViewControl& row = controls[index];
        QWidget* control = m_Controls[index];
        if (!control)
            continue;
        if (row.governedBy) {
            // A governed control needs both conditions: with enable true but its box unticked, it
            // stays off.
            const bool on = enable && GetCheckState(row.governedBy);
            if (row.kind == TemplateKind::TextField)
                SetWritable(control, on);
            else
                control->setEnabled(on);
            continue;
        }
        // Rows with neither kind of access keep their state whatever is passed in.
        if (row.access == FormAccess::ReadOnly)
            SetWritable(control, enable);
        else if (row.access == FormAccess::Enable)
            control->setEnabled(enable);
    }
}

void CDefinitionFormView::RefreshFromEntry()
{
    if (CTreeEntry* entry = GetViewEntry()) {
        LoadFromEntry();
        entry->PrepareForDisplay(nullptr, nullptr, 0);
        // Loaded a second time so that the form shows whatever PrepareForDisplay changed in the
        // entry.
        LoadFromEntry();
    }
    ExchangeData(false);
}

void CDefinitionFormView::OnActivateView(bool /*activate*/)
{
    // A view without a help page leaves the current topic as it is.
    if (m_HelpPage)
        SetHelpTopic(m_HelpPage);
}

void CDefinitionFormView::showEvent(QShowEvent* event)
{
    OnActivateView(true);
    CTreeFormView::showEvent(event);
}

void CDefinitionFormView::hideEvent(QHideEvent* event)
{
    OnActivateView(false);
    CTreeFormView::hideEvent(event);
}

void CDefinitionFormView::OnSize(UINT /*type*/, int cx, int cy)
{
    // Setting the scroll sizes below can resize the view again; the guard ends such a nested pass
    // at once.
    if (m_LayoutGuard)
        return;
    m_LayoutGuard = 1;
    CScopeGuard endLayout([this] { m_LayoutGuard = 0; });
    UpdateScrollBars();
    QSize extent(0, 0);
    const auto grow = [&extent, this](int right, int bottom) {
        // Controls sit at scrolled positions, so the offset is added back: a right edge at 200 in
        // a view scrolled by 30 counts as 230.
        extent = extent.expandedTo(QSize(right + m_ScrollPosition.x(), bottom + m_ScrollPosition.y()));
    };
    for (QWidget* control : m_Controls) {
        if (control)
            grow(control->x() + control->width(), control->y() + control->height());
    }
    const std::vector<FormViewControl>& controls = Controls();
    for (size_t index = 0; index < controls.size() && index < m_Controls.size(); ++index) {
        QWidget* control = m_Controls[index];
        const int margin = controls[index].rightMargin;
        if (!control || margin <= 0)
            continue;
        const int right = cx - margin;
        // Only the right edge follows the window. With cx 400 and margin 10 it lies at 390, so a
        // control at x 100 becomes 290 wide; in a very narrow window the width stops at 0.
        control->setGeometry(control->x(), control->y(), std::max(0, right - control->x()),
                             control->height());
        grow(right, 0);
    }
    AfterLayoutPass(cx, cy, extent);
    SetScrollSizes(extent);
}

void CDefinitionFormView::SetScrollSizes(const QSize& sizes)
{
    m_ScrollSizes = sizes;
    UpdateScrollBars();
}

void CDefinitionFormView::UpdateScrollBars()
{
    // Only the part that does not fit can be scrolled: content of 500 x 300 in a view of 400 x 350
    // leaves 100 x 0.
    const QSize scrollable = (m_ScrollSizes - size()).expandedTo(QSize(0, 0));
    m_ScrollBars.SetRanges(m_ScrollSizes, scrollable);
    // The position is read back after the ranges are set, so the controls follow if the bars had
    // to change it.
    SetScrollPosition(m_ScrollBars.Position());
}

void CDefinitionFormView::SetScrollPosition(const QPoint& position)
{
    m_ScrollBars.SetPosition(position);
    if (position == m_ScrollPosition)
        return;
    // Old minus new, as the controls move against the scrolling: going from 0 to 40 shifts them by
    // -40. Each move is relative, so m_ScrollPosition must match the offset already applied.
    const QPoint delta = m_ScrollPosition - position;
    for (QWidget* control : m_Controls) {
        if (control)
            control->move(control->pos() + delta);
    }
    m_ScrollPosition = position;
    update();
}

void CDefinitionFormView::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    QFont font(QStringList{"Verdana"});
    font.setWeight(QFont::Normal);
    // Turns 10 points into pixels, 13 at 96 dpi; Qt needs a size above 0, hence the lower bound.
    font.setPixelSize(std::max(1, MulDiv(10, logicalDpiY(), 72)));
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    const CString heading = GetHeadingText();
    const int w = metrics.horizontalAdvance(heading.q());
    const int h = metrics.height();
    const int sx = m_ScrollPosition.x();
    const int sy = m_ScrollPosition.y();
    QPen pen(QColor(81, 81, 209), 2);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    // The heading's text runs from 16 to 16 + w, so the line reaches 4 pixels beyond it on both
    // sides. Subtracting the scroll offset lets the heading move along with the controls.
    painter.drawLine(12 - sx, h + 13 - sy, w + 20 - sx, h + 13 - sy);
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::TransparentMode);
    // Qt takes the baseline as y, so the ascent is added to put the top of the text at 9.
    painter.drawText(16 - sx, 9 - sy + metrics.ascent(), heading.q());
}
