// The document form driven offscreen through its own controls: the write-through check boxes, the
// pages and what a page change stores, read-only forms, the values of an AI analysis, renaming, the
// kept versions and the scroll range of a narrow window.

#include "documents/CDokumentendatei_Dialog.h"

#include "documents/ActiveKeywordEdit.h"
#include "documents/CVersionCtrl.h"
#include "documents/DocumentFormPage.h"
#include "files/DateText.h"
#include "platform/LocalClock.h"
#include "tests/documents/DocumentTreeFixture.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestTreeHost.h"
#include "tree/FormViewFactory.h"
#include "tree/TreeEntryHooks.h"
#include "tree/TreeHintNumbers.h"
#include "ui/CCheckBox.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/HelpTopic.h"
#include "ui/WindowFunctions.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using F = CDokumentendatei_Dialog;

// Drives one document's form offscreen with simulated mouse clicks and field texts, and compares
// what the form shows with what the document, its project and the files on disk hold. SetUp puts
// the document into a temporary tree first and then opens the form on it. A test that switches the
// document or adds files the form should list has to call OpenForm again. Typed text stays in the
// field until something stores it, such as a page change or ExchangeData(true), while a clicked
// check box writes its flag at once.
class DokumentendateiFormTest : public testing::Test
{
protected:
    void SetUp() override
    {
        document = tree.Add("Brief", "Brief.pdf");
        document->SetKeywort("Steuer");
        document->SetKommentar("erste Seite");
        OpenForm();
    }

    // The old form is destroyed before the next one is made, so two forms never exist side by
    // side. A failed ASSERT leaves only this helper: in SetUp it also skips the test body, but a
    // test that calls OpenForm itself would go on with a null form.
    void OpenForm()
    {
        form.reset();
        document->ResetFormPage();
        form.reset(dynamic_cast<F*>(CreateFormView(document->GetFormClass(), nullptr)));
        ASSERT_NE(form, nullptr) << "the document's form class makes its form";
        // The document is handed over before the initial update, so the form already has its entry
        // when it fills its controls.
        form->SetEntry(document);
        form->OnInitialUpdate();
        form->resize(700, 600);
        form->show();
        // Handles the pending show and layout events, so that later clicks meet the controls at
        // their final places.
        QApplication::processEvents();
    }

    QWidget* Control(int id) { return GetDlgItem(form.get(), id); }
    // Gives null for an unknown id and for a control of another class. The tests use the result
    // unchecked, so pass only ids of edit fields.
    CNotifyChangeEdit* Edit(int id) { return dynamic_cast<CNotifyChangeEdit*>(Control(id)); }
    CCheckBox* Box(int id) { return dynamic_cast<CCheckBox*>(Control(id)); }
    // Asks for the control's own hidden state, which does not depend on whether its parents are
    // visible. A missing control counts as not shown, so an EXPECT_FALSE on this also passes for
    // an id that does not exist.
    bool Shown(int id) { return Control(id) && !Control(id)->isHidden(); }
    bool Enabled(int id) { return Control(id) && Control(id)->isEnabled(); }

    // Clicks the middle of the tab itself instead of setting the index, so the page change takes
    // the same path as a user's click.
    void ClickTab(int page)
    {
        QTabBar* tabs = form->GetPageControl()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
    }
    // The click lands 6 pixels from the left edge at half the height. That hits the square of a
    // check box even when the control is much wider than its label, where a click in the centre
    // could miss.
    void Click(int id)
    {
        ASSERT_NE(Control(id), nullptr) << id;
        QTest::mouseClick(Control(id), Qt::LeftButton, {}, QPoint(6, Control(id)->height() / 2));
    }

    // Pins today to 12 June 2024, which is why the tests can expect the text "12.06.2024" from the
    // boxes that fill in a date.
    FixedLocalClock clock{QDateTime(QDate(2024, 6, 12), QTime(10, 30))};
    DocumentTree tree;
    // A plain pointer that the fixture never deletes. Tests may point it at another document
    // before they call OpenForm.
    CDokumentendatei* document = nullptr;
    // Declared last and therefore destroyed first, so the form never outlives the tree and the
    // document it shows.
    std::unique_ptr<F> form;
};

} // namespace

