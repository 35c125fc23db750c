#pragma once
// A plain child window that can render its content into a back-buffer picture and then only copies
// that picture to the screen until its owner says the content changed. One painting flag is shared by
// every window of this kind: a paint that arrives while another one runs returns at once.

#include "platform/WinTypes.h"

#include <QImage>
#include <QWidget>
#include <memory>

class QPainter;

// The window styles the program creates its picture windows with.
enum : DWORD
{
    WS_TABSTOP = 0x00010000,
    WS_BORDER = 0x00800000,
    WS_VISIBLE = 0x10000000,
    WS_CHILD = 0x40000000,
    WS_EX_LEFT = 0x00000000,
};

// Kept for the callers that register the window kind first; answers true.
bool RegisterAdvancedWndClass();

class CadvWnd : public QWidget
{
public:
    explicit CadvWnd(QWidget* parent = nullptr);
    ~CadvWnd() override;

    // Places the window in the parent with the id; nonzero on success.
    virtual BOOL Create(const QRect& rect, QWidget* parent, UINT id, DWORD style, DWORD exStyle);
    virtual void SetDoubleBuffer(bool on);
    int IsDoubleBuffered() const { return m_doubleBuffer; }
    // A new back buffer in the client size; the content is rendered again at the next paint.
    virtual void RecreateBackBuffer();
    const QImage* GetBackBuffer() const { return m_backBuffer.get(); }

    BYTE GetStyleFlags() const { return m_styleFlags; }
    // The bit of value 2 makes the background the own colour.
    void SetStyleFlags(BYTE flags) { m_styleFlags = flags; }
    COLORREF GetBackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(COLORREF color) { m_backgroundColor = color; }

    virtual void OnSizeChanged();
    virtual void DrawContent(QPainter* dc, const QRect& clientRect);
    virtual void EraseBackground(QPainter* dc, const QRect& rect);
    virtual bool NeedsRedraw() { return m_redrawNeeded != 0; }
    virtual bool IsRenderSuspended() { return false; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

    int m_redrawNeeded = 0;

private:
    int m_doubleBuffer = 0;
    std::unique_ptr<QImage> m_backBuffer;
    BYTE m_styleFlags = 1;
    COLORREF m_backgroundColor = 0;
};
