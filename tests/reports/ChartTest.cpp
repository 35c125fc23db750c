// The chart element: point-table statistics, value-axis ticks, the stored forms of points and point
// tables, and the drawing of a diagram through its own steps.

#include "platform/CArchive.h"
#include "platform/CMemFile.h"
#include "reports/CBericht.h"
#include "reports/CBericht_Form.h"
#include "reports/CBericht_XTChart.h"
#include "reports/CPrintInfo.h"
#include "reports/CPunkt.h"
#include "reports/CPunkttabelle.h"
#include "reports/CUseXYDiagramm.h"
#include "reports/DrawDiagram.h"
#include "reports/PointTableStatistics.h"
#include "tests/reports/MockXYDiagramm.h"
#include "tests/reports/RecordingReportDC.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Builds a table on the heap and hands it to the caller. The offset applies to the whole table and
// is subtracted from each stored y: the values 2, 4, 6 with offset 1 have the mean 3, not 4.
std::unique_ptr<CPunkttabelle> Table(std::initializer_list<std::pair<double, double>> points,
                                     double yOffset = 0)
{
    auto table = std::make_unique<CPunkttabelle>();
    for (const auto& [x, y] : points)
        table->AddPoint(x, y);
    table->SetYOffset(yOffset);
    return table;
}

