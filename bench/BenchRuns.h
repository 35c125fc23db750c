#pragma once
// What the benchmarks' sides share: the seconds of one piece of work, and one run of a peer program
// started directly (no shell), its output discarded.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <functional>

inline double SecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs the program to its end; a program that cannot run or fails is said on the error output.
inline void RunPeerProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        std::fprintf(stderr, "%s does not run\n", qPrintable(program));
}

inline double SecondsOfProgram(const QString& program, const QStringList& arguments)
{
    return SecondsOf([&] { RunPeerProgram(program, arguments); });
}

// The two medians of a comparison and how many pairs they were taken from.
inline void PrintSides(const char* what, const char* peer, double seconds, double peerSeconds, size_t pairs)
{
    std::printf("%-28s %9.2f ms   %-28s %9.2f ms   (Mediane aus %zu Paaren)\n", what, seconds * 1e3, peer,
                peerSeconds * 1e3, pairs);
}

// The line of a comparison that is no goal of its own: "<what>: <ratio>x (limit <limit>x) met|not met".
inline void PrintLimit(const char* what, double ratio, double limit)
{
    std::printf("%s: %.2fx (limit %.2fx) %s\n", what, ratio, limit, ratio <= limit ? "met" : "not met");
    std::fflush(stdout);
}
