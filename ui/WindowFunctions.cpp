/*
 * Offers window and dialog functions in the Windows manner on top of Qt widgets. Controls are
 * found by a number that SetDlgCtrlID stores as a property and GetDlgItem searches for, and the
 * showing and hiding by number build on that search. The text functions choose the accessor by the
 * widget's class, and those taking a widget accept null.
 */
#include "ui/WindowFunctions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>

namespace {
const char* const controlIdProperty = "controlId";
}

QWidget* GetDlgItem(const QWidget* window, int controlId)
{
    if (!window)
        return nullptr;
    // The search covers descendants at any depth, not just direct children, and the first match is
    // returned, so numbers should be unique within the window.
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    for (QWidget* child : children) {
        // Children without a number report 0, so a search for 0 finds the first of them.
        if (GetDlgCtrlID(child) == controlId)
            return child;
    }
    return nullptr;
}

void SetDlgCtrlID(QWidget* control, int controlId)
{
    if (control)
        control->setProperty(controlIdProperty, controlId);
}

int GetDlgCtrlID(const QWidget* control)
{
    if (!control)
        return 0;
    const QVariant id = control->property(controlIdProperty);
    return id.isValid() ? id.toInt() : 0;
}

QWidget* GetMainWindow()
{
    // The first QMainWindow among the top-level widgets is taken; null means that there is none at
    // the moment.
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* widget : windows) {
        if (qobject_cast<QMainWindow*>(widget))
            return widget;
    }
    return nullptr;
}

void ShowDlgItem(QWidget* window, int controlId)
{
    if (QWidget* control = GetDlgItem(window, controlId))
        control->show();
}

void HideDlgItem(QWidget* window, int controlId)
{
    if (QWidget* control = GetDlgItem(window, controlId))
        control->hide();
}

void SetWindowVisible(QWidget* window, bool visible, int& changed)
{
    if (!window)
        return;
    // A child of a hidden dialog is not "visible" yet; what counts is whether it is meant to show.
    if (!window->isHidden() == visible)
        return;
    window->setVisible(visible);
    // Set only on a real change and never put back to 0, so one variable can collect the result of
    // several calls if the caller clears it beforehand.
    changed = 1;
}

bool IsValidWindow(const QWidget* window)
{
    return window != nullptr;
}

void InvalidateWindowAndChildren(QWidget* window)
{
    if (!window)
        return;
    window->update();
    // Widgets nested deeper get no update call of their own.
    const QList<QWidget*> children = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children)
        child->update();
}

void CopyUnicodeTextToClipboard(const CString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    clipboard->setText(text.q());
}

CString GetWindowTextOf(const QWidget* window)
{
    if (!window)
        return CString();
    if (const auto* edit = qobject_cast<const QLineEdit*>(window))
        return edit->text();
    // QPlainTextEdit does not derive from QTextEdit, so each needs its own test. A widget of none
    // of the tested classes answers with its window title.
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(window))
        return edit->toPlainText();
    if (const auto* edit = qobject_cast<const QTextEdit*>(window))
        return edit->toPlainText();
    if (const auto* combo = qobject_cast<const QComboBox*>(window))
        return combo->currentText();
    if (const auto* label = qobject_cast<const QLabel*>(window))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(window))
        return button->text();
    return window->windowTitle();
}

void SetWindowTextOf(QWidget* window, const CString& text)
{
    if (!window)
        return;
    if (auto* edit = qobject_cast<QLineEdit*>(window)) {
        edit->setText(text);
        return;
    }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(window)) {
        edit->setPlainText(text);
        return;
    }
    if (auto* edit = qobject_cast<QTextEdit*>(window)) {
        edit->setPlainText(text);
        return;
    }
    if (auto* combo = qobject_cast<QComboBox*>(window)) {
        if (combo->isEditable()) {
            combo->setEditText(text);
            return;
        }
        // A fixed list can show only its own entries: findText gives -1 for a text it lacks, and
        // that index leaves the box without a selection.
        combo->setCurrentIndex(combo->findText(text));
        return;
    }
    if (auto* label = qobject_cast<QLabel*>(window)) {
        label->setText(text);
        return;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(window)) {
        button->setText(text);
        return;
    }
    window->setWindowTitle(text);
}

COLORREF LightenColor(COLORREF color, int percent)
{
    // The percentage is of the full 255, not of the colour's own value: 20 percent adds 51 to each
    // part, so 100 becomes 151 and 230 stops at 255.
    const int add = percent * 255 / 100;
    auto lighten = [add](int part) { return std::min(255, part + add); };
    return RGB(lighten(GetRValue(color)), lighten(GetGValue(color)), lighten(GetBValue(color)));
}
