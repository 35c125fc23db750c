// The image-to-PDF writer against img2pdf's own library in one Python process, on the same scanned
// pages in the same run: 16 A4 pages at 300 dpi saved as PNG, gray and in colour. Two roads are timed
// as the program takes them: one PDF per page (WriteImageFileAsPdf, the road of the scan store, "Als
// PDF speichern" and the binder mail) and one PDF of all pages (LoadImagesForPdf and WriteImagesToPdf).
// The sides run in turns, quiet and with every core kept busy by other processes; the wall and CPU
// times, the peak memory of both and the goal lines are printed.
//
// bench_ImagesToPdfBench [rounds]     (default 5)

#include "BenchTimings.h"
#include "documents/ImagePdfWriter.h"
#include "documents/ParallelDeflate.h"
#include "platform/ClassicNumbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

// Draws the test pages into a temporary folder, then has the writer and a long-lived Python
// process convert the same files in turns, first on a quiet machine and then under load. Each side
// reads its own clocks around the conversion, and Compare collects the times round by round so
// that ratios are formed between neighbouring runs. Peak memory is measured separately in fresh
// processes, for which the program starts itself with kConvertAll and main takes a short path. The
// goal lines at the end use the gray pages only.
constexpr int kPages = 16;
constexpr int kWidth = 2480;
constexpr int kHeight = 3508;
constexpr int kDpi = 300;
constexpr const char* kConvertAll = "--convert-all";

// img2pdf's library answering requests on its standard input: "perpage" writes one PDF per image,
// "all" one PDF of all images, "none" nothing; each answer is the wall and CPU seconds and the peak
// memory in KiB.
const char* const kPeerScript = R"(
import sys, time, img2pdf
for line in sys.stdin:
    command, output, *images = line.rstrip("\n").split("\t")
    wall, cpu = time.perf_counter(), time.process_time()
    if command == "perpage":
        for number, image in enumerate(images):
            with open(output + "-%d.pdf" % number, "wb") as pdf:
                pdf.write(img2pdf.convert(image))
    elif command == "all":
        with open(output, "wb") as pdf:
            pdf.write(img2pdf.convert(images))
    peak = [line.split()[1] for line in open("/proc/self/status") if line.startswith("VmHWM:")][0]
    print(time.perf_counter() - wall, time.process_time() - cpu, peak, flush=True)
)";

// Draws one invoice-like page. The number goes into the invoice number and the amounts, so no two
// pages of a kind are identical.
QImage DrawPage(int number, bool gray)
{
    QImage page(kWidth, kHeight, gray ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    // Qt stores the resolution in dots per metre: 300 / 0.0254 is 11811.02, rounded to 11811.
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
        // The baselines run from 760 to 760 + 59 * 44 = 3356, inside the 3508 rows. The day stays
        // between 1 and 28, so every date exists in March.
        painter.drawText(220, 760 + line * 44,
                         QString("Position %1: Leistung vom %2.03.2026, Betrag %3,00 EUR")
                             .arg(line + 1)
                             .arg(line % 28 + 1)
                             .arg(17 * line + number));
    }
    painter.drawRect(200, 3200, 2080, 120);
    return page;
}

// The peak memory of this program since it started: the resource usage of a process also counts the
// process it was forked from, the kernel's high-water mark of its memory does not.
long PeakOfThisProgramKiB()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // A line such as "VmHWM:   51200 kB" loses its six-character label and the padding, and
        // the first word left is 51200.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// User plus system time of the whole process, including all its threads, so work the writer
// spreads over several cores is counted in full. Child processes are not included.
double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct RunTimes
{
    double wall = 0;
    double cpu = 0;
};