TEST_F(DokumentendateiFormTest, OpensOnTheCommentPageWithTheDocumentsValues)
{
    EXPECT_EQ(form->GetDokumentendatei(), document);
    EXPECT_EQ(Edit(F::IDC_BEZEICHNUNG)->GetWindowText(), "Brief");
    EXPECT_EQ(Edit(F::IDC_DATEINAME)->GetWindowText(), "Brief.pdf");
    EXPECT_EQ(Edit(F::IDC_KEYWORT)->GetWindowText(), "Steuer");
    EXPECT_EQ(Edit(F::IDC_KOMMENTAR)->GetWindowText(), "erste Seite");
    // The order matters to the other tests, which address the pages by index: 0 is the comment
    // page and 3 the checking page.
    const QStringList tabs = {"Kommentar", "Eigenschaften", "alte Versionen", "Prüfung"};
    for (int page = 0; page < tabs.size(); ++page)
        EXPECT_EQ(form->GetPageControl()->tabText(page), tabs[page]);
    // Relies on the ids from the keyword field to the comment label being consecutive.
    for (int id = F::IDC_KEYWORT; id <= F::IDC_KOMMENTAR_LABEL; ++id)
        EXPECT_TRUE(Shown(id)) << id;
    // These controls belong to pages that are not open, so they have to be hidden on the first
    // one.
    for (int id : {1023, 1025, 1026, 1027, 1028, 1030, 1035})
        EXPECT_FALSE(Shown(id)) << id;
    EXPECT_EQ(GetActiveKeywordEdit(), Control(F::IDC_KEYWORT));
    EXPECT_TRUE(GetHelpTopic().q().endsWith("FormCDokumentendatei.htm"));
    EXPECT_EQ(Control(F::IDC_UMBENENNEN)->toolTip(), "Ändert den Dateinamen entsprechend der Bezeichnung");
    EXPECT_FALSE(Enabled(F::IDC_DATUM)) << "no date given: the date fields are disabled";

    // Destroying the form must clear the active keyword field, or the pointer asked for next would
    // refer to a deleted control.
    form.reset();
    EXPECT_EQ(GetActiveKeywordEdit(), nullptr) << "the form takes its keyword field away with it";
}

TEST_F(DokumentendateiFormTest, CheckingTheDateFillsTodayAndWritesThroughUncheckingKeepsTheText)
{
    // Cleared first, so that the modified flag found later can only come from the click.
    tree.m_Document.SetModifiedFlag(FALSE);
    Click(F::IDC_DATUMSANGABE);
    EXPECT_EQ(document->GetDatumsangabe(), 1) << "the flag is written at once";
    EXPECT_EQ(Edit(F::IDC_DATUM)->GetWindowText(), "12.06.2024");
    EXPECT_EQ(form->GetFormDatum().GetDay(), 12);
    for (int id : {1010, 1011, 1012, 1013})
        EXPECT_TRUE(Enabled(id)) << id;
    // The list holds exactly one entry: opening the form announced nothing and the click announced
    // the document once.
    EXPECT_EQ(tree.m_View.Entries(HINT_MODIFY), QList<CTreeEntry*>({document}));
    EXPECT_TRUE(tree.m_Document.IsModified());
    EXPECT_EQ(Edit(F::IDC_ZEIT)->GetWindowText(), "") << "the time is left alone";

    Click(F::IDC_DATUMSANGABE);
    EXPECT_EQ(document->GetDatumsangabe(), 0);
    for (int id : {1010, 1011, 1012, 1013})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_EQ(Edit(F::IDC_DATUM)->GetWindowText(), "12.06.2024") << "the date text stays";
    // One hint for each of the two clicks, so unchecking is announced just like checking.
    EXPECT_EQ(tree.m_View.Count(HINT_MODIFY), 2);
}

