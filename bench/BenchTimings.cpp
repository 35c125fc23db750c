/*
 * Takes the benchmarks' times and prints them as ratios against limits. A Stopwatch leaves its
 * mean in a shared map when it is destroyed, and PrintRatio reads that map, so the ratios have to
 * be printed after the stopwatches have ended. Alternate and AlternateCosts run two sides in turns
 * and compare them by medians, the second with CPU time beside wall time. A cost comes from work
 * in this process, from spawned programs, or from this program started anew, whose child prints
 * lines that CostOfFreshRun reads from a pipe.
 */
#include "BenchTimings.h"

#include <QByteArray>
#include <QtGlobal>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

std::map<std::string, double>& MeanSeconds()
{
    static std::map<std::string, double> means;
    return means;
}

Stopwatch::~Stopwatch()
{
    // A later stopwatch of the same name replaces the mean, so when Google Benchmark calls a
    // function several times to find its iteration count, the last call stands. Without a finished
    // run no entry is made, which PrintRatio takes as a missing mean.
    if (m_Runs > 0)
        MeanSeconds()[m_Name] = m_Total / m_Runs;
}

void Stopwatch::Stop()
{
    m_Total += std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Start).count();
    ++m_Runs;
}

void PrintRatio(const char* what, const std::string& slow, const std::string& fast, double limit, int width,
                int limitDecimals)
{
    const auto& means = MeanSeconds();
    if (!means.count(slow) || !means.count(fast) || means.at(fast) <= 0)
        return;
    // Means of 0.5 s and 0.01 s print as 500.00 ms / 10.00 ms = 50.0.
    const double ratio = means.at(slow) / means.at(fast);
    std::printf("%-*s %10.2f ms / %8.2f ms = %6.1f (erwartet hoechstens %.*f)%s\n", width, what,
                means.at(slow) * 1e3, means.at(fast) * 1e3, ratio, limitDecimals, limit,
                ratio <= limit ? "" : "  UEBERSCHRITTEN");
}

void UseOffscreenPlatformByDefault()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void RunRegisteredBenchmarks(int& argc, char** argv)
{
    // Initialize takes its own options out of argv and lowers argc, which is why argc comes by
    // reference.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

void PrintPeakMemory()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes, so one division by 1024 makes megabytes.
    std::printf("\nSpitzenspeicher: %.1f MB\n", usage.ru_maxrss / 1024.0);
}

// Works on a copy, since sorting reorders the values. For 4, 1, 3, 2 the sorted middle index is 2
// and the result (2 + 3) / 2 = 2.5.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double AlternatedTimes::MedianA() const
{
    return Median(A);
}
double AlternatedTimes::MedianB() const
{
    return Median(B);
}

// The ratio is formed within each pair before the median is taken, so a load that slows one pair
// largely cancels out. With A = 1, 2, 4 and B = 2, 2, 12 the ratios are 2, 1, 3 and the answer is
// 2, whereas the two medians alone would give 2 / 2 = 1.
double AlternatedTimes::MedianRatioBOverA() const
{
    std::vector<double> ratios;
    for (size_t index = 0; index < A.size() && index < B.size(); ++index) {
        if (A[index] > 0)
            ratios.push_back(B[index] / A[index]);
    }
    return Median(ratios);
}

AlternatedTimes Alternate(int rounds, const std::function<double()>& a, const std::function<double()>& b)
{
    // The warm-up's times are dropped, so first-time costs such as cold file caches stay out of
    // the medians.
    a();
    b();
    AlternatedTimes times;
    for (int round = 0; round < rounds; ++round) {
        times.A.push_back(a());
        times.B.push_back(b());
    }
    return times;
}

void PrintGoal(const std::string& row, double ratio, double limit, bool atLeast)
{
    const bool met = atLeast ? ratio >= limit : ratio <= limit;
    std::printf("goal %s: %.2fx (limit %.2fx) %s\n", row.c_str(), ratio, limit, met ? "met" : "not met");
    std::fflush(stdout);
}

