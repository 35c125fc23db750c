#pragma once
// The in-process scanner client of the main window. Until the scanning back end is in place there is
// no source manager: every call answers that nothing is open and nothing was acquired.

#include "platform/CString.h"
#include "platform/WinTypes.h"

class QObject;
class QEvent;

// The identity the program announces to the source manager; text fields hold at most 33 characters.
struct TwainIdentity
{
    int majorVersion = 0;
    int minorVersion = 0;
    int language = 0;
    int country = 0;
    CString versionInfo;
    CString manufacturer;
    CString productFamily;
    CString productName;
};

// The condition code after a call that found no source manager.
inline constexpr UINT TWCC_NODSM = 19;

class CTwain
{
public:
    CTwain() = default;
    CTwain(const CTwain&) = delete;
    CTwain& operator=(const CTwain&) = delete;
    virtual ~CTwain() = default;

    // Fills the identity with the neutral values; the main window adds its own.
    virtual void InitAppIdentity();
    const TwainIdentity& AppIdentity() const { return m_AppIdentity; }

    // False: there is no source manager.
    bool OpenSourceManager(QObject* parent);
    bool IsDsmOpen() const { return false; }
    bool SelectSource();
    bool OpenSource();
    CString SourceProductName() const { return CString(); }
    bool Acquire(int imageCount);
    void CloseSource() {}
    void DisableSource() {}
    bool IsSourceEnabled() const { return false; }
    UINT ConditionCode() const { return m_nConditionCode; }
    // No source is enabled, so no message is claimed.
    bool ProcessEvent(const QEvent* message);
    void Shutdown() {}

protected:
    TwainIdentity m_AppIdentity;

private:
    UINT m_nConditionCode = 0;
};

// Copies at most 33 characters, as the identity's fixed text fields hold.
CString TwainIdentityText(const CString& text);
