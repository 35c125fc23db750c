#pragma once
// The main program's own client of the scanner source manager "TWAINDSM.DLL": it opens the manager for
// the main window, lets the user select a source, opens and enables the source with its own window,
// takes the manager's events out of the window's event stream and transfers every image natively (a
// device-independent bitmap in a memory block). It shows no messages itself: its callers turn its
// results into messages.

#include "platform/CString.h"
#include "platform/TwainTypes.h"
#include "platform/WinTypes.h"

#include <QObject>
#include <QPointer>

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

class CTwain
{
public:
    // With a window the manager is opened at once.
    explicit CTwain(QObject* parent = nullptr);
    CTwain(const CTwain&) = delete;
    CTwain& operator=(const CTwain&) = delete;
    virtual ~CTwain();

    // The neutral identity; the main window adds its own.
    virtual void InitAppIdentity();
    const TwainIdentity& AppIdentity() const { return m_AppIdentity; }
    virtual bool SelectSource();
    virtual bool OpenSource();
    // 0 transfer, 1 skip this image, 2 cancel all.
    virtual int OnImageInfo(const TW_IMAGEINFO& info);
    virtual bool DisableSource();
    // Non-zero: close the source.
    virtual int OnCloseRequest();
    virtual void OnImageTransferred(TW_HANDLE dib, const TW_IMAGEINFO& info) = 0;

    bool OpenSourceManager(QObject* parent);
    bool IsDsmLoaded() const { return m_library && m_entry; }
    bool IsDsmOpen() const { return IsDsmLoaded() && m_bManagerOpen; }
    bool IsSourceOpen() const { return IsDsmOpen() && m_bSourceOpen; }
    bool IsSourceEnabled() const { return m_bSourceEnabled; }
    bool IsSourceHeld() const { return m_bSourceHeld; }
    // The product name of the selected or default source.
    CString SourceProductName() const;
    const TW_IDENTITY& SourceIdentity() const { return m_SourceIdentity; }
    // -1 for as many images as the source delivers.
    bool Acquire(int imageCount);
    // True when the event belonged to the enabled source and must not be handled further.
    bool ProcessEvent(const QEvent* message);
    void CloseSource();
    void Shutdown();

    bool CallDsm(TW_IDENTITY* origin, TW_IDENTITY* destination, TW_UINT32 dataGroup,
                 TW_UINT16 dataArgumentType, TW_UINT16 message, TW_MEMREF data);
    bool GetCapabilityOneValue(TW_UINT16 capability, int* value);
    bool SetCapabilityOneValue(TW_UINT16 capability, int value, bool isSigned);
    TW_MEMREF LockMemory(TW_HANDLE handle);
    void UnlockMemory(TW_HANDLE handle);

    UINT ConditionCode() const { return m_Status.ConditionCode; }
    TW_UINT16 LastReturnCode() const { return m_nReturnCode; }

    // The entry point taken in place of the one of the loaded manager (tests hand in a manager that
    // answers what no scanner does); null takes the manager's own.
    void SetEntryPoint(DSMENTRYPROC entry) { m_overrideEntry = entry; }

protected:
    TwainIdentity m_AppIdentity;

private:
    void TransferImages();
    TW_HANDLE AllocateMemory(TW_UINT32 size);
    void FreeMemory(TW_HANDLE handle);
    void FillAppIdentity();

    void* m_library = nullptr;
    DSMENTRYPROC m_entry = nullptr;
    TW_IDENTITY m_TwainAppIdentity{};
    TW_IDENTITY m_SourceIdentity{};
    TW_STATUS m_Status{};
    TW_ENTRYPOINT m_EntryPoints{};
    TW_UINT16 m_nReturnCode = 0;
    QPointer<QObject> m_pParent;
    int m_bSourceHeld = 0;
    int m_bManagerOpen = 0;
    int m_bSourceOpen = 0;
    int m_bSourceEnabled = 0;
    DSMENTRYPROC m_overrideEntry = nullptr;
};

// Copies at most 33 characters, as the identity's fixed text fields hold.
CString TwainIdentityText(const CString& text);
