/*
 * Lets the user check an AI answer before it reaches a document. A result is matched to its
 * document by path, and its answer is split into lines that fill the dialog. The dialog hands
 * edits back only through its two accepting buttons, whose mode decides whether the values replace
 * the document's or just fill gaps. The document is written after the dialog has closed, inside
 * one edit scope, and an open form is refreshed last.
 */
#include "documents/KiResultReview.h"

#include "capture/KiResult.h"
#include "documents/CDokumentendatei.h"
#include "documents/CDokumentendatei_Dialog.h"
#include "documents/DocumentFunctions.h"
#include "documents/FindDokumentendateiDialog.h"
#include "files/DateReading.h"
#include "files/DateText.h"
#include "text/SplitText.h"
#include "tree/CEditEntryScope.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QWidget* Place(QWidget* control, int id, int left, int top, int right, int bottom)
{
    control->setProperty("controlId", id);
    control->setGeometry(left, top, right - left, bottom - top);
    return control;
}

} // namespace

CString SanitizeProposedFileName(const CString& proposal)
{
    QString name = proposal.q();
    // The server is asked for a name without separators; an answer that has them stays a plain name.
    name.remove('/');
    name.remove('\\');
    // The separators have to go first, because removing them can bring dots together: "./.x"
    // becomes "..x" and only then "x".
    while (name.contains(".."))
        name.remove("..");
    return CString(name.trimmed());
}

