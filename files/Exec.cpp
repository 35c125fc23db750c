/*
 * Starts other programs, either from one command-line text or from a program with a ready list of
 * arguments. Texts are first split into program and arguments; both routes then meet in Start,
 * which runs the program detached or waits for its exit code. DosCommand goes its own way through
 * the shell and returns the output as text. Success is reported apart from the exit code, because
 * 0 is also the answer when nothing was started or nobody waited.
 */
#include "files/Exec.h"

#include "files/PathSeparator.h"
#include "files/ProcessRunner.h"
#include "platform/TextDecoding.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

bool IsBlank(QChar ch)
{
    return ch == ' ' || ch == '\t';
}

// One argument from position index on (past leading blanks); index ends behind it.
QString ReadArgument(const QString& text, qsizetype& index)
{
    QString argument;
    bool inQuotes = false;
    const qsizetype length = text.size();
    while (index < length) {
        const QChar ch = text.at(index);
        if (ch == '\\') {
            qsizetype backslashes = 0;
            while (index < length && text.at(index) == '\\') {
                ++backslashes;
                ++index;
            }
            // Backslashes are special only in front of a quote, so C:\dir stays as it is. There
            // each pair gives one backslash, and an odd one left over makes the quote literal:
            // three and a quote give one backslash and a quote character. After an even number the
            // quote is left for the next turn, where it opens or closes a group.
            if (index < length && text.at(index) == '"') {
                argument += QString(backslashes / 2, '\\');
                if (backslashes % 2 == 1) {
                    argument += '"';
                    ++index;
                }
            } else {
                argument += QString(backslashes, '\\');
            }
            continue;
        }
        if (ch == '"') {
            // Within quotes a doubled quote stands for one quote character and the group stays
            // open: "a""b" gives a"b.
            if (inQuotes && index + 1 < length && text.at(index + 1) == '"') {
                argument += '"';
                index += 2;
                continue;
            }
            // Quotes only switch grouping and do not end the argument, so a"b c"d is the single
            // argument ab cd. A group that is never closed runs to the end of the text.
            inQuotes = !inQuotes;
            ++index;
            continue;
        }
        if (IsBlank(ch) && !inQuotes)
            break;
        argument += ch;
        ++index;
    }
    return argument;
}

QStringList SplitArguments(const QString& text)
{
    QStringList arguments;
    qsizetype index = 0;
    for (;;) {
        while (index < text.size() && IsBlank(text.at(index)))
            ++index;
        // Checked after the blanks are skipped, so trailing blanks add no empty argument. A pair
        // of quotes does add one, since ReadArgument is then called and returns an empty text.
        if (index >= text.size())
            return arguments;
        arguments.append(ReadArgument(text, index));
    }
}

// The folder of the program part, with its separator; empty when the program part names no folder.
CString ProgramPartFolder(const CString& commandLine)
{
    const CString program = CommandLineProgramPart(commandLine);
    return program.Left(LastPathSeparator(program) + 1);
}

struct Invocation
{
    QString program;
    QStringList arguments;
};

// What is started for a program and its arguments: a relative path is taken from the caller's folder
// (as the system takes it on the program's home platform), a shell script is run by /bin/sh.
Invocation InvocationOf(const CString& program, const QStringList& arguments)
{
    QString path = program.q();
    // Made absolute before the start, because the new process may get another working folder:
    // tools/run called from /home/u becomes /home/u/tools/run. A bare name without a slash is left
    // alone, so that it can still be looked up in the search path.
    if (path.contains('/') && QFileInfo(path).isRelative())
        path = QDir::current().absoluteFilePath(path);
    if (path.endsWith(".sh", Qt::CaseInsensitive))
        return {"/bin/sh", QStringList{path} + arguments};
    return {path, arguments};
}

// The return value is the exit code only after a successful start with wait set; otherwise it is
// 0. Callers that must tell these cases apart need the started flag, which is set on every path.
int Start(bool& started, const CString& program, const QStringList& arguments, const CString& folder,
          bool wait)
{
    started = false;
    if (program.IsEmpty())
        return 0;
    const Invocation invocation = InvocationOf(program, arguments);
    if (!wait) {
        started = QProcess::startDetached(invocation.program, invocation.arguments, folder.q());
        return 0;
    }
    ProcessRequest request;
    request.program = invocation.program;
    request.arguments = invocation.arguments;
    request.folder = folder.q();
    request.channels = ProcessChannels::Forwarded;
    const ProcessResult result = RunProcess(request);
    started = result.started;
    return result.started ? result.exitCode : 0;
}

int StartCommandLine(bool& started, const CString& commandLine, const CString& folder, bool wait)
{
    QStringList parts = SplitProgramCommandLine(commandLine);
    // A text of blanks alone has no parts, and takeFirst needs at least one.
    if (parts.isEmpty()) {
        started = false;
        return 0;
    }
    const CString program = parts.takeFirst();
    return Start(started, program, parts, folder, wait);
}

} // namespace

