#include "files/LogFile.h"

#include "files/CFileSystem.h"
#include "files/PathSeparator.h"
#include "files/ProgramFolder.h"
#include "platform/COleDateTime.h"
#include "platform/FileSystemLayer.h"
#include "platform/LocalClock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <atomic>
#include <mutex>

namespace {

std::atomic<bool> logEnabled{false};
// Serialises the writers of this process, so that every line is written whole.
std::mutex logMutex;

CString UserDataFolder()
{
    const CString registered = GetAppDataFolder();
    if (!registered.IsEmpty())
        return registered;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

} // namespace

void SetLogEnabled(bool enabled)
{
    logEnabled.store(enabled);
}

bool LogEnabled()
{
    return logEnabled.load();
}

CString EscapeLogText(CString text)
{
    text.Replace("\r", "\\r");
    text.Replace("\t", "\\t");
    text.Replace("\n", "\\n");
    return text;
}

CString LogFolder()
{
    return WithTrailingSeparator(JoinPath(UserDataFolder(), QCoreApplication::applicationName()));
}

CString LogFilePath(const QDate& day)
{
    CString name;
    name.Format("log%04d_%02d_%02d.txt", day.year(), day.month(), day.day());
    return LogFolder() + name;
}

void WriteLogLine(CString text)
{
    if (!LogEnabled())
        return;
    std::lock_guard lock(logMutex);

    const QDateTime now = LocalClockNow();
    const COleDateTime moment(now);
    const CString folder = LogFolder();
    QDir().mkpath(FsNativePath(folder));

    QFile file(FsNativePath(LogFilePath(now.date())));
    const bool firstLine = !file.exists();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    const CString stamp = firstLine ? moment.Format() : moment.Format("%H:%M:%S");
    file.write((stamp + " " + EscapeLogText(text) + "\n").toUtf8());
}

void DeleteLogFile()
{
    const CString path = GetProgramFolder() + "log.txt";
    QFile::remove(FsNativePath(path));
}
