/*
 * Shows one page of an image file and lets the mouse zoom, pan and scroll it. LoadPicture fills a
 * source image and a true-colour working copy, and DrawContent paints one of them through a cached
 * rendering. Offsets count picture pixels, so a picture point p lies at client position (p +
 * offset) * zoom. Mouse events move m_state between its values, and OnTimer turns a held button
 * into repeated zoom steps. Code that replaces or turns the images must drop the cache, because
 * PrepareScaledCache keeps it as long as the zoom stays on the same side of 1.
 */
#include "preview/CBitmapDisplay.h"

#include "platform/MessageBox.h"
#include "platform/RegisteredMessage.h"
#include "platform/TickCount.h"
#include "preview/CFotoUnscharf.h"
#include "preview/CPixwaOptions.h"
#include "preview/PixelOperations.h"
#include "tree/CJobList.h"
#include "ui/SystemColors.h"
#include "ui/WindowFunctions.h"

#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Factor of one zoom step; nine steps roughly double or halve the picture (1.08^9 is about 2.0).
constexpr double zoomFactor = 1.08;
// Zoom bounds that keep the drawing's numbers meaningful; screen coordinates are saturated as well.
constexpr double minimumZoom = 1.0 / 16384.0;
constexpr double maximumZoom = 1024.0;
constexpr int tickPeriod = 10;
// Milliseconds a button must be held before zooming starts; a shorter right click toggles the fit
// instead.
constexpr ULONGLONG holdDelay = 300;

// Truncates towards zero like a cast, but saturates at the int range (NaN gives 0).
int ToInt(double value)
{
    // NaN is tested first: it fails both comparisons below and would reach the cast, which is
    // undefined for values an int cannot hold.
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

double BoundedZoom(double zoom)
{
    // Written as a negation so that NaN is caught along with zero and negative values. The result
    // is therefore always a positive divisor.
    if (!(zoom > 0.0))
        return minimumZoom;
    return std::clamp(zoom, minimumZoom, maximumZoom);
}

} // namespace

CBitmapDisplay::CBitmapDisplay(QWidget* parent) : CadvWnd(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { OnTimer(); });
    m_state = Idle;
}

CBitmapDisplay::~CBitmapDisplay()
{
    StopTimer();
    DropCacheDC();
    // A child window parented to this one is deleted by Qt; one that lives under another parent is
    // deleted here. The pointer turns null by itself when the window has already gone.
    if (m_childWindow && m_childWindow->parent() != this)
        delete m_childWindow.data();
}

int CBitmapDisplay::Create(QWidget* parent, UINT id)
{
    RegisterAdvancedWndClass();
    if (!CadvWnd::Create(QRect(0, 0, 100, 100), parent, id, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP,
                         WS_EX_LEFT))
        return 0;
    SetDoubleBuffer(true);
    return 1;
}

// Hold deadlines and zoom steps read the time here, so a clock given to SetClock together with
// direct calls of OnTimer drives them without real waiting.
ULONGLONG CBitmapDisplay::Now() const
{
    return m_clock ? m_clock() : GetTickCount64();
}

void CBitmapDisplay::SetZoom(double zoom)
{
    m_zoom = BoundedZoom(zoom);
}

void CBitmapDisplay::LoadPicture(const CString& fileName, CObject* markingProvider, int /*unused*/)
{
    m_markingProvider = markingProvider;
    // Compared before the new name is stored. NextPage and PreviousPage pass the name already
    // shown, so the index they have just changed survives.
    if (fileName != m_fileName)
        m_pageIndex = 0;
    SetFileName(fileName);
    m_workingImage.Destroy();
    DropCache();

    if (LoadImagePage(&m_sourceImage, fileName, m_pageIndex, &m_pageCount, &m_horizontalResolution,
                      &m_verticalResolution)) {
        m_blurred = 0;
        const double width = m_sourceImage.GetWidth();
        const double height = m_sourceImage.GetHeight();
        if (width * height > LargePagePixels) {
            // Both sides are divided by c, the ratio of the page's pixels to the limit. A 4000 x
            // 3000 page gives c = 2.29 and becomes 1747 x 1310.
            const double c = width * height / 65535.0 / 80.0;
            ResizeImage(&m_sourceImage, static_cast<int>(width / c), static_cast<int>(height / c));
        }
        CopyImageTrueColor(&m_workingImage, &m_sourceImage);
    }

    // After a failed load the working image stays empty: DrawContent then paints just the
    // background with the file name, and a fit still pending from an earlier load is cancelled.
    if (m_workingImage.IsNull()) {
        m_fitAtFirstDrawing = false;
        Redraw();
        return;
    }
    m_state = Idle;
    m_horizontalOffset = 0;
    m_verticalOffset = 0;
    m_pictureWidth = m_workingImage.GetWidth();
    m_pictureHeight = m_workingImage.GetHeight();
    FitAfterLoad();
}

