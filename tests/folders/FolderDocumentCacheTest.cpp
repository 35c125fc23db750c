/*
 * Checks the table a folder keeps from upper-cased file names to tree entries. The fixture fills a
 * folder, rebuilds the cache once and keeps the documents by position, so a test states a lookup
 * as key and index. One test tries many spellings right after the rebuild; the other changes list
 * and cache separately and shows where they differ until the next rebuild.
 */
#include "documents/CDokumentendatei.h"
#include "folders/COrdner.h"
#include "tree/TreeRequests.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <vector>

namespace {

CDokumentendatei* NewDocument(const char* name)
{
    auto* document = new CDokumentendatei;
    document->SetDateiname(CString(QString::fromUtf8(name)));
    return document;
}

struct Lookup
{
    const char* key;
    // Index into the documents of the fixture; -1: none.
    int document;
};

// A folder with names that differ in case, in umlauts and ß, a full path, an empty name, a follow-on
// page and two duplicates; its cache is rebuilt once.
class FolderDocumentCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.SetVerzeichnis(CString(m_directory.path()));
        for (const char* name : {"Brief.tif", "ärger.pdf", "Straße.tif", "BRIEF.TIF", "/home/akten/Voll.tif",
                                 "", "Über.TIF", "ÄRGER.PDF"})
            documents.push_back(NewDocument(name));
        for (CDokumentendatei* document : documents)
            folder.AppendDocument(document);
        // Belongs to the first document and not to the folder's own list, so its name is found
        // only if the rebuild also goes through follow-on pages.
        page = NewDocument("Seite2.tif");
        documents[0]->AppendFollowOnPage(page);
        folder.RebuildDocumentCache();
        // The duplicates are freed by the rebuild.
        documents[3] = nullptr;
        documents[7] = nullptr;
    }

    CTreeEntry* Expected(int index) const
    {
        if (index < 0)
            return nullptr;
        // Index 8, one past the eight names, stands for the follow-on page.
        return index == 8 ? page : documents[size_t(index)];
    }

    void ExpectLookups(const std::vector<Lookup>& lookups)
    {
        for (const Lookup& lookup : lookups) {
            const CString key(QString::fromUtf8(lookup.key));
            // value() gives null for a missing key, so contains() is needed to tell that from an
            // entry stored as null.
            EXPECT_EQ(folder.GetDocumentCache().value(key), Expected(lookup.document)) << lookup.key;
            EXPECT_EQ(folder.GetDocumentCache().contains(key), lookup.document >= 0) << lookup.key;
        }
    }

    QTemporaryDir m_directory;
    COrdner folder;
    std::vector<CDokumentendatei*> documents;
    CDokumentendatei* page = nullptr;
};

TEST_F(FolderDocumentCacheTest, AnswersByUpperCasedFileName)
{
    // Eight documents less two duplicates; the one with the empty name stays listed although the
    // cache has no key for it.
    EXPECT_EQ(folder.GetDocuments()->GetSize(), 6);
    // Keys must match exactly, as the lookup does not change their case. Upper-casing turns ß into
    // SS, so Straße.tif answers to STRASSE.TIF, and a path remains part of its key.
    ExpectLookups({
        {"BRIEF.TIF", 0},
        {"Brief.tif", -1},
        {"brief.tif", -1},
        {"ÄRGER.PDF", 1},
        {"äRGER.PDF", -1},
        {"ärger.pdf", -1},
        {"STRASSE.TIF", 2},
        {"STRAßE.TIF", -1},
        {"/HOME/AKTEN/VOLL.TIF", 4},
        {"VOLL.TIF", -1},
        {"", -1},
        {"ÜBER.TIF", 6},
        {"SEITE2.TIF", 8},
        {"SEITE2", -1},
    });
}

TEST_F(FolderDocumentCacheTest, FollowsTheChangesBetweenLookups)
{
    ExpectLookups({{"STRASSE.TIF", 2}, {"NACHTRAG.TIF", -1}});

    // Takes the document out of the cache but not out of the list, so the later rebuild finds it
    // again.
    CttDeleteDocumentReferences forget;
    forget.SetDocument(documents[2]);
    folder.AcceptToTop(&forget);
    // Taken into the list without the cache: the cache learns of it with the next rebuild.
    CDokumentendatei* later = NewDocument("Nachtrag.tif");
    folder.AppendDocument(later);
    // Unlike AppendDocument, this enters the new document in the cache at once.
    folder.AddDocumentForFile("Neu.tif", "Neu");
    CTreeEntry* added = nullptr;
    for (CObject* element : *folder.GetDocuments()) {
        if (static_cast<CDokumentendatei*>(element)->GetDateiname() == "Neu.tif")
            added = static_cast<CTreeEntry*>(element);
    }
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(folder.GetDocumentCache().value("NEU.TIF"), added);
    ExpectLookups({{"STRASSE.TIF", -1}, {"NACHTRAG.TIF", -1}, {"BRIEF.TIF", 0}, {"SEITE2.TIF", 8}});

    folder.RebuildDocumentCache();
    EXPECT_EQ(folder.GetDocumentCache().value("NACHTRAG.TIF"), later);
    EXPECT_EQ(folder.GetDocumentCache().value("NEU.TIF"), added);
    ExpectLookups({{"STRASSE.TIF", 2}, {"ÄRGER.PDF", 1}, {"BRIEF.TIF", 0}});
}

} // namespace
