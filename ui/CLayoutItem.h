#pragma once
// What a layout arranges: a control, a nested layout, a fixed gap or an elastic gap. Each item reports
// its bounds in pixels, receives the size its layout assigns in a pass and places its control.

#include "platform/CObject.h"
#include "ui/CDistanceDefinition.h"
#include "ui/LayoutGeometry.h"

class QPainter;
class QWidget;

class CLayoutItem : public CObject
{
    DECLARE_DYNAMIC(CLayoutItem)

public:
    void Serialize(CArchive& archive) override;

    virtual int IsFixed() const { return m_Fixed; }
    virtual void SetFixed(int fixed) { m_Fixed = fixed; }
    virtual int GetHeight() const { return m_Height; }
    virtual void SetHeight(int height) { m_Height = height; }
    virtual int GetWidth() const { return m_Width; }
    virtual void SetWidth(int width) { m_Width = width; }
    virtual bool ContainsWnd(const QWidget* window) const;
    virtual bool IsStretch() const { return false; }
    // Whether the item takes part in a pass.
    virtual bool IsVisible(QWidget* parent) const = 0;
    // As IsVisible, but gaps and stretches answer false.
    virtual bool IsVisibleControl(QWidget* parent) const { return IsVisible(parent); }
    virtual CDistanceDefinition* GetDistanceDefinition() = 0;
    virtual int GetMaxHeight(QWidget* parent) const = 0;
    virtual int GetMaxWidth(QWidget* parent) const = 0;
    virtual int GetMinHeight(QWidget* parent) const = 0;
    virtual int GetMinWidth(QWidget* parent) const = 0;
    virtual void SetRect(QWidget* parent, RECT* rect) = 0;
    virtual void DrawFrame(QPainter* painter, int dx, int dy);

private:
    int m_Fixed = 0;
    int m_Height = 0;
    int m_Width = 0;
};

// Narrows the rectangle to the largest width and height (the right and bottom edges move in).
void NarrowRectToMaximum(RECT& rect, int maxWidth, int maxHeight);
