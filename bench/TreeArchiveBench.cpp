// A project tree of 100,000 entries (1,000 folders of 99 documents) saved and opened as the project's
// save and open do it: the archive made in memory with the project's buffer and written through a
// flushed temporary file and a rename; the whole file read and the archive read from memory. Against
// the same fields in the same order through QDataStream, written and read the same way. And the copy
// of one folder of 999 documents through a copy archive (what copy and paste in the tree use), against
// building the same entries directly. Each comparison runs its two sides in turns after one warm-up;
// the medians and the median of the pairwise ratios are printed.

#include "platform/CArchive.h"
#include "platform/CMemFile.h"
#include "tree/CTreeEntry.h"

#include <QByteArray>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include "BenchRuns.h"
#include "BenchTimings.h"

#include <cstdio>
#include <memory>

namespace {

// The tree's size rests on these numbers: 1,000 folders with 99 documents each make 1000 * (99 +
// 1) = 100,000 entries. The root is not counted in kEntries, so CheckLoaded compares with kEntries
// + 1.
constexpr int kLists = 1000;
constexpr int kEntriesPerList = 99;
constexpr int kEntries = kLists * (kEntriesPerList + 1);
// The project's save: the memory file's growth and the archive's buffer.
constexpr UINT kGrowBytes = 1024;
constexpr int kArchiveBuffer = 4096;
constexpr int kRounds = 7;

} // namespace

class CBenchDokument : public CTreeEntry
{
    DECLARE_SERIAL(CBenchDokument)
public:
    // Both branches must keep the same order of fields, since the archive holds no field names. On
    // loading, the schema number is read only to step past it. A field added here also belongs in
    // StreamOut and StreamIn, or the two sides of the comparison no longer carry the same data.
    void Serialize(CArchive& archive) override
    {
        if (archive.IsStoring()) {
            archive << 1 << m_Title << m_Pages;
            return;
        }
        int schema = 0;
        archive >> schema >> m_Title >> m_Pages;
    }
    CString GetTypeName() override { return "BenchDokument"; }

    CString m_Title;
    int m_Pages = 0;
};
IMPLEMENT_SERIAL(CBenchDokument, CTreeEntry, 1)

class CBenchOrdner : public CTreeEntry
{
    DECLARE_SERIAL(CBenchOrdner)
public:
    // The folder owns its children and the array that holds them. Deleting a subfolder runs this
    // destructor again, so deleting the root frees the whole tree.
    ~CBenchOrdner() override
    {
        if (!m_Children)
            return;
        for (CObject* child : *m_Children)
            delete child;
        delete m_Children;
    }
    void Serialize(CArchive& archive) override
    {
        // Storing and loading derive the flag from the archive in the same way, so that both
        // halves of one pass agree on it: 0 for a copy archive, 1 for a file.
        const int withLists = archive.IsCopyArchive() ? 0 : 1;
        if (archive.IsStoring()) {
            archive << 1 << m_Name;
            SerializeStoreListCreate(archive, m_Children, withLists);
            return;
        }
        int schema = 0;
        archive >> schema >> m_Name;
        SerializeLoadList(archive, m_Children, withLists);
    }
    CString GetTypeName() override { return "BenchOrdner"; }
    void Add(CTreeEntry* child)
    {
        // The array is made with the first child. A folder without children keeps a null pointer,
        // which the destructor, CountEntries and StreamOut all test for.
        if (!m_Children)
            m_Children = new CObArray;
        AdoptChild(std::unique_ptr<CTreeEntry>(child), m_Children, {.link = ChildLink::Keep});
    }

    CString m_Name;
    CObArray* m_Children = nullptr;
};
IMPLEMENT_SERIAL(CBenchOrdner, CTreeEntry, 1)

