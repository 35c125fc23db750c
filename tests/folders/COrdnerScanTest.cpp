/*
 * Checks how a folder finds, names and takes in files, with real files in temporary directories.
 * The scan tests put files on disk first, run ScanSubdirectories or the check visit and then
 * compare the lists of documents and subfolders. The naming tests send a request up from a folder
 * and look at the path and the document it yields; the intake tests do the same with existing
 * files and templates. They share the FolderScan setup, which resets the global options and the
 * multi-page capture around each test. Where a test empties the lists to scan again, it also
 * rebuilds the document cache, since a scan adds only files the cache does not know.
 */
#include "capture/CaptureState.h"
#include "capture/ScanFormatExtension.h"
#include "documents/CDokumentendatei.h"
#include "folders/COrdner.h"
#include "options/COptions.h"
#include "platform/ProgramTemporaryName.h"
#include "tests/folders/FolderTestTree.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestFolderHost.h"
#include "tree/FolderRequests.h"
#include "tree/TreeRequests.h"
#include "tree/TreeVisitors.h"
#include "ui/CEingabe_Dateiname_Dialog.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/WindowFunctions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <vector>

namespace {

// Creates missing directories on the way and writes one byte. The ASSERT ends only this helper,
// not the test that calls it.
void Touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

// Keeps the order of the list, because several tests check where new documents are put; tests that
// do not care sort the result.
QStringList DocumentNames(COrdner* folder)
{
    QStringList names;
    for (CObject* element : *folder->GetDocuments())
        names << static_cast<CDokumentendatei*>(element)->GetDateiname().q();
    return names;
}

// Looks at direct children only and compares case-sensitively. Returns null when there is none, so
// a caller has to check before going deeper.
COrdner* Subfolder(COrdner* folder, const QString& pfad)
{
    for (CObject* element : *folder->GetSubfolders()) {
        auto* sub = static_cast<COrdner*>(element);
        if (sub->GetPfad().q() == pfad)
            return sub;
    }
    return nullptr;
}

class FolderScan : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Dir.isValid());
        theOptions.ResetToDefaults();
        // The function captures the fixture, so TearDown takes it away again. It keeps the last
        // caption shown, which tells which folder was scanned last.
        m_FolderHost.showMainFrameCaptionText = [this](const CString& text) { m_Caption = text.q(); };
        m_Folder = new COrdner;
        m_Folder->SetVerzeichnis(CDirectory(m_Dir.path()));
        m_Folder->SetPfad("top");
        m_Document.m_Root->AddFolder(m_Folder);
        EndMultiPageCapture();
    }
    void TearDown() override
    {
        m_FolderHost.showMainFrameCaptionText = nullptr;
        theOptions.ResetToDefaults();
        EndMultiPageCapture();
    }
    QString Path(const QString& relative) const { return m_Dir.filePath(relative); }

    TestFolderHost m_FolderHost;
    QTemporaryDir m_Dir;
    FolderTestDocument m_Document;
    COrdner* m_Folder = nullptr;
    QString m_Caption;
};

// The start value counts up by one per level, and folders found at 1 are listed but not entered.
// Start 1 reads the top only and leaves l1 empty; start 0 also reads l1 and lists l2 without its
// files; -999999 goes down through all levels here.
TEST_F(FolderScan, DepthOfTheScanFollowsTheStartValue)
{
    Touch(Path("a.pdf"));
    Touch(Path("l1/b.pdf"));
    Touch(Path("l1/l2/c.pdf"));
    Touch(Path("l1/l2/l3/d.pdf"));
    struct Case
    {
        int start;
        QStringList l1, l2;
        bool l3;
    };
    for (const Case& c :
         {Case{0, {"b.pdf"}, {}, false}, Case{1, {}, {}, false}, Case{-999999, {"b.pdf"}, {"c.pdf"}, true}}) {
        SCOPED_TRACE(c.start);
        m_Folder->DeleteAllFolders();
        m_Folder->DeleteAllDocuments();
        // Without this the cache would still hold the names of the deleted documents, and the next
        // scan relies on it to tell new files from known ones.
        m_Folder->RebuildDocumentCache();
        int depth = c.start;
        m_Folder->ScanSubdirectories(depth);
        // The counter is passed by reference and must be back at its start value when the scan
        // returns.
        EXPECT_EQ(depth, c.start);
        EXPECT_EQ(DocumentNames(m_Folder), QStringList{"a.pdf"});
        COrdner* l1 = Subfolder(m_Folder, "l1");
        ASSERT_NE(l1, nullptr);
        EXPECT_EQ(DocumentNames(l1), c.l1);
        COrdner* l2 = Subfolder(l1, "l2");
        EXPECT_EQ(l2 != nullptr, c.start != 1);
        if (l2) {
            EXPECT_EQ(DocumentNames(l2), c.l2);
            EXPECT_EQ(Subfolder(l2, "l3") != nullptr, c.l3);
        }
    }
    // The last case is the one that reaches l3, and nothing is scanned after it.
    EXPECT_EQ(m_Caption, "l3");
}

