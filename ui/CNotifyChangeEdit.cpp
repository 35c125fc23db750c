/*
 * Typed characters run through OnChar, which compares the window text before and after the base
 * class handles them and reports a difference; text set by code runs through SetText, which raises
 * the signal alone. Virtual methods hold the checks: GetErrorText feeds the info tip, IsValidText
 * the valid flag and GetTextColor the colours, so a derived field changes them by overriding.
 * Gaining the focus renews the flag and shows an error text; losing it hides the tip and calls
 * Reformat.
 */
#include "ui/CNotifyChangeEdit.h"

#include "platform/MessageBox.h"
#include "platform/RegisteredMessage.h"
#include "text/ResourceText.h"
#include "ui/CFehlerFenster_Dialog.h"
#include "ui/LastDateField.h"
#include "ui/MessageBeep.h"
#include "ui/NewValue.h"
#include "ui/SystemColors.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The numbers are fixed when the program starts, as the other registered messages are.
const UINT g_changedMessage = RegisterWindowMessage("DUDEROVIDERAR");
const UINT g_plusKeyMessage = RegisterWindowMessage("REZURIVOZORIVURI");

} // namespace

UINT CNotifyChangeEdit::ChangedMessage()
{
    return g_changedMessage;
}

UINT CNotifyChangeEdit::PlusKeyMessage()
{
    return g_plusKeyMessage;
}

CNotifyChangeEdit::CNotifyChangeEdit(QWidget* parent, bool multiLine) : CEditEx(parent, multiLine)
{
    // A new field has its whole text selected.
    SetSel(0, 99999);
    ScrollCaret();
    // A virtual call in a constructor stops at this class, so a derived field with its own
    // GetTextColor has to call UpdateColors again in its own constructor.
    UpdateColors();
}

CNotifyChangeEdit::~CNotifyChangeEdit()
{
    m_InfoTip.Hide();
}

void CNotifyChangeEdit::SetFieldBkColor(COLORREF value)
{
    m_FieldBkColor = value;
    UpdateColors();
}

void CNotifyChangeEdit::SetFieldTextColor(COLORREF value)
{
    m_FieldTextColor = value;
    UpdateColors();
}

void CNotifyChangeEdit::SetRequired(int value)
{
    m_Required = value;
    UpdateColors();
}

void CNotifyChangeEdit::EmitChange(const CString& previous, const CString& text)
{
    // The value lives only for this call, so a listener has to copy what it wants to keep.
    NewValue<CString> value(previous, text);
    m_ChangeSignal.Emit(&value);
}

void CNotifyChangeEdit::SetText(const CString& text)
{
    const CString previous = GetWindowText();
    // Equal text raises no signal, so a listener that writes the same text back starts no endless
    // round.
    if (previous == text)
        return;
    SetWindowText(text);
    EmitChange(previous, text);
}

void CNotifyChangeEdit::SetTextLines(const CStringArray& lines)
{
    CString text;
    for (const CString& line : lines)
        text += line + "\r\n";
    SetText(text);
}

void CNotifyChangeEdit::SetKeepsOneLine(bool keep)
{
    const bool was = m_KeepsOneLine;
    m_KeepsOneLine = keep;
    QPlainTextEdit* memo = PlainTextEdit();
    // Only the step from off to on sets the editor up. Switching off leaves wrap mode and scroll
    // bars as they are; JoinLines then stops at the flag.
    if (!keep || was || !memo)
        return;
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The line needs the field's whole height.
    memo->document()->setDocumentMargin(1);
    connect(memo, &QPlainTextEdit::textChanged, this, [this] { JoinLines(); });
    JoinLines();
}

void CNotifyChangeEdit::JoinLines()
{
    QPlainTextEdit* memo = PlainTextEdit();
    if (!m_KeepsOneLine || !memo || m_JoiningLines)
        return;
    QString text = memo->toPlainText();
    bool changed = false;
    for (QChar& ch : text) {
        if (ch == QChar('\n') || ch == QChar('\r') || ch == QChar::LineSeparator || ch == QChar::ParagraphSeparator) {
            ch = QChar(' ');
            changed = true;
        }
    }
    if (!changed)
        return;
    // setPlainText raises textChanged, which leads back into this method; the flag makes that
    // nested call return at once.
    m_JoiningLines = true;
    // The blanks take the places of the breaks: the caret and the selection stay where they were.
    const QTextCursor before = memo->textCursor();
    const int anchor = before.anchor();
    const int position = before.position();
    memo->setPlainText(text);
    QTextCursor cursor = memo->textCursor();
    // The anchor goes first, then the position with KeepAnchor, so a selection made backwards
    // keeps its direction. Caret 3 stands before the c in "ab\ncd" and still does in "ab cd".
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
    memo->ensureCursorVisible();
    m_JoiningLines = false;
}

void CNotifyChangeEdit::RenewValidFlag()
{
    m_Valid = IsValidText(GetWindowText()) ? 1 : 0;
    UpdateColors();
    Editor()->update();
}

// The signals go out before the base class handles the key, which gets it in each case.
// Ctrl+Shift+Return counts as Ctrl+Return.
void CNotifyChangeEdit::OnKeyDown(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (event->modifiers() & Qt::ControlModifier)
            m_CtrlReturnSignal.Emit(nullptr);
        else
            m_ReturnSignal.Emit(nullptr);
    } else if (key == Qt::Key_Down) {
        m_ArrowDownSignal.Emit(nullptr);
    }
    CEditEx::OnKeyDown(event);
}

