// Reading a delimited text whose first record leaves a double quote open: every following line is
// joined to that record. It should cost about as much as reading the same lines as records of their
// own. The two reads run in turns after one warm-up; the medians and the median of the pairwise ratios
// are printed.

#include "platform/CArchive.h"
#include "platform/CMemFile.h"
#include "text/SplitText.h"

#include "BenchRuns.h"
#include "BenchTimings.h"

#include <cstdio>

namespace {

constexpr int LineCount = 50000;

// The lines as the archive's string form stores them, each ended by CR LF; with openQuote the first
// line opens a quote that no later line closes.
QByteArray CsvBytes(bool openQuote)
{
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    archive.WriteString(openQuote ? CString("Kopf;\"offen\r\n") : CString("Kopf;offen\r\n"));
    for (int i = 0; i < LineCount; ++i)
        archive.WriteString("Name;Wert;" + QString::number(i) + "\r\n");
    archive.Close();
    return file.Detach();
}

int ReadAll(const QByteArray& bytes)
{
    CMemFile file(bytes);
    CArchive archive(&file, CArchive::load);
    int records = 0;
    CString record;
    while (ReadCsvLine(archive, record))
        ++records;
    return records;
}

double SecondsToReadAll(const QByteArray& bytes)
{
    return SecondsOf([&bytes] { (void)ReadAll(bytes); });
}

constexpr int kRounds = 21;

} // namespace

int main()
{
    const QByteArray quoted = CsvBytes(true);
    const QByteArray plain = CsvBytes(false);
    const AlternatedTimes times = Alternate(
        kRounds, [&plain] { return SecondsToReadAll(plain); },
        [&quoted] { return SecondsToReadAll(quoted); });
    PrintSides("Nach offenem Anfuehrungszeichen", "ohne", times.MedianB(), times.MedianA(), times.A.size());
    std::printf("Offenes Anfuehrungszeichen / ohne: %.2fx (Median der Paare)\n", times.MedianRatioBOverA());
    return 0;
}
