/*
 * Appends time-stamped lines to a file chosen by the current day, or parks them in the calling
 * thread's innermost HeldLogLines. WriteLogLine tests the switch first, then the thread's holder,
 * and only then takes the mutex and opens the file. The holders of a thread are chained through
 * m_Outer, so they must end in the reverse order of their start.
 */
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
// Each thread has its own pointer, so holding lines on one thread leaves the others writing, and
// no lock is needed.
thread_local HeldLogLines* heldLines = nullptr;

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
    if (heldLines) {
        try {
            heldLines->m_Lines.push_back(std::move(text));
        } catch (...) {
            // Dropped, as a line that cannot be written is.
        }
        return;
    }
    std::lock_guard lock(logMutex);

    // Read once and under the lock, so the file name and the stamp cannot fall on different days.
    const QDateTime now = LocalClockNow();
    const COleDateTime moment(now);
    const CString folder = LogFolder();
    QDir().mkpath(FsNativePath(folder));

    QFile file(FsNativePath(LogFilePath(now.date())));
    // Has to be asked before the open, which creates the file.
    const bool firstLine = !file.exists();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    const CString stamp = firstLine ? moment.Format() : moment.Format("%H:%M:%S");
    file.write((stamp + " " + EscapeLogText(text) + "\n").toUtf8());
}

HeldLogLines::HeldLogLines() : m_Outer(heldLines)
{
    heldLines = this;
}

HeldLogLines::~HeldLogLines()
{
    heldLines = m_Outer;
}

std::vector<CString> HeldLogLines::Take()
{
    // The move leaves m_Lines empty, so the next call hands over only lines that came in between.
    return std::move(m_Lines);
}

void DeleteLogFile()
{
    const CString path = GetProgramFolder() + "log.txt";
    QFile::remove(FsNativePath(path));
}