TEST_F(DokumentendateiFormTest, TheOtherScopedBoxesEnableTheirOwnFields)
{
    struct Case
    {
        int box;
        // The tab that holds the box. It has to be opened before the box can be clicked.
        int page;
        QList<int> fields;
        // The getter of the flag the box writes, called on the document itself to show that the
        // value got past the form.
        int (CDokumentendatei::*flag)();
    };
    const Case cases[] = {
        {F::IDC_EINGANGSDATUMSANGABE, 0, {1015, 1016}, &CDokumentendatei::GetEingangsdatumsangabe},
        {F::IDC_VERFALLSDATUMSANGABE, 0, {1018, 1019}, &CDokumentendatei::GetVerfallsdatumsangabe},
        {F::IDC_UBERPRUFT, 3, {1030, 1031}, &CDokumentendatei::Getuberpruft},
        {F::IDC_TEXTERKENNUNG, 3, {1035, 1036}, &CDokumentendatei::Getwurde_mit_Texterkennung_bearbeitet},
    };
    for (const Case& c : cases) {
        ClickTab(c.page);
        Click(c.box);
        EXPECT_EQ((document->*c.flag)(), 1) << c.box;
        for (int id : c.fields)
            EXPECT_TRUE(Enabled(id)) << c.box << " " << id;
        // The second click returns the flag to 0 and disables the fields again, so each case
        // leaves its flag as it found it.
        Click(c.box);
        EXPECT_EQ((document->*c.flag)(), 0) << c.box;
        for (int id : c.fields)
            EXPECT_FALSE(Enabled(id)) << c.box << " " << id;
    }
    // By now the form stands on the last tab and the box is unchecked again, yet the filled date
    // is still in its field: neither unchecking nor changing the page clears it.
    EXPECT_EQ(Edit(F::IDC_EINGANGSDATUM)->GetWindowText(), "12.06.2024");
    EXPECT_EQ(Edit(F::IDC_UBERPRUFT_VON)->GetWindowText(), "") << "only the date boxes fill a date";
}

TEST_F(DokumentendateiFormTest, PlainBoxesSetTheirFlagAndSendOneHintWithoutAnEditScope)
{
    struct Case
    {
        int box;
        int page;
        int (CDokumentendatei::*flag)();
    };
    const Case cases[] = {
        {F::IDC_MARKIERT, 0, &CDokumentendatei::Getmarkiert},
        {F::IDC_NICHT_INDIZIEREN, 1, &CDokumentendatei::Getnicht_automatisch_indizieren},
        {F::IDC_NOCH_MAL_UBERPRUFEN, 3, &CDokumentendatei::Getnoch_mal_uberprufen},
        {F::IDC_LOSCHEN, 3, &CDokumentendatei::GetLoschen},
        {F::IDC_AUTOMATISCH_INDIZIERT, 3, &CDokumentendatei::Getist_automatisch_indiziert_worden},
    };
    for (const Case& c : cases) {
        ClickTab(c.page);
        // Cleared after the page change and not before it, because a page change stores values and
        // what it marks must not be blamed on the click.
        tree.m_Document.SetModifiedFlag(FALSE);
        // Hints add up over the whole test, so each case counts from its own starting value: one
        // more after checking, two more after unchecking.
        const int hints = tree.m_View.Count(HINT_MODIFY);
        Click(c.box);
        EXPECT_EQ((document->*c.flag)(), 1) << c.box;
        EXPECT_EQ(tree.m_View.Count(HINT_MODIFY), hints + 1) << c.box;
        EXPECT_FALSE(tree.m_Document.IsModified()) << "no edit scope marks the project: " << c.box;
        Click(c.box);
        EXPECT_EQ((document->*c.flag)(), 0) << c.box;
        EXPECT_EQ(tree.m_View.Count(HINT_MODIFY), hints + 2) << c.box;
    }
}

TEST_F(DokumentendateiFormTest, OnlyAnotherTabStoresAndEveryNewFormOpensOnTheFirst)
{
    // Only the field changes here; the document still holds "Steuer" until the form is stored.
    Edit(F::IDC_KEYWORT)->SetText("Steuer;Bank");
    // Called directly because Qt reports no change when the current tab is clicked again. Page 0
    // is already open, so this is the case of the same page.
    form->OnPageChanged(0);
    EXPECT_EQ(document->GetKeywort(), CString("Steuer")) << "the same tab again stores nothing";

    ClickTab(3);
    EXPECT_EQ(document->GetKeywort(), CString("Steuer;Bank"));
    EXPECT_EQ(GetDocumentFormPage(), 3);
    EXPECT_TRUE(Shown(F::IDC_UBERPRUFT));
    EXPECT_FALSE(Shown(F::IDC_KEYWORT));

    // The remembered page is 3 at this point, so the 0 found afterwards shows that a new form does
    // not take over the page of the last one.
    OpenForm();
    EXPECT_EQ(form->GetPageControl()->currentIndex(), 0);
    EXPECT_EQ(GetDocumentFormPage(), 0);
    EXPECT_TRUE(Shown(F::IDC_KEYWORT));
    EXPECT_FALSE(Shown(F::IDC_UBERPRUFT));
}

