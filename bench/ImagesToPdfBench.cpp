// The image-to-PDF writer against img2pdf on the same scanned pages in the same run: 20 A4 pages at
// 300 dpi, ten gray and ten in colour, drawn with QPainter and saved as PNG, TIFF and JPEG; each set made
// into one PDF per page and into one PDF of all pages. Prints the times, the sizes of the PDFs and the
// speed ratio img2pdf / writer (1.0 or more: the writer is at least as fast).

#include "documents/ImagePdfWriter.h"
#include "documents/ParallelDeflate.h"
#include "files/ProcessRunner.h"
#include "platform/ClassicNumbers.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int kPages = 20;
constexpr int kWidth = 2480;
constexpr int kHeight = 3508;
constexpr int kDpi = 300;
const char* const kFormats[] = {"png", "tif", "jpg"};

QImage DrawPage(int number)
{
    const bool gray = number % 2 == 0;
    QImage page(kWidth, kHeight, gray ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    page.setDotsPerMeterX(qRound(kDpi / 0.0254));
    page.setDotsPerMeterY(qRound(kDpi / 0.0254));
    page.fill(Qt::white);
    QPainter painter(&page);
    QFont font("DejaVu Sans");
    font.setPixelSize(42);
    painter.setFont(font);
    if (!gray)
        painter.fillRect(200, 180, 600, 220, QColor(20, 80, 160));
    painter.drawText(220, 560, QString("Rechnung Nr. %1").arg(4711 + number));
    for (int line = 0; line < 60; ++line) {
        painter.setPen(gray ? QColor(40, 40, 40) : QColor(line * 4, 30, 120));
        painter.drawText(220, 760 + line * 44,
                         QString("Position %1: Leistung vom %2.03.2026, Betrag %3,00 EUR")
                             .arg(line + 1)
                             .arg(line % 28 + 1)
                             .arg(17 * line + number));
    }
    painter.drawRect(200, 3200, 2080, 120);
    return page;
}

// The pages in their three files each, made once for the whole run.
class Pages
{
public:
    Pages()
    {
        if (!m_dir.isValid())
            throw std::runtime_error("no temporary folder");
        RunSideBySide(kPages, [this](int number) {
            const QImage page = DrawPage(number);
            for (const char* format : kFormats) {
                QImageWriter writer(Path(format, number));
                writer.setFormat(QByteArray(format) == "tif" ? "tiff" : format);
                if (QByteArray(format) == "tif")
                    writer.setCompression(1);
                if (QByteArray(format) == "jpg")
                    writer.setQuality(85);
                if (!writer.write(page))
                    std::fprintf(stderr, "%s\n", qPrintable(writer.errorString()));
            }
        });
    }
    QString Path(const char* format, int number) const
    {
        return m_dir.filePath(QString("Seite%1.%2").arg(number, 2, 10, QChar('0')).arg(format));
    }
    QStringList All(const char* format) const
    {
        QStringList paths;
        for (int number = 0; number < kPages; ++number)
            paths << Path(format, number);
        return paths;
    }
    QString Output(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

Pages& ThePages()
{
    static Pages pages;
    return pages;
}

qint64 SizeOf(const QStringList& files)
{
    qint64 size = 0;
    for (const QString& file : files)
        size += QFileInfo(file).size();
    return size;
}

void RunImg2pdf(const QStringList& images, const QString& pdf)
{
    ProcessRequest request;
    request.program = "img2pdf";
    request.arguments = images;
    request.arguments << "-o" << pdf;
    const ProcessResult result = RunProcess(request);
    if (!result.started || result.exitCode != 0)
        throw std::runtime_error("img2pdf failed: " + result.error.toStdString());
}

void BM_WriterPerPage(benchmark::State& state, const char* format)
{
    Pages& pages = ThePages();
    QStringList outputs;
    for (auto _ : state) {
        outputs.clear();
        for (int number = 0; number < kPages; ++number) {
            const QString pdf = pages.Output(QString("writer-%1-%2.pdf").arg(format).arg(number));
            if (!WriteImageFileAsPdf(pages.Path(format, number), pdf))
                state.SkipWithError("writer failed");
            outputs << pdf;
        }
    }
    state.counters["MB"] = double(SizeOf(outputs)) / 1e6;
}

void BM_WriterAllInOne(benchmark::State& state, const char* format)
{
    Pages& pages = ThePages();
    const QString pdf = pages.Output(QString("writer-%1-alle.pdf").arg(format));
    for (auto _ : state) {
        std::vector<PdfImagePage> loaded;
        if (!LoadImagesForPdf(pages.All(format), loaded) || !WriteImagesToPdf(pdf, loaded))
            state.SkipWithError("writer failed");
    }
    state.counters["MB"] = double(QFileInfo(pdf).size()) / 1e6;
}

void BM_Img2pdfPerPage(benchmark::State& state, const char* format)
{
    Pages& pages = ThePages();
    QStringList outputs;
    for (auto _ : state) {
        outputs.clear();
        for (int number = 0; number < kPages; ++number) {
            const QString pdf = pages.Output(QString("img2pdf-%1-%2.pdf").arg(format).arg(number));
            RunImg2pdf({pages.Path(format, number)}, pdf);
            outputs << pdf;
        }
    }
    state.counters["MB"] = double(SizeOf(outputs)) / 1e6;
}

void BM_Img2pdfAllInOne(benchmark::State& state, const char* format)
{
    Pages& pages = ThePages();
    const QString pdf = pages.Output(QString("img2pdf-%1-alle.pdf").arg(format));
    for (auto _ : state)
        RunImg2pdf(pages.All(format), pdf);
    state.counters["MB"] = double(QFileInfo(pdf).size()) / 1e6;
}

// Keeps the real time of each run by name for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatios() const
    {
        std::printf("\nSpeed img2pdf / writer (1.0 or more: the writer is at least as fast)\n");
        for (const char* format : kFormats) {
            for (const char* form : {"PerPage", "AllInOne"}) {
                const std::string suffix = std::string(form) + "/" + format + "/iterations:2/real_time";
                const auto writer = m_times.find("BM_Writer" + suffix);
                const auto img2pdf = m_times.find("BM_Img2pdf" + suffix);
                if (writer == m_times.end() || img2pdf == m_times.end() || writer->second <= 0)
                    continue;
                std::printf("  %-4s %-9s writer %8.1f ms  img2pdf %8.1f ms  ratio %.2fx\n", format, form,
                            writer->second, img2pdf->second, img2pdf->second / writer->second);
            }
        }
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    UseClassicNumberFormat();
    if (QStandardPaths::findExecutable("img2pdf").isEmpty()) {
        std::fprintf(stderr, "img2pdf fehlt: scripts/setup.sh installiert es.\n");
        return 1;
    }
    using Function = void (*)(benchmark::State&, const char*);
    const std::pair<const char*, Function> benchmarks[] = {{"BM_WriterPerPage/", BM_WriterPerPage},
                                                           {"BM_Img2pdfPerPage/", BM_Img2pdfPerPage},
                                                           {"BM_WriterAllInOne/", BM_WriterAllInOne},
                                                           {"BM_Img2pdfAllInOne/", BM_Img2pdfAllInOne}};
    for (const char* format : kFormats) {
        for (const auto& [name, function] : benchmarks) {
            benchmark::RegisterBenchmark((std::string(name) + format).c_str(), function, format)
                ->Iterations(2)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    ThePages();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