// Fits the whole picture, taking the smaller of the two ratios: a 1600 x 2400 picture in an 800 x
// 600 window gives min(0.5, 0.25) = 0.25. The client size comes from DrawContent, which calls this
// again if the size was still unknown at load.
void CBitmapDisplay::FitAfterLoad()
{
    if (m_clientWidth <= 0 || m_clientHeight <= 0) {
        // Fitted at the first drawing, when the window knows its size.
        m_fitAtFirstDrawing = true;
        m_zoom = 1.0;
        m_fitZoom = 1.0;
        Redraw();
        return;
    }
    m_fitAtFirstDrawing = false;
    m_zoom = BoundedZoom(std::min(static_cast<double>(m_clientWidth) / m_pictureWidth,
                                  static_cast<double>(m_clientHeight) / m_pictureHeight));
    if (m_zoom < 1.0)
        QueueBlur();
    // Keeps the whole-picture zoom even when the options switch to page width just below.
    m_fitZoom = m_zoom;
    Redraw();
    if (m_options && m_options->StartWithPageWidth()) {
        // Zero makes ToggleFit choose the width and leaves the flag at 1, so the next Space shows
        // the whole picture.
        m_fitWholeNext = 0;
        ToggleFit();
    }
}

bool CBitmapDisplay::OnCommand(UINT commandId)
{
    switch (commandId) {
    case CmdNextPage:
        NextPage();
        return true;
    case CmdPreviousPage:
        PreviousPage();
        return true;
    case CmdFitWidth:
        FitWidth();
        return true;
    case CmdFitPage:
        FitPage();
        return true;
    case CmdRotateLeft:
        RotateLeft();
        return true;
    case CmdRotateRight:
        RotateRight();
        return true;
    case CmdRotate180:
        Rotate180();
        return true;
    case CmdMirrorLeftRight:
        MirrorLeftRight();
        return true;
    case CmdFlipUpsideDown:
        FlipUpsideDown();
        return true;
    default:
        return false;
    }
}

void CBitmapDisplay::NextPage()
{
    if (!HasNextPage())
        return;
    ++m_pageIndex;
    LoadPicture(m_fileName);
}

void CBitmapDisplay::PreviousPage()
{
    if (!HasPreviousPage())
        return;
    --m_pageIndex;
    LoadPicture(m_fileName);
}

void CBitmapDisplay::FitWidth()
{
    m_fitWholeNext = 0;
    ToggleFit();
    Redraw();
}

void CBitmapDisplay::FitPage()
{
    m_fitWholeNext = 1;
    ToggleFit();
    Redraw();
}

void CBitmapDisplay::RotateLeft()
{
    Turn(Rotate270FlipNone);
}

void CBitmapDisplay::RotateRight()
{
    Turn(Rotate90FlipNone);
}

void CBitmapDisplay::Rotate180()
{
    Turn(Rotate180FlipNone);
}

void CBitmapDisplay::MirrorLeftRight()
{
    Turn(RotateNoneFlipX);
}

void CBitmapDisplay::FlipUpsideDown()
{
    // Turning by 180 degrees and then mirroring left to right equals a flip top to bottom.
    Turn(Rotate180FlipX);
}

