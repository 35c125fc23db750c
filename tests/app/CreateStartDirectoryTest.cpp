// A new project starts with its documents folder entry, and a project on a real directory tree gets
// its folders back from disk, with their info files, when it is opened again.

#include "app/CreateStartDirectory.h"
#include "app/ProjectFileCommands.h"
#include "app/CVELK_Dokument.h"
#include "app/CVELK_DokumentTemplate.h"
#include "documents/CDokumentendatei.h"
#include "files/CFilename.h"
#include "folders/COrdner.h"
#include "projects/CProjekt.h"
#include "projects/CVerzeichnis.h"
#include "tests/app/FramedFolderHost.h"
#include "tests/app/ProjectWindows.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// Makes an empty file. The parent folders come first, since opening a QFile for writing creates
// the file but no missing directory. A failed open ends only this helper, not the test that called
// it.
void Touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// Returns null when the project has any number of directory entries but one, or when that one is
// of another class. EXPECT_EQ records the wrong count without stopping, so callers follow with
// ASSERT_NE before they use the pointer.
CVerzeichnis* OnlyDirectory(CVELK_Dokument* document)
{
    CObArray* list = document->GetProjekt()->GetChildList("Verzeichnis");
    EXPECT_EQ(list->GetSize(), 1);
    return list->GetSize() == 1 ? dynamic_cast<CVerzeichnis*>(list->GetAt(0)) : nullptr;
}

// Renders a list of folders or documents as "path=label" or "file name=label", so that one
// comparison covers both values. Elements of other classes are left out without a failure.
QStringList Names(CObArray* list)
{
    QStringList names;
    for (CObject* element : *list) {
        if (auto* folder = dynamic_cast<COrdner*>(element))
            names << folder->GetPfad().q() + "=" + folder->GetBezeichner().q();
        else if (auto* file = dynamic_cast<CDokumentendatei*>(element))
            names << file->GetDateiname().q() + "=" + file->GetBezeichnungText().q();
    }
    // Sorting makes the result independent of the order in which the scan found the entries;
    // expected lists must therefore be written in sorted order.
    names.sort();
    return names;
}

class StartDirectory : public ::testing::Test
{
protected:
    ProjectWindows windows;
    FramedFolderHost m_FolderHost;
};

} // namespace

TEST_F(StartDirectory, NewProjectGetsMyDocuments)
{
    OnFileNew();
    CVELK_Dokument* document = GetActiveProjectDocument();
    ASSERT_NE(document, nullptr);
    CVerzeichnis* directory = OnlyDirectory(document);
    ASSERT_NE(directory, nullptr);
    EXPECT_EQ(directory->GetBezeichnung(), "Meine Dokumente");
    EXPECT_EQ(directory->Getsofort_auf_Dokumente_untersuchen(), 1);
    EXPECT_EQ(directory->Get_Verzeichnis().q(),
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/VelkData");
    EXPECT_EQ(directory->GetParent(), document->GetProjekt());
    // The start entry is no change of the user's: a new project closes without a question.
    EXPECT_FALSE(document->IsModified());

    // Made on its own, the entry flags its document modified.
    CVELK_Dokument other;
    CreateStartDirectory(other.GetProjekt(), &other);
    EXPECT_TRUE(other.IsModified());
    EXPECT_EQ(other.GetProjekt()->GetChildList("Verzeichnis")->GetSize(), 1);
}

TEST_F(StartDirectory, ReopenedProjectRebuildsItsFoldersFromDisk)
{
    const QString archive = windows.folder.path() + "/Archiv";
    Touch(archive + "/Brief.pdf");
    Touch(archive + "/Akten/Vertrag.pdf");
    Touch(archive + "/Akten/Neu.pdf");
    {
        // The info file differs from the disk on purpose: the label "Akten 2026" is not the
        // folder's name, and "Vertrag.PDF" is spelled unlike the file "Vertrag.pdf". "Neu.pdf" is
        // left out of it.
        COrdner stored;
        stored.SetPfad("Akten");
        stored.SetBezeichner("Akten 2026");
        auto* contract = new CDokumentendatei;
        contract->SetDateiname("Vertrag.PDF");
        contract->SetBezeichnungText("Mietvertrag");
        stored.AppendDocument(contract);
        ASSERT_TRUE(WriteInfData(&stored, CFilename(CString(archive + "/Akten/Ordner.inf"))));
    }

    OnFileNew();
    CVELK_Dokument* document = GetActiveProjectDocument();
    ASSERT_NE(document, nullptr);
    CVerzeichnis* directory = OnlyDirectory(document);
    ASSERT_NE(directory, nullptr);
    // The new project's entry points at the documents folder; it has to be moved to the test's
    // tree before Rescan reads the disk.
    directory->Set_Verzeichnis(CString(archive));
    directory->Rescan();
    EXPECT_EQ(Names(directory->GetChildList("Ordner")), QStringList({"Akten=Akten 2026"}));
    const CString path = windows.PathOf("archiv.vkp");
    ASSERT_TRUE(document->OnSaveDocument(path));
    // From here on the old document and its directory are no longer used; both pointers are
    // fetched again from the reopened project.
    ASSERT_TRUE(GetProjectTemplate().CloseDocument(document, false));

    CVELK_Dokument* reopened = GetProjectTemplate().OpenDocumentFile(path);
    ASSERT_NE(reopened, nullptr);
    directory = OnlyDirectory(reopened);
    ASSERT_NE(directory, nullptr);
    EXPECT_EQ(directory->GetBezeichnung(), "Meine Dokumente");
    // "Brief.pdf" has no info file beside it, so its label is the file name without the extension.
    EXPECT_EQ(Names(directory->GetChildList("Dokumentendatei")), QStringList({"Brief.pdf=Brief"}));
    EXPECT_EQ(Names(directory->GetChildList("Ordner")), QStringList({"Akten=Akten 2026"}));
    auto* folder = static_cast<COrdner*>(directory->GetChildList("Ordner")->GetAt(0));
    // Two files give two entries: "Vertrag.pdf" on disk is matched to the stored "Vertrag.PDF"
    // regardless of case and keeps that spelling and its label, while the unlisted "Neu.pdf" is
    // added with the label "Neu".
    EXPECT_EQ(Names(folder->GetDocuments()), QStringList({"Neu.pdf=Neu", "Vertrag.PDF=Mietvertrag"}));
    EXPECT_EQ(folder->GetParent(), directory);
}