// Keeps one Python process for all timed runs. The script starts its clocks after it has read a
// request, so starting the interpreter and importing the library are not part of any time.
class Peer
{
public:
    Peer()
    {
        // The Python that carries img2pdf is the one its own command starts with.
        const QString command = QStandardPaths::findExecutable("img2pdf");
        QFile script(command);
        if (command.isEmpty() || !script.open(QIODevice::ReadOnly))
            throw std::runtime_error("img2pdf fehlt: scripts/setup.sh installiert es.");
        // The first line of the command names its interpreter: "#!/usr/bin/python3" without its
        // first two characters gives the path, and anything after a space is dropped.
        m_python = QString::fromUtf8(script.readLine()).mid(2).trimmed().split(' ').first();
        m_process.start(m_python, {"-c", kPeerScript});
        if (!m_process.waitForStarted())
            throw std::runtime_error("Python für img2pdf startet nicht");
    }
    ~Peer()
    {
        // End of input ends the script's loop over its standard input, and only then can the wait
        // return.
        m_process.closeWriteChannel();
        m_process.waitForFinished();
    }
    const QString& Python() const { return m_python; }
    RunTimes Run(const char* command, const QString& output, const QStringList& images,
                 long* peakKiB = nullptr)
    {
        // One request is one line with tabs between its fields, so neither the output nor an image
        // path may contain a tab or a line break.
        m_process.write(QString("%1\t%2\t%3\n").arg(command, output, images.join('\t')).toUtf8());
        // Output can arrive in pieces, so this waits until a whole line is there. The 120 seconds
        // apply to each wait, and what Python wrote to its error output goes into the exception.
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(120000))
                throw std::runtime_error("img2pdf antwortet nicht: " +
                                         m_process.readAllStandardError().toStdString());
        }
        // The answer is wall seconds, CPU seconds and peak KiB, separated by spaces; value() turns
        // a missing field into an empty string and thus into 0.
        const QStringList answer = QString::fromUtf8(m_process.readLine()).split(' ');
        if (peakKiB)
            *peakKiB = answer.value(2).toLong();
        return {answer.value(0).toDouble(), answer.value(1).toDouble()};
    }

private:
    QString m_python;
    QProcess m_process;
};

// Every core kept busy by as many other processes, for the runs "with the machine loaded".
class MachineLoad
{
public:
    MachineLoad()
    {
        // hardware_concurrency may return 0 when the count is unknown; one process is started even
        // then.
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned core = 0; core < cores; ++core) {
            const pid_t child = fork();
            if (child == 0) {
                // The child must never leave this loop, or it would carry on as a second copy of
                // the benchmark. The empty asm statement keeps the compiler from treating the
                // endless loop as having no effect.
                for (;;)
                    asm volatile("");
            }
            // A failed fork returns -1 and must not be stored, because kill with -1 signals every
            // process the user may signal.
            if (child > 0)
                m_children.push_back(child);
        }
    }
    ~MachineLoad()
    {
        for (pid_t child : m_children) {
            kill(child, SIGKILL);
            // Collecting each killed child leaves no zombie behind and makes sure the load is gone
            // before the destructor returns.
            waitpid(child, nullptr, 0);
        }
    }

private:
    std::vector<pid_t> m_children;
};

// The counterpart of the script's "perpage" command, with the same numbering of the output files.
// Both clocks are read in this process, and a page that fails throws, so an incomplete run never
// enters the medians.
RunTimes WriterPerPage(const QStringList& images, const QString& output)
{
    const auto wall = std::chrono::steady_clock::now();
    const double cpu = CpuSeconds();
    for (int number = 0; number < images.size(); ++number) {
        if (!WriteImageFileAsPdf(images[number], QString("%1-%2.pdf").arg(output).arg(number)))
            throw std::runtime_error("writer failed");
    }
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count(),
            CpuSeconds() - cpu};
}

bool WriterAllInOne(const QStringList& images, const QString& output)
{
    // All pages are loaded before the PDF is written, so their loaded form is held in memory
    // together. If loading fails, nothing is written.
    std::vector<PdfImagePage> pages;
    return LoadImagesForPdf(images, pages) && WriteImagesToPdf(output, pages);
}

RunTimes TimedWriterAllInOne(const QStringList& images, const QString& output)
{
    const auto wall = std::chrono::steady_clock::now();
    const double cpu = CpuSeconds();
    if (!WriterAllInOne(images, output))
        throw std::runtime_error("writer failed");
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count(),
            CpuSeconds() - cpu};
}

// The peak memory of a fresh process of this program making the one PDF, less that of one making none.
long WriterPeakKiB(const QString& self, const QString& output, const QStringList& images)
{
    auto peak = [&](const QStringList& files) {
        QProcess child;
        // Runs main's short path in a new process, since a high-water mark never falls and this
        // process already carries the earlier runs.
        child.start(self, QStringList{kConvertAll, output} + files);
        if (!child.waitForFinished(300000) || child.exitCode() != 0)
            std::fprintf(stderr, "writer process: %s %s\n", qPrintable(child.errorString()),
                         child.readAllStandardError().constData());
        return QString::fromUtf8(child.readAllStandardOutput()).trimmed().toLong();
    };
    // The run without images gives the memory the bare program needs. It writes no PDF, so the
    // file from the first run is still there when main asks for its size.
    return peak(images) - peak({});
}