CKiPreviewDialog::CKiPreviewDialog(const CString& description, const CString& title, const CString& date,
                                   const CString& summary, QWidget* parent)
    : QDialog(parent), m_Description(description), m_Title(title), m_Date(date), m_Summary(summary)
{
    setWindowTitle("KI-Analyse Ergebnis prüfen");
    // 290 x 205 dialog units of the system font.
    const QFontMetrics metrics(font());
    // A dialog unit is a quarter of the average character width across and an eighth of the font
    // height down: a font of 6 by 16 pixels gives 435 by 410. Multiplying before dividing keeps
    // the integer rounding small.
    const int width = 290 * metrics.averageCharWidth() / 4;
    const int height = 205 * metrics.height() / 8;
    setFixedSize(width, height);
    const int W = width;
    const int H = height;

    Place(new QLabel("Beschreibung:", this), 2001, 14, 12, 124, 30);
    m_pDescription = new QLineEdit(description.q(), this);
    Place(m_pDescription, IDC_DESCRIPTION, 129, 10, W - 14, 32);
    Place(new QLabel("Titel-Vorschlag:", this), 2003, 14, 40, 124, 58);
    auto* titleEdit = new QLineEdit(title.q(), this);
    titleEdit->setReadOnly(true);
    Place(titleEdit, IDC_TITLE, 129, 38, W - 140, 60);
    auto* asDescription = new QPushButton("Als Beschreibung", this);
    // Push buttons in a QDialog are auto-default and take over Enter when focused; switching that
    // off leaves Enter to "Übernehmen".
    asDescription->setAutoDefault(false);
    Place(asDescription, IDC_AS_DESCRIPTION, W - 134, 38, W - 14, 60);
    Place(new QLabel("Datum (TT.MM.JJJJ):", this), 2005, 14, 68, 124, 86);
    m_pDate = new QLineEdit(date.q(), this);
    Place(m_pDate, IDC_DATE, 129, 66, 244, 88);
    Place(new QLabel("Zusammenfassung / Kommentar:", this), 2007, 14, 96, W - 14, 114);
    m_pSummary = new QPlainTextEdit(summary.q(), this);
    Place(m_pSummary, IDC_SUMMARY, 14, 116, W - 14, H - 46);
    auto* apply = new QPushButton("Übernehmen", this);
    apply->setDefault(true);
    Place(apply, 1, 14, H - 36, 124, H - 10);
    auto* onlyEmpty = new QPushButton("Nur leere Felder", this);
    onlyEmpty->setAutoDefault(false);
    Place(onlyEmpty, IDC_ONLY_EMPTY, 132, H - 36, 258, H - 10);
    auto* cancel = new QPushButton("Abbrechen", this);
    cancel->setAutoDefault(false);
    Place(cancel, 2, W - 110, H - 36, W - 14, H - 10);

    connect(apply, &QPushButton::clicked, this, [this] { Accept(1); });
    connect(onlyEmpty, &QPushButton::clicked, this, [this] { Accept(2); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The file name proposal may carry underscores for spaces: "Rechnung_Mai" arrives in the
    // description field as "Rechnung Mai". An empty proposal leaves the field as typed.
    connect(asDescription, &QPushButton::clicked, this, [this] {
        if (!m_Title.IsEmpty())
            m_pDescription->setText(m_Title.q().replace('_', ' '));
    });
}

// Copies the edits into the members before closing, since the getters read those and not the
// controls. Cancelling does not come through here, so the mode stays 0 and the caller applies
// nothing.
void CKiPreviewDialog::Accept(int mode)
{
    m_Description = m_pDescription->text();
    m_Date = m_pDate->text();
    // The edit keeps line ends as "\n"; the comment has them as "\r\n".
    m_Summary = m_pSummary->toPlainText().replace("\r\n", "\n").replace("\n", "\r\n");
    m_Mode = mode;
    accept();
}

void ApplyKiAnswerToDocument(CDokumentendatei& document, const CString& answer)
{
    CString copy = answer;
    copy.Remove('\r');
    CStringArray lines;
    StringToStringArray(copy, &lines, '\n', 32000);
    const auto line = [&](int index) { return index < lines.GetSize() ? lines[index] : CString(); };
    CString summary;
    for (int index = 3; index < lines.GetSize(); ++index)
        summary += lines[index] + "\r\n";

    CKiPreviewDialog dialog(line(0), SanitizeProposedFileName(line(1)), line(2), summary,
                            QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted || dialog.Mode() == 0)
        return;
    const bool onlyEmpty = dialog.Mode() == 2;
    CEditEntryScope scope(&document);
    const CString description = dialog.Description();
    if (!description.IsEmpty()) {
        CString current = document.GetBezeichnungText();
        if (!onlyEmpty) {
            document.SetBezeichnungText(description);
        } else {
            // Blanks alone count as empty, so a title of spaces is filled from the answer.
            current.Trim();
            document.SetBezeichnungText(current.IsEmpty() ? description : current);
        }
    }
    const CString dateText = dialog.DateText();
    // Only a date taken over here goes to the form, which then checks "Datumsangabe".
    COleDateTime appliedDate;
    SetDateInvalid(appliedDate);
    // In the "Nur leere Felder" mode a Datumsangabe of 0 is what counts as an empty date; the
    // stored date itself is not looked at. A text that does not parse leaves the date alone, while
    // title and comment are still applied.
    if (!dateText.IsEmpty() && (!onlyEmpty || document.GetDatumsangabe() == 0)) {
        const COleDateTime date = ParseDate(dateText);
        if (date.GetStatus() == COleDateTime::valid) {
            appliedDate = date;
            document.SetDatum(date);
            if (document.GetDatumsangabe() == 0)
                document.SetDatumsangabe(1);
        }
    }
    const CString comment = dialog.Summary();
    if (!comment.IsEmpty()) {
        CString current = document.GetKommentar();
        if (!onlyEmpty) {
            document.SetKommentar(comment);
        } else {
            current.Trim();
            document.SetKommentar(current.IsEmpty() ? comment : current);
        }
    }
    // Title and comment are read back from the document, so the form also shows the values that
    // were kept.
    if (CDokumentendatei_Dialog* form = FindDokumentendateiDialog(&document))
        form->SetTitleDateComment(document.GetBezeichnungText(), appliedDate, document.GetKommentar());
}

void ApplyKiResult(const KiResult& result, CTreeEntry* markedEntry)
{
    if (!result.resultPresent || !markedEntry)
        return;
    // Trying the marked entry first spares the walk over the tree and settles which document is
    // meant when several have the same path.
    if (auto* marked = dynamic_cast<CDokumentendatei*>(markedEntry)) {
        if (marked->GetFullPath().CompareNoCase(result.documentPath) == 0) {
            ApplyKiAnswerToDocument(*marked, result.resultText);
            return;
        }
    }
    // Starting from the topmost ancestor also finds a document outside the marked branch.
    CTreeEntry* root = markedEntry;
    while (root->GetParent())
        root = root->GetParent();
    CDokumentendatei* found = nullptr;
    ForEachDokumentendatei(root, [&](CDokumentendatei* document) {
        if (!found && document->GetFullPath().CompareNoCase(result.documentPath) == 0)
            found = document;
        return !found;
    });
    // The review opens after the walk and not from its callback, so the document is not edited
    // while the tree is being walked.
    if (found)
        ApplyKiAnswerToDocument(*found, result.resultText);
}
