#include "BenchTimings.h"

#include <QByteArray>
#include <QtGlobal>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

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
