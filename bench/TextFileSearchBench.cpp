// The full-text test of the search on one large UTF-8 side file with CR LF line ends: with a word of
// ASCII letters and with a word with an umlaut (both looked for in the file's bytes), and with a word
// across a line end (looked for in the decoded text). None of the words is in the file, so each search
// reads all of it. The word with the umlaut should cost at most twice the ASCII one. Wall and CPU seconds
// of each run are printed, then the strict UTF-8 decoding of 8 MiB of German and of ASCII text beside
// Qt's decoder.
//
//   bench_TextFileSearchBench [MiB of the file, 2048 unless given] [runs of each, 3 unless given]
// The file is written to a temporary folder below the system's temporary folder and removed at the end.

#include "documents/ContainsAllWords.h"
#include "documents/TextFileContainsAllWords.h"
#include "platform/Utf8Codec.h"

#include "BenchRuns.h"
#include "BenchTimings.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Lines of a letter as the text recognition leaves it, at least the given size.
QByteArray GermanText(qsizetype size)
{
    const QByteArray line =
        QString::fromUtf8("Sehr geehrte Damen und Herren, für die Überweisung vom 3. März über "
                          "1.234,56 € danken wir Ihnen. Größe: 12 Stück, Straße 7\r\n")
            .toUtf8();
    QByteArray piece;
    while (piece.size() < size)
        piece += line;
    return piece;
}

QByteArray AsciiText(qsizetype size)
{
    const QByteArray line(
        "Sehr geehrte Damen und Herren, fuer die Ueberweisung vom 3. Maerz danken wir Ihnen.\r\n");
    QByteArray piece;
    while (piece.size() < size)
        piece += line;
    return piece;
}

bool WriteFile(const QString& path, qint64 mebibytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray piece = GermanText(4 << 20);
    const qint64 size = mebibytes << 20;
    for (qint64 written = 0; written < size;) {
        const qint64 count = std::min<qint64>(piece.size(), size - written);
        if (file.write(piece.constData(), count) != count)
            return false;
        written += count;
    }
    return file.flush();
}

struct Times
{
    double wall = 0;
    double cpu = 0;
};

Times SearchOnce(const CString& path, const CStringArray& words)
{
    const double cpuStart = CpuSeconds();
    bool found = false;
    const double wall = SecondsOf([&] { found = TextFileContainsAllWords(path, words); });
    const Times times{wall, CpuSeconds() - cpuStart};
    if (found)
        std::fprintf(stderr, "the word is in the file after all\n");
    return times;
}

void PrintDecoding(const char* what, const QByteArray& bytes, int rounds)
{
    const AlternatedTimes times = Alternate(
        rounds,
        [&] {
            return SecondsOf([&] {
                if (!DecodeUtf8Strict(bytes))
                    std::fprintf(stderr, "not UTF-8\n");
            });
        },
        [&] {
            return SecondsOf([&] {
                QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
                const QString text = decoder.decode(bytes);
                if (decoder.hasError() || text.isEmpty())
                    std::fprintf(stderr, "not UTF-8\n");
            });
        });
    PrintSides(what, "QStringDecoder", times.MedianA(), times.MedianB(), times.A.size());
}

} // namespace

int main(int argc, char** argv)
{
    const qint64 mebibytes = argc > 1 ? std::atoll(argv[1]) : 2048;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
    QTemporaryDir dir;
    if (!dir.isValid() || !WriteFile(dir.filePath("gross.txt"), mebibytes)) {
        std::fprintf(stderr, "Die Datei in %s kann nicht geschrieben werden.\n", qPrintable(dir.path()));
        return 1;
    }
    const CString path(dir.filePath("gross.txt"));
    const CStringArray asciiWord{UpperCaseAToZ(CString("Zahlungsfrist"))};
    const CStringArray umlautWord{UpperCaseAToZ(CString(QString::fromUtf8("Überweisungsfrist")))};
    // The file is read once before, so that both words find it in the page cache.
    SearchOnce(path, asciiWord);
    // A word across a line end is looked for in the decoded text, its line ends rewritten.
    const CStringArray lineEndWord{UpperCaseAToZ(CString(QString::fromUtf8("Straße 7\nÜberweisungsfrist")))};
    std::vector<double> asciiWall, asciiCpu, umlautWall, umlautCpu, lineEndWall, lineEndCpu;
    for (int run = 0; run < runs; ++run) {
        const Times ascii = SearchOnce(path, asciiWord);
        const Times umlaut = SearchOnce(path, umlautWord);
        const Times lineEnd = SearchOnce(path, lineEndWord);
        asciiWall.push_back(ascii.wall);
        asciiCpu.push_back(ascii.cpu);
        umlautWall.push_back(umlaut.wall);
        umlautCpu.push_back(umlaut.cpu);
        lineEndWall.push_back(lineEnd.wall);
        lineEndCpu.push_back(lineEnd.cpu);
        std::printf(
            "run %d: ASCII word %.2f s wall %.2f s CPU, umlaut word %.2f s wall %.2f s CPU, word across a "
            "line end %.2f s wall %.2f s CPU\n",
            run + 1, ascii.wall, ascii.cpu, umlaut.wall, umlaut.cpu, lineEnd.wall, lineEnd.cpu);
        std::fflush(stdout);
    }
    std::printf(
        "%lld MiB, medians of %d runs: ASCII word %.2f s wall %.2f s CPU (%.0f MB/s), umlaut word %.2f s "
        "wall %.2f s CPU (%.0f MB/s)\n",
        static_cast<long long>(mebibytes), runs, Median(asciiWall), Median(asciiCpu),
        static_cast<double>(mebibytes << 20) / Median(asciiWall) / 1e6, Median(umlautWall), Median(umlautCpu),
        static_cast<double>(mebibytes << 20) / Median(umlautWall) / 1e6);
    std::printf("word across a line end: %.2f s wall %.2f s CPU (%.0f MB/s)\n", Median(lineEndWall),
                Median(lineEndCpu), static_cast<double>(mebibytes << 20) / Median(lineEndWall) / 1e6);
    PrintGoal("umlaut word / ASCII word (wall)", Median(umlautWall) / Median(asciiWall), 2.0, false);

    const QByteArray german = GermanText(8 << 20);
    const QByteArray ascii = AsciiText(8 << 20);
    PrintDecoding("DecodeUtf8Strict, deutsch", german, 21);
    PrintDecoding("DecodeUtf8Strict, ASCII", ascii, 21);
    PrintPeakMemory();
    return 0;
}
