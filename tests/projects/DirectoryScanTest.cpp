// The directory scan on real directory trees: which subdirectories become folders and which files
// documents, when a look scans flat or deep, and that a scan never creates anything twice.

#include "documents/CDokumentendatei.h"
#include "files/CFilename.h"
#include "folders/COrdner.h"
#include "platform/FileSystemLayer.h"
#include "tests/projects/ProjectTestTree.h"
#include "tree/CTreeCtrlEx.h"
#include "tree/TreeVisitors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Gives the entries in list order, folders by their path and documents by their file name. Entries
// of another class are left out.
QStringList Names(CObArray* list)
{
    QStringList names;
    for (CObject* element : *list) {
        if (auto* folder = dynamic_cast<COrdner*>(element))
            names << folder->GetPfad().q();
        else if (auto* document = dynamic_cast<CDokumentendatei*>(element))
            names << document->GetDateiname().q();
    }
    return names;
}

// For comparisons where the order does not matter, since the scan follows the order in which the
// file system lists a directory. The sort is case-sensitive, capitals come first.
QStringList Sorted(QStringList names)
{
    names.sort();
    return names;
}

// Compares the exact spelling, so "Akten" and "akten" are different folders. Returns null when
// there is no such folder.
COrdner* FolderNamed(CObArray* list, const QString& pfad)
{
    for (CObject* element : *list) {
        auto* folder = dynamic_cast<COrdner*>(element);
        if (folder && folder->GetPfad().q() == pfad)
            return folder;
    }
    return nullptr;
}

class DirectoryScan : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Dir.isValid());
        m_Directory = m_Document.AddDirectory(m_Dir.path(), "Archiv");
    }
    QString Path(const QString& name) const { return m_Dir.path() + "/" + name; }
    // Creates the directories above it too; one that already exists is no failure.
    void MakeDir(const QString& name) const { ASSERT_TRUE(QDir().mkpath(Path(name))); }
    CObArray* Folders() { return m_Directory->GetChildList("Ordner"); }
    CObArray* Documents() { return m_Directory->GetChildList("Dokumentendatei"); }
    // The flag is 0 on a new entry and is therefore raised before the scan. With deep set to false
    // the scan ends after the third level of folders, with true it takes every level.
    void ScanNow(bool deep)
    {
        m_Directory->Setsofort_auf_Dokumente_untersuchen(1);
        m_Directory->ScanDirectory(deep);
    }

    ProjectSettingsScope m_Settings;
    QTemporaryDir m_Dir;
    ProjectTestDocument m_Document;
    CVerzeichnis* m_Directory = nullptr;
};

} // namespace

TEST_F(DirectoryScan, SkipRulesForFilesAndSubdirectories)
{
    // ".txt" is put on the list of extensions on purpose: Notiz.txt is then left out by its own
    // rule and not because the list does not know it.
    theOptions.Erweiterungen = CString(theOptions.Erweiterungen.q() + " .txt");
    // Each name stands for one rule. A leading "~", "." or "Preview_" keeps a file out; "JPG" is
    // accepted in capitals; Solo.doc stays a document because no Solo.doc.tif lies beside it,
    // unlike Alt.doc.
    for (const char* file : {"Brief.pdf", "~Brief.docx", "Preview_Brief.pdf", "Notiz.txt", "README",
                             "Alt.doc", "Alt.DOC.tif", "Solo.doc", "Bild.JPG", "Tabelle.ods", ".hidden"})
        TouchFile(Path(file));
    for (const char* directory :
         {"$Daten", ".git", "System Volume Information", "system volume information", "RECYCLER", "Akten"})
        MakeDir(directory);
    ScanNow(false);
    EXPECT_EQ(m_Directory->GetCheckChildrenGeschickt(), 1);
    // ".doc" beside its ".DOC.tif" is left out, the ".DOC.tif" is a document of its own; ".TXT" never
    // is one, even when listed; an empty extension is accepted.
    EXPECT_EQ(Sorted(Names(Documents())),
              QStringList({"Alt.DOC.tif", "Bild.JPG", "Brief.pdf", "README", "Solo.doc"}));
    // The recycle bin has no rule of its own here; "$", "." and the exact system folder name are left out.
    EXPECT_EQ(Sorted(Names(Folders())), QStringList({"Akten", "RECYCLER", "system volume information"}));
    // Looked up by name, because its position in the list depends on the order of the directory
    // listing.
    auto* brief = static_cast<CDokumentendatei*>(Documents()->GetAt(Names(Documents()).indexOf("Brief.pdf")));
    EXPECT_EQ(brief->GetBezeichnungText(), "Brief");
    EXPECT_EQ(brief->GetParent(), m_Directory);
    // The entry names the file as it stands on disk, so its path leads to it.
    EXPECT_TRUE(QFileInfo::exists(brief->GetFullPath().q()));
}

