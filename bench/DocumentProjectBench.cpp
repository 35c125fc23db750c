// A project of 100,000 documents in 1,000 folders with "Ordner.inf" below one directory entry, timed as
// the user waits for it: every timed run is the first of a fresh process of this program ("--fresh"),
// with wall and CPU time (user + system). The open (the project file, then the check visit that builds
// the folders from their directories and info files) against "cat" of the project file and the 1,000
// info files followed by "ls -f" of the 1,000 directories, with the memory the open keeps per document;
// the first expand of the directory entry and of one folder in the project tree (50 ms each); the save
// with every folder changed against the same bytes through one atomic write per file (a temporary file,
// flushed and renamed) in a fresh process too; putting a directory entry of 2,000 two-frame TIFF
// documents into the project tree against "ls -l"; and the program's start under a virtual X screen,
// with and without the project, clicking at the moment its main window maps. The sides alternate which
// goes first after one warm-up of the machine; the medians and the medians of the pairwise ratios are
// printed with their goals and the machine's load.

#include "app/CProjectTree.h"
#include "app/CVELK_Dokument.h"
#include "documents/CDokumentendatei.h"
#include "folders/COrdner.h"
#include "platform/ClassicNumbers.h"
#include "projects/CProjekt.h"
#include "projects/CVerzeichnis.h"
#include "tree/CTreeCtrlEx.h"
#include "ui/CApplicationImageList.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeWidgetItemIterator>

#include "ArchiveProjectOnDisk.h"
#include "BenchRuns.h"
#include "BenchTimings.h"

#ifdef VELK_BENCH_WITH_XCB
#include <poll.h>
#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#endif

#include <algorithm>
#include <tiffio.h>

#include <sys/statvfs.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kTreeDocuments = 2000;
// Pairs of runs of each comparison, after one warm-up of each side.
constexpr int kRounds = 5;

QTemporaryDir& WorkFolder()
{
    static QTemporaryDir folder(QDir::tempPath() + "/velk-document-bench-XXXXXX");
    return folder;
}

QString TiffFolder()
{
    return WorkFolder().path() + "/tiff";
}

CDokumentendatei* NewDocument(int number, const CString& extension)
{
    auto* document = new CDokumentendatei;
    document->SetBezeichnungText(CString(QString("Dokument %1").arg(number)));
    document->SetDateiname(CString(QString("D%1").arg(number, 6, 10, QChar('0'))) + extension);
    document->SetKeywort("Rechnung;Strom");
    document->SetDatumsangabe(1);
    document->SetDatum(COleDateTime(2024, 3, 1 + number % 28, 0, 0, 0));
    document->SetScandatum(COleDateTime(2024, 3, 1, 10, 30, 0));
    document->SetKommentar("Kommentar zum Dokument");
    return document;
}

void WriteTwoFrameTiff(const QString& path)
{
    TIFF* tiff = TIFFOpen(path.toLocal8Bit().constData(), "w");
    if (!tiff)
        return;
    const uint32_t size = 16;
    std::vector<unsigned char> row(size, 0xFF);
    for (int frame = 0; frame < 2; ++frame) {
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, size);
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, size);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, size);
        TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        TIFFSetField(tiff, TIFFTAG_PAGENUMBER, frame, 2);
        for (uint32_t line = 0; line < size; ++line)
            TIFFWriteScanline(tiff, row.data(), line, 0);
        TIFFWriteDirectory(tiff);
    }
    TIFFClose(tiff);
}

std::unique_ptr<CVerzeichnis> CreateTiffDirectory()
{
    QDir().mkpath(TiffFolder());
    auto directory = std::make_unique<CVerzeichnis>();
    directory->SetBezeichnungText("Scans");
    directory->Set_Verzeichnis(CString(TiffFolder()));
    for (int i = 1; i <= kTreeDocuments; ++i) {
        CDokumentendatei* document = NewDocument(i, ".tif");
        const QString path = TiffFolder() + "/" + document->GetDateiname().q();
        if (!QFile::exists(path))
            WriteTwoFrameTiff(path);
        directory->AppendChild(document);
    }
    return directory;
}