CString CommandLineProgramPart(CString commandLine)
{
    if (commandLine.IsEmpty())
        return {};
    if (commandLine.GetAt(0) == '"') {
        const int closing = commandLine.Find('"', 1);
        // Without a closing quote, everything after the opening one is the program.
        if (closing <= 1)
            return commandLine.Mid(1);
        return commandLine.Mid(1, closing - 1);
    }
    const int blank = commandLine.Find(' ');
    if (blank <= 0)
        return commandLine;
    return commandLine.Left(blank);
}

QStringList SplitProgramCommandLine(CString commandLine)
{
    const QString& text = commandLine.q();
    qsizetype index = 0;
    while (index < text.size() && IsBlank(text.at(index)))
        ++index;
    if (index >= text.size())
        return {};

    // The program part knows no escapes: a path may end with a backslash.
    QString program;
    if (text.at(index) == '"') {
        const qsizetype closing = text.indexOf('"', index + 1);
        const qsizetype end = closing < 0 ? text.size() : closing;
        program = text.mid(index + 1, end - index - 1);
        index = closing < 0 ? text.size() : closing + 1;
    } else {
        while (index < text.size() && !IsBlank(text.at(index)))
            program += text.at(index++);
    }
    return QStringList{program} + SplitArguments(text.mid(index));
}

QStringList SplitCommandLineArguments(CString arguments)
{
    return SplitArguments(arguments.q());
}

// The show value has no effect. An empty folder is passed on as it is; the default to the
// program's folder is made only in ExecCommandLine and StartProgram.
int Exec(bool& started, CString commandLine, CString folder, int /*show*/, bool wait)
{
    return StartCommandLine(started, commandLine, folder, wait);
}

int Exec(bool& started, CString program, QStringList arguments, CString folder, int /*show*/, bool wait)
{
    return Start(started, program, arguments, folder, wait);
}

int ExecCommandLine(CString commandLine, CString folder, int show)
{
    if (commandLine.IsEmpty())
        return 0;
    bool started = false;
    // Always waits. The started flag is dropped, so a failed start gives 0 just like a program
    // that ended with 0.
    return Exec(started, commandLine, folder.IsEmpty() ? ProgramPartFolder(commandLine) : folder, show, true);
}

bool StartProgram(CString commandLine, bool wait, CString folder)
{
    if (commandLine.IsEmpty())
        return false;
    bool started = false;
    StartCommandLine(started, commandLine, folder.IsEmpty() ? ProgramPartFolder(commandLine) : folder, wait);
    return started;
}

bool StartProgram(CString program, QStringList arguments, bool wait, CString folder)
{
    if (program.IsEmpty())
        return false;
    bool started = false;
    // The program is a plain path here, not a command line, so its folder is taken directly and
    // blanks in it need no quotes.
    const CString programFolder = program.Left(LastPathSeparator(program) + 1);
    Start(started, program, arguments, folder.IsEmpty() ? programFolder : folder, wait);
    return started;
}

CString DosCommand(CString program, CString arguments)
{
    return DosCommand(program, arguments, dosCommandTimeoutMs);
}

// Failures come back as texts beginning with "Error:", in the same place as the output. The exit
// code is not passed on, so a command that fails by itself still returns what it wrote.
CString DosCommand(CString program, CString arguments, int timeoutMs)
{
    if (program.IsEmpty())
        return "Error: Empty command name.";

    // The shell runs "$@": the command and its arguments arrive as positional parameters, so no part
    // of them is ever read as shell text.
    ProcessRequest request;
    request.program = "/bin/sh";
    // The "sh" after the script fills $0, so "$@" begins with the program. For ls and -l "a b" the
    // shell runs ls with two arguments, -l and a b.
    request.arguments = QStringList{"-c", "\"$@\"", "sh", program.q()} + SplitArguments(arguments.q());
    request.channels = ProcessChannels::Merged;
    request.timeoutMs = timeoutMs;
    request.keepUserInterfaceAlive = true;
    const ProcessResult run = RunProcess(request);
    // This tells whether /bin/sh started. A program the shell cannot find does not end here, since
    // the shell itself is running by then.
    if (!run.started)
        return "Error: Unable to execute command.";
    if (run.timedOut)
        return "Error: Command timed out.";

    CString result = DecodeProcessOutput(run.output);
    // Removes all line ends at the end but keeps blanks. The test for empty comes first because
    // back() needs a character, and output made of line ends alone shrinks to nothing.
    while (!result.IsEmpty() && (result.q().back() == '\r' || result.q().back() == '\n'))
        result.q().chop(1);
    return result;
}

CString DecodeProcessOutput(const QByteArray& bytes)
{
    return DecodeTextBytes(bytes);
}