// The folder and preview rules depend on case: "System Volume Information" and "Preview_x.jpg" are
// skipped, their lower-case forms are accepted. Names beginning with "$", "." or "~" are skipped,
// as is a folder with "RECYCLE" inside its name, and "note.exe" fails on its extension.
TEST_F(FolderScan, SkipAndAcceptRules)
{
    for (const char* dir : {"$sys", ".hidden", "xRECYCLEx", "System Volume Information",
                            "system volume information", "recycled", "ok"})
        QDir().mkpath(Path(dir));
    for (const char* file :
         {"Brief.pdf", "~lock.doc", "Preview_x.jpg", "preview_y.jpg", "note.exe", "README", "half.DO"})
        Touch(Path(file));
    // At 1 only the top directory is read, so the subfolders appear in the list but are not
    // entered.
    int depth = 1;
    m_Folder->ScanSubdirectories(depth);
    QStringList folders;
    for (CObject* element : *m_Folder->GetSubfolders())
        folders << static_cast<COrdner*>(element)->GetPfad().q();
    // New subfolders go to the front: reverse of the sorted listing.
    EXPECT_EQ(folders, (QStringList{"system volume information", "recycled", "ok"}));
    // Kept as the rules state: an extension that is part of a listed one, or none at all, is accepted.
    // Kept as the rules state: an extension that is part of a listed one, or none at all, is accepted.
    QStringList expected{"Brief.pdf", "README", "half.DO", "preview_y.jpg"};
    QStringList names = DocumentNames(m_Folder);
    names.sort();
    expected.sort();
    EXPECT_EQ(names, expected);
    // The cache is keyed by the upper-case file name, while the document keeps the spelling found
    // on disk.
    auto* brief = static_cast<CDokumentendatei*>(m_Folder->GetDocumentCache().value("BRIEF.PDF"));
    ASSERT_NE(brief, nullptr);
    EXPECT_EQ(brief->GetBezeichnung().q(), "Brief");
    // The entry names the file as it stands on disk, so its path leads to it.
    EXPECT_TRUE(QFileInfo::exists(brief->GetFullPath().q()));
    // A second scan of an unchanged directory must add neither documents nor subfolders.
    const int count = m_Folder->GetDocuments()->GetSize();
    m_Folder->ScanSubdirectories(depth);
    EXPECT_EQ(m_Folder->GetDocuments()->GetSize(), count);
    EXPECT_EQ(m_Folder->GetSubfolders()->GetSize(), 3);
}

// The upper-case extension list follows the option: a list changed between two scans, also back to
// the text it had, rules the next one.
TEST_F(FolderScan, AChangedExtensionListRulesTheNextScan)
{
    Touch(Path("a.pdf"));
    Touch(Path("b.txt"));
    Touch(Path("c.xyz"));
    const CString defaults = theOptions.Erweiterungen;
    struct Case
    {
        QString extensions;
        QStringList documents;
    };
    for (const Case& c : {Case{defaults.q(), {"a.pdf"}}, Case{".txt", {"b.txt"}}, Case{defaults.q(), {"a.pdf"}},
                          Case{".XYZ .pdf", {"a.pdf", "c.xyz"}}}) {
        SCOPED_TRACE(c.extensions.toStdString());
        // Copies the characters into a new buffer, so the default text returns as an equal string
        // at another place in memory. The last row shows that the extensions are separated by a
        // blank and compared without regard to case: ".XYZ" lets "c.xyz" in.
        theOptions.Erweiterungen = CString(QString(c.extensions.data(), c.extensions.size()));
        m_Folder->DeleteAllDocuments();
        m_Folder->RebuildDocumentCache();
        int depth = 1;
        m_Folder->ScanSubdirectories(depth);
        QStringList names = DocumentNames(m_Folder);
        names.sort();
        EXPECT_EQ(names, c.documents);
    }
}

