/*
 * Sends entry trees through CArchive, to disk and in memory, and checks what comes back: child
 * lists, sorted lists, parent links and note numbers. The helpers at the top write and read one
 * root object each, and a loaded root belongs to the caller. Comparisons work on archive bytes as
 * well as on single fields, so a change in the storage format shows up even where no field is
 * checked. Later cases call the list operations directly and then test cloning, comparing and
 * copying, which must agree on whether child lists take part.
 */
#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "platform/CMemFile.h"
#include "tests/support/TestEnvironment.h"
#include "tests/tree/SerialMockTree.h"
#include "tree/CDataNote.h"
#include "tree/CPropertySort.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

const char* const kFixture = "tree-entry-three-levels.bin";

// A file that cannot be opened gives the same empty array as an empty file, so a missing fixture
// appears as a byte mismatch and not as an error of its own.
QByteArray ReadFileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void SaveToFile(CTreeEntry* root, const QString& path)
{
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    CArchive archive(&file, CArchive::store);
    // The cast selects the operator for object pointers. It stores the class along with the data,
    // so loading can create the right derived class.
    archive << static_cast<const CObject*>(root);
    // The archive buffers its output and writes the rest on Close, so it must be closed before the
    // file underneath.
    archive.Close();
    file.Close();
}

CTreeEntry* LoadFromFile(const QString& path)
{
    CFile file(path, CFile::modeRead);
    CArchive archive(&file, CArchive::load);
    // The class argument makes the archive refuse objects that do not derive from CTreeEntry,
    // which is what makes the static_cast below valid.
    CObject* object = archive.ReadObject(RUNTIME_CLASS(CTreeEntry));
    archive.Close();
    return static_cast<CTreeEntry*>(object);
}

CTreeEntry* ReadBack(const QByteArray& bytes, bool copyMode = false)
{
    CMemFile file(bytes);
    CArchive archive(&file, CArchive::load);
    if (copyMode)
        archive.SetFileName(".");
    return static_cast<CTreeEntry*>(archive.ReadObject(RUNTIME_CLASS(CTreeEntry)));
}

// A null list and an element of another class both give null. The index is not checked, so the
// list must be long enough.
CTreeEntry* EntryAt(CObArray* list, int index)
{
    return list ? dynamic_cast<CTreeEntry*>(list->GetAt(index)) : nullptr;
}

} // namespace

TEST(TreeEntryArchiveTest, ThreeLevelTreeSavesAndLoadsByteForByteAsTheFixture)
{
    std::unique_ptr<CMockOrdner> root(BuildMockProjectTree());
    const QString path = QDir(TestEnvironment::TemporaryRoot()).filePath("projekt.vkp");
    SaveToFile(root.get(), path);
    const QByteArray saved = ReadFileBytes(path);
    const QString fixture = QDir(TestEnvironment::DataFolder()).filePath(kFixture);
    // With this variable set, the fixture is replaced by the bytes just saved, so the comparison
    // below then matches by construction. The inner scope closes the output file before it is read
    // again.
    if (qEnvironmentVariableIsSet("VELK_WRITE_FIXTURES")) {
        QFile out(fixture);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(saved);
    }
    ASSERT_EQ(saved, ReadFileBytes(fixture));

    std::unique_ptr<CTreeEntry> loaded(LoadFromFile(path));
    auto* projekt = dynamic_cast<CMockOrdner*>(loaded.get());
    ASSERT_NE(projekt, nullptr);
    EXPECT_EQ(projekt->m_Name, "Projekt");
    EXPECT_EQ(projekt->m_Number, 7);
    ASSERT_NE(projekt->m_Ordner, nullptr);
    ASSERT_EQ(projekt->m_Ordner->GetSize(), 2);
    auto* akten = dynamic_cast<CMockOrdner*>(EntryAt(projekt->m_Ordner, 0));
    auto* notiz = dynamic_cast<CMockDokument*>(EntryAt(projekt->m_Ordner, 1));
    ASSERT_NE(akten, nullptr);
    ASSERT_NE(notiz, nullptr);
    EXPECT_EQ(notiz->m_Title, "Notiz");
    auto* brief = dynamic_cast<CMockDokument*>(EntryAt(akten->m_Ordner, 0));
    ASSERT_NE(brief, nullptr);
    EXPECT_EQ(brief->m_Pages, 2);
    EXPECT_EQ(brief->GetParent(), akten);
    // A loaded entry must know both its parent and the list that holds it, and both must point
    // into the loaded tree.
    EXPECT_EQ(brief->GetParentObArray(), akten->m_Ordner);
    EXPECT_EQ(akten->GetParent(), projekt);
    EXPECT_EQ(brief->GetDataNoteId(), 3);

    // The sorted list comes back as a sorted list from its plain form; the null list stays null.
    ASSERT_NE(projekt->m_Dokumente, nullptr);
    ASSERT_EQ(projekt->m_Dokumente->GetSize(), 1);
    EXPECT_EQ(EntryAt(projekt->m_Dokumente, 0)->GetBezeichnung(), "Rechnung");
    EXPECT_EQ(EntryAt(projekt->m_Dokumente, 0)->GetParentObArray(), projekt->m_Dokumente);
    EXPECT_EQ(projekt->m_Extra, nullptr);

    // Saving the loaded tree again must give the same bytes, which also covers fields that were
    // not compared one by one.
    EXPECT_EQ(ArchiveBytes(projekt), ArchiveBytes(root.get()));
}

