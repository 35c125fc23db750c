// Kept versions of a document file, and opening a document for editing after keeping one.

#include "documents/DocumentVersions.h"

#include "documents/CDokumentendatei.h"
#include "documents/CDokumentendatei_Dialog.h"
#include "documents/FindDokumentendateiDialog.h"
#include "files/CFileSystem.h"
#include "files/PathFunctions.h"
#include "platform/MessageBox.h"
#include "preview/CFoto_1.h"
#include "preview/OpenWithDesktop.h"
#include "text/NumberText.h"
#include "text/ResourceText.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {
// The list checks numbers 0 to 98 only. NextVersionNumber has no such limit, so a version numbered
// 99 or higher still lies on disk but gets no row.
constexpr int kListedVersions = 99;

CString VersionDate(const QFileInfo& info)
{
    // Not every file system records a creation time, so the time of the last change stands in for
    // it, and the text stays empty when neither is known.
    QDateTime time = info.birthTime();
    if (!time.isValid())
        time = info.lastModified();
    if (!time.isValid())
        return CString();
    return CString(time.toLocalTime().toString("dd.MM.yyyy HH:mm"));
}

void ClearDocumentView()
{
    if (CFoto_1* view = GetDocumentViewPane())
        view->ClearDisplay();
}
} // namespace

// The number goes behind the extension, so a version of "Brief.pdf" no longer ends in ".pdf".
// OpenVersionCopy has to give its copy the extension back.
CString VersionFilePath(const CString& path, int number)
{
    CString drive, folder, name, ext;
    SplitPath(path, drive, folder, name, ext);
    return drive + folder + name + ext + "_" + IntStr(number, 4);
}

// The search stops at the first gap: with versions 1, 2 and 4 on disk the answer is 3. It starts
// at 1, so number 0 is listed when present but not handed out here.
int NextVersionNumber(const CString& path)
{
    int number = 1;
    while (FileExists(VersionFilePath(path, number)))
        ++number;
    return number;
}

std::vector<VersionRow> ListVersions(const CString& path)
{
    std::vector<VersionRow> rows;
    for (int number = 0; number < kListedVersions; ++number) {
        const CString versionPath = VersionFilePath(path, number);
        if (!FileExists(versionPath))
            continue;
        const QFileInfo info(versionPath.q());
        rows.push_back({number, VersionDate(info), IntToStr(static_cast<int>(info.size()))});
    }
    return rows;
}

bool OpenWithFileProgram(const CString& path)
{
    // Platforms without desktop services (the offscreen one among them) still have xdg-open.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path.q())))
        return true;
    return OpenWithDesktop(path);
}

bool OpenVersionCopy(const CString& path, int number, CString* copyPath)
{
    const CString versionPath = VersionFilePath(path, number);
    if (!FileExists(versionPath))
        return false;
    ClearDocumentView();
    CFileSystem fileSystem;
    CString drive, folder, name, ext;
    SplitPath(path, drive, folder, name, ext);
    // The temporary name takes the document's extension because the desktop picks the program by
    // it. Working on a copy also keeps edits out of the kept version.
    const CString copy = fileSystem.GetTempFileName(ext);
    if (!fileSystem.CopyReplace(versionPath, copy))
        return false;
    // The caller learns the copy's path even if opening it fails afterwards.
    if (copyPath)
        *copyPath = copy;
    return OpenWithFileProgram(copy);
}

bool CDokumentendatei::OpenForEditing()
{
    const CString path = GetFullPath();
    // The version is kept before the program starts, since afterwards the file may already hold
    // new edits.
    const CString versionPath = VersionFilePath(path, NextVersionNumber(path));
    CFileSystem fileSystem;
    if (!fileSystem.Copy(path, versionPath)) {
        const CString question =
            "Die Version " + versionPath + " konnte nicht angelegt werden.\nDie Datei trotzdem öffnen?";
        // A failed copy does not block editing by itself; any answer but Yes does, and then
        // nothing is opened.
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
    }
    // The form beside the tree lists the new version at once, not only after the next exchange.
    if (CDokumentendatei_Dialog* form = FindDokumentendateiDialog(this))
        form->FillVersionList();
    ClearDocumentView();
    return OpenWithFileProgram(path);
}