TEST_F(DirectoryScan, AStaleRecognitionTemporaryGoesAUserFileStays)
{
    // The two names differ only in the part before ".txt": six letters in the one that goes, five
    // in the user's file. The pattern must match that length exactly, or a user's file would be
    // deleted.
    const QString stale = Path(".Brief.ocr-QwErTy.txt");
    const QString own = Path(".Brief.ocr-eigen.txt");
    for (const QString& path : {stale, own}) {
        TouchFile(path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Both files are dated back by a day, so age cannot be what separates them. Setting the
        // time needs the open file.
        ASSERT_TRUE(
            file.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    }
    ScanNow(false);
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_TRUE(QFileInfo::exists(own));
}

TEST_F(DirectoryScan, SecondScanOfAnUnchangedTreeCreatesNothing)
{
    TouchFile(Path("Brief.pdf"));
    TouchFile(Path("Akten/Rechnung.pdf"));
    MakeDir("Akten/Unter");
    // Three ways to scan the same tree in a row: flat, deep and by Rescan. The names are compared
    // as whole lists, so an entry created twice would show up at either level.
    ScanNow(false);
    ScanNow(true);
    m_Directory->Rescan();
    EXPECT_EQ(Names(Documents()), QStringList({"Brief.pdf"}));
    ASSERT_EQ(Names(Folders()), QStringList({"Akten"}));
    COrdner* akten = FolderNamed(Folders(), "Akten");
    EXPECT_EQ(Names(akten->GetDocuments()), QStringList({"Rechnung.pdf"}));
    EXPECT_EQ(Names(akten->GetSubfolders()), QStringList({"Unter"}));
}

TEST_F(DirectoryScan, KnownFolderIsMatchedCaseSensitively)
{
    // The known folder "akten" has no directory on disk. The scan neither takes "Akten" for it nor
    // removes it, so both entries stand side by side, and the second scan adds no third.
    auto* lower = new COrdner;
    lower->SetPfad("akten");
    m_Directory->AppendChild(lower);
    MakeDir("Akten");
    ScanNow(false);
    EXPECT_EQ(Sorted(Names(Folders())), QStringList({"Akten", "akten"}));
    ScanNow(false);
    EXPECT_EQ(Folders()->GetSize(), 2);
}

TEST_F(DirectoryScan, ExpandScansFlatAndTheFirstSelectionDeep)
{
    MakeDir("a/b/c/d/e");
    CTreeCtrlEx tree;
    // Expanding scans flat and raises the flag for the time of the scan only, so that a mere
    // expand does not change what the user has set.
    m_Directory->InsertChildrenIntoTree(&tree, nullptr, 0);
    EXPECT_EQ(m_Directory->Getsofort_auf_Dokumente_untersuchen(), 0) << "the forced flag is given back";
    // Goes down three levels, a, b and c. The entry c exists, but its subfolder d is not read yet.
    COrdner* c =
        FolderNamed(FolderNamed(FolderNamed(Folders(), "a")->GetSubfolders(), "b")->GetSubfolders(), "c");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetSubfolders()->GetSize(), 0) << "a flat scan stops below the third level";

    // A fresh document and entry are needed, because the first entry has already had its look and
    // would not show what a first selection does.
    ProjectTestDocument other;
    CVerzeichnis* selected = other.AddDirectory(m_Dir.path());
    selected->OnSelect();
    COrdner* level = FolderNamed(selected->GetChildList("Ordner"), "a");
    // Starts at a and goes down by name through b, c, d and e. A level that was not scanned gives
    // null and ends the test with the name of that level.
    for (const char* name : {"b", "c", "d", "e"}) {
        ASSERT_NE(level, nullptr) << name;
        level = FolderNamed(level->GetSubfolders(), name);
    }
    EXPECT_NE(level, nullptr) << "the first selection scans every level";
    EXPECT_EQ(selected->GetCheckChildrenGeschickt(), 1);
    EXPECT_EQ(selected->Getsofort_auf_Dokumente_untersuchen(), 0);
}

TEST_F(DirectoryScan, CheckAfterOpeningScansOnlyWhenAskedAndNeverWithoutDirectory)
{
    MakeDir("a");
    CCheckChildren check;
    // With the flag at 0 the visitor passes the entry by: no folders, and the entry still counts
    // as not looked at.
    m_Document.Accept(&check);
    EXPECT_EQ(Folders()->GetSize(), 0);
    EXPECT_EQ(m_Directory->GetCheckChildrenGeschickt(), 0);

    m_Directory->Setsofort_auf_Dokumente_untersuchen(1);
    // This entry asks for the scan but has no path. The visitor, an expand and Rescan must each
    // leave it unscanned, since an empty path names no directory to look at.
    CVerzeichnis* empty = m_Document.AddDirectory(QString());
    empty->Setsofort_auf_Dokumente_untersuchen(1);
    m_Document.Accept(&check);
    EXPECT_EQ(Names(Folders()), QStringList({"a"}));
    EXPECT_EQ(empty->GetCheckChildrenGeschickt(), 0);
    CTreeCtrlEx tree;
    empty->InsertChildrenIntoTree(&tree, nullptr, 0);
    empty->Rescan();
    EXPECT_EQ(empty->GetCheckChildrenGeschickt(), 0);
}

TEST_F(DirectoryScan, NewFolderTakesItsInfoFileAndKeepsTheDirectoryName)
{
    MakeDir("Rechnungen");
    TouchFile(Path("Rechnungen/RE0001.pdf"));
    {
        // Written in a block of its own, so the stored folder is gone before the scan and its
        // values can come only from the info file.
        COrdner stored;
        // A path that does not fit on purpose: the scan must use the name of the directory, so the
        // folder is found as "Rechnungen" and not as "anders".
        stored.SetPfad("anders");
        stored.SetBezeichner("Rechnungen 2026");
        stored.SetDateibezeichnung("RE");
        auto* document = new CDokumentendatei;
        // The info file says ".PDF", the disk ".pdf". They are matched without regard to case, so
        // one document results and it keeps its stored description.
        document->SetDateiname("RE0001.PDF");
        document->SetBezeichnungText("Stromrechnung");
        stored.AppendDocument(document);
        ASSERT_TRUE(WriteInfData(&stored, CFilename(CString(Path("Rechnungen/Ordner.inf")))));
    }
    ScanNow(false);
    COrdner* folder = FolderNamed(Folders(), "Rechnungen");
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->GetBezeichner(), "Rechnungen 2026");
    EXPECT_EQ(folder->GetDateibezeichnung(), "RE");
    ASSERT_EQ(folder->GetDocuments()->GetSize(), 1);
    EXPECT_EQ(static_cast<CDokumentendatei*>(folder->GetDocuments()->GetAt(0))->GetBezeichnungText(),
              "Stromrechnung");
}

