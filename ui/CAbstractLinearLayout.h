#pragma once
// A row or a column of layout items, with a spacing put between items as they are added and an
// optional frame drawn around the area the items took.

#include "platform/WinTypes.h"
#include "ui/CAbstractLayout.h"

#include <QList>

class CLayoutItem;

class CAbstractLinearLayout : public CAbstractLayout
{
public:
    CAbstractLinearLayout();
    ~CAbstractLinearLayout() override;

    virtual int GetSpacing() const { return m_Spacing; }
    virtual void SetSpacing(int spacing) { m_Spacing = spacing; }
    // 0 nothing, 1 frame and light fill, 2 frame, fill and caption, 3 caption only, 4 solid fill.
    virtual int GetFrameStyle() const { return m_FrameStyle; }
    virtual void SetFrameStyle(int style) { m_FrameStyle = style; }
    virtual CString GetCaption() const { return m_Caption; }
    virtual void SetCaption(const CString& caption) { m_Caption = caption; }
    // Takes ownership; after the first item a gap of the spacing is put in front of each new one.
    virtual void AddItem(CLayoutItem* item);

    bool HasVisibleItem(QWidget* parent) const override;
    void DrawFrame(QPainter* painter, int dx, int dy) override;

    RECT GetLayoutRect() const { return m_LayoutRect; }
    COLORREF GetFrameColor() const { return m_FrameColor; }
    void SetFrameColor(COLORREF color) { m_FrameColor = color; }
    const QList<CLayoutItem*>& GetItems() const { return m_Items; }

protected:
    // Shares the length over the visible items that are not fixed, honouring their bounds (widths
    // for a row, heights for a column).
    void DistributeLength(QWidget* parent, int length, bool horizontal);
    void ClearFixedFlags();

    QList<CLayoutItem*> m_Items;
    RECT m_LayoutRect;

private:
    int m_Spacing = 0;
    int m_FrameStyle = 0;
    CString m_Caption;
    COLORREF m_FrameColor;
};

class CHorizontalLayout : public CAbstractLinearLayout
{
public:
    int GetMaxHeight(QWidget* parent) const override;
    int GetMaxWidth(QWidget* parent) const override;
    int GetMinHeight(QWidget* parent) const override;
    int GetMinWidth(QWidget* parent) const override;
    void SetRect(QWidget* parent, RECT* rect) override;
};

class CVerticalLayout : public CAbstractLinearLayout
{
public:
    int GetMaxHeight(QWidget* parent) const override;
    int GetMaxWidth(QWidget* parent) const override;
    int GetMinHeight(QWidget* parent) const override;
    int GetMinWidth(QWidget* parent) const override;
    void SetRect(QWidget* parent, RECT* rect) override;
};
