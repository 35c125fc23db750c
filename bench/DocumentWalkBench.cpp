// The keyword index pane's rebuild over a folder of 100,000 documents with keywords, as its
// "Aktualisieren" command runs it (the list emptied, the index walk into the pane's keyword map, the
// keyword list filled and sorted), against a counting walk (CspCountDocuments) over the same folder.
// The two run in turns after one warm-up; the medians and the median of the pairwise ratios are
// printed. The full-text search and the calendar walk over such a project are timed as their panes run
// them by the search pane and calendar pane benchmarks.

#include "documents/CDokumentendatei.h"
#include "folders/COrdner.h"
#include "panes/CIndex.h"
#include "panes/CIndexListctrl.h"
#include "platform/ClassicNumbers.h"
#include "tree/TreeVisitors.h"

#include <QApplication>
#include <QDir>

#include "BenchApplication.h"
#include "BenchRuns.h"
#include "BenchTimings.h"

#include <cstdio>

namespace {

constexpr int kDocuments = 100000;
constexpr int kRounds = 7;

QApplication& Application()
{
    return BenchApplication("bench_DocumentWalkBench");
}

// One folder of documents, each with one or two of three keywords.
COrdner& TheFolder()
{
    static COrdner* folder = [] {
        auto* made = new COrdner;
        made->SetPfad("Archiv");
        made->SetBezeichner("Archiv");
        made->SetVerzeichnis(CDirectory(CString(QDir::tempPath())));
        for (int index = 0; index < kDocuments; ++index) {
            const QString base = QString("dok%1").arg(index, 6, 10, QChar('0'));
            auto* document = new CDokumentendatei;
            document->SetBezeichnungText(CString(base));
            document->SetDateiname(CString(base + ".tif"));
            document->SetKeywort(index % 2 ? "Steuer;Rechnung" : "Vertrag");
            made->AppendDocument(document);
        }
        return made;
    }();
    return *folder;
}

} // namespace

int main()
{
    Application();
    COrdner& folder = TheFolder();
    CIndex pane;
    const auto rebuild = [&] {
        return SecondsOf([&] {
            pane.ClearList();
            pane.Rebuild(&folder);
            pane.SortList();
        });
    };
    const auto count = [&] {
        return SecondsOf([&] {
            CspCountDocuments visitor;
            folder.Accept(&visitor);
            if (visitor.GetCount() != kDocuments)
                std::fprintf(stderr, "the counting walk met %d documents\n", visitor.GetCount());
        });
    };
    const AlternatedTimes times = Alternate(kRounds, count, rebuild);
    // "Steuer", "Rechnung" and "Vertrag".
    CIndexListctrl* keywords = nullptr;
    for (QWidget* child : pane.findChildren<QWidget*>()) {
        if (auto* list = dynamic_cast<CIndexListctrl*>(child))
            keywords = list;
    }
    if (!keywords || keywords->GetItemCount() != 3)
        std::fprintf(stderr, "the index lists %d keywords\n", keywords ? keywords->GetItemCount() : -1);
    PrintSides("Stichwortindex neu aufbauen", "Zaehlgang", times.MedianB(), times.MedianA(), times.A.size());
    PrintGoal("keyword index of 100,000 documents as its pane rebuilds it / counting walk",
              times.MedianRatioBOverA(), 3, false);
    return 0;
}
