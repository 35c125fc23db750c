#pragma once
// A picture in a form: the PNG resource of its id, scaled to the control's width with its aspect
// ratio kept, drawn from the top-left corner; a draw callback may paint over it.

#include "platform/WinTypes.h"

#include <QWidget>

#include <functional>

class CStaticBitmap : public QWidget
{
public:
    using DrawCallback = std::function<void(QPainter* painter, const QRect& itemRect)>;

    explicit CStaticBitmap(QWidget* parent = nullptr);

    // Kept and handed out; the drawing does not use it.
    virtual COLORREF GetBackgroundColor() const { return m_BackgroundColor; }
    virtual void SetBackgroundColor(COLORREF color) { m_BackgroundColor = color; }
    // Kept for users; the control does not read it.
    virtual int GetSpare() const { return m_Spare; }
    virtual void SetSpare(int value) { m_Spare = value; }
    virtual DrawCallback GetDrawCallback() const { return m_DrawCallback; }
    virtual void SetDrawCallback(DrawCallback callback) { m_DrawCallback = std::move(callback); }
    virtual int GetResourceId() const { return m_ResourceId; }
    virtual void SetResourceId(int id);

    // Where the picture of that size goes in the item rectangle; empty for a picture without width.
    static QRect TargetRect(const QRect& itemRect, const QSize& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    COLORREF m_BackgroundColor = 0xFFFFFF;
    int m_Spare = 0;
    DrawCallback m_DrawCallback;
    int m_ResourceId = 0;
};
