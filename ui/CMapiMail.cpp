/*
 * Gathers subject, body, recipients and attachments in memory and turns them into one argument
 * list for "xdg-email", which is run and waited for. The constructor looks the program up once and
 * keeps its path, or sets an error that makes Send give up before anything starts. Send builds the
 * arguments afresh from the stored fields, so whatever was added since an earlier send goes along.
 * Two scope guards cover the run and are undone before a failure message appears.
 */
#include "ui/CMapiMail.h"

#include "files/ProcessRunner.h"
#include "platform/MessageBox.h"
#include "ui/WindowFunctions.h"

#include <QApplication>
#include <QPointer>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

namespace {

class WaitCursor
{
public:
    WaitCursor()
    {
        // Override cursors belong to QApplication, so a program with only a core application skips
        // them. They form a stack, so the destructor must make the same test to keep set and
        // restore paired.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The main window takes no input while the mail program runs; it is enabled again on every path.
class DisabledMainWindow
{
public:
    DisabledMainWindow() : m_window(GetMainWindow())
    {
        // A window that is already disabled is dropped here, so that the destructor does not
        // enable what other code had disabled.
        if (m_window && m_window->isEnabled())
            m_window->setEnabled(false);
        else
            m_window = nullptr;
    }
    ~DisabledMainWindow()
    {
        // The QPointer also turns null when the window is destroyed during the wait.
        if (!m_window)
            return;
        m_window->setEnabled(true);
        m_window->activateWindow();
    }
    DisabledMainWindow(const DisabledMainWindow&) = delete;
    DisabledMainWindow& operator=(const DisabledMainWindow&) = delete;

private:
    QPointer<QWidget> m_window;
};

} // namespace

CMapiMail::CMapiMail()
{
    m_Program = QStandardPaths::findExecutable("xdg-email");
    if (!m_Program.isEmpty())
        return;
    AfxMessageBox("IMAP api konnte nicht geladen werden", MB_OK);
    m_Error = LibraryMissing;
}

int CMapiMail::AddRecipient(const CString& name)
{
    m_Recipients.append(name.q());
    return 1;
}

int CMapiMail::AddAttachment(const CString& path, const CString& displayName)
{
    m_Attachments.append({path, displayName});
    return 1;
}

QStringList CMapiMail::BuildArguments() const
{
    // One blank per attachment, as the mail record of the program's Windows form reserves their places.
    QString body = m_Body.q();
    body += QString(m_Attachments.size(), QChar(' '));
    QStringList arguments{"--subject", m_Subject.q(), "--body", body};
    for (const Attachment& attachment : m_Attachments)
        arguments << "--attach" << attachment.path.q();
    QStringList addresses;
    for (const QString& recipient : m_Recipients) {
        const QString trimmed = recipient.trimmed();
        // A comma inside a recipient is encoded, so the commas of the join below stay the only
        // separators: "a, b" becomes "a%2C%20b".
        if (!trimmed.isEmpty())
            addresses << QString::fromLatin1(QUrl::toPercentEncoding(trimmed, "@+"));
    }
    if (!addresses.isEmpty())
        arguments << "mailto:" + addresses.join(',');
    return arguments;
}

bool CMapiMail::Send(unsigned long /*flags*/)
{
    if (m_Error == LibraryMissing || m_Error == EntryPointMissing)
        return false;
    ProcessRequest request;
    request.program = m_Program;
    request.arguments = BuildArguments();
    request.channels = ProcessChannels::Forwarded;
    request.keepUserInterfaceAlive = true;
    ProcessResult result;
    {
        // The block ends right after the run; the guards go in reverse order, first the window is
        // enabled, then the cursor restored, so the message box below meets a usable main window.
        WaitCursor wait;
        DisabledMainWindow disabled;
        result = RunProcess(request);
    }
    if (result.started && !result.timedOut && result.exitCode == 0)
        return true;
    AfxMessageBox("Fehler beim Senden", MB_OK);
    return false;
}