// The files of a rescan that the cache does not know join in the order of their names among the known
// ones, ASCII names and others alike; of two names equal but for case the first one in that order.
TEST_F(FolderScan, NewFilesAmongKnownOnesJoinInTheOrderOfTheirNames)
{
    Touch(Path("b.pdf"));
    Touch(Path("D.pdf"));
    int depth = 0;
    m_Folder->ScanSubdirectories(depth);
    // "b" before "D" shows an order without regard to case; by plain character codes "D" would
    // come first.
    ASSERT_EQ(DocumentNames(m_Folder), (QStringList{"b.pdf", "D.pdf"}));
    for (const QString& name : {QString("c.pdf"), QString("a.PDF"), QString("A.pdf"), QString::fromUtf8("\u00e4.pdf"),
                                QString::fromUtf8("\u00c4.pdf"), QString("e.txt")})
        Touch(Path(name));
    m_Folder->ScanSubdirectories(depth);
    // The two known documents keep their places and the new ones follow in name order. "A.pdf"
    // wins over "a.PDF" and the capital umlaut over the small one, while "e.txt" fails on its
    // extension.
    EXPECT_EQ(DocumentNames(m_Folder),
              (QStringList{"b.pdf", "D.pdf", "A.pdf", "c.pdf", QString::fromUtf8("\u00c4.pdf")}));
    // The names that lost to their twins are still on disk, so this scan meets them again and must
    // not add them.
    m_Folder->ScanSubdirectories(depth);
    EXPECT_EQ(m_Folder->GetDocuments()->GetSize(), 5);
}

TEST_F(FolderScan, FrontInsertionNotCurrentFoldersAndNoMainFrame)
{
    Touch(Path("a.pdf"));
    Touch(Path("b.pdf"));
    Touch(Path("sub/c.pdf"));
    // Each new document goes to the front, so "b.pdf", found after "a.pdf", stands before it.
    theOptions.Neue_Dokumente_vorne_einfugen = 1;
    m_FolderHost.showMainFrameCaptionText = nullptr;
    int depth = 0;
    m_Folder->ScanSubdirectories(depth);
    EXPECT_EQ(DocumentNames(m_Folder), (QStringList{"b.pdf", "a.pdf"}));
    // Depth 0 would otherwise list "sub"; without a caption function in the host the scan makes no
    // subfolders.
    EXPECT_EQ(m_Folder->GetSubfolders()->GetSize(), 0);

    theOptions.nur_aktuelle_Ordner_anzeigen = 1;
    m_Folder->DeleteAllDocuments();
    m_Folder->RebuildDocumentCache();
    // With the option for current folders only, a folder whose Aktuell is 0 takes in no documents,
    // although its files are there.
    m_Folder->SetAktuell(0);
    m_Folder->ScanSubdirectories(depth);
    EXPECT_TRUE(DocumentNames(m_Folder).isEmpty());
}