// Only the shown images turn, never the file; zoom and offsets stay.
void CBitmapDisplay::Turn(RotateFlipType type)
{
    // The cache holds the unturned picture in its old dimensions and the zoom does not change
    // here, so PrepareScaledCache would go on using it.
    DropCacheDC();
    RotateFlipImage(&m_workingImage, type);
    RotateFlipImage(&m_sourceImage, type);
    if (!m_workingImage.IsNull()) {
        m_pictureWidth = m_workingImage.GetWidth();
        m_pictureHeight = m_workingImage.GetHeight();
    }
    Redraw();
}

// With an 800 x 600 window and a 1600 x 2400 picture, fitting the width gives zoom 0.5 and fitting
// the whole gives 0.25. Both put the picture at the top left corner. Without a picture size or
// client size nothing changes, not even the flag.
void CBitmapDisplay::ToggleFit()
{
    if (m_pictureWidth <= 0 || m_pictureHeight <= 0 || m_clientWidth <= 0 || m_clientHeight <= 0)
        return;
    double zoom = static_cast<double>(m_clientWidth) / m_pictureWidth;
    if (m_fitWholeNext)
        zoom = std::min(zoom, static_cast<double>(m_clientHeight) / m_pictureHeight);
    m_fitWholeNext = m_fitWholeNext ? 0 : 1;
    m_zoom = BoundedZoom(zoom);
    m_horizontalOffset = 0;
    m_verticalOffset = 0;
    m_lastActivity = Now();
    Redraw();
}

// An empty cache is the sign for PrepareScaledCache to render the picture again at the next paint.
void CBitmapDisplay::DropCacheDC()
{
    m_cache = QImage();
}

void CBitmapDisplay::DropCache()
{
    m_cache = QImage();
}

void CBitmapDisplay::Redraw()
{
    SetUpdateFlag();
    InvalidateWindowAndChildren(this);
}

void CBitmapDisplay::QueueBlur()
{
    // The viewer is set on the class, not on the single job, so the display that queued last is
    // the one registered.
    CFotoUnscharf::SetViewer(this);
    auto* job = new CFotoUnscharf;
    // When the list does not take the job, it still belongs to this method and is deleted here.
    if (!GetJobList().AddOrReschedule(job))
        delete job;
}

// Asks for the next document once the picture's bottom edge has risen above the middle of the
// window, and for the previous one once its top edge has sunk below the middle. The next document
// also needs the top to be above the window, so a small picture resting at the top does not
// trigger it.
int CBitmapDisplay::CheckPageFlip()
{
    if (m_workingImage.IsNull() || m_pictureHeight <= 0 || m_zoom <= 0.0)
        return 0;
    const double top = m_verticalOffset * m_zoom;
    const double half = height() * 0.5;
    int direction = 0;
    if (top < 0.0 && (static_cast<double>(m_verticalOffset) + m_pictureHeight) * m_zoom < half)
        direction = 1;
    else if (top > half)
        direction = -1;
    if (direction == 0)
        return 0;
    if (QWidget* parent = parentWidget()) {
        ReleaseCapture();
        // Panning ends before the parent is asked and stays ended even if the parent refuses; the
        // user must press again to go on.
        if (m_state == Panning) {
            m_state = Idle;
            ReturnToIdle();
        }
        // The direction is widened with its sign, so that -1 arrives as -1 in the unsigned
        // parameter.
        if (SendMessage(parent, NeighbourDocumentMessage,
                        static_cast<WPARAM>(static_cast<INT_PTR>(direction)), 0))
            return 1;
    }
    // With no neighbour to move to, the edge is put back at the middle. For a window 600 high,
    // zoom 0.5 and a picture 1000 high, half is 600 picture pixels: the offset becomes 600 (top
    // edge at 300) or -400 (bottom edge at 300).
    const int halfInPicture = ToInt(half / m_zoom);
    m_verticalOffset =
        direction == -1 ? halfInPicture : ToInt(static_cast<double>(halfInPicture) - m_pictureHeight);
    return 0;
}

void CBitmapDisplay::SetTemporaryCursor(Qt::CursorShape shape)
{
    m_savedCursor = cursor();
    setCursor(shape);
}

