#pragma once
// The messages the scanning, text-recognition and AI workers post to the main frame. Each is a
// CMessageEvent whose event type is its message number. A message that carries a record owns it: the
// handler takes it with TakeRecord, and an event that nobody took frees its record when it is deleted.

#include "platform/RegisteredMessage.h"

#include <memory>

// Text recognition ended: wParam 0, or wParam 1 with a failure text (CString).
inline constexpr UINT WM_OCRFINISHED = WM_APP + 210;
// The AI result of a document (KiResult), wParam 0.
inline constexpr UINT WM_KIRESULT = WM_APP + 211;
// The AI batch's progress: wParam documents handled, lParam total. After a batch in which analyses
// failed, a WM_OCRFINISHED with wParam 1 carries the last error text.
inline constexpr UINT WM_KIBATCHPROGRESS = WM_APP + 212;
// An AI request runs: wParam 1 with a status text (CString), wParam 0 when it has ended.
inline constexpr UINT WM_KISTATUS = WM_APP + 216;

template <typename Record> class CRecordMessageEvent : public CMessageEvent
{
public:
    // lParam points at the record while the event holds it.
    CRecordMessageEvent(UINT message, WPARAM wParam, std::unique_ptr<Record> record)
        : CMessageEvent(message, wParam, reinterpret_cast<LPARAM>(record.get())), m_record(std::move(record))
    {
    }

    Record* GetRecord() const { return m_record.get(); }
    std::unique_ptr<Record> TakeRecord() { return std::move(m_record); }

private:
    std::unique_ptr<Record> m_record;
};
