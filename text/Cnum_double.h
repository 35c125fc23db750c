#pragma once
// A number literal: optional sign, digits, optional "." and digits.

#include "text/CSprachelement.h"

#include <memory>

class CScanner;

class Cnum_double : public CSprachelement
{
public:
    // The number at the read position; none on failure (error 19: no digit where the number should
    // begin, 20: no digit after "."), with the read position where it was.
    static std::unique_ptr<Cnum_double> Parse(CScanner& scanner);

    double GetValue() const { return m_Value; }

private:
    double m_Value = 0;
};
