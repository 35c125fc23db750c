/*
 * Derives the mean, moving average and regression line of a point table. Point values come through
 * PointAt, which checks the element's type, so the loops need no checks of their own.
 * ComputeRegression alone writes to the table; the other functions only read it.
 */
#include "reports/PointTableStatistics.h"

#include "platform/CException.h"
#include "reports/CPunkt.h"
#include "reports/CPunkttabelle.h"

#include <algorithm>
#include <cmath>

namespace {

const CPunkt& PointAt(const CPunkttabelle& table, int index)
{
    CObArray* points = table.GetPoints();
    CObject* element = points ? points->GetAt(index) : nullptr;
    if (!element || !element->IsKindOf(RUNTIME_CLASS(CPunkt)))
        throw CException(CString("Kein Punkt in der Punkttabelle"));
    return *static_cast<const CPunkt*>(element);
}

} // namespace

int PointCount(const CPunkttabelle& table)
{
    return table.GetPoints() ? table.GetPoints()->GetSize() : 0;
}

double PointX(const CPunkttabelle& table, int index)
{
    return PointAt(table, index).GetX();
}

double OffsetY(const CPunkttabelle& table, int index)
{
    return PointAt(table, index).GetY() - table.GetYOffset();
}

double MeanValue(const CPunkttabelle& table)
{
    const int count = PointCount(table);
    if (count == 0)
        return 0.0;
    double sum = 0.0;
    for (int i = 0; i < count; ++i)
        sum += OffsetY(table, i);
    return sum / count;
}

double MovingAverage(const CPunkttabelle& table, int index, int window)
{
    // Index 5 with window 3 gives k = 3 and averages points 3 to 5; index 2 with window 5 gives k
    // = 2 and averages points 1 and 2.
    const int k = std::min(index, window);
    if (k < 1)
        return OffsetY(table, index);
    double sum = 0.0;
    for (int i = index - k + 1; i <= index; ++i)
        sum += OffsetY(table, i);
    return sum / k;
}

void ComputeRegression(CPunkttabelle& table)
{
    int count = 0;
    try {
        count = PointCount(table);
    } catch (const CException&) {
        count = 0;
    }
    double sumX = 0.0;
    double sumXX = 0.0;
    // Touches every element before a result is stored, so one that is no CPunkt throws while the
    // table still has its old line.
    for (int i = 0; i < count; ++i) {
        const double x = PointX(table, i);
        sumX += x;
        sumXX += x * x;
    }
    const double denominator = count * sumXX - sumX * sumX;
    double slope = 1.0;
    if (denominator != 0.0) {
        double sumXY = 0.0;
        double sumY = 0.0;
        for (int i = 0; i < count; ++i) {
            const double y = OffsetY(table, i);
            sumXY += PointX(table, i) * y;
            sumY += y;
        }
        // For (0,1), (1,3), (2,5) the denominator is 3*5 - 3*3 = 6 and the slope (3*13 - 9*3) / 6
        // = 2; the intercept is then 3 - 1*2 = 1.
        slope = (count * sumXY - sumY * sumX) / denominator;
    }
    const double meanX = count == 0 ? 0.0 : sumX / count;
    table.SetSlope(slope);
    table.SetIntercept(MeanValue(table) - meanX * slope);
}

double ChartSqrt(double value)
{
    // NaN compares false with 0, so it needs a test of its own.
    if (std::isnan(value) || value < 0.0)
        return 0.0;
    return std::sqrt(value);
}