TEST_F(FolderScan, DeepScanEndsAtALinkToAParent)
{
    Touch(Path("a/b/x.pdf"));
    // Followed at this depth, the link would lead back to the top again and again. It must not
    // even appear as a subfolder of b, whereas the link to a file below is taken in like a file.
    ASSERT_TRUE(QFile::link(m_Dir.path(), Path("a/b/up")));
    Touch(Path("target.pdf"));
    ASSERT_TRUE(QFile::link(Path("target.pdf"), Path("a/filelink.pdf")));
    int depth = -999999;
    m_Folder->ScanSubdirectories(depth);
    COrdner* b = Subfolder(Subfolder(m_Folder, "a"), "b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(DocumentNames(b), QStringList{"x.pdf"});
    EXPECT_EQ(b->GetSubfolders()->GetSize(), 0);
    EXPECT_EQ(DocumentNames(Subfolder(m_Folder, "a")), QStringList{"filelink.pdf"});
}

// A name that the system cuts at a NUL names the directory of the folder above: its scan would make that
// folder's subdirectories its own children, and theirs again at every level the check visit goes down.
TEST_F(FolderScan, AFolderWhoseDirectoryIsThatOfAFolderAboveItIsNotScanned)
{
    QDir().mkpath(Path("Akten/Unter"));
    COrdner* cut = AddSubfolder(m_Folder, CString(QString(QChar(0)) + "x"));
    // The check is run twice because children wrongly made by the first visit would be entered by
    // the second. Akten and Unter show that the normal folders beside the odd one are still
    // scanned.
    CCheckChildren check;
    m_Folder->Accept(&check);
    m_Folder->Accept(&check);
    EXPECT_EQ(cut->GetSubfolders()->GetSize(), 0);
    COrdner* akten = Subfolder(m_Folder, "Akten");
    ASSERT_NE(akten, nullptr);
    EXPECT_NE(Subfolder(akten, "Unter"), nullptr);
}

// The check visit builds each folder's directory from its parent's: leading blanks, a folder named only
// by its display name and a deep chain lead to the same directories as the way up to the top does.
TEST_F(FolderScan, TheCheckVisitFindsTheFilesOfDeepFoldersWhereTheirPathsLead)
{
    // Collects the expected path on disk while the entries are built. Level 3 is named with
    // leading blanks, which the directory lacks, and level 5 has only a display name: "Ä x" must
    // lead to "Ae_x".
    QString relative;
    COrdner* folder = m_Folder;
    std::vector<COrdner*> chain;
    for (int level = 0; level < 40; ++level) {
        const QString name = level == 3 ? QString("  blank") : QString("d%1").arg(level);
        folder = level == 5 ? AddSubfolder(folder, CString(), "Ä x") : AddSubfolder(folder, CString(name));
        relative += (level == 5 ? QString("Ae_x") : name.trimmed()) + "/";
        Touch(Path(relative + QString("f%1.pdf").arg(level)));
        chain.push_back(folder);
    }
    // The folder without a Pfad gets one from the first request for a path below it, and is scanned on
    // the next visit.
    CCheckChildren check;
    m_Folder->Accept(&check);
    EXPECT_EQ(chain[5]->GetPfad(), CString("Ae_x"));
    m_Folder->Accept(&check);
    for (size_t level = 0; level < chain.size(); ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(DocumentNames(chain[level]), QStringList{QString("f%1.pdf").arg(level)});
    }
    EXPECT_EQ(chain.back()->GetDirectory().q(), QDir::cleanPath(Path(relative)) + "/");
}

// A set flag keeps the visit from scanning the folder, and clearing it lets the same visitor scan
// after all.
TEST_F(FolderScan, TopLevelFolderAlreadyCheckedIsNotScanned)
{
    Touch(Path("a.pdf"));
    m_Folder->SetCheckChildren_geschickt(1);
    CCheckChildren check;
    m_Folder->Accept(&check);
    EXPECT_TRUE(DocumentNames(m_Folder).isEmpty());
    m_Folder->SetCheckChildren_geschickt(0);
    m_Folder->Accept(&check);
    EXPECT_EQ(DocumentNames(m_Folder), QStringList{"a.pdf"});
}

TEST_F(FolderScan, AScanRemovesOnlyTheProgramsOwnStaleTemporaries)
{
    // The names the program's writers take for a folder's info file and for a document.
    const QString infoFileTemporary = QFileInfo(ProgramTemporaryFor(Path("Ordner.inf"))).fileName();
    const QString documentTemporary = QFileInfo(ProgramTemporaryFor(Path("Brief.pdf"))).fileName();
    // A second name for the same target file. The table needs it to differ from the first, because
    // one is made old and removed while the other stays fresh and is kept.
    const QString freshTemporary = QFileInfo(ProgramTemporaryFor(Path("Ordner.inf"))).fileName();
    // Removal takes both age and exact form. The temporaries need a leading dot, a base name and
    // either "velk-tmp-" with 16 lower-case hex digits or "ocr-" with six characters or 32
    // lower-case hex digits. So 15 digits, capital hex digits, three characters after "ocr-" or a
    // missing dot each keep a file, however old it is.
    const struct
    {
        QString name;
        bool old;
        bool removed;
    } files[] = {
        {".Brief.ocr-0123456789abcdef0123456789abcdef.txt", true, true},
        {".Seite 1.ocr-AbCdEf", true, true},
        {".Seite 1.ocr-AbCdEf.txt", true, true},
        {infoFileTemporary, true, true},
        {documentTemporary, true, true},
        {".Ordner.inf.velk-tmp-0123456789abcdef", true, true},
        // Still at work: a recognition or a save running now.
        {".Seite 2.ocr-XyZabc.txt", false, false},
        {freshTemporary, false, false},
        // The user's own files, also those that look drawn, and the replacements' form of old.
        {"Ordner.inf", true, false},
        {"Ordner.inf.bak", true, false},
        {"Ordner.inf.Kopie1", true, false},
        {"Ordner.inf.KopieB", true, false},
        {"Ordner.inf.AltNeu", true, false},
        {"Ordner.inf.QwErTy", true, false},
        {"Ordner.inf.backup", true, false},
        {"Ordner.inf.Sicher", true, false},
        {"Ordner.inf.ABCDEF", true, false},
        {"Ordner.inf.velk-tmp-0123456789abcdef", true, false},
        {".Ordner.inf.velk-tmp-0123456789ABCDEF", true, false},
        {".Ordner.inf.velk-tmp-0123456789abcde", true, false},
        {".velk-tmp-0123456789abcdef", true, false},
        {"Brief.ocr-AbCdEf.txt", true, false},
        {".Brief.ocr-abc.txt", true, false},
        {".Brief.ocr-0123456789ABCDEF0123456789ABCDEF.txt", true, false},
        {"Brief.pdf", true, false},
    };
    // Old files are dated two hours back; the others keep the time of their creation a moment ago.
    const QDateTime twoHoursAgo = QDateTime::currentDateTime().addSecs(-2 * 3600);
    for (const auto& file : files) {
        Touch(Path(file.name));
        if (file.old) {
            QFile touched(Path(file.name));
            ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
            ASSERT_TRUE(touched.setFileTime(twoHoursAgo, QFileDevice::FileModificationTime));
        }
    }
    QDir().mkpath(Path("Unter"));
    Touch(Path("Unter/.Blatt.ocr-GhIjKl"));
    QFile inner(Path("Unter/.Blatt.ocr-GhIjKl"));
    ASSERT_TRUE(inner.open(QIODevice::ReadWrite));
    ASSERT_TRUE(inner.setFileTime(twoHoursAgo, QFileDevice::FileModificationTime));
    inner.close();

    // Depth 0 takes the scan into Unter as well, where one more stale file lies.
    int depth = 0;
    m_Folder->ScanSubdirectories(depth);
    for (const auto& file : files)
        EXPECT_EQ(QFileInfo::exists(Path(file.name)), !file.removed) << file.name.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path("Unter/.Blatt.ocr-GhIjKl"))) << "the subfolder's scan sweeps too";
    EXPECT_EQ(DocumentNames(m_Folder), QStringList{"Brief.pdf"});
}