TEST(TreeEntryArchiveTest, ElementOfAnotherClassInAStoredListIsDropped)
{
    CMockOrdner folder("Akten");
    folder.AddChild(new CMockDokument("Brief"));
    CDataNote stray;
    // The stray object sits between two valid entries. Three elements are stored and two are
    // loaded, which shows that the loop goes on after dropping one.
    folder.m_Ordner->Add(&stray);
    folder.AddChild(new CMockDokument("Notiz"));
    const QByteArray bytes = ArchiveBytes(&folder);
    // stray is declared after folder and so dies first. It leaves the list here, once the bytes
    // are taken, so that folder does not keep a pointer to a dead object.
    folder.m_Ordner->RemoveAt(1);

    std::unique_ptr<CTreeEntry> loaded(ReadBack(bytes));
    auto* copy = dynamic_cast<CMockOrdner*>(loaded.get());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->m_Ordner->GetSize(), 2);
    EXPECT_EQ(EntryAt(copy->m_Ordner, 0)->GetBezeichnung(), "Brief");
    EXPECT_EQ(EntryAt(copy->m_Ordner, 1)->GetBezeichnung(), "Notiz");
    EXPECT_EQ(EntryAt(copy->m_Ordner, 1)->GetParent(), copy);
}

TEST(TreeEntryArchiveTest, SortedListsOfTwoFoldersStayApartInOneArchive)
{
    CMockOrdner root("Projekt");
    auto* first = static_cast<CMockOrdner*>(root.AddChild(new CMockOrdner("Erster")));
    auto* second = static_cast<CMockOrdner*>(root.AddChild(new CMockOrdner("Zweiter")));
    // The lists differ in length on purpose: one entry against two. If loading mixed them up or
    // merged them, the sizes would no longer be 1 and 2.
    first->AddDokument(new CMockDokument("A"));
    second->AddDokument(new CMockDokument("B"));
    second->AddDokument(new CMockDokument("C"));

    std::unique_ptr<CTreeEntry> loaded(ReadBack(ArchiveBytes(&root)));
    auto* copy = dynamic_cast<CMockOrdner*>(loaded.get());
    ASSERT_NE(copy, nullptr);
    auto* firstCopy = dynamic_cast<CMockOrdner*>(EntryAt(copy->m_Ordner, 0));
    auto* secondCopy = dynamic_cast<CMockOrdner*>(EntryAt(copy->m_Ordner, 1));
    ASSERT_NE(firstCopy, nullptr);
    ASSERT_NE(secondCopy, nullptr);
    ASSERT_EQ(firstCopy->m_Dokumente->GetSize(), 1);
    ASSERT_EQ(secondCopy->m_Dokumente->GetSize(), 2);
    EXPECT_EQ(EntryAt(secondCopy->m_Dokumente, 1)->GetBezeichnung(), "C");
}