namespace {

// The caller owns the returned folder. Equal arguments give equal contents, so each round works on
// the same data.
CBenchOrdner* BuildFolder(int number, int documents)
{
    auto* folder = new CBenchOrdner;
    folder->m_Name = CString(QString("Ordner %1").arg(number));
    for (int index = 0; index < documents; ++index) {
        auto* document = new CBenchDokument;
        document->m_Title = CString(QString("Dokument %1-%2").arg(number).arg(index));
        // The page numbers run in a circle from 0 to 6: the document with index 8 gets 8 % 7 = 1.
        document->m_Pages = index % 7;
        folder->Add(document);
    }
    return folder;
}

// kLists folders, each one child list of kEntriesPerList documents: 100,000 entries below the root.
CBenchOrdner* BuildProject()
{
    auto* root = new CBenchOrdner;
    root->m_Name = "Projekt";
    for (int number = 0; number < kLists; ++number)
        root->Add(BuildFolder(number, kEntriesPerList));
    return root;
}

// Counts the folder itself and everything below it. A folder of 99 documents gives 100, and the
// project's root gives 1 + 1000 * 100 = 100,001.
int CountEntries(CBenchOrdner* folder)
{
    int count = 1;
    if (folder->m_Children) {
        for (CObject* child : *folder->m_Children) {
            auto* subfolder = dynamic_cast<CBenchOrdner*>(child);
            count += subfolder ? CountEntries(subfolder) : 1;
        }
    }
    return count;
}

// Every byte in a temporary file beside the target, flushed, then renamed over it.
void WriteAtomically(const QString& path, const QByteArray& bytes)
{
    // The conditions stop at the first failure. Without a successful commit, QSaveFile leaves an
    // older file at the path as it was. A failure is only printed, and the benchmark goes on.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() ||
        !file.commit())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

QByteArray ReadWhole(const QString& path)
{
    QFile file(path);
    // After a failed open, readAll gives an empty array, so the caller goes on with no bytes.
    if (!file.open(QIODevice::ReadOnly))
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
    return file.readAll();
}

void SaveThroughArchive(CBenchOrdner* root, const QString& path)
{
    CMemFile memory(kGrowBytes);
    CArchive archive(&memory, CArchive::store, kArchiveBuffer);
    archive << static_cast<const CObject*>(root);
    // The archive collects its output in a buffer of its own, so it must be closed before GetData,
    // or the last bytes would be absent from the file.
    archive.Close();
    WriteAtomically(path, memory.GetData());
}

std::unique_ptr<CObject> OpenThroughArchive(const QString& path)
{
    const QByteArray bytes = ReadWhole(path);
    CMemFile memory(bytes);
    CArchive archive(&memory, CArchive::load, kArchiveBuffer);
    // The archive is asked only for the common base class; the stored data decides which class is
    // created. CheckLoaded later tests whether it is a folder.
    std::unique_ptr<CObject> loaded(archive.ReadObject(RUNTIME_CLASS(CTreeEntry)));
    archive.Close();
    return loaded;
}

// The peer's form: per entry a kind, the schema and its fields; per folder the number of its children.
void StreamOut(QDataStream& stream, CBenchOrdner* folder)
{
    stream << qint8(1) << qint32(1) << folder->m_Name.q();
    // A null array is written as 0 children, so StreamIn needs no special case for it.
    const qint32 children = folder->m_Children ? static_cast<qint32>(folder->m_Children->GetSize()) : 0;
    stream << children;
    for (qint32 index = 0; index < children; ++index) {
        CObject* child = folder->m_Children->GetAt(index);
        if (auto* subfolder = dynamic_cast<CBenchOrdner*>(child)) {
            StreamOut(stream, subfolder);
        } else {
            // The cast is unchecked: whatever is not a folder is taken for a document. A third
            // entry class in the tree would need its own kind here and in StreamIn.
            auto* document = static_cast<CBenchDokument*>(child);
            stream << qint8(2) << qint32(1) << document->m_Title.q() << qint32(document->m_Pages);
        }
    }
}

// Kind, schema and text stand first in both forms, so they are read before the kind is looked at.
// Kind 2 is a document and any other value a folder. The caller owns the result.
CTreeEntry* StreamIn(QDataStream& stream)
{
    qint8 kind = 0;
    qint32 schema = 0;
    QString text;
    stream >> kind >> schema >> text;
    if (kind == 2) {
        auto* document = new CBenchDokument;
        qint32 pages = 0;
        stream >> pages;
        document->m_Title = CString(text);
        document->m_Pages = pages;
        return document;
    }
    auto* folder = new CBenchOrdner;
    folder->m_Name = CString(text);
    qint32 children = 0;
    stream >> children;
    // The status test ends the loop when the data runs out, whatever number of children was read.
    for (qint32 index = 0; index < children && stream.status() == QDataStream::Ok; ++index)
        folder->Add(StreamIn(stream));
    return folder;
}

void SaveThroughStream(CBenchOrdner* root, const QString& path)
{
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        StreamOut(stream, root);
    }
    WriteAtomically(path, bytes);
}

