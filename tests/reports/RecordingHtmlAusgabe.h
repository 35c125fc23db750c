#pragma once
// An HTML sink that records each call as "Write:" or "WriteLine:" followed by its text.

#include "reports/CHtmlAusgabe.h"

#include <QStringList>

class RecordingHtmlAusgabe : public CHtmlAusgabe
{
public:
    void Write(const CString& text) override { calls << "Write:" + text.q(); }
    void WriteLine(const CString& text) override { calls << "WriteLine:" + text.q(); }

    QStringList calls;
};
