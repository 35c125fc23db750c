// Text recognition of 16 scanned pages (300 dpi): through the recognition queue, against tesseract run
// directly, one program per core with one OpenMP thread, over the same pages. The queue is what a
// stored scan starts (the recognition program found from the settings, run through env and nice with
// the settings' parameters, its text renamed into place); the time runs until every page has its
// text. The two sides run in turns after one warm-up; the medians, the pages per second and the median
// of the pairwise ratios are printed.

#include "capture/OcrJobQueue.h"
#include "platform/ClassicNumbers.h"

#include <QDeadlineTimer>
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

#include "BenchRuns.h"
#include "BenchTimings.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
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
        // Never destroyed: a Qt application torn down among the exit handlers crashes in its thread clean-up.
        new QGuiApplication(argc, argv);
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

// The pages queued as a stored scan queues them, until every page has its text.
double SecondsOfQueue(const Pages& pages)
{
    RemoveTexts(pages);
    return SecondsOf([&pages] {
        for (const QString& page : pages.paths)
            QueueOcrJob(page, page, false, nullptr);
        // A recognition that fails leaves no text: the wait ends after the queue's own time limit.
        QDeadlineTimer deadline(ocrTimeLimitMs);
        for (const QString& page : pages.paths) {
            while (!QFile::exists(TextOf(page)) && !deadline.hasExpired())
                QThread::msleep(2);
            if (!QFile::exists(TextOf(page)))
                std::fprintf(stderr, "the queue left %s without its text\n", qPrintable(page));
        }
    });
}

double SecondsOfTesseractPerCore(const Pages& pages, const QString& tesseract)
{
    RemoveTexts(pages);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("OMP_THREAD_LIMIT", "1");
    const int programs = std::max(1, QThread::idealThreadCount());
    return SecondsOf([&] {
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
        for (const QString& page : pages.paths) {
            if (!QFile::exists(TextOf(page)))
                std::fprintf(stderr, "tesseract left %s without its text\n", qPrintable(page));
        }
    });
}

constexpr int kRounds = 5;
constexpr const char* kRow =
    "recognition of 16 scanned pages through the recognition queue / tesseract run directly, one per core";

} // namespace

int main()
{
    const Pages& pages = TestPages();
    const QString tesseract = QStandardPaths::findExecutable("tesseract");
    if (tesseract.isEmpty()) {
        std::printf("goal %s: tesseract fehlt, nichts gemessen (limit 1.20x) not met\n", kRow);
        return 0;
    }
    const AlternatedTimes times = Alternate(
        kRounds, [&] { return SecondsOfTesseractPerCore(pages, tesseract); },
        [&pages] { return SecondsOfQueue(pages); });
    PrintSides("Erkennungswarteschlange", "tesseract je Kern", times.MedianB(), times.MedianA(),
               times.A.size());
    std::printf("Seiten je Sekunde: Warteschlange %.2f, tesseract je Kern %.2f\n",
                pageCount / times.MedianB(), pageCount / times.MedianA());
    PrintGoal(kRow, times.MedianRatioBOverA(), 1.2, false);
    // The workers end on their own once their last text is in place; the queue they leave must outlive them.
    QThread::msleep(500);
    return 0;
}