double ProcessCpuSeconds()
{
    // RUSAGE_SELF leaves child processes out; their time is taken from wait4 where they are
    // reaped.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

Cost CostOf(const std::function<void()>& work)
{
    // The CPU time is read outside the span of the wall clock, so these readings do not add to the
    // wall time.
    const double cpu = ProcessCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    work();
    Cost cost;
    cost.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cost.cpu = ProcessCpuSeconds() - cpu;
    return cost;
}

namespace {

// Starts the program with its standard output going to `output` (a descriptor; -1 discards it) and
// waits for its end; the cost is the wall time and the child's own CPU time.
Cost Spawn(const std::vector<std::string>& arguments, int output, bool& ok)
{
    // The pointers refer into the strings of `arguments`, which must stay unchanged until the
    // spawn is done; the list has to end with a null pointer.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output >= 0)
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    Cost cost;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    ok = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // The descriptor is used up here, even when the start failed: while the parent held the pipe's
    // write end open, its reader would never meet the end of the file.
    if (output >= 0)
        close(output);
    if (!ok)
        return cost;
    int status = 0;
    rusage usage{};
    // A signal can interrupt the wait, which is then simply repeated; wait4 fills in the usage of
    // just this child.
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    cost.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cost.cpu = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
               (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    // A child ended by a signal counts as failed, like one with a non-zero exit code.
    ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return cost;
}

} // namespace

Cost CostOfProgram(const std::vector<std::string>& arguments)
{
    bool ok = false;
    const Cost cost = Spawn(arguments, -1, ok);
    if (!ok)
        std::fprintf(stderr, "%s does not run\n", arguments.empty() ? "" : arguments[0].c_str());
    return cost;
}

Cost CostOfProgramsTogether(const std::vector<std::vector<std::string>>& programs)
{
    // Spawn is not used here because it waits for its child, which would run the programs one
    // after another.
    const auto start = std::chrono::steady_clock::now();
    std::vector<pid_t> children;
    for (const std::vector<std::string>& arguments : programs) {
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
            children.push_back(pid);
        else
            std::fprintf(stderr, "%s does not run\n", argv[0]);
        posix_spawn_file_actions_destroy(&actions);
    }
    Cost cost;
    // Waiting in starting order loses nothing: a child that ends early keeps its usage until it is
    // reaped. Two programs of 1 s and 3 s, each busy on one core, cost about 3 s wall and 4 s CPU.
    for (const pid_t pid : children) {
        int status = 0;
        rusage usage{};
        while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
        }
        cost.cpu += usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                    (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            std::fprintf(stderr, "a program run side by side failed\n");
    }
    cost.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return cost;
}

Cost CostOfFreshRun(const std::vector<std::string>& arguments, std::map<std::string, double>* values)
{
    // The link names the running executable itself, so the child is the same program wherever it
    // was started from.
    std::vector<std::string> command{"/proc/self/exe", "--fresh"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    fcntl(pipeEnds[0], F_SETFD, FD_CLOEXEC);
    // The child's report is read after its end: it is a few short lines, far less than the pipe holds.
    bool ok = false;
    Spawn(command, pipeEnds[1], ok);
    std::FILE* reader = fdopen(pipeEnds[0], "r");
    // -1 marks a report that has not come; it stays when no "fresh-cost" line is found and leads
    // to the message below.
    Cost cost{-1, -1};
    char line[512];
    while (reader && std::fgets(line, sizeof line, reader)) {
        // Lines of another kind are skipped, so the child may print other text too. "fresh-value
        // peak 12.5" stores 12.5 under "peak".
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "fresh-cost") {
            words >> cost.wall >> cost.cpu;
        } else if (kind == "fresh-value") {
            std::string name;
            double value = 0;
            words >> name >> value;
            if (values)
                (*values)[name] = value;
        }
    }
    if (reader)
        std::fclose(reader);
    if (!ok || cost.wall < 0)
        std::fprintf(stderr, "the fresh run %s did not report\n",
                     arguments.empty() ? "" : arguments[0].c_str());
    return cost;
}

// "--fresh open 3" gives "open" and "3". A bare "--fresh" gives an empty list just like an
// ordinary start, so a child needs at least one argument to be recognised.
std::vector<std::string> FreshArguments(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], "--fresh") != 0)
        return {};
    return std::vector<std::string>(argv + 2, argv + argc);
}

