#pragma once
// Where the HTML forms of a report go: a page being written, a file, a test's record.

#include "platform/CString.h"

class CHtmlAusgabe
{
public:
    virtual ~CHtmlAusgabe() = default;

    virtual void Write(const CString& text) = 0;
    // The text and one line feed.
    virtual void WriteLine(const CString& text) { Write(text + CString("\n")); }
};
