/*
 * Lets a test play the diagram and read back what the drawing did with it. The getters return
 * public members that the test fills before the drawing, while scales, ticks, origin moves and
 * drawing steps go into one shared list, so their order can be compared as a whole. That list
 * grows from one drawing to the next until the test clears it. The pen unit is only stored and
 * does not show up in the list.
 */
#pragma once
// A diagram for the chart drawing's tests: fixed ranges and margins, tables, bands and markers as the
// test sets them, and a record of every step the drawing asks of it.

#include "reports/CXYDiagramm.h"

#include <QStringList>

class MockXYDiagramm : public CXYDiagramm
{
public:
    double GetXMin() const override { return xMin; }
    double GetXMax() const override { return xMax; }
    double GetYMin() const override { return yMin; }
    double GetYMax() const override { return yMax; }
    int GetLeftMargin() const override { return 10; }
    int GetRightMargin() const override { return 10; }
    int GetTopMargin() const override { return 5; }
    int GetBottomMargin() const override { return 5; }
    int GetXOffset() const override { return xOffset; }
    int GetYOffset() const override { return yOffset; }
    double GetZoom() const override { return 1.0; }
    int GetBaseLine() const override { return baseLine; }
    int GetAveragingCount() const override { return averaging; }
    bool CanDraw() const override { return canDraw; }
    bool ShowsNames() const override { return showsNames; }
    bool HasCursor() const override { return cursor; }
    int GetCursorX() const override { return cursorX; }
    bool UsesOwnValueAxes() const override { return ownValueAxes; }
    std::vector<CPunkttabelle*> GetTables() const override { return tables; }
    std::vector<XYDiagrammBand> GetBands() const override { return bands; }
    std::vector<XYDiagrammFunction> GetFunctions() const override { return functions; }
    std::vector<XYDiagrammMarker> GetMarkers() const override { return markers; }

    void SetScales(double horizontal, double vertical) override
    {
        calls << QString("SetScales %1 %2").arg(horizontal).arg(vertical);
    }
    void SetPenUnit(double unit) override { penUnit = unit; }
    void SetValueAxisTicks(double step, int decimals, double firstTick) override
    {
        // The numbers are written in Qt's short form, so 10.0 appears as "10" and 0.1 as "0.1" in
        // the expected strings.
        calls << QString("SetValueAxisTicks %1 %2 %3").arg(step).arg(decimals).arg(firstTick);
    }
    // The offsets are summed and returned by the getters, so the drawing sees the moved origin. A
    // move that is not undone leaves them different from zero.
    void MoveOrigin(int dx, int dy) override
    {
        xOffset += dx;
        yOffset += dy;
        calls << QString("MoveOrigin %1 %2").arg(dx).arg(dy);
    }
    void DrawBackground(ReportDC*, const QRect& rect) override { Step("DrawBackground", rect); }
    void DrawGrid(ReportDC*, const QRect& rect) override { Step("DrawGrid", rect); }
    void DrawAxes(ReportDC*, const QRect& rect) override { Step("DrawAxes", rect); }
    void DrawStandardValueAxis(ReportDC*, const QRect& rect) override { Step("DrawStandardValueAxis", rect); }
    void DrawFinal(ReportDC*, const QRect& rect) override { Step("DrawFinal", rect); }

    double xMin = 0.0, xMax = 10.0, yMin = 0.0, yMax = 1.0;
    int xOffset = 0, yOffset = 0, baseLine = 95, averaging = 1, cursorX = 0;
    bool canDraw = true, showsNames = false, cursor = false, ownValueAxes = false;
    double penUnit = 0.0;
    // The tables still belong to the test and must outlive the drawing.
    std::vector<CPunkttabelle*> tables;
    std::vector<XYDiagrammBand> bands;
    std::vector<XYDiagrammFunction> functions;
    std::vector<XYDiagrammMarker> markers;
    QStringList calls;
    // Whether another thread could take the lock of all diagram drawing during each step.
    std::vector<bool> lockFreeDuringStep;

private:
    void Step(const char* name, const QRect& rect);
};
