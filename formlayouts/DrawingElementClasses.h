#pragma once
// The classes that stand in the element lists of a form layout beside each other: texts, lines,
// bitmaps, element groups and page settings.

class CObject;

bool IsDrawingElementClass(CObject* object);