// The memory the process holds now, in bytes.
double ResidentBytes()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096 : 0;
}

void OpenProject(CVELK_Dokument& project)
{
    if (!project.OnOpenDocument(CString(archive_project::ProjectPath())))
        std::fprintf(stderr, "the project does not open\n");
    if (archive_project::CountFolders(project) != archive_project::FolderCount())
        std::fprintf(stderr, "not every folder was built\n");
}

// The item of the project tree that shows the entry.
QTreeWidgetItem* ItemOf(CTreeCtrlEx& tree, CTreeEntry* entry)
{
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        if (tree.GetItemData(*it) == reinterpret_cast<UINT_PTR>(entry))
            return *it;
    }
    return nullptr;
}

// The child's one run, the first of its process: "open" (the open, and the memory it keeps per
// document), "expand" (after an untimed open, the first expand of the directory entry and then of its
// first folder in the project tree), "save" (after an untimed open, a save with every folder changed)
// or "write" (the bytes of every file the save writes, through a temporary file, flushed and renamed).
int RunFresh(const std::vector<std::string>& arguments)
{
    const std::string what = arguments.front();
    auto project = std::make_unique<CVELK_Dokument>();
    if (what == "open") {
        const double before = ResidentBytes();
        ReportFreshCost(CostOf([&project] { OpenProject(*project); }));
        ReportFreshValue("bytes-per-document", (ResidentBytes() - before) / archive_project::DocumentCount());
    } else if (what == "expand") {
        OpenProject(*project);
        auto* directory =
            static_cast<CVerzeichnis*>(project->GetProjekt()->GetChildList("Verzeichnis")->GetAt(0));
        auto* folder = static_cast<COrdner*>(directory->GetChildList("Ordner")->GetAt(0));
        CProjectTree tree;
        tree.resize(400, 800);
        tree.SetDocument(project.get());
        tree.OnInitialUpdate();
        tree.show();
        QApplication::processEvents();
        QTreeWidgetItem* directoryItem = ItemOf(tree, directory);
        if (!directoryItem) {
            std::fprintf(stderr, "the project tree shows no directory entry\n");
            return 1;
        }
        directoryItem->setExpanded(false);
        const Cost directoryCost = CostOf([directoryItem] { directoryItem->setExpanded(true); });
        QTreeWidgetItem* folderItem = ItemOf(tree, folder);
        if (!folderItem) {
            std::fprintf(stderr, "the expanded directory entry shows no folder\n");
            return 1;
        }
        const Cost folderCost = CostOf([folderItem] { folderItem->setExpanded(true); });
        if (folderItem->childCount() != archive_project::kDocumentsPerFolder)
            std::fprintf(stderr, "the expanded folder shows %d documents\n", folderItem->childCount());
        ReportFreshCost(directoryCost);
        ReportFreshValue("folder-wall", folderCost.wall);
        ReportFreshValue("folder-cpu", folderCost.cpu);
        tree.SetDocument(nullptr);
    } else if (what == "save") {
        OpenProject(*project);
        auto* directory =
            static_cast<CVerzeichnis*>(project->GetProjekt()->GetChildList("Verzeichnis")->GetAt(0));
        for (CObject* folder : *directory->GetChildList("Ordner"))
            static_cast<COrdner*>(folder)->SetModifiedFlag(1);
        ReportFreshCost(CostOf([&project] {
            if (!project->OnSaveDocument(CString(archive_project::ProjectPath())))
                std::fprintf(stderr, "the project does not save\n");
        }));
    } else if (what == "write") {
        std::vector<std::pair<QString, QByteArray>> files;
        QDir().mkpath(archive_project::WorkPath() + "/copy");
        for (const QString& path : archive_project::AllFiles()) {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            files.emplace_back(archive_project::WorkPath() + "/copy/" + QString::number(files.size()),
                               file.readAll());
        }
        ReportFreshCost(CostOf([&files] {
            for (const auto& [path, bytes] : files) {
                QSaveFile file(path);
                if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
                    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            }
            // QSaveFile syncs each file before its rename; the renames reach the disk with the folder,
            // synced once as the save syncs each folder it renamed in: both sides equally durable.
            const int folder = ::open(QFile::encodeName(archive_project::WorkPath() + "/copy").constData(),
                                      O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (folder < 0 || ::fsync(folder) != 0)
                std::fprintf(stderr, "cannot sync the folder of the copies\n");
            if (folder >= 0)
                ::close(folder);
        }));
    } else {
        return 2;
    }
    // The process ends without tearing the project down, as the user's program leaves it to the exit.
    std::fflush(stdout);
    std::_Exit(0);
}

std::vector<std::string> CatAndList()
{
    std::vector<std::string> arguments{"cat"};
    for (const QString& file : archive_project::AllFiles())
        arguments.push_back(file.toStdString());
    return arguments;
}

std::vector<std::string> ListFolders()
{
    std::vector<std::string> arguments{"ls", "-f"};
    for (const QString& folder : archive_project::FolderDirectories())
        arguments.push_back(folder.toStdString());
    return arguments;
}

Cost CatAndListOnce()
{
    static const std::vector<std::string> cat = CatAndList();
    static const std::vector<std::string> ls = ListFolders();
    const auto start = std::chrono::steady_clock::now();
    const Cost catCost = CostOfProgram(cat);
    const Cost lsCost = CostOfProgram(ls);
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            catCost.cpu + lsCost.cpu};
}

