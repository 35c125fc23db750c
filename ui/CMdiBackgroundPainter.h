#pragma once
// The painting of the empty MDI client area: grey, with the program's picture in the top-left corner
// and a heading with name and version beside it.

#include "platform/CString.h"

class QPainter;
class QPixmap;
class QRect;

class CMdiBackgroundData
{
public:
    virtual ~CMdiBackgroundData() = default;

    // "%s Vers. [%s.%s.%s]" with the program title and version, set at the delayed start-up.
    CString m_Heading;
    // Owned by the main frame.
    const QPixmap* m_Picture = nullptr;
};

class CMdiBackgroundPainter
{
public:
    explicit CMdiBackgroundPainter(const CMdiBackgroundData& data) : m_Data(data) {}
    virtual ~CMdiBackgroundPainter() = default;

    virtual void Paint(QPainter& painter, const QRect& rect);
    // Draws the picture only; bottom is where text below it could start.
    virtual void DrawPicture(QPainter& painter, const QRect& rect, int& bottom);
    virtual void DrawTexts(QPainter& painter, const QRect& rect);

private:
    CMdiBackgroundData m_Data;
};
