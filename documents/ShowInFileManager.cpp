/*
 * Sends an asynchronous ShowItems call and opens the parent folder instead when the bus is not
 * connected or the reply is an error. That fallback tries Qt's URL opener first, then
 * OpenWithDesktop.
 */
#include "documents/ShowInFileManager.h"

#include "preview/OpenWithDesktop.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {

void OpenFolderOf(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        OpenWithDesktop(folder);
}

} // namespace

void ShowFileInFileManager(const CString& path)
{
    const QString file = path.q();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        OpenFolderOf(file);
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                       "org.freedesktop.FileManager1", "ShowItems");
    call << QStringList{QUrl::fromLocalFile(file).toString()} << QString();
    // The watcher outlives this function: the application object is its parent until the finished
    // handler schedules its deletion. The handler captures the path by value because the local
    // string is gone by then.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [file](QDBusPendingCallWatcher* finished) {
                         if (finished->isError())
                             OpenFolderOf(file);
                         finished->deleteLater();
                     });
}
