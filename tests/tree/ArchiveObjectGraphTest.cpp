// Object graphs read from outside bytes: back references are never taken as ownership, a failed load
// frees all it made, and nesting is bounded. Run under the address sanitizer, these tests also show that
// nothing leaks and nothing is freed twice.

#include "files/CStringTable.h"
#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "platform/CMemFile.h"
#include "tests/platform/ArchiveBytes.h"
#include "tests/platform/ArchiveStack.h"
#include "tests/support/TestEnvironment.h"
#include "tests/tree/FixtureBytes.h"
#include "tests/tree/SerialMockTree.h"
#include "tree/CDataNote.h"
#include "tree/CPropertySort.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The first byte of a stored graph chooses how the rest is read: its low two bits the class asked for
// (CTreeEntry, CStringTable, CDataNote, any), 0x10 the keep-schema flag, 0x20 the copy archive's name.
// The object read is freed the way its owner frees it. Answers the archive's error, none after a read.
CArchiveException::Cause ReadGraphFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("fixture missing");
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return CArchiveException::none;
    const char mode = bytes[0];
    const CRuntimeClass* classes[] = {RUNTIME_CLASS(CTreeEntry), RUNTIME_CLASS(CStringTable),
                                      RUNTIME_CLASS(CDataNote), nullptr};
    KeepSchemaScope keep((mode & 0x10) != 0);
    CMemFile memory(bytes.mid(1));
    CArchive archive(&memory, CArchive::load);
    if (mode & 0x20)
        archive.SetFileName(".");
    try {
        std::unique_ptr<CObject> object(archive.ReadObject(classes[mode & 3]));
        // The owner of a string table owns the elements made for it, not those read before.
        if (auto* array = dynamic_cast<CObArray*>(object.get())) {
            for (CObject* element : *array) {
                if (archive.TakeObject(element))
                    delete element;
            }
        }
    } catch (const CArchiveException& error) {
        return error.m_cause;
    }
    return CArchiveException::none;
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads a fixture from a copy in the temporary folder as a project file is read, and checks that the
// file and the keep-schema flag are as they were and that no entry the load made is left alive.
CArchiveException::Cause ReadFixtureUnchanged(const char* name)
{
    const QString path = QDir(TestEnvironment::TemporaryRoot()).filePath(name);
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(QDir(TestEnvironment::DataFolder()).filePath(name), path)) << name;
    const QByteArray before = FileBytes(path);
    EXPECT_FALSE(before.isEmpty()) << name;
    const bool keepSchema = GetKeepSchemaFlag();
    const int alive = MockEntryCount::Alive();
    const CArchiveException::Cause cause = ReadGraphFile(path);
    EXPECT_EQ(FileBytes(path), before) << name;
    EXPECT_EQ(GetKeepSchemaFlag(), keepSchema) << name;
    EXPECT_EQ(MockEntryCount::Alive(), alive) << name;
    return cause;
}

CTreeEntry* EntryAt(CObArray* list, int index)
{
    return list ? dynamic_cast<CTreeEntry*>(list->GetAt(index)) : nullptr;
}

CArchiveException::Cause LoadCause(const QByteArray& bytes)
{
    try {
        CMemFile file(bytes);
        CArchive archive(&file, CArchive::load);
        delete archive.ReadObject(RUNTIME_CLASS(CTreeEntry));
    } catch (const CArchiveException& error) {
        return error.m_cause;
    }
    return CArchiveException::none;
}

// A chain of folders as CMockOrdner writes them: each holds the next in its plain list, the last an
// empty list; each also writes its empty sorted list (in its plain form) and a null third list. Built
// by hand, since the writer itself recurses as deep as the chain.
QByteArray FolderChainBytes(int levels)
{
    const QByteArray folderClass = HexBytes("FFFF 0100 0B00") + "CMockOrdner";
    const QByteArray listClass = HexBytes("FFFF 0000 0800") + "CObArray";
    const QByteArray folderAgain = HexBytes("0180");
    const QByteArray listAgain = HexBytes("0380");
    // Schema 1, no data note, an empty name, the number 0.
    const QByteArray fields = HexBytes("01000000 0000 FFFEFF00 00000000");
    QByteArray bytes;
    for (int level = 0; level < levels; ++level) {
        bytes += level == 0 ? folderClass : folderAgain;
        bytes += fields;
        bytes += level == 0 ? listClass : listAgain;
        bytes += HexBytes(level + 1 < levels ? "0100" : "0000");
    }
    for (int level = 0; level < levels; ++level)
        bytes += listAgain + HexBytes("0000") + HexBytes("0000");
    return bytes;
}

} // namespace