// Numbers 0 to 3 each have their own extension, and a number outside the table falls back to
// ".TIF".
TEST(ScanFormatExtension, Table)
{
    EXPECT_EQ(ScanFormatExtension(0).q(), ".JPG");
    EXPECT_EQ(ScanFormatExtension(1).q(), ".TIF");
    EXPECT_EQ(ScanFormatExtension(2).q(), ".PDF");
    EXPECT_EQ(ScanFormatExtension(3).q(), ".PNG");
    EXPECT_EQ(ScanFormatExtension(7).q(), ".TIF");
}

class FolderNaming : public FolderScan
{
protected:
    // Asks the folder for the next file name as a capture does and returns the full path. The
    // document is entered in the folder by this request alone, before any file exists. The
    // defaults stand for a colour page.
    QString Scan(int depth = 24, int grey = 0)
    {
        CGetNextFilename request;
        request.SetDepth(depth);
        request.SetGrey(grey);
        m_Folder->AcceptToTop(&request);
        return request.GetText1().q();
    }
    // Plays the part of the device that stores the page under the name just given. The format is
    // named explicitly, so it does not depend on the extension.
    void WritePage(const QString& path)
    {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::white);
        ASSERT_TRUE(image.save(path, "JPG"));
    }
};

TEST_F(FolderNaming, NumberedNames)
{
    const QString first = Scan();
    EXPECT_EQ(QFileInfo(first).fileName(), "Bild0001.JPG");
    EXPECT_EQ(m_Folder->GetNachste_ID(), 1);
    ASSERT_EQ(DocumentNames(m_Folder), QStringList{"Bild0001.JPG"});
    // A file that merely begins with "Bild0002" makes that number count as taken, so the next name
    // is "Bild0003".
    Touch(Path("Bild0002a.JPG"));
    EXPECT_EQ(QFileInfo(Scan()).fileName(), "Bild0003.JPG");
    EXPECT_EQ(m_Folder->GetNachste_ID(), 3);
    // The number of digits is a minimum width: 99 is followed by 100, which is written with three
    // digits although two are set.
    m_Folder->SetAnzahl_Stellen(2);
    m_Folder->SetNachste_ID(99);
    EXPECT_EQ(QFileInfo(Scan()).fileName(), "Bild100.JPG");
    struct Case
    {
        int depth, grey, speichern, graustufen, farbe;
        const char* extension;
    };
    // Depths 1 and 2 follow Speichern_als, whose numbers lie one below those of
    // ScanFormatExtension: 0 gives ".TIF", 1 ".PDF", 2 ".PNG", and 3 runs past the table to
    // ".TIF". Grey and colour use the table directly, so 3 gives ".PNG" and 2 ".PDF". The 9 fills
    // the options that a row does not use.
    for (const Case& c :
         {Case{1, 0, 0, 9, 9, ".TIF"}, Case{2, 0, 1, 9, 9, ".PDF"}, Case{1, 0, 2, 9, 9, ".PNG"},
          Case{2, 0, 3, 9, 9, ".TIF"}, Case{8, 1, 9, 3, 9, ".PNG"}, Case{24, 0, 9, 9, 2, ".PDF"}}) {
        theOptions.Speichern_als = c.speichern;
        theOptions.Graustufen_Speichern_als = c.graustufen;
        theOptions.Farbe_Speichern_als = c.farbe;
        EXPECT_TRUE(Scan(c.depth, c.grey).endsWith(c.extension)) << c.depth << " " << c.extension;
    }
    EXPECT_EQ(theOptions.Nicht_vorhandene_Dokumente_aus_Projektbaum_entfernen, 1);
}