void CompareOpen()
{
    std::vector<double> perDocument;
    const AlternatedCosts costs = AlternateCosts(kRounds, CatAndListOnce, [&perDocument] {
        std::map<std::string, double> values;
        const Cost cost = CostOfFreshRun({"open"}, &values);
        perDocument.push_back(values["bytes-per-document"]);
        return cost;
    });
    const std::string documents = archive_project::Grouped(archive_project::DocumentCount());
    PrintCostGoals("project open of " + documents + " documents in " +
                       archive_project::Grouped(archive_project::FolderCount()) + " folders / (cat + ls -f)",
                   "Oeffnen", "cat + ls -f", costs, 1.2, 1.5);
    const double bytes = Median(perDocument);
    std::printf("goal memory per document after the open of %s documents: %.0f bytes (limit 512 bytes) %s\n",
                documents.c_str(), bytes, bytes <= 512 ? "met" : "not met");
    std::fflush(stdout);
}

// The first expand of the directory entry and of one of its folders, each against its limit of 50 ms.
void CompareExpand()
{
    std::vector<double> directoryWall, directoryCpu, folderWall, folderCpu;
    CostOfFreshRun({"expand"});
    for (int round = 0; round < kRounds; ++round) {
        std::map<std::string, double> values;
        const Cost cost = CostOfFreshRun({"expand"}, &values);
        directoryWall.push_back(cost.wall);
        directoryCpu.push_back(cost.cpu);
        folderWall.push_back(values["folder-wall"]);
        folderCpu.push_back(values["folder-cpu"]);
    }
    const auto print = [](const char* row, double wall, double cpu) {
        std::printf("goal %s (wall): %.3f s (limit 0.050 s) %s\n", row, wall,
                    wall <= 0.05 ? "met" : "not met");
        std::printf("goal %s (CPU): %.3f s (limit 0.050 s) %s\n", row, cpu, cpu <= 0.05 ? "met" : "not met");
    };
    std::printf("Aufklappen (Mediane aus %d frischen Laeufen, Last %.1f)\n", kRounds, LoadAverage());
    print("first expand of the directory entry of 100,000 documents in 1,000 folders", Median(directoryWall),
          Median(directoryCpu));
    print("first expand of a folder of 100 documents in a project of 100,000", Median(folderWall),
          Median(folderCpu));
    std::fflush(stdout);
}

