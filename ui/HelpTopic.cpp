/*
 * Looks for the help's start page on disk, keeps one current topic for the process and hands the
 * start page to the desktop. The search runs anew on each call, so a page that appears later is
 * found. The topic is only stored and read back; it does not choose the page that opens.
 */
#include "ui/HelpTopic.h"

#include "files/PathFunctions.h"
#include "files/ProgramFolder.h"
#include "platform/MessageBox.h"
#include "text/ResourceText.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

const char HelpIndexName[] = "index.html";
const UINT HelpFileMissingText = 1572; // "Die Hilfedatei '%1' ist nicht vorhanden."

CString& CurrentHelpTopic()
{
    static CString topic;
    return topic;
}

// True means that the desktop took the address or that xdg-open started, not that a page is on
// screen.
bool OpenWithDesktop(const QString& path)
{
    const QUrl url = QUrl::fromLocalFile(path);
    if (QDesktopServices::openUrl(url))
        return true;
    // Platforms without desktop services (the offscreen one among them) still have xdg-open; it is
    // started detached, so the window never waits for the browser.
    return QProcess::startDetached("xdg-open", {path});
}

} // namespace

CString GetHelpIndexPath()
{
    return BuildFilename(GetProgramFolder(), HelpIndexName);
}

CString FindHelpIndexPath()
{
    return FindHelpIndexPathIn(GetProgramFolder());
}

CString FindHelpIndexPathIn(const CString& programFolder)
{
    const CString inProgramFolder = BuildFilename(programFolder, HelpIndexName);
    // isFile also turns down a folder of that name.
    if (QFileInfo(inProgramFolder).isFile())
        return inProgramFolder;
    const CString inDocumentation =
        BuildFilename(BuildFilename(BuildFilename(programFolder, "Dokumentation"), "html"), HelpIndexName);
    if (QFileInfo(inDocumentation).isFile())
        return inDocumentation;
    // Even a failed search answers a path, which gives ShowProgramHelpIn a file name for its
    // message.
    return inProgramFolder;
}

CString GetHelpTopic()
{
    return CurrentHelpTopic();
}

void SetHelpTopic(const CString& page)
{
    // The page "FormCMappe.htm" gives a topic ending in "index.html::/FormCMappe.htm".
    CurrentHelpTopic() = FindHelpIndexPath() + "::/" + page;
}

bool ShowProgramHelp(QWidget* mainFrame)
{
    return ShowProgramHelpIn(mainFrame, GetProgramFolder());
}

bool ShowProgramHelpIn(QWidget* /*mainFrame*/, const CString& programFolder)
{
    const CString path = FindHelpIndexPathIn(programFolder);
    // A path from the search is no proof that the file exists, so it is tested again.
    if (!QFileInfo(path).isFile()) {
        AfxMessageBox(
            ReplacePlaceholder1(LoadResString(HelpFileMissingText), QFileInfo(path).fileName(), false),
            MB_OK);
        return false;
    }
    // A relative program folder would otherwise lead to a relative file address.
    return OpenWithDesktop(QFileInfo(path).absoluteFilePath());
}
