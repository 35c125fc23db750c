/*
 * Keeps editable lists and file choosers in step with the entry shown. For each list id the view
 * remembers the index it last saw and the text last shown, whether loaded, typed or committed.
 * OnInitialUpdate resets the indices and listens for typing, ExchangeControl records the loaded
 * text, and OnCommand has CommitListSelection compare each list with both before it writes. Choose
 * buttons arrive through OnCmdMsg and end in Choose, which fills a text field and leaves the entry
 * itself alone.
 */
#include "exchange/CExchangeFormView.h"

#include "platform/RegisteredMessage.h"
#include "resources/StringTable.h"
#include "tree/CTreeEntry.h"
#include "ui/CDataExchange.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/WindowFunctions.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>

#include <memory>

namespace {

enum : UINT
{
    kTextFileFilter = 10093,
    kProgramFilter = 19054,
};

} // namespace

QStringList FileDialogNameFilters(const CString& filter)
{
    // "Text (*.txt)|*.txt||" splits into four parts: the pair at 0 gives one filter and the empty
    // description at 2 is skipped. "Log|*.log" has no bracket in its description and becomes "Log
    // (*.log)".
    const QStringList parts = filter.q().split('|');
    QStringList filters;
    for (int index = 0; index < parts.size(); index += 2) {
        const QString description = parts[index].trimmed();
        if (description.isEmpty())
            continue;
        const QString pattern = index + 1 < parts.size() ? parts[index + 1].trimmed() : QString();
        if (description.contains('('))
            filters << description;
        else
            filters << description + " (" + (pattern.isEmpty() ? QString("*") : pattern) + ")";
    }
    if (filters.isEmpty())
        filters << "(*)";
    return filters;
}

// The child controls outlive this body, since Qt deletes them in a base destructor. By then
// m_ShownText, which the textEdited handler writes, no longer exists.
CExchangeFormView::~CExchangeFormView()
{
    // An editable list that loses the focus while the window closes selects the item of its text and
    // reports it; by then the view is half destroyed, so its controls are cut off first.
    for (QObject* control : findChildren<QObject*>())
        QObject::disconnect(control, nullptr, this, nullptr);
}

const std::vector<FormChooser>& CExchangeFormView::Choosers() const
{
    // The method returns a reference, so the empty default has to outlive the call.
    static const std::vector<FormChooser> none;
    return none;
}

QComboBox* CExchangeFormView::EditableList(int id) const
{
    const FormViewControl* row = FindControl(id);
    if (!row || row->kind != TemplateKind::EditableDropDownList)
        return nullptr;
    return qobject_cast<QComboBox*>(Control(id));
}

int CExchangeFormView::GetLastSeenSelection(int listId) const
{
    const auto found = m_LastSeenSelection.find(listId);
    return found == m_LastSeenSelection.end() ? -1 : found->second;
}

void CExchangeFormView::OnInitialUpdate()
{
    // A second pass would connect textEdited again and forget the selections already seen.
    if (GetInitialUpdateDone())
        return;
    m_LastSeenSelection.clear();
    CDefinitionFormView::OnInitialUpdate();
    for (const FormViewControl& row : Controls()) {
        if (row.kind == TemplateKind::EditableDropDownList) {
            // -1 is also what a combo box reports without a current item, so a list with nothing
            // selected does not count as changed.
            m_LastSeenSelection[row.id] = -1;
            if (QComboBox* list = EditableList(row.id); list && list->lineEdit()) {
                // Typed text is matched to the items exactly, so that leaving the list does not turn
                // "komma" into the item "Komma" and write it.
                if (QCompleter* completer = list->completer())
                    completer->setCaseSensitivity(Qt::CaseSensitive);
                // The handler runs long after this loop, so it captures a copy of the id rather
                // than the row.
                const int id = row.id;
                // textEdited is sent for typing only, not for text set by code, which is why
                // ExchangeControl and CommitListSelection record the shown text themselves.
                connect(list->lineEdit(), &QLineEdit::textEdited, this,
                        [this, id](const QString& text) { m_ShownText[id] = CString(text); });
            }
        } else if (row.kind == TemplateKind::ChooseButton) {
            if (auto* button = qobject_cast<QAbstractButton*>(Control(row.id))) {
                button->setText(QString());
                button->setToolTip(QString());
                button->setIcon(button->style()->standardIcon(QStyle::SP_DirOpenIcon));
                button->setIconSize(QSize(16, 16));
                QPalette palette = button->palette();
                palette.setColor(QPalette::Button, Qt::white);
                button->setPalette(palette);
                button->setAutoFillBackground(true);
            }
        }
    }
}