TEST(ArchiveObjectGraphTest, FolderListingItselfAsChildIsRefusedAsBadFormatAndNothingIsLeft)
{
    EXPECT_EQ(ReadFixtureUnchanged("archive-folder-listing-itself-as-child.bin"),
              CArchiveException::badIndex);
}

TEST(ArchiveObjectGraphTest, FolderWhoseFailingChildNamesItsDataNoteFreesTheNoteOnce)
{
    EXPECT_EQ(ReadFixtureUnchanged("archive-two-folders-sharing-one-data-note.bin"),
              CArchiveException::endOfFile);
}

TEST(ArchiveObjectGraphTest, TutorListingItselfAsTipIsRefusedAsBadFormatAndNothingIsLeft)
{
    EXPECT_EQ(ReadFixtureUnchanged("archive-tutor-listing-itself-as-tip.bin"), CArchiveException::badIndex);
}

TEST(ArchiveObjectGraphTest, StringTableEndingAfterItsFirstElementFreesThatElement)
{
    EXPECT_EQ(ReadFixtureUnchanged("archive-string-table-ending-after-its-first-element.bin"),
              CArchiveException::endOfFile);
}

TEST(ArchiveObjectGraphTest, TutorWithStringTablesNestedInAGivenBackOneFreesThemWhenItFails)
{
    EXPECT_EQ(ReadFixtureUnchanged("archive-tutor-with-string-table-inside-a-string-table.bin"),
              CArchiveException::endOfFile);
}

TEST(ArchiveObjectGraphTest, FailedLoadFreesEntriesInArraysInsideAList)
{
    // The folder "A" whose plain list holds an object array, or an array inside one, with the document
    // "B"; the data end before the folder's second list. The folder drops the array from its list.
    const QByteArray folder = HexBytes("FFFF 0100 0B00") + "CMockOrdner" +
                              HexBytes("01000000 0000 FFFEFF01 4100 00000000") + HexBytes("FFFF 0000 0800") +
                              "CObArray" + HexBytes("0100");
    const QByteArray document =
        HexBytes("FFFF 0100 0D00") + "CMockDokument" + HexBytes("01000000 0000 FFFEFF01 4200 01000000");
    const QByteArray arrayAgain = HexBytes("0380 0100");
    for (int depth = 1; depth <= 3; ++depth) {
        SCOPED_TRACE(depth);
        QByteArray bytes = folder;
        for (int level = 0; level < depth; ++level)
            bytes += arrayAgain;
        bytes += document;
        const int alive = MockEntryCount::Alive();
        EXPECT_EQ(LoadCause(bytes), CArchiveException::endOfFile);
        EXPECT_EQ(MockEntryCount::Alive(), alive);
        // Whole, the same bytes load, and the folder drops the array with the document in it.
        bytes += HexBytes("0380 0000") + HexBytes("0000");
        EXPECT_EQ(LoadCause(bytes), CArchiveException::none);
        EXPECT_EQ(MockEntryCount::Alive(), alive);
    }
}

TEST(ArchiveObjectGraphTest, EntryStoredInTwoListsIsRefusedAsBadFormat)
{
    const int alive = MockEntryCount::Alive();
    {
        // Written by the program's own writer: the second time the entry is a back reference.
        CMockOrdner root("Projekt");
        auto* first = static_cast<CMockOrdner*>(root.AddChild(new CMockOrdner("Erster")));
        auto* second = static_cast<CMockOrdner*>(root.AddChild(new CMockOrdner("Zweiter")));
        CMockDokument* shared = first->AddDokument(new CMockDokument("Geteilt"));
        second->AddChild(shared);
        const QByteArray twoLists = ArchiveBytes(&root);
        second->m_Ordner->RemoveAll();

        root.AddChild(first);
        const QByteArray twiceInOneList = ArchiveBytes(&root);
        root.m_Ordner->RemoveAt(2);

        EXPECT_EQ(LoadCause(twoLists), CArchiveException::badIndex);
        EXPECT_EQ(LoadCause(twiceInOneList), CArchiveException::badIndex);
        EXPECT_EQ(MockEntryCount::Alive(), alive + 4);
    }
    EXPECT_EQ(MockEntryCount::Alive(), alive);
}

