#pragma once
// A string literal: the characters between two double quotes, taken as they stand.

#include "platform/CString.h"
#include "text/CSprachelement.h"

#include <memory>

class CScanner;

class Cstring_expression : public CSprachelement
{
public:
    // The quoted text at the read position; none on failure (error 15), with the read position where
    // it was. There are no escapes: the text ends at the next double quote, at most 10000 characters.
    static std::unique_ptr<Cstring_expression> Parse(CScanner& scanner);

    virtual CString GetText() const { return m_Text; }

private:
    CString m_Text;
};
