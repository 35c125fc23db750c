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
