/*
 * Draws into a list of rows that grows on demand. Lines and boxes are composed of SetText calls,
 * so SetText alone extends rows, pads them with blanks and checks positions. What is drawn later
 * overwrites what stands at the same place, and nothing is clipped on the right or at the bottom.
 */
#include "text/CAsciiDrawing.h"

#include "platform/CInvalidArgException.h"

void CAsciiDrawing::SetText(int column, int row, CString text)
{
    // A negative row would pass the growing loop untouched and reach ElementAt as an index.
    if (row < 0)
        throw CInvalidArgException();
    while (m_Rows.GetSize() <= row)
        m_Rows.Add(CString());
    QString& line = m_Rows.ElementAt(row).q();
    // The sum is formed in the wider type, so a large column plus the length can't overflow an
    // int.
    const qsizetype end = static_cast<qsizetype>(column) + text.GetLength();
    // For "Test" at column 2 in an empty row, end is 6: six blanks are added, then columns 2 to 5
    // are replaced.
    if (line.size() < end)
        line += QString(end - line.size(), QChar(' '));
    // An empty text has already padded the row up to the column, and it leaves before the column
    // check, so a negative column is accepted with it.
    if (text.IsEmpty())
        return;
    if (column < 0)
        throw CInvalidArgException();
    line.replace(column, text.GetLength(), text.q());
}

void CAsciiDrawing::DrawHLine(int column, int row, int length)
{
    SetText(column, row, length > 0 ? CString(QChar('-'), length) : CString());
}

void CAsciiDrawing::DrawVLine(int column, int row, int length)
{
    for (int i = 0; i < length; ++i)
        SetText(column, row + i, "|");
}

void CAsciiDrawing::DrawBox(int left, int top, int right, int bottom)
{
    // The edges leave out the corners: from left 4 to right 19 there are 14 dashes, in columns 5
    // to 18.
    DrawHLine(left + 1, top, right - left - 1);
    DrawHLine(left + 1, bottom, right - left - 1);
    DrawVLine(left, top + 1, bottom - top - 1);
    DrawVLine(right, top + 1, bottom - top - 1);
    SetText(left, top, "+");
    SetText(right, top, "+");
    SetText(left, bottom, "+");
    SetText(right, bottom, "+");
}