TEST(TreeEntryArchiveTest, StoreListCreateLeavesTheNewEmptyListInTheHolder)
{
    CMockOrdner folder;
    ASSERT_EQ(folder.m_Ordner, nullptr);
    // Saving changes the source: ArchiveBytes runs the storing code, which creates the missing
    // lists in folder and leaves them there. Pointers that were null before a save may be set
    // after it.
    std::unique_ptr<CTreeEntry> loaded(ReadBack(ArchiveBytes(&folder)));
    ASSERT_NE(folder.m_Ordner, nullptr);
    EXPECT_EQ(folder.m_Ordner->GetSize(), 0);
    ASSERT_NE(folder.m_Dokumente, nullptr);
    auto* copy = dynamic_cast<CMockOrdner*>(loaded.get());
    ASSERT_NE(copy, nullptr);
    // The copy gets an empty list and not null, because the list was created before it was
    // written.
    ASSERT_NE(copy->m_Ordner, nullptr);
    EXPECT_EQ(copy->m_Ordner->GetSize(), 0);
}

TEST(TreeEntryArchiveTest, ListOperationsWithoutListsNeitherReadNorWrite)
{
    CMockOrdner folder;
    CObArray* list = new CObArray;
    CPropertySort* sorted = nullptr;
    CMemFile file;
    {
        CArchive archive(&file, CArchive::store);
        // A last argument of 0 switches the operation off. It still answers 1, but it must not
        // touch the archive or the list pointer, whether the list exists or is null.
        EXPECT_EQ(folder.SerializeStoreList(archive, list, 0), 1);
        EXPECT_EQ(folder.SerializeStoreListCreate(archive, list, 0), 1);
        EXPECT_EQ(folder.SerializeStoreSorted(archive, sorted, 0), 1);
        EXPECT_EQ(folder.SerializeStoreSortedAsList(archive, sorted, 0), 1);
        archive.Close();
    }
    // Not even a marker for a null object may be written. The archive is closed by now, so nothing
    // can be waiting in its buffer.
    EXPECT_EQ(file.GetLength(), 0u);
    EXPECT_EQ(sorted, nullptr);

    // The file is empty, so a single read would run past its end. Getting 1 from all the loaders
    // shows that they do not try.
    CMemFile empty;
    CArchive loading(&empty, CArchive::load);
    // A second pointer to the same list lets the check below see whether a loader has replaced the
    // holder.
    CObArray* holder = list;
    EXPECT_EQ(folder.SerializeLoadList(loading, holder, 0), 1);
    EXPECT_EQ(folder.SerializeLoadListChecked(loading, holder, 0), 1);
    EXPECT_EQ(folder.SerializeLoadSorted(loading, sorted, 0), 1);
    EXPECT_EQ(folder.SerializeLoadAppend(loading, list, 0), 1);
    EXPECT_EQ(holder, list);
    EXPECT_EQ(sorted, nullptr);
    // No folder has taken over this list, so it has to be freed here.
    delete list;
}

TEST(TreeEntryArchiveTest, LoadAppendLinksEntriesToTheExistingListAndDropsOthers)
{
    CObArray stored;
    CMockDokument brief("Brief");
    CDataNote stray;
    stored.Add(&brief);
    stored.Add(&stray);
    CMemFile file;
    {
        CArchive archive(&file, CArchive::store);
        archive << static_cast<const CObject*>(&stored);
        archive.Close();
    }
    // Writing has left the position at the end of the file, and loading must start from the
    // beginning.
    file.SeekToBegin();

    CMockOrdner folder("Akten");
    CMockDokument* existing = folder.AddDokument(new CMockDokument("Alt"));
    CArchive archive(&file, CArchive::load);
    // The stored elements join the list that is already there. Alt keeps index 0, Brief follows at
    // index 1 and the data note is dropped, which makes two.
    folder.SerializeLoadAppend(archive, folder.m_Dokumente, 1);
    ASSERT_EQ(folder.m_Dokumente->GetSize(), 2);
    EXPECT_EQ(folder.m_Dokumente->GetAt(0), existing);
    auto* appended = dynamic_cast<CMockDokument*>(folder.m_Dokumente->GetAt(1));
    ASSERT_NE(appended, nullptr);
    EXPECT_EQ(appended->m_Title, "Brief");
    // Appended entries are linked to the folder that loads them and to its existing list, not to
    // the temporary list they were read from.
    EXPECT_EQ(appended->GetParent(), &folder);
    EXPECT_EQ(appended->GetParentObArray(), folder.m_Dokumente);
}

