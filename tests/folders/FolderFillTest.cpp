// The sort of a folder's children and the fill of its documents into the tree give what the comparison
// of display names and the documents' own answers gave before: the same order, the same items.

#include "documents/CCheckToDelete.h"
#include "documents/CDokumentendatei.h"
#include "documents/DocumentFillScope.h"
#include "files/SortObArray.h"
#include "folders/COrdner.h"
#include "folders/SortEntriesByName.h"
#include "options/COptions.h"
#include "platform/FsFolderListing.h"
#include "tests/folders/FolderTestTree.h"
#include "tree/CJobList.h"
#include "tree/CTreeCtrlEx.h"
#include "tree/CUpdateVisitior.h"
#include "ui/CApplicationImageList.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {

CDokumentendatei* Document(const QString& title, const QString& file, int pages = 0, bool dated = false)
{
    auto* document = new CDokumentendatei;
    document->SetBezeichnungText(CString(title));
    document->SetDateiname(CString(file));
    for (int page = 0; page < pages; ++page)
        document->AppendFollowOnPage(new CDokumentendatei);
    if (dated) {
        document->SetDatumsangabe(1);
        document->SetDatum(COleDateTime(2024, 3, 1, 0, 0, 0));
    }
    return document;
}

QList<CObject*> Elements(const CObArray& list)
{
    QList<CObject*> elements;
    for (int index = 0; index < list.GetSize(); ++index)
        elements << list.GetAt(index);
    return elements;
}

TEST(FolderFillTest, TheSortGivesTheOrderOfTheComparisonOfDisplayNames)
{
    // Umlauts, digits, letter cases, extensions, equal names and captions with pages and dates.
    const QStringList names = {"Brief", "brief",     "Brief.pdf", "Brief.PDF", "Brief2", "Brief10",
                               "Ärger", "Aerger",    "ärger",     "Zebra",     "zebra",  "ß",
                               "10",    "9",         "09",        "",          " Brief", "Brief",
                               "Brief", "Äpfel.tif", "Apfel.tif", "a-b",       "a_b",    "a b",
                               "Œuvre", "Straße",    "STRASSE",   "Ørsted",    "émile",  "Emile",
                               "~Lock", "Preview_x", "Brief",     "x.DOCX",    "x.docx", "x.doc"};
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        CObArray sorted;
        CObArray expected;
        std::vector<std::unique_ptr<CDokumentendatei>> owned;
        QStringList shuffled = names;
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        if (round == 1)
            std::sort(shuffled.begin(), shuffled.end());
        if (round == 2)
            std::sort(shuffled.rbegin(), shuffled.rend());
        // Every other round has no equal names: there the order is the only one.
        if (round % 2 == 1)
            shuffled.removeDuplicates();
        for (int index = 0; index < shuffled.size(); ++index) {
            owned.emplace_back(
                Document(shuffled[index], QString("f%1").arg(index), index % 5 == 0 ? 2 : 0, index % 3 == 0));
            sorted.Add(owned.back().get());
            expected.Add(owned.back().get());
        }
        SortEntriesByName(&sorted);
        const std::function<int(CTreeEntry*, CTreeEntry*)> compare = CompareFolderEntriesByName;
        SortObArray<CTreeEntry>(&expected, compare);
        EXPECT_EQ(Elements(sorted), Elements(expected)) << "round " << round;
        sorted.RemoveAll();
        expected.RemoveAll();
    }
}

TEST(FolderFillTest, AnElementOfAnotherClassStopsTheSortAsBefore)
{
    CObArray sorted;
    CObArray expected;
    std::unique_ptr<CDokumentendatei> b(Document("b", "b")), a(Document("a", "a")), c(Document("c", "c"));
    CObject other;
    for (CObArray* list : {&sorted, &expected}) {
        list->Add(c.get());
        list->Add(b.get());
        list->Add(&other);
        list->Add(a.get());
    }
    SortEntriesByName(&sorted);
    const std::function<int(CTreeEntry*, CTreeEntry*)> compare = CompareFolderEntriesByName;
    SortObArray<CTreeEntry>(&expected, compare);
    EXPECT_EQ(Elements(sorted), Elements(expected));
    sorted.RemoveAll();
    expected.RemoveAll();
}

struct Answers
{
    int shown;
    bool present;
    int image;
    bool pending;
    bool operator==(const Answers&) const = default;
};

// The checks that missing files queued leave the job list: the next question queues anew.
void DropChecks(CDokumentendatei* document)
{
    while (FindPendingCheck(document))
        GetJobList().RemoveByName(CCheckToDelete::JobName());
}

