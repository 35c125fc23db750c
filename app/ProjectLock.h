#pragma once
// The lock beside a project file that tells another running Velk that this one has the project open:
// "<project file>.lock" names the host, the process and that process's start. A lock whose process no
// longer runs on this host (or whose number now belongs to a later process) is left over from a
// program that was killed, and is taken over.

#include <QString>

#include <optional>

struct ProjectLockHolder
{
    QString host;
    qint64 process = 0;
};

QString ProjectLockPath(const QString& projectPath);
// The running program, not this one, that holds the project; none when no lock is there, when it is
// this process's own, and when its process is gone.
std::optional<ProjectLockHolder> OtherProjectLockHolder(const QString& projectPath);
// Writes this process's lock, over one left over; false when another running program holds the
// project or the lock cannot be written.
bool TakeProjectLock(const QString& projectPath);
// Removes the lock when it is this process's own.
void ReleaseProjectLock(const QString& projectPath);
