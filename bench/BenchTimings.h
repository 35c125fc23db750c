#pragma once
// What the project benchmarks share: each benchmark stops its own stopwatch around the part it
// measures, the mean seconds per run are kept by name, and the ratios are printed at the end; the run
// itself and the peak memory printed after it.

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Mean seconds per iteration of each benchmark, for the ratios at the end.
std::map<std::string, double>& MeanSeconds();

// Sums the time between Start and Stop over the runs; at its end it leaves the mean under its name.
class Stopwatch
{
public:
    explicit Stopwatch(std::string name) : m_Name(std::move(name)) {}
    ~Stopwatch();
    void Start() { m_Start = std::chrono::steady_clock::now(); }
    void Stop();

private:
    std::string m_Name;
    std::chrono::steady_clock::time_point m_Start;
    double m_Total = 0;
    long m_Runs = 0;
};

// Prints slow / fast with both means and the expected limit (the text column `width` wide, the limit
// with `limitDecimals` decimals); nothing when either mean is missing or the fast one is zero.
void PrintRatio(const char* what, const std::string& slow, const std::string& fast, double limit, int width,
                int limitDecimals = 0);

// Without a platform named, the benchmarks draw offscreen; call before the application object is made.
void UseOffscreenPlatformByDefault();
// Google Benchmark's run of the registered benchmarks with the command line's options.
void RunRegisteredBenchmarks(int& argc, char** argv);
// The process's peak resident memory.
void PrintPeakMemory();

// Both sides of a comparison timed in turns, A B A B …, after one warm-up of each, so that a load on the
// machine meets both alike. Each side answers the seconds of one run.
struct AlternatedTimes
{
    std::vector<double> A;
    std::vector<double> B;
    double MedianA() const;
    double MedianB() const;
    // The median of B[i] / A[i] over the pairs.
    double MedianRatioBOverA() const;
};
AlternatedTimes Alternate(int rounds, const std::function<double()>& a, const std::function<double()>& b);

// The median of the values (0 for none).
double Median(std::vector<double> values);

// "goal <row>: <ratio>x (limit <limit>x) met" or "… not met"; atLeast tells whether the ratio must reach
// the limit (a speed) or stay below it (a share of time or memory).
void PrintGoal(const std::string& row, double ratio, double limit, bool atLeast);

// Wall and CPU seconds (user + system, every thread) of one run.
struct Cost
{
    double wall = 0;
    double cpu = 0;
};
// The CPU seconds this process has used so far.
double ProcessCpuSeconds();
Cost CostOf(const std::function<void()>& work);
// Runs a program directly (no shell), its output discarded, and answers its cost as the system counted
// it; a program that cannot run or fails is said on the error output.
Cost CostOfProgram(const std::vector<std::string>& arguments);
// Runs the programs side by side and waits for all: the wall time until the last ends, the CPU time of
// them all.
Cost CostOfProgramsTogether(const std::vector<std::vector<std::string>>& programs);
// Runs this benchmark program anew with "--fresh" and the arguments: the child does one run of the path
// and reports its cost with ReportFreshCost (and any further values with ReportFreshValue), which the
// parent answers (the values under their names).
Cost CostOfFreshRun(const std::vector<std::string>& arguments,
                    std::map<std::string, double>* values = nullptr);
// The arguments after "--fresh" when this process is such a child, else none.
std::vector<std::string> FreshArguments(int argc, char** argv);
void ReportFreshCost(const Cost& cost);
void ReportFreshValue(const std::string& name, double value);

// Both sides of a comparison each in fresh runs: one warm-up of the machine (a run of each side), then
// the rounds, side A first in even rounds and side B first in odd ones.
struct AlternatedCosts
{
    std::vector<Cost> A;
    std::vector<Cost> B;
    double WallRatioBOverA() const;
    double CpuRatioBOverA() const;
    double MedianWall(const std::vector<Cost>& side) const;
    double MedianCpu(const std::vector<Cost>& side) const;
};
AlternatedCosts AlternateCosts(int rounds, const std::function<Cost()>& a, const std::function<Cost()>& b);
// The medians of both sides, wall and CPU, and the two goal lines of the row: "goal <row> (wall): …" and
// "goal <row> (CPU): …".
void PrintCostGoals(const std::string& row, const char* what, const char* peer, const AlternatedCosts& costs,
                    double wallLimit, double cpuLimit);
// The machine's load average over the last minute, printed beside every figure.
double LoadAverage();
