// Printing a report: the counting pass and the replay of every page onto a PDF printer, read back with
// QtPdf; header and footer, a header template, positioned entries, the picture on page 1, the preview.

#include "reports/CBericht_Form.h"
#include "files/CFilename.h"
#include "reports/CBericht.h"
#include "reports/CPrintInfo.h"
#include "tests/reports/RecordingReportDC.h"
#include "tests/support/TestEnvironment.h"
#include "ui/ApplicationPrinter.h"

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// Used both when lines are added and when their height is estimated; the two must agree, or the
// page counts the tests expect no longer fit.
constexpr int kSpaceAfter = 20;

// The printer is returned before painting starts. The file at the path is complete once the
// painter on it has ended, so tests must not read it earlier.
std::unique_ptr<QPrinter> PdfPrinter(const QString& path)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setOutputFileName(path);
    return printer;
}

// The three digits keep one line's text from being contained in another's: without them, counting
// "Zeile1" would also find "Zeile10". There is no blank in it, so it is drawn as a single word.
QString LineText(int i)
{
    return QString("Zeile%1").arg(i, 3, 10, QChar('0'));
}

// The number of one-line entries that clearly needs three pages of the printer: two and a half pages
// as the printer's Helvetica measures a line, the band height and the page.
int LinesForThreePages(QPrinter& printer, const CBericht& report)
{
    const int dpi = printer.logicalDpiY();
    QFont body("Helvetica");
    // Converts points to printer pixels with 72 points to the inch. A size of 10 at 1200 dots per
    // inch gives 10 * 1200 / 72 = 166. The fraction of the text size is cut off first.
    body.setPixelSize(static_cast<int>(report.GetTextSize()) * dpi / 72);
    QFont band("Helvetica");
    band.setPixelSize(report.GetHeaderFontSize() * dpi / 72);
    const int lineHeight = QFontMetrics(body, &printer).height() + kSpaceAfter;
    const int bandHeight = QFontMetrics(band, &printer).height();
    // The body lies between the two bands. Spacing, margin and band height are taken off at the
    // top and again at the bottom.
    const int bodyTop = report.GetHeaderSpacing() + report.GetTopMargin() + bandHeight;
    const int bodyLimit =
        printer.height() - report.GetBottomMargin() - bandHeight - report.GetFooterSpacing();
    const int perPage = (bodyLimit - bodyTop) / lineHeight;
    // Half a page of slack on either side keeps the count at three even if the estimate is a few
    // lines off. With 40 lines to a page this gives 100, which fills two pages and half of the
    // third.
    return perPage * 5 / 2;
}

void FillLines(CBericht& report, int count)
{
    // Counts from 1, so the last line's text carries the value of count.
    for (int i = 1; i <= count; ++i)
        report.AddText(CString(LineText(i)), 0, 5, kSpaceAfter);
}

QString PageText(QPdfDocument& pdf, int page)
{
    return pdf.getAllText(page).text();
}

// A print run onto a PDF printer whose drawing is recorded.
struct RecordedRun
{
    explicit RecordedRun(const QString& path)
        : printer(PdfPrinter(path)), painter(printer.get()), dc(&painter, true)
    {
    }
    // The order of these members matters: the painter needs the printer and dc needs the painter
    // when they are constructed. Destruction runs backwards, so the painter ends while its printer
    // still exists.
    std::unique_ptr<QPrinter> printer;
    QPainter painter;
    RecordingReportDC dc;
    CPrintInfo info;
};

class ReportPrinting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Folder.isValid());
        m_Form.SetReport(&m_Report);
    }
    QString PdfPath(const char* name) const { return m_Folder.filePath(name); }
    // The counting pass, then page 1 with only its own drawing recorded.
    void PrintFirstPage(RecordedRun& run)
    {
        // The counting pass may already record band texts, so the lists are cleared before page 1
        // is printed. Otherwise the checks would see them twice. Recorded images are not cleared
        // here.
        m_Form.OnBeginPrinting(&run.dc, &run.info);
        run.dc.texts.clear();
        run.dc.lines.clear();
        m_Form.OnPrint(&run.dc, &run.info);
    }
    void Load(QPdfDocument& pdf, const QString& path)
    {
        // A failed assertion leaves just this helper and not the calling test, so callers go on to
        // check the page count or the page text.
        ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None) << path.toStdString();
    }

    // Declared before the report and the form, so the folder is removed last. The form goes first,
    // while the report it was given still exists.
    QTemporaryDir m_Folder{TestEnvironment::TemporaryRoot() + "/print-XXXXXX"};
    CBericht m_Report;
    CBericht_Form m_Form;
};

} // namespace

