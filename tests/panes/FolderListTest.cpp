/*
 * Covers the folder list pane, with its filter and its delayed rebuild while typing, and the
 * command that moves marked documents into another folder. One fixture registers a pane over a
 * small tree with a hidden and a non-current folder; the other prepares a source folder and a
 * target folder that numbers its pictures. The move tests mark documents, put clashing files on
 * disk where needed, run the move and then compare the tree's parents and names with the files.
 * Deferred work waits in the global job list until a test calls RunDueJobs.
 */
#include "folders/FolderHost.h"
#include "options/COptions.h"
#include "panes/COrdnerListctrl.h"
#include "panes/COrdnerliste.h"
#include "panes/MoveDocumentToFolder.h"
#include "tests/panes/PaneProjectFixture.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tree/TreeHintNumbers.h"
#include "tree/TreeRequests.h"
#include "ui/CNotifyChangeEdit.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <vector>

namespace {

// Hands a request to AcceptToTop and reads the text collected in it, so the expected rows are
// computed from the tree and not spelled out.
QString NameText(COrdner* folder)
{
    CttOrdnername request;
    folder->AcceptToTop(&request);
    return request.GetResult().q();
}

class FolderList : public testing::Test
{
protected:
    void SetUp() override
    {
        // The options are global. They are reset before and after each test so that the "only
        // current" switch does not leak into another one.
        theOptions.ResetToDefaults();
        SetFolderListPane(&m_Pane);
        m_Akten = m_Project.Folder(m_Project.m_Top, "Akten 2023");
        m_Arger = m_Project.Folder(m_Project.m_Top, "Ärger");
        COrdner* hidden = m_Project.Folder(m_Project.m_Top, "Privat");
        // The flag must also hide what lies below: "Akten privat" matches the filter "akten" but
        // is not among the expected rows.
        hidden->SetNicht_bei_der_Suche_einbeziehen(1);
        m_Project.Folder(hidden, "Akten privat");
        m_Old = m_Project.Folder(m_Project.m_Top, "Altakten");
        // Makes this the one folder that drops out when only current folders are listed.
        m_Old->SetAktuell(0);
    }
    void TearDown() override
    {
        SetFolderListPane(nullptr);
        theOptions.ResetToDefaults();
    }
    QStringList Rows() const
    {
        QStringList rows;
        for (int row = 0; row < m_Pane.GetList()->GetItemCount(); ++row)
            rows << m_Pane.GetList()->GetItemText(row, 0).q();
        // Sorted here and in the expectations, so the comparisons do not depend on the order of
        // the rows.
        rows.sort();
        return rows;
    }
    QString Row(COrdner* folder) const
    {
        return folder->GetBezeichnung().q() + " (" + NameText(folder) + ")";
    }

