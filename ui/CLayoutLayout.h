/*
 * Lets layouts be nested by wrapping one as an item of another.
 */
#pragma once
// An item that carries a nested layout, which it owns.

#include "ui/CLayoutItem.h"

class CAbstractLayout;

class CLayoutLayout : public CLayoutItem
{
    DECLARE_DYNAMIC(CLayoutLayout)

public:
    // Takes over the layout, which must come from new and have no other owner.
    explicit CLayoutLayout(CAbstractLayout* layout) : m_Layout(layout) {}
    ~CLayoutLayout() override;
    // The destructor deletes the layout, so a copy would lead to a second deletion.
    CLayoutLayout(const CLayoutLayout&) = delete;
    CLayoutLayout& operator=(const CLayoutLayout&) = delete;

    bool IsVisible(QWidget* parent) const override;
    CDistanceDefinition* GetDistanceDefinition() override;
    int GetMaxHeight(QWidget* parent) const override;
    int GetMaxWidth(QWidget* parent) const override;
    int GetMinHeight(QWidget* parent) const override;
    int GetMinWidth(QWidget* parent) const override;
    void SetRect(QWidget* parent, RECT* rect) override;
    void DrawFrame(QPainter* painter, int dx, int dy) override;

    // The item stays the owner; the pointer ends with it.
    CAbstractLayout* GetLayout() const { return m_Layout; }

private:
    CAbstractLayout* m_Layout = nullptr;
};
