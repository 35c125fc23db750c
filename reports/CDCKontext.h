#pragma once
// A scale factor of drawing targets; one instance exists for the whole program.

#include "platform/CObject.h"

class CDCKontext : public CObject
{
public:
    CDCKontext() = default;
    ~CDCKontext() override = default;

    void Serialize(CArchive& /*archive*/) override {}

    virtual double GetScale() const { return m_Scale; }
    virtual void SetScale(double scale) { m_Scale = scale; }

    static CDCKontext& Instance();

private:
    double m_Scale = 1.0;
};
