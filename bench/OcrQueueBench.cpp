// Text recognition of 16 scanned pages (300 dpi): through the recognition queue, against tesseract run
// directly, one program per core with one OpenMP thread, over the same pages in the same run. Both
// report pages per second.

#include "capture/OcrJobQueue.h"
#include "platform/ClassicNumbers.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <benchmark/benchmark.h>
#include <thread>
#include <vector>

namespace {

constexpr int pageCount = 16;

struct Pages
{
    QTemporaryDir folder;
    QStringList paths;
};

// The pages, drawn once: A4 width at 300 dpi, a letter's worth of German lines.
const Pages& TestPages()
{
    static Pages* pages = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "bench_OcrQueueBench";
        static char* argv[] = {name, nullptr};
        static QGuiApplication application(argc, argv);
        UseClassicNumberFormat();
        auto* made = new Pages;
        for (int index = 0; index < pageCount; ++index) {
            QImage image(2480, 1200, QImage::Format_Grayscale8);
            image.fill(Qt::white);
            image.setDotsPerMeterX(11811);
            image.setDotsPerMeterY(11811);
            QPainter painter(&image);
            QFont font("DejaVu Sans");
            font.setPixelSize(42);
            painter.setFont(font);
            const QStringList lines{QString("Rechnung Nr. %1 über Straßenbauarbeiten").arg(4711 + index),
                                    "Sehr geehrte Damen und Herren, für die Größe der Fläche",
                                    "berechnen wir zwölf Euro je Quadratmeter zuzüglich Umsatzsteuer.",
                                    "Bitte überweisen Sie den Betrag innerhalb von vierzehn Tagen.",
                                    "Mit freundlichen Grüßen, Ihre Müller Bau GmbH, Hauptstraße 5"};
            for (int line = 0; line < lines.size(); ++line)
                painter.drawText(QPoint(150, 200 + 180 * line), lines[line]);
            painter.end();
            const QString path = made->folder.filePath(QString("seite%1.png").arg(index, 2, 10, QChar('0')));
            image.save(path);
            made->paths.append(path);
        }
        return made;
    }();
    return *pages;
}

QString TextOf(const QString& page)
{
    return page.left(page.size() - 4) + ".txt";
}

void RemoveTexts(const Pages& pages)
{
    for (const QString& page : pages.paths)
        QFile::remove(TextOf(page));
}

void SetPagesPerSecond(benchmark::State& state)
{
    state.counters["pages_per_second"] =
        benchmark::Counter(static_cast<double>(pageCount) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

void BM_RecognitionQueue(benchmark::State& state)
{
    const Pages& pages = TestPages();
    for (auto _ : state) {
        state.PauseTiming();
        RemoveTexts(pages);
        state.ResumeTiming();
        for (const QString& page : pages.paths)
            QueueOcrJob(page, page, false, nullptr);
        for (const QString& page : pages.paths) {
            while (!QFile::exists(TextOf(page)))
                QThread::msleep(2);
        }
    }
    SetPagesPerSecond(state);
}

void BM_TesseractDirectlyPerCore(benchmark::State& state)
{
    const Pages& pages = TestPages();
    const QString tesseract = QStandardPaths::findExecutable("tesseract");
    if (tesseract.isEmpty()) {
        state.SkipWithError("tesseract fehlt");
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("OMP_THREAD_LIMIT", "1");
    const int programs = std::max(1, QThread::idealThreadCount());
    for (auto _ : state) {
        state.PauseTiming();
        RemoveTexts(pages);
        state.ResumeTiming();
        std::atomic<int> next{0};
        std::vector<std::thread> threads;
        for (int index = 0; index < programs; ++index) {
            threads.emplace_back([&] {
                for (int page = next++; page < pageCount; page = next++) {
                    QProcess process;
                    process.setProcessEnvironment(environment);
                    const QString path = pages.paths[page];
                    process.start(tesseract, {path, path.left(path.size() - 4), "-l", "deu"});
                    process.waitForFinished(-1);
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
    }
    SetPagesPerSecond(state);
}

} // namespace

BENCHMARK(BM_RecognitionQueue)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_TesseractDirectlyPerCore)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