TEST_F(DirectoryScan, LinksToFoldersAreNotFollowed)
{
    QTemporaryDir elsewhere;
    TouchFile(elsewhere.path() + "/Fremd.pdf");
    // One link leads out of the directory, the other, inside Akten, back to its top. Followed by a
    // deep scan, the second would go round without end: Akten, Schleife, Akten and so on.
    ASSERT_TRUE(QFile::link(elsewhere.path(), Path("Verweis")));
    MakeDir("Akten");
    ASSERT_TRUE(QFile::link(m_Dir.path(), Path("Akten/Schleife")));
    ScanNow(true);
    EXPECT_EQ(Names(Folders()), QStringList({"Akten"}));
    EXPECT_EQ(FolderNamed(Folders(), "Akten")->GetSubfolders()->GetSize(), 0);
}

TEST_F(DirectoryScan, NewDocumentsGoToTheFrontWhenAsked)
{
    // Each new document goes to index 0, so the list ends up in the reverse of the order in which
    // the files were read.
    theOptions.Neue_Dokumente_vorne_einfugen = 1;
    for (const char* file : {"A.pdf", "B.pdf", "C.pdf"})
        TouchFile(Path(file));
    ScanNow(false);
    QStringList listed;
    // The expected order is built from the same listing that the scan gets, since a file system
    // need not list by name. Read as A, B, C it becomes C, B, A through prepend.
    for (const QString& name : FsListFolder(CString(m_Dir.path())))
        listed.prepend(QFileInfo(name).fileName());
    EXPECT_EQ(Names(Documents()), listed);
}

