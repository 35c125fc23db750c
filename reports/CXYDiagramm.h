#pragma once
// What the drawing of an XY chart needs from its diagram: the value ranges, the plot margins, offsets
// and zoom, the base line, the averaging count, its switches, the cursor, its bands, functions and
// markers and the point tables; background, grid, axes and the final touches are its own steps.

#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <QRect>

#include <functional>
#include <vector>

class CPunkttabelle;
class ReportDC;

// A horizontal band between two y values.
struct XYDiagrammBand
{
    double yFrom = 0.0;
    double yTo = 0.0;
    COLORREF color = 0;
};

// A curve y = function(x), sampled from start to end in steps.
struct XYDiagrammFunction
{
    std::function<double(double)> function;
    double start = 0.0;
    double end = 0.0;
    double step = 1.0;
    COLORREF color = 0;
};

// A labelled rectangle at a point of the diagram.
struct XYDiagrammMarker
{
    double x = 0.0;
    double y = 0.0;
    CString text;
    COLORREF color = 0;
};

class CXYDiagramm
{
public:
    virtual ~CXYDiagramm() = default;

    virtual double GetXMin() const = 0;
    virtual double GetXMax() const = 0;
    virtual double GetYMin() const = 0;
    virtual double GetYMax() const = 0;
    virtual int GetLeftMargin() const = 0;
    virtual int GetRightMargin() const = 0;
    virtual int GetTopMargin() const = 0;
    virtual int GetBottomMargin() const = 0;
    virtual int GetXOffset() const = 0;
    virtual int GetYOffset() const = 0;
    virtual double GetZoom() const = 0;
    // The y (before zoom, without offset) where y minimum lies.
    virtual int GetBaseLine() const = 0;
    // The window of the moving average the tables are drawn with.
    virtual int GetAveragingCount() const = 0;

    virtual bool CanDraw() const = 0;
    virtual bool ShowsNames() const = 0;
    virtual bool HasCursor() const = 0;
    // The cursor's x in device units of the drawing.
    virtual int GetCursorX() const = 0;
    virtual bool UsesOwnValueAxes() const = 0;

    virtual std::vector<CPunkttabelle*> GetTables() const = 0;
    virtual std::vector<XYDiagrammBand> GetBands() const = 0;
    virtual std::vector<XYDiagrammFunction> GetFunctions() const = 0;
    virtual std::vector<XYDiagrammMarker> GetMarkers() const = 0;

    // What the drawing tells the diagram: its scales and pen unit, the ticks of the value axis, and
    // the origin moved to the chart's rectangle (and back).
    virtual void SetScales(double horizontal, double vertical) = 0;
    virtual void SetPenUnit(double unit) = 0;
    virtual void SetValueAxisTicks(double step, int decimals, double firstTick) = 0;
    virtual void MoveOrigin(int dx, int dy) = 0;

    virtual void DrawBackground(ReportDC* dc, const QRect& rect) = 0;
    virtual void DrawGrid(ReportDC* dc, const QRect& rect) = 0;
    virtual void DrawAxes(ReportDC* dc, const QRect& rect) = 0;
    virtual void DrawStandardValueAxis(ReportDC* dc, const QRect& rect) = 0;
    virtual void DrawFinal(ReportDC* dc, const QRect& rect) = 0;
};
