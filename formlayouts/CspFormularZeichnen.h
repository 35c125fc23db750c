#pragma once
// The drawing visitor: carries a drawing context down a form layout, and every text, line and bitmap
// draws itself onto it. Element groups let it in only when their conditions hold.

#include "tree/CSpider.h"

class CDC;

class CspFormularZeichnen : public CSpider
{
    VELK_MESSAGE_CLASS(CspFormularZeichnen)
public:
    // The context is not owned.
    explicit CspFormularZeichnen(CDC* dc) : m_DC(dc) {}
    virtual CDC* GetDC() { return m_DC; }

private:
    CDC* m_DC = nullptr;
};
