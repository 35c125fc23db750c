#pragma once
// A started bridge process: its id and a process file descriptor (which stays valid after the
// process ended, so a signal can never reach another process that got the same id). Any thread.

#include <QStringList>
#include <sys/types.h>

struct BridgeProcess
{
    pid_t pid = 0;
    int pidfd = -1;
};

// Starts the program with the arguments, the program's environment and folder, no inherited
// descriptors beyond the standard ones. False when it cannot be started.
bool SpawnBridgeProcess(const QString& program, const QStringList& arguments, BridgeProcess& process);
// Waits for the process to end (reaping it): its exit code; a process that died of a signal gives
// 1, or killedCode when it was SIGKILL.
int ReapBridgeProcess(pid_t pid, int killedCode = 1);
// Whether the process behind the descriptor ended within the time.
bool WaitForProcessEnd(int pidfd, int timeoutMs);
// Sends the signal through the descriptor; nothing for -1.
void SignalProcess(int pidfd, int signal);
void CloseProcessDescriptor(int& pidfd);