TEST(ArchiveObjectGraphTest, DataNoteStoredForTwoEntriesStaysWithTheFirstAlone)
{
    // Folder "A" with note 7 and the document "B" in its plain list, whose note is a back reference to
    // the folder's.
    const QByteArray noDate = HexBytes("00000000 0000000000000000");
    const QByteArray bytes =
        HexBytes("FFFF 0100 0B00") + "CMockOrdner" + HexBytes("01000000") + HexBytes("FFFF 0100 0900") +
        "CDataNote" + HexBytes("02000000 07000000 00000000 FFFEFF00") + noDate + noDate + noDate + noDate +
        HexBytes("FFFEFF00") + HexBytes("FFFEFF01 4100 00000000") + HexBytes("FFFF 0000 0800") + "CObArray" +
        HexBytes("0100") + HexBytes("FFFF 0100 0D00") + "CMockDokument" +
        HexBytes("01000000 0400 FFFEFF01 4200 01000000") + HexBytes("0580 0000  0000");
    const int alive = MockEntryCount::Alive();
    {
        CMemFile file(bytes);
        CArchive archive(&file, CArchive::load);
        std::unique_ptr<CObject> loaded(archive.ReadObject(RUNTIME_CLASS(CTreeEntry)));
        auto* folder = dynamic_cast<CMockOrdner*>(loaded.get());
        ASSERT_NE(folder, nullptr);
        EXPECT_EQ(folder->m_Name, "A");
        EXPECT_EQ(folder->GetDataNoteId(), 7);
        CTreeEntry* document = EntryAt(folder->m_Ordner, 0);
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(document->GetBezeichnung(), "B");
        EXPECT_EQ(document->GetDataNote(), nullptr);
        EXPECT_EQ(document->GetParent(), folder);
    }
    EXPECT_EQ(MockEntryCount::Alive(), alive);
}

TEST(ArchiveObjectGraphTest, EveryTruncationOfAProjectTreeFreesAllTheLoadMade)
{
    std::unique_ptr<CMockOrdner> root(BuildMockProjectTree());
    // A stray object in a list is dropped, and freed, on the way.
    CDataNote stray;
    root->m_Ordner->Add(&stray);
    const QByteArray bytes = ArchiveBytes(root.get());
    root->m_Ordner->RemoveAt(2);
    const int alive = MockEntryCount::Alive();
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        EXPECT_EQ(LoadCause(bytes.left(length)), CArchiveException::endOfFile) << length;
        EXPECT_EQ(MockEntryCount::Alive(), alive) << length;
    }
    EXPECT_EQ(LoadCause(bytes), CArchiveException::none);
    EXPECT_EQ(MockEntryCount::Alive(), alive);
}

TEST(ArchiveObjectGraphTest, HandMadeFolderChainIsWhatTheWriterWrites)
{
    CMockOrdner root("");
    auto* middle = static_cast<CMockOrdner*>(root.AddChild(new CMockOrdner("")));
    middle->AddChild(new CMockOrdner(""));
    EXPECT_EQ(Hex(FolderChainBytes(3)), Hex(ArchiveBytes(&root)));
}

TEST(ArchiveObjectGraphTest, TenThousandNestedFoldersLoadAndOneMoreIsRefused)
{
    const int levels = CArchive::kMaxObjectDepth / 2;
    ASSERT_EQ(levels, 10000);
    const int alive = MockEntryCount::Alive();
    RunWithProgramStack([&] {
        CMemFile file(FolderChainBytes(levels));
        CArchive archive(&file, CArchive::load);
        std::unique_ptr<CObject> loaded(archive.ReadObject(RUNTIME_CLASS(CTreeEntry)));
        int depth = 0;
        for (auto* folder = dynamic_cast<CMockOrdner*>(loaded.get()); folder;
             folder = dynamic_cast<CMockOrdner*>(folder->m_Ordner->GetSize() ? folder->m_Ordner->GetAt(0)
                                                                             : nullptr))
            ++depth;
        EXPECT_EQ(depth, levels);
        EXPECT_EQ(MockEntryCount::Alive(), alive + levels);
    });
    EXPECT_EQ(MockEntryCount::Alive(), alive);
    RunWithProgramStack(
        [&] { EXPECT_EQ(LoadCause(FolderChainBytes(levels + 1)), CArchiveException::badIndex); });
    EXPECT_EQ(MockEntryCount::Alive(), alive);
}
