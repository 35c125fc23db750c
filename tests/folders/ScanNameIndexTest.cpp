// Files that the folder's document cache does not know are looked up among its documents once per
// scan: the lookup must find exactly what a search visit of every document finds.

#include "folders/ScanNameIndex.h"
#include "documents/CDokumentendatei.h"
#include "folders/COrdner.h"
#include "options/COptions.h"
#include "tests/folders/FolderTestTree.h"
#include "tests/support/TestFolderHost.h"
#include "tree/TreeVisitors.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace {

CDokumentendatei* NewDocument(const char* fileName)
{
    auto* document = new CDokumentendatei;
    document->SetDateiname(fileName);
    return document;
}

// What the search visit of the listed documents answers for the text.
bool VisitFinds(CObArray& documents, const CString& text)
{
    for (CObject* element : documents) {
        CspSearchDocument search;
        search.SetText(text);
        static_cast<CDokumentendatei*>(element)->Accept(&search);
        if (search.GetResult())
            return true;
    }
    return false;
}

class ScanNameLookup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Dir.isValid());
        theOptions.ResetToDefaults();
        m_FolderHost.showMainFrameCaptionText = [](const CString&) {};
        // Documents that came into the lists without the cache: a page with its follow-on pages, one
        // of them with a follow-on page of its own.
        CDokumentendatei* first = NewDocument("Akte.jpg");
        CDokumentendatei* second = NewDocument("Akte_2.jpg");
        second->GetFollowOnPages()->Add(NewDocument("Akte_3.JPG"));
        first->GetFollowOnPages()->Add(second);
        m_Documents.Add(first);
        m_Documents.Add(NewDocument("Straße.pdf"));
    }
    void TearDown() override
    {
        m_FolderHost.showMainFrameCaptionText = nullptr;
        theOptions.ResetToDefaults();
    }

    TestFolderHost m_FolderHost;
    QTemporaryDir m_Dir;
    FolderTestDocument m_Document;
    CObArray m_Documents;
};

TEST_F(ScanNameLookup, AnswersAsTheSearchVisit)
{
    ScanNameIndex index(m_Documents, CString(m_Dir.path()));
    for (const char* text : {"AKTE.JPG", "akte.jpg", "AKTE_2.JPG", "akte_3.jpg", "AKTE_4.JPG", "AKTE.PDF",
                             "STRASSE.PDF", "STRAßE.PDF", "straße.pdf", "", "AKTE"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(index.Contains(text), VisitFinds(m_Documents, text));
    }
    EXPECT_FALSE(index.Contains("NEU.JPG"));
    index.Add("Neu.jpg");
    EXPECT_TRUE(index.Contains("NEU.JPG"));
    for (CObject* element : m_Documents)
        delete element;
}

TEST_F(ScanNameLookup, AScanMakesNoSecondDocumentForAKnownPage)
{
    auto* folder = new COrdner;
    folder->SetVerzeichnis(CDirectory(m_Dir.path()));
    folder->SetPfad("top");
    m_Document.m_Root->AddFolder(folder);
    for (CObject* element : m_Documents)
        folder->GetDocuments()->Add(element);
    for (const char* name : {"AKTE.JPG", "akte_2.jpg", "Akte_3.jpg", "Neu.jpg", "neu2.jpg"}) {
        QFile file(m_Dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    for (int scan = 0; scan < 2; ++scan) {
        int depth = 0;
        folder->ScanSubdirectories(depth);
        QStringList names;
        for (CObject* element : *folder->GetDocuments())
            names << static_cast<CDokumentendatei*>(element)->GetDateiname().q();
        EXPECT_EQ(names, (QStringList{"Akte.jpg", "Straße.pdf", "Neu.jpg", "neu2.jpg"})) << scan;
    }
}

} // namespace
