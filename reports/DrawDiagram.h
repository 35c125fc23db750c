#pragma once
// The drawing of an XY diagram with its point tables into a rectangle, under the lock of all diagram
// drawing and, table by table, the table's own lock.

#include <QRect>

class CXYDiagramm;
class ReportDC;

void DrawDiagram(CXYDiagramm* diagram, ReportDC* dc, const QRect& rect);

// The step between ticks of a value axis over the range: a power of ten from 0.00001 on, the smallest
// with at most 20 steps; decimals the digits a tick label needs (5 for 0.00001, never below 0).
struct ValueAxisTicks
{
    double step = 0.0;
    int decimals = 0;
    double firstTick = 0.0;
};
ValueAxisTicks ComputeValueAxisTicks(double axisMin, double axisMax);