Answers AnswersOf(CDokumentendatei* document)
{
    Answers answers{};
    answers.shown = document->IsShownInTree();
    answers.present = document->IsFilePresent();
    answers.image = document->GetImageIndex();
    answers.pending = FindPendingCheck(document) != nullptr;
    DropChecks(document);
    return answers;
}

TEST(FolderFillTest, DocumentsFilledIntoTheTreeAnswerAsEachOnItsOwn)
{
    CApplicationImageList images;
    images.LoadImages();
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QDir dir(directory.path());
    for (const char* name :
         {"da.pdf", "Gross.PDF", "\xc3\x84rger.tif", "unter/tief.pdf", "x.doc", "stern*.pdf"}) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(dir.mkdir("ordner.pdf"));
    ASSERT_TRUE(QFile::link(dir.filePath("da.pdf"), dir.filePath("link.pdf")));
    ASSERT_TRUE(QFile::link(dir.filePath("fort.pdf"), dir.filePath("kaputt.pdf")));

    FolderTestDocument project;
    auto* folder = project.m_Root->AddFolder(new COrdner);
    folder->SetVerzeichnis(CDirectory(CString(directory.path())));
    folder->SetPfad("Akten");
    // Present, missing, in other case on disk, not ASCII, below a subdirectory, a wildcard, a directory,
    // links to a file and to nothing, an empty name and one marked.
    const QStringList files = {
        "da.pdf",         "fehlt.pdf",       "gross.pdf",  QString::fromUtf8("\xc3\x84rger.tif"),
        "unter/tief.pdf", "unter\\tief.pdf", "stern?.pdf", "ordner.pdf",
        "link.pdf",       "kaputt.pdf",      "",           "x.doc"};
    for (const QString& file : files)
        folder->AppendDocument(Document(file, file, file == "x.doc" ? 1 : 0));
    static_cast<CDokumentendatei*>(folder->GetDocuments()->GetAt(7))->Setmarkiert(1);
    // The directory as a scan lists it, taken to hold still: nothing changes it during the test.
    auto listing = std::make_shared<FsFolderListing>();
    ASSERT_TRUE(listing->Read(directory.path()));
    const auto listed = [&listing] {
        return DocumentFillScope::ScannedEntries{listing, [](const struct stat&) { return true; }};
    };

    const int previous = theOptions.Nicht_vorhandene_Dokumente_aus_Projektbaum_entfernen;
    for (const int removeMissing : {1, 0}) {
        theOptions.Nicht_vorhandene_Dokumente_aus_Projektbaum_entfernen = removeMissing;
        for (int index = 0; index < folder->GetDocuments()->GetSize(); ++index) {
            auto* document = static_cast<CDokumentendatei*>(folder->GetDocuments()->GetAt(index));
            const Answers alone = AnswersOf(document);
            for (const bool withListing : {false, true}) {
                const DocumentFillScope scope(folder,
                                              withListing ? listed() : DocumentFillScope::ScannedEntries{});
                // Asked twice in a row, as the fill asks.
                EXPECT_EQ(AnswersOf(document), alone)
                    << files[index].toStdString() << removeMissing << withListing;
                EXPECT_EQ(AnswersOf(document), alone)
                    << files[index].toStdString() << removeMissing << withListing;
            }
        }
        // The fill after a scan of the folder, which finds nothing new among the files named above.
        int depth = 1;
        folder->ScanSubdirectories(depth);
        // The whole fill: the items carry the captions and icons of the documents' own answers.
        CTreeCtrlEx tree;
        QTreeWidgetItem* item = tree.InsertItem("Akten", nullptr, 0);
        folder->InsertChildrenIntoTree(&tree, item, 0);
        ASSERT_EQ(item->childCount(), folder->GetDocuments()->GetSize());
        for (int index = 0; index < folder->GetDocuments()->GetSize(); ++index) {
            auto* document = static_cast<CDokumentendatei*>(folder->GetDocuments()->GetAt(index));
            EXPECT_EQ(tree.GetTreeEntry(item->child(index)), document);
            EXPECT_EQ(item->child(index)->text(0), document->GetBezeichnung().q());
            EXPECT_EQ(item->child(index)->data(0, kTreeItemImageRole).toInt(), document->GetImageIndex())
                << document->GetDateiname().q().toStdString();
            EXPECT_EQ(item->child(index)->childCount(), document->HasShownChildren(1) ? 1 : 0);
            DropChecks(document);
        }
    }
    theOptions.Nicht_vorhandene_Dokumente_aus_Projektbaum_entfernen = previous;
}

} // namespace