void CNotifyChangeEdit::OnChar(UINT character, UINT repeatCount, UINT flags, QKeyEvent* event)
{
    const CString before = GetWindowText();
    // With the callback set, the plus is consumed and not typed; with only the message requested,
    // it goes on as an ordinary character.
    if (character == '+' && flags == 78) {
        if (m_ReportPlusKey)
            PostCommand(parentWidget(), g_plusKeyMessage, 0);
        if (m_KeypadPlusCallback) {
            m_KeypadPlusCallback(before);
            return;
        }
    }
    if (character == '\r' && flags == 28 && m_ReturnCallback) {
        m_ReturnCallback(before);
        return;
    }
    if (m_KeepsOneLine && (character == '\r' || character == '\n'))
        return;

    CEditEx::OnChar(character, repeatCount, flags, event);
    AfterChar();

    const CString after = GetWindowText();
    if (after != before) {
        EmitChange(before, after);
        PostCommand(parentWidget(), g_changedMessage, 0);
        if (m_ChangeCallback)
            m_ChangeCallback(before, after);
        CString error = GetErrorText();
        ShowInfoTip(error.Trim());
    }
    RenewValidFlag();

    // The text is cut at its end, wherever the character went in: with a maximum of 5, X typed
    // before "abcde" gives "Xabcde" and leaves "Xabcd". SetText raises the signal a second time
    // for the cut.
    if (m_MaxLength >= 0 && after.GetLength() > m_MaxLength) {
        const CString cut = after.Left(m_MaxLength);
        MessageBeep(MB_OK);
        CString message;
        message.Format(LoadResString(19017), m_MaxLength);
        ShowErrorWindow(message, CString(), 1);
        SetText(cut);
    }
}

void CNotifyChangeEdit::OnSetFocus(QFocusEvent* event)
{
    SetLastDateField(nullptr);
    RenewValidFlag();
    CEditEx::OnSetFocus(event);
    if (m_CaretPosOnFocus >= 0) {
        SetSel(m_CaretPosOnFocus, m_CaretPosOnFocus);
        ScrollCaret();
    }
    if (parentWidget())
        m_FocusFlag = 1;
    const CString error = GetErrorText();
    if (!error.IsEmpty())
        ShowInfoTip(error);
}

void CNotifyChangeEdit::OnKillFocus(QFocusEvent* event)
{
    CEditEx::OnKillFocus(event);
    ShowInfoTip(CString());
    // Reformat may change the text, so the colours are worked out after it.
    Reformat();
    UpdateColors();
    Editor()->update();
}

void CNotifyChangeEdit::ShowInfoTip(const CString& text)
{
    if (text.IsEmpty()) {
        m_InfoTip.SetText(CString());
        m_InfoTip.Hide();
        return;
    }
    if (m_InfoTip.GetText() == text && m_InfoTip.Window())
        return;
    if (!isVisible())
        return;
    m_InfoTip.SetText(text);

    const QFontMetrics metrics(Editor()->font());
    const int textWidth = metrics.horizontalAdvance(text);
    const int textHeight = metrics.height();
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    const int fieldBottom = topLeft.y() + height();
    int left = topLeft.x();
    int bottom = topLeft.y() - 1;
    // The tip stands above the field if there is room. With text height 16 and field height 22, a
    // field at y 100 gets it from 73 to 99; at y 20 the top would be -7, so it goes below, from 43
    // to 69.
    int top = bottom - (textHeight + 10);
    if (top < 0) {
        top = fieldBottom + 1;
        bottom = top + textHeight + 10;
    }
    const int right = left + textWidth + 16;
    m_InfoTip.ShowAt(QRect(left, top, right - left, bottom - top), this);
}

COLORREF CNotifyChangeEdit::GetBackColor()
{
    if (!isEnabled() || IsReadOnly())
        return GetSysColor(COLOR_BTNFACE);
    if (IsInvalid())
        return 0xF0F0FF;
    return GetSysColor(COLOR_WINDOW);
}

CString CNotifyChangeEdit::GetErrorText()
{
    if (GetWindowText().IsEmpty() && m_Required)
        return LoadResString(19019);
    return CString();
}

COLORREF CNotifyChangeEdit::GetTextColor()
{
    return GetSysColor(COLOR_WINDOWTEXT);
}

bool CNotifyChangeEdit::IsInvalid()
{
    return GetWindowText().IsEmpty() && m_Required;
}

bool CNotifyChangeEdit::IsValidText(const CString&)
{
    return true;
}

void CNotifyChangeEdit::UpdateColors()
{
    if (IsReadOnly()) {
        ApplyColors(0xF0F0F0, 0x000000);
        return;
    }
    if (m_Required && GetWindowText().IsEmpty()) {
        ApplyColors(0xDCDCFF, m_FieldTextColor);
        return;
    }
    // The system's window text colour means that the field's own colour applies; another result,
    // such as the 255 CNumEdit returns for a value out of range, takes its place.
    const COLORREF textColor = GetTextColor();
    ApplyColors(m_bkColor, textColor == GetSysColor(COLOR_WINDOWTEXT) ? m_FieldTextColor : textColor);
}
