#pragma once
// A source manager that answers what no scanner makes SANE answer: CAP_XFERCOUNT refused with
// TWRC_CHECKSTATUS, a native transfer that fails, or a bitmap laid out as the test wants. It records
// every call as a short text. One at a time; its entry point is handed to CTwain::SetEntryPoint.

#include "platform/TwainTypes.h"

#include <QByteArray>
#include <QEvent>
#include <QStringList>

struct FakeTwainManager
{
    FakeTwainManager();
    ~FakeTwainManager();
    FakeTwainManager(const FakeTwainManager&) = delete;
    FakeTwainManager& operator=(const FakeTwainManager&) = delete;

    static DSMENTRYPROC Entry();
    // The event type the fake claims as its transfer-ready event.
    static QEvent::Type ReadyEventType();

    QStringList calls;
    bool checkStatusOnSignedCount = false;
    int currentCount = 5;
    TW_UINT16 nativeResult = TWRC_XFERDONE;
    TW_UINT16 nativeCondition = TWCC_SUCCESS;
    // The bitmaps of the transfers, one a transfer; the last is repeated.
    QList<QByteArray> bitmaps;
    int pending = 1;
    TW_UINT16 conditionCode = TWCC_SUCCESS;
};
