/*
 * Places a chart in the report flow: it takes the cursor position, advances the report by the
 * chart's height and has the diagram drawn into the remembered rectangle. Diagram and size are not
 * stored, so they must be set again after loading.
 */
#include "reports/CBericht_XTChart.h"

#include "platform/CArchive.h"
#include "reports/CBericht.h"
#include "reports/DrawDiagram.h"

IMPLEMENT_SERIAL(CBericht_XTChart, CBerichteintrag, 1)

void CBericht_XTChart::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive << 1;
        return;
    }
    int schema = 0;
    // The number must be consumed although no field follows, or the next object in the archive
    // would be read from the wrong position.
    archive >> schema;
    if (archive.IsCopyArchive())
        ResetToDefaults();
}

void CBericht_XTChart::Measure(ReportDC* /*dc*/)
{
    m_MeasuredSize = QSize(m_Width, m_Height);
}

void CBericht_XTChart::ResetToDefaults()
{
    m_Diagram = nullptr;
    m_Width = 0;
    m_Height = 0;
    m_MeasuredSize = QSize(0, 0);
}

void CBericht_XTChart::Draw(ReportDC* dc)
{
    CBericht* report = GetBericht();
    if (!dc || !report)
        return;
    // Taken before the advance: a chart that breaks the page still stands at its old place.
    const QRect rect(report->GetCursorX(), report->GetCursorY(), m_Width, m_Height);
    // Compared before the advance as well, because Advance may move the report on to another page.
    const bool onOutputPage = report->GetCurrentPage() == report->GetOutputPage();
    report->Advance(dc, m_Height, this);
    if (onOutputPage && m_Diagram)
        DrawDiagram(m_Diagram, dc, rect);
}
