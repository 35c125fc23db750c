/*
 * Follows a document through FindPreviewFile: it looks for a preview beside the document, judges
 * by time and by the record of its source whether it still fits, and otherwise converts the
 * document if the settings allow it. On success the name passed in is replaced by the file to
 * show; on failure it stays. Most conversions run a shell script in place of LibreOffice, which
 * logs its arguments so that runs can be counted and checked; one test needs the real program.
 * Message boxes are caught by ScriptedMessageBoxes where a failure is expected to speak up.
 */
#include "files/IsLaterOrEqual.h"
#include "options/COptions.h"
#include "preview/CFoto_1.h"
#include "tests/preview/DocumentViewFixture.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPdfDocument>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <iostream>

namespace {

class PreviewConversionTest : public DocumentViewFixture
{
protected:
    void SetUp() override
    {
        DocumentViewFixture::SetUp();
        // The log lies in the test's own folder, so each test starts with no recorded runs.
        m_calls = PathOf("soffice-calls.txt");
    }

    // A stand-in for LibreOffice that records its arguments and writes a PDF into the out folder; with
    // a pause it sleeps first.
    void InstallRecordingConverter(int pauseSeconds = 0)
    {
        const QString script = PathOf("soffice");
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QTextStream out(&file);
        out << "#!/bin/sh\n";
        // The pause comes before the log and the PDF, so a run stopped while it sleeps leaves
        // neither.
        if (pauseSeconds > 0)
            out << "sleep " << pauseSeconds << "\n";
        // Every argument is logged with a bar after it and each run ends its line, so one line is
        // one run. The loop keeps the argument after --outdir as the target folder and the last
        // argument as the document. The base name loses its last extension, so "f.docx" gives
        // "f.pdf" in that folder.
        out << "printf '%s|' \"$@\" >> '" << m_calls << "'\nprintf '\\n' >> '" << m_calls << "'\n"
            << "out=''; prev=''; for a in \"$@\"; do [ \"$prev\" = --outdir ] && out=\"$a\"; prev=\"$a\"; "
               "doc=\"$a\"; "
               "done\n"
            << "base=$(basename \"$doc\"); base=${base%.*}\n"
            << "printf '%%PDF-1.4 Umwandlung\\n' > \"$out/$base.pdf\"\n";
        // Closing writes out what the stream still holds; the script has to be complete on disk
        // and closed before it can be started.
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        theOptions.SetLibreOffice(script);
    }

