#pragma once
// Pages (nested layouts) that all receive the same rectangle inside an optional frame item such as a
// tab control. Which page shows is decided by the visibility of its controls, which the dialog
// switches.

#include "ui/CAbstractLayout.h"

#include <QList>

class CLayoutItem;
class CLayoutLayout;

class CStackedLayout : public CAbstractLayout
{
public:
    CStackedLayout() = default;
    ~CStackedLayout() override;

    virtual bool RemoveAt(int index, int deleteIt);
    virtual bool RemoveItem(CLayoutLayout* page, int deleteIt);
    virtual void ForEachItem(std::function<void(CLayoutLayout*)> function);
    virtual SIZE GetBottomRightInset() const { return m_BottomRightInset; }
    virtual void SetBottomRightInset(SIZE inset) { m_BottomRightInset = inset; }
    virtual CLayoutItem* GetFrameItem() const { return m_FrameItem; }
    // Takes ownership of the frame item.
    virtual void SetFrameItem(CLayoutItem* item);
    virtual SIZE GetTopLeftInset() const { return m_TopLeftInset; }
    virtual void SetTopLeftInset(SIZE inset) { m_TopLeftInset = inset; }
    virtual void AddItem(CLayoutLayout* page);

    bool HasVisibleItem(QWidget* parent) const override;
    int GetMaxHeight(QWidget* parent) const override;
    int GetMaxWidth(QWidget* parent) const override;
    int GetMinHeight(QWidget* parent) const override;
    int GetMinWidth(QWidget* parent) const override;
    void SetRect(QWidget* parent, RECT* rect) override;

    const QList<CLayoutLayout*>& GetPages() const { return m_Pages; }

private:
    int Largest(const std::function<int(const CLayoutLayout*)>& bound) const;

    SIZE m_BottomRightInset;
    CLayoutItem* m_FrameItem = nullptr;
    SIZE m_TopLeftInset;
    QList<CLayoutLayout*> m_Pages;
};
