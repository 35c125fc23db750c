#pragma once
// The text field of the program's forms and dialogs: it reports every typed change at once, by its
// change signal (previous and new text), by the registered message "DUDEROVIDERAR" to its parent and
// by an optional callback, in that order. It raises key signals for Return, Ctrl+Return and arrow
// down, limits the text length, checks the text and shows the result of the check in an info tip
// beside the field.

#include "ui/CEditEx.h"
#include "ui/CInfoTip.h"
#include "ui/CSignal.h"

#include <functional>

class CNotifyChangeEdit : public CEditEx
{
    Q_OBJECT

public:
    using ChangeCallback = std::function<void(const CString& previous, const CString& text)>;
    using TextCallback = std::function<void(const CString& text)>;

    explicit CNotifyChangeEdit(QWidget* parent = nullptr, bool multiLine = false);
    ~CNotifyChangeEdit() override;

    virtual CString GetCueText() const { return m_CueText; }
    virtual void SetCueText(const CString& text) { m_CueText = text; }
    virtual void AfterChar() {}
    virtual CString FormatText(const CString& text) { return text; }
    virtual bool IsNumeric() { return false; }
    // Sets the text when it differs from the window text and emits the change signal; nothing is posted
    // and no callback runs.
    virtual void SetText(const CString& text);
    virtual void Reformat() {}

    virtual int GetReportPlusKey() const { return m_ReportPlusKey; }
    virtual void SetReportPlusKey(int value) { m_ReportPlusKey = value; }
    virtual int GetFocusFlag() const { return m_FocusFlag; }
    virtual void SetFocusFlag(int value) { m_FocusFlag = value; }
    virtual int GetValid() const { return m_Valid; }
    virtual void SetValid(int value) { m_Valid = value; }
    virtual int GetSpare() const { return m_Spare; }
    virtual void SetSpare(int value) { m_Spare = value; }
    virtual COLORREF GetFieldBkColor() const { return m_FieldBkColor; }
    virtual void SetFieldBkColor(COLORREF value);
    virtual COLORREF GetFieldTextColor() const { return m_FieldTextColor; }
    virtual void SetFieldTextColor(COLORREF value);
    virtual int GetErrorStart() const { return m_ErrorStart; }
    virtual void SetErrorStart(int value) { m_ErrorStart = value; }
    virtual int GetRequired() const { return m_Required; }
    virtual void SetRequired(int value);
    virtual int GetErrorEnd() const { return m_ErrorEnd; }
    virtual void SetErrorEnd(int value) { m_ErrorEnd = value; }
    // A negative maximum means no limit.
    virtual int GetMaxLength() const { return m_MaxLength; }
    virtual void SetMaxLength(int value) { m_MaxLength = value; }
    // 0 or more puts the caret there whenever the field gets the focus; -1 leaves it.
    virtual int GetCaretPosOnFocus() const { return m_CaretPosOnFocus; }
    virtual void SetCaretPosOnFocus(int value) { m_CaretPosOnFocus = value; }

    virtual COLORREF GetBackColor();
    virtual CString GetErrorText();
    virtual COLORREF GetTextColor();
    virtual bool IsInvalid();
    virtual bool IsValidText(const CString& text);

    // Each line followed by "\r\n", the last one too.
    void SetTextLines(const CStringArray& lines);
    // A multi-line field that holds one line (the search fields): Return still raises its signal but
    // types nothing, and a line break that reaches the text otherwise (pasted, set) becomes a blank, so
    // that the whole text stays on the line in view.
    void SetKeepsOneLine(bool keep);
    bool KeepsOneLine() const { return m_KeepsOneLine; }
    // An empty text hides the tip; the text the tip already holds changes nothing.
    void ShowInfoTip(const CString& text);
    CInfoTip& GetInfoTip() { return m_InfoTip; }

    void SetChangeCallback(ChangeCallback callback) { m_ChangeCallback = std::move(callback); }
    void SetReturnCallback(TextCallback callback) { m_ReturnCallback = std::move(callback); }
    void SetKeypadPlusCallback(TextCallback callback) { m_KeypadPlusCallback = std::move(callback); }

    CSignal* GetChangeSignal() { return &m_ChangeSignal; }
    CSignal* GetReturnSignal() { return &m_ReturnSignal; }
    CSignal* GetCtrlReturnSignal() { return &m_CtrlReturnSignal; }
    CSignal* GetArrowDownSignal() { return &m_ArrowDownSignal; }

    // The numbers of the registered messages the field posts as commands to its parent.
    static UINT ChangedMessage(); // "DUDEROVIDERAR"
    static UINT PlusKeyMessage(); // "REZURIVOZORIVURI"

protected:
    void OnKeyDown(QKeyEvent* event) override;
    void OnChar(UINT character, UINT repeatCount, UINT flags, QKeyEvent* event) override;
    void OnSetFocus(QFocusEvent* event) override;
    void OnKillFocus(QFocusEvent* event) override;
    void UpdateColors() override;

    // The valid flag from the current text, and a repaint.
    void RenewValidFlag();
    // The change signal with the previous and the new text.
    void EmitChange(const CString& previous, const CString& text);
    // Line breaks in the text become blanks; the caret keeps its place.
    void JoinLines();

private:
    CString m_CueText;
    int m_ReportPlusKey = 0;
    int m_FocusFlag = 1;
    int m_Valid = 0;
    int m_Spare = 0;
    COLORREF m_FieldBkColor = 0xFFFFFF;
    COLORREF m_FieldTextColor = 0x000000;
    int m_ErrorStart = 0;
    int m_Required = 0;
    int m_ErrorEnd = 0;
    int m_MaxLength = 0xFFFF;
    int m_CaretPosOnFocus = -1;
    bool m_KeepsOneLine = false;
    bool m_JoiningLines = false;
    ChangeCallback m_ChangeCallback;
    CSignal m_CtrlReturnSignal;
    CSignal m_ArrowDownSignal;
    CSignal m_ReturnSignal;
    TextCallback m_ReturnCallback;
    TextCallback m_KeypadPlusCallback;
    CSignal m_ChangeSignal;
    CInfoTip m_InfoTip;
};