    // One entry per run; a log that does not exist yet means no run and gives an empty list.
    QStringList Calls() const
    {
        QFile file(m_calls);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    static void SetTime(const QString& path, const QDateTime& time)
    {
        QFile file(path);
        // Opened for reading and writing because the time is set through the open file, and in
        // this mode the content stays. Writing to the file later would move the time again, so
        // content comes first.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }

    static QByteArray Content(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString m_calls;
};

TEST(IsLaterOrEqualTest, LaterOrWithinHalfASecond)
{
    const COleDateTime base(2024, 5, 1, 12, 0, 0);
    // The date value counts days, so a second is 1 / 86400. Taking 0.4 seconds off still counts as
    // equal, taking off 0.6 does not.
    const double second = 1.0 / 86400.0;
    COleDateTime null;
    null.SetStatus(COleDateTime::null);
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    struct Case
    {
        COleDateTime first;
        COleDateTime second;
        bool result;
    };
    const std::vector<Case> cases = {
        {COleDateTime(static_cast<DATE>(base) + 2 * second), base, true},
        {COleDateTime(static_cast<DATE>(base) - 0.4 * second), base, true},
        {COleDateTime(static_cast<DATE>(base) - 0.6 * second), base, false},
        {base, base, true},
        {null, null, true},
        {null, base, false},
        {base, invalid, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(static_cast<DATE>(test.first));
        EXPECT_EQ(IsLaterOrEqual(test.first, test.second), test.result);
    }
}

// A preview older than its document is deleted when it is met, not just passed over. The PDF goes
// before the HTML page when both are current, and the HTML page is then kept. The existence checks
// after each call cover the deleting, the name check covers the choice.
TEST_F(PreviewConversionTest, CurrentAndStalePreviewsDecideWhatIsShown)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime earlier = now.addSecs(-60);
    struct Case
    {
        const char* name;
        int pdfPreview;  // 0 none, 1 current, -1 stale
        int htmlPreview; // likewise
        const char* shown;
        bool pdfKept;
        bool htmlKept;
    };
    const std::vector<Case> cases = {
        {"nothing", 0, 0, nullptr, false, false},
        {"current P", 1, 0, "Preview_Brief.pdf", true, false},
        {"stale P is deleted", -1, 0, nullptr, false, false},
        {"current H wins over stale P", -1, 1, "Preview_Brief.html", false, true},
        {"both current: P", 1, 1, "Preview_Brief.pdf", true, true},
        {"stale H is deleted", 0, -1, nullptr, false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The cases share one folder and one document name, so everything left by the case before
        // is removed first.
        for (const char* name : {"Brief.odt", "Preview_Brief.pdf", "Preview_Brief.html"})
            QFile::remove(PathOf(name));
        const QString document = MakeFile("Brief.odt");
        SetTime(document, now);
        // A preview 300 ms older than the document still counts as current, as it lies within the
        // half second that the comparison allows; one that is 60 s older is stale.
        if (test.pdfPreview)
            SetTime(MakeFile("Preview_Brief.pdf"), test.pdfPreview > 0 ? now.addMSecs(-300) : earlier);
        if (test.htmlPreview)
            SetTime(MakeFile("Preview_Brief.html"), test.htmlPreview > 0 ? now : earlier);
        // The call changes its argument, so it gets a copy and the document's path stays available
        // for the comparison.
        CString name = document;
        EXPECT_EQ(m_pane->FindPreviewFile(name), test.shown != nullptr);
        EXPECT_EQ(name, CString(test.shown ? PathOf(test.shown) : document));
        EXPECT_EQ(QFileInfo::exists(PathOf("Preview_Brief.pdf")), test.pdfKept);
        EXPECT_EQ(QFileInfo::exists(PathOf("Preview_Brief.html")), test.htmlKept);
    }
    // PDF and HTML documents go to the browser as they are; a missing document has no preview.
    CString pdf = MakeFile("Beleg.PDF");
    // The extension counts in any case, and the name comes back unchanged because the document
    // itself is shown.
    EXPECT_TRUE(m_pane->FindPreviewFile(pdf));
    EXPECT_EQ(pdf, CString(PathOf("Beleg.PDF")));
    CString missing = PathOf("fehlt.odt");
    EXPECT_FALSE(m_pane->FindPreviewFile(missing));
}

// Only a name with the prefix "Preview_" is taken for a preview. Without it the user's own PDF
// could be shown in place of the table, or be deleted as stale, so the content of both files is
// compared as well.
TEST_F(PreviewConversionTest, AFileOfTheUsersOfTheSameNameIsNeverThePreview)
{
    // Rechnung.pdf and Rechnung.html beside Rechnung.xls are documents of the user's, not its preview.
    const QString document = MakeFile("Rechnung.xls");
    const QString own = MakeFile("Rechnung.pdf", "%PDF eigene Rechnung");
    const QString ownHtml = MakeFile("Rechnung.html", "<p>eigene Seite</p>");
    CString name = document;
    EXPECT_FALSE(m_pane->FindPreviewFile(name));
    EXPECT_EQ(name, CString(document));
    EXPECT_FALSE(QFileInfo::exists(PathOf("Preview_Rechnung.pdf")));
    EXPECT_FALSE(QFileInfo::exists(PathOf("Preview_Rechnung.html")));
    EXPECT_EQ(Content(own), "%PDF eigene Rechnung");
    EXPECT_EQ(Content(ownHtml), "<p>eigene Seite</p>");
}

// Brief.odt and Brief.docx share the name Preview_Brief.pdf, so the time alone cannot tell whose
// preview it is. The record beside it holds the file name of the source and decides. Without a
// record the preview is accepted only if no namesake could have been the source.
TEST_F(PreviewConversionTest, APreviewServesOnlyTheDocumentItWasMadeFrom)
{
    // Brief.odt with a current Preview_Brief.pdf, and beside it the record of what the preview was made
    // from (none: made before records were kept), with or without Brief.docx beside it.
    struct Case
    {
        const char* name;
        const char* record;
        bool namesake;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"made from the document", "Brief.odt", true, true},
        {"made from its namesake", "Brief.docx", true, false},
        {"no record, no namesake", nullptr, false, true},
        {"no record, a namesake beside it", nullptr, true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        for (const char* name : {"Brief.odt", "Brief.docx", "Preview_Brief.pdf", "Preview_Brief.pdf.quelle"})
            QFile::remove(PathOf(name));
        const QString document = MakeFile("Brief.odt");
        // The document is made a minute old, so the preview written next is newer in every case
        // and a refusal can come only from the record or the namesake.
        SetTime(document, QDateTime::currentDateTime().addSecs(-60));
        if (test.namesake)
            MakeFile("Brief.docx");
        MakeFile("Preview_Brief.pdf", "%PDF Vorschau");
        if (test.record)
            MakeFile("Preview_Brief.pdf.quelle", test.record);
        CString name = document;
        EXPECT_EQ(m_pane->FindPreviewFile(name), test.shown);
        EXPECT_EQ(name, CString(test.shown ? PathOf("Preview_Brief.pdf") : document));
        // Without a conversion of its own the document leaves another's preview as it is.
        EXPECT_EQ(Content(PathOf("Preview_Brief.pdf")), "%PDF Vorschau");
    }
}

// Text documents (odt) are converted with the LibreOffice switch, or with the office and Word
// switches together; for ods the Excel switch takes the place of Word. Thus "d.ods" with office 1,
// word 1, excel 0 is left alone and "e.ods" with excel 1 is converted. "h.xlsx" gets through on
// the batch switch alone. Messages, plain text and pptx are not converted even with every switch
// on.
TEST_F(PreviewConversionTest, TheTableChoosesByExtensionAndSwitches)
{
    InstallRecordingConverter();
    struct Case
    {
        const char* document;
        int office;
        int word;
        int excel;
        int libreOffice;
        int batch;
        bool converted;
    };
    const std::vector<Case> cases = {
        {"a.odt", 0, 1, 1, 0, 0, false}, {"b.odt", 0, 1, 1, 1, 0, true},   {"c.ODT", 1, 1, 0, 0, 0, true},
        {"d.ods", 1, 1, 0, 0, 0, false}, {"e.ods", 1, 0, 1, 0, 0, true},   {"f.docx", 1, 1, 0, 0, 0, true},
        {"g.doc", 1, 0, 1, 0, 0, false}, {"h.xlsx", 0, 0, 0, 0, 1, true},  {"i.msg", 1, 1, 1, 1, 1, false},
        {"j.txt", 1, 1, 1, 1, 1, false}, {"k.pptx", 1, 1, 1, 1, 1, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.document);
        theOptions.SetMicrosoft_Office_fur_Preview_konvertieren(test.office);
        theOptions.SetWord_Dokumente_fur_Preview_konvertieren(test.word);
        theOptions.SetExcel_Dokumente_fur_Preview_konvertieren(test.excel);
        theOptions.SetLibreOffice_Dokumente_konvertieren(test.libreOffice);
        theOptions.SetKonvertieren_mit_Convert_Bat_Datei(test.batch);
        // The log grows over all rows, so only the difference counts: one run for a conversion,
        // none otherwise. The base names differ from row to row, so no row can find the preview of
        // another.
        const int before = Calls().size();
        CString name = MakeFile(test.document);
        EXPECT_EQ(m_pane->FindPreviewFile(name), test.converted);
        EXPECT_EQ(Calls().size(), before + (test.converted ? 1 : 0));
        if (test.converted) {
            const QString base = QFileInfo(test.document).completeBaseName();
            EXPECT_EQ(name, CString(PathOf("Preview_" + base + ".pdf")));
            // The converter names its result after the document, here "b.pdf". Were its out folder
            // the document's own, it would overwrite a PDF of the user's with that name.
            EXPECT_FALSE(QFileInfo::exists(PathOf(base + ".pdf")))
                << "the result belongs in the private folder";
            // The bar after the last argument would leave an empty piece, which is skipped. Seven
            // remain: the profile folder, three for the conversion, the out folder with its
            // switch, and the document last.
            const QStringList arguments = Calls().last().split('|', Qt::SkipEmptyParts);
            ASSERT_EQ(arguments.size(), 7);
            EXPECT_TRUE(arguments[0].startsWith("-env:UserInstallation=file://"));
            EXPECT_EQ(arguments.mid(1, 3), QStringList({"--headless", "--convert-to", "pdf"}));
            EXPECT_EQ(arguments[4], "--outdir");
            EXPECT_EQ(arguments[6], PathOf(test.document));
        }
    }
    // A current preview is reused without a second run.
    const int before = Calls().size();
    // The last row left every switch on, so only the current preview keeps "b.odt" from being
    // converted again.
    CString again = PathOf("b.odt");
    EXPECT_TRUE(m_pane->FindPreviewFile(again));
    EXPECT_EQ(Calls().size(), before);
}

// A missing program and one that does not finish each give one message of their own, and in both
// cases no preview is found. The first failure leaves the name unchanged, so the same variable
// serves for the second attempt.
TEST_F(PreviewConversionTest, AMissingOrHangingLibreOfficeIsReported)
{
    ScriptedMessageBoxes boxes;
    theOptions.SetLibreOffice_Dokumente_konvertieren(1);
    theOptions.SetLibreOffice(PathOf("gibt-es-nicht"));
    CString name = MakeFile("Brief.odt");
    EXPECT_FALSE(m_pane->FindPreviewFile(name));
    EXPECT_EQ(boxes.Texts(), QStringList{"LibreOffice oder Quelldatei nicht gefunden."});

    boxes.Clear();
    InstallRecordingConverter(30);
    // The script sleeps for 30 s and the limit is half a second. Coming back in under 20 s shows
    // that the run was given up and not waited for, with room to spare for a slow machine.
    m_pane->SetConversionTimeout(500);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(m_pane->FindPreviewFile(name));
    EXPECT_LT(clock.elapsed(), 20000);
    EXPECT_EQ(boxes.Texts(), QStringList{"Fehler bei der Ausführung von LibreOffice."});
    EXPECT_FALSE(QFileInfo::exists(PathOf("Preview_Brief.pdf")));
}

TEST_F(PreviewConversionTest, LibreOfficeMakesAPreviewThatIsReused)
{
    const QString soffice = QStandardPaths::findExecutable("soffice");
    ASSERT_FALSE(soffice.isEmpty())
        << "LibreOffice (soffice) is not on PATH; scripts/setup.sh installs it for the real conversion.";
    ScriptedMessageBoxes boxes;
    // As the settings ship it: the bare name, found on the PATH.
    theOptions.SetLibreOffice(CFilename("soffice"));
    theOptions.SetLibreOffice_Dokumente_konvertieren(1);
    // LibreOffice opens a plain text under a document's extension as text.
    QDir().mkpath(PathOf("Ordner mit 'Apostroph'"));
    // Spaces and apostrophes in both the folder and the file name have to reach the program as
    // part of one argument; quoting by hand for a shell would break at the apostrophe.
    const QString document =
        MakeFile("Ordner mit 'Apostroph'/O'Brien Brief.odt", "Sehr geehrte Damen und Herren");
    const QString text =
        MakeFile("Ordner mit 'Apostroph'/O'Brien Brief.txt", "Sehr geehrte Damen und Herren");
    QFile::remove(document);
    ASSERT_TRUE(QFile::copy(text, document));
    // Starting the real program and converting can take far longer than the script, hence 110 s.
    m_pane->SetConversionTimeout(110000);

    CString name = document;
    ASSERT_TRUE(m_pane->FindPreviewFile(name)) << boxes.Texts().join("|").toStdString();
    const QString preview = PathOf("Ordner mit 'Apostroph'/Preview_O'Brien Brief.pdf");
    EXPECT_EQ(name, CString(preview));
    QPdfDocument pdf;
    // Loading with a PDF reader proves a real document; the one-line file of the script would not
    // pass here.
    ASSERT_EQ(pdf.load(preview), QPdfDocument::Error::None);
    EXPECT_GE(pdf.pageCount(), 1);
    EXPECT_TRUE(boxes.Texts().isEmpty());

    // Reused: another program in place of LibreOffice would leave a trace.
    theOptions.SetLibreOffice(PathOf("gibt-es-nicht"));
    // The same modification time afterwards shows that the preview was not written again, and the
    // lack of messages that the missing program was not even needed.
    const QDateTime made = QFileInfo(preview).lastModified();
    CString again = document;
    EXPECT_TRUE(m_pane->FindPreviewFile(again));
    EXPECT_EQ(QFileInfo(preview).lastModified(), made);
    EXPECT_TRUE(boxes.Texts().isEmpty());
}

} // namespace