TEST_F(ReportPrinting, ThreePagesEachDrawnInItsOwnPassWithPageNumbersInTheFooter)
{
    const QString path = PdfPath("drei.pdf");
    auto printer = PdfPrinter(path);
    m_Report.SetHeaderOnFirstPage(0);
    m_Report.SetHeaderLeft("Kopfzeile");
    m_Report.SetFooterLeft("Stand [Datum]");
    // Estimated after the header and footer are set, on the same printer that prints afterwards.
    const int count = LinesForThreePages(*printer, m_Report);
    FillLines(m_Report, count);

    ASSERT_TRUE(m_Form.PrintTo(*printer, false));
    EXPECT_EQ(m_Report.GetPageCount(), 3);
    EXPECT_EQ(m_Report.GetMorePages(), 0);

    QPdfDocument pdf;
    Load(pdf, path);
    ASSERT_EQ(pdf.pageCount(), 3);
    // Looks for every line on all three pages. A sum of 0 would be a line lost at a page break, 2
    // a line printed on both sides of it.
    for (int i = 1; i <= count; ++i) {
        int pages = 0;
        for (int page = 0; page < 3; ++page)
            pages += PageText(pdf, page).count(LineText(i));
        EXPECT_EQ(pages, 1) << LineText(i).toStdString();
    }
    EXPECT_TRUE(PageText(pdf, 0).contains(LineText(1)));
    EXPECT_TRUE(PageText(pdf, 2).contains(LineText(count)));
    const QString today = COleDateTime::GetCurrentTime().Format("%d.%m.%Y").q();
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        const QString text = PageText(pdf, page);
        // The total after the slash is already right on page 1, which is possible because the
        // pages were counted before the first one was printed.
        EXPECT_TRUE(text.contains(QString("%1/3").arg(page + 1)));
        EXPECT_TRUE(text.contains("Stand " + today));
        // No header texts on page 1: neither the left one nor the print date on the right.
        EXPECT_EQ(text.contains("Kopfzeile"), page != 0);
        // Page 1 has the date once, from the [Datum] placeholder in the footer. Later pages also
        // show the print date in the header, which makes two.
        EXPECT_EQ(text.count(today), page == 0 ? 1 : 2);
    }
}

TEST_F(ReportPrinting, CountingPassFixesTheLastPageAndDrawsNoBody)
{
    auto printer = PdfPrinter(PdfPath("passes.pdf"));
    const int count = LinesForThreePages(*printer, m_Report);
    FillLines(m_Report, count);
    QPainter painter(printer.get());
    RecordingReportDC dc(&painter, true);
    CPrintInfo info;
    // This test makes the calls of a print run itself, in their required order: prepare, begin,
    // one OnPrint for each page, end.
    ASSERT_TRUE(m_Form.OnPreparePrinting(&info));
    EXPECT_TRUE(info.m_bDirect);
    m_Form.OnBeginPrinting(&dc, &info);
    // OnBeginPrinting sets the last page, so the number is known before any page is printed.
    EXPECT_EQ(info.GetMaxPage(), 3u);
    EXPECT_EQ(m_Report.GetPageCount(), 3);
    for (const auto& text : dc.texts)
        EXPECT_FALSE(text.text.startsWith("Zeile")) << text.text.toStdString();

    std::set<QString> drawn;
    for (UINT page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        dc.texts.clear();
        info.m_nCurPage = page;
        // PrintTo is not involved here, so the test has to start a new sheet itself, except before
        // the first page.
        if (page > 1)
            printer->newPage();
        m_Form.OnPrint(&dc, &info);
        // The flag tells the print loop to go on. It is true after pages 1 and 2 and false after
        // page 3.
        EXPECT_EQ(info.m_bContinuePrinting, page < 3);
        EXPECT_EQ(info.GetMaxPage(), 3u);
        // Heights start over on each page; within a page, every line must lie below the one before
        // it.
        int previousY = -1;
        for (const auto& text : dc.texts) {
            if (!text.text.startsWith("Zeile"))
                continue;
            // The set spans all pages, so the insertion fails for a line that was already drawn on
            // an earlier one. The final size then proves that none is missing.
            EXPECT_TRUE(drawn.insert(text.text).second) << text.text.toStdString();
            EXPECT_GT(text.y, previousY);
            previousY = text.y;
        }
    }
    EXPECT_EQ(static_cast<int>(drawn.size()), count);
    m_Form.OnEndPrinting(&dc, &info);
}