TEST_F(DirectoryScan, ManyNewFoldersEachTakeTheirOwnInfoFileAndFiles)
{
    // More folders than the threads that read ahead, among them one without an info file, one whose
    // file is damaged and one of an old schema, which the scan reads itself.
    constexpr int kFolders = 30;
    for (int index = 0; index < kFolders; ++index) {
        // Two digits with a leading zero, such as "Ordner07", so that each folder has a distinct
        // name of the same length.
        const QString name = QString("Ordner%1").arg(index, 2, 10, QChar('0'));
        MakeDir(name);
        // A file that the info file does not know yet becomes a document of its own.
        TouchFile(Path(name + "/Neu" + QString::number(index) + ".pdf"));
        // Folder 7 gets no info file and no further documents, so its Neu7.pdf is the one document
        // expected.
        if (index == 7)
            continue;
        COrdner stored;
        stored.SetBezeichner(CString("Bezeichnung " + QString::number(index)));
        // Version 3 makes this the info file of the old schema, which is why its display name is
        // not checked below.
        if (index == 11)
            stored.SetStoreVersion(3);
        for (int number = 0; number < 3; ++number) {
            auto* document = new CDokumentendatei;
            document->SetDateiname(CString(QString("D%1_%2.pdf").arg(index).arg(number)));
            stored.AppendDocument(document);
            // Each document of the info file also lies on disk. The scan must match the two and
            // not add the file a second time.
            TouchFile(Path(name + "/" + document->GetDateiname().q()));
        }
        const QString inf = Path(name + "/Ordner.inf");
        ASSERT_TRUE(WriteInfData(&stored, CFilename(CString(inf))));
        if (index == 19) {
            QFile file(inf);
            // Cuts the last 20 bytes, so the file breaks off before its end. Its display name is
            // still expected below.
            ASSERT_TRUE(file.resize(file.size() - 20));
        }
    }
    ScanNow(false);
    ASSERT_EQ(Folders()->GetSize(), kFolders);
    for (int index = 0; index < kFolders; ++index) {
        const QString name = QString("Ordner%1").arg(index, 2, 10, QChar('0'));
        SCOPED_TRACE(name.toStdString());
        COrdner* folder = FolderNamed(Folders(), name);
        ASSERT_NE(folder, nullptr);
        // Four documents are expected in each folder, the unlisted one and D with the numbers 0 to
        // 2, but a single one in folder 7.
        QStringList expected{"Neu" + QString::number(index) + ".pdf"};
        if (index != 7) {
            // The old schema stores no display name.
            if (index != 11) {
                EXPECT_EQ(folder->GetBezeichner().q(), "Bezeichnung " + QString::number(index));
            }
            for (int number = 0; number < 3; ++number)
                expected << QString("D%1_%2.pdf").arg(index).arg(number);
        }
        // The damaged file's documents come from the directory alone.
        EXPECT_EQ(Sorted(Names(folder->GetDocuments())), Sorted(expected));
        // Entries from files read ahead must be joined to this tree like the others: the folder as
        // their parent, and the document reachable from each of them.
        for (CObject* element : *folder->GetDocuments()) {
            EXPECT_EQ(static_cast<CTreeEntry*>(element)->GetParent(), folder);
            EXPECT_EQ(FindTreeDocument(static_cast<CTreeEntry*>(element)), &m_Document);
        }
    }
}
