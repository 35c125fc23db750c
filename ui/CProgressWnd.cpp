/*
 * Shows the progress of work that runs in the GUI thread and keeps the window alive meanwhile. The
 * work reports through SetPos, StepIt and SetText and calls PeekAndPump between its steps; for
 * that time the window filters the events of the whole application, so that user input reaches
 * only itself. Escape, if allowed, and the cancel button end in OnCancel, which sets m_bCancelled
 * and hides the window but stops no work by itself. The last position is shared by all progress
 * windows through g_lastPosition.
 */
#include "ui/CProgressWnd.h"

#include "files/MessagePump.h"
#include "text/ResourceText.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <chrono>

namespace {

// Where the last progress window stood, so that the next one opens there.
QPoint g_lastPosition(-1, -1);

constexpr int kEdge = 2; // the system's edge width and height

// The steady clock never jumps when the system time is changed, so differences between two calls
// are true durations.
std::uint64_t TickCount()
{
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

QWidget* MainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(widget))
            return widget;
    }
    return nullptr;
}

// Types not listed, such as paint and timer events, pass the filter, so other windows go on
// drawing. The shortcut types are listed because a key could otherwise still start a command
// elsewhere.
bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

} // namespace

CProgressWnd::CProgressWnd(QWidget* parent, const CString& title, BOOL smooth, bool shown)
    : QWidget(parent ? parent : MainWindow(),
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_Title(title), m_CancelText(LoadResString(19025))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setCursor(Qt::BusyCursor);
    setWindowTitle(m_Title);
    if (m_CancelText.IsEmpty())
        m_CancelText = "Abbrechen";

    const QFont messageFont = QApplication::font("QMessageBox");

    m_Text = new QLabel(this);
    m_Text->setTextFormat(Qt::PlainText);
    m_Text->setWordWrap(false);
    m_Text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_Text->setFont(messageFont);
    m_Text->setProperty("controlId", int(IDC_TEXT));

    m_Bar = new QProgressBar(this);
    m_Bar->setTextVisible(false);
    m_Bar->setRange(m_Lower, m_Upper);
    m_Bar->setValue(0);
    m_Bar->setProperty("controlId", int(IDC_PROGRESS));
    m_Bar->setProperty("smooth", bool(smooth));

    m_CancelButton = new QPushButton(m_CancelText, this);
    m_CancelButton->setFont(messageFont);
    m_CancelButton->setProperty("controlId", int(IDC_CANCEL));
    connect(m_CancelButton, &QPushButton::clicked, this, [this] { OnCancel(); });

    resize(390, 130);
    // Layout fixes the final size, which the centring below needs from width() and height().
    Layout(m_TextLines, 390);

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    // Only the top left corner has to lie on the primary screen. The initial (-1, -1) fails the
    // test, so the first window is centred on its parent, or on the screen without one.
    if (g_lastPosition.x() >= 0 && g_lastPosition.x() < screenRect.width() && g_lastPosition.y() >= 0 &&
        g_lastPosition.y() < screenRect.height()) {
        move(g_lastPosition);
    } else {
        const QRect around = parentWidget() ? parentWidget()->frameGeometry() : screenRect;
        move(around.center() - QPoint(width() / 2, height() / 2));
    }
    if (shown)
        Show();
}

CProgressWnd::~CProgressWnd()
{
    if (m_Pumping)
        qApp->removeEventFilter(this);
    KeepPosition();
}

// The height comes from textLines lines of "M", not from the text shown. The button ends at the
// text's right edge and the bar fills the rest: with width 390 and a label 70 wide, the button is
// 78 wide at x 322, and the bar runs from 10 to 312.
void CProgressWnd::Layout(int textLines, int textWidth)
{
    const QFontMetrics textMetrics(m_Text->font());
    QStringList lines;
    for (int line = 0; line < textLines; ++line)
        lines << "M";
    const int textHeight =
        textMetrics
            .boundingRect(QRect(10, 10, textWidth, 10000), Qt::AlignLeft | Qt::TextDontClip, lines.join('\n'))
            .height();
    const QRect textRect(10, 10, textWidth, textHeight);

    const QFontMetrics buttonMetrics(m_CancelButton->font());
    const QSize label = buttonMetrics.size(Qt::TextSingleLine, m_CancelText.q() + "  ");
    const int buttonWidth = label.width() + 4 * kEdge;
    const int buttonHeight = label.height() + 3 * kEdge;
    const int textRight = textRect.x() + textRect.width();
    const QRect buttonRect(textRight - buttonWidth, textRect.y() + textRect.height() + 10, buttonWidth,
                           buttonHeight);
    const QRect barRect(textRect.x(), buttonRect.y() + kEdge, buttonRect.x() - 10 - textRect.x(),
                        buttonHeight - 2 * kEdge);

    setFixedSize(textWidth + 20, textHeight + buttonHeight + 30);
    m_Text->setGeometry(textRect);
    m_CancelButton->setGeometry(buttonRect);
    m_Bar->setGeometry(barRect);
}

