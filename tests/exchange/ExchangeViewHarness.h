#pragma once
// Driving the exchange forms offscreen: an entry that records its observer calls, a window that records
// the commands posted to it, a form opened as the project tree opens it, and a dialog answered once it
// shows.

#include "exchange/CExchangeFormView.h"
#include "platform/RegisteredMessage.h"
#include "tree/CTreeEntry.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The observer calls an entry recorded: the value of one property in each copy it was given.
struct ObservedCopies
{
    CString m_Property;
    std::vector<CString> m_CopyValues;
};

// An entry that records its observer calls.
template <class Entry> class Watched : public Entry, public ObservedCopies
{
public:
    explicit Watched(const char* property = "") { m_Property = property; }

    void NotifyObservers(CTreeEntry* oldCopy) override
    {
        m_CopyValues.push_back(oldCopy ? oldCopy->GetPropertyValue(m_Property) : CString("(keine Kopie)"));
        Entry::NotifyObservers(oldCopy);
    }
};

// The record of an entry made as a Watched one.
inline ObservedCopies& Observed(CTreeEntry* entry)
{
    return dynamic_cast<ObservedCopies&>(*entry);
}

// One view of a test table: its class name, how its entry is made, its help page and its heading.
struct ViewKind
{
    const char* name;
    std::function<CTreeEntry*()> make;
    const char* helpPage; // null: the view sets no help topic
    const char* heading;
};

// The view of that name in the table; throws std::invalid_argument for an unknown one.
const ViewKind& FindViewKind(const std::vector<ViewKind>& views, const char* name);

enum class FieldType
{
    Text,
    Whole,
    Check,
    Radio,
    List, // editable list: its text is the value
};

enum class FieldAccess
{
    ReadOnly,
    Enable,
};

// One control of a view bound to a property of its entry.
struct ViewField
{
    const char* view;
    int id;
    const char* property;
    FieldType type;
    const char* key;
    FieldAccess access;
    int governedBy; // the check box or fixed-text button the control follows, 0 for none
    int margin;     // the right margin of a stretched control, 0 when not stretched
};

// "<view> <id> <property>", for the messages of a table row.
std::string FieldName(const ViewField& field);

// A first and a second value of the property in its text form, how the control shows the first and how
// the entry gives back the second.
struct FieldSample
{
    CString first;
    CString shown;
    CString second;
    CString stored;
};

// The samples of a field type; `text` is the first value of a text field.
FieldSample SampleOfType(FieldType type, const CString& text);

// Records the commands it receives.
class CommandRecorder : public QWidget
{
public:
    int Count(UINT command) const;

    std::vector<UINT> m_Commands;

protected:
    bool event(QEvent* event) override;
};

// A form of the entry as the project tree shows it: built through the entry's form class, given its
// entry and owner, initialised, shown and sized; nothing marked modified and no command recorded yet.
struct OpenView
{
    explicit OpenView(CTreeEntry* shown, QWidget* parent = nullptr, QSize size = QSize(800, 600));
    OpenView(const OpenView&) = delete;
    OpenView& operator=(const OpenView&) = delete;
    ~OpenView();

    template <class Control = QWidget> Control* Get(int id) const
    {
        return dynamic_cast<Control*>(GetControl(id));
    }
    QWidget* GetControl(int id) const;

    std::unique_ptr<CTreeEntry> entry;
    CommandRecorder owner;
    CExchangeFormView* view = nullptr;
};

// What the control shows: "1"/"0" for a button, the text of a list or field.
CString Shown(QWidget* control);
// Types the value into a field or list, or sets a button's check state ("1" checked).
void Enter(QWidget* control, const CString& value);

// Runs the script on the first visible top-level widget of the class once it shows.
template <class Widget> void WhenShown(std::function<void(Widget&)> script)
{
    QTimer::singleShot(5, [script] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* found = dynamic_cast<Widget*>(widget); found && found->isVisible()) {
                script(*found);
                return;
            }
        }
        WhenShown<Widget>(script);
    });
}
