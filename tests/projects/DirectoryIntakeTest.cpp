// New files in a directory entry: scanned pages with numbered names, files from the scan inbox moved
// in with their text side file, a new folder from the dialog and the directory in the file manager.

#include "capture/CaptureState.h"
#include "documents/CDokumentendatei.h"
#include "folders/COrdner.h"
#include "tests/projects/ProjectTestTree.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tree/TreeRequests.h"
#include "ui/CEingabe_Dateiname_Dialog.h"
#include "ui/CEingabe_Ordnername_Dialog.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/WindowFunctions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as empty, so a comparison with real content fails instead of
// stopping the test.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Types the texts one after the other into the dialog's name field, each confirmed with its Ok button.
template <class Dialog> class DialogTyping
{
public:
    // Create it before the call that opens the dialog: that call returns only when the dialog is
    // closed, and until then the timer, running in the dialog's own event loop, is what can still
    // type. The timer ends with this object.
    explicit DialogTyping(QStringList texts) : m_Texts(std::move(texts))
    {
        QObject::connect(&m_Timer, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = dynamic_cast<Dialog*>(widget);
                // Clicking Ok can run another event loop, for instance for a message box, and the
                // timer then fires again while the dialog is still visible. m_Last keeps the next
                // text from being typed in the middle of that click.
                if (!dialog || !dialog->isVisible() || m_Texts.isEmpty() || dialog == m_Last)
                    continue;
                m_Last = dialog;
                auto* edit = dynamic_cast<CNotifyChangeEdit*>(GetDlgItem(dialog, Dialog::IDC_NAME));
                edit->setFocus();
                edit->SetText(CString(m_Texts.takeFirst()));
                // Counts typed texts, not windows: a dialog that stays open after a refused name
                // is counted again for the next text.
                ++m_Shown;
                static_cast<QPushButton*>(GetDlgItem(dialog, Dialog::IDC_OK))->click();
                // Cleared after the click, so the same dialog, if still open, gets its next text
                // on a later tick.
                m_Last = nullptr;
            }
        });
        m_Timer.start(10);
    }
    int Shown() const { return m_Shown; }

private:
    QStringList m_Texts;
    QTimer m_Timer;
    QWidget* m_Last = nullptr;
    int m_Shown = 0;
};

class DirectoryIntake : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Dir.isValid());
        // The entry points to a subdirectory that is not created here, so that the intake has to
        // create it when it needs it.
        m_Directory = m_Document.AddDirectory(m_Dir.path() + "/Archiv", "Archiv");
        m_Directory->SetDateibezeichnung("Scan");
        m_Directory->SetAnzahl_Stellen(4);
    }
    QString Path(const QString& name) const { return m_Dir.path() + "/Archiv/" + name; }
    QString Inbox(const QString& name) const { return m_Dir.path() + "/Eingang/" + name; }
    CObArray* Documents() { return m_Directory->GetChildList("Dokumentendatei"); }
    CDokumentendatei* DocumentAt(int index)
    {
        return static_cast<CDokumentendatei*>(Documents()->GetAt(index));
    }
    // Asks for the name of one scanned page as the capture does and returns the full path from the
    // request. No page file is written, so a following call gets a new number from the entry's
    // counter and not from what is on disk.
    CString ScanPage(int depth = 1, int grey = 0, const CString& description = CString())
    {
        CGetNextFilename request;
        request.SetDepth(depth);
        request.SetGrey(grey);
        request.SetText2(description);
        m_Directory->AcceptToTop(&request);
        return request.GetText1();
    }
    // Sends one inbox file up through the directory. The request is returned by value so that a
    // test can look at its m_Result; a manual value of 1 asks the user for the name.
    CttCreateNewDocumentFromFilename TakeIn(const QString& source, int manual = 0)
    {
        CttCreateNewDocumentFromFilename request;
        request.SetFileName(CString(source));
        request.m_Value = manual;
        EXPECT_EQ(m_Directory->AcceptToTop(&request), 1);
        return request;
    }

    ProjectSettingsScope m_Settings;
    QTemporaryDir m_Dir;
    ProjectTestDocument m_Document;
    CVerzeichnis* m_Directory = nullptr;
};

} // namespace

