// The review "KI-Analyse Ergebnis prüfen": the answer split into its fields, both accepting buttons,
// "Als Beschreibung", and the document found by the result's path.

#include "documents/KiResultReview.h"

#include "capture/KiResult.h"
#include "tests/documents/DocumentTreeFixture.h"
#include "tests/support/TestTreeHost.h"
#include "tree/TreeHintNumbers.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Searches the dialog's children at any depth and returns the first whose "controlId" property
// matches. A control without that property reads as 0, so 0 is no usable id here.
template <class Control> Control* ControlOf(QWidget* dialog, int id)
{
    for (Control* control : dialog->findChildren<Control*>()) {
        if (control->property("controlId").toInt() == id)
            return control;
    }
    return nullptr;
}

// Runs the action on the review as soon as it is shown.
void OnReview(std::function<void(QWidget*)> action)
{
    // The review is modal and blocks its caller, so the action has to be queued beforehand; the
    // zero timer fires inside the dialog's own event loop. The action is captured by copy because
    // this function has returned by then. One call serves one review.
    QTimer::singleShot(0, [action] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        action(dialog);
    });
}

// The tests pass 1 to accept all fields and 2 to leave without taking any, besides the dialog's
// named ids.
void Click(QWidget* dialog, int id)
{
    QPushButton* button = ControlOf<QPushButton>(dialog, id);
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
}

// The quotes hold a line break, so the first field spans two text lines. After it come the
// proposed name, the date and the comment lines; splitting at plain line breaks would take
// "Müller\"" for the name.
const CString answer = "\"Rechnung\nMüller\"\nrechnung_mueller_2024\n01.02.2024\nZeile A\nAufgabe: zahlen";

// The call that applies the answer returns after the queued click has closed the dialog, so the
// document can be checked directly behind it.
TEST(KiResultReview, ApplyTakesAllFieldsFromAQuotedFirstLine)
{
    TestTreeHost noProjectTree;
    DocumentTree tree;
    CDokumentendatei* document = tree.Add("Alt", "scan.png");
    document->SetKommentar("alter Kommentar");
    QString shownTitle;
    OnReview([&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "KI-Analyse Ergebnis prüfen");
        // The title control shows the second field of the answer, the proposed name, not the
        // description. It is read before the click, while the dialog is still open.
        shownTitle = ControlOf<QLineEdit>(dialog, CKiPreviewDialog::IDC_TITLE)->text();
        Click(dialog, 1);
    });
    ApplyKiAnswerToDocument(*document, answer);
    EXPECT_EQ(shownTitle, "rechnung_mueller_2024");
    EXPECT_EQ(document->GetBezeichnungText(), CString("Rechnung\nMüller"));
    EXPECT_EQ(document->GetDatumsangabe(), 1);
    EXPECT_EQ(document->GetDatum().GetYear(), 2024);
    EXPECT_EQ(document->GetDatum().GetMonth(), 2);
    // Both remaining lines go into the comment, each closed with a carriage return and line feed,
    // including the last one, which had no line end in the answer.
    EXPECT_EQ(document->GetKommentar(), CString("Zeile A\r\nAufgabe: zahlen\r\n"));

    // The same values again announce no change.
    const int hints = tree.m_View.Count(HINT_MODIFY);
    // A second review needs its own queued action, as the first timer has already fired.
    OnReview([](QWidget* dialog) { Click(dialog, 1); });
    ApplyKiAnswerToDocument(*document, answer);
    EXPECT_EQ(tree.m_View.Count(HINT_MODIFY), hints);
}