    PaneProject m_Project;
    COrdnerliste m_Pane;
    COrdner* m_Akten = nullptr;
    COrdner* m_Arger = nullptr;
    COrdner* m_Old = nullptr;
};

TEST_F(FolderList, FilterRowsNameTheFolderAndItsNameText)
{
    struct Case
    {
        const char* filter;
        bool onlyCurrent;
        // The filter matches anywhere in the name and ignores case: "akten" finds both "Akten
        // 2023" and "Altakten". With onlyCurrent set, "akt" loses "Altakten" again.
        std::vector<COrdner*> expected;
    } cases[] = {
        {"", false, {m_Project.m_Top, m_Akten, m_Arger, m_Old}},
        {"", true, {m_Project.m_Top, m_Akten, m_Arger}},
        {"akten", false, {m_Akten, m_Old}},
        {"akt", true, {m_Akten}},
        {"2023", false, {m_Akten}},
        // The folder filter folds umlauts as well.
        {"ä", false, {m_Arger}},
        {"privat", false, {}},
    };
    for (const Case& test : cases) {
        theOptions.nur_aktuelle_Ordner_anzeigen = test.onlyCurrent ? 1 : 0;
        m_Pane.GetFilterEdit()->SetText(test.filter);
        // Lists at once, without waiting for the delayed job that typing uses.
        m_Pane.OnListNow();
        QStringList expected;
        for (COrdner* folder : test.expected)
            expected << Row(folder);
        expected.sort();
        EXPECT_EQ(Rows(), expected) << test.filter;
    }
    // Spells out the expected text once, because Row takes the folder's name from the folder
    // itself.
    EXPECT_EQ(Row(m_Akten), "Akten 2023 (" + NameText(m_Akten) + ")");

    // A directory entry's row is its name text alone.
    AddFolderListEntry("V", "Archiv", m_Project.m_Top);
    EXPECT_TRUE(Rows().contains("Archiv"));
}

TEST_F(FolderList, TypingRebuildsTheListOnceAfterTheLastKeyStroke)
{
    QWidget* edit = m_Pane.GetFilterEdit()->Editor();
    QTest::keyClicks(edit, "ak");
    QTest::keyClicks(edit, "ten");
    // Five key strokes in two batches must leave a single job, so a later stroke may not add a
    // second one.
    int queued = 0;
    for (int index = 0; index < GetJobList().GetCount(); ++index) {
        CvgJob* job = GetJobList().GetAt(index);
        if (job->GetJobName() == CString("jbOrdnerSuchen")) {
            ++queued;
            // The clock is read after the typing, so the delay has to exceed 1000 ms by the time
            // spent since the last stroke.
            EXPECT_GE(job->GetDueTime(), GetTickCount64() + 1000);
        }
    }
    EXPECT_EQ(queued, 1);
    EXPECT_EQ(m_Pane.GetList()->GetItemCount(), 0);
    RunDueJobs();
    EXPECT_EQ(Rows(), QStringList({Row(m_Akten), Row(m_Old)}));
    EXPECT_FALSE(GetJobList().HasJob("jbOrdnerSuchen"));
}

// Kept apart from the gtest fixture so that a table test can build a fresh project for each case.
struct MoveProject
{
    MoveProject()
    {
        m_Source = m_Project.Folder(m_Project.m_Top, "Eingang");
        m_Target = m_Project.Folder(m_Project.m_Top, "Rechnungen");
        m_Target->SetDateibezeichnung("Rg");
        m_Target->SetAnzahl_Stellen(4);
        // The number is the last one used, not the next: 7 makes the first picture Rg0008, with
        // four digits after the prefix.
        m_Target->SetNachste_ID(7);
    }
    // Creates the document in the source folder and marks it for the move. A null content serves
    // the test that needs entries whose files cannot be moved.
    CDokumentendatei* Marked(const CString& title, const CString& file, const char* content = "x")
    {
        CDokumentendatei* document = m_Project.Document(m_Source, title, file, content);
        document->Setmarkiert(1);
        return document;
    }
    QString In(COrdner* folder, const QString& name) const
    {
        return m_Project.DirectoryOf(folder) + "/" + name;
    }
    bool Exists(COrdner* folder, const QString& name) const { return QFileInfo::exists(In(folder, name)); }