TEST_F(FolderNaming, TheSendersProposedDescriptionNamesTheDocument)
{
    CGetNextFilename request;
    request.SetDepth(24);
    // The second text goes in with the request as a description, and the first comes back as the
    // path. The file name is still the numbered one; only the document's display text follows the
    // sender.
    request.SetText2("Rechnung März");
    m_Folder->AcceptToTop(&request);
    EXPECT_EQ(QFileInfo(request.GetText1().q()).fileName(), "Bild0001.JPG");
    EXPECT_EQ(request.GetText2(), "Rechnung März");
    ASSERT_EQ(m_Folder->GetDocuments()->GetSize(), 1);
    auto* page = static_cast<CDokumentendatei*>(m_Folder->GetDocuments()->GetAt(0));
    EXPECT_EQ(page->GetBezeichnungText(), "Rechnung März");
}

TEST_F(FolderNaming, FollowOnPagesAndRules)
{
    // In this mode the first page becomes the document and later ones are hung below it. Their
    // names add a three-digit page number to the first name, "Bild0001" plus "002", and their
    // titles are the bare page numbers. Each page still moves the folder's counter on, hence 3
    // after three pages.
    SetCaptureMode(1);
    WritePage(Scan());
    WritePage(Scan());
    WritePage(Scan());
    ASSERT_EQ(m_Folder->GetDocuments()->GetSize(), 1);
    auto* first = static_cast<CDokumentendatei*>(m_Folder->GetDocuments()->GetAt(0));
    EXPECT_EQ(first->GetDateiname().q(), "Bild0001.JPG");
    EXPECT_EQ(first->GetBezeichnungText().q(), "Bild0001");
    QStringList pages, titles;
    for (CObject* element : *first->GetFollowOnPages()) {
        pages << static_cast<CDokumentendatei*>(element)->GetDateiname().q();
        titles << static_cast<CDokumentendatei*>(element)->GetBezeichnungText().q();
    }
    EXPECT_EQ(pages, (QStringList{"Bild0001002.JPG", "Bild0001003.JPG"}));
    EXPECT_EQ(titles, (QStringList{"2", "3"}));
    EXPECT_EQ(m_Folder->GetNachste_ID(), 3);
    // Ends the running document; otherwise the next page would become its fourth page instead of a
    // document of its own.
    EndMultiPageCapture();

    // The nearest folder with "Erfassen mit..." decides: top of the list, date taken.
    m_Folder->SetErfassen_mit___(1);
    m_Folder->SetOben_einfugen(1);
    m_Folder->SetScan_Datum_ubernehmen(1);
    // The new subfolder has no capture settings of its own and so takes the date setting from the
    // folder above, but its file is put into its own directory.
    COrdner* sub = AddSubfolder(m_Folder, "B");
    WritePage(Scan());
    CGetNextFilename request;
    request.SetDepth(24);
    sub->AcceptToTop(&request);
    WritePage(request.GetText1());
    ASSERT_EQ(sub->GetDocuments()->GetSize(), 1);
    auto* inB = static_cast<CDokumentendatei*>(sub->GetDocuments()->GetAt(0));
    EXPECT_EQ(inB->GetDatumsangabe(), 1);
    EXPECT_FALSE(inB->GetZeit().IsEmpty());
    EXPECT_TRUE(QFile::exists(Path("B/" + inB->GetDateiname().q())));
    EXPECT_EQ(static_cast<CDokumentendatei*>(m_Folder->GetDocuments()->GetAt(0))->GetDateiname().q(),
              "Bild0004.JPG");
}

