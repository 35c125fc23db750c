/*
 * Opens an exchange form for a test, drives its controls and reads them back. OpenView builds the
 * form from the entry's form class, ties it to the entry and to a CommandRecorder, and empties the
 * recorder once set-up is done, so that a test counts just the commands its own steps cause. Enter
 * and Shown are the two directions over the same kinds of control, and SampleOfType supplies the
 * values to send through them.
 */
#include "tests/exchange/ExchangeViewHarness.h"

#include "tree/CJobList.h"
#include "tree/CurrentTreeEntry.h"
#include "tree/FormViewFactory.h"
#include "ui/CEditEx.h"
#include "ui/WindowFunctions.h"

#include <QAbstractButton>
#include <QComboBox>

#include <algorithm>
#include <stdexcept>

int CommandRecorder::Count(UINT command) const
{
    return static_cast<int>(std::count(m_Commands.begin(), m_Commands.end(), command));
}

bool CommandRecorder::event(QEvent* event)
{
    if (auto* message = dynamic_cast<CMessageEvent*>(event)) {
        m_Commands.push_back(message->Command());
        return true;
    }
    return QWidget::event(event);
}

OpenView::OpenView(CTreeEntry* shown, QWidget* parent, QSize size) : entry(shown)
{
    view = dynamic_cast<CExchangeFormView*>(CreateFormView(entry->GetFormClass(), parent));
    // If no CExchangeFormView comes out of the cast, set-up stops and view stays null, which the
    // caller has to check.
    if (!view)
        return;
    view->SetEntry(entry.get());
    view->SetNotifyWindow(&owner);
    view->OnInitialUpdate();
    view->show();
    view->resize(size);
    view->SetEntryChanged(0);
    // Messages posted during set-up are delivered here; clearing the recorder any earlier would
    // let them count against the test.
    QApplication::processEvents();
    owner.m_Commands.clear();
}

OpenView::~OpenView()
{
    // The view goes first, while the entry and owner it was given, both members, still exist.
    delete view;
    GetJobList().RemoveAll();
    SetCurrentTreeEntry(nullptr);
}

QWidget* OpenView::GetControl(int id) const
{
    return GetDlgItem(view, id);
}

CString Shown(QWidget* control)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->isChecked() ? "1" : "0";
    if (auto* list = qobject_cast<QComboBox*>(control))
        return CString(list->currentText());
    return GetWindowTextOf(control);
}

void Enter(QWidget* control, const CString& value)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setChecked(value == "1");
    else if (auto* list = qobject_cast<QComboBox*>(control))
        list->setEditText(value.q());
    else if (auto* edit = dynamic_cast<CEditEx*>(control))
        edit->SetWindowText(value);
}

const ViewKind& FindViewKind(const std::vector<ViewKind>& views, const char* name)
{
    for (const ViewKind& view : views) {
        if (CString(view.name) == name)
            return view;
    }
    throw std::invalid_argument(name);
}

std::string FieldName(const ViewField& field)
{
    return std::string(field.view) + " " + std::to_string(field.id) + " " + field.property;
}

FieldSample SampleOfType(FieldType type, const CString& text)
{
    switch (type) {
    case FieldType::Text:
        return {text, text, "Lieferschein", "Lieferschein"};
    case FieldType::Whole:
        return {"9", "9", "14", "14"};
    case FieldType::Check:
    case FieldType::Radio:
        // Set as "Ja" the button shows "1"; entering "0" is given back by the entry as "Nein".
        return {"Ja", "1", "0", "Nein"};
    case FieldType::List:
        // A typed text that is none of the items is kept as typed.
        return {"Komma", "Komma", "~", "~"};
    }
    return {};
}
