#pragma once
// A drawing target that records every text it is asked to draw (with its place) and every image, and
// draws them as the real target does.

#include "reports/ReportDC.h"

#include <QString>
#include <vector>

class RecordingReportDC : public ReportDC
{
public:
    struct Text
    {
        int x;
        int y;
        QString text;
        bool rightAligned;
    };

    using ReportDC::ReportDC;

    void TextOut(int x, int y, const CString& text, Qt::Alignment alignment) override
    {
        if (!IsDiscarding())
            texts.push_back({x, y, text.q(), alignment.testFlag(Qt::AlignRight)});
        ReportDC::TextOut(x, y, text, alignment);
    }
    void Line(int x1, int y1, int x2, int y2) override
    {
        if (!IsDiscarding())
            lines.push_back(QLine(x1, y1, x2, y2));
        ReportDC::Line(x1, y1, x2, y2);
    }
    void DrawImage(const QRect& target, const QImage& image) override
    {
        images.push_back(target);
        ReportDC::DrawImage(target, image);
    }

    std::vector<Text> texts;
    std::vector<QLine> lines;
    std::vector<QRect> images;
};
