// A folder's info file read ahead on another thread and handed to the new folder gives the folder what
// its own read would have given it: the same record, children, links, time stamp, log lines and result,
// for every kind of record, a damaged one included. Both reads run at one moment of a held clock, on
// info files of one modification time: the data notes that a read makes for the entries it attaches hold
// the moment of the read, and the read time stamp holds the file's time, which two reads in a row (and
// two files written in a row) would otherwise now and then see a second apart.

#include "folders/FolderReadAhead.h"
#include "documents/CDokumentendatei.h"
#include "files/LogFile.h"
#include "folders/CMappe.h"
#include "folders/CMappeneintrag.h"
#include "folders/COrdner.h"
#include "platform/CArchive.h"
#include "platform/CMemFile.h"
#include "platform/LocalClock.h"
#include "tests/folders/FolderTestTree.h"
#include "tree/CDataNote.h"
#include "tree/CJobList.h"
#include "tree/NewChildGuard.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <future>
#include <memory>

namespace {

// The moment both reads of a case run at and their info files were last changed.
const QDateTime kReadMoment(QDate(2025, 3, 14), QTime(10, 20, 30));

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines the log gained since the mark, with the text of a folder's directory made neutral.
class LogLines
{
public:
    LogLines() : m_Start(ReadBytes(Path()).size()) {}
    QStringList Since(const QString& directory) const
    {
        QString text = QString::fromUtf8(ReadBytes(Path()).mid(m_Start));
        text.replace(directory, "<Ordner>");
        QStringList lines;
        // Without the time (and the date the first line of a day has).
        static const QRegularExpression stamp("^.*?\\d\\d:\\d\\d:\\d\\d ");
        for (QString line : text.split('\n', Qt::SkipEmptyParts))
            lines << line.remove(stamp);
        return lines;
    }

private:
    // The day the log's writer names its file by.
    static QString Path() { return LogFilePath(LocalClockNow().date()).q(); }
    qsizetype m_Start;
};

CDokumentendatei* Document(const QString& name, const QString& title)
{
    auto* document = new CDokumentendatei;
    document->SetDateiname(CString(name));
    document->SetBezeichnungText(CString(title));
    document->SetKeywort("Rechnung;Strom");
    return document;
}

// A folder record with every kind of child: documents (one with a follow-on page, two that share a
// keyword), a binder with an item, a stored subfolder, a data note and fields off their defaults.
std::unique_ptr<COrdner> RichFolder(int schema)
{
    auto folder = std::make_unique<COrdner>();
    folder->SetPfad("Anderer Name");
    folder->SetBezeichner("Rechnungen 2024");
    folder->SetMemo("Notiz\nzweite Zeile");
    folder->SetDateibezeichnung("Scan");
    folder->SetAnzahl_Stellen(6);
    folder->SetNachste_ID(41);
    folder->SetAktuell(0);
    folder->SetFarbe(3);
    folder->SetStruktur_speichern(1);
    folder->SetSchnelltaste_Strg_(7);
    folder->SetOrdner_alphabetisch_sortieren(0);
    folder->SetAllowDocumentsMoveFromThisFolder_DragDrop(1);
    folder->SetStoreVersion(schema);
    auto* note = new CDataNote;
    note->SetNumber(17);
    folder->SetDataNote(note);
    CDokumentendatei* first = Document("D000001.pdf", "Strom März");
    first->AppendFollowOnPage(Document("D000001_2.pdf", "Seite 2"));
    folder->AppendDocument(first);
    folder->AppendDocument(Document("D000002.tif", "Gas"));
    folder->AppendDocument(Document("a/b.pdf", "Name mit Trenner"));
    auto* binder = new CMappe;
    binder->SetBezeichnungText("Steuer");
    auto* item = new CMappeneintrag;
    item->SetBezeichnungText("Beleg");
    item->SetDateiname("D000002.tif");
    binder->AppendItem(item);
    folder->AppendBinder(binder);
    auto* subfolder = new COrdner;
    subfolder->SetPfad("Unter");
    subfolder->SetBezeichner("Unterordner");
    folder->AppendSubfolder(subfolder);
    return folder;
}

QByteArray RecordBytes(COrdner& folder)
{
    CMemFile file;
    {
        CArchive archive(&file, CArchive::store, 4096);
        folder.Serialize(archive);
        archive.Close();
    }
    return file.GetData();
}

void ExpectLinkedBelow(COrdner* folder, CTreeDocument* document)
{
    for (CObArray* list : {folder->GetDocuments(), folder->GetBinders(), folder->GetSubfolders()}) {
        for (CObject* element : *list) {
            auto* child = dynamic_cast<CTreeEntry*>(element);
            ASSERT_NE(child, nullptr);
            EXPECT_EQ(child->GetParent(), folder);
            EXPECT_EQ(child->GetParentObArray(), list);
            EXPECT_EQ(FindTreeDocument(child), document);
            if (auto* file = dynamic_cast<CDokumentendatei*>(child)) {
                for (CObject* page : *file->GetFollowOnPages())
                    EXPECT_EQ(FindTreeDocument(static_cast<CTreeEntry*>(page)), document);
            }
        }
    }
}

// What a new folder of a project ends up with after reading its info file.
struct Outcome
{
    bool loaded = false;
    QByteArray record;
    QByteArray recordNow;
    int documents = 0;
    int binders = 0;
    int subfolders = 0;
    QStringList cacheKeys;
    QString readStamp;
    int modified = 0;
    QStringList logLines;
    bool keptAside = false;
};

// One project whose top folder stands for the directory; the new folder is made as a directory scan
// makes it, then reads its info file itself or from a read-ahead made on another thread.
class Project
{
public:
    explicit Project(const QByteArray& infBytes)
    {
        QDir(m_Directory.path()).mkpath("Neu");
        QFile file(m_Directory.path() + "/Neu/Ordner.inf");
        if (file.open(QIODevice::WriteOnly)) {
            file.write(infBytes);
            file.flush();
            file.setFileTime(kReadMoment, QFileDevice::FileModificationTime);
        }
        m_Top = m_Document.m_Root->AddFolder(new COrdner);
        m_Top->SetVerzeichnis(m_Directory.path());
        m_Top->SetPfad("Archiv");
    }

