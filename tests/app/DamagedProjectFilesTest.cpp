// Crafted project files and info files, opened the way the program opens a project file: each either
// opens or is refused with a German message; afterwards no project and no window is left, and no file
// on disk has changed.

#include "app/CVELK_Dokument.h"
#include "app/CVELK_DokumentTemplate.h"
#include "options/COptions.h"
#include "projects/CProjekt.h"
#include "projects/CVerzeichnis.h"
#include "tests/app/ProjectWindows.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

namespace {

// Every file and folder below the root, with the bytes of each file.
QMap<QString, QByteArray> FilesBelow(const QString& root)
{
    QMap<QString, QByteArray> files;
    QDirIterator walk(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        const QString name = QDir(root).relativeFilePath(path);
        if (walk.fileInfo().isDir()) {
            files.insert(name + "/", QByteArray());
            continue;
        }
        QFile file(path);
        files.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unlesbar)"));
    }
    return files;
}

QByteArray Fixture(const QString& name)
{
    QFile file(TestEnvironment::DataFolder() + "/" + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

class DamagedProjectFilesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedDocumentsFolder = theOptions.Dokumentenverzeichnis;
        // Relative directory entries resolve below the test's folder.
        theOptions.Dokumentenverzeichnis = windows.folder.path();
    }
    void TearDown() override { theOptions.Dokumentenverzeichnis = m_SavedDocumentsFolder; }

    // A project, written by the program, whose one directory entry is bound to the folder "Archiv".
    CString ProjectWithDirectory()
    {
        const CString path = windows.PathOf("mit-verzeichnis.vkp");
        CVELK_Dokument* document = GetProjectTemplate().OpenNewDocument();
        EXPECT_NE(document, nullptr);
        if (!document)
            return path;
        auto* directory = new CVerzeichnis;
        directory->SetBezeichnungText("Archiv");
        directory->Set_Verzeichnis(windows.PathOf("Archiv"));
        CObArray* list = document->GetProjekt()->GetChildList("Verzeichnis");
        document->GetProjekt()->AdoptChild(std::unique_ptr<CTreeEntry>(directory), list,
                                           {.link = ChildLink::Keep});
        directory->AttachDocument(document);
        EXPECT_TRUE(document->OnSaveDocument(path));
        windows.CloseAll();
        return path;
    }

    ProjectWindows windows;
    CString m_SavedDocumentsFolder;
};

} // namespace

TEST_F(DamagedProjectFilesTest, EachOpensOrIsRefusedInGermanAndLeavesNothingBehind)
{
    struct Case
    {
        const char* fixture;
        // A project file itself, or the info file of the folder "Archiv/Akten" of a written project.
        bool infoFile;
        // Folders the scan finds beside the file.
        QStringList folders;
        bool opens;
    };
    const Case cases[] = {
        {"projekt-back-reference-to-dropped-list-entry.vkp", false, {}, false},
        {"projekt-binder-in-array-inside-list.vkp", false, {}, true},
        {"projekt-folder-name-with-nul.vkp", false, {"Archiv-Repro/Akten/Unter"}, true},
        {"projekt-relative-directory-with-leading-dash.vkp", false, {"-Archiv"}, true},
        {"projekt-resubmission-in-nested-arrays-of-a-list.vkp", false, {}, false},
        {"ordner-inf-back-reference-to-dropped-list-entry.inf", true, {}, true},
        {"ordner-inf-subfolder-name-with-nul.inf", true, {"Archiv/Akten/Unter"}, true},
        {"ordner-inf-date-status-42.inf", true, {}, true},
        {"ordner-inf-document-in-nested-arrays-of-a-list.inf", true, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        QDir(windows.folder.path()).removeRecursively();
        QDir().mkpath(windows.folder.path());
        CString path = windows.PathOf("projekt.vkp");
        if (c.infoFile) {
            path = ProjectWithDirectory();
            QDir().mkpath(windows.PathOf("Archiv/Akten").q());
            WriteFileBytes(windows.PathOf("Archiv/Akten/Ordner.inf"), Fixture(c.fixture));
        } else {
            WriteFileBytes(path, Fixture(c.fixture));
        }
        for (const QString& folder : c.folders)
            QDir().mkpath(windows.PathOf(folder).q());
        const QMap<QString, QByteArray> before = FilesBelow(windows.folder.path());

        ScriptedMessageBoxes boxes;
        CVELK_Dokument* document = GetProjectTemplate().OpenDocumentFile(path);
        EXPECT_EQ(document != nullptr, c.opens);
        if (c.opens) {
            EXPECT_EQ(boxes.Count(), 0);
        } else {
            ASSERT_EQ(boxes.Count(), 1);
            EXPECT_TRUE(boxes.Texts().front().startsWith("Die Projektdatei"))
                << boxes.Texts().front().toStdString();
        }
        windows.CloseAll();
        EXPECT_TRUE(GetProjectTemplate().GetDocuments().isEmpty());
        EXPECT_EQ(windows.area.subWindowList().size(), 0);
        EXPECT_EQ(FilesBelow(windows.folder.path()), before);
    }
}