// Leaves m_state alone, so callers set Idle themselves. The timer is started again, but OnTimer
// does nothing in that state.
void CBitmapDisplay::ReturnToIdle()
{
    SetTemporaryCursor(Qt::ArrowCursor);
    StopTimer();
    StartTimer(tickPeriod);
}

void CBitmapDisplay::StartTimer(int period)
{
    // The period doubles as the running flag: StopTimer and IsTimerRunning take 0 as stopped.
    m_timerPeriod = period;
    m_timer.start(period);
}

void CBitmapDisplay::StopTimer()
{
    if (m_timerPeriod <= 0)
        return;
    m_timer.stop();
    m_timerPeriod = 0;
}

void CBitmapDisplay::OnTimer()
{
    const ULONGLONG now = Now();
    switch (m_state) {
    case LeftWaiting:
        if (now >= m_holdDeadline) {
            // While zooming, m_lastActivity holds the time of the next step. A left press at 1000
            // starts zooming at 1300, makes its first step at 1380 and then one at most every 30
            // ms, although the timer ticks every 10.
            m_lastActivity = now + 80;
            m_state = ZoomingIn;
            StopTimer();
            StartTimer(tickPeriod);
        }
        break;
    case ZoomingIn:
    case ZoomingOut:
        if (now >= m_lastActivity) {
            ZoomStep();
            m_lastActivity = now + 30;
        }
        break;
    case RightWaiting:
        // Here m_lastActivity is still the time of the right press, unlike the left button, which
        // has its own deadline.
        if (now >= m_lastActivity + holdDelay) {
            m_lastActivity = now + 30;
            m_state = ZoomingOut;
            StopTimer();
            StartTimer(tickPeriod);
        }
        break;
    default:
        break;
    }
}

void CBitmapDisplay::ZoomStep()
{
    const double zoom = m_zoom;
    const double newZoom = BoundedZoom(m_state == ZoomingIn ? zoom * zoomFactor : zoom / zoomFactor);
    // The anchor means different things: client coordinates for the left button, picture
    // coordinates for the right one. Each branch solves for the offset that keeps the anchored
    // point in place. Zooming in from 1.0 to 1.08 at client x 200 with offset 0 gives 185.2 - 200,
    // cut to -14.
    if (m_state == ZoomingIn) {
        // The picture point under the pressed client point stays under it.
        m_horizontalOffset = ToInt(m_anchorX / newZoom + m_horizontalOffset - m_anchorX / zoom);
        m_verticalOffset = ToInt(m_anchorY / newZoom + m_verticalOffset - m_anchorY / zoom);
    } else {
        // With zoom 0.5, offset 100 and picture anchor 500, the point lies at client 300. One step
        // out gives 600 * 1.08 - 500 = 148, and (148 + 500) * 0.463 is 300 again.
        m_horizontalOffset =
            ToInt((static_cast<double>(m_horizontalOffset) + m_anchorX) * (zoom / newZoom) - m_anchorX);
        m_verticalOffset =
            ToInt((static_cast<double>(m_verticalOffset) + m_anchorY) * (zoom / newZoom) - m_anchorY);
    }
    m_zoom = newZoom;
    if (newZoom < 1.0 && m_blurred == 0)
        QueueBlur();
    Redraw();
}

bool CBitmapDisplay::event(QEvent* event)
{
    // The key goes on to the base class whatever PreTranslateMessage did with it.
    if (event->type() == QEvent::KeyPress)
        PreTranslateMessage(static_cast<QKeyEvent*>(event));
    return CadvWnd::event(event);
}

void CBitmapDisplay::PreTranslateMessage(QKeyEvent* event)
{
    if (m_state != Idle)
        return;
    switch (event->key()) {
    case Qt::Key_Space:
        ToggleFit();
        break;
    case Qt::Key_Down:
        // The command id is the number the system assigns to this string, so the main window must
        // register exactly the same text to recognise it.
        SendMessage(GetMainWindow(), WM_COMMAND, RegisterWindowMessage("TORANSELECTNEXT"), 0);
        break;
    case Qt::Key_Up:
        SendMessage(GetMainWindow(), WM_COMMAND, RegisterWindowMessage("TORANSELECTPREV"), 0);
        break;
    default:
        break;
    }
}

