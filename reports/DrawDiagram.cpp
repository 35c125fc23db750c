/*
 * Draws an XY chart in layers, from background and grid through bands, curves and point tables to
 * cursor legend, axes and markers. DrawDiagram takes the global diagram lock, builds one mapping
 * from values to device coordinates and passes it to the helpers together with a pen unit derived
 * from the text height. Helpers that read a table's points hold that table's lock meanwhile, after
 * the diagram lock. Pens and fonts are swapped in and put back, so a layer does not change the
 * drawing state of the next.
 */
#include "reports/DrawDiagram.h"

#include "reports/CPunkttabelle.h"
#include "reports/CUseXYDiagramm.h"
#include "reports/CXYDiagramm.h"
#include "reports/PointTableStatistics.h"
#include "reports/ReportDC.h"
#include "text/NumberText.h"

#include <cmath>
#include <mutex>
#include <vector>

namespace {

QColor ColorOf(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

// Diagram values to device coordinates of the drawing.
struct DiagramMapping
{
    // Margins are taken off before scaling. A width of 500 with margins of 50 on both sides and x
    // from 0 to 100 gives a horizontal scale of 4.
    explicit DiagramMapping(const CXYDiagramm& diagram, const QRect& rect) : m_Diagram(diagram)
    {
        const double xRange = diagram.GetXMax() - diagram.GetXMin();
        const double yRange = diagram.GetYMax() - diagram.GetYMin();
        // An empty range has no scale: its values all lie at the margin instead of at infinity.
        if (xRange != 0.0)
            horizontal = (rect.width() - diagram.GetLeftMargin() - diagram.GetRightMargin()) / xRange;
        if (yRange != 0.0)
            vertical = (rect.height() - diagram.GetTopMargin() - diagram.GetBottomMargin()) / yRange;
    }
    // Coordinates are relative to the chart's rectangle, whose corner is not added here because
    // DrawDiagram moves the origin. With scale 4, left margin 50, x minimum 0 and no offset, x =
    // 25 lands at 150, or at 300 with zoom 2. The cast cuts off the fraction.
    int X(double x) const
    {
        return static_cast<int>(
            (m_Diagram.GetXOffset() + m_Diagram.GetLeftMargin() + horizontal * (x - m_Diagram.GetXMin())) *
            m_Diagram.GetZoom());
    }
    int Y(double y) const
    {
        return static_cast<int>(
            (m_Diagram.GetYOffset() + m_Diagram.GetBaseLine() - vertical * (y - m_Diagram.GetYMin())) *
            m_Diagram.GetZoom());
    }
    int BaseLineY() const { return Y(m_Diagram.GetYMin()); }

    const CXYDiagramm& m_Diagram;
    double horizontal = 0.0;
    double vertical = 0.0;
};

// Marks a table as drawn while its lock is held.
class TableInUse
{
public:
    // The lock is a member, so it is held before the body sets the flag and released after the
    // destructor has cleared it. The flag therefore changes under the lock.
    explicit TableInUse(CPunkttabelle& table) : m_Table(table), m_Lock(table.GetLock())
    {
        m_Table.SetInUse(1);
    }
    ~TableInUse() { m_Table.SetInUse(0); }

private:
    CPunkttabelle& m_Table;
    std::lock_guard<std::recursive_mutex> m_Lock;
};

void DrawBands(const CXYDiagramm& diagram, ReportDC* dc, const DiagramMapping& map)
{
    for (const XYDiagrammBand& band : diagram.GetBands()) {
        const QRect area(QPoint(map.X(diagram.GetXMin()), map.Y(band.yTo)),
                         QPoint(map.X(diagram.GetXMax()), map.Y(band.yFrom)));
        // A band given with yFrom above yTo yields an upside-down rectangle; normalized swaps its
        // edges so that it is still filled.
        dc->FillRect(area.normalized(), ColorOf(band.color));
    }
}

void DrawFunctions(const CXYDiagramm& diagram, ReportDC* dc, const DiagramMapping& map, double penUnit)
{
    for (const XYDiagrammFunction& curve : diagram.GetFunctions()) {
        // A step of zero or less would never reach the end, and an empty function object would
        // throw when called.
        if (!curve.function || curve.step <= 0.0 || curve.end < curve.start)
            continue;
        const QPen previous = dc->SelectPen(QPen(ColorOf(curve.color), std::max(1.0, penUnit)));
        QPoint last(map.X(curve.start), map.Y(curve.function(curve.start)));
        // The curve ends at the last full step: from 0 to 1 in steps of 0.3, it stops at 0.9.
        for (double x = curve.start + curve.step; x <= curve.end; x += curve.step) {
            const QPoint next(map.X(x), map.Y(curve.function(x)));
            dc->Line(last.x(), last.y(), next.x(), next.y());
            last = next;
        }
        dc->SelectPen(previous);
    }
}

// The pen unit scales the line width with the text height: a height of 32 gives unit 2, so a line
// width of 2 becomes 4.
QPen TablePen(CPunkttabelle& table, double penUnit)
{
    return QPen(ColorOf(table.GetColor()), table.GetLineWidth() * penUnit, Qt::SolidLine);
}

void DrawTable(const CXYDiagramm& diagram, CPunkttabelle& table, ReportDC* dc, const DiagramMapping& map,
               double penUnit)
{
    // Taken before the points are counted, so that a thread filling the table under the same lock
    // cannot change them during the loop.
    const TableInUse inUse(table);
    const int count = PointCount(table);
    if (count == 0)
        return;
    const QPen previous = dc->SelectPen(TablePen(table, penUnit));
    const int baseLine = map.BaseLineY();
    // The line starts at the unaveraged first value; the first pass joins it to the averaged point
    // 0.
    QPoint last(map.X(PointX(table, 0)), map.Y(OffsetY(table, 0) + table.GetYOffset()));
    QPoint lastValue = last;
    for (int i = 0; i < count; ++i) {
        const double value = table.GetYOffset() + MovingAverage(table, i, diagram.GetAveragingCount());
        const QPoint point(map.X(PointX(table, i)), map.Y(value));
        if (table.GetFillArea() && i >= 1) {
            const QPolygon area({QPoint(lastValue.x(), baseLine), lastValue, point,
                                 QPoint(point.x(), baseLine), QPoint(lastValue.x(), baseLine)});
            dc->Polygon(area, ColorOf(table.GetColor()));
        }
        if (table.GetConnectPoints())
            dc->Line(last.x(), last.y(), point.x(), point.y());
        else
            dc->Ellipse(QRect(point.x() - 2, point.y() - 2, 5, 5));
        if (diagram.ShowsNames())
            dc->TextOut(point.x() + 2, point.y() + 2, table.GetName());
        last = point;
        lastValue = point;
    }
    dc->SelectPen(previous);
}

// Draws the dashed cursor line and, beside it, one row per named table with the value at the
// cursor.
void DrawLegend(const CXYDiagramm& diagram, ReportDC* dc, const QRect& rect, const DiagramMapping& map,
                double penUnit)
{
    // Already in device units, so it is compared with mapped points and not mapped itself.
    const int cursorX = diagram.GetCursorX();
    const int top = map.Y(diagram.GetYMax());
    QPen dashed(Qt::black);
    dashed.setStyle(Qt::DashLine);
    QPen previousPen = dc->SelectPen(dashed);
    dc->Line(cursorX, top, cursorX, map.BaseLineY());
    dc->SelectPen(previousPen);

    QFont legendFont = ReportFont(*dc, "Verdana", 8, 400);
    if (dc->IsPrinting() && dc->GetMapMode() == ReportMapMode::Anisotropic)
        legendFont.setPixelSize(10);
    const QFont previousFont = dc->SelectFont(legendFont);
    const int rowHeight = dc->TextExtent(CString("0")).height() + 2;
    // In the right half of the chart the labels go to the left of the cursor, which keeps them
    // from running off the edge. With a width of 400, a cursor at 250 puts them left.
    const bool labelLeft = cursorX > rect.width() / 2;
    int row = 0;
    for (CPunkttabelle* table : diagram.GetTables()) {
        if (!table || table->GetName().IsEmpty())
            continue;
        const TableInUse inUse(*table);
        const int count = PointCount(*table);
        int found = -1;
        // Takes the first point in table order at or right of the cursor, which is the nearest one
        // on that side when the points are sorted by x.
        for (int i = 0; i < count && found < 0; ++i) {
            if (map.X(PointX(*table, i)) >= cursorX)
                found = i;
        }
        // All points lie left of the cursor: the table has nothing to show there.
        if (found < 0)
            continue;
        // The stored value is treated as a share of the table's axis range: a share of 0.5 on an
        // axis from 20 to 80 is shown as 50.
        const double shown =
            (table->GetAxisMax() - table->GetAxisMin()) * OffsetY(*table, found) + table->GetAxisMin();
        const CString label = table->GetName() + CString(": ") + DoubleStr(shown, 2);
        const int y = top + row * rowHeight;
        const int lineY = y + rowHeight / 2;
        previousPen = dc->SelectPen(TablePen(*table, penUnit));
        if (labelLeft) {
            dc->Line(cursorX - 16, lineY, cursorX - 6, lineY);
            dc->SelectPen(previousPen);
            dc->TextOut(cursorX - 18, y, label, Qt::AlignRight);
        } else {
            dc->Line(cursorX + 6, lineY, cursorX + 16, lineY);
            dc->SelectPen(previousPen);
            dc->TextOut(cursorX + 18, y, label, Qt::AlignLeft);
        }
        // Advanced only for tables that got a label, so skipped ones leave no empty rows.
        ++row;
    }
    dc->SelectFont(previousFont);
}

// The comparison is exact: ranges that differ by a rounding error count as different and do not
// share an axis.
bool SameRange(const CPunkttabelle& a, const CPunkttabelle& b)
{
    return a.GetAxisMin() == b.GetAxisMin() && a.GetAxisMax() == b.GetAxisMax();
}

// Draws value axes for the tables' own ranges. Tables with the same range share one, drawn at the
// first of them: with A and C from 0 to 100 and B from 0 to 50, A's axis carries the names A and
// C, and C is skipped later.
void DrawValueAxes(CXYDiagramm& diagram, ReportDC* dc, const DiagramMapping& map, double penUnit)
{
    const QFont previousFont = dc->SelectFont(ReportFont(*dc, "Arial", 10, 400));
    const QPen previousPen = dc->SelectPen(QPen(Qt::black, std::max(1.0, penUnit), Qt::SolidLine));
    const int textHeight = dc->TextExtent(CString("0")).height();
    const std::vector<CPunkttabelle*> tables = diagram.GetTables();
    for (size_t t = 0; t < tables.size(); ++t) {
        CPunkttabelle* table = tables[t];
        if (!table)
            continue;
        const TableInUse inUse(*table);
        bool shared = false;
        for (size_t earlier = 0; earlier < t && !shared; ++earlier)
            shared = tables[earlier] && SameRange(*tables[earlier], *table);
        if (table->GetNoOwnAxis() || shared)
            continue;
        const ValueAxisTicks ticks = ComputeValueAxisTicks(table->GetAxisMin(), table->GetAxisMax());
        diagram.SetValueAxisTicks(ticks.step, ticks.decimals, ticks.firstTick);

        const bool spansZero = diagram.GetXMin() <= 0.0 && diagram.GetXMax() >= 0.0;
        // The axis stands at x = 0 when that is in view, otherwise at the left end of the range.
        const int axisX = map.X(spansZero ? 0.0 : diagram.GetXMin());
        const int top = map.Y(diagram.GetYMax());
        const int bottom = map.BaseLineY();
        int nameRow = 0;
        // Starts at the table itself, so its own name takes the first row and later tables with
        // the same range follow below.
        for (size_t other = t; other < tables.size(); ++other) {
            if (tables[other] && SameRange(*tables[other], *table))
                dc->TextOut(axisX + textHeight / 4 + 2, top + nameRow++ * textHeight,
                            tables[other]->GetName());
        }
        dc->Line(axisX, top, axisX, bottom);
        const double range = table->GetAxisMax() - table->GetAxisMin();
        // An empty or reversed range keeps its axis line and names but gets no ticks, as the share
        // below divides by the range.
        if (range <= 0.0)
            continue;
        const double yRange = diagram.GetYMax() - diagram.GetYMin();
        // Half a step of tolerance keeps the last tick when repeated addition has drifted slightly
        // past the maximum.
        for (double tick = ticks.firstTick; tick <= table->GetAxisMax() + ticks.step / 2;
             tick += ticks.step) {
            // A tick of the table's range stands where its share of the range lies on the diagram's.
            const double share = (tick - table->GetAxisMin()) / range;
            // A tick of 50 on a table range of 0 to 100 has share 0.5 and stands at y = 5 on a
            // diagram range of 0 to 10.
            const int y = map.Y(diagram.GetYMin() + share * yRange);
            // The first tick can lie below the axis minimum, since it is rounded towards zero;
            // such ticks are dropped here.
            if (y > bottom || y < top)
                continue;
            dc->Line(axisX - textHeight / 4, y, axisX, y);
        }
    }
    dc->SelectPen(previousPen);
    dc->SelectFont(previousFont);
}

void DrawMarkers(const CXYDiagramm& diagram, ReportDC* dc, const DiagramMapping& map, double penUnit)
{
    const std::vector<XYDiagrammMarker> markers = diagram.GetMarkers();
    if (markers.empty())
        return;
    const QFont previousFont = dc->SelectFont(ReportFont(*dc, "Arial", static_cast<int>(penUnit * 10), 400));
    for (const XYDiagrammMarker& marker : markers) {
        const QPoint at(map.X(marker.x), map.Y(marker.y));
        const QSize extent = dc->TextExtent(marker.text);
        const QPen previousPen = dc->SelectPen(QPen(ColorOf(marker.color)));
        // The 4 extra units of width and 2 of height leave room on both sides of the text, which
        // is drawn 2 to the right and 1 down.
        const QRect box(at.x(), at.y(), extent.width() + 4, extent.height() + 2);
        dc->Line(box.left(), box.top(), box.x() + box.width(), box.top());
        // Uses x() + width() because QRect::right() is one less, which would put the edge a unit
        // too far in.
        dc->Line(box.x() + box.width(), box.top(), box.x() + box.width(), box.y() + box.height());
        dc->Line(box.x() + box.width(), box.y() + box.height(), box.left(), box.y() + box.height());
        dc->Line(box.left(), box.y() + box.height(), box.left(), box.top());
        dc->TextOut(at.x() + 2, at.y() + 1, marker.text);
        dc->SelectPen(previousPen);
    }
    dc->SelectFont(previousFont);
}

} // namespace

// Finds the smallest power of ten, from 0.00001 up, that divides the range into at most 20 steps.
// A range of 0 to 100 gives step 10 without decimals, and 0 to 1 gives step 0.1 with one decimal.
// The exponent limit ends the loop even for an infinite range.
ValueAxisTicks ComputeValueAxisTicks(double axisMin, double axisMax)
{
    ValueAxisTicks ticks;
    int exponent = -5;
    ticks.decimals = 5;
    ticks.step = std::pow(10.0, exponent);
    // Powers of ten taken afresh each time: repeated multiplication by 10 drifts off 0.1, 1, 10.
    while ((axisMax - axisMin) / ticks.step > 20 && exponent < 300) {
        ++exponent;
        ticks.step = std::pow(10.0, exponent);
        if (ticks.decimals > 0)
            --ticks.decimals;
    }
    // Rounding towards zero puts the first tick on a multiple of the step. With step 10, a minimum
    // of 15 gives 10, just outside the axis, and -15 gives -10, inside it.
    ticks.firstTick = std::trunc(axisMin / ticks.step) * ticks.step;
    return ticks;
}

void DrawDiagram(CXYDiagramm* diagram, ReportDC* dc, const QRect& rect)
{
    if (!diagram || !dc)
        return;
    // Held until the function returns and taken before any table lock; taking them in the other
    // order elsewhere could deadlock.
    const CUseXYDiagramm guard;
    const DiagramMapping map(*diagram, rect);
    diagram->SetScales(map.horizontal, map.vertical);
    diagram->MoveOrigin(rect.left(), rect.top());
    // Measured with the font selected on entry, so it has to come before the helpers choose their
    // own; a text height of 16 is unit 1.
    const double penUnit = dc->TextExtent(CString("0")).height() / 16.0;
    diagram->SetPenUnit(penUnit);

    // Scales and pen unit are passed on even when nothing can be drawn. Within the block the order
    // is the stacking order: later layers cover earlier ones, so the axes lie over the tables and
    // the markers over both.
    if (diagram->CanDraw()) {
        diagram->DrawBackground(dc, rect);
        diagram->DrawGrid(dc, rect);
        DrawBands(*diagram, dc, map);
        DrawFunctions(*diagram, dc, map, penUnit);
        for (CPunkttabelle* table : diagram->GetTables()) {
            if (table)
                DrawTable(*diagram, *table, dc, map, penUnit);
        }
        if (diagram->HasCursor())
            DrawLegend(*diagram, dc, rect, map, penUnit);
        diagram->DrawAxes(dc, rect);
        if (diagram->UsesOwnValueAxes())
            DrawValueAxes(*diagram, dc, map, penUnit);
        else
            diagram->DrawStandardValueAxis(dc, rect);
        DrawMarkers(*diagram, dc, map, penUnit);
        diagram->DrawFinal(dc, rect);
    }
    // Undoes the shift above, also when nothing was drawn; otherwise the next drawing of this
    // diagram would start from a displaced origin.
    diagram->MoveOrigin(-rect.left(), -rect.top());
}
