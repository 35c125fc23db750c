#include "folders/FormSizing.h"

#include "ui/CAbstractLayout.h"

#include <QWidget>

#include <algorithm>

FormSizeGuard::FormSizeGuard(std::atomic<bool>& flag) : m_Flag(flag)
{
    bool expected = false;
    m_Taken = m_Flag.compare_exchange_strong(expected, true);
}

FormSizeGuard::~FormSizeGuard()
{
    if (m_Taken)
        m_Flag.exchange(false);
}

void LayOutForm(QWidget* form, CAbstractLayout& layout, int cx, int cy)
{
    if (!form)
        return;
    const int minWidth = layout.GetMinWidth(form);
    const int minHeight = layout.GetMinHeight(form);
    const int width = std::clamp(cx, minWidth, std::max(minWidth, layout.GetMaxWidth(form)));
    const int height = std::clamp(cy, minHeight, std::max(minHeight, layout.GetMaxHeight(form)));
    RECT rect{0, 0, width, height};
    layout.SetRect(form, &rect);
    form->update();
}