void CBitmapDisplay::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        if (m_state != Idle)
            return;
        if (event->modifiers() & Qt::ControlModifier) {
            StopTimer();
            m_state = Marking;
            return;
        }
        // Kept in client pixels: mouseMoveEvent measures the drag distance from it, and ZoomStep
        // zooms in around it.
        m_anchorX = point.x();
        m_anchorY = point.y();
        m_holdDeadline = Now() + holdDelay;
        Capture();
        StopTimer();
        StartTimer(tickPeriod);
        m_state = LeftWaiting;
        return;
    }
    if (event->button() != Qt::RightButton)
        return;
    switch (m_state) {
    case Idle:
        // Converted to picture pixels for zooming out: client 300 at zoom 0.5 with offset 100
        // gives 600 - 100 = 500.
        m_anchorX = ToInt(point.x() / m_zoom - m_horizontalOffset);
        m_anchorY = ToInt(point.y() / m_zoom - m_verticalOffset);
        m_lastActivity = Now();
        m_state = RightWaiting;
        StopTimer();
        StartTimer(tickPeriod);
        break;
    // A right press during a drag ends it; the later release of the left button finds Idle and
    // does nothing.
    case Panning:
        ReleaseCapture();
        m_state = Idle;
        SetTemporaryCursor(Qt::ArrowCursor);
        StopTimer();
        StartTimer(tickPeriod);
        break;
    // A right press while the left button zooms in returns to original size at the top left corner
    // and ends the zooming.
    case ZoomingIn:
        m_zoom = 1.0;
        m_horizontalOffset = 0;
        m_verticalOffset = 0;
        Redraw();
        m_lastActivity = Now();
        ReleaseCapture();
        StopTimer();
        m_state = Idle;
        ReturnToIdle();
        break;
    case RightWaiting:
        AfxMessageBox("geht nicht", MB_OK);
        break;
    default:
        break;
    }
}

void CBitmapDisplay::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    switch (m_state) {
    case Idle:
        m_lastActivity = Now();
        break;
    case Marking:
        Redraw();
        break;
    case LeftWaiting:
        // Less than 4 pixels of movement on both axes still counts as holding still, so a slightly
        // shaky hand gets the zoom and not a drag.
        if (std::abs(point.x() - m_anchorX) >= 4 || std::abs(point.y() - m_anchorY) >= 4) {
            StopTimer();
            m_state = Panning;
            SetTemporaryCursor(Qt::CrossCursor);
        }
        break;
    case Panning: {
        const int dx = ToInt((point.x() - m_anchorX) / m_zoom);
        const int dy = ToInt((point.y() - m_anchorY) / m_zoom);
        // The anchor follows only when the picture moved by at least one whole pixel. At zoom 4 a
        // movement of 3 client pixels gives 0 and is kept, so slow dragging adds up until the
        // fourth pixel moves the picture.
        if (dx != 0) {
            m_horizontalOffset = ToInt(static_cast<double>(m_horizontalOffset) + dx);
            m_anchorX = point.x();
        }
        if (dy != 0) {
            m_verticalOffset = ToInt(static_cast<double>(m_verticalOffset) + dy);
            m_anchorY = point.y();
        }
        // CheckPageFlip may correct the offset, so it runs before the redraw; after a result of 1
        // the parent has moved to another document.
        if ((dx != 0 || dy != 0) && CheckPageFlip() != 1)
            Redraw();
        break;
    }
    default:
        break;
    }
}

void CBitmapDisplay::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        switch (m_state) {
        case Marking:
            m_lastActivity = Now();
            m_state = Idle;
            ReturnToIdle();
            break;
        case LeftWaiting:
        case ZoomingIn:
            StopTimer();
            [[fallthrough]];
        case Panning:
            m_lastActivity = Now();
            ReleaseCapture();
            m_state = Idle;
            ReturnToIdle();
            break;
        default:
            break;
        }
        return;
    }
    if (event->button() != Qt::RightButton)
        return;
    // Released before the hold delay ran out: a plain right click, which toggles the fit.
    if (m_state == RightWaiting) {
        m_state = Idle;
        ToggleFit();
        StopTimer();
        ReturnToIdle();
    } else if (m_state == ZoomingOut) {
        StopTimer();
        m_state = Idle;
        ReturnToIdle();
    }
}

