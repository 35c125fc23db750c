#pragma once
// How the texts, lines and bitmaps of a form layout draw themselves onto a drawing context. Positions
// and sizes are centimetres: times 1000, truncated, they are HIMETRIC lengths that the context turns
// into device units.

#include "platform/CString.h"

#include <QPoint>

class CDC;
class CFormular_Bitmap;
class CFormular_Linie;
class CFormular_Text;

// The centimetre pair as a point in device units.
QPoint CentimetresToDevice(CDC* dc, double x, double y);
// The pixel height of a font of the point size: negative, as a font height in pixels; 0 without an
// attribute context (the context's font is kept).
int FormTextFontHeight(CDC* dc, int points);
// A face name longer than a font record holds is cut to 31 characters.
CString FormTextFaceName(const CString& face);

void DrawFormText(CFormular_Text* text, CDC* dc);
void DrawFormLine(CFormular_Linie* line, CDC* dc);
void DrawFormBitmap(CFormular_Bitmap* bitmap, CDC* dc);
