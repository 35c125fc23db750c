#pragma once
// The error record: what the error window shows (title, time of the error, message) and whether it
// counts down and closes itself.

#include "platform/CObject.h"
#include "platform/CString.h"

class CFehlerFenster : public CObject
{
    DECLARE_DYNAMIC(CFehlerFenster)

public:
    void Serialize(CArchive&) override {}

    virtual int GetAutoClose() const { return m_AutoClose; }
    virtual void SetAutoClose(int autoClose) { m_AutoClose = autoClose; }
    virtual int GetCountdown() const { return m_Countdown; }
    virtual void SetCountdown(int seconds) { m_Countdown = seconds; }
    virtual CString GetCaption() const { return m_Caption; }
    virtual void SetCaption(const CString& caption) { m_Caption = caption; }
    virtual CString GetTimeText() const { return m_TimeText; }
    virtual void SetTimeText(const CString& text) { m_TimeText = text; }
    virtual CString GetDescription() const { return m_Description; }
    virtual void SetDescription(const CString& text) { m_Description = text; }

private:
    int m_AutoClose = 0;
    int m_Countdown = 0;
    CString m_Caption;
    CString m_TimeText;
    CString m_Description;
};
