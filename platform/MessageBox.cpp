/*
 * Answers a question box with a button id from one of three sources. ShowMessageBox asks an
 * installed answerer first, then falls back to the console and the default button when no
 * QApplication exists, and otherwise runs the dialog on the application's thread. ButtonsOf turns
 * the type bits into an ordered button list, and the dialog and DefaultMessageBoxButton both index
 * into it, so they agree on the default. The answerer is shared by all threads and is read and
 * replaced under one mutex.
 */
#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QThread>
#include <cstdio>
#include <mutex>

namespace {

// Guards what CurrentAnswerer returns; that function does not lock, so its callers must hold this
// first.
std::mutex answererMutex;
MessageBoxAnswerer& CurrentAnswerer()
{
    static MessageBoxAnswerer answerer;
    return answerer;
}

struct ButtonChoice
{
    QMessageBox::StandardButton button;
    int id;
};

// The order counts, because the default-button bits are an index into this list. It is never
// empty, which keeps front() and size() - 1 valid for the callers.
std::vector<ButtonChoice> ButtonsOf(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL:
        return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default:
        return {{QMessageBox::Ok, IDOK}};
    }
}

QMessageBox::Icon IconOf(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int ShowDialog(const MessageBoxRequest& request)
{
    QMessageBox box(IconOf(request.type), request.caption, request.text);
    const std::vector<ButtonChoice> buttons = ButtonsOf(request.type);
    QMessageBox::StandardButtons standard;
    for (const ButtonChoice& choice : buttons)
        standard |= choice.button;
    box.setStandardButtons(standard);
    // MB_DEFBUTTON2 (0x100) shifts down to index 1. An index past the end is held to the last
    // button: MB_DEFBUTTON3 with MB_YESNO gives min(2, 1), which is No.
    const size_t defaultIndex = ((request.type & MB_DEFMASK) >> 8);
    box.setDefaultButton(buttons[std::min(defaultIndex, buttons.size() - 1)].button);
    const int pressed = box.exec();
    for (const ButtonChoice& choice : buttons) {
        if (pressed == choice.button)
            return choice.id;
    }
    // Closed without a button: the cancelling answer where the box has one.
    for (const ButtonChoice& choice : buttons) {
        if (choice.id == IDCANCEL || choice.id == IDNO)
            return choice.id;
    }
    // Boxes with neither Cancel nor No, such as OK alone, answer their first button.
    return buttons.front().id;
}

} // namespace

int DefaultMessageBoxButton(UINT type)
{
    const std::vector<ButtonChoice> buttons = ButtonsOf(type);
    const size_t defaultIndex = ((type & MB_DEFMASK) >> 8);
    return buttons[std::min(defaultIndex, buttons.size() - 1)].id;
}

MessageBoxAnswerer SetMessageBoxAnswerer(MessageBoxAnswerer answerer)
{
    std::lock_guard lock(answererMutex);
    MessageBoxAnswerer previous = std::move(CurrentAnswerer());
    CurrentAnswerer() = std::move(answerer);
    return previous;
}

bool MessageBoxAnswererInstalled()
{
    std::lock_guard lock(answererMutex);
    return static_cast<bool>(CurrentAnswerer());
}

int ShowMessageBox(const CString& text, const CString& caption, UINT type)
{
    const MessageBoxRequest request{text, caption, type};
    MessageBoxAnswerer answerer;
    {
        std::lock_guard lock(answererMutex);
        // Copied so that the lock is released before the call; an answerer that opens another box
        // or replaces itself would otherwise deadlock on this non-recursive mutex.
        answerer = CurrentAnswerer();
    }
    if (answerer)
        return answerer(request);

    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        // No user interface to ask: say it on the console and take the default.
        std::fprintf(stderr, "%s: %s\n", caption.toUtf8().constData(), text.toUtf8().constData());
        return DefaultMessageBoxButton(type);
    }
    // A blocking queued call to the thread's own event loop would wait for itself for ever, so
    // this thread shows the dialog directly.
    if (QThread::currentThread() == QCoreApplication::instance()->thread())
        return ShowDialog(request);
    int answer = DefaultMessageBoxButton(type);
    // The caller waits until the dialog has closed, which is why the lambda may hold request and
    // answer by reference.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { answer = ShowDialog(request); }, Qt::BlockingQueuedConnection);
    return answer;
}

int AfxMessageBox(const CString& text, UINT type, UINT /*helpId*/)
{
    QString caption = QCoreApplication::applicationName();
    if (caption.isEmpty())
        caption = QStringLiteral("Velk");
    return ShowMessageBox(text, caption, type);
}