// Saving with every folder modified: the project file and the 1,000 info files, against the same bytes
// through one atomic write per file.
void CompareSave()
{
    const AlternatedCosts costs = AlternateCosts(
        kRounds, [] { return CostOfFreshRun({"write"}); }, [] { return CostOfFreshRun({"save"}); });
    PrintCostGoals(
        "save of 100,000 documents with every folder changed / the same bytes, one atomic write per file",
        "Speichern", "gleiche Bytes, atomar", costs, 1.1, 1.2);
}

void CompareTree()
{
    static CApplicationImageList* images = [] {
        auto* list = new CApplicationImageList;
        list->LoadImages();
        SetApplicationImageList(list);
        return list;
    }();
    (void)images;
    std::unique_ptr<CVerzeichnis> directory = CreateTiffDirectory();
    CTreeCtrlEx tree;
    const auto insert = [&] {
        return SecondsOf([&] {
            tree.clear();
            directory->InsertIntoTree(&tree, nullptr, 0);
            QTreeWidgetItem* item = tree.topLevelItem(0);
            tree.DeleteAllChildren(item);
            directory->InsertChildrenIntoTree(&tree, item, 0);
            if (item->childCount() != kTreeDocuments)
                std::fprintf(stderr, "not every document reached the tree\n");
        });
    };
    const AlternatedTimes times = Alternate(
        kRounds,
        [] {
            return SecondsOfProgram("ls", {"-l", TiffFolder()});
        },
        insert);
    PrintSides("Projektbaum", "ls -l", times.MedianB(), times.MedianA(), times.A.size());
    std::printf("Projektbaum / ls -l: %.2fx (Median der Paare)\n", times.MedianRatioBOverA());
}

#ifdef VELK_BENCH_WITH_XCB
// The program's start under a virtual X screen, watched as an X client: the moment the main window maps
// a click on "Datei" is sent (through the XTEST extension), and the time from the start until the menu
// maps is the start. Then, for two seconds after the map, each answer is followed by another click on
// "Datei" (which closes the menu, then opens it again), and the longest wait of a click for its answer
// is kept.
class StartClock
{
public:
    struct Start
    {
        double untilAnswer = -1;
        double longestWait = -1;
        // The longest wait of the clicks after the first answer.
        double longestLaterWait = -1;
    };

    StartClock()
    {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty())
            return;
        m_Display = QString(":%1").arg(400 + QCoreApplication::applicationPid() % 400);
        m_Screen.start("Xvfb", {m_Display, "-screen", "0", "1600x1000x24", "-nolisten", "tcp"});
        if (!m_Screen.waitForStarted())
            return;
        for (int attempt = 0; attempt < 100 && !m_Connection; ++attempt) {
            xcb_connection_t* connection = xcb_connect(m_Display.toLocal8Bit().constData(), nullptr);
            if (connection && !xcb_connection_has_error(connection))
                m_Connection = connection;
            else {
                if (connection)
                    xcb_disconnect(connection);
                QThread::msleep(100);
            }
        }
        if (!m_Connection)
            return;
        m_Root = xcb_setup_roots_iterator(xcb_get_setup(m_Connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_Connection, m_Root, XCB_CW_EVENT_MASK, &mask);
        xcb_query_extension_reply_t* test =
            xcb_query_extension_reply(m_Connection, xcb_query_extension(m_Connection, 5, "XTEST"), nullptr);
        if (test && test->present)
            m_TestOpcode = test->major_opcode;
        std::free(test);
        m_Program = QCoreApplication::applicationDirPath() + "/velk";
        m_Usable = m_TestOpcode != 0 && QFile::exists(m_Program);
    }
    ~StartClock()
    {
        if (m_Connection)
            xcb_disconnect(m_Connection);
        m_Screen.terminate();
        m_Screen.waitForFinished();
    }
    bool Usable() const { return m_Usable; }

