// The phases of opening a project of 100,000 documents in 1,000 folders with "Ordner.inf" below one
// directory entry that scans at once: loading the project file and the check visit that builds the
// folders from their directories and info files, each the median of its runs. The open as a whole
// against its peer is DocumentProjectBench's comparison.

#include "platform/CArchive.h"
#include "platform/CMemFile.h"
#include "platform/ClassicNumbers.h"
#include "tree/TreeVisitors.h"

#include <QApplication>

#include "ArchiveProjectOnDisk.h"
#include "BenchRuns.h"
#include "BenchTimings.h"

#include <malloc.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace archive_project;

constexpr int kRuns = 5;

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenPlatformByDefault();
    QApplication application(argc, argv);
    UseClassicNumberFormat();
    TestFolderHost folderHost;
    folderHost.showMainFrameCaptionText = [](const CString&) {};
    CreateTree();
    std::vector<double> loads;
    std::vector<double> checks;
    for (int run = 0; run <= kRuns; ++run) {
        auto project = std::make_unique<CVELK_Dokument>();
        const double load = SecondsOf([&project] {
            QFile file(ProjectPath());
            file.open(QIODevice::ReadOnly);
            CMemFile memory(file.readAll());
            CArchive archive(&memory, CArchive::load, 4096);
            archive.SetFileName(CString(ProjectPath()));
            project->Serialize(archive);
            archive.Close();
        });
        const double check = SecondsOf([&project] {
            CCheckChildren visit;
            project->Accept(&visit);
        });
        if (CountFolders(*project) != FolderCount())
            std::fprintf(stderr, "not every folder was built\n");
        project.reset();
        malloc_trim(0);
        // The first run warms the caches.
        if (run > 0) {
            loads.push_back(load);
            checks.push_back(check);
        }
    }
    std::printf("Projektdatei laden              %9.2f ms\n", Median(loads) * 1e3);
    std::printf("CCheckChildren (Ordner bauen)   %9.2f ms\n", Median(checks) * 1e3);
    PrintPeakMemory();
    return 0;
}
