#pragma once
// A chart in a report: reserves a rectangle of Width × Height at the cursor and draws its diagram there.

#include "reports/CBerichteintrag.h"

#include <QSize>

class CXYDiagramm;

class CBericht_XTChart : public CBerichteintrag
{
    DECLARE_SERIAL(CBericht_XTChart)
public:
    CBericht_XTChart() = default;
    ~CBericht_XTChart() override = default;

    // Schema 1, no fields.
    void Serialize(CArchive& archive) override;
    void Measure(ReportDC* dc) override;
    void ResetToDefaults() override;
    // Drawn only on its own output page, as text entries are.
    void Draw(ReportDC* dc) override;

    virtual CXYDiagramm* GetDiagram() const { return m_Diagram; }
    // The diagram is not owned.
    virtual void SetDiagram(CXYDiagramm* diagram) { m_Diagram = diagram; }
    virtual int GetWidth() const { return m_Width; }
    virtual void SetWidth(int value) { m_Width = value; }
    virtual int GetHeight() const { return m_Height; }
    virtual void SetHeight(int value) { m_Height = value; }
    virtual QSize GetMeasuredSize() const { return m_MeasuredSize; }
    virtual void SetMeasuredSize(QSize value) { m_MeasuredSize = value; }

private:
    CXYDiagramm* m_Diagram = nullptr;
    int m_Width = 0;
    int m_Height = 0;
    QSize m_MeasuredSize{0, 0};
};