    // One start with its own settings and data folders below the name: a start without a project
    // needs folders in which no project was ever open, as the program opens the last one again.
    Start StartOnce(const QString& homeName, const QStringList& arguments)
    {
        const QString home = WorkFolder().path() + "/" + homeName;
        for (const char* sub : {"/config", "/data", "/run", "/home"})
            QDir().mkpath(home + sub);
        QFile::setPermissions(home + "/run",
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("QT_QPA_PLATFORM");
        environment.insert("DISPLAY", m_Display);
        environment.insert("XDG_CONFIG_HOME", home + "/config");
        environment.insert("XDG_DATA_HOME", home + "/data");
        environment.insert("XDG_RUNTIME_DIR", home + "/run");
        environment.insert("HOME", home + "/home");
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setStandardOutputFile(QProcess::nullDevice());
        program.setStandardErrorFile(QProcess::nullDevice());
        Drain();
        const auto start = Clock::now();
        program.start(m_Program, arguments);
        Start result;
        xcb_window_t window = 0;
        // The main window is the first window that maps and is no popup.
        while (!window) {
            const Event event = Next(start + std::chrono::seconds(60));
            if (event.kind == Event::None)
                break;
            if (event.kind == Event::Map && !event.popup)
                window = event.window;
        }
        if (window) {
            const auto mapped = Clock::now();
            bool menuShown = false;
            double longest = 0;
            double longestLater = 0;
            while (true) {
                const auto clicked = Clock::now();
                Click(window);
                // The answer: the menu maps (a popup) or, while it is shown, it unmaps.
                bool answered = false;
                while (!answered) {
                    const Event event = Next(clicked + std::chrono::seconds(30));
                    if (event.kind == Event::None)
                        break;
                    answered = (!menuShown && event.kind == Event::Map && event.popup) ||
                               (menuShown && event.kind == Event::Unmap && event.window == m_Menu);
                    if (answered && !menuShown)
                        m_Menu = event.window;
                }
                if (!answered)
                    break;
                const auto now = Clock::now();
                menuShown = !menuShown;
                longest = std::max(longest, Seconds(now - clicked));
                if (result.untilAnswer >= 0)
                    longestLater = std::max(longestLater, Seconds(now - clicked));
                if (result.untilAnswer < 0)
                    result.untilAnswer = Seconds(now - start);
                if (now - mapped >= std::chrono::seconds(2)) {
                    result.longestWait = longest;
                    result.longestLaterWait = longestLater;
                    break;
                }
            }
        }
        program.kill();
        program.waitForFinished();
        return result;
    }

private:
    using Clock = std::chrono::steady_clock;
    struct Event
    {
        enum Kind
        {
            None,
            Map,
            Unmap,
            Other
        } kind = None;
        xcb_window_t window = 0;
        bool popup = false;
    };
    static double Seconds(Clock::duration duration)
    {
        return std::chrono::duration<double>(duration).count();
    }

    // The next event until the deadline, or none.
    Event Next(Clock::time_point deadline)
    {
        while (true) {
            if (xcb_generic_event_t* event = xcb_poll_for_event(m_Connection)) {
                Event result;
                result.kind = Event::Other;
                switch (event->response_type & 0x7f) {
                case XCB_MAP_NOTIFY: {
                    auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                    result = {Event::Map, map->window, map->override_redirect != 0};
                    break;
                }
                case XCB_UNMAP_NOTIFY:
                    result = {Event::Unmap, reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window,
                              false};
                    break;
                default:
                    break;
                }
                std::free(event);
                return result;
            }
            if (xcb_connection_has_error(m_Connection) || Clock::now() >= deadline)
                return {};
            pollfd descriptor{xcb_get_file_descriptor(m_Connection), POLLIN, 0};
            poll(&descriptor, 1, 5);
        }
    }
    void Drain()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_Connection))
            std::free(event);
    }
    // A press and release of the left button on "Datei", the first entry of the menu bar in the window's
    // top left corner.
    void Click(xcb_window_t window)
    {
        xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
            m_Connection, xcb_translate_coordinates(m_Connection, window, m_Root, 20, 8), nullptr);
        const int16_t x = place ? place->dst_x : 20;
        const int16_t y = place ? place->dst_y : 8;
        std::free(place);
        FakeInput(XCB_MOTION_NOTIFY, 0, x, y);
        FakeInput(XCB_BUTTON_PRESS, 1, 0, 0);
        FakeInput(XCB_BUTTON_RELEASE, 1, 0, 0);
        xcb_flush(m_Connection);
    }
    // The XTEST request FakeInput: the server acts as if the device had sent the event.
    void FakeInput(uint8_t type, uint8_t detail, int16_t x, int16_t y)
    {
        struct Request
        {
            uint8_t major;
            uint8_t minor;
            uint16_t length;
            uint8_t type;
            uint8_t detail;
            uint16_t pad0;
            uint32_t time;
            uint32_t root;
            uint32_t pad1;
            uint32_t pad2;
            int16_t rootX;
            int16_t rootY;
            uint32_t pad3;
            uint16_t pad4;
            uint8_t pad5;
            uint8_t device;
        } request{};
        static_assert(sizeof(Request) == 36);
        request.major = m_TestOpcode;
        request.minor = 2;
        request.length = sizeof(Request) / 4;
        request.type = type;
        request.detail = detail;
        request.root = m_Root;
        request.rootX = x;
        request.rootY = y;
        xcb_void_cookie_t cookie{};
        (void)cookie;
        xcb_send_request(m_Connection, XCB_REQUEST_RAW, Vector(request), &kFakeInput);
    }
    template <class T> static iovec* Vector(T& request)
    {
        static iovec vector[3];
        vector[2].iov_base = &request;
        vector[2].iov_len = sizeof(T);
        return vector + 2;
    }

    static inline const xcb_protocol_request_t kFakeInput = {1, nullptr, 2, 1};
    QProcess m_Screen;
    QString m_Display;
    QString m_Program;
    xcb_connection_t* m_Connection = nullptr;
    xcb_window_t m_Root = 0;
    xcb_window_t m_Menu = 0;
    uint8_t m_TestOpcode = 0;
    bool m_Usable = false;
};

