/*
 * Keeps two running programs from holding the same project through a small text file of key=value
 * lines. Taking a lock first asks OtherProjectLockHolder, which reads the file and rules out this
 * process and those that have ended; only then is the file written. Release reads it again and
 * removes only an own lock. No state is kept in memory.
 */
#include "app/ProjectLock.h"

#include "platform/AtomicSaveFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

struct LockContents
{
    QString host;
    // Stays 0 when the line is missing or unreadable; IsRunning then treats the lock as left over.
    qint64 process = 0;
    QByteArray started;
};

// Field 22 of the process's status, its start after boot: a process number the system gave again
// later has another one.
QByteArray ProcessStart(qint64 process)
{
    QFile status(QString("/proc/%1/stat").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray line = status.readAll();
    // The name in brackets may hold blanks; the fields after it are plain.
    const qsizetype nameEnd = line.lastIndexOf(')');
    if (nameEnd < 0)
        return QByteArray();
    // Skipping the bracket and the blank puts field 3 at index 0, so field 22 is at index 19: in
    // "7 (a b) S 1 ..." the "S" is index 0.
    const QList<QByteArray> fields = line.mid(nameEnd + 2).split(' ');
    constexpr qsizetype startField = 22 - 3;
    return fields.size() > startField ? fields[startField] : QByteArray();
}

QString ThisHost()
{
    return QSysInfo::machineHostName();
}

std::optional<LockContents> ReadLock(const QString& lockPath)
{
    QFile file(lockPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    LockContents contents;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // Lines without "=" are passed over, as is the empty piece after the last line break;
        // unknown keys are ignored.
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArray key = line.left(equals);
        const QByteArray value = line.mid(equals + 1);
        if (key == "Rechner")
            contents.host = QString::fromUtf8(value);
        else if (key == "Prozess")
            contents.process = value.toLongLong();
        else if (key == "Start")
            contents.started = value;
    }
    return contents;
}

bool IsThisProcess(const LockContents& lock)
{
    // The start is not compared: on this host no other running process can have this one's number.
    return lock.host == ThisHost() && lock.process == QCoreApplication::applicationPid();
}

bool IsRunning(const LockContents& lock)
{
    if (lock.process <= 0)
        return false;
    // On another host nothing tells whether the program still runs.
    if (lock.host != ThisHost())
        return true;
    // Signal 0 delivers nothing and only asks for the process. Only ESRCH means it is gone; a
    // refusal for lack of rights still proves that it exists.
    if (::kill(pid_t(lock.process), 0) != 0 && errno == ESRCH)
        return false;
    const QByteArray started = ProcessStart(lock.process);
    // If either start is unknown, the process counts as the holder. If both are known and differ,
    // say 500 in the lock and 900 now, the number has been given to a later process.
    return lock.started.isEmpty() || started.isEmpty() || started == lock.started;
}

} // namespace

QString ProjectLockPath(const QString& projectPath)
{
    return projectPath + ".lock";
}

std::optional<ProjectLockHolder> OtherProjectLockHolder(const QString& projectPath)
{
    const std::optional<LockContents> lock = ReadLock(ProjectLockPath(projectPath));
    if (!lock || IsThisProcess(*lock) || !IsRunning(*lock))
        return std::nullopt;
    return ProjectLockHolder{lock->host, lock->process};
}

bool TakeProjectLock(const QString& projectPath)
{
    if (OtherProjectLockHolder(projectPath))
        return false;
    const qint64 process = QCoreApplication::applicationPid();
    // The keys must match those ReadLock compares with, or the lock would read as left over.
    const QByteArray contents = "Rechner=" + ThisHost().toUtf8() +
                                "\nProzess=" + QByteArray::number(process) +
                                "\nStart=" + ProcessStart(process) + "\n";
    AtomicSaveFile file(ProjectLockPath(projectPath));
    // Success needs all three steps: a short write skips the commit and answers false.
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() && file.commit();
}

void ReleaseProjectLock(const QString& projectPath)
{
    const QString lockPath = ProjectLockPath(projectPath);
    const std::optional<LockContents> lock = ReadLock(lockPath);
    // Another program may have taken the lock since, and its file must stay.
    if (lock && IsThisProcess(*lock))
        QFile::remove(lockPath);
}