void CProgressWnd::SetRange(int lower, int upper, int step)
{
    // The bar gets at least one step, because Qt shows a range of 0 to 0 as a busy indicator.
    // m_Upper keeps the given value, so SetPos leaves the percentage of an empty range at 0.
    m_Bar->setRange(lower, upper > lower ? upper : lower + 1);
    m_Lower = lower;
    m_Upper = upper;
    m_Step = step;
}

int CProgressWnd::SetPos(int position)
{
    Show();
    const int previous = m_Position;
    m_Position = position;
    int percent = 0;
    // Adding 0.5 before the cut rounds to the nearest percent: 2 of 3 gives 67. The product is
    // formed in double, as an int would overflow from position 21474837 on. The percentage is not
    // limited to 100; only the bar's value is.
    if (m_Lower < m_Upper)
        percent = static_cast<int>(double(position - m_Lower) * 100.0 / double(m_Upper - m_Lower) + 0.5);
    if (percent != m_LastPercent) {
        m_LastPercent = percent;
        CString caption;
        caption.Format("%s [%d]", m_Title, percent);
        setWindowTitle(caption);
    }
    m_Bar->setValue(qBound(m_Bar->minimum(), position, m_Bar->maximum()));
    return previous;
}

int CProgressWnd::StepIt()
{
    Show();
    return SetPos(m_Position + m_Step);
}

bool CProgressWnd::TakesTextNow() const
{
    return TickCount() - m_LastTextUpdate > 333;
}

void CProgressWnd::SetText(const CString& text, BOOL force)
{
    // A text that comes within 333 ms of the last one is dropped, not kept for later, so a text
    // that must appear needs force.
    if (!force && !TakesTextNow())
        return;
    m_Text->setText(text);
    m_Text->repaint();
    PumpPendingMessages();
    // Taken after the pumping, so the time spent there does not count towards the interval.
    m_LastTextUpdate = TickCount();
}

CString CProgressWnd::GetTextLine() const
{
    return m_Text->text();
}

void CProgressWnd::Show()
{
    if (isVisible())
        return;
    show();
    PumpPendingMessages();
    repaint();
}

void CProgressWnd::PeekAndPump(int escape)
{
    // A handler run by processEvents may call this again; the nested call returns here and leaves
    // the filter to the outer one.
    if (m_bCancelled || m_Pumping)
        return;
    m_Pumping = true;
    m_EscapeEnabled = escape;
    qApp->installEventFilter(this);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    qApp->removeEventFilter(this);
    m_Pumping = false;
}

// The application's filter sees input first at the QWindow and then at the widget. Both have to
// count as own, or a click would be dropped before it reached the button.
bool CProgressWnd::IsOwnTarget(QObject* watched) const
{
    if (auto* widget = qobject_cast<QWidget*>(watched))
        return widget == this || isAncestorOf(widget);
    if (auto* window = qobject_cast<QWindow*>(watched))
        return window == windowHandle();
    return false;
}

bool CProgressWnd::IsOverCancelButton(QEvent* event) const
{
    // The type is tested first because the cast below holds only for mouse events.
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || !m_CancelButton->isVisible())
        return false;
    const QRect buttonRect(m_CancelButton->mapToGlobal(QPoint(0, 0)), m_CancelButton->size());
    return buttonRect.contains(mouse->globalPosition().toPoint());
}

bool CProgressWnd::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_Pumping || !IsUserInput(event->type()))
        return QWidget::eventFilter(watched, event);
    if (!IsOwnTarget(watched))
        return true;
    if (m_bCancelled)
        return QWidget::eventFilter(watched, event);
    if (m_EscapeEnabled && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        OnCancel();
        return true;
    }
    // Returning true swallows the release, so the button does not raise clicked as well and
    // OnCancel runs once.
    if (IsOverCancelButton(event)) {
        OnCancel();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CProgressWnd::OnCancel()
{
    KeepPosition();
    m_bCancelled = 1;
    if (isVisible())
        hide();
    if (QWidget* main = MainWindow()) {
        main->raise();
        main->activateWindow();
    }
}

void CProgressWnd::KeepPosition()
{
    // frameGeometry includes the title bar, and move() places the frame too; with geometry() each
    // new window would open a little lower.
    g_lastPosition = frameGeometry().topLeft();
}