// The name is passed by reference and changed along with the path. "Name" and "Name002" exist, so
// the suffix goes on to "003"; a free name comes back without any suffix.
TEST_F(FolderNaming, MakeUniquePathAddsASuffix)
{
    Touch(Path("Name.JPG"));
    Touch(Path("Name002.JPG"));
    CString name = "Name";
    const CString path = m_Folder->MakeUniquePath(name, "", CString(m_Dir.path() + "/"), ".JPG");
    EXPECT_EQ(name.q(), "Name003");
    EXPECT_EQ(path.q(), Path("Name003.JPG"));
    CString free = "Frei";
    EXPECT_EQ(m_Folder->MakeUniquePath(free, "", CString(m_Dir.path() + "/"), ".JPG").q(), Path("Frei.JPG"));
    EXPECT_EQ(free.q(), "Frei");
}

// Types the texts one after the other into the file-name dialog, each confirmed with "Ok".
class FileNameTyping
{
public:
    // The timer fires inside the event loop of the open dialog, so the object has to exist before
    // the call that opens the dialog and blocks. Once the texts are used up, a further dialog is
    // left alone and would stay open.
    explicit FileNameTyping(QStringList texts) : m_Texts(std::move(texts))
    {
        QObject::connect(&m_Timer, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = dynamic_cast<CEingabe_Dateiname_Dialog*>(widget);
                if (!dialog || !dialog->isVisible() || dialog->property("typed").toBool() ||
                    m_Texts.isEmpty())
                    continue;
                // Marked before the click, since the timer can fire again while the click is being
                // handled. Each dialog object gets one text only, so a refused name is followed by
                // the next text in a new dialog.
                dialog->setProperty("typed", true);
                dynamic_cast<CNotifyChangeEdit*>(GetDlgItem(dialog, CEingabe_Dateiname_Dialog::IDC_NAME))
                    ->SetText(CString(m_Texts.takeFirst()));
                static_cast<QPushButton*>(GetDlgItem(dialog, CEingabe_Dateiname_Dialog::IDC_OK))->click();
            }
        });
        m_Timer.start(20);
    }

private:
    QStringList m_Texts;
    QTimer m_Timer;
};

// Blank and taken names each bring up a message and a new question, which makes two boxes before
// the third text is accepted. In the file name blanks become underscores and umlauts two letters,
// "für" turning into "fuer"; the display text stays as typed.
TEST_F(FolderNaming, ManualNameRefusesTakenAndBlankNames)
{
    m_Folder->SetDateiname_manuell_vergeben(1);
    Touch(Path("Vorhanden.JPG"));
    ScriptedMessageBoxes boxes;
    FileNameTyping typing({"   ", "Vorhanden", "Rechnung für März"});
    Scan();
    ASSERT_EQ(m_Folder->GetDocuments()->GetSize(), 1);
    auto* document = static_cast<CDokumentendatei*>(m_Folder->GetDocuments()->GetAt(0));
    EXPECT_EQ(document->GetDateiname().q(), "Rechnung_fuer_Maerz.JPG");
    EXPECT_EQ(document->GetBezeichnungText().q(), "Rechnung für März");
    ASSERT_EQ(boxes.Count(), 2);
    EXPECT_TRUE(boxes.Texts().at(1).contains("Vorhanden.JPG existiert bereits"));
}

class FolderIntake : public FolderScan
{
protected:
    // The result is the new document, or null when nothing was taken in, as with the missing file
    // at the end of the next test.
    CTreeEntry* TakeIn(const QString& source)
    {
        CttCreateNewDocumentFromFilename request;
        request.SetFileName(CString(source));
        m_Folder->AcceptToTop(&request);
        return request.m_Result;
    }
    QTemporaryDir m_Inbox;
};