TEST(TreeEntryArchiveTest, LoadListCheckedRefusesAPlainList)
{
    CObArray stored;
    CMemFile file;
    {
        CArchive archive(&file, CArchive::store);
        archive << static_cast<const CObject*>(&stored);
        archive.Close();
    }
    file.SeekToBegin();
    CMockOrdner folder;
    CObArray* holder = nullptr;
    CArchive archive(&file, CArchive::load);
    // A plain CObArray is refused even when it is empty. The exception comes before the holder is
    // assigned, so the caller's pointer stays null and there is nothing to free.
    EXPECT_THROW(folder.SerializeLoadListChecked(archive, holder, 1), CArchiveException);
    EXPECT_EQ(holder, nullptr);
}

TEST(TreeEntryArchiveTest, CopiesAndComparisons)
{
    std::unique_ptr<CMockOrdner> root(BuildMockProjectTree());
    // The flag is set to 1 so that the checks below can tell a copied value from the default of a
    // new object.
    root->SetIsNew(1);

    std::unique_ptr<CTreeEntry> forCopy(root->CloneForCopy());
    auto* flat = dynamic_cast<CMockOrdner*>(forCopy.get());
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->m_Name, "Projekt");
    // This copy is flat: it takes the fields, the new flag and the data note, but no child lists
    // and no parent.
    EXPECT_EQ(flat->m_Ordner, nullptr);
    EXPECT_EQ(flat->GetParent(), nullptr);
    EXPECT_EQ(flat->GetIsNew(), 1);
    ASSERT_NE(flat->GetDataNote(), nullptr);
    EXPECT_EQ(flat->GetDataNoteId(), 1);
    // Equal in copy mode; the full comparison includes the child lists, which the copy lacks.
    EXPECT_EQ(ArchiveBytes(flat, true), ArchiveBytes(root.get(), true));
    EXPECT_EQ(root->IsSameOwnContent(flat), 1);
    EXPECT_EQ(root->IsSameContent(flat), 0);

    // Clone goes through all levels. The children are new objects whose parent is the copy, and
    // the comparison still answers 1 because it looks at content and not at addresses.
    std::unique_ptr<CTreeEntry> full(root->Clone());
    auto* deep = dynamic_cast<CMockOrdner*>(full.get());
    ASSERT_NE(deep, nullptr);
    ASSERT_NE(deep->m_Ordner, nullptr);
    EXPECT_EQ(deep->m_Ordner->GetSize(), 2);
    EXPECT_EQ(EntryAt(deep->m_Ordner, 0)->GetParent(), deep);
    EXPECT_EQ(root->IsSameContent(deep), 1);
    EXPECT_EQ(deep->GetIsNew(), 1);

    EXPECT_EQ(root->IsSameContent(root.get()), 1);
    EXPECT_EQ(root->IsSameContent(nullptr), 0);
    EXPECT_EQ(root->IsSameOwnContent(nullptr), 0);
    // One differing field is enough: 8 against the 7 in root, with the child lists still equal.
    deep->m_Number = 8;
    EXPECT_EQ(root->IsSameContent(deep), 0);
}

TEST(TreeEntryArchiveTest, CopyDataFromWithAndWithoutChildLists)
{
    std::unique_ptr<CMockOrdner> root(BuildMockProjectTree());
    root->SetIsNew(1);

    CMockOrdner own("Eigen");
    CTreeEntry* kept = own.AddChild(new CMockDokument("Bleibt"));
    // With 0 only the fields are taken over. The target keeps its own list with the very same
    // child object, although its name is now Projekt.
    EXPECT_EQ(own.CopyDataFrom(root.get(), 0), 1);
    EXPECT_EQ(own.m_Name, "Projekt");
    EXPECT_EQ(own.GetIsNew(), 1);
    ASSERT_EQ(own.m_Ordner->GetSize(), 1);
    EXPECT_EQ(own.m_Ordner->GetAt(0), kept);

    CMockOrdner full;
    // With 1 the child lists come along too, so a folder that started empty ends up equal to the
    // source in the full comparison.
    EXPECT_EQ(full.CopyDataFrom(root.get(), 1), 1);
    ASSERT_NE(full.m_Ordner, nullptr);
    EXPECT_EQ(full.m_Ordner->GetSize(), 2);
    EXPECT_EQ(full.IsSameContent(root.get()), 1);

    CMockDokument other;
    EXPECT_EQ(full.CopyDataFrom(nullptr, 1), 0);
    // The source must be of a matching class. A document cannot be copied into a folder, and this
    // is answered with 0, as null is.
    EXPECT_EQ(full.CopyDataFrom(&other, 0), 0);
}
