#pragma once
// The error window: the program's modal window for an error message. It shows the time of the error
// and the message in two editable fields under a title; asked to close itself, it counts five seconds
// down in its title and then closes as if "Ok" had been chosen.

#include "platform/CString.h"
#include "ui/CAbstractLinearLayout.h"
#include "ui/CDialogLayoutSizer.h"
#include "ui/CFehlerFenster.h"
#include "ui/CGDialogEx.h"

#include <functional>

class CMemoEdit;
class CNotifyChangeEdit;
class CTransparentStatic;
class QPushButton;
class QTimer;

// Shows the message in the error window. With an empty message the second text is the message, and
// the window has no title text and does not close itself. Answers 1 whatever the user chose.
int ShowErrorWindow(const CString& message, const CString& caption, int autoClose);
// Shows the record; true after Ok, and then the record holds the texts as the user left them.
bool EditErrorRecord(CFehlerFenster* record);

// Answers the error window in place of the user while set (tests): the answerer gets the record and
// answers true for Ok. An empty answerer brings the window back. Answers the one before.
using ErrorWindowAnswerer = std::function<bool(CFehlerFenster& record)>;
ErrorWindowAnswerer SetErrorWindowAnswerer(ErrorWindowAnswerer answerer);

class CFehlerFenster_Dialog : public CGDialogEx
{
public:
    enum : int
    {
        IDD = 19156,
        IDC_ZEIT = 1000,
        IDC_ZEIT_LABEL = 1001,
        IDC_BESCHREIBUNG = 1002,
        IDC_BESCHREIBUNG_LABEL = 1003,
        IDC_ABBRECHEN = 1004,
        IDC_OK = 1005
    };

    explicit CFehlerFenster_Dialog(QWidget* parent = nullptr);
    ~CFehlerFenster_Dialog() override;

    virtual CString GetTimeText() const { return m_TimeText; }
    virtual void SetTimeText(const CString& text) { m_TimeText = text; }
    virtual CString GetDescription() const { return m_Description; }
    virtual void SetDescription(const CString& text) { m_Description = text; }
    virtual int GetSpare() const { return m_Spare; }
    virtual void SetSpare(int value) { m_Spare = value; }
    virtual CFehlerFenster* GetRecord() const { return m_Record; }
    virtual void SetRecord(CFehlerFenster* record) { m_Record = record; }

    void InitValues() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnSize(UINT type, int cx, int cy) override;

    // The countdown's tick, once a second while the window shows.
    void OnTimer();

    // The period of the countdown's tick in milliseconds (1000); tests shorten it.
    static void SetTimerPeriod(int milliseconds);
    static int GetTimerPeriod();

private:
    void OnOkButton();

    CString m_TimeText;
    CString m_Description;
    int m_Spare = 0;
    CFehlerFenster* m_Record = nullptr;
    CTransparentStatic* m_TimeLabel = nullptr;
    CNotifyChangeEdit* m_TimeEdit = nullptr;
    CTransparentStatic* m_DescriptionLabel = nullptr;
    CMemoEdit* m_DescriptionEdit = nullptr;
    QPushButton* m_CancelButton = nullptr;
    QPushButton* m_OkButton = nullptr;
    CVerticalLayout m_Layout;
    // The size-notification count and the initialised flag.
    CDialogLayoutSizer m_Sizer;
    QTimer* m_Timer = nullptr;
};
