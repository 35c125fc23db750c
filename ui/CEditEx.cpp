/*
 * Gives a Qt line edit or plain text edit the behaviour of a Win32 edit control; exactly one of
 * the two exists for the field's whole life. The event filter catches events on their way to the
 * editor and hands them to the handlers, which send them on through DefaultProcessing when the
 * editor should act. A depth counter makes the filter stand aside for that second delivery. Keys
 * sent to the field itself are forwarded to the editor and so take the same path. Text changes end
 * in the editor's signal, which refreshes the window title and the colours.
 */
#include "ui/CEditEx.h"

#include "platform/MessageBox.h"
#include "ui/MessageBeep.h"
#include "ui/SystemColors.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QWheelEvent>

#include <limits>

namespace {

// Expects bare "\n" breaks, as toPlainText gives them; a "\r\n" already in the text would become
// "\r\r\n".
QString ToWindowText(QString text)
{
    return text.replace('\n', "\r\n");
}

QString FromWindowText(QString text)
{
    return text.replace("\r\n", "\n");
}

} // namespace

// Only the two Enter keys and plus get a scan code; other keys give 0 apart from the repeat bit.
// Keypad Enter held down gives 28 + 0x100 + 0x4000 = 0x411C.
UINT KeyFlagsOf(const QKeyEvent* event)
{
    UINT flags = 0;
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Return:
        flags = 28;
        break;
    case Qt::Key_Enter:
        flags = 28 | 0x100;
        break;
    case Qt::Key_Plus:
        flags = keypad ? 78 : 27;
        break;
    default:
        break;
    }
    if (event->isAutoRepeat())
        flags |= 0x4000;
    return flags;
}

UINT CharacterOf(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
        // The dialog takes Tab and Escape before the field sees a character; Delete types none.
        return 0;
    default:
        break;
    }
    // Ctrl+C gives 3, the distance from A plus one, whatever text the event carries.
    if ((event->modifiers() & Qt::ControlModifier) && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        return static_cast<UINT>(event->key() - Qt::Key_A + 1);
    const QString text = event->text();
    // Control characters below 32 pass, while other unprintable ones, such as 127, count as no
    // character. Only the first unit of the text is looked at.
    if (text.isEmpty() || (!text[0].isPrint() && text[0].unicode() >= 32))
        return 0;
    return text[0].unicode();
}

CEditEx::CEditEx(QWidget* parent, bool multiLine)
    : QWidget(parent), m_bkColor(GetSysColor(COLOR_WINDOW)), m_textColor(GetSysColor(COLOR_WINDOWTEXT)),
      m_multiLine(multiLine)
{
    QWidget* editor = nullptr;
    if (multiLine) {
        m_memo = new QPlainTextEdit(this);
        m_memo->setTabChangesFocus(true);
        // A memo's wheel and context menu events arrive at its viewport, a widget of its own, so
        // the filter on the memo alone would miss them.
        m_memo->viewport()->installEventFilter(this);
        editor = m_memo;
    } else {
        m_line = new QLineEdit(this);
        // The field limits its length itself.
        m_line->setMaxLength(std::numeric_limits<int>::max());
        editor = m_line;
    }
    editor->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);
    // Focus given to the field goes on to the editor, where the filter sees it.
    setFocusProxy(editor);
    setAttribute(Qt::WA_InputMethodEnabled);
    editor->setGeometry(rect());
    const auto textChanged = [this] {
        SyncWindowTitle();
        UpdateColors();
    };
    if (m_line)
        connect(m_line, &QLineEdit::textChanged, this, textChanged);
    else
        connect(m_memo, &QPlainTextEdit::textChanged, this, textChanged);
    // During construction this virtual call reaches only this class's version; a derived class has
    // to apply its own colours from its own constructor.
    CreateBackgroundBrush();
}

// Defined here because the header only declares QFont, and deleting m_font needs the complete
// type.
CEditEx::~CEditEx() = default;

QWidget* CEditEx::Editor() const
{
    if (m_line)
        return m_line;
    return m_memo;
}

CString CEditEx::GetWindowText() const
{
    if (m_line)
        return m_line->text();
    return ToWindowText(m_memo->toPlainText());
}

void CEditEx::SetWindowText(const CString& text)
{
    if (m_line) {
        m_line->setText(text);
        return;
    }
    m_memo->setPlainText(FromWindowText(text));
}

// Positions in a memo count a line break as one character, while GetWindowText gives it two: in
// "a\r\nb" the b is at position 2 here but at index 3 in that text.
void CEditEx::GetSel(int& start, int& end) const
{
    if (m_line) {
        if (m_line->hasSelectedText()) {
            start = m_line->selectionStart();
            end = m_line->selectionEnd();
            return;
        }
        start = end = m_line->cursorPosition();
        return;
    }
    const QTextCursor cursor = m_memo->textCursor();
    start = cursor.selectionStart();
    end = cursor.selectionEnd();
}

