/*
 * Measures how busy the processors are from the growth of the kernel's running time counters
 * between two readings. GetCPU takes both readings and blocks its thread in between;
 * ProcessorLoadBetween does the arithmetic and needs no system access. A failed read gives an
 * empty line, which the parser rejects, so it ends as 0.
 */
#include "files/ProcessorLoad.h"

#include "text/CSelfTest.h"

#include <QFile>
#include <QList>
#include <chrono>
#include <thread>

namespace {

constexpr int measuringMilliseconds = 200;

QByteArray ReadCpuLine()
{
    QFile file("/proc/stat");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readLine();
}

// The busy and the total time of a "cpu" line; false when it is none.
bool ReadTimes(const QByteArray& line, quint64& busy, quint64& total)
{
    // The "cpu" line has two spaces after its label; without simplified() the split would yield an
    // empty field there.
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() < 5 || fields.at(0) != "cpu")
        return false;
    busy = 0;
    total = 0;
    // Stops after eight values because the guest times that follow are already contained in user
    // and nice.
    for (qsizetype index = 1; index < fields.size() && index <= 8; ++index) {
        bool ok = false;
        const quint64 value = fields.at(index).toULongLong(&ok);
        if (!ok)
            return false;
        total += value;
        // idle and iowait are the fourth and fifth values.
        if (index != 4 && index != 5)
            busy += value;
    }
    return true;
}

} // namespace

int ProcessorLoadBetween(const QByteArray& firstLine, const QByteArray& secondLine)
{
    quint64 busy1 = 0, total1 = 0, busy2 = 0, total2 = 0;
    if (!ReadTimes(firstLine, busy1, total1) || !ReadTimes(secondLine, busy2, total2))
        return 0;
    // Keeps the division from a zero divisor and the unsigned differences from wrapping.
    if (total2 <= total1 || busy2 < busy1)
        return 0;
    // Adding half the divisor rounds to nearest: busy +30 of total +80 gives (3000 + 40) / 80 =
    // 38.
    return static_cast<int>((100 * (busy2 - busy1) + (total2 - total1) / 2) / (total2 - total1));
}

int GetCPU()
{
    const QByteArray first = ReadCpuLine();
    std::this_thread::sleep_for(std::chrono::milliseconds(measuringMilliseconds));
    return ProcessorLoadBetween(first, ReadCpuLine());
}

class CTest_TestGetCPU : public CSelfTest
{
public:
    bool Run() override
    {
        GetCPU();
        return true;
    }
};
VELK_SELF_TEST(CTest_TestGetCPU)