TEST_F(ReportPrinting, HeaderTemplateFileSuppressesBothBands)
{
    const QString templatePath = m_Folder.filePath("kopf.vorlage");
    // The file stays empty: its existence alone is enough to suppress the bands.
    QFile file(templatePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    m_Report.SetHeaderLeft("Kopfzeile");
    m_Report.SetHeaderTemplate(new CFilename(templatePath));
    m_Report.AddText("Inhalt", 0, 5, kSpaceAfter);

    RecordedRun run(PdfPath("vorlage.pdf"));
    PrintFirstPage(run);
    // Ends the drawing on the printer; the recorded texts in dc remain available.
    run.painter.end();
    const auto& dc = run.dc;
    // The single text is the body word. The left header, the date and the page number would each
    // have added another.
    ASSERT_EQ(dc.texts.size(), 1u);
    EXPECT_EQ(dc.texts[0].text, QString("Inhalt"));
    EXPECT_TRUE(dc.lines.empty());
    // The body starts at the body top of the unmeasured bands.
    EXPECT_EQ(dc.texts[0].y, 40 + 120 + 140);
    // The entry's indent of 5 is counted from the left edge at 40.
    EXPECT_EQ(dc.texts[0].x, 40 + 5);

    // A template whose file does not exist leaves the built-in bands in place.
    m_Report.SetHeaderTemplate(new CFilename(m_Folder.filePath("fehlt.vorlage")));
    QPdfDocument pdf;
    const QString path = PdfPath("ohne-vorlage.pdf");
    auto second = PdfPrinter(path);
    // The same report is printed again, so the header set above must reappear together with the
    // page number.
    ASSERT_TRUE(m_Form.PrintTo(*second, false));
    Load(pdf, path);
    EXPECT_TRUE(PageText(pdf, 0).contains("Kopfzeile"));
    EXPECT_TRUE(PageText(pdf, 0).contains("1/1"));
}

TEST_F(ReportPrinting, PositionedEntryStartsAtItsCentimetres)
{
    // This line comes first so that the next entry would land below it if its position were
    // ignored.
    m_Report.AddText("davor", 0, 5, kSpaceAfter);
    m_Report.AddPositionedText("Hier steht es", 2.0, 3.0, 0, 0, kSpaceAfter);
    RecordedRun run(PdfPath("position.pdf"));
    PrintFirstPage(run);
    const auto& dc = run.dc;
    const int dpi = run.printer->logicalDpiX();
    // Words are drawn one at a time, so the search is for the first word of the entry, whose
    // corner is the entry's position.
    const auto hier =
        std::find_if(dc.texts.begin(), dc.texts.end(), [](const auto& t) { return t.text == "Hier"; });
    ASSERT_NE(hier, dc.texts.end());
    // Centimetres are taken as hundredths of a millimetre, 2540 to the inch. At 1200 dots per
    // inch, 2.0 cm gives 2000 * 1200 / 2540, rounded to 945. The position counts from the origin
    // and not from the margins.
    EXPECT_EQ(hier->x, qRound(2000.0 * dpi / 2540));
    EXPECT_EQ(hier->y, qRound(3000.0 * dpi / 2540));
}

TEST_F(ReportPrinting, WordsWrapAtTheRightEdgeAndALongWordOverruns)
{
    RecordedRun run(PdfPath("umbruch.pdf"));
    QPrinter* printer = run.printer.get();
    // Called once before any text exists, because the right edge is read right after it to build
    // texts of a suitable width. PrintFirstPage calls it again and then counts the finished
    // report.
    m_Form.OnBeginPrinting(&run.dc, &run.info);
    const int rightEdge = m_Report.GetRightEdge();
    QFont body("Helvetica");
    body.setPixelSize(10 * printer->logicalDpiY() / 72);
    const QFontMetrics metrics(body, printer);
    // Enough words for three lines, two blanks between two of them, and one word wider than the line.
    QString words;
    // A line starts at 45, so rightEdge - 45 is its width, and the words alone fill at least two
    // lines.
    while (metrics.horizontalAdvance(words) < 2 * (rightEdge - 45))
        words += "Wort ";
    QString wide;
    // Wider than the whole distance to the right edge, so the word does not fit even on a line of
    // its own.
    while (metrics.horizontalAdvance(wide) <= rightEdge)
        wide += "W";
    m_Report.AddText(CString("  Anfang  zwei " + words + wide + " Ende"), 0, 5, kSpaceAfter);

    PrintFirstPage(run);
    std::vector<RecordingReportDC::Text> bodyWords;
    for (const auto& text : run.dc.texts) {
        // Leaves out what the bands draw: the page number and the right-aligned print date.
        if (!text.text.isEmpty() && text.text != "1/1" && !text.rightAligned)
            bodyWords.push_back(text);
    }
    ASSERT_GE(bodyWords.size(), 4u);
    const int lineStart = 40 + 5;
    // Leading blanks move the first word by one blank; two blanks between words count as one.
    EXPECT_EQ(bodyWords[0].text, QString("Anfang"));
    EXPECT_EQ(bodyWords[0].x, lineStart + metrics.horizontalAdvance(" "));
    EXPECT_EQ(bodyWords[1].x, bodyWords[0].x + metrics.horizontalAdvance("Anfang "));
    int lines = 1;
    for (size_t i = 1; i < bodyWords.size(); ++i) {
        // A change in height is the sign of a new line, and its first word must stand at the line
        // start: the blank at the break is not carried over.
        if (bodyWords[i].y != bodyWords[i - 1].y) {
            ++lines;
            EXPECT_EQ(bodyWords[i].x, lineStart);
        }
        // The wide word is the one exception to the right edge. It is neither split nor dropped
        // but gets its own line and runs past the edge.
        if (bodyWords[i].text != wide) {
            EXPECT_LE(bodyWords[i].x + metrics.horizontalAdvance(bodyWords[i].text), rightEdge)
                << bodyWords[i].text.toStdString();
        }
    }
    const auto wideWord =
        std::find_if(bodyWords.begin(), bodyWords.end(), [&](const auto& t) { return t.text == wide; });
    ASSERT_NE(wideWord, bodyWords.end());
    EXPECT_EQ(wideWord->x, lineStart);
    EXPECT_GT(wideWord->x + metrics.horizontalAdvance(wide), rightEdge);
    EXPECT_EQ(bodyWords.back().text, QString("Ende"));
    EXPECT_GT(bodyWords.back().y, wideWord->y);
    // "Anfang zwei" and the filler words need more than two lines, so at least three; the wide
    // word and "Ende" add one each.
    EXPECT_GE(lines, 5);
}

TEST_F(ReportPrinting, PictureOnlyOnPageOne)
{
    QImage picture(120, 60, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // 3780 dots per metre are about 96 per inch, which fixes the printed size independently of the
    // printer's resolution.
    picture.setDotsPerMeterX(3780);
    picture.setDotsPerMeterY(3780);
    const QString picturePath = m_Folder.filePath("bild.png");
    ASSERT_TRUE(picture.save(picturePath));
    m_Report.SetPicturePath(CString(picturePath));
    m_Report.SetPictureX(300);
    m_Report.SetPictureY(400);

    auto printer = PdfPrinter(PdfPath("bild.pdf"));
    // Half of two and a half pages is one and a quarter, so the report has two pages, and the
    // second can show that the picture is missing there.
    FillLines(m_Report, LinesForThreePages(*printer, m_Report) / 2);
    QPainter painter(printer.get());
    RecordingReportDC dc(&painter, true);
    CPrintInfo info;
    m_Form.OnBeginPrinting(&dc, &info);
    // The counting pass must not draw the picture.
    EXPECT_TRUE(dc.images.empty());
    ASSERT_EQ(info.GetMaxPage(), 2u);
    for (UINT page = 1; page <= 2; ++page) {
        dc.images.clear();
        info.m_nCurPage = page;
        if (page > 1)
            printer->newPage();
        m_Form.OnPrint(&dc, &info);
        if (page == 1) {
            ASSERT_EQ(dc.images.size(), 1u);
            // 120 × 60 pixels at 96 dots per inch, in printer pixels.
            const int dpi = printer->logicalDpiX();
            // The picture measures 3174 by 1587 hundredths of a millimetre. Adding 1270, half of
            // 2540, rounds the division. At 1200 dots per inch the result is 1500 by 750 pixels.
            EXPECT_EQ(dc.images[0], QRect(300, 400, (dpi * 3174 + 1270) / 2540, (dpi * 1587 + 1270) / 2540));
        } else {
            EXPECT_TRUE(dc.images.empty());
        }
    }
    // The file has to be finished before QtPdf can load it.
    painter.end();

    QPdfDocument pdf;
    Load(pdf, PdfPath("bild.pdf"));
    ASSERT_EQ(pdf.pageCount(), 2);
    // Counts clearly red pixels on a small rendering of the page. The limits tolerate blended
    // edges, and the text does not count because it is not red.
    const auto redPixels = [&](int page) {
        const QImage rendered = pdf.render(page, QSize(420, 594));
        int red = 0;
        for (int y = 0; y < rendered.height(); ++y) {
            for (int x = 0; x < rendered.width(); ++x) {
                const QColor color(rendered.pixel(x, y));
                red += color.red() > 200 && color.green() < 80 && color.blue() < 80 ? 1 : 0;
            }
        }
        return red;
    };
    EXPECT_GT(redPixels(0), 20);
    EXPECT_EQ(redPixels(1), 0);

    // A picture that does not load is left out.
    m_Report.SetPicturePath(CString(m_Folder.filePath("fehlt.png")));
    auto again = PdfPrinter(PdfPath("ohne-bild.pdf"));
    // A missing picture does not make the print run fail.
    EXPECT_TRUE(m_Form.PrintTo(*again, false));
}

TEST_F(ReportPrinting, PreviewShowsTheCountedPages)
{
    auto printer = PdfPrinter(PdfPath("egal.pdf"));
    FillLines(m_Report, LinesForThreePages(*printer, m_Report));
    m_Form.OnCommand(CBericht_Form::kPrintPreviewCommand, 0);
    auto* preview = m_Form.findChild<QPrintPreviewWidget*>();
    ASSERT_NE(preview, nullptr);
    // Makes the widget build its pages now, so that the page count can be read without waiting for
    // the event loop.
    preview->updatePreview();
    EXPECT_EQ(preview->pageCount(), m_Report.GetPageCount());
    // The lines were measured for the PDF printer and not for the preview's, so no exact number is
    // expected, just more than one page and agreement with the report.
    EXPECT_GE(preview->pageCount(), 2);
    EXPECT_EQ(m_Report.GetPreview(), 1);
}

TEST_F(ReportPrinting, DrawOnlyOnAPrintingTargetAsOneEndlessPage)
{
    m_Report.AddText("Bildschirm", 0, 5, kSpaceAfter);
    QImage screen(400, 400, QImage::Format_RGB32);
    {
        QPainter painter(&screen);
        // The second argument marks the target as not printing. OnDraw then draws no text and the
        // page width is 600.
        RecordingReportDC dc(&painter, false);
        m_Form.OnDraw(&dc);
        EXPECT_TRUE(dc.texts.empty());
        EXPECT_EQ(m_Report.GetPageWidth(), 600);
    }
    RecordedRun run(PdfPath("ansicht.pdf"));
    m_Form.OnDraw(&run.dc);
    EXPECT_EQ(run.dc.GetMapMode(), ReportMapMode::LoMetric);
    // On a printing target the width is set so large that text does not wrap, and everything
    // counts as output page 1.
    EXPECT_EQ(m_Report.GetPageWidth(), 999999);
    EXPECT_EQ(m_Report.GetOutputPage(), 1);
    EXPECT_EQ(m_Report.GetPreview(), 1);
    EXPECT_NE(std::find_if(run.dc.texts.begin(), run.dc.texts.end(),
                           [](const auto& text) { return text.text == "Bildschirm"; }),
              run.dc.texts.end());
}

// "Drucken" prints with the application's printer settings, as every print does: the stored landscape
// orientation and two copies reach the printed file.
TEST_F(ReportPrinting, TheDirectPrintUsesTheApplicationsStoredOrientationAndCopies)
{
    const QString path = PdfPath("quer.pdf");
    // Three lines fit on one page, so the first line's text appears once per copy.
    FillLines(m_Report, 3);
    SetApplicationPrinterDefaults({2, 2});
    SetApplicationPrintFile(path);
    // Both settings apply to the whole application. The guard resets them even when an assertion
    // leaves the test early; otherwise later prints would go to this file in landscape.
    const auto restore = qScopeGuard([] {
        SetApplicationPrintFile(QString());
        ForgetApplicationPrinterDefaults();
    });
    ASSERT_TRUE(m_Form.OnCmdMsg(CBericht_Form::kPrintDirectCommand));

    QPdfDocument pdf;
    Load(pdf, path);
    ASSERT_GE(pdf.pageCount(), 1);
    const QSizeF page = pdf.pagePointSize(0);
    EXPECT_GT(page.width(), page.height()) << "landscape";
    // Counts the first line over the whole file instead of comparing page numbers, so the number
    // of sheets per copy does not matter.
    int copies = 0;
    for (int index = 0; index < pdf.pageCount(); ++index)
        copies += PageText(pdf, index).count(LineText(1));
    EXPECT_EQ(copies, 2) << pdf.pageCount() << " pages";
}
