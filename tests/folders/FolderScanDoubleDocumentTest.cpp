// A folder's scan knows a document by the file it names, plainly or by the full path in the folder's
// directory: it makes no second entry for such a file, and a double that an earlier scan made goes,
// unless both entries carry fields of the user's.

#include "documents/CDokumentendatei.h"
#include "folders/COrdner.h"
#include "folders/SingleName.h"
#include "options/COptions.h"
#include "tests/folders/FolderTestTree.h"
#include "tests/support/TestFolderHost.h"

#include <gtest/gtest.h>

#include <memory>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace {

// The expected lists below spell these values as numbers, 0 for Plain to 3 for WithDots, so their
// order must not change. Plain, FullPath and WithDots lead to the same file; OtherDirectory names
// one that doesn't exist.
enum class Form
{
    Plain,
    FullPath,
    OtherDirectory,
    WithDots
};

// Holds a form instead of a finished name, because the full paths depend on the temporary
// directory and are known only when the folder has been made.
struct Entry
{
    Form form;
    // The user's keyword; none leaves the entry as a scan makes it.
    const char* keyword;
};

// The options are global, so they are put back to their defaults before and after each test;
// neither earlier tests nor later ones see a changed setting.
class FolderScanDoubleDocument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Dir.isValid());
        theOptions.ResetToDefaults();
        m_FolderHost.showMainFrameCaptionText = [](const CString&) {};
    }
    void TearDown() override
    {
        m_FolderHost.showMainFrameCaptionText = nullptr;
        theOptions.ResetToDefaults();
    }

    // A folder bound to a directory of its own that holds Rechnung.pdf.
    COrdner* NewFolder(FolderTestDocument& document, const QString& name)
    {
        const QString directory = m_Dir.filePath(name);
        // Makes the folder's directory and Unter in one call. Unter must exist for the path with
        // dots to lead through it. EXPECT is used here because ASSERT can't stand in a function
        // that returns a value.
        EXPECT_TRUE(QDir().mkpath(directory + "/Unter"));
        QFile file(directory + "/Rechnung.pdf");
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        auto* folder = new COrdner;
        folder->SetVerzeichnis(CDirectory(directory));
        folder->SetPfad(CString(name));
        document.m_Root->AddFolder(folder);
        return folder;
    }

    // Builds the names for the entries and also the names they are compared with later, so both
    // sides agree for whatever directory the folder has.
    static CString FileName(COrdner* folder, Form form)
    {
        const QString directory = folder->GetVerzeichnis().q();
        switch (form) {
        case Form::Plain:
            return "Rechnung.pdf";
        case Form::FullPath:
            return CString(directory + "/Rechnung.pdf");
        case Form::OtherDirectory:
            return CString(directory + "/Unter/Rechnung.pdf");
        case Form::WithDots:
            return CString(directory + "/Unter/../Rechnung.pdf");
        }
        return CString();
    }

    // Each entry as its name's form and keyword.
    static QStringList Entries(COrdner* folder)
    {
        QStringList entries;
        for (CObject* element : *folder->GetDocuments()) {
            auto* document = static_cast<CDokumentendatei*>(element);
            // The four names differ from one another, so an entry matches one form at most and
            // gives one line, such as "1 Strom" for a full path with that keyword. An entry with
            // some other name gives no line and shows up as missing from the list.
            for (Form form : {Form::Plain, Form::FullPath, Form::OtherDirectory, Form::WithDots}) {
                if (document->GetDateiname() == FileName(folder, form))
                    entries << QString("%1 %2").arg(int(form)).arg(document->GetKeywort().q());
            }
        }
        return entries;
    }

    TestFolderHost m_FolderHost;
    QTemporaryDir m_Dir;
};

} // namespace

