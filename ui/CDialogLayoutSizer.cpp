#include "ui/CDialogLayoutSizer.h"

#include "ui/CAbstractLayout.h"
#include "ui/CGDialogEx.h"

#include <algorithm>

namespace {

constexpr int relayoutMaxWidth = 500;
constexpr int relayoutMaxHeight = 600;

int Limited(int current, int minimum, int maximum)
{
    if (current < minimum)
        return minimum;
    return std::min(current, maximum);
}

// The mean of the bounds, no larger than the cap; a minimum above the cap still wins, so that a
// relayout never opens the window narrower than its layout needs.
int RelayoutSize(int minimum, int maximum, int cap)
{
    const int mean = (minimum + maximum) / 2;
    if (mean < minimum)
        return minimum;
    return std::max(minimum, std::min(mean, cap));
}

class BusyGuard
{
public:
    explicit BusyGuard(std::atomic_flag& flag) : m_Flag(flag), m_Acquired(!flag.test_and_set()) {}
    ~BusyGuard()
    {
        if (m_Acquired)
            m_Flag.clear();
    }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;
    bool Acquired() const { return m_Acquired; }

private:
    std::atomic_flag& m_Flag;
    bool m_Acquired;
};

} // namespace

SIZE ComputeLayoutClientSize(const LayoutBounds& bounds, int currentWidth, int currentHeight, bool relayout)
{
    if (relayout)
        return SIZE{RelayoutSize(bounds.minWidth, bounds.maxWidth, relayoutMaxWidth),
                    RelayoutSize(bounds.minHeight, bounds.maxHeight, relayoutMaxHeight)};
    return SIZE{Limited(currentWidth, bounds.minWidth, bounds.maxWidth),
                Limited(currentHeight, bounds.minHeight, bounds.maxHeight)};
}

bool CDialogLayoutSizer::OnSize(CGDialogEx* dialog, CAbstractLayout* layout, std::atomic_flag& classBusy,
                                UINT /*type*/, int /*cx*/, int cy)
{
    BusyGuard busy(classBusy);
    if (!busy.Acquired())
        return false;
    if (!dialog || !layout || !m_Initialised)
        return false;
    if (++m_SizeCount <= 2)
        return false;

    LayoutBounds bounds;
    bounds.minWidth = layout->GetMinWidth(dialog);
    bounds.maxWidth = layout->GetMaxWidth(dialog);
    bounds.minHeight = layout->GetMinHeight(dialog);
    bounds.maxHeight = layout->GetMaxHeight(dialog);
    const SIZE client = ComputeLayoutClientSize(bounds, dialog->width(), dialog->height(), cy == 0);

    // Qt sizes a window by its client area and keeps the frame around it, with the top-left corner
    // where it was.
    dialog->resize(client.cx, client.cy);
    RECT rect{0, 0, client.cx, client.cy};
    layout->SetRect(dialog, &rect);
    dialog->update();
    return true;
}
