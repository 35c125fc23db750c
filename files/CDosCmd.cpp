/*
 * Feeds commands to one long-lived shell and cuts its output stream into answers at the end sign.
 * Execute clears the answer state, writes the command and waits; OnOutput collects the bytes and
 * marks the answer as complete.
 */
#include "files/CDosCmd.h"

#include "files/Exec.h"
#include "files/ProgramFolder.h"

namespace {

const QByteArray endSign = ">|>";

} // namespace

CDosCmd::CDosCmd()
{
    // A virtual call in a constructor runs this class's Start, not an override in a derived class.
    Start();
}

CDosCmd::~CDosCmd()
{
    WriteInput("exit\n");
    StopReader();
}

void CDosCmd::Start()
{
    m_strProgram = "/bin/sh";
    m_strCommandLine.Empty();
    m_strFolder = GetProgramFolder();
    StartReader();
}

CString CDosCmd::GetOutput() const
{
    return m_strResult;
}

void CDosCmd::SetOutput(CString text)
{
    m_strResult = text;
}

void CDosCmd::AppendPartial(CString text)
{
    SetOutput(text);
    m_bContinue = true;
}

CString CDosCmd::Execute(CString command)
{
    // Held for the whole call, so two threads cannot mix their commands; m_mutex guards only the
    // answer state.
    std::lock_guard executing(m_executeMutex);
    {
        std::lock_guard lock(m_mutex);
        // Cleared before the command is written, or the wait below could end on the previous
        // answer.
        m_bAnswered = false;
        m_strError.Empty();
        m_strOutput.Empty();
        m_Lines.RemoveAll();
    }
    // The shell reads its commands from a pipe and prints no prompt; the end sign stands in for it.
    WriteInput(command + "\nprintf '%s' '" + CString(QString::fromLatin1(endSign)) + "'\n");

    std::unique_lock lock(m_mutex);
    // The stopped state ends the wait too; otherwise a shell that has died would block the caller
    // forever.
    m_Event.wait(lock, [this] { return m_bAnswered || GetState() == Stopped; });
    if (!m_bAnswered)
        return {};

    CString answer = m_strOutput;
    if (answer.q().startsWith(command.q() + "\n"))
        answer = answer.Mid(command.GetLength() + 1);
    while (answer.q().endsWith('\n'))
        answer.q().chop(1);
    return answer;
}

void CDosCmd::OnOutput()
{
    if (m_dwRead == 0)
        return;
    // Bytes are collected across calls, so an end sign split into ">|" and ">" is still found.
    m_strChunk.append(m_Buffer, static_cast<qsizetype>(m_dwRead));
    m_dwRead = 0;

    const qsizetype end = m_strChunk.indexOf(endSign);
    if (end < 0)
        return;
    CString answer = DecodeProcessOutput(m_strChunk.left(end));
    // Bytes after the sign stay for the next answer.
    m_strChunk.remove(0, end + endSign.size());
    answer.Remove('\r');
    answer.Replace(CString(QString::fromLatin1(endSign)), "");
    m_Lines = CStringArray();
    for (const QString& line : answer.q().split('\n'))
        m_Lines.Add(line);
    m_strOutput += answer;
    m_bAnswered = true;
}

CString ShellQuoted(CString text)
{
    QString quoted = text.q();
    // A quote cannot be escaped inside single quotes, so the word is closed and reopened around
    // it: it's becomes 'it'\''s'.
    quoted.replace("'", "'\\''");
    return "'" + quoted + "'";
}
