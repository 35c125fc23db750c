#pragma once
// The title that every form view paints at its top, underlined.

#include "platform/CString.h"

class QPainter;
class QWidget;

// Paints the title and answers the y coordinate of its underline; -1 for a null window.
int DrawFormTitle(QWidget* window, QPainter* painter, const CString& title);
