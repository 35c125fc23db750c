#pragma once
// A table of chart points with its display settings (name, colour, line width, joined or single
// points, filled area, an own value axis with its range) and the cached regression line. Its lock
// keeps the points stable while the table is drawn; a thread that fills the table takes the same lock.

#include "platform/CObArray.h"
#include "platform/CObject.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <mutex>

class CPunkttabelle : public CObject
{
    DECLARE_SERIAL(CPunkttabelle)
public:
    // The newest stored form.
    static constexpr int kCurrentSchema = 6;

    CPunkttabelle() = default;
    CPunkttabelle(const CPunkttabelle&) = delete;
    CPunkttabelle& operator=(const CPunkttabelle&) = delete;
    ~CPunkttabelle() override;

    // Schemas 1 to 6 (see the fields per schema in the .cpp); a table is written in its StoreVersion,
    // schema 6 when that is none of them. A stored schema the class does not know is a format error.
    void Serialize(CArchive& archive) override;

    // The points (CPunkt) in order; owned; null before the first point.
    virtual CObArray* GetPoints() const { return m_Points; }
    // Takes the list and its points; the old ones are deleted.
    virtual void SetPoints(CObArray* points);
    virtual CString GetName() const { return m_Name; }
    virtual void SetName(const CString& value) { m_Name = value; }
    virtual COLORREF GetColor() const { return m_Color; }
    virtual void SetColor(COLORREF value) { m_Color = value; }
    virtual double GetYOffset() const { return m_YOffset; }
    virtual void SetYOffset(double value) { m_YOffset = value; }
    virtual int GetLineWidth() const { return m_LineWidth; }
    virtual void SetLineWidth(int value) { m_LineWidth = value; }
    virtual int GetRegressionDirty() const { return m_RegressionDirty; }
    virtual void SetRegressionDirty(int value) { m_RegressionDirty = value; }
    virtual int GetConnectPoints() const { return m_ConnectPoints; }
    virtual void SetConnectPoints(int value) { m_ConnectPoints = value; }
    virtual int GetFillArea() const { return m_FillArea; }
    virtual void SetFillArea(int value) { m_FillArea = value; }
    virtual int GetNoOwnAxis() const { return m_NoOwnAxis; }
    virtual void SetNoOwnAxis(int value) { m_NoOwnAxis = value; }
    virtual std::recursive_mutex& GetLock() { return m_Lock; }
    // The regression line, computed on the first read after creation or reset.
    virtual double GetIntercept();
    virtual void SetIntercept(double value) { m_Intercept = value; }
    virtual double GetSlope();
    virtual void SetSlope(double value) { m_Slope = value; }
    virtual double GetAxisMin() const { return m_AxisMin; }
    virtual void SetAxisMin(double value) { m_AxisMin = value; }
    virtual double GetAxisMax() const { return m_AxisMax; }
    virtual void SetAxisMax(double value) { m_AxisMax = value; }
    virtual int GetInUse() const { return m_InUse; }
    virtual void SetInUse(int value) { m_InUse = value; }
    virtual void ResetToDefaults();

    // Appends a point; the table owns it.
    void AddPoint(double x, double y);
    int GetStoreVersion() const { return m_StoreVersion; }
    void SetStoreVersion(int schema) { m_StoreVersion = schema; }

private:
    void DeletePoints();
    void ReadPoints(CArchive& archive);

    CObArray* m_Points = nullptr;
    CString m_Name;
    COLORREF m_Color = 0;
    double m_YOffset = 0.0;
    int m_LineWidth = 2;
    int m_RegressionDirty = 1;
    int m_ConnectPoints = 1;
    int m_FillArea = 0;
    int m_NoOwnAxis = 0;
    std::recursive_mutex m_Lock;
    double m_Intercept = 0.0;
    double m_Slope = 0.0;
    double m_AxisMin = 0.0;
    double m_AxisMax = 100.0;
    int m_InUse = 0;
    int m_StoreVersion = kCurrentSchema;
    int m_SecondSchema = kCurrentSchema;
};
