#pragma once
// A layout item without a window: fixed bounds, a visibility switch and the rectangle it was offered,
// so that the layouts' arithmetic can be checked on its own.

#include "ui/CLayoutItem.h"

class FakeControlItem : public CLayoutItem
{
public:
    FakeControlItem(int minWidth, int maxWidth, int minHeight, int maxHeight)
        : minWidth(minWidth), maxWidth(maxWidth), minHeight(minHeight), maxHeight(maxHeight)
    {
    }

    bool IsVisible(QWidget* /*parent*/) const override { return visible; }
    CDistanceDefinition* GetDistanceDefinition() override { return &margins; }
    int GetMaxHeight(QWidget* /*parent*/) const override { return maxHeight; }
    int GetMaxWidth(QWidget* /*parent*/) const override { return maxWidth; }
    int GetMinHeight(QWidget* /*parent*/) const override { return minHeight; }
    int GetMinWidth(QWidget* /*parent*/) const override { return minWidth; }
    void SetRect(QWidget* /*parent*/, RECT* rect) override
    {
        offered = *rect;
        ++placements;
    }

    int minWidth;
    int maxWidth;
    int minHeight;
    int maxHeight;
    bool visible = true;
    RECT offered{-1, -1, -1, -1};
    int placements = 0;
    CDistanceDefinition margins;
};
