#pragma once
// Running another program: the program gets its arguments as a list, never through a shell, and runs
// in a process group of its own, so that ending it (on a time-out, or when its owner gives up on it)
// also ends everything it started. RunProcess runs a program to its end; a ProcessRunner object lets
// its owner talk to a program that keeps running. A program ends when this one is killed, and also when
// the thread that started it ends (the parent-death signal follows that thread), so that thread stays
// until the program has ended.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

enum class ProcessInput
{
    Empty, // the program reads an empty input
    Given, // the program reads ProcessRequest::input, then the end of its input
    Open   // the owner writes with WriteInput until CloseInput
};

enum class ProcessChannels
{
    Separate, // output and error are read apart
    Merged,   // the error channel goes into the output
    Forwarded // both go where this program's own output goes; nothing is read
};

struct ProcessRequest
{
    QString program;
    QStringList arguments;
    // Empty: the caller's working folder.
    QString folder;
    // The program's environment; as it stands, this program's own.
    QProcessEnvironment environment{QProcessEnvironment::InheritFromParent};
    ProcessInput inputMode = ProcessInput::Empty;
    QByteArray input;
    ProcessChannels channels = ProcessChannels::Separate;
    // Below 0: RunProcess waits until the program ends.
    int timeoutMs = -1;
    // What RunProcess keeps of each channel (below 0: all); the rest is read and dropped, so that a
    // program that writes much never stalls on a full pipe.
    qsizetype keptOutputBytes = -1;
    // On the user-interface thread, RunProcess processes the waiting window events while it waits.
    bool keepUserInterfaceAlive = false;
};

struct ProcessResult
{
    bool started = false;
    // The program was still running at the time-out and was ended with its process group.
    bool timedOut = false;
    // -1 when the program was ended by a signal (a time-out included) or did not start.
    int exitCode = -1;
    QByteArray output;
    QByteArray error;
};

class ProcessRunner
{
public:
    explicit ProcessRunner(ProcessRequest request);
    ProcessRunner(const ProcessRunner&) = delete;
    ProcessRunner& operator=(const ProcessRunner&) = delete;
    // A program still running is ended with its process group.
    ~ProcessRunner();

    // Starts the program; false when it cannot start (no such program, no such working folder).
    bool Start();
    // Starts the program, feeds its input, reads its channels while it runs and ends it with its
    // process group at the time-out.
    ProcessResult Run();

    qint64 ProcessId() const;
    bool IsRunning() const;
    // With ProcessInput::Open: writes the bytes, waiting at most that long for them to go out.
    void WriteInput(const QByteArray& bytes, int waitMs);
    void CloseInput();
    // Waits at most that long for output; true when some is waiting.
    bool WaitForOutput(int waitMs);
    qint64 OutputBytesAvailable();
    // Reads up to size bytes of the output; the count read.
    qint64 ReadOutput(char* buffer, qint64 size);
    QByteArray ReadError();
    // Waits at most that long for the program to end (below 0: without limit); true when it has ended.
    bool WaitForEnd(int waitMs);
    // Ends the program and every process of its group at once.
    void EndProcessGroup();
    // The exit code of the ended program, -1 when a signal ended it.
    int ExitCode() const;

private:
    // Moves what the program wrote into the result, keeping at most the request's share.
    void Collect(ProcessResult& result);

    ProcessRequest m_request;
    QProcess m_process;
};

ProcessResult RunProcess(ProcessRequest request);