// Uses a new interpreter for each figure instead of the long-lived peer, whose peak already
// includes the timed runs. The "none" request yields the cost of Python with the library imported,
// which is subtracted.
long PeerPeakKiB(const Peer& peer, const QString& output, const QStringList& images)
{
    auto peak = [&](const QStringList& files) {
        QProcess python;
        python.start(peer.Python(), {"-c", kPeerScript});
        python.waitForStarted();
        python.write(
            QString("%1\t%2\t%3\n").arg(files.isEmpty() ? "none" : "all", output, files.join('\t')).toUtf8());
        // With its input closed, the script answers the single request and exits, so the wait
        // below can finish.
        python.closeWriteChannel();
        python.waitForFinished(300000);
        return QString::fromUtf8(python.readAllStandardOutput()).split(' ').value(2).toLong();
    };
    return peak(images) - peak({});
}

// Entries are in round order: the same index in both vectors, and in the other side's, belongs to
// the same round.
struct Side
{
    std::vector<double> wall;
    std::vector<double> cpu;
};

void PrintSide(const char* name, const Side& side)
{
    std::printf("  %-8s wall %8.1f ms   cpu %8.1f ms   (median of %zu)\n", name, Median(side.wall) * 1e3,
                Median(side.cpu) * 1e3, side.wall.size());
}

// Divides round by round and takes the median of the quotients, not the quotient of the medians,
// so a slowdown that hits both sides of a round largely cancels out. For example, 300 ms against
// 150 ms gives 2.00.
double MedianRatio(const std::vector<double>& numerator, const std::vector<double>& denominator)
{
    std::vector<double> ratios;
    for (size_t index = 0; index < numerator.size() && index < denominator.size(); ++index)
        ratios.push_back(numerator[index] / denominator[index]);
    return Median(ratios);
}

struct Comparison
{
    Side writer;
    Side peer;
};

Comparison Compare(int rounds, const std::function<RunTimes()>& writer, const std::function<RunTimes()>& peer)
{
    Comparison comparison;
    // The first call of each side is the warm-up, and its times are dropped.
    writer();
    peer();
    for (int round = 0; round < rounds; ++round) {
        const RunTimes ours = writer();
        comparison.writer.wall.push_back(ours.wall);
        comparison.writer.cpu.push_back(ours.cpu);
        const RunTimes theirs = peer();
        comparison.peer.wall.push_back(theirs.wall);
        comparison.peer.cpu.push_back(theirs.cpu);
    }
    return comparison;
}

} // namespace