void ReportFreshCost(const Cost& cost)
{
    // The word and the order of the numbers must match what CostOfFreshRun parses; six decimals
    // keep microseconds.
    std::printf("fresh-cost %.6f %.6f\n", cost.wall, cost.cpu);
    std::fflush(stdout);
}

// The name must be free of spaces, because the parent reads it as one word.
void ReportFreshValue(const std::string& name, double value)
{
    std::printf("fresh-value %s %.6f\n", name.c_str(), value);
    std::fflush(stdout);
}

namespace {

// The member pointer selects wall or cpu, so one function serves both figures.
double MedianOf(const std::vector<Cost>& side, double Cost::*member)
{
    std::vector<double> values;
    for (const Cost& cost : side)
        values.push_back(cost.*member);
    return Median(values);
}

double MedianRatio(const std::vector<Cost>& a, const std::vector<Cost>& b, double Cost::*member)
{
    std::vector<double> ratios;
    for (size_t index = 0; index < a.size() && index < b.size(); ++index) {
        if (a[index].*member > 0)
            ratios.push_back(b[index].*member / a[index].*member);
    }
    return Median(ratios);
}

} // namespace

double AlternatedCosts::WallRatioBOverA() const
{
    return MedianRatio(A, B, &Cost::wall);
}
double AlternatedCosts::CpuRatioBOverA() const
{
    return MedianRatio(A, B, &Cost::cpu);
}
double AlternatedCosts::MedianWall(const std::vector<Cost>& side) const
{
    return MedianOf(side, &Cost::wall);
}
double AlternatedCosts::MedianCpu(const std::vector<Cost>& side) const
{
    return MedianOf(side, &Cost::cpu);
}

AlternatedCosts AlternateCosts(int rounds, const std::function<Cost()>& a, const std::function<Cost()>& b)
{
    a();
    b();
    AlternatedCosts costs;
    for (int round = 0; round < rounds; ++round) {
        // Swapping the order keeps one side from always running second. Three rounds run A B, B A,
        // A B, and each round still adds one cost to both lists, so equal indexes remain a pair.
        if (round % 2 == 0) {
            costs.A.push_back(a());
            costs.B.push_back(b());
        } else {
            costs.B.push_back(b());
            costs.A.push_back(a());
        }
    }
    return costs;
}

double LoadAverage()
{
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

// Side B is the one under test and is printed first, side A is the peer; both limits are therefore
// upper bounds for B over A.
void PrintCostGoals(const std::string& row, const char* what, const char* peer, const AlternatedCosts& costs,
                    double wallLimit, double cpuLimit)
{
    std::printf("%-28s %9.2f ms wall %9.2f ms CPU   %-24s %9.2f ms wall %9.2f ms CPU   (Mediane aus %zu "
                "frischen Paaren, Last %.1f)\n",
                what, costs.MedianWall(costs.B) * 1e3, costs.MedianCpu(costs.B) * 1e3, peer,
                costs.MedianWall(costs.A) * 1e3, costs.MedianCpu(costs.A) * 1e3, costs.A.size(),
                LoadAverage());
    PrintGoal(row + " (wall)", costs.WallRatioBOverA(), wallLimit, false);
    PrintGoal(row + " (CPU)", costs.CpuRatioBOverA(), cpuLimit, false);
}
