#pragma once
// The program's edit control: a text field of one line (a line edit) or of several (a memo), with its
// own text and background colours, an optional character filter and an optional own font.
//
// The field is a widget that holds the Qt editor as its only child and acts as the edit's window: keys
// sent to the field reach the editor, and every key, focus and wheel event of the editor passes the
// field's handlers first (OnKeyDown, OnChar, OnSetFocus, OnKillFocus, OnMouseWheel), which decide whether
// the editor's own processing (DefaultProcessing) runs. A key that types a character runs OnKeyDown and
// then OnChar, as the key-down and character messages of a window arrive one after the other.
//
// The window text is also kept as the widget's window title (a child widget shows no title), so that
// the program's generic window functions read and write it as for any window.

#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <QWidget>

#include <memory>

class QFocusEvent;
class QFont;
class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QWheelEvent;

// Decides for a typed character (with its repeat count and key flags) whether the field takes it.
class CEditCharFilter
{
public:
    virtual ~CEditCharFilter() = default;
    virtual bool AcceptChar(UINT character, UINT repeatCount, UINT flags) = 0;
};

// Key flags as the character message carries them: the scan code (28 the main Enter key, 78 the
// keypad plus), 0x100 for the extended keys, 0x4000 when the key was already down (auto-repeat).
UINT KeyFlagsOf(const QKeyEvent* event);
// The character a key types (8 Backspace, 13 Return, 1 to 26 Ctrl with a letter), 0 for none.
UINT CharacterOf(const QKeyEvent* event);

class CEditEx : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ WindowText WRITE SetWindowTextQ USER true)

public:
    explicit CEditEx(QWidget* parent = nullptr, bool multiLine = false);
    ~CEditEx() override;

    // The window's text; a memo gives its line breaks as "\r\n".
    CString GetWindowText() const;
    void SetWindowText(const CString& text);
    int GetWindowTextLength() const { return GetWindowText().GetLength(); }

    // The selection as start and end (equal for a bare caret).
    void GetSel(int& start, int& end) const;
    // The selection from start to end, both limited to the text; the caret stands at the end.
    void SetSel(int start, int end);
    void ScrollCaret();
    // The text position nearest to the point (in the field's co-ordinates).
    int CharFromPos(const QPoint& point) const;

    bool IsReadOnly() const;
    void SetReadOnly(bool readOnly);
    bool IsMultiLine() const { return m_multiLine; }
    // The password style: typed text shows as dots.
    void SetPasswordStyle(bool password);
    // The right-aligned style.
    void SetRightAligned(bool right);

    QWidget* Editor() const;
    QLineEdit* LineEdit() const { return m_line; }
    QPlainTextEdit* PlainTextEdit() const { return m_memo; }

    // Answers the previous colour.
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_bkColor; }
    COLORREF GetEditTextColor() const { return m_textColor; }
    // A font of which only the height, weight, pitch and family and the face name are given.
    void SetEditFont(int height, int weight, int pitchAndFamily, const CString& faceName);
    void SetCharFilter(CEditCharFilter* filter) { m_charFilter = filter; }
    CEditCharFilter* GetCharFilter() const { return m_charFilter; }

    virtual void CreateBackgroundBrush();

protected:
    // A key going down, before any character it types; the base gives it the editor's processing
    // unless it types a character (that processing belongs to OnChar).
    virtual void OnKeyDown(QKeyEvent* event);
    // A typed character: the filter may refuse it (beep), else the editor inserts it.
    virtual void OnChar(UINT character, UINT repeatCount, UINT flags, QKeyEvent* event);
    virtual void OnSetFocus(QFocusEvent* event);
    virtual void OnKillFocus(QFocusEvent* event);
    // Answers whether the wheel turn was handled; the base leaves it to the editor.
    virtual bool OnMouseWheel(QWheelEvent* event);
    virtual void OnContextMenu(const QPoint& globalPosition);

    // The editor's own processing of the event that is being handled.
    void DefaultProcessing(QEvent* event);
    // Paints the field in its colours; called after every change of text, style or state.
    virtual void UpdateColors();
    void ApplyColors(COLORREF background, COLORREF text);

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

    COLORREF m_bkColor;
    COLORREF m_textColor;

private:
    QString WindowText() const { return GetWindowText(); }
    void SetWindowTextQ(const QString& text) { SetWindowText(text); }
    void HandleKeyPress(QKeyEvent* event);
    void SyncWindowTitle();

    bool m_multiLine;
    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    CEditCharFilter* m_charFilter = nullptr;
    std::unique_ptr<QFont> m_font;
    int m_defaultDepth = 0;
    bool m_syncingTitle = false;
    bool m_forwarding = false;
};