int main(int argc, char** argv)
{
    // The path for WriterPeakKiB's children. It comes before the application object is created, so
    // that object's memory is not in the figure. Without images nothing is converted and the
    // baseline is reported.
    if (argc >= 3 && std::strcmp(argv[1], kConvertAll) == 0) {
        QStringList images;
        for (int index = 3; index < argc; ++index)
            images << QString::fromLocal8Bit(argv[index]);
        const bool ok = images.isEmpty() || WriterAllInOne(images, QString::fromLocal8Bit(argv[2]));
        // The parent reads the whole standard output as one number, so nothing else may be printed
        // there on this path.
        std::printf("%ld\n", PeakOfThisProgramKiB());
        return ok ? 0 : 1;
    }
    UseOffscreenPlatformByDefault();
    QGuiApplication application(argc, argv);
    UseClassicNumberFormat();
    // Text that is not a number counts as 0 rounds, and negative values are raised to 0.
    const int rounds = argc > 1 ? std::max(0, std::atoi(argv[1])) : 5;
    try {
        // Created first, so a missing img2pdf ends the program before any page is drawn.
        Peer peer;
        QTemporaryDir dir;
        QStringList gray;
        QStringList colour;
        for (int number = 0; number < kPages; ++number) {
            gray << dir.filePath(QString("grau%1.png").arg(number));
            colour << dir.filePath(QString("farbe%1.png").arg(number));
        }
        // Each call writes only the two files of its own number, and the file names are complete
        // before the calls start, so the calls share nothing they change.
        RunSideBySide(kPages, [&](int number) {
            DrawPage(number, true).save(gray[number]);
            DrawPage(number, false).save(colour[number]);
        });

        std::printf("%d pages A4 at %d dpi as PNG, %d rounds in turns after one warm-up\n", kPages, kDpi,
                    rounds);
        Comparison grayPerPage;
        Comparison grayAllInOne;
        Comparison loadedPerPage;
        Comparison loadedAllInOne;
        for (const bool loaded : {false, true}) {
            // The load lives for one pass of this loop: its processes start before the first
            // comparison and are killed at the end of the pass, so both sides always run under the
            // same conditions.
            std::unique_ptr<MachineLoad> load(loaded ? new MachineLoad : nullptr);
            for (const auto& [name, images] : {std::pair{"gray", gray}, std::pair{"colour", colour}}) {
                // The base name differs by kind and load, and each side adds its own suffix, so no
                // side overwrites the other's PDFs.
                const QString base = dir.filePath(QString("%1-%2").arg(name).arg(loaded));
                const Comparison perPage = Compare(
                    rounds, [&] { return WriterPerPage(images, base + "-writer"); },
                    [&] { return peer.Run("perpage", base + "-img2pdf", images); });
                const Comparison allInOne = Compare(
                    rounds, [&] { return TimedWriterAllInOne(images, base + "-writer-alle.pdf"); },
                    [&] { return peer.Run("all", base + "-img2pdf-alle.pdf", images); });
                std::printf("\n%s, %s, one PDF per page\n", name, loaded ? "machine loaded" : "quiet");
                PrintSide("writer", perPage.writer);
                PrintSide("img2pdf", perPage.peer);
                // img2pdf's time over the writer's, so values above 1 mean the writer is faster.
                std::printf("  speed %.2fx\n", MedianRatio(perPage.peer.wall, perPage.writer.wall));
                std::printf("%s, %s, one PDF of all pages\n", name, loaded ? "machine loaded" : "quiet");
                PrintSide("writer", allInOne.writer);
                PrintSide("img2pdf", allInOne.peer);
                std::printf("  speed %.2fx\n", MedianRatio(allInOne.peer.wall, allInOne.writer.wall));
                if (std::strcmp(name, "gray") == 0) {
                    (loaded ? loadedPerPage : grayPerPage) = perPage;
                    (loaded ? loadedAllInOne : grayAllInOne) = allInOne;
                }
            }
        }

        const QString all = dir.filePath("speicher-alle.pdf");
        const long writerPeak = WriterPeakKiB(QCoreApplication::applicationFilePath(), all, gray);
        const qint64 pdfBytes = QFileInfo(all).size();
        const long peerPeak = PeerPeakKiB(peer, dir.filePath("speicher-img2pdf.pdf"), gray);
        // A gray page takes one byte per pixel: 2480 * 3508 / 1024 is about 8496 KiB, or 8.3 MiB.
        const double decodedPageKiB = double(kWidth) * kHeight / 1024.0;
        // Two decoded pages are about 16992 KiB; with a PDF of 4096 KiB the limit would be about
        // 21088 KiB.
        const double limitKiB = 2 * decodedPageKiB + double(pdfBytes) / 1024.0;
        std::printf(
            "\npeak memory of one 16-page gray PDF: writer %.1f MiB, img2pdf %.1f MiB; one decoded page "
            "%.1f MiB, the PDF %.1f MiB\n\n",
            writerPeak / 1024.0, peerPeak / 1024.0, decodedPageKiB / 1024.0, pdfBytes / 1048576.0);

        PrintGoal("one PDF per scanned page, speed with the machine loaded",
                  MedianRatio(loadedPerPage.peer.wall, loadedPerPage.writer.wall), 1.0, true);
        // Here the writer is the numerator, so smaller is better, unlike in the speed lines. The
        // quiet runs are used.
        PrintGoal("one PDF per scanned page, CPU time of img2pdf's",
                  MedianRatio(grayPerPage.writer.cpu, grayPerPage.peer.cpu), 1.5, false);
        PrintGoal("one 16-page PDF, speed with the machine loaded",
                  MedianRatio(loadedAllInOne.peer.wall, loadedAllInOne.writer.wall), 1.0, true);
        // The peak as a share of the limit: 1.0 means the allowance is used up exactly.
        PrintGoal("one 16-page PDF, peak memory of two decoded pages and the PDF", writerPeak / limitKiB, 1.0,
                  false);
    } catch (const std::exception& error) {
        // By now unwinding has destroyed the load, the peer and the temporary folder, so no busy
        // process outlives a failed run.
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