TEST_F(DokumentendateiFormTest, AReadOnlyFormKeepsButtonsTabsAndTheVersionListUsable)
{
    form->SetEditable(false);
    // Text fields are asked for their read-only state, while the ids of the next loop have to be
    // disabled altogether. Each id here must be an edit field, since the result of the cast is not
    // checked.
    for (int id : {1000, 1002, 1007, 1010, 1012, 1015, 1018, 1021, 1023, 1030, 1035})
        EXPECT_TRUE(Edit(id)->IsReadOnly()) << id;
    for (int id : {1009, 1014, 1017, 1020, 1025, 1028, 1029, 1032, 1033, 1034})
        EXPECT_FALSE(Enabled(id)) << id;
    // These controls change no value of the document and therefore stay enabled.
    for (int id : {1005, 1006, 1026, 1027})
        EXPECT_TRUE(Enabled(id)) << id;
    ClickTab(2);
    EXPECT_TRUE(Shown(F::IDC_VERSIONEN)) << "the tabs still switch";

    // Switching back must undo both kinds of lock, so one text field and one check box are looked
    // at.
    form->SetEditable(true);
    EXPECT_FALSE(Edit(F::IDC_BEZEICHNUNG)->IsReadOnly());
    EXPECT_TRUE(Enabled(F::IDC_MARKIERT));
}

TEST_F(DokumentendateiFormTest, TitleDateAndCommentOfAnAnalysis)
{
    // An invalid date stands for an analysis without a date: the date field stays empty and its
    // box unchecked.
    COleDateTime invalid;
    SetDateInvalid(invalid);
    const int hints = tree.m_View.Count(HINT_MODIFY);
    form->SetTitleDateComment("Rechnung", invalid, "bezahlt");
    EXPECT_EQ(Edit(F::IDC_BEZEICHNUNG)->GetWindowText(), "Rechnung");
    EXPECT_EQ(Edit(F::IDC_KOMMENTAR)->GetWindowText(), "bezahlt");
    EXPECT_EQ(Edit(F::IDC_DATUM)->GetWindowText(), "");
    EXPECT_FALSE(Box(F::IDC_DATUMSANGABE)->isChecked());
    EXPECT_EQ(document->GetDatumsangabe(), 0);
    // Title and comment are so far only in the fields; the document keeps "Brief" until the form
    // is stored.
    EXPECT_EQ(document->GetBezeichnungText(), CString("Brief")) << "the fields reach the document later";

    // The same call with a valid date: 1 February 2024 appears day first as "01.02.2024", and the
    // box is checked along with it.
    form->SetTitleDateComment("Rechnung", COleDateTime(2024, 2, 1, 0, 0, 0), "bezahlt");
    EXPECT_EQ(Edit(F::IDC_DATUM)->GetWindowText(), "01.02.2024");
    EXPECT_TRUE(Box(F::IDC_DATUMSANGABE)->isChecked());
    EXPECT_EQ(document->GetDatumsangabe(), 1) << "the check box is applied to the document";
    EXPECT_TRUE(Enabled(F::IDC_DATUM));
    // The date flag did reach the document, but a value set by the program sends no hint, unlike a
    // click on the same box.
    EXPECT_EQ(tree.m_View.Count(HINT_MODIFY), hints) << "without a click no change is announced";
}

TEST_F(DokumentendateiFormTest, KeywordsAreReadAndWrittenThroughTheField)
{
    EXPECT_EQ(form->GetKeywords(), CString("Steuer"));
    // The text is taken over unchanged, including the blank after the semicolon.
    form->SetKeywords("Steuer; Bank");
    EXPECT_EQ(Edit(F::IDC_KEYWORT)->GetWindowText(), "Steuer; Bank");
}

