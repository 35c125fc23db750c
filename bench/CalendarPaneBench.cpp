// The calendar pane's collection over 100,000 dated documents, each with a receipt date on another
// day: the walk with CTerminSpider into the pane's day map, against a counting walk (CspCountDocuments)
// over the same documents, the two in turns after one warm-up; the medians and the median of the
// pairwise ratios are printed.

#include "documents/CDokumentendatei.h"
#include "options/COptions.h"
#include "panes/CTerminkalender.h"
#include "platform/ClassicNumbers.h"
#include "platform/LocalClock.h"
#include "tree/TreeVisitors.h"

#include <QApplication>

#include "BenchApplication.h"
#include "BenchRuns.h"
#include "BenchTimings.h"

#include <cstdio>

namespace {

constexpr int kDocuments = 100000;

class BenchFolder : public CTreeEntry
{
public:
    ~BenchFolder() override
    {
        for (CObject* child : m_Documents)
            delete child;
    }
    void Walk(CSpider* visitor)
    {
        for (CObject* child : m_Documents)
            static_cast<CDokumentendatei*>(child)->Accept(visitor);
    }

    CObArray m_Documents;
};

QApplication& Application()
{
    return BenchApplication("bench_CalendarPaneBench");
}

// The documents lie in the calendar's window around the held clock.
struct Project
{
    Project()
    {
        for (int index = 0; index < kDocuments; ++index) {
            auto* document = new CDokumentendatei;
            document->SetBezeichnungText(QString("dok%1").arg(index, 6, 10, QChar('0')));
            document->SetDatumsangabe(1);
            document->SetDatum(COleDateTime(2024, 1 + index % 12, 1 + index % 28, 10, 0, 0));
            document->SetZeit(index % 3 ? "10:00" : "08:30");
            document->SetEingangsdatumsangabe(1);
            document->SetEingangsdatum(COleDateTime(2024, 1 + index % 12, 2 + index % 27, 0, 0, 0));
            folder.AdoptChild(std::unique_ptr<CTreeEntry>(document), &folder.m_Documents);
        }
    }
    BenchFolder folder;
};

Project& TheProject()
{
    static Project project;
    return project;
}

constexpr int kRounds = 9;

} // namespace

int main()
{
    Application();
    FixedLocalClock clock(QDateTime(QDate(2024, 6, 12), QTime(10, 0)));
    theOptions.Eingangsdatum_im_Kalender_anzeigen = 1;
    theOptions.Scandatum_im_Kalender_anzeigen = 0;
    Project& project = TheProject();
    CTerminkalender pane;
    const auto collect = [&] {
        return SecondsOf([&] {
            pane.ResetCalendar();
            CTerminSpider visitor;
            visitor.m_AddEntry = [&pane](const COleDateTime& date, const CString& time, const CString& status,
                                         CTreeEntry* entry, int done) {
                pane.AddCalendarEntry(date, time, status, entry, done);
            };
            project.folder.Walk(&visitor);
        });
    };
    const auto count = [&] {
        return SecondsOf([&] {
            CspCountDocuments visitor;
            project.folder.Walk(&visitor);
            if (visitor.GetCount() != kDocuments)
                std::fprintf(stderr, "the counting walk met %d documents\n", visitor.GetCount());
        });
    };
    const AlternatedTimes times = Alternate(kRounds, count, collect);
    if (pane.GetDayCount() == 0)
        std::fprintf(stderr, "the calendar collected no day\n");
    PrintSides("Kalender sammeln", "Zaehlgang", times.MedianB(), times.MedianA(), times.A.size());
    std::printf("Kalender sammeln / Zaehlgang: %.2fx (Median der Paare)\n", times.MedianRatioBOverA());
    return 0;
}