void CompareStart()
{
    StartClock clock;
    if (!clock.Usable()) {
        std::printf("Start: Xvfb, die Erweiterung XTEST oder das Programm velk fehlt, nicht gemessen\n");
        return;
    }
    const QString project = archive_project::ProjectPath();
    std::vector<StartClock::Start> empty, loaded;
    clock.StartOnce("start-leer", {});
    clock.StartOnce("start-projekt", {project});
    for (int round = 0; round < kRounds; ++round) {
        if (round % 2 == 0) {
            empty.push_back(clock.StartOnce("start-leer", {}));
            loaded.push_back(clock.StartOnce("start-projekt", {project}));
        } else {
            loaded.push_back(clock.StartOnce("start-projekt", {project}));
            empty.push_back(clock.StartOnce("start-leer", {}));
        }
    }
    std::vector<double> added, emptyTimes, loadedTimes, longest, later;
    for (size_t index = 0; index < empty.size(); ++index) {
        if (empty[index].untilAnswer < 0 || loaded[index].untilAnswer < 0 || loaded[index].longestWait < 0) {
            std::printf("Start: das Programm hat auf den Klick nicht geantwortet\n");
            return;
        }
        added.push_back(loaded[index].untilAnswer - empty[index].untilAnswer);
        emptyTimes.push_back(empty[index].untilAnswer);
        loadedTimes.push_back(loaded[index].untilAnswer);
        longest.push_back(loaded[index].longestWait);
        later.push_back(loaded[index].longestLaterWait);
    }
    std::printf(
        "Start mit Projekt %9.2f ms   Start ohne Projekt %9.2f ms   (Mediane aus %zu Paaren, Last %.1f)\n",
        Median(loadedTimes) * 1e3, Median(emptyTimes) * 1e3, empty.size(), LoadAverage());
    const double median = Median(added);
    std::printf(
        "goal start until a click at the main window's map is answered, the 100k-document project adds: "
        "%+.2f s (limit +0.10 s) %s\n",
        median, median <= 0.1 ? "met" : "not met");
    const double wait = *std::max_element(longest.begin(), longest.end());
    std::printf(
        "goal start with the 100k-document project, longest wait of a click in the first two seconds: "
        "%.3f s (limit 0.050 s) %s\n",
        wait, wait <= 0.05 ? "met" : "not met");
    std::printf("Start mit Projekt, laengste Wartezeit eines Klicks nach der ersten Antwort: %.3f s\n",
                *std::max_element(later.begin(), later.end()));
    std::fflush(stdout);
}
#else
void CompareStart()
{
    std::printf("Start: ohne die XCB-Bibliothek gebaut, nicht gemessen\n");
}
#endif