TEST_F(DokumentendateiFormTest, RenameGivesTheFileTheTitleAndShowsTheNewName)
{
    // The title is only typed, not stored by the test, so the button's command has to pick it up
    // from the field. The blank turns into an underscore and the extension stays: "Neuer Brief"
    // gives "Neuer_Brief.pdf".
    Edit(F::IDC_BEZEICHNUNG)->SetText("Neuer Brief");
    Click(F::IDC_UMBENENNEN);
    EXPECT_TRUE(QFile::exists(tree.Path("Neuer_Brief.pdf")));
    EXPECT_FALSE(QFile::exists(tree.Path("Brief.pdf")));
    EXPECT_EQ(Edit(F::IDC_DATEINAME)->GetWindowText(), "Neuer_Brief.pdf");
    EXPECT_EQ(document->GetDateiname(), CString("Neuer_Brief.pdf"));
}

// A name typed into the file-name field reaches the document (the tree stores every typed change)
// before "Umbenennen" is clicked: the file on disk and its recognised text take the typed name, and
// only a file that really exists under the new name is refused, by that name.
TEST_F(DokumentendateiFormTest, RenameFromATypedFileNameMovesTheFileOnDiskWithItsSideFiles)
{
    struct Case
    {
        const char* file;
        const char* typed;
        const char* occupied; // a file already under the new name, or nullptr
    };
    // Two names that are free and one that is taken. The last case writes a second file under the
    // typed name before the rename.
    for (const Case& c : {Case{"Rechnung_4711.png", "Rechnung_Moebel_4711.png", nullptr},
                          Case{"Handbuch_libtasn1.pdf", "Handbuch_neu.pdf", nullptr},
                          Case{"Angebot.pdf", "Angebot_alt.pdf", "Angebot_alt.pdf"}}) {
        SCOPED_TRACE(c.file);
        // Takes the part before the first dot, so "Rechnung_4711.png" gives "Rechnung_4711", the
        // title that the text file beside it shares.
        const QString oldTitle = QString(c.file).section('.', 0, 0);
        const QString newTitle = QString(c.typed).section('.', 0, 0);
        document = tree.Add(CString(oldTitle), c.file);
        WriteText(tree.Path(oldTitle + ".txt"), "erkannter Text");
        if (c.occupied)
            WriteText(tree.Path(c.occupied), "anderes Dokument");
        // The form still shows the document of SetUp or of the previous pass, so it is opened
        // again for the new one.
        OpenForm();
        // Made anew in each pass, so the number of message boxes starts at zero for every case.
        ScriptedMessageBoxes boxes;

        // The tree stores what is typed into the form before the button's command runs.
        Edit(F::IDC_DATEINAME)->SetText(c.typed);
        // Stores the typed name in the document while the file on disk still has the old one. The
        // rename has to cope with exactly this mismatch.
        form->ExchangeData(true);
        ASSERT_EQ(document->GetDateiname(), CString(c.typed));
        Click(F::IDC_UMBENENNEN);
        // Stores the form once more after the command. A field still showing an outdated name
        // would now write it back into the document, and the checks below would notice.
        form->ExchangeData(true); // the selection moves on

        const QString shownName = Edit(F::IDC_DATEINAME)->GetWindowText();
        EXPECT_EQ(CString(shownName), document->GetDateiname()) << "the field shows the document's file";
        EXPECT_TRUE(QFile::exists(tree.Path(shownName))) << "and that file is on disk";
        if (c.occupied) {
            ASSERT_EQ(boxes.Count(), 1);
            EXPECT_TRUE(boxes.Texts().value(0).contains(tree.Path(c.occupied))) << boxes.Texts().value(0).toStdString();
            // The refusal also takes back the typed name: field and document return to
            // "Angebot.pdf", the file that really exists.
            EXPECT_EQ(shownName, QString(c.file));
            EXPECT_TRUE(QFile::exists(tree.Path(oldTitle + ".txt")));
            continue;
        }
        EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join("|").toStdString();
        EXPECT_EQ(shownName, QString(c.typed));
        EXPECT_FALSE(QFile::exists(tree.Path(c.file)));
        EXPECT_TRUE(QFile::exists(tree.Path(newTitle + ".txt")));
        EXPECT_FALSE(QFile::exists(tree.Path(oldTitle + ".txt")));
        EXPECT_EQ(document->GetBezeichnungText(), CString(newTitle)) << "the title followed the file title";
        EXPECT_EQ(Edit(F::IDC_BEZEICHNUNG)->GetWindowText(), newTitle);
    }
}