    PaneProject m_Project;
    COrdner* m_Source = nullptr;
    COrdner* m_Target = nullptr;
};

class MoveToFolder : public testing::Test, public MoveProject
{
};

TEST_F(MoveToFolder, PicturesTakeTheNextFreeNumbersAroundTakenNames)
{
    struct Case
    {
        // A number counts as taken even when a letter follows it: Rg0008a.tif blocks 8, so the
        // pictures get 9 and 10. In the third case the first picture gets 8, the second skips 9
        // and 10 and gets 11, and the counter ends at 11.
        QStringList taken;
        QStringList expected;
        int lastId;
    } cases[] = {
        {{}, {"Rg0008.tif", "Rg0009.tif"}, 9},
        {{"Rg0008a.tif"}, {"Rg0009.tif", "Rg0010.tif"}, 10},
        {{"Rg0009.tif", "Rg0010a.tif"}, {"Rg0008.tif", "Rg0011.tif"}, 11},
    };
    for (const Case& test : cases) {
        // A new project per case; in a shared one the counter and the files of earlier cases would
        // shift the expected numbers.
        MoveProject fixture;
        for (const QString& name : test.taken)
            PaneProject::Write(fixture.In(fixture.m_Target, name), "belegt");
        CDokumentendatei* first = fixture.Marked("Erste", "B0001.tif");
        // A text file with the picture's stem has to follow the renaming: B0001.txt arrives as
        // Rg0008.txt in the first case.
        PaneProject::Write(fixture.In(fixture.m_Source, "B0001.txt"), "Text");
        CDokumentendatei* second = fixture.Marked("Zweite", "B0002.tif");
        CDokumentendatei* letter = fixture.Marked("Brief", "Brief.pdf");
        MoveMarkedDocumentsToFolder(fixture.m_Target);

        EXPECT_EQ(QStringList({first->GetDateiname().q(), second->GetDateiname().q()}), test.expected);
        // Only the pictures are renumbered. The PDF keeps its name and uses up no number, so two
        // pictures take the counter from 7 to 9.
        EXPECT_EQ(letter->GetDateiname().q(), "Brief.pdf");
        EXPECT_EQ(fixture.m_Target->GetNachste_ID(), test.lastId);
        for (const QString& name : test.expected)
            EXPECT_TRUE(fixture.Exists(fixture.m_Target, name)) << name.toStdString();
        EXPECT_TRUE(fixture.Exists(fixture.m_Target, QString(test.expected[0]).replace(".tif", ".txt")));
        EXPECT_TRUE(fixture.Exists(fixture.m_Target, "Brief.pdf"));
        EXPECT_EQ(fixture.m_Source->GetDocuments()->GetSize(), 0);
        EXPECT_EQ(fixture.m_Target->GetDocuments()->GetSize(), 3);
        EXPECT_EQ(first->GetParent(), fixture.m_Target);
        EXPECT_EQ(first->Getmarkiert(), 0);
        // Each of the three documents leaves one list and enters another. Only a lower bound is
        // checked, so further hints do no harm.
        EXPECT_GE(fixture.m_Project.m_Hints.Count(HINT_DELETE), 3);
        EXPECT_GE(fixture.m_Project.m_Hints.Count(HINT_ADD_CHILD), 3);
    }
}

TEST_F(MoveToFolder, KeptNamesTakeTheirNumberedCopiesWithinRange)
{
    Marked("Brief", "Brief.pdf");
    // The gaps matter: _012 has to be found although _001 to _011 do not exist. _098 and _099 mark
    // the two sides of the upper limit.
    for (const char* suffix : {"_000", "_012", "_098", "_099"})
        PaneProject::Write(In(m_Source, QString("Brief.pdf") + suffix), "Kopie");
    MoveMarkedDocumentsToFolder(m_Target);
    for (const char* suffix : {"", "_000", "_012", "_098"})
        EXPECT_TRUE(Exists(m_Target, QString("Brief.pdf") + suffix)) << suffix;
    EXPECT_TRUE(Exists(m_Source, "Brief.pdf_099"));
    EXPECT_FALSE(Exists(m_Target, "Brief.pdf_099"));
}

TEST_F(MoveToFolder, AnExistingNameStopsTheRestOfTheCommand)
{
    // Has to exist before the move, as it receives the message box that the command raises.
    ScriptedMessageBoxes boxes;
    CDokumentendatei* before = Marked("Vorher", "Vorher.pdf");
    CDokumentendatei* clash = Marked("Brief", "Brief.pdf");
    CDokumentendatei* after = Marked("Nachher", "Nachher.pdf");
    PaneProject::Write(In(m_Target, "Brief.pdf"), "schon da");
    MoveMarkedDocumentsToFolder(m_Target);

    // Documents are handled in list order and nothing is rolled back: the one before the clash
    // stays moved, while the one after it is not tried, although its own name is free.
    EXPECT_EQ(before->GetParent(), m_Target);
    EXPECT_EQ(clash->GetParent(), m_Source);
    EXPECT_EQ(after->GetParent(), m_Source);
    EXPECT_TRUE(Exists(m_Source, "Brief.pdf"));
    EXPECT_TRUE(Exists(m_Source, "Nachher.pdf"));
    ASSERT_EQ(boxes.Count(), 1);
    // The message may carry native separators, whereas In builds its path with forward slashes.
    const QString text = QDir::fromNativeSeparators(boxes.Texts().front());
    EXPECT_TRUE(text.contains("Datei " + In(m_Target, "Brief.pdf") +
                              " existiert bereits. Verschiebevorgang abgebrochen."))
        << text.toStdString();
}

TEST_F(MoveToFolder, AnEntryWhoseFileDidNotMoveStaysWithItsName)
{
    ScriptedMessageBoxes boxes;
    CDokumentendatei* lost = Marked("Verloren", "Verloren.pdf", nullptr);
    CDokumentendatei* picture = Marked("Bild", "Bild.tif", nullptr);
    MoveMarkedDocumentsToFolder(m_Target);
    EXPECT_EQ(lost->GetParent(), m_Source);
    EXPECT_EQ(lost->GetDateiname().q(), "Verloren.pdf");
    EXPECT_EQ(picture->GetParent(), m_Source);
    // A picture that moves would be renamed to Rg0008.tif, so the old name shows that no new one
    // sticks without a moved file.
    EXPECT_EQ(picture->GetDateiname().q(), "Bild.tif");
    EXPECT_EQ(boxes.Count(), 1);
}

TEST_F(MoveToFolder, TheNextUnmarkedDocumentIsSelectedAfterwards)
{
    CDokumentendatei* kept = m_Project.Document(m_Source, "Bleibt", "Bleibt.pdf");
    CDokumentendatei* current = Marked("Aktuell", "Aktuell.pdf");
    Marked("Auch markiert", "Auch.pdf");
    CDokumentendatei* next = m_Project.Document(m_Source, "Danach", "Danach.pdf");
    // Marked neighbours are skipped: after "Aktuell" comes "Auch markiert", which moves as well,
    // so the choice falls on "Danach". An unmarked entry is its own answer.
    EXPECT_EQ(EntryToSelectAfterMove(current), next);
    EXPECT_EQ(EntryToSelectAfterMove(kept), kept);

    SetCurrentTreeEntry(current);
    MoveMarkedDocumentsToFolder(m_Target);
    // A reference, so that last() further down sees the hints of the second move too.
    const auto& hints = m_Project.m_Document.m_View.m_Hints;
    ASSERT_FALSE(hints.isEmpty());
    EXPECT_EQ(hints.last().first, "Mark");
    EXPECT_EQ(hints.last().second, next);

    // The first of its list: announced again at its new place.
    CDokumentendatei* first = static_cast<CDokumentendatei*>(m_Source->GetDocuments()->GetAt(0));
    // After the first move "Bleibt" is at index 0 with the unmarked "Danach" behind it, yet the
    // hint has to name "Bleibt" itself.
    first->Setmarkiert(1);
    SetCurrentTreeEntry(first);
    MoveMarkedDocumentsToFolder(m_Target);
    EXPECT_EQ(first->GetParent(), m_Target);
    EXPECT_EQ(hints.last().second, first);
    SetCurrentTreeEntry(nullptr);
}

TEST_F(MoveToFolder, TheFolderIsToldOfItsNewContentLaterUnlessItWentInBetween)
{
    Marked("Brief", "Brief.pdf");
    MoveMarkedDocumentsToFolder(m_Target);
    EXPECT_FALSE(Exists(m_Target, "Ordner.inf"));
    // The folder's change notification writes its info file.
    RunDueJobs();
    // Two rounds, so that work queued by a job of the first round gets its turn as well.
    RunDueJobs();
    EXPECT_TRUE(Exists(m_Target, "Ordner.inf"));

    Marked("Zweiter", "Zweiter.pdf");
    MoveMarkedDocumentsToFolder(m_Target);
    // The folder is destroyed while its notification may still be queued. The following RunDueJobs
    // has no expectation of its own; the test passes if the job does not touch the deleted folder.
    ASSERT_TRUE(m_Target->RemoveAndDelete());
    m_Target = nullptr;
    RunDueJobs();
}

TEST_F(MoveToFolder, ListCommandMovesIntoTheSelectedRowsFolder)
{
    COrdnerListctrl list;
    CDokumentendatei* letter = Marked("Brief", "Brief.pdf");
    list.AddEntry("Rechnungen", m_Target);
    list.AddEntry("Eingang", m_Source);
    // With no row selected the command has no target and must leave the letter where it is.
    list.OnMoveMarkedHere();
    EXPECT_EQ(letter->GetParent(), m_Source);

    list.SetRowSelected(0, true);
    EXPECT_EQ(list.GetSelectedFolder(), m_Target);
    list.OnMoveMarkedHere();
    EXPECT_EQ(letter->GetParent(), m_Target);

    // The row is still selected, but without an active tree document it must not yield a folder.
    m_Project.m_TreeHost.activeTreeDocument = nullptr;
    EXPECT_EQ(list.GetSelectedFolder(), nullptr);
}

} // namespace