TEST_F(DirectoryIntake, ScannedPagesGetTheNextFreeNumberedNameByFormat)
{
    // The counter holds the last number used. 41 makes 42 the first candidate, but Scan0042.TIF
    // exists, so the first page gets 43; the next two get 44 and 45.
    m_Directory->Setnachste_ID(41);
    TouchFile(Path("Scan0042.TIF"));
    // Colour and grey pages have separate options: with these values the grey page is stored as
    // PNG and the colour page as JPG.
    theOptions.Farbe_Speichern_als = 0;
    theOptions.Graustufen_Speichern_als = 3;
    const struct
    {
        int depth;
        int grey;
        const char* expected;
    } rows[] = {
        {1, 0, "Scan0043.TIF"},  // black and white, "Speichern_als" 0
        {8, 1, "Scan0044.PNG"},  // grey
        {24, 0, "Scan0045.JPG"}, // colour
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.expected);
        EXPECT_EQ(ScanPage(row.depth, row.grey).q(), Path(row.expected));
    }
    // The counter has moved past the taken number as well and ends at the last one given out.
    EXPECT_EQ(m_Directory->Getnachste_ID(), 45);
    ASSERT_EQ(Documents()->GetSize(), 3);
    EXPECT_EQ(DocumentAt(0)->GetDateiname(), "Scan0043.TIF");
    EXPECT_EQ(DocumentAt(0)->GetBezeichnungText(), "Scan0043");
    EXPECT_EQ(DocumentAt(0)->GetDatumsangabe(), 0);
    EXPECT_EQ(m_Document.m_View.Count("Mark", DocumentAt(2)), 1);
    EXPECT_TRUE(QDir(Path("")).exists()) << "the directory is created for the page";
    EXPECT_EQ(theOptions.Nicht_vorhandene_Dokumente_aus_Projektbaum_entfernen, 1);
}

TEST_F(DirectoryIntake, ProposedDescriptionAndTheDateOption)
{
    theOptions.Beim_Erfassen_Datum_setzen = 1;
    // The proposed text becomes the document's description, while the file name stays numbered.
    // Without a proposal the description is the file name without its extension, as in the test
    // above.
    ScanPage(1, 0, "Rechnung");
    ASSERT_EQ(Documents()->GetSize(), 1);
    EXPECT_EQ(DocumentAt(0)->GetBezeichnungText(), "Rechnung");
    EXPECT_EQ(DocumentAt(0)->GetDateiname(), "Scan0001.TIF");
    EXPECT_EQ(DocumentAt(0)->GetDatumsangabe(), 1);
    EXPECT_FALSE(DocumentAt(0)->GetZeit().IsEmpty());
}

TEST_F(DirectoryIntake, FollowOnPagesGoBelowTheDocumentUnderCapture)
{
    // In capture mode the first page makes a document and later pages become its follow-on pages,
    // so the directory's own list stays at one entry.
    SetCaptureMode(1);
    ScanPage();
    ASSERT_EQ(Documents()->GetSize(), 1);
    CDokumentendatei* first = DocumentAt(0);
    EXPECT_EQ(GetDocumentUnderCapture(), first);
    const CString second = ScanPage();
    const CString third = ScanPage();
    EXPECT_EQ(Documents()->GetSize(), 1);
    ASSERT_EQ(first->GetFollowOnPages()->GetSize(), 2);
    auto* page = static_cast<CDokumentendatei*>(first->GetFollowOnPages()->GetAt(1));
    // Follow-on pages are labelled by their own count, files by the directory's counter: the third
    // page scanned is follow-on page "2" in Scan0003.TIF.
    EXPECT_EQ(page->GetBezeichnungText(), "2");
    EXPECT_EQ(page->GetDateiname(), "Scan0003.TIF");
    EXPECT_EQ(third.q(), Path("Scan0003.TIF"));
    EXPECT_EQ(second.q(), Path("Scan0002.TIF"));
    // The page count covers the follow-on pages and leaves out the first page.
    EXPECT_EQ(GetCapturePageCount(), 2);
}

TEST_F(DirectoryIntake, WithoutDirectoryThePageIsLeftToTheScanInbox)
{
    m_Directory->Set_Verzeichnis(CString());
    ScriptedMessageBoxes boxes;
    CGetNextFilename request;
    // Seeded so that the test can see the text being cleared. An empty name with the result 1
    // tells the caller that the request was handled but that no name was given.
    request.SetText1("vorher");
    EXPECT_EQ(m_Directory->AcceptToTop(&request), 1);
    EXPECT_EQ(boxes.Texts(), QStringList({"Kein Verzeichnis für das Archiv angegeben."}));
    EXPECT_EQ(request.GetText1(), CString());
    EXPECT_EQ(Documents()->GetSize(), 0);
}