// The open row again at 1,000,000 documents in 10,000 folders, in a process of its own with its own
// project, which is deleted afterwards; only when the temporary folder has room for it.
void CompareOpenOfAMillion()
{
    struct statvfs room
    {
    };
    const QByteArray temporary = QDir::tempPath().toLocal8Bit();
    if (::statvfs(temporary.constData(), &room) != 0 || double(room.f_bavail) * double(room.f_frsize) < 4e9 ||
        room.f_favail < 3000000) {
        std::printf("Oeffnen von 1,000,000 Dokumenten: zu wenig Platz in %s, nicht gemessen\n",
                    temporary.constData());
        return;
    }
    QTemporaryDir project(QDir::tempPath() + "/velk-archive-bench-million-XXXXXX");
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VELK_ARCHIVE_BENCH_DIR", project.path());
    environment.insert("VELK_ARCHIVE_BENCH_FOLDERS", "10000");
    environment.insert("VELK_DOCUMENT_BENCH_ROWS", "open");
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(QCoreApplication::applicationFilePath(), QStringList());
    if (!run.waitForFinished(-1) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        std::printf("Oeffnen von 1,000,000 Dokumenten: der Lauf ist gescheitert\n");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    // Every fresh run of this program works on the one project that the first process makes.
    static std::unique_ptr<QTemporaryDir> project;
    if (qEnvironmentVariableIsEmpty("VELK_ARCHIVE_BENCH_DIR")) {
        project = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/velk-archive-bench-XXXXXX");
        qputenv("VELK_ARCHIVE_BENCH_DIR", project->path().toLocal8Bit());
    }
    UseOffscreenPlatformByDefault();
    QApplication application(argc, argv);
    UseClassicNumberFormat();
    TestFolderHost folderHost;
    folderHost.showMainFrameCaptionText = [](const CString&) {};
    if (const std::vector<std::string> fresh = FreshArguments(argc, argv); !fresh.empty())
        return RunFresh(fresh);
    archive_project::CreateTree();
    // VELK_DOCUMENT_BENCH_ROWS (comma-separated: open, expand, save, tree, start, open-million) runs only
    // those rows.
    const QStringList rows =
        qEnvironmentVariable("VELK_DOCUMENT_BENCH_ROWS", "open,expand,save,tree,start,open-million")
            .split(',');
    if (rows.contains("open"))
        CompareOpen();
    if (rows.contains("expand"))
        CompareExpand();
    if (rows.contains("save"))
        CompareSave();
    if (rows.contains("tree"))
        CompareTree();
    if (rows.contains("start"))
        CompareStart();
    if (rows.contains("open-million"))
        CompareOpenOfAMillion();
    PrintPeakMemory();
    return 0;
}
