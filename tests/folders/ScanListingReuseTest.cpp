// Listings taken again while a check runs: an unchanged directory whose last change is settled gives
// its last listing, any change of it a new one, and a rescan still finds what the folder lost since.

#include "folders/ScanListingReuse.h"
#include "documents/CDokumentendatei.h"
#include "folders/COrdner.h"
#include "folders/ScannedDirectory.h"
#include "options/COptions.h"
#include "tests/folders/FolderTestTree.h"
#include "tests/support/TestFolderHost.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

namespace {

void Touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

QStringList Names(const ScannedDirectory& scanned)
{
    QStringList names;
    for (const FsFolderEntry& entry : scanned.Entries())
        names << entry.name;
    return names;
}

class ScanListingReuseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Dir.isValid());
        theOptions.ResetToDefaults();
        m_FolderHost.showMainFrameCaptionText = [](const CString&) {};
        Touch(m_Dir.filePath("A.pdf"));
        Touch(m_Dir.filePath("B.pdf"));
    }
    void TearDown() override
    {
        m_FolderHost.showMainFrameCaptionText = nullptr;
        theOptions.ResetToDefaults();
    }
    // Past the two seconds after which a directory's last change counts as settled.
    static void LetSettle() { QThread::msleep(2100); }

    TestFolderHost m_FolderHost;
    QTemporaryDir m_Dir;
};

} // namespace

TEST_F(ScanListingReuseTest, AnUnchangedSettledDirectoryIsListedOnceAndAChangeIsSeen)
{
    const CString path(m_Dir.path());
    {
        // Just changed: every scan lists it anew.
        ScanListingReuse reuse;
        const ScannedDirectory first(path);
        const ScannedDirectory second(path);
        EXPECT_NE(&first.SharedListing(), &second.SharedListing());
    }
    LetSettle();
    {
        ScanListingReuse reuse;
        const ScannedDirectory first(path);
        const ScannedDirectory second(path);
        EXPECT_EQ(&first.SharedListing(), &second.SharedListing());
        EXPECT_EQ(Names(second), QStringList({"A.pdf", "B.pdf"}));
        Touch(m_Dir.filePath("C.pdf"));
        const ScannedDirectory third(path);
        EXPECT_NE(&third.SharedListing(), &first.SharedListing());
        EXPECT_EQ(Names(third), QStringList({"A.pdf", "B.pdf", "C.pdf"}));
    }
    // Without a scope nothing is kept.
    const ScannedDirectory first(path);
    const ScannedDirectory second(path);
    EXPECT_NE(&first.SharedListing(), &second.SharedListing());
    EXPECT_FALSE(ScanListingReuse::IsActive());
}

TEST_F(ScanListingReuseTest, ARescanOfAReusedListingFindsTheDocumentTheFolderLost)
{
    LetSettle();
    FolderTestDocument document;
    auto* folder = new COrdner;
    folder->SetVerzeichnis(CDirectory(m_Dir.path()));
    folder->SetPfad("top");
    document.m_Root->AddFolder(folder);

    ScanListingReuse reuse;
    int depth = 0;
    folder->ScanSubdirectories(depth);
    ASSERT_EQ(folder->GetDocuments()->GetSize(), 2);
    // Scanned again unchanged: nothing new.
    folder->ScanSubdirectories(depth);
    ASSERT_EQ(folder->GetDocuments()->GetSize(), 2);

    // The entry of B goes while the directory stays as it was: the next scan of the same listing
    // makes it again.
    auto* lost = static_cast<CDokumentendatei*>(folder->GetDocuments()->GetAt(1));
    ASSERT_EQ(lost->GetDateiname(), "B.pdf");
    folder->GetDocuments()->RemoveAt(1);
    delete lost;
    folder->RebuildDocumentCache();
    folder->ScanSubdirectories(depth);
    ASSERT_EQ(folder->GetDocuments()->GetSize(), 2);
    EXPECT_EQ(static_cast<CDokumentendatei*>(folder->GetDocuments()->GetAt(1))->GetDateiname(), "B.pdf");
}