TEST_F(DirectoryIntake, InboxFileIsAlwaysNumberedAndMovesInWithItsTextFile)
{
    // The first candidate is 7. Its PDF name is free but Scan0007.txt exists, and a name counts as
    // free only when the text file fits in too, so both files go to 8 and the counter ends there.
    m_Directory->Setnachste_ID(6);
    TouchFile(Inbox("Brief vom Amt.pdf"), "pdf");
    TouchFile(Inbox("Brief vom Amt.txt"), "Text");
    // The free name's text file belongs to another document and must not be replaced.
    TouchFile(Path("Scan0007.txt"), "fremd");
    const auto request = TakeIn(Inbox("Brief vom Amt.pdf"));
    EXPECT_EQ(ReadBytes(Path("Scan0008.pdf")), "pdf");
    EXPECT_EQ(ReadBytes(Path("Scan0008.txt")), "Text");
    EXPECT_EQ(ReadBytes(Path("Scan0007.txt")), "fremd");
    // Both files are moved, not copied: neither may be left in the inbox.
    EXPECT_FALSE(QFile::exists(Inbox("Brief vom Amt.pdf")));
    EXPECT_FALSE(QFile::exists(Inbox("Brief vom Amt.txt")));
    ASSERT_EQ(Documents()->GetSize(), 1);
    EXPECT_EQ(request.m_Result, DocumentAt(0));
    EXPECT_EQ(DocumentAt(0)->GetDateiname(), "Scan0008.pdf");
    EXPECT_EQ(DocumentAt(0)->GetBezeichnungText(), "Scan0008");
    EXPECT_EQ(m_Directory->Getnachste_ID(), 8);
    EXPECT_EQ(m_Document.m_View.Count("Mark", DocumentAt(0)), 1);
}

TEST_F(DirectoryIntake, ManualNameRefusesBlankPathAndTakenNames)
{
    TouchFile(Path("Vorhanden.pdf"));
    TouchFile(Inbox("Eingang.pdf"), "pdf");
    ScriptedMessageBoxes boxes;
    // The texts are tried in turn: blank, one with a path, one that is taken and a good one. The
    // first three each bring a message and another chance, hence four texts and three boxes. The
    // extension comes from the source, so "Vorhanden" collides with Vorhanden.pdf.
    DialogTyping<CEingabe_Dateiname_Dialog> typing({"  ", "../Daneben", "Vorhanden", "Mietvertrag"});
    TakeIn(Inbox("Eingang.pdf"), 1);
    EXPECT_EQ(typing.Shown(), 4);
    EXPECT_EQ(boxes.Count(), 3);
    EXPECT_TRUE(boxes.Texts().last().contains("existiert bereits"));
    EXPECT_EQ(ReadBytes(Path("Mietvertrag.pdf")), "pdf");
    // Seen from the Archiv directory, "../Daneben" would have ended up here, one level up.
    EXPECT_FALSE(QFile::exists(m_Dir.path() + "/Daneben.pdf"));
    ASSERT_EQ(Documents()->GetSize(), 1);
    EXPECT_EQ(DocumentAt(0)->GetBezeichnungText(), "Mietvertrag");
}

TEST_F(DirectoryIntake, NewFolderFromTheDialogGoesFirstWithItsInfoFile)
{
    auto* old = new COrdner;
    old->SetPfad("Alt");
    m_Directory->AppendChild(old);
    // Set up before the command, because the command waits for the dialog.
    DialogTyping<CEingabe_Ordnername_Dialog> typing({"Verträge 2026"});
    m_Directory->OnTreeCommand(13021);
    CObArray* folders = m_Directory->GetChildList("Ordner");
    ASSERT_EQ(folders->GetSize(), 2);
    auto* folder = static_cast<COrdner*>(folders->GetAt(0));
    // The typed text is kept as the display name, while the directory name is made fit for the
    // disk: "ä" becomes "ae" and the blank an underscore.
    EXPECT_EQ(folder->GetBezeichner(), "Verträge 2026");
    EXPECT_EQ(folder->GetPfad(), "Vertraege_2026");
    EXPECT_TRUE(QFile::exists(Path("Vertraege_2026/Ordner.inf")));
    EXPECT_EQ(m_Document.m_View.Count("Mark", folder), 1);
}

TEST_F(DirectoryIntake, ExplorerGetsTheDirectoryAsOneArgument)
{
    const QString record = InstallRecordingHandler({"inode/directory"});
    // The name contains a blank, quotes and "$(...)", which a shell would split or expand. It has
    // to reach the file manager as one unchanged path.
    CVerzeichnis* odd = m_Document.AddDirectory(m_Dir.path() + "/Akte \"A\" $(x)");
    odd->OnTreeCommand(13022);
    // The directory did not exist before; the command creates it so that there is something to
    // open.
    EXPECT_TRUE(QDir(m_Dir.path() + "/Akte \"A\" $(x)").exists());
    const QStringList paths = RecordedPaths(record, 1);
    ASSERT_EQ(paths.size(), 1);
    EXPECT_EQ(QDir(paths.first()).absolutePath(), m_Dir.path() + "/Akte \"A\" $(x)");

    CVerzeichnis* none = m_Document.AddDirectory(QString());
    // An entry without a path must start nothing, so the record still holds the one path from
    // before.
    none->OnTreeCommand(13022);
    EXPECT_EQ(RecordedPaths(record, 1).size(), 1);
}
