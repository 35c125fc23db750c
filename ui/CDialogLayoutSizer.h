#pragma once
// Sizes a dialog from the bounds of its top-level layout and lets the layout place the controls. A
// dialog whose controls a layout arranges runs OnSize from its size handler; the first two size
// notifications after its initialisation change nothing, so that the relayout request posted by the
// first data exchange gives the opening dialog its size.

#include "platform/WinTypes.h"
#include "ui/LayoutGeometry.h"

#include <atomic>

class CAbstractLayout;
class CGDialogEx;

struct LayoutBounds
{
    int minWidth = 0;
    int maxWidth = 0;
    int minHeight = 0;
    int maxHeight = 0;
};

// The client size a size notification leads to. A relayout request (height 0) takes the mean of the
// bounds, at most 500 wide and 600 high but never below the minimum; any other notification keeps the
// current size within the bounds.
SIZE ComputeLayoutClientSize(const LayoutBounds& bounds, int currentWidth, int currentHeight, bool relayout);

class CDialogLayoutSizer
{
public:
    // The last step of the dialog's initialisation.
    void SetInitialised() { m_Initialised = 1; }
    int IsInitialised() const { return m_Initialised; }
    int GetSizeCount() const { return m_SizeCount; }

    // The size handler. The busy flag belongs to the dialog class and guards against the nested size
    // notification that resizing the window causes. Answers whether the dialog was sized.
    bool OnSize(CGDialogEx* dialog, CAbstractLayout* layout, std::atomic_flag& classBusy, UINT type, int cx,
                int cy);

private:
    int m_SizeCount = 0;
    int m_Initialised = 0;
};