// Each case fills a folder that has just Rechnung.pdf on disk, scans it and compares the entries
// that are left, in their order.
TEST_F(FolderScanDoubleDocument, KnowsTheFileByEitherNameAndDropsOnlyABareDouble)
{
    struct Case
    {
        const char* name;
        QList<Entry> entries;
        // What the folder holds after two scans, each as its form (the enum's number) and keyword.
        QStringList expected;
    };
    // A bare entry has an empty keyword, so "0 " is a plain name without one. Of two entries for
    // the file, the one with the keyword stays, whichever form its name has; with two keywords
    // both stay. In the last two cases the scan doesn't take the given entry for Rechnung.pdf, so
    // it adds a plain one behind it. This holds for the path with dots too, although it leads to
    // the same file: names are not resolved before they are compared.
    const QList<Case> cases = {
        {"full path alone", {{Form::FullPath, "Strom"}}, {"1 Strom"}},
        {"full path of a scan's entry alone", {{Form::FullPath, ""}}, {"1 "}},
        {"bare double of the full path", {{Form::FullPath, "Strom"}, {Form::Plain, ""}}, {"1 Strom"}},
        {"bare full path beside the user's entry",
         {{Form::FullPath, ""}, {Form::Plain, "Strom"}},
         {"0 Strom"}},
        {"both carry the user's fields",
         {{Form::FullPath, "Strom"}, {Form::Plain, "Gas"}},
         {"1 Strom", "0 Gas"}},
        {"both bare", {{Form::Plain, ""}, {Form::FullPath, ""}}, {"0 "}},
        {"a file of another directory", {{Form::OtherDirectory, "Strom"}}, {"2 Strom", "0 "}},
        {"a path through another directory", {{Form::WithDots, "Strom"}}, {"3 Strom", "0 "}},
    };
    int number = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        FolderTestDocument document;
        // A directory of its own for each case, Ordner1, Ordner2 and so on, keeps the cases from
        // seeing each other's files.
        COrdner* folder = NewFolder(document, QString("Ordner%1").arg(++number));
        for (const Entry& entry : test.entries) {
            auto* file = new CDokumentendatei;
            file->SetDateiname(FileName(folder, entry.form));
            file->SetBezeichnungText("Rechnung");
            file->SetKeywort(entry.keyword);
            folder->AdoptChild(std::unique_ptr<CTreeEntry>(file), folder->GetDocuments(),
                               {.link = ChildLink::Keep});
        }
        // The second scan must change nothing: it may neither add an entry for a file that the
        // first one settled nor drop one that the first one kept.
        for (int scan = 0; scan < 2; ++scan) {
            int depth = 0;
            folder->ScanSubdirectories(depth);
            EXPECT_EQ(Entries(folder), test.expected) << "scan " << scan;
        }
    }
}

// Rechnung.pdf is known only through the page below the first document, so the scan has to look at
// follow-on pages too before it makes an entry.
TEST_F(FolderScanDoubleDocument, AFollowOnPageNamedByItsFullPathGetsNoSecondEntry)
{
    FolderTestDocument document;
    COrdner* folder = NewFolder(document, "Ordner");
    auto* first = new CDokumentendatei;
    first->SetDateiname("Seite.png");
    folder->AdoptChild(std::unique_ptr<CTreeEntry>(first), folder->GetDocuments(), {.link = ChildLink::Keep});
    auto* page = new CDokumentendatei;
    page->SetDateiname(FileName(folder, Form::FullPath));
    first->AdoptChild(std::unique_ptr<CTreeEntry>(page), first->GetFollowOnPages(),
                      {.link = ChildLink::Keep});
    int depth = 0;
    folder->ScanSubdirectories(depth);
    // The one entry left is Seite.png, which has no file in the directory and stays all the same.
    // The page must also still be there: it is no double to be dropped.
    ASSERT_EQ(folder->GetDocuments()->GetSize(), 1);
    EXPECT_EQ(first->GetFollowOnPages()->GetSize(), 1);
}

// No scan runs here, so all four entries stay side by side and are written as they are, though
// three of them lead to one file.
TEST_F(FolderScanDoubleDocument, TheInfoFileKeepsAFullPathInItsDirectoryAndNoOther)
{
    FolderTestDocument document;
    COrdner* folder = NewFolder(document, "Ordner");
    const QList<Form> forms = {Form::Plain, Form::FullPath, Form::OtherDirectory, Form::WithDots};
    for (Form form : forms) {
        auto* file = new CDokumentendatei;
        file->SetDateiname(FileName(folder, form));
        folder->AdoptChild(std::unique_ptr<CTreeEntry>(file), folder->GetDocuments(),
                           {.link = ChildLink::Keep});
    }
    ASSERT_TRUE(WriteInfData(folder, folder->GetInfFileName()));

    // A second folder on the same directory reads what the first one wrote. As both have the same
    // directory, the names read can be compared with those FileName builds for the first.
    auto* read = new COrdner;
    read->SetVerzeichnis(folder->GetVerzeichnis());
    read->SetPfad("Ordner");
    document.m_Root->AddFolder(read);
    ASSERT_TRUE(LoadInfData(read, CDirectory("Ordner")));
    // An ASSERT, because the names are picked by index below. The entries come back in the order
    // they were written, so index 0 is Plain and index 3 is WithDots.
    ASSERT_EQ(read->GetDocuments()->GetSize(), forms.size());
    QStringList names;
    for (CObject* element : *read->GetDocuments())
        names << static_cast<CDokumentendatei*>(element)->GetDateiname().q();
    EXPECT_EQ(names[0], FileName(folder, Form::Plain).q());
    EXPECT_EQ(names[1], FileName(folder, Form::FullPath).q());
    // A path that leads elsewhere becomes one name inside the folder's directory.
    for (int index : {2, 3})
        EXPECT_TRUE(IsOneName(CString(names[index]))) << names[index].toStdString();
}
