/*
 * Provides a widget that paints through EraseBackground and DrawContent, either straight to the
 * screen or through an image kept between paints. With double buffering the content is drawn anew
 * only when a redraw is due; other paint events just copy the image. Changes of size, palette,
 * style or locale replace the image and mark it for redrawing.
 */
#include "preview/CadvWnd.h"

#include "files/CScopeGuard.h"
#include "ui/SystemColors.h"
#include "ui/WindowFunctions.h"

#include <QEvent>
#include <QPainter>
#include <atomic>

namespace {

// Shared by all windows of this class, not kept per window: while one of them paints, a nested
// paintEvent of any of them returns at once.
std::atomic<int> paintingFlag{0};

} // namespace

bool RegisterAdvancedWndClass()
{
    return true;
}

CadvWnd::CadvWnd(QWidget* parent) : QWidget(parent)
{
    // Qt no longer clears the area before a paint event, so paintEvent has to cover the whole
    // client area itself; EraseBackground does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CadvWnd::~CadvWnd() = default;

BOOL CadvWnd::Create(const QRect& rect, QWidget* parent, UINT id, DWORD style, DWORD /*exStyle*/)
{
    RegisterAdvancedWndClass();
    // QWidget::setParent hides the widget even when the parent stays the same, so it is skipped
    // then, and show() has to come later.
    if (parent != parentWidget())
        setParent(parent);
    setGeometry(rect);
    SetDlgCtrlID(this, static_cast<int>(id));
    if (style & WS_TABSTOP)
        setFocusPolicy(Qt::StrongFocus);
    if (style & WS_VISIBLE)
        show();
    return TRUE;
}

void CadvWnd::SetDoubleBuffer(bool on)
{
    // Switching on a buffer that is already on must not throw away the image drawn so far.
    if ((m_doubleBuffer != 0) == on)
        return;
    m_doubleBuffer = on ? 1 : 0;
    if (on)
        RecreateBackBuffer();
    else
        m_backBuffer.reset();
}

void CadvWnd::RecreateBackBuffer()
{
    m_backBuffer.reset();
    if (width() > 0 && height() > 0)
        m_backBuffer = std::make_unique<QImage>(size(), QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it must be drawn before it is shown. A window without
    // width or height gets no image at all.
    m_redrawNeeded = 1;
}

void CadvWnd::OnSizeChanged()
{
    if (m_doubleBuffer)
        RecreateBackBuffer();
}

void CadvWnd::DrawContent(QPainter* /*dc*/, const QRect& /*clientRect*/) {}

void CadvWnd::EraseBackground(QPainter* dc, const QRect& rect)
{
    const COLORREF color = (m_styleFlags & 2) ? m_backgroundColor : GetSysColor(COLOR_WINDOW);
    dc->fillRect(rect, ColorFromRef(color));
}

void CadvWnd::paintEvent(QPaintEvent* /*event*/)
{
    int expected = 0;
    if (!paintingFlag.compare_exchange_strong(expected, 1))
        return;
    // Clears the flag on every way out, including the early return of the unbuffered branch; a
    // flag left at 1 would stop all further painting.
    CScopeGuard resetFlag([] { paintingFlag = 0; });

    const QRect client = rect();
    if (!m_doubleBuffer) {
        QPainter painter(this);
        EraseBackground(&painter, client);
        DrawContent(&painter, client);
        m_redrawNeeded = 0;
        return;
    }
    // While rendering is suspended the redraw mark stays set and the existing image is shown
    // again; the content is drawn once the suspension ends.
    if (NeedsRedraw() && !IsRenderSuspended()) {
        if (!m_backBuffer || m_backBuffer->size() != client.size()) {
            m_backBuffer.reset();
            if (!client.isEmpty())
                m_backBuffer = std::make_unique<QImage>(client.size(), QImage::Format_RGB32);
        }
        if (m_backBuffer) {
            QPainter memory(m_backBuffer.get());
            memory.setPen(Qt::black);
            EraseBackground(&memory, client);
            DrawContent(&memory, client);
        }
        m_redrawNeeded = 0;
    }
    if (m_backBuffer) {
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), *m_backBuffer);
    }
}

void CadvWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    OnSizeChanged();
}

void CadvWnd::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::PaletteChange:
        // The image still holds the old colours, so repainting alone would only copy them again.
        // Without a buffer, update() is enough.
        if (m_doubleBuffer)
            RecreateBackBuffer();
        update();
        break;
    case QEvent::StyleChange:
    case QEvent::LocaleChange:
        if (m_doubleBuffer) {
            RecreateBackBuffer();
            update();
        }
        break;
    default:
        break;
    }
}