// Both ends are clamped, so -1 becomes 0 and does not stand for the end of the text. The end may
// lie before the start: SetSel(5, 2) in a line edit selects with length -3, from 2 to 5, and
// leaves the caret at 2.
void CEditEx::SetSel(int start, int end)
{
    if (m_line) {
        const int length = static_cast<int>(m_line->text().size());
        start = qBound(0, start, length);
        end = qBound(0, end, length);
        if (start == end) {
            m_line->setCursorPosition(start);
            return;
        }
        m_line->setSelection(start, end - start);
        return;
    }
    QTextCursor cursor = m_memo->textCursor();
    const int length = static_cast<int>(m_memo->toPlainText().size());
    // The first call sets the anchor, the second moves only the caret.
    cursor.setPosition(qBound(0, start, length));
    cursor.setPosition(qBound(0, end, length), QTextCursor::KeepAnchor);
    m_memo->setTextCursor(cursor);
}

void CEditEx::ScrollCaret()
{
    if (m_memo)
        m_memo->ensureCursorVisible();
    // A line edit keeps its caret in view by itself.
}

int CEditEx::CharFromPos(const QPoint& point) const
{
    if (m_line)
        return m_line->cursorPositionAt(m_line->mapFrom(this, point));
    // The memo measures in viewport co-ordinates, which differ from the field's by the frame.
    return m_memo->cursorForPosition(m_memo->viewport()->mapFrom(this, point)).position();
}

bool CEditEx::IsReadOnly() const
{
    if (m_line)
        return m_line->isReadOnly();
    return m_memo->isReadOnly();
}

void CEditEx::SetReadOnly(bool readOnly)
{
    if (m_line)
        m_line->setReadOnly(readOnly);
    else
        m_memo->setReadOnly(readOnly);
    UpdateColors();
}

void CEditEx::SetPasswordStyle(bool password)
{
    // A memo has no echo mode and ignores the style.
    if (m_line)
        m_line->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
}

void CEditEx::SetRightAligned(bool right)
{
    const Qt::Alignment alignment = (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    if (m_line) {
        m_line->setAlignment(alignment);
        return;
    }
    QTextOption option = m_memo->document()->defaultTextOption();
    option.setAlignment(right ? Qt::AlignRight : Qt::AlignLeft);
    m_memo->document()->setDefaultTextOption(option);
}

COLORREF CEditEx::SetBkColor(COLORREF color)
{
    const COLORREF previous = m_bkColor;
    m_bkColor = color;
    CreateBackgroundBrush();
    Editor()->update();
    return previous;
}

void CEditEx::CreateBackgroundBrush()
{
    UpdateColors();
}

void CEditEx::SetEditFont(int height, int weight, int pitchAndFamily, const CString& faceName)
{
    auto font = std::make_unique<QFont>(faceName.q());
    // A negative height is the character height in pixels, a positive one the cell height.
    if (height != 0)
        font->setPixelSize(qAbs(height));
    // Needs no conversion, since 400 is normal and 700 bold on both scales; 0 leaves the font's
    // default weight.
    if (weight > 0)
        font->setWeight(static_cast<QFont::Weight>(qBound(1, weight, 1000)));
    // The two low bits hold the pitch, and 1 is fixed pitch; the family bits above them are
    // ignored. 0x31 gives 1, so fixed; 0x22 gives 2, so not.
    font->setFixedPitch((pitchAndFamily & 0x3) == 1);
    m_font = std::move(font);
    setFont(*m_font);
    Editor()->setFont(*m_font);
    Editor()->update();
}

void CEditEx::UpdateColors()
{
    ApplyColors(m_bkColor, m_textColor);
}

void CEditEx::ApplyColors(COLORREF background, COLORREF text)
{
    QWidget* editor = Editor();
    QPalette palette = editor->palette();
    const QColor base = ColorFromRef(background);
    const QColor foreground = ColorFromRef(text);
    // UpdateColors runs on each text change, so unchanged colours end here without another
    // setPalette and its repaint.
    if (palette.color(QPalette::Base) == base && palette.color(QPalette::Text) == foreground)
        return;
    // The disabled group is left alone, so a disabled editor keeps the palette's own disabled
    // colours.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Base, base);
        palette.setColor(group, QPalette::Text, foreground);
    }
    editor->setPalette(palette);
}

void CEditEx::OnKeyDown(QKeyEvent* event)
{
    if (CharacterOf(event) != 0)
        return;
    DefaultProcessing(event);
}

void CEditEx::OnChar(UINT character, UINT repeatCount, UINT flags, QKeyEvent* event)
{
    // Refusing means not forwarding: the event filter already holds the key back from the editor.
    // Backspace comes here as 8 and Ctrl+V as 22, so a filter has to accept those too if they are
    // to work.
    if (m_charFilter && !m_charFilter->AcceptChar(character, repeatCount, flags)) {
        MessageBeep(MB_OK);
        return;
    }
    DefaultProcessing(event);
}

