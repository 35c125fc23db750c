#include "exchange/DefinitionProgramStart.h"

#include "files/Exec.h"
#include "platform/MessageBox.h"
#include "text/ResourceText.h"
#include "ui/CProgressWnd.h"

#include <QList>
#include <QObject>
#include <QProcess>

namespace {

constexpr UINT kNotStarted = 10324;
constexpr int kPollMs = 50;

bool ReportNotStarted(const CString& commandLine)
{
    CString text = LoadResString(kNotStarted);
    text.Replace("%1", commandLine);
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
    return false;
}

// The programs whose wait was cancelled: they run on, and their process objects are kept here until
// each program ends. At the end of this program the objects left are not destroyed, since that would
// end their programs too.
QList<QProcess*>& ProgramsRunningOn()
{
    static auto* programs = new QList<QProcess*>;
    return *programs;
}

} // namespace

bool StartDefinitionProgram(const CString& commandLine, bool wait,
                            const std::function<CProgressWnd&()>& progressWindow)
{
    QStringList parts = SplitProgramCommandLine(commandLine);
    if (parts.isEmpty())
        return ReportNotStarted(commandLine);
    if (!wait) {
        bool started = false;
        Exec(started, parts.first(), parts.mid(1), CString(), 1, false);
        return started ? true : ReportNotStarted(commandLine);
    }
    // On the heap: when the wait is cancelled the program runs on, and the process object with it.
    auto* process = new QProcess;
    process->setProgram(parts.takeFirst());
    process->setArguments(parts);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start();
    if (!process->waitForStarted(-1)) {
        delete process;
        return ReportNotStarted(commandLine);
    }
    CProgressWnd& progress = progressWindow();
    progress.SetText(commandLine, TRUE);
    progress.Show();
    while (process->state() != QProcess::NotRunning && !process->waitForFinished(kPollMs)) {
        progress.PeekAndPump();
        if (progress.m_bCancelled) {
            ProgramsRunningOn().append(process);
            QObject::connect(process, &QProcess::finished, process, [process] {
                ProgramsRunningOn().removeOne(process);
                process->deleteLater();
            });
            return false;
        }
    }
    delete process;
    return true;
}