TEST_F(DokumentendateiFormTest, TheVersionPageListsTheVersionsAndOpensACopyOfTheSelectedOne)
{
    const QString record = InstallRecordingHandler({"application/pdf", "text/plain"});
    // A kept version carries the file's full name plus an underscore and a four-digit number. The
    // gap at 2 shows that the list takes the number from the name and does not count rows.
    WriteText(tree.Path("Brief.pdf_0001"), "eins");
    WriteText(tree.Path("Brief.pdf_0003"), "drei");
    // The version files were written after SetUp had opened the form, so it is opened again to
    // list them.
    OpenForm();
    ClickTab(2);
    CVersionCtrl* list = form->GetVersionList();
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(1, 0), CString("3"));

    Click(F::IDC_OEFFNEN); // without a selected row: nothing
    list->SetRowSelected(1, true);
    Click(F::IDC_OEFFNEN);
    const QString opened = RecordedPaths(record, 1).value(0);
    // Gives a second, late start time to be recorded. Without the wait the count could be read too
    // early and a wrong extra start would go unnoticed.
    QTest::qWait(300);
    EXPECT_EQ(RecordedPaths(record, 1).size(), 1) << "only the click with a selected row opened a copy";
    // The copy ends in the document's own extension, not in ".pdf_0003", so the system can tell
    // its type. It is also a different path from the kept version, which stays out of the viewer's
    // reach.
    EXPECT_TRUE(opened.endsWith(".pdf")) << opened.toStdString();
    EXPECT_NE(opened, tree.Path("Brief.pdf_0003"));
    QFile copy(opened);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "drei");
}

TEST_F(DokumentendateiFormTest, ANewVersionIsListedAtOnce)
{
    InstallRecordingHandler({"application/pdf", "text/plain"});
    TestTreeHost treeHost;
    // Presents the open form as the one beside the project tree, so that the command can reach the
    // version list on display.
    treeHost.projectTreeForm = [this] { return form.get(); };
    ClickTab(2);
    CVersionCtrl* list = form->GetVersionList();
    ASSERT_EQ(list->GetItemCount(), 0);

    document->OnTreeCommand(12544); // "Neue Version erstellen"
    // The form is needed only while the command runs, so the link is removed right after it.
    treeHost.projectTreeForm = nullptr;
    EXPECT_TRUE(QFile::exists(tree.Path("Brief.pdf_0001")));
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(list->GetItemText(0, 0), CString("1"));
}

TEST_F(DokumentendateiFormTest, ANarrowWindowScrollsOverTheOccupiedWidth)
{
    const int minWidth = form->GetMainLayout().GetMinWidth(form.get());
    // Half the minimum width forces the form to scroll, while the layout still has to take up the
    // full minimum width.
    form->resize(minWidth / 2, 900);
    QApplication::processEvents();
    const RECT occupied = form->GetMainLayout().GetLayoutRect();
    EXPECT_EQ(occupied.right - occupied.left, minWidth);
    QScrollBar* bar = form->GetHorizontalScrollBar();
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), minWidth + 32);
    EXPECT_TRUE(bar->isVisible());

    const int before = Control(F::IDC_BEZEICHNUNG)->x();
    // Moving the bar by 40 shifts the controls 40 pixels to the left, one pixel for each step.
    bar->setValue(40);
    EXPECT_EQ(Control(F::IDC_BEZEICHNUNG)->x(), before - 40) << "scrolling moves the controls";

    form->resize(minWidth + 200, 900);
    QApplication::processEvents();
    // The position must return to 0 when everything fits. Otherwise the controls would stay
    // shifted by 40 with no visible bar to bring them back.
    EXPECT_EQ(bar->value(), 0);
    EXPECT_FALSE(bar->isVisible());
}