void CBitmapDisplay::wheelEvent(QWheelEvent* event)
{
    event->accept();
    if (m_state != Idle)
        return;
    // The wheel delta is added as picture pixels, so a usual notch of 120 moves the picture by 60
    // client pixels at zoom 0.5.
    m_verticalOffset = ToInt(static_cast<double>(m_verticalOffset) + event->angleDelta().y());
    if (CheckPageFlip() == 0)
        Redraw();
}

void CBitmapDisplay::DrawContent(QPainter* dc, const QRect& clientRect)
{
    // Remembered for the fits, which run outside painting; a resized window keeps its zoom until
    // the next fit.
    m_clientWidth = clientRect.width();
    m_clientHeight = clientRect.height();
    // Done before the cache and the target are worked out, so this very paint already uses the
    // fitted zoom.
    if (m_fitAtFirstDrawing && m_clientWidth > 0 && m_clientHeight > 0 && !m_workingImage.IsNull())
        FitAfterLoad();
    DrawBackground(dc);
    if (m_workingImage.IsNull())
        return;
    PrepareScaledCache();
    if (m_cache.isNull())
        return;
    dc->save();
    dc->setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The cache has the picture's own size and is scaled here by the target rectangle; a zoom step
    // therefore needs no new cache unless it crosses 1.
    const QRect target(ToInt(m_horizontalOffset * m_zoom), ToInt(m_verticalOffset * m_zoom),
                       ToInt(m_pictureWidth * m_zoom), ToInt(m_pictureHeight * m_zoom));
    dc->drawImage(target, m_cache, QRect(0, 0, m_pictureWidth, m_pictureHeight));
    dc->restore();
}

void CBitmapDisplay::DrawBackground(QPainter* dc)
{
    const QRect client = rect();
    dc->save();
    dc->setClipRect(client);
    dc->fillRect(client, QColor(164, 164, 164));
    dc->save();
    dc->setPen(QPen(QColor(0, 196, 0), 0));
    QFont font("Courier New");
    font.setPointSize(8);
    dc->setFont(font);
    if (!m_fileName.IsEmpty()) {
        dc->setPen(QColor(0, 255, 0));
        dc->setBackgroundMode(Qt::OpaqueMode);
        dc->setBackground(Qt::black);
        // The point given is the text's baseline; adding the ascent puts the top of the letters 10
        // pixels below the edge. The picture is painted afterwards and covers the name where they
        // overlap.
        dc->drawText(QPoint(10, 10 + QFontMetrics(font).ascent()), m_fileName);
    }
    dc->restore();
    dc->restore();
}

void CBitmapDisplay::PrepareScaledCache()
{
    // m_cacheSource is 1 for a cache made from the working image (zoom below 1) and 0 for one from
    // the source image. At exactly 1 either is accepted, so reaching 1 from one side does not
    // force a new rendering.
    if (!m_cache.isNull() && ((m_cacheSource == 1 && m_zoom <= 1.0) || (m_cacheSource == 0 && m_zoom >= 1.0)))
        return;
    DropCacheDC();
    QImage cache(m_pictureWidth, m_pictureHeight, QImage::Format_RGB32);
    if (cache.isNull())
        return;
    cache.fill(ColorFromRef(GetSysColor(COLOR_WINDOW)));
    const bool fromWorking = m_zoom < 1.0;
    const CImage& image = fromWorking ? m_workingImage : m_sourceImage;
    m_cacheSource = fromWorking ? 1 : 0;
    QPainter painter(&cache);
    image.Draw(&painter, 0, 0, m_pictureWidth, m_pictureHeight);
    // The painter must let go of the image before it is moved into the member.
    painter.end();
    m_cache = std::move(cache);
}