void CExchangeFormView::ExchangeControl(CDataExchange* dx, const FormViewControl& control, FormValue& member)
{
    CDefinitionFormView::ExchangeControl(dx, control, member);
    // Only the load direction is recorded, and after the family has filled the control, so
    // currentText is already the loaded text.
    if (control.kind == TemplateKind::EditableDropDownList && !dx->m_bSaveAndValidate) {
        if (QComboBox* list = EditableList(control.id))
            m_ShownText[control.id] = CString(list->currentText());
    }
}

BOOL CExchangeFormView::OnCommand(UINT id, LPARAM lParam)
{
    // All lists are checked whatever the command is, and before the family handles it, so that the
    // handler finds the new choice already in the entry.
    for (const FormViewControl& row : Controls()) {
        if (row.kind == TemplateKind::EditableDropDownList)
            CommitListSelection(row.id);
    }
    return CDefinitionFormView::OnCommand(id, lParam);
}

// Example: an entry loads with "Komma", which is item 1. The first command sees index 1 against -1
// and remembers 1, but the shown text equals the item, so nothing is written. Choosing item 2
// later passes both tests and is committed.
void CExchangeFormView::CommitListSelection(int listId)
{
    QComboBox* list = EditableList(listId);
    if (!list)
        return;
    const int index = list->currentIndex();
    if (index == GetLastSeenSelection(listId))
        return;
    // Remembered before the checks below, so a selection that cannot be written is not tried again
    // at the next command.
    m_LastSeenSelection[listId] = index;
    CTreeEntry* entry = GetViewEntry();
    const FormViewControl* row = FindControl(listId);
    FormValue* member = Member(listId);
    if (!entry || !row || !member || index < 0 || row->property.type != FormValueType::Text)
        return;
    const CString item(list->itemText(index));
    const auto shown = m_ShownText.find(listId);
    if (shown != m_ShownText.end() && shown->second == item)
        return;
    // The edit line, the remembered text and the view's member all take the item, so the next
    // store writes the same value again instead of an older one.
    list->setEditText(item.q());
    m_ShownText[listId] = item;
    member->text = item;
    SetEntryChanged(1);
    // Cloned before the property is set, because the observers are to receive the old state. The
    // copy is freed right after they return, so none of them may keep the pointer.
    std::unique_ptr<CTreeEntry> copy(entry->CloneForCopy());
    row->property.set(*entry, *member);
    entry->NotifyObservers(copy.get());
    copy.reset();
    AnnounceChange(entry);
    AfterListCommit(listId, index);
}

BOOL CExchangeFormView::OnCmdMsg(UINT id)
{
    for (const FormChooser& chooser : Choosers()) {
        if (chooser.buttonId == static_cast<int>(id)) {
            Choose(chooser.fieldId, chooser.kind);
            return TRUE;
        }
    }
    return CDefinitionFormView::OnCmdMsg(id);
}

void CExchangeFormView::ChooseTextFile(int fieldId)
{
    Choose(fieldId, ChooserKind::TextFile);
}

void CExchangeFormView::ChooseProgram(int fieldId)
{
    Choose(fieldId, ChooserKind::Program);
}

void CExchangeFormView::Choose(int fieldId, ChooserKind kind)
{
    // Without an entry no dialog opens and no command is posted. Once the dialog has been open,
    // the command at the end is posted even after Cancel.
    if (!GetViewEntry())
        return;
    QFileDialog picker(GetMainWindow());
    picker.setAcceptMode(QFileDialog::AcceptOpen);
    picker.setFileMode(kind == ChooserKind::TextFile ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    picker.setOption(QFileDialog::DontUseNativeDialog, true);
    picker.setNameFilters(FileDialogNameFilters(
        StringTableText(kind == ChooserKind::TextFile ? kTextFileFilter : kProgramFilter)));
    if (picker.exec() == QDialog::Accepted && !picker.selectedFiles().isEmpty()) {
        const CString path(picker.selectedFiles().first());
        if (auto* field = dynamic_cast<CNotifyChangeEdit*>(Control(fieldId)))
            field->SetText(path);
    }
    PostCommand(this, RecalculateCommand());
}

void CExchangeFormView::EnableControls(bool enable)
{
    CDefinitionFormView::EnableControls(enable);
    if (enable)
        return;
    // EditableList gives null for rows of another kind, so the loop needs no test of its own.
    for (const FormViewControl& row : Controls()) {
        if (QComboBox* list = EditableList(row.id); list && list->lineEdit())
            list->lineEdit()->deselect();
    }
}
