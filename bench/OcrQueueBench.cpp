// Text recognition of 16 scanned pages (300 dpi): through the recognition queue, against tesseract run
// directly, one program per core with one OpenMP thread, over the same pages. The queue is what a
// stored scan starts (the recognition program found from the settings, run through env and nice with
// the settings' parameters, its text renamed into place); the time runs until every page has its
// text. Each timed run of the queue is the first run of a fresh process; the two sides alternate which
// goes first after one warm-up of the machine. The CPU time of either side is that of its recognition
// programs as the system counted them at their end, and on the queue's side that of its own process
// besides. Printed are the median wall and CPU times, the pages per second and the medians of the
// pairwise ratios, the goal being the queue within 1.2 times the direct runs in wall and in CPU time.

#include "capture/OcrJobQueue.h"
#include "platform/ClassicNumbers.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "BenchTimings.h"

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int pageCount = 16;

QString PagePath(const QString& folder, int index)
{
    return folder + QString("/seite%1.png").arg(index, 2, 10, QChar('0'));
}

QStringList PagePaths(const QString& folder)
{
    QStringList paths;
    for (int index = 0; index < pageCount; ++index)
        paths.append(PagePath(folder, index));
    return paths;
}

// The pages: A4 width at 300 dpi, a letter's worth of German lines.
void DrawPages(const QString& folder)
{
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
        if (!image.save(PagePath(folder, index)))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(PagePath(folder, index)));
    }
}

QString TextOf(const QString& page)
{
    return page.left(page.size() - 4) + ".txt";
}

void RemoveTexts(const QStringList& pages)
{
    for (const QString& page : pages)
        QFile::remove(TextOf(page));
}

void CheckTexts(const QStringList& pages, const char* side)
{
    for (const QString& page : pages) {
        if (!QFile::exists(TextOf(page)))
            std::fprintf(stderr, "%s left %s without its text\n", side, qPrintable(page));
    }
}

// The CPU seconds of the children of this process that have ended and been waited for.
double EndedChildrenCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The pages queued as a stored scan queues them, until every page has its text. The queue's workers
// wait for each program before they rename its text into place, so that every program of the run is
// counted by then.
Cost CostOfQueue(const QStringList& pages)
{
    const double children = EndedChildrenCpuSeconds();
    Cost cost = CostOf([&pages] {
        for (const QString& page : pages)
            QueueOcrJob(page, page, false, nullptr);
        // A recognition that fails leaves no text: the wait ends after the queue's own time limit.
        QDeadlineTimer deadline(ocrTimeLimitMs);
        for (const QString& page : pages) {
            while (!QFile::exists(TextOf(page)) && !deadline.hasExpired())
                QThread::msleep(2);
        }
    });
    cost.cpu += EndedChildrenCpuSeconds() - children;
    CheckTexts(pages, "the queue");
    return cost;
}

// tesseract on every page, one program at a time on each core, with one OpenMP thread each.
Cost CostOfTesseractPerCore(const QStringList& pages, const std::string& tesseract)
{
    RemoveTexts(pages);
    const int programs = std::max(1, QThread::idealThreadCount());
    std::mutex mutex;
    double cpu = 0;
    const auto start = std::chrono::steady_clock::now();
    std::atomic<int> next{0};
    std::vector<std::thread> threads;
    for (int index = 0; index < programs; ++index) {
        threads.emplace_back([&] {
            for (int page = next++; page < pageCount; page = next++) {
                const QString path = pages[page];
                const Cost cost = CostOfProgram({"env", "OMP_THREAD_LIMIT=1", tesseract, path.toStdString(),
                                                 path.left(path.size() - 4).toStdString(), "-l", "deu"});
                const std::lock_guard lock(mutex);
                cpu += cost.cpu;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    CheckTexts(pages, "tesseract");
    return {wall, cpu};
}

// The child's one run, the first of its process: "queue FOLDER".
int RunFresh(const std::vector<std::string>& arguments)
{
    if (arguments.size() != 2 || arguments[0] != "queue")
        return 2;
    ReportFreshCost(CostOfQueue(PagePaths(QString::fromStdString(arguments[1]))));
    // The workers end on their own once their last text is in place; the process does not wait for them.
    std::fflush(stdout);
    std::_Exit(0);
}

constexpr int kRounds = 5;
constexpr const char* kRow =
    "recognition of 16 scanned pages through the recognition queue / tesseract run directly, one per core";

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenPlatformByDefault();
    QGuiApplication application(argc, argv);
    UseClassicNumberFormat();
    if (const std::vector<std::string> fresh = FreshArguments(argc, argv); !fresh.empty())
        return RunFresh(fresh);
    const QString tesseract = QStandardPaths::findExecutable("tesseract");
    if (tesseract.isEmpty()) {
        std::printf("goal %s (wall): tesseract fehlt, nichts gemessen (limit 1.20x) not met\n", kRow);
        std::printf("goal %s (CPU): tesseract fehlt, nichts gemessen (limit 1.20x) not met\n", kRow);
        return 0;
    }
    const QTemporaryDir folder(QDir::tempPath() + "/velk-ocr-queue-bench-XXXXXX");
    DrawPages(folder.path());
    const QStringList pages = PagePaths(folder.path());
    const std::string tesseractPath = tesseract.toStdString();
    const AlternatedCosts costs = AlternateCosts(
        kRounds, [&] { return CostOfTesseractPerCore(pages, tesseractPath); },
        [&] {
            RemoveTexts(pages);
            return CostOfFreshRun({"queue", folder.path().toStdString()});
        });
    PrintCostGoals(kRow, "Erkennungswarteschlange", "tesseract je Kern", costs, 1.2, 1.2);
    std::printf("Seiten je Sekunde: Warteschlange %.2f, tesseract je Kern %.2f\n",
                pageCount / costs.MedianWall(costs.B), pageCount / costs.MedianWall(costs.A));
    return 0;
}
