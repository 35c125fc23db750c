#pragma once
// One point of a chart's point table.

#include "platform/CObject.h"

class CPunkt : public CObject
{
    DECLARE_SERIAL(CPunkt)
public:
    CPunkt() = default;
    CPunkt(double x, double y) : m_X(x), m_Y(y) {}
    ~CPunkt() override = default;

    // Schema 1: the schema number, X, Y. A stored schema the class does not know is a format error.
    void Serialize(CArchive& archive) override;

    virtual double GetX() const { return m_X; }
    virtual void SetX(double value) { m_X = value; }
    virtual double GetY() const { return m_Y; }
    virtual void SetY(double value) { m_Y = value; }
    virtual void ResetToDefaults();

    int GetStoreVersion() const { return m_StoreVersion; }

private:
    double m_X = 0.0;
    double m_Y = 0.0;
    int m_StoreVersion = 1;
    int m_SecondSchema = 1;
};
