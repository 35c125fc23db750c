/*
 * Keeps a chart's points together with display settings and a cached regression line, and stores
 * them in six schema forms. The table owns the point list and the points in it, so replacing,
 * resetting, loading and destroying all go through DeletePoints. The regression is computed
 * lazily: a dirty flag shared by both getters decides whether the cached values still hold, and it
 * is stored along with them.
 */
#include "reports/CPunkttabelle.h"

#include "platform/CArchive.h"
#include "reports/CPunkt.h"
#include "reports/PointTableStatistics.h"
#include "tree/CJobList.h"

IMPLEMENT_SERIAL(CPunkttabelle, CObject, 1)

// Fields after the schema number:
//   1: Points, Name, Color
//   2: as 1, YOffset
//   3: as 2, RegressionDirty, ConnectPoints, Intercept, Slope
//   4: as 2, LineWidth, RegressionDirty, ConnectPoints, Intercept, Slope
//   5: as 4, AxisMin, AxisMax
//   6: as 2, LineWidth, RegressionDirty, ConnectPoints, FillArea, Intercept, Slope, AxisMin, AxisMax

CPunkttabelle::~CPunkttabelle()
{
    DeletePoints();
}

void CPunkttabelle::DeletePoints()
{
    if (!m_Points)
        return;
    // The points go before the list, since the list is the only way to reach them.
    for (CObject* point : *m_Points)
        DeleteObjectLocked(point);
    DeleteObjectLocked(m_Points);
    m_Points = nullptr;
}

void CPunkttabelle::SetPoints(CObArray* points)
{
    // Setting the current list again must not delete it and then keep a dangling pointer.
    if (points == m_Points)
        return;
    DeletePoints();
    m_Points = points;
}

void CPunkttabelle::AddPoint(double x, double y)
{
    if (!m_Points)
        m_Points = new CObArray;
    // The dirty flag is not touched here: after a regression value has been read, a caller that
    // adds points sets it to get a new line.
    m_Points->Add(new CPunkt(x, y));
}

double CPunkttabelle::GetIntercept()
{
    // One computation serves intercept and slope, so whichever getter runs first clears the flag
    // for both.
    if (m_RegressionDirty) {
        ComputeRegression(*this);
        m_RegressionDirty = 0;
    }
    return m_Intercept;
}

double CPunkttabelle::GetSlope()
{
    if (m_RegressionDirty) {
        ComputeRegression(*this);
        m_RegressionDirty = 0;
    }
    return m_Slope;
}

void CPunkttabelle::ResetToDefaults()
{
    DeletePoints();
    m_Name = CString();
    m_Color = 0;
    m_YOffset = 0.0;
    m_LineWidth = 2;
    m_RegressionDirty = 1;
    m_ConnectPoints = 1;
    m_FillArea = 0;
    m_NoOwnAxis = 0;
    m_Intercept = 0.0;
    m_Slope = 0.0;
    m_AxisMin = 0.0;
    m_AxisMax = 100.0;
    m_InUse = 0;
}

void CPunkttabelle::ReadPoints(CArchive& archive)
{
    bool isNew = false;
    auto* list = static_cast<CObArray*>(archive.ReadObject(RUNTIME_CLASS(CObArray), &isNew));
    // A list the archive has already handed out belongs to someone else; owning it here too would
    // delete it twice.
    if (list && !isNew)
        throw CArchiveException(CArchiveException::badIndex, archive.GetFileName());
    DeletePoints();
    if (!list)
        return;
    // The points the archive made for the list become the table's; anything else goes back to it.
    std::vector<CObject*> elements(list->begin(), list->end());
    // The list is emptied and refilled with accepted points alone, so null or foreign elements
    // leave no gaps and the table may end up shorter than the stored list.
    list->RemoveAll();
    m_Points = list;
    for (CObject* element : elements) {
        if (element && element->IsKindOf(RUNTIME_CLASS(CPunkt)) && archive.TakeObject(element))
            m_Points->Add(element);
        else if (element)
            archive.DiscardObject(element);
    }
}

void CPunkttabelle::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        const int schema =
            m_StoreVersion >= 1 && m_StoreVersion <= kCurrentSchema ? m_StoreVersion : kCurrentSchema;
        // An empty list is created so that a table without points stores a list rather than null.
        if (!m_Points)
            m_Points = new CObArray;
        archive << schema;
        archive << static_cast<const CObject*>(m_Points) << m_Name << static_cast<DWORD>(m_Color);
        if (schema >= 2)
            archive << m_YOffset;
        if (schema >= 4)
            archive << m_LineWidth;
        // The conditions follow the position of the fields in the stream, not the schema numbers.
        // Schema 3 goes from the y offset straight to these flags, while 4 and later put the line
        // width in between. The reading half must keep the same order.
        if (schema >= 3)
            archive << m_RegressionDirty << m_ConnectPoints;
        if (schema >= 6)
            archive << m_FillArea;
        // The members are written directly, without computing the line. If it is out of date, the
        // dirty flag stored before it makes the first read after loading compute it.
        if (schema >= 3)
            archive << m_Intercept << m_Slope;
        if (schema >= 5)
            archive << m_AxisMin << m_AxisMax;
        return;
    }
    int schema = 0;
    archive >> schema;
    // Resetting before the fields are read gives those missing from an older schema their
    // defaults, for example line width 2 for schema 1.
    if (archive.IsCopyArchive())
        ResetToDefaults();
    if (schema < 1 || schema > kCurrentSchema)
        throw CArchiveException(CArchiveException::badSchema, archive.GetFileName());
    if (GetKeepSchemaFlag())
        m_StoreVersion = schema;
    ReadPoints(archive);
    DWORD color = 0;
    archive >> m_Name >> color;
    m_Color = color;
    if (schema >= 2)
        archive >> m_YOffset;
    if (schema >= 4)
        archive >> m_LineWidth;
    if (schema >= 3)
        archive >> m_RegressionDirty >> m_ConnectPoints;
    if (schema >= 6)
        archive >> m_FillArea;
    if (schema >= 3)
        archive >> m_Intercept >> m_Slope;
    if (schema >= 5)
        archive >> m_AxisMin >> m_AxisMax;
}
