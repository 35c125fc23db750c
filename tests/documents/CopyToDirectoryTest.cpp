// Copies of documents and document groups in a directory, named after title and keywords.

#include "documents/CopyToDirectory.h"
#include "tests/documents/DocumentTreeFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Copies documents from a temporary project into a separate temporary directory and checks the
// names, the number and the contents of the files that arrive. Copies returns plain files sorted
// by name, so whole lists can be compared whatever order they were written in. The target
// directory starts empty for each test and is removed with the fixture.
class CopyToDirectoryTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_Target.isValid()); }
    QStringList Copies(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::Files, QDir::Name);
    }

    DocumentTree tree;
    QTemporaryDir m_Target{TestEnvironment::TemporaryRoot() + "/copies-XXXXXX"};
};

} // namespace

TEST_F(CopyToDirectoryTest, SingleDocumentsAreNamedAfterTitleAndKeywords)
{
    CDokumentendatei* bill = tree.Add("Rechnung Strom", "B000017.TIF");
    bill->SetKeywort("2023;Energie");
    CDokumentendatei* plain = tree.Add("Brief", "B000018.pdf");
    EXPECT_TRUE(CopyDocumentToDirectory(bill, m_Target.path(), false));
    EXPECT_TRUE(CopyDocumentToDirectory(plain, m_Target.path(), true));
    // Title and keywords are joined with an underscore, blanks in the title become underscores and
    // the extension turns to lower case. A document without keywords gets its title alone.
    EXPECT_EQ(Copies(m_Target.path()), QStringList({"Brief.pdf", "Rechnung_Strom_2023;Energie.tif"}));
    // The project keeps its own names.
    EXPECT_EQ(bill->GetDateiname().q(), "B000017.TIF");
}

TEST_F(CopyToDirectoryTest, AGroupIsNamedAfterItsFirstDocumentWithTwoDigitSuffixes)
{
    CDokumentendatei* document = tree.Add("Akte", "a.tif");
    QList<CDokumentendatei*> pages;
    // Eleven pages join the first file, twelve in all. Only the page at index 0 is a "jpg", so the
    // second copy has to keep that extension.
    for (int index = 0; index < 11; ++index)
        pages << tree.AddPage(document, "Seite", QString("a_%1.%2").arg(index).arg(index == 0 ? "jpg" : "tif"));
    // The call names a page from the middle of the group, yet the whole group is copied under the
    // title of its first document.
    EXPECT_TRUE(CopyDocumentToDirectory(pages[1], m_Target.path(), true));
    QStringList expected = {"Akte_01.tif", "Akte_02.jpg"};
    // Numbers are padded to two digits, "03" up to "12", so sorting by name keeps the page order.
    for (int number = 3; number <= 12; ++number)
        expected << QString("Akte_%1.tif").arg(number, 2, 10, QChar('0'));
    expected.sort();
    EXPECT_EQ(Copies(m_Target.path()), expected);
}

TEST_F(CopyToDirectoryTest, MissingDirectoriesAreMadeAndFailuresAnswerFalse)
{
    CDokumentendatei* document = tree.Add("Akte", "a.tif");
    const QString nested = m_Target.path() + "/eins/zwei";
    EXPECT_TRUE(CopyDocumentToDirectory(document, nested, false));
    EXPECT_TRUE(QFile::exists(nested + "/Akte.tif"));

    // A file stands where the directory should be made.
    WriteText(m_Target.path() + "/datei", "x");
    // A path below a plain file cannot be created, so the call has to answer false.
    EXPECT_FALSE(CopyDocumentToDirectory(document, m_Target.path() + "/datei/unter", false));

    // A copy that cannot be made is not reported as success.
    CDokumentendatei* missing = tree.Add("Fehlt", "fehlt.tif", false);
    EXPECT_FALSE(CopyDocumentToDirectory(missing, m_Target.path(), false));
    EXPECT_FALSE(QFile::exists(m_Target.path() + "/Fehlt.tif"));
}

TEST_F(CopyToDirectoryTest, AnExistingCopyIsNeverOverwritten)
{
    CDokumentendatei* document = tree.Add("Akte", "a.tif");
    WriteText(m_Target.path() + "/Akte.tif", "frueher");
    // The call still succeeds: the new copy goes to another name, which leaves two files and the
    // earlier content untouched.
    EXPECT_TRUE(CopyDocumentToDirectory(document, m_Target.path(), false));
    QFile earlier(m_Target.path() + "/Akte.tif");
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("frueher"));
    EXPECT_EQ(Copies(m_Target.path()).size(), 2);
}
