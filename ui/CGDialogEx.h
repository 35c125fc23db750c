#pragma once
// The base of the program's own dialogs. DoModal does not run a modal loop of its own: it shows the
// dialog as an ordinary window, disables only the main window and pumps the program's messages until
// the dialog hides itself, so that timers, the job list and layout messages keep running.
//
// A derived dialog makes its controls in OnInitDialog (the part a dialog template played), gives each
// its control id (SetDlgCtrlID) and exchanges its values in DoDataExchange.

#include "platform/MessageBox.h"
#include "platform/WinTypes.h"

#include <QDialog>
#include <QEvent>

class CDataExchange;

// Size types of a size notification.
enum : UINT
{
    SIZE_RESTORED = 0,
    SIZE_MINIMIZED = 1,
    SIZE_MAXIMIZED = 2,
};

// The command with which a dialog asks for its layout to be computed again.
constexpr UINT ID_DIALOG_RELAYOUT = 9999;

class CGDialogEx : public QDialog
{
public:
    CGDialogEx(UINT templateId, QWidget* parent);
    ~CGDialogEx() override;

    // Only stores the two; the window is made by DoModal from the stored template id.
    virtual BOOL Create(UINT templateId, QWidget* parent);
    // 1 after OK (IDOK), 2 after Cancel (IDCANCEL), the result 0 when the dialog was hidden another way,
    // -1 when the window cannot be made (no template id was stored).
    virtual INT_PTR DoModal();
    virtual void OnOK();
    virtual void OnCancel();
    // Called once after the dialog window exists, before it is shown.
    virtual void InitValues() {}

    // Makes the controls and loads their values (UpdateData(FALSE)); runs on the first DoModal only.
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* dx);
    // Saves (TRUE) or loads (FALSE) the controls; false when a value did not pass.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // A command (WM_COMMAND, also as posted by platform/RegisteredMessage.h's PostCommand): the relayout
    // command posts a size message with the size 0 and passes the command on to OnCmdMsg, which posts a
    // second one. Answers whether the command was handled.
    virtual BOOL OnCommand(UINT id);

    // WM_SIZE. Qt's own resize events of the visible window arrive here as SIZE_RESTORED.
    virtual void OnSize(UINT type, int cx, int cy);
    void PostSizeMessage(UINT type, int cx, int cy);
    void SendSizeMessage(UINT type, int cx, int cy);

    // The Enter and Escape keys and the close button arrive here as OK and Cancel.
    void accept() override;
    void reject() override;

    // Hides the dialog with that result.
    void EndDialog(int result);

    QWidget* GetDlgItem(int controlId) const;
    UINT GetTemplateId() const { return m_TemplateId; }
    QWidget* GetParentWindow() const { return m_ParentWindow; }
    int GetResult() const { return m_Result; }
    // Set by DoModal for the run, so that InitValues and the handlers can tell.
    bool IsRunningModal() const { return m_RunningModal; }

    // The event type of the posted size messages.
    static QEvent::Type SizeMessageType();

protected:
    // The framework's command handling: the message-map entry of the relayout command posts a size
    // message; IDOK and IDCANCEL run OnOK and OnCancel.
    virtual BOOL OnCmdMsg(UINT id);

    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_ParentWindow = nullptr;
    WORD m_TemplateId = 0;
    int m_Result = 0;
    bool m_Initialised = false;
    bool m_RunningModal = false;
};