TEST(KiResultReview, OnlyEmptyFieldsAsDescriptionAndABadDate)
{
    TestTreeHost noProjectTree;
    DocumentTree tree;
    // The title counts as filled and is kept, though trimmed from "  alt  " to "alt". The comment
    // holds blanks alone and counts as empty, so the answer's lines replace it.
    CDokumentendatei* kept = tree.Add("  alt  ", "a.png");
    kept->SetKommentar("   ");
    OnReview([](QWidget* dialog) {
        // Day 32 and month 13 do not exist. The expected outcome is a document without a date,
        // while accepting still goes through for the comment.
        ControlOf<QLineEdit>(dialog, CKiPreviewDialog::IDC_DATE)->setText("32.13.2024");
        Click(dialog, CKiPreviewDialog::IDC_ONLY_EMPTY);
    });
    ApplyKiAnswerToDocument(*kept, answer);
    EXPECT_EQ(kept->GetBezeichnungText(), CString("alt"));
    EXPECT_EQ(kept->GetDatumsangabe(), 0);
    EXPECT_EQ(kept->GetKommentar(), CString("Zeile A\r\nAufgabe: zahlen\r\n"));

    CDokumentendatei* renamed = tree.Add("", "b.png");
    OnReview([](QWidget* dialog) {
        // This button replaces the description with the proposed name, its underscores turned into
        // blanks, and leaves the dialog open. A second click is needed to accept.
        Click(dialog, CKiPreviewDialog::IDC_AS_DESCRIPTION);
        EXPECT_EQ(ControlOf<QLineEdit>(dialog, CKiPreviewDialog::IDC_DESCRIPTION)->text(),
                  "rechnung mueller 2024");
        Click(dialog, 1);
    });
    ApplyKiAnswerToDocument(*renamed, answer);
    EXPECT_EQ(renamed->GetBezeichnungText(), CString("rechnung mueller 2024"));

    CDokumentendatei* untouched = tree.Add("bleibt", "c.png");
    // Leaving with button 2 must keep the title, although the answer has a description ready.
    OnReview([](QWidget* dialog) { Click(dialog, 2); });
    ApplyKiAnswerToDocument(*untouched, answer);
    EXPECT_EQ(untouched->GetBezeichnungText(), CString("bleibt"));
}

// The marked entry is passed along but must not win when the result's path names another document
// of the tree.
TEST(KiResultReview, TheResultFindsItsDocumentByPath)
{
    TestTreeHost noProjectTree;
    DocumentTree tree;
    CDokumentendatei* marked = tree.Add("markiert", "m.png");
    CDokumentendatei* target = tree.Add("Ziel", "Ziel.PNG");
    std::unique_ptr<KiResult> result;
    NewKiResult(result);
    result->started = 1;
    result->resultPresent = 1;
    // The date line is empty and no comment line follows, so the title is the field to watch here.
    result->resultText = "Gefunden\nname\n\n";
    // The file is called "Ziel.PNG" and the path is given in lower case, so the match has to
    // ignore case.
    result->documentPath = target->GetFullPath().q().toLower();
    // The action is queued for the first call alone. The later call with a null entry has nobody
    // to click, so a review opened there would wait without end.
    OnReview([](QWidget* dialog) { Click(dialog, 1); });
    ApplyKiResult(*result, marked);
    EXPECT_EQ(target->GetBezeichnungText(), CString("Gefunden"));
    EXPECT_EQ(marked->GetBezeichnungText(), CString("markiert"));
    // Without a marked entry the result is dropped.
    ApplyKiResult(*result, nullptr);
}

TEST(KiResultReview, TheProposedNameNeverNamesAnotherFolder)
{
    // Separators and pairs of dots are dropped and single dots stay. In the third case the
    // backslashes and the first pair of dots go, then two of the three dots in "b...c", which
    // leaves "ab.c". Blanks at both ends are trimmed, so " name.pdf " keeps its extension.
    const std::vector<std::pair<CString, CString>> cases = {
        {"rechnung_2024", "rechnung_2024"},
        {"../../etc/passwd", "etcpasswd"},
        {"a\\..\\b...c", "ab.c"},
        {" name.pdf ", "name.pdf"},
    };
    for (const auto& [proposal, expected] : cases)
        EXPECT_EQ(SanitizeProposedFileName(proposal), expected) << proposal.q().toStdString();
}

} // namespace