    // With a clock, the read runs at kReadMoment; a read-ahead runs an hour before it, so that a moment
    // taken on its thread and handed over shows.
    Outcome Open(bool readAhead, bool* wasReadAhead = nullptr, FixedLocalClock* clock = nullptr)
    {
        auto* folder = new COrdner;
        CObArray* list = m_Top->GetSubfolders();
        {
            NewChildGuard guard(std::unique_ptr<CTreeEntry>(folder), m_Top, &list, 1);
            guard.SetAnnounce(0);
            folder->SetPfad("Neu");
            guard.Finish();
        }
        const QString directory = folder->GetDirectory().q();
        std::unique_ptr<InfFileReadAhead> ahead;
        if (readAhead) {
            const FolderReadAhead::Folder wanted{"Neu", CString(directory)};
            if (clock)
                clock->Set(kReadMoment.addSecs(-3600));
            ahead = std::async(std::launch::async, [&wanted] { return FolderReadAhead::Read(wanted); }).get();
            if (clock)
                clock->Set(kReadMoment);
            if (wasReadAhead)
                *wasReadAhead = ahead->read;
        }
        const LogLines log;
        Outcome outcome;
        outcome.loaded = LoadInfData(folder, CDirectory("Neu"), ahead.get());
        outcome.logLines = log.Since(directory);
        ExpectLinkedBelow(folder, &m_Document);
        outcome.record = RecordBytes(*folder);
        const int kept = folder->GetStoreVersion();
        folder->SetStoreVersion(COrdner::CurrentSchema);
        outcome.recordNow = RecordBytes(*folder);
        folder->SetStoreVersion(kept);
        outcome.documents = folder->GetDocuments()->GetSize();
        outcome.binders = folder->GetBinders()->GetSize();
        outcome.subfolders = folder->GetSubfolders()->GetSize();
        for (auto key = folder->GetDocumentCache().keyBegin(); key != folder->GetDocumentCache().keyEnd();
             ++key)
            outcome.cacheKeys << key->q();
        outcome.cacheKeys.sort();
        outcome.readStamp = folder->GetInfoReadTimeStamp().Format().q();
        outcome.modified = folder->GetModifiedFlag();
        // A file that could not be read is kept aside before the folder writes its own.
        folder->SaveInfFile(false);
        outcome.keptAside =
            QFile::exists(directory + "Ordner.inf.bak") || QFile::exists(directory + "/Ordner.inf.bak");
        return outcome;
    }

private:
    QTemporaryDir m_Directory;
    FolderTestDocument m_Document;
    COrdner* m_Top = nullptr;
};

QByteArray WrittenRecord(int schema)
{
    std::unique_ptr<COrdner> folder = RichFolder(schema);
    return RecordBytes(*folder);
}

struct Case
{
    const char* name;
    std::function<QByteArray()> bytes;
    // Records of the schemas 2 to 5 are left to the folder itself.
    bool readAhead = true;
};

class FolderReadAheadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetJobList().RemoveAll();
        m_LogWasOn = LogEnabled();
        SetLogEnabled(true);
        SetKeepSchemaFlag(true);
    }
    void TearDown() override
    {
        SetKeepSchemaFlag(false);
        SetLogEnabled(m_LogWasOn);
        GetJobList().RemoveAll();
    }
    bool m_LogWasOn = false;
};

