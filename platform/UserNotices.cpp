/*
 * Collects warning texts from any thread and shows each in a message box on the user-interface
 * thread. NoticeUser appends under the mutex, and QueueShowing posts ShowPending to the
 * application's event loop once showing is switched on. The queued flag keeps at most one such
 * call waiting, and that call takes the whole list.
 */
#include "platform/UserNotices.h"

#include "platform/MessageBox.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <mutex>

namespace {

struct Notices
{
    std::mutex mutex;
    QStringList pending;
    bool showing = false;
    bool queued = false;
};

Notices& TheNotices()
{
    static Notices notices;
    return notices;
}

void ShowPending()
{
    Notices& notices = TheNotices();
    QStringList texts;
    {
        std::lock_guard<std::mutex> lock(notices.mutex);
        // Cleared even when nothing is shown, so that a later StartShowingUserNotices can queue
        // again.
        notices.queued = false;
        if (!notices.showing)
            return;
        // Emptied under the lock but shown without it: code run while a box is open may call
        // NoticeUser, which takes the same non-recursive mutex.
        texts.swap(notices.pending);
    }
    for (const QString& text : texts)
        AfxMessageBox(CString(text), MB_OK | MB_ICONWARNING);
}

// Runs ShowPending on the user-interface thread once it is back in its event loop: never inside the
// caller, which may hold the lock of the store whose reading found the fault.
void QueueShowing(Notices& notices)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!notices.showing || notices.queued || notices.pending.isEmpty() || application == nullptr)
        return;
    notices.queued = true;
    QMetaObject::invokeMethod(application, &ShowPending, Qt::QueuedConnection);
}

} // namespace

void NoticeUser(const CString& text)
{
    Notices& notices = TheNotices();
    std::lock_guard<std::mutex> lock(notices.mutex);
    notices.pending.append(text.q());
    QueueShowing(notices);
}

void StartShowingUserNotices()
{
    Notices& notices = TheNotices();
    std::lock_guard<std::mutex> lock(notices.mutex);
    notices.showing = true;
    QueueShowing(notices);
}

void StopShowingUserNotices()
{
    Notices& notices = TheNotices();
    std::lock_guard<std::mutex> lock(notices.mutex);
    notices.showing = false;
}

QStringList TakePendingUserNotices()
{
    Notices& notices = TheNotices();
    std::lock_guard<std::mutex> lock(notices.mutex);
    QStringList texts;
    texts.swap(notices.pending);
    return texts;
}
