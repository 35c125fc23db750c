#pragma once
// The choice of the scanner interface: three buttons (64-bit TWAIN, WIA, 32-bit TWAIN) below the text
// of the current choice, and "Abbrechen". The dialog has no layout of its own: its size is 240 x 124
// dialog units of the dialog font, its controls stand at fixed pixel rectangles.

#include "platform/CString.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

// What the dialog answers: nothing chosen, 64-bit TWAIN, WIA, 32-bit TWAIN.
enum ScannerKind : int
{
    ScannerNone = 0,
    ScannerTwain64 = 1,
    ScannerWia = 2,
    ScannerTwain32 = 3
};

class CScannerInterfaceDialog : public QDialog
{
public:
    CScannerInterfaceDialog(const CString& currentSelection, int preselectedKind, QWidget* mainFrame);
    ~CScannerInterfaceDialog() override;

    // The chosen kind; ScannerNone after "Abbrechen" or closing.
    int GetChosenKind() const { return m_nChosenKind; }
    // The button of the command id (101, 102, 103, 2), else null.
    QPushButton* Button(int commandId) const;
    CString GetSelectionText() const { return m_strSelection; }

private:
    void OnInitDialog();
    void OnCommand(int commandId);

    CString m_strSelection;
    int m_nPreselected;
    QWidget* m_pMainFrame;
    int m_nChosenKind = ScannerNone;
    QLabel* m_pPrompt = nullptr;
    QLabel* m_pSelection = nullptr;
    QPushButton* m_pWia = nullptr;
    QPushButton* m_pTwain32 = nullptr;
    QPushButton* m_pTwain64 = nullptr;
    QPushButton* m_pCancel = nullptr;
};

// The dialog's size in pixels for the font: 240 x 124 dialog units, a horizontal unit a quarter of
// the average character width, a vertical one an eighth of the character height.
QSize ScannerInterfaceDialogSize(const QFont& font);

// While the chosen interface asks for its devices (which can take seconds) the user sees a busy cursor
// and the text in the status bar; the busy cursor ends as soon as a window for the user shows (the
// device list or a message) and at the end of the asking, when the text is taken away again.
bool AskScannerDevices(const std::function<void(const CString&)>& showStatus,
                       const std::function<bool()>& ask);