TEST_F(FolderReadAheadTest, TheNewFolderGetsWhatItsOwnReadWouldHaveGiven)
{
    FixedLocalClock clock(kReadMoment);
    const QByteArray current = WrittenRecord(COrdner::CurrentSchema);
    const std::vector<Case> cases{
        {"current schema", [&] { return current; }},
        {"schema 1", [] { return WrittenRecord(1); }},
        {"schema 3", [] { return WrittenRecord(3); }, false},
        {"schema 6", [] { return WrittenRecord(6); }},
        {"schema 8", [] { return WrittenRecord(8); }},
        {"schema 10", [] { return WrittenRecord(10); }},
        {"schema 11", [] { return WrittenRecord(11); }},
        {"schema 14", [] { return WrittenRecord(14); }},
        {"schema 16", [] { return WrittenRecord(16); }},
        // Cut inside the last document: the document list is damaged, the fields are read.
        {"damaged document list", [&] { return current.left(current.size() - 40); }},
        // Cut inside the fields: the read fails.
        {"cut in the fields", [&] { return current.left(30); }},
        {"unknown schema",
         [&] {
             QByteArray bytes = current;
             bytes[0] = char(99);
             return bytes;
         }},
        {"empty file", [] { return QByteArray(); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const QByteArray bytes = test.bytes();
        Project own(bytes);
        Project ahead(bytes);
        const Outcome expected = own.Open(false, nullptr, &clock);
        bool wasReadAhead = false;
        const Outcome got = ahead.Open(true, &wasReadAhead, &clock);
        EXPECT_EQ(wasReadAhead, test.readAhead);
        EXPECT_EQ(got.loaded, expected.loaded);
        EXPECT_EQ(got.record, expected.record);
        EXPECT_EQ(got.recordNow, expected.recordNow);
        EXPECT_EQ(got.documents, expected.documents);
        EXPECT_EQ(got.binders, expected.binders);
        EXPECT_EQ(got.subfolders, expected.subfolders);
        EXPECT_EQ(got.cacheKeys, expected.cacheKeys);
        EXPECT_EQ(got.readStamp, expected.readStamp);
        EXPECT_EQ(got.modified, expected.modified);
        EXPECT_EQ(got.logLines, expected.logLines);
        EXPECT_EQ(got.keptAside, expected.keptAside);
    }
}

TEST_F(FolderReadAheadTest, TheCasesShowWhatTheyAreAbout)
{
    // The table above compares two reads; these show that its cases reach the paths they name.
    const QByteArray current = WrittenRecord(COrdner::CurrentSchema);
    Project whole(current);
    const Outcome read = whole.Open(true);
    EXPECT_TRUE(read.loaded);
    EXPECT_EQ(read.documents, 3);
    EXPECT_EQ(read.binders, 1);
    EXPECT_EQ(read.subfolders, 1);
    // The name with a separator became one name, and said so.
    ASSERT_FALSE(read.logLines.isEmpty());
    EXPECT_TRUE(read.logLines.join('\n').contains("LoadInfData: Dateiname"));

    Project damaged(current.left(current.size() - 40));
    const Outcome partly = damaged.Open(true);
    EXPECT_TRUE(partly.loaded);
    EXPECT_EQ(partly.documents, 0);
    EXPECT_TRUE(partly.keptAside);
    EXPECT_TRUE(partly.logLines.join('\n').contains("nicht lesbar"));

    Project cut(current.left(30));
    const Outcome failed = cut.Open(true);
    EXPECT_FALSE(failed.loaded);
    EXPECT_TRUE(failed.keptAside);
    EXPECT_TRUE(failed.logLines.join('\n').contains("Archiv-Fehler"));
}

TEST_F(FolderReadAheadTest, TakeHandsOverWhatAThreadReadOnceAndLeavesTheRestToTheScan)
{
    QTemporaryDir directory;
    std::vector<FolderReadAhead::Folder> folders;
    for (int index = 0; index < 24; ++index) {
        const QString name = QString("Ordner%1").arg(index, 2, 10, QChar('0'));
        QDir(directory.path()).mkpath(name);
        std::unique_ptr<COrdner> record = RichFolder(COrdner::CurrentSchema);
        WriteInfData(record.get(), CFilename(CString(directory.path() + "/" + name + "/Ordner.inf")));
        folders.push_back({CString(name), CString(directory.path() + "/" + name + "/")});
    }
    folders.push_back(folders.front());
    FolderReadAhead readAhead(folders);
    int handed = 0;
    for (int index = 23; index >= 0; --index) {
        const CString name(QString("Ordner%1").arg(index, 2, 10, QChar('0')));
        std::unique_ptr<InfFileReadAhead> ahead = readAhead.Take(name);
        if (!ahead)
            continue;
        ++handed;
        EXPECT_TRUE(ahead->read);
        EXPECT_FALSE(ahead->failure);
        ASSERT_NE(ahead->loaded, nullptr);
        EXPECT_EQ(ahead->loaded->GetDocuments()->GetSize(), 3);
        EXPECT_EQ(ahead->path.q(), directory.path() + "/" + name.q() + "/Ordner.inf");
        // Taken once only.
        EXPECT_EQ(readAhead.Take(name), nullptr);
    }
    // How many a thread had begun depends on the machine; each was handed whole and once.
    EXPECT_LE(handed, 24);
    EXPECT_EQ(readAhead.Take("Unbekannt"), nullptr);
}

} // namespace
