#pragma once
// The project that the open and save benchmarks share: 100,000 documents in 1,000 folders below one
// directory entry that scans at once; every folder keeps its 100 documents in its "Ordner.inf", their
// files present and empty. Made once per run in a temporary folder, or, for repeated runs under a
// profiler, in the folder that VELK_ARCHIVE_BENCH_DIR names, where it is kept. VELK_ARCHIVE_BENCH_FOLDERS
// gives another number of folders (of 100 documents each).

#include "app/CVELK_Dokument.h"
#include "documents/CDokumentendatei.h"
#include "files/CFilename.h"
#include "folders/COrdner.h"
#include "projects/CProjekt.h"
#include "projects/CVerzeichnis.h"
#include "tests/support/TestFolderHost.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <string>

namespace archive_project {

constexpr int kDocumentsPerFolder = 100;

inline int FolderCount()
{
    static const int count = [] {
        bool ok = false;
        const int asked = qEnvironmentVariableIntValue("VELK_ARCHIVE_BENCH_FOLDERS", &ok);
        // The names hold four digits of a folder's number and six of a document's.
        return ok && asked > 0 && asked <= 10000 ? asked : 1000;
    }();
    return count;
}

inline int DocumentCount()
{
    return FolderCount() * kDocumentsPerFolder;
}

// A number with a comma between each three digits, as the rows name their sizes.
inline std::string Grouped(int number)
{
    std::string digits = std::to_string(number);
    for (int at = int(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(size_t(at), ",");
    return digits;
}

inline QString WorkPath()
{
    static const QString path = [] {
        const QString kept = qEnvironmentVariable("VELK_ARCHIVE_BENCH_DIR");
        if (!kept.isEmpty()) {
            QDir().mkpath(kept);
            return kept;
        }
        static QTemporaryDir folder(QDir::tempPath() + "/velk-archive-bench-XXXXXX");
        return folder.path();
    }();
    return path;
}

inline QString ArchivePath()
{
    return WorkPath() + "/Archiv";
}

inline QString ProjectPath()
{
    return WorkPath() + "/Skelett.vkp";
}

inline QString FolderName(int index)
{
    return QString("Ordner%1").arg(index, 4, 10, QChar('0'));
}

inline QString InfPath(int index)
{
    return ArchivePath() + "/" + FolderName(index) + "/Ordner.inf";
}

inline void CreateTree()
{
    if (QFile::exists(ProjectPath()))
        return;
    static TestFolderHost folderHost;
    folderHost.showMainFrameCaptionText = [](const CString&) {};
    for (int f = 0; f < FolderCount(); ++f) {
        const QString folderPath = ArchivePath() + "/" + FolderName(f);
        QDir().mkpath(folderPath);
        COrdner folder;
        folder.SetPfad(CString(FolderName(f)));
        folder.SetBezeichner(CString(QString("Ordner %1").arg(f)));
        for (int d = 0; d < kDocumentsPerFolder; ++d) {
            const QString name = QString("D%1.pdf").arg(f * kDocumentsPerFolder + d, 6, 10, QChar('0'));
            QFile file(folderPath + "/" + name);
            file.open(QIODevice::WriteOnly);
            auto* document = new CDokumentendatei;
            document->SetDateiname(CString(name));
            document->SetBezeichnungText(CString(QString("Dokument %1").arg(d)));
            document->SetKeywort("Rechnung;Strom");
            folder.AppendDocument(document);
        }
        WriteInfData(&folder, CFilename(CString(InfPath(f))));
    }
    CVELK_Dokument project;
    project.GetProjekt()->SetBezeichnungText("Skelett");
    auto* directory = new CVerzeichnis;
    directory->SetBezeichnungText("Archiv");
    directory->Set_Verzeichnis(CString(ArchivePath()));
    directory->Setsofort_auf_Dokumente_untersuchen(1);
    project.GetProjekt()->AppendDirectory(directory, 0);
    project.OnSaveDocument(CString(ProjectPath()));
    // A project is opened some time after its folders were last written: a directory changed in the
    // last two seconds is listed anew by every scan of the check, as its times may not show a change
    // made in the same tick of the file system's clock.
    QThread::sleep(3);
}

inline QStringList AllFiles()
{
    QStringList files{ProjectPath()};
    for (int f = 0; f < FolderCount(); ++f)
        files << InfPath(f);
    return files;
}

// The peer of the open: "cat" of every file the open reads, then "ls -f" of every folder's directory,
// the listings the folders are built from.
inline QStringList FolderDirectories()
{
    QStringList folders;
    for (int f = 0; f < FolderCount(); ++f)
        folders << ArchivePath() + "/" + FolderName(f);
    return folders;
}

inline int CountFolders(CVELK_Dokument& project)
{
    auto* directory = static_cast<CVerzeichnis*>(project.GetProjekt()->GetChildList("Verzeichnis")->GetAt(0));
    return directory->GetChildList("Ordner")->GetSize();
}

} // namespace archive_project