std::unique_ptr<CObject> OpenThroughStream(const QString& path)
{
    const QByteArray bytes = ReadWhole(path);
    QDataStream stream(bytes);
    return std::unique_ptr<CObject>(StreamIn(stream));
}

// A null pointer or a root of another class counts as 0 entries and is reported like a wrong
// number.
void CheckLoaded(const std::unique_ptr<CObject>& loaded, const char* what)
{
    auto* root = dynamic_cast<CBenchOrdner*>(loaded.get());
    const int count = root ? CountEntries(root) : 0;
    if (count != kEntries + 1)
        std::fprintf(stderr, "%s read %d of %d entries\n", what, count, kEntries + 1);
}

// Side A is the peer and side B the archive, so the medians are passed as B, A and the ratio is
// archive over peer: 30 ms against 20 ms gives 1.5.
void PrintComparison(const char* what, const char* peer, const AlternatedTimes& times, const char* line,
                     double limit)
{
    PrintSides(what, peer, times.MedianB(), times.MedianA(), times.A.size());
    PrintLimit(line, times.MedianRatioBOverA(), limit);
}

} // namespace

int main()
{
    QTemporaryDir folder(QDir::tempPath() + "/velk-tree-archive-bench-XXXXXX");
    const QString archivePath = QDir(folder.path()).filePath("projekt.vkp");
    const QString streamPath = QDir(folder.path()).filePath("projekt.qds");
    std::unique_ptr<CBenchOrdner> root(BuildProject());

    // Saving must come first: its last round leaves the two files whose sizes are printed and
    // which the opening below reads.
    const AlternatedTimes save = Alternate(
        kRounds, [&] { return SecondsOf([&] { SaveThroughStream(root.get(), streamPath); }); },
        [&] { return SecondsOf([&] { SaveThroughArchive(root.get(), archivePath); }); });
    PrintSides("Speichern (Archiv)", "QDataStream", save.MedianB(), save.MedianA(), save.A.size());
    std::printf("Dateigroesse: Archiv %lld Bytes, QDataStream %lld Bytes\n",
                static_cast<long long>(QFileInfo(archivePath).size()),
                static_cast<long long>(QFileInfo(streamPath).size()));
    PrintGoal("save of a tree of 100,000 entries through the archive / the same fields through QDataStream",
              save.MedianRatioBOverA(), 2, false);

    const AlternatedTimes open = Alternate(
        kRounds,
        [&] {
            // The pointer lives outside the timed lambda, so counting and freeing the loaded tree
            // do not enter the measured time.
            std::unique_ptr<CObject> loaded;
            const double seconds = SecondsOf([&] { loaded = OpenThroughStream(streamPath); });
            CheckLoaded(loaded, "the stream");
            return seconds;
        },
        [&] {
            std::unique_ptr<CObject> loaded;
            const double seconds = SecondsOf([&] { loaded = OpenThroughArchive(archivePath); });
            CheckLoaded(loaded, "the archive");
            return seconds;
        });
    PrintComparison("Oeffnen (Archiv)", "QDataStream", open,
                    "open of a tree of 100,000 entries through the archive / through QDataStream", 2);

    // One folder and its 999 documents make the 1,000 entries that the check of the copy expects.
    std::unique_ptr<CBenchOrdner> subtree(BuildFolder(1, 999));
    const AlternatedTimes clone = Alternate(
        kRounds, [] { return SecondsOf([] { std::unique_ptr<CBenchOrdner> built(BuildFolder(1, 999)); }); },
        [&subtree] {
            std::unique_ptr<CTreeEntry> copy;
            const double seconds = SecondsOf([&] { copy.reset(subtree->Clone()); });
            auto* copied = dynamic_cast<CBenchOrdner*>(copy.get());
            if (!copied || CountEntries(copied) != 1000)
                std::fprintf(stderr, "the copy holds %d of 1000 entries\n",
                             copied ? CountEntries(copied) : 0);
            return seconds;
        });
    PrintComparison("Kopie eines Ordners (Archiv)", "direkt gebaut", clone,
                    "copy of a folder of 1,000 entries through a copy archive / built directly", 2);
    PrintPeakMemory();
    return 0;
}
