#pragma once
// A character canvas for output in a fixed-width font: texts, lines and framed boxes drawn at a column
// and a row. Rows are only as long as what was drawn on them.

#include "platform/CObject.h"
#include "platform/CString.h"

class CAsciiDrawing : public CObject
{
public:
    CAsciiDrawing() = default;
    ~CAsciiDrawing() override = default;

    // Writes the text into the row from the column on, adding rows and blanks as needed. A negative row
    // or a negative column with a text throws CInvalidArgException.
    void SetText(int column, int row, CString text);
    void DrawHLine(int column, int row, int length);
    void DrawVLine(int column, int row, int length);
    // A frame with "+" corners at (left, top) and (right, bottom).
    void DrawBox(int left, int top, int right, int bottom);

    // The finished drawing, row 0 first.
    CStringArray m_Rows;
};
