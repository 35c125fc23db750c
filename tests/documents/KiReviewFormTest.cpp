// An accepted AI review, and an imported AI answer, show their values in the open form of that
// document, and only there.

#include "documents/CDokumentendatei_Dialog.h"
#include "documents/KiImport.h"
#include "documents/KiResultReview.h"

#include "tests/documents/DocumentTreeFixture.h"
#include "tests/support/TestTreeHost.h"
#include "tree/FormViewFactory.h"
#include "tree/TreeEntryHooks.h"
#include "ui/CCheckBox.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/WindowFunctions.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

using F = CDokumentendatei_Dialog;

// Has to be called before each review, since the zero timer fires once, inside the modal dialog's
// event loop. The button id is captured by value because this function has returned by then.
void AcceptReviewWith(int buttonId)
{
    QTimer::singleShot(0, [buttonId] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->property("controlId").toInt() == buttonId)
                QTest::mouseClick(button, Qt::LeftButton);
        }
    });
}

// Builds a real form on the document "scan.png" and offers it through the tree host as the open
// form, so that code changing a document can find it. A second document, never put into the form,
// serves as the counterpart. The form is declared last and so is destroyed first, before the tree
// that holds its document.
class KiReviewFormTest : public testing::Test
{
protected:
    TestTreeHost m_TreeHost;
    void SetUp() override
    {
        shown = tree.Add("Scan", "scan.png");
        other = tree.Add("Anderes", "anderes.png");
        form.reset(dynamic_cast<F*>(CreateFormView(shown->GetFormClass(), nullptr)));
        ASSERT_NE(form, nullptr);
        // The entry is set before the initial update, so the form knows its document when it is
        // first set up.
        form->SetEntry(shown);
        form->OnInitialUpdate();
        form->resize(700, 600);
        // The host asks through this function at the time of need and gets a plain pointer; the
        // fixture keeps ownership of the form.
        m_TreeHost.projectTreeForm = [this] { return form.get(); };
    }
    // The function captures the fixture, so it is taken out before the form and the fixture go
    // away.
    void TearDown() override { m_TreeHost.projectTreeForm = nullptr; }

    // Reads the edit control and not the document, which is how the tests tell a refreshed form
    // from a document that was changed behind it.
    CString Text(int id)
    {
        return dynamic_cast<CNotifyChangeEdit*>(GetDlgItem(form.get(), id))->GetWindowText();
    }

    DocumentTree tree;
    CDokumentendatei* shown = nullptr;
    CDokumentendatei* other = nullptr;
    std::unique_ptr<F> form;
};

} // namespace

// Checks the controls first and the document after a store, because a form left with old texts
// would look harmless until it is next saved.
TEST_F(KiReviewFormTest, TheShownDocumentsFormTakesTheAcceptedValues)
{
    AcceptReviewWith(1);
    ApplyKiAnswerToDocument(*shown, "Rechnung Müller\nrechnung\n01.02.2024\nbitte zahlen");
    EXPECT_EQ(Text(F::IDC_BEZEICHNUNG), CString("Rechnung Müller"));
    EXPECT_EQ(Text(F::IDC_DATUM), CString("01.02.2024"));
    EXPECT_EQ(Text(F::IDC_KOMMENTAR), CString("bitte zahlen\r\n"));
    EXPECT_TRUE(dynamic_cast<CCheckBox*>(GetDlgItem(form.get(), F::IDC_DATUMSANGABE))->isChecked());

    // What the form now shows is what a later store writes: nothing goes back to the old values.
    form->ExchangeData(true);
    EXPECT_EQ(shown->GetBezeichnungText(), CString("Rechnung Müller"));
    EXPECT_EQ(shown->GetDatumsangabe(), 1);
}

TEST_F(KiReviewFormTest, AReviewWithoutADateLeavesTheDateFieldsAndOtherDocumentsLeaveTheForm)
{
    AcceptReviewWith(1);
    // The name and date lines are empty but still hold their places, so "kurz" is the fourth line
    // and lands in the comment instead of being read as a date.
    ApplyKiAnswerToDocument(*shown, "Brief\n\n\nkurz");
    EXPECT_EQ(Text(F::IDC_BEZEICHNUNG), CString("Brief"));
    EXPECT_EQ(Text(F::IDC_DATUM), CString(""));
    EXPECT_FALSE(dynamic_cast<CCheckBox*>(GetDlgItem(form.get(), F::IDC_DATUMSANGABE))->isChecked());
    EXPECT_EQ(shown->GetDatumsangabe(), 0);

    AcceptReviewWith(1);
    // This answer carries a date and a title that both differ from what the form shows, so a
    // refresh aimed at the wrong document would show up in either field.
    ApplyKiAnswerToDocument(*other, "Vertrag\n\n03.03.2024\nlang");
    EXPECT_EQ(other->GetBezeichnungText(), CString("Vertrag"));
    EXPECT_EQ(Text(F::IDC_BEZEICHNUNG), CString("Brief")) << "the form shows another document";
    EXPECT_EQ(Text(F::IDC_DATUM), CString(""));
}

// The import opens no review, so no click is queued. The underscore of the first line becomes a
// blank, and the empty second line changes nothing in the title.
TEST_F(KiReviewFormTest, AnImportedAnswerReachesTheFormToo)
{
    QFile side(tree.Path("scan.ki"));
    ASSERT_TRUE(side.open(QIODevice::WriteOnly));
    side.write("Rechnung_Meier\n\n05.03.2024\nNotiz\n");
    // Closing writes out what is still buffered; the import reads the file by its path right
    // afterwards.
    side.close();
    ImportKiAnswer(*shown);
    EXPECT_EQ(shown->GetBezeichnungText(), CString("Rechnung Meier"));
    EXPECT_EQ(Text(F::IDC_BEZEICHNUNG), CString("Rechnung Meier"));
    EXPECT_EQ(Text(F::IDC_DATUM), CString("05.03.2024"));
    // Only the beginning is fixed, since the side file ends with a line break and the test leaves
    // open what follows it. The form has to match the whole comment all the same.
    EXPECT_TRUE(shown->GetKommentar().q().startsWith("Notiz\r\n"));
    EXPECT_EQ(Text(F::IDC_KOMMENTAR), shown->GetKommentar());
}
