#include "BenchTimings.h"

#include <QByteArray>
#include <QtGlobal>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

std::map<std::string, double>& MeanSeconds()
{
    static std::map<std::string, double> means;
    return means;
}

Stopwatch::~Stopwatch()
{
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
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

void PrintPeakMemory()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("\nSpitzenspeicher: %.1f MB\n", usage.ru_maxrss / 1024.0);
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double AlternatedTimes::MedianA() const { return Median(A); }
double AlternatedTimes::MedianB() const { return Median(B); }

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
