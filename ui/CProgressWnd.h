#pragma once
// The small window that long operations on the user-interface thread show while they run: a text
// line, a progress bar and a cancel button, with the percentage in the caption. There is no worker
// thread: the operation drives the window between its steps, lets it pump (PeekAndPump) and reads
// m_bCancelled. The window is not modal; its owner stays enabled.

#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <QWidget>

#include <cstdint>

class QLabel;
class QProgressBar;
class QPushButton;

class CProgressWnd : public QWidget
{
public:
    // Control ids of the children, kept as the widgets' "controlId" property.
    enum : int
    {
        IDC_CANCEL = 10,
        IDC_TEXT = 11,
        IDC_PROGRESS = 12
    };

    // A null parent means the application's main window. The window is shown at once unless `shown` is
    // false: it then stays hidden until SetPos, StepIt or Show.
    CProgressWnd(QWidget* parent, const CString& title, BOOL smooth = FALSE, bool shown = true);
    ~CProgressWnd() override;

    void SetRange(int lower, int upper, int step = 1);
    // Moves the bar, shows a hidden window and renews the caption; answers the previous position.
    int SetPos(int position);
    int StepIt();
    // Without the force flag at most one text update per 333 ms.
    void SetText(const CString& text, BOOL force = FALSE);
    void Show();
    // Delivers what is waiting; with the escape flag Esc in this window cancels. User input aimed at
    // other windows is swallowed, everything else (posted results, timers, paint) is delivered.
    void PeekAndPump(int escape = TRUE);
    void OnCancel();

    CString GetTitle() const { return m_Title; }
    CString GetTextLine() const;
    // Whether SetText without force would show a text now: callers skip building one it would drop.
    bool TakesTextNow() const;
    int GetPos() const { return m_Position; }

    int m_bCancelled = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Layout(int textLines, int textWidth);
    void KeepPosition();
    bool IsOwnTarget(QObject* watched) const;
    bool IsOverCancelButton(QEvent* event) const;

    int m_Position = 0;
    int m_LastPercent = 0;
    int m_Step = 1;
    int m_Lower = 0;
    int m_Upper = 100;
    int m_TextLines = 4;
    std::uint64_t m_LastTextUpdate = 0;
    CString m_Title;
    CString m_CancelText;
    QLabel* m_Text = nullptr;
    QProgressBar* m_Bar = nullptr;
    QPushButton* m_CancelButton = nullptr;
    bool m_Pumping = false;
    int m_EscapeEnabled = 0;
};
