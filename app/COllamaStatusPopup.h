#pragma once
// The small window "KI-Analyse (Ollama)" that the main frame shows while AI requests run: the status
// text over an endless progress bar, on top of the frame without taking the focus.

#include "platform/CString.h"

#include <QWidget>

class QLabel;
class QProgressBar;

class COllamaStatusPopup : public QWidget
{
public:
    enum : int
    {
        IDC_TEXT = 101,
        IDC_PROGRESS = 102
    };

    COllamaStatusPopup();

    // Creates and shows the popup over the owner, centred; false when it cannot be made.
    bool Create(QWidget* owner, const CString& text);
    // Sizes the popup to the text; with centre and an owner, centres it on the owner.
    void LayoutText(QWidget* owner, const CString& text, bool centre);
    QLabel* TextControl() const { return m_pText; }
    QProgressBar* ProgressControl() const { return m_pProgress; }

private:
    QLabel* m_pText = nullptr;
    QProgressBar* m_pProgress = nullptr;
};