void CEditEx::OnSetFocus(QFocusEvent* event)
{
    DefaultProcessing(event);
}

void CEditEx::OnKillFocus(QFocusEvent* event)
{
    DefaultProcessing(event);
}

bool CEditEx::OnMouseWheel(QWheelEvent*)
{
    // False lets the event filter pass the wheel event on to the editor in the normal way, so no
    // DefaultProcessing is needed.
    return false;
}

void CEditEx::OnContextMenu(const QPoint& globalPosition)
{
    QMenu* menu = m_line ? m_line->createStandardContextMenu() : m_memo->createStandardContextMenu();
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPosition);
}

void CEditEx::DefaultProcessing(QEvent* event)
{
    // sendEvent runs through the event filter again; while the depth is above 0 the filter lets
    // events pass, otherwise the handlers would call themselves without end. Being a count, it
    // stays set for an outer call when an inner one returns.
    ++m_defaultDepth;
    QObject* target = Editor();
    if (m_memo && (event->type() == QEvent::Wheel))
        target = m_memo->viewport();
    QCoreApplication::sendEvent(target, event);
    --m_defaultDepth;
}

// With the base handlers the editor gets each key at most once: "a" is skipped by OnKeyDown and
// forwarded by OnChar as 97, while an arrow key has character 0 and is forwarded by OnKeyDown
// alone.
void CEditEx::HandleKeyPress(QKeyEvent* event)
{
    OnKeyDown(event);
    const UINT character = CharacterOf(event);
    if (character == 0)
        return;
    OnChar(character, 1, KeyFlagsOf(event), event);
}

bool CEditEx::eventFilter(QObject* watched, QEvent* event)
{
    if (m_defaultDepth > 0 ||
        (watched != m_line && watched != m_memo && !(m_memo && watched == m_memo->viewport())))
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched == Editor()) {
            HandleKeyPress(static_cast<QKeyEvent*>(event));
            // DefaultProcessing has already let Qt offer an unused key to the parent widgets; left
            // unaccepted, it would be offered to them a second time.
            event->accept();
            return true;
        }
        break;
    case QEvent::FocusIn:
        if (watched == Editor()) {
            // Stopped after the handler, whose DefaultProcessing has already given the editor the
            // event. An override that omits that call leaves the editor without its focus
            // handling, such as showing the caret.
            OnSetFocus(static_cast<QFocusEvent*>(event));
            return true;
        }
        break;
    case QEvent::FocusOut:
        if (watched == Editor()) {
            OnKillFocus(static_cast<QFocusEvent*>(event));
            return true;
        }
        break;
    case QEvent::Wheel:
        if (OnMouseWheel(static_cast<QWheelEvent*>(event))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::ContextMenu:
        OnContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    case QEvent::InputMethod: {
        // Text that an input method completes is typed character by character, as the keyboard
        // would type it.
        auto* input = static_cast<QInputMethodEvent*>(event);
        // Text still being composed goes to the editor directly; only a pure commit is turned into
        // key presses.
        if (watched != Editor() || input->commitString().isEmpty() || !input->preeditString().isEmpty())
            break;
        for (QChar character : input->commitString()) {
            // Key_unknown makes CharacterOf take the character from the text: a commit of "ab"
            // gives OnChar 97 and then 98, both with flags 0.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
            HandleKeyPress(&key);
        }
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool CEditEx::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::ShortcutOverride:
        // Keys sent to the field reach the editor, as they reach the edit's window; a key the editor
        // left unhandled passes on to the form or dialog.
        if (m_defaultDepth > 0 || m_forwarding)
            return QWidget::event(event);
        {
            // An event the editor ignores climbs back to this field as its parent; without the
            // mark it would be sent down again endlessly.
            m_forwarding = true;
            const bool handled = QCoreApplication::sendEvent(Editor(), event);
            m_forwarding = false;
            return handled;
        }
    default:
        return QWidget::event(event);
    }
}

void CEditEx::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Editor()->setGeometry(rect());
}

void CEditEx::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        UpdateColors();
    // A title set from outside becomes the text. The flag excludes the field's own title updates,
    // and the comparison avoids setting equal text, which would move the caret and clear the undo
    // history.
    if (event->type() == QEvent::WindowTitleChange && !m_syncingTitle && windowTitle() != GetWindowText().q())
        SetWindowText(windowTitle());
}

void CEditEx::SyncWindowTitle()
{
    // setWindowTitle delivers its change event before it returns, so the flag must be set around
    // the call.
    m_syncingTitle = true;
    setWindowTitle(GetWindowText());
    m_syncingTitle = false;
}