// A fixture that can't be opened records a test failure but doesn't stop the test. The read then
// yields no bytes, so the caller may report further errors that stem from this one.
QByteArray Fixture(const QString& name)
{
    QFile file(TestEnvironment::DataFolder() + "/reports/" + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// The object comes back as a bare pointer that the caller must own; the tests wrap it in a
// unique_ptr at once.
CObject* Load(const QByteArray& bytes, const CRuntimeClass* expected)
{
    CMemFile file(bytes);
    CArchive archive(&file, CArchive::load);
    return archive.ReadObject(expected);
}

// The inner scope destroys the archive before Detach, so that buffered output reaches the memory
// file first. Without it the returned bytes could be cut short.
QByteArray Store(const CObject* object)
{
    CMemFile file;
    {
        CArchive archive(&file, CArchive::store);
        archive << object;
    }
    return file.Detach();
}

// Ties the program-wide flag to a scope, so a failing ASSERT that leaves the test early still
// clears it for the tests that follow. The destructor sets false instead of restoring the former
// value, so an inner instance would end the effect of an outer one.
class KeepSchema
{
public:
    KeepSchema() { SetKeepSchemaFlag(true); }
    ~KeepSchema() { SetKeepSchemaFlag(false); }
};

} // namespace

TEST(PointTableStatistics, MeanMovingAverageAndRegression)
{
    // Where no line can be fitted, the slope falls back to 1 and the intercept is the mean y minus
    // the mean x: two points at x 5 with mean 2 give 2 - 5 = -3, and the single point (4, 7) gives
    // 3. Without points the intercept is 0.
    const struct
    {
        const char* name;
        std::unique_ptr<CPunkttabelle> table;
        double mean, slope, intercept;
    } cases[] = {
        {"a line", Table({{1, 2}, {2, 4}, {3, 6}}), 4.0, 2.0, 0.0},
        {"offset values", Table({{1, 2}, {2, 4}, {3, 6}}, 1.0), 3.0, 2.0, -1.0},
        {"all at one x", Table({{5, 1}, {5, 3}}), 2.0, 1.0, -3.0},
        {"one point", Table({{4, 7}}), 7.0, 1.0, 3.0},
        {"no points", Table({}), 0.0, 1.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(MeanValue(*c.table), c.mean);
        EXPECT_DOUBLE_EQ(c.table->GetSlope(), c.slope);
        EXPECT_DOUBLE_EQ(c.table->GetIntercept(), c.intercept);
        // Asking for slope and intercept computes the regression when it is marked dirty, and
        // leaves it marked clean.
        EXPECT_EQ(c.table->GetRegressionDirty(), 0);
    }

    auto table = Table({{0, 1}, {1, 3}, {2, 5}, {3, 7}});
    // The y values are 1, 3, 5, 7. Index 3 with window 3 averages backwards, (3 + 5 + 7) / 3 = 5,
    // and window 0 returns the point's own 7. A window longer than the points before it is not
    // simply cut at the first point: index 2 with window 10 expects 4, while the mean of 1, 3 and
    // 5 would be 3.
    const struct
    {
        int index, window;
        double expected;
    } averages[] = {{0, 5, 1.0}, {1, 5, 3.0}, {3, 2, 6.0}, {3, 3, 5.0}, {3, 0, 7.0}, {2, 10, 4.0}};
    for (const auto& a : averages)
        EXPECT_DOUBLE_EQ(MovingAverage(*table, a.index, a.window), a.expected) << a.index << "/" << a.window;
}

TEST(PointTableStatistics, RegressionIsCachedUntilMarkedDirtyAgain)
{
    auto table = Table({{0, 0}, {1, 1}});
    EXPECT_DOUBLE_EQ(table->GetSlope(), 1.0);
    // Adding a point does not mark the regression dirty, so the old slope stays until the flag is
    // set by hand. The fit over all three points is then 10 / 2 = 5, from the summed products and
    // squares of the deviations from the means.
    table->AddPoint(2, 10);
    EXPECT_DOUBLE_EQ(table->GetSlope(), 1.0);
    table->SetRegressionDirty(1);
    EXPECT_DOUBLE_EQ(table->GetSlope(), 5.0);
}

TEST(PointTableStatistics, ForeignElementRaisesAndSquareRootNeverFails)
{
    auto table = Table({{0, 1}});
    // The point list accepts any CObject, so the type is checked only when the points are walked.
    // No slope was read before, so GetSlope can't answer from its cache and has to meet the
    // foreign element as well.
    table->GetPoints()->Add(new CPunkttabelle);
    EXPECT_THROW(MeanValue(*table), CException);
    EXPECT_THROW(table->GetSlope(), CException);

    EXPECT_DOUBLE_EQ(ChartSqrt(16.0), 4.0);
    // A plain square root would give NaN for both of these inputs; here they become 0.
    EXPECT_DOUBLE_EQ(ChartSqrt(-1.0), 0.0);
    EXPECT_DOUBLE_EQ(ChartSqrt(std::nan("")), 0.0);
}

TEST(PointTableStatistics, ValueAxisTickSteps)
{
    // The steps are powers of ten. The range 7.3 to 20 spans 12.7 and gets step 1, and its first
    // tick is 7, the multiple of the step below the minimum. The range 0 to 2 keeps step 0.1, so
    // about twenty steps can occur. The decimals are just enough to write the step: 5 for 0.00001.
    const struct
    {
        double min, max, step;
        int decimals;
        double first;
    } cases[] = {
        {0, 100, 10, 0, 0},    {0, 1, 0.1, 1, 0}, {7.3, 20, 1, 0, 7},     {0, 0.0001, 0.00001, 5, 0},
        {-50, 50, 10, 0, -50}, {0, 2, 0.1, 1, 0}, {0, 1e6, 100000, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        const ValueAxisTicks ticks = ComputeValueAxisTicks(c.min, c.max);
        EXPECT_DOUBLE_EQ(ticks.step, c.step);
        EXPECT_EQ(ticks.decimals, c.decimals);
        EXPECT_DOUBLE_EQ(ticks.firstTick, c.first);
    }
}

TEST(ChartStorage, PointReadsAndWritesSchemaOne)
{
    const QByteArray bytes = Fixture("point.bin");
    std::unique_ptr<CObject> object(Load(bytes, RUNTIME_CLASS(CPunkt)));
    auto* point = dynamic_cast<CPunkt*>(object.get());
    ASSERT_NE(point, nullptr);
    EXPECT_DOUBLE_EQ(point->GetX(), 1.5);
    EXPECT_DOUBLE_EQ(point->GetY(), -2.25);
    // Comparing the whole stream also covers what the archive writes around the two coordinates.
    EXPECT_EQ(Store(point), bytes);
}

TEST(ChartStorage, UnknownSchemasAreFormatErrors)
{
    for (const char* name : {"point-schema2.bin", "point-table-schema7.bin"}) {
        SCOPED_TRACE(name);
        try {
            // No expected class is passed because the loop reads files of two different classes.
            // The error has to come from the schema number, which the cause below confirms.
            std::unique_ptr<CObject> object(Load(Fixture(name), nullptr));
            ADD_FAILURE() << "read without an error";
        } catch (const CArchiveException& error) {
            EXPECT_EQ(error.m_cause, CArchiveException::badSchema);
        }
    }
}

TEST(ChartStorage, EverySchemaOfAPointTableReadsItsFields)
{
    // Each schema adds fields to the one before, and what a file lacks keeps its default. Schema 2
    // brings the y offset, 3 the regression with its flag and the connecting of points, 4 the line
    // width, 5 the axis range and 6 the area fill. So schema 1 shows width 2 and the axis 0 to
    // 100.
    const struct
    {
        int schema;
        double yOffset;
        int lineWidth, regressionDirty, connectPoints, fillArea;
        double intercept, slope, axisMin, axisMax;
    } cases[] = {
        {1, 0.0, 2, 1, 1, 0, 0.0, 0.0, 0.0, 100.0},     {2, 0.5, 2, 1, 1, 0, 0.0, 0.0, 0.0, 100.0},
        {3, 0.5, 2, 0, 0, 0, 1.25, 0.75, 0.0, 100.0},   {4, 0.5, 3, 0, 0, 0, 1.25, 0.75, 0.0, 100.0},
        {5, 0.5, 3, 0, 0, 0, 1.25, 0.75, -10.0, 250.0}, {6, 0.5, 3, 0, 0, 1, 1.25, 0.75, -10.0, 250.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.schema);
        const QByteArray bytes = Fixture(QString("point-table-schema%1.bin").arg(c.schema));
        std::unique_ptr<CObject> object(Load(bytes, RUNTIME_CLASS(CPunkttabelle)));
        auto* table = dynamic_cast<CPunkttabelle*>(object.get());
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(PointCount(*table), 2);
        EXPECT_DOUBLE_EQ(PointX(*table, 1), 3.0);
        // The stored y of the second point is 5.5 in all the files; with the offset 0.5 the result
        // is 5.0.
        EXPECT_DOUBLE_EQ(OffsetY(*table, 1), 5.5 - c.yOffset);
        EXPECT_EQ(table->GetName(), CString("Messung ä"));
        EXPECT_EQ(table->GetColor(), 0x00336699u);
        EXPECT_DOUBLE_EQ(table->GetYOffset(), c.yOffset);
        EXPECT_EQ(table->GetLineWidth(), c.lineWidth);
        EXPECT_EQ(table->GetRegressionDirty(), c.regressionDirty);
        EXPECT_EQ(table->GetConnectPoints(), c.connectPoints);
        EXPECT_EQ(table->GetFillArea(), c.fillArea);
        // With a dirty regression these getters would compute a fit from the points instead of
        // returning stored values, so they are compared only when the file supplied a clean one.
        if (!c.regressionDirty) {
            EXPECT_DOUBLE_EQ(table->GetIntercept(), c.intercept);
            EXPECT_DOUBLE_EQ(table->GetSlope(), c.slope);
        }
        EXPECT_DOUBLE_EQ(table->GetAxisMin(), c.axisMin);
        EXPECT_DOUBLE_EQ(table->GetAxisMax(), c.axisMax);
        // Written back in the newest schema, whatever was read.
        if (c.schema == 6)
            EXPECT_EQ(Store(table), bytes);
        else
            EXPECT_EQ(Store(table).size(), Fixture("point-table-schema6.bin").size());
    }
}

TEST(ChartStorage, KeptSchemaIsWrittenBackAndAStrayOneBecomesSix)
{
    {
        // The guard has to span both reading and writing. Once it is gone, the rest of the test
        // runs with the flag cleared.
        const KeepSchema keep;
        const QByteArray bytes = Fixture("point-table-schema3.bin");
        std::unique_ptr<CObject> table(Load(bytes, RUNTIME_CLASS(CPunkttabelle)));
        EXPECT_EQ(Store(table.get()), bytes);
    }
    std::unique_ptr<CObject> loaded(Load(Fixture("point-table-schema6.bin"), RUNTIME_CLASS(CPunkttabelle)));
    auto* table = static_cast<CPunkttabelle*>(loaded.get());
    // 9 is no known schema; the table must still be written as 6, byte for byte like the file it
    // came from.
    table->SetStoreVersion(9);
    EXPECT_EQ(Store(table), Fixture("point-table-schema6.bin"));

    // A table without points stores an empty list and reads back without one point.
    CPunkttabelle empty;
    std::unique_ptr<CObject> copy(Load(Store(&empty), RUNTIME_CLASS(CPunkttabelle)));
    ASSERT_NE(static_cast<CPunkttabelle*>(copy.get())->GetPoints(), nullptr);
    EXPECT_EQ(PointCount(*static_cast<CPunkttabelle*>(copy.get())), 0);
}

TEST(ChartDrawing, DiagramStepsInOrderUnderTheDiagramLock)
{
    MockXYDiagramm diagram;
    auto table = Table({{0, 0.2}, {5, 0.4}, {10, 0.8}});
    table->SetFillArea(1);
    diagram.tables = {table.get()};
    diagram.bands = {{0.2, 0.4, RGB(200, 200, 255)}};
    diagram.markers = {{5.0, 0.5, "Marke", RGB(255, 0, 0)}};
    QImage image(400, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    RecordingReportDC dc(&painter, false);
    // The scales follow from the rectangle less the mock's margins: (200 - 10 - 10) / 10 = 18 per
    // x unit and (100 - 5 - 5) / 1 = 90 per y unit.
    DrawDiagram(&diagram, &dc, QRect(20, 30, 200, 100));

    const QStringList expected = {
        "SetScales 18 90",         "MoveOrigin 20 30",       "DrawBackground 20,30 200x100",
        "DrawGrid 20,30 200x100",  "DrawAxes 20,30 200x100", "DrawStandardValueAxis 20,30 200x100",
        "DrawFinal 20,30 200x100", "MoveOrigin -20 -30",
    };
    EXPECT_EQ(diagram.calls, expected);
    EXPECT_EQ(diagram.xOffset, 0);
    // One entry for each of the five recorded drawing steps, all taken while the lock was held.
    EXPECT_EQ(diagram.lockFreeDuringStep, std::vector<bool>(5, false));
    // A successful try_lock takes the mutex, so it has to be given back or the next drawing would
    // block.
    EXPECT_TRUE(CUseXYDiagramm::DiagramMutex().try_lock());
    CUseXYDiagramm::DiagramMutex().unlock();
    EXPECT_DOUBLE_EQ(diagram.penUnit, dc.TextExtent("0").height() / 16.0);
    // The use count of the table must be back at zero once the drawing ends.
    EXPECT_EQ(table->GetInUse(), 0);
    const auto marker =
        std::find_if(dc.texts.begin(), dc.texts.end(), [](const auto& t) { return t.text == "Marke"; });
    ASSERT_NE(marker, dc.texts.end());
    // x 5 lies 10 + 18 × 5 from the moved origin; y 0.5 lies 90 × 0.5 above the base line.
    EXPECT_EQ(marker->x, 20 + 10 + 90 + 2);
    // The label stands 2 to the right of the marked position and 1 below it, hence the last term
    // in both sums.
    EXPECT_EQ(marker->y, 30 + 95 - 45 + 1);

    MockXYDiagramm refusing;
    // A diagram that refuses to draw still gets its scales and both origin moves, so the origin is
    // restored on this path too, but no step runs.
    refusing.canDraw = false;
    DrawDiagram(&refusing, &dc, QRect(0, 0, 200, 100));
    EXPECT_EQ(refusing.calls, QStringList({"SetScales 18 90", "MoveOrigin 0 0", "MoveOrigin 0 0"}));
}

TEST(ChartDrawing, LegendLabelsSideOfTheCursorAndNoRowPastTheLastPoint)
{
    auto temperature = Table({{0, 0.0}, {1, 0.1}, {2, 0.2}, {3, 0.3}, {4, 0.4}, {8, 0.8}});
    temperature->SetName("Temp");
    // This table ends at x 1, device x 10 + 18 = 28, left of both cursor positions, so it gets no
    // label. The unnamed one has a point to the right of the cursor and still gets none.
    auto early = Table({{0, 0.5}, {1, 0.6}});
    early->SetName("Früh");
    auto unnamed = Table({{9, 0.9}});
    MockXYDiagramm diagram;
    diagram.cursor = true;
    diagram.tables = {temperature.get(), early.get(), unnamed.get()};
    QImage image(400, 300, QImage::Format_RGB32);
    QPainter painter(&image);

    // A value is a fraction of the plot height and the label converts it to the table's own axis
    // range: 0.8 of 0 to 100 reads 80,00. At 150 the next point is x 8, at 10 + 18 × 8 = 154.
    // There the label moves to the left of the cursor and is right-aligned, so it stays inside the
    // 200 wide rectangle.
    const struct
    {
        int cursorX;
        const char* label;
        int labelX;
        bool right;
    } cases[] = {
        // x 3 is the first point at or right of device x 50 (10 + 18 × 3 = 64): 0.3 of 0 to 100.
        {50, "Temp: 30,00", 50 + 18, false},
        {150, "Temp: 80,00", 150 - 18, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cursorX);
        diagram.cursorX = c.cursorX;
        RecordingReportDC dc(&painter, false);
        DrawDiagram(&diagram, &dc, QRect(0, 0, 200, 100));
        std::vector<RecordingReportDC::Text> labels;
        for (const auto& text : dc.texts) {
            // The colon picks the legend labels out of all the other texts drawn.
            if (text.text.contains(':'))
                labels.push_back(text);
        }
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0].text, QString(c.label));
        EXPECT_EQ(labels[0].x, c.labelX);
        EXPECT_EQ(labels[0].rightAligned, c.right);
        // The cursor line runs from the base line at 95 up over the full plot height of 90.
        const QLine dashed(c.cursorX, 95 - 90, c.cursorX, 95);
        EXPECT_NE(std::find(dc.lines.begin(), dc.lines.end(), dashed), dc.lines.end());
        // The short mark lies between cursor and label, 6 to 16 away, with the label at 18. Its
        // height is left open: the search below compares only the x values and that the line is
        // level.
        const QLine mark =
            c.right ? QLine(c.cursorX - 16, 0, c.cursorX - 6, 0) : QLine(c.cursorX + 6, 0, c.cursorX + 16, 0);
        EXPECT_NE(std::find_if(dc.lines.begin(), dc.lines.end(),
                               [&](const QLine& l) {
                                   return l.x1() == mark.x1() && l.x2() == mark.x2() && l.y1() == l.y2();
                               }),
                  dc.lines.end());
    }
}

// The first two tables share the default range 0 to 100, so they get one axis between them, and
// the third gets its own for 0 to 1. The standard axis is then left out.
TEST(ChartDrawing, OwnValueAxesOncePerRange)
{
    auto first = Table({{0, 0}});
    auto second = Table({{0, 0}});
    auto third = Table({{0, 0}});
    third->SetAxisMin(0);
    third->SetAxisMax(1);
    MockXYDiagramm diagram;
    diagram.ownValueAxes = true;
    diagram.tables = {first.get(), second.get(), third.get()};
    QImage image(400, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    RecordingReportDC dc(&painter, false);
    DrawDiagram(&diagram, &dc, QRect(0, 0, 200, 100));
    EXPECT_EQ(diagram.calls.filter("SetValueAxisTicks"),
              QStringList({"SetValueAxisTicks 10 0 0", "SetValueAxisTicks 0.1 1 0"}));
    EXPECT_TRUE(diagram.calls.filter("DrawStandardValueAxis").isEmpty());

    // The first table loses its axis, but the second now spans 0 to 50 and brings the step 10
    // itself.
    first->SetNoOwnAxis(1);
    second->SetAxisMax(50);
    diagram.calls.clear();
    DrawDiagram(&diagram, &dc, QRect(0, 0, 200, 100));
    EXPECT_EQ(diagram.calls.filter("SetValueAxisTicks"),
              QStringList({"SetValueAxisTicks 10 0 0", "SetValueAxisTicks 0.1 1 0"}));
    // The first table now has the same range as the third. It draws no axis of its own, yet it
    // still counts as an earlier table with that range, so the third draws none either.
    first->SetAxisMax(1);
    diagram.calls.clear();
    DrawDiagram(&diagram, &dc, QRect(0, 0, 200, 100));
    EXPECT_EQ(diagram.calls.filter("SetValueAxisTicks"), QStringList({"SetValueAxisTicks 10 0 0"}));
}

TEST(ChartDrawing, ChartEntryReservesItsRectangleOnItsOwnPage)
{
    // Declared before the report, so that it outlives the chart entry that points to it.
    MockXYDiagramm diagram;
    CBericht report;
    report.AddText("davor", 0, 5, 20);
    auto* chart = new CBericht_XTChart;
    chart->SetDiagram(&diagram);
    chart->SetWidth(300);
    chart->SetHeight(200);
    report.AddEntry(chart);
    report.AddText("danach", 0, 5, 20);

    QImage image(600, 1000, QImage::Format_RGB32);
    QPainter painter(&image);
    RecordingReportDC dc(&painter, true);
    CBericht_Form form;
    form.SetReport(&report);
    CPrintInfo info;
    // This pass only measures: the entry gets its size, and the diagram is not asked to draw.
    form.OnBeginPrinting(&dc, &info);
    EXPECT_TRUE(diagram.calls.filter("DrawBackground").isEmpty());
    EXPECT_EQ(chart->GetMeasuredSize(), QSize(300, 200));
    // Drops anything recorded so far, so that the positions below come from the printed page
    // alone.
    dc.texts.clear();
    form.OnPrint(&dc, &info);
    const QStringList backgrounds = diagram.calls.filter("DrawBackground");
    ASSERT_EQ(backgrounds.size(), 1);
    // -1 stands for a text that was not found, which both checks below would reject.
    int davorY = -1, danachY = -1;
    for (const auto& text : dc.texts) {
        if (text.text == "davor")
            davorY = text.y;
        if (text.text == "danach")
            danachY = text.y;
    }
    ASSERT_GE(davorY, 0);
    // The recorded step reads "DrawBackground x,y WxH": the second word holds the position, and
    // its part after the comma is the top edge.
    const int chartTop = backgrounds[0].section(' ', 1, 1).section(',', 1, 1).toInt();
    EXPECT_GT(chartTop, davorY);
    EXPECT_GE(danachY, chartTop + 200);
    EXPECT_EQ(backgrounds[0].section(' ', 2), QString("300x200"));

    CString rtf;
    // The chart must leave no trace of its width in the RTF output.
    report.RenderRtf(rtf);
    EXPECT_FALSE(rtf.q().contains("300"));
}