TEST_F(FolderIntake, OwnNameNumberedNameAndSideFile)
{
    Touch(m_Inbox.filePath("Rechnung.PDF"));
    Touch(m_Inbox.filePath("Rechnung.txt"));
    auto* kept = static_cast<CDokumentendatei*>(TakeIn(m_Inbox.filePath("Rechnung.PDF")));
    ASSERT_NE(kept, nullptr);
    // The free name is kept with its extension in lower case, and no number is used up. The text
    // file of the same base name moves along, so both are gone from the inbox.
    EXPECT_EQ(kept->GetDateiname().q(), "Rechnung.pdf");
    EXPECT_EQ(m_Folder->GetNachste_ID(), 0);
    EXPECT_TRUE(QFile::exists(Path("Rechnung.pdf")));
    EXPECT_TRUE(QFile::exists(Path("Rechnung.txt")));
    EXPECT_FALSE(QFile::exists(m_Inbox.filePath("Rechnung.PDF")));
    EXPECT_FALSE(QFile::exists(m_Inbox.filePath("Rechnung.txt")));

    // Another document's side file of the same base name is never replaced.
    Touch(Path("Brief.txt"));
    Touch(m_Inbox.filePath("Brief.jpg"));
    Touch(m_Inbox.filePath("Brief.txt"));
    auto* numbered = static_cast<CDokumentendatei*>(TakeIn(m_Inbox.filePath("Brief.jpg")));
    ASSERT_NE(numbered, nullptr);
    // "Brief.jpg" itself would be free, but its text file would hit the one already there. The
    // pair therefore takes the next number together, and "Bild0001.txt" goes with the picture.
    EXPECT_EQ(numbered->GetDateiname().q(), "Bild0001.jpg");
    EXPECT_TRUE(QFile::exists(Path("Bild0001.txt")));

    // A file already in the folder's directory is renamed to the next number.
    auto* renamed = static_cast<CDokumentendatei*>(TakeIn(Path("Rechnung.pdf")));
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(renamed->GetDateiname().q(), "Bild0002.pdf");
    EXPECT_FALSE(QFile::exists(Path("Rechnung.pdf")));
    EXPECT_TRUE(QFile::exists(Path("Bild0002.txt")));

    EXPECT_EQ(TakeIn(m_Inbox.filePath("fehlt.pdf")), nullptr);
}

TEST_F(FolderIntake, TemplateNamesAndTheDesktopOpen)
{
    // Builds a private desktop setup: a script that appends the path it is given to a file, an
    // entry that starts it, and a default that assigns plain text to it. What the folder opens
    // thus ends up as lines in the record.
    QTemporaryDir xdg;
    const QString record = xdg.filePath("opened.txt");
    QDir().mkpath(xdg.filePath("data/applications"));
    QDir().mkpath(xdg.filePath("config"));
    const QString script = xdg.filePath("record.sh");
    {
        // The inner block closes the file before anything can start the script.
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QString("#!/bin/sh\necho \"$1\" >> '%1'\n").arg(record).toUtf8());
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    {
        QFile desktop(xdg.filePath("data/applications/velk-record.desktop"));
        ASSERT_TRUE(desktop.open(QIODevice::WriteOnly));
        desktop.write(
            QString("[Desktop Entry]\nType=Application\nName=Record\nExec=%1 %f\nMimeType=text/plain;\n")
                .arg(script)
                .toUtf8());
        QFile mime(xdg.filePath("config/mimeapps.list"));
        ASSERT_TRUE(mime.open(QIODevice::WriteOnly));
        mime.write("[Default Applications]\ntext/plain=velk-record.desktop\n");
    }
    // These hold for the whole process and are passed on to the programs it starts, so they are
    // set before the first file is opened.
    qputenv("XDG_DATA_HOME", xdg.filePath("data").toUtf8());
    qputenv("XDG_CONFIG_HOME", xdg.filePath("config").toUtf8());
    // The desktop's opener hands files to programs only where it sees a display.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("DISPLAY", ":99");

    {
        QFile file(m_Inbox.filePath("Vorlage.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Sehr geehrte Damen und Herren,\n");
    }
    struct Case
    {
        const char* typed;
        const char* file;
    };
    // Dots, slashes and backslashes in the typed name become underscores, and the extension comes
    // from the template. The third row repeats the first, whose file now exists, so it gets the
    // numbered name.
    for (const Case& c : {Case{"Angebot 1.2", "Angebot 1_2.txt"}, Case{"a\\b/c", "a_b_c.txt"},
                          Case{"Angebot 1.2", "Bild0001.txt"}}) {
        CInsertNewFile request;
        request.SetSource(CString(m_Inbox.filePath("Vorlage.txt")));
        request.SetName(c.typed);
        m_Folder->AcceptToTop(&request);
        auto* last = static_cast<CDokumentendatei*>(
            m_Folder->GetDocuments()->GetAt(m_Folder->GetDocuments()->GetSize() - 1));
        EXPECT_EQ(last->GetDateiname().q(), c.file);
        EXPECT_TRUE(QFile::exists(Path(c.file)));
    }
    QString opened;
    // The opener works in a process of its own, so its lines arrive later. The loop waits for
    // three lines, at most 100 times 100 ms, about ten seconds, and then lets the check below
    // decide.
    for (int tries = 0; tries < 100 && opened.count('\n') < 3; ++tries) {
        QFile file(record);
        if (file.open(QIODevice::ReadOnly))
            opened = QString::fromUtf8(file.readAll());
        QThread::msleep(100);
    }
    EXPECT_TRUE(opened.contains("Angebot 1_2.txt")) << opened.toStdString();
}

} // namespace
