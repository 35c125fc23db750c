/*
 * Plays the part of a TWAIN program against VelkDsmEntry, with SANE's test device behind it as the
 * scanner. The fixture opens the source manager for a window and closes it again; in between a
 * test walks through the protocol's states: choose a source, open it, enable its dialog, scan,
 * disable, close. Failures show as a return code, and the reason is then fetched with Status.
 * Events to the program arrive in EventWindow through Qt's event loop, so tests wait for them. The
 * configuration has to be written before Open, since SANE reads it when it is started.
 */
#include "platform/TwainSourceManager.h"
#include "platform/SaneSource.h"
#include "platform/SaneStatus.h"
#include "platform/TwainMemory.h"
#include "platform/TwainSelectionDialog.h"
#include "platform/TwainSourceDialog.h"
#include "tests/platform/SaneTestConfig.h"
#include "tests/platform/TwainTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A window that keeps the layer's events it receives.
class EventWindow : public QWidget
{
public:
    // In order of arrival, so that comparing the whole list also shows that nothing else was sent.
    QList<TW_UINT16> messages;
    // Id of the source that sent the latest event.
    TW_UINT32 source = 0;

protected:
    // Layer events are recorded and end here; the rest goes on to QWidget, which needs it for
    // showing and painting.
    bool event(QEvent* event) override
    {
        if (event->type() == TwainLayerEvent::EventType()) {
            messages.append(static_cast<TwainLayerEvent*>(event)->message);
            source = static_cast<TwainLayerEvent*>(event)->source;
            return true;
        }
        return QWidget::event(event);
    }
};

// One program identity and one window per test. Tests call Open themselves, because some check the
// manager before it is open or set up SANE first.
class SourceManagerSession : public ::testing::Test
{
protected:
    void Open()
    {
        std::memset(&m_App, 0, sizeof m_App);
        SetTwainString(m_App.ProductName, "Test");
        // DF_APP2 announces a program that knows the version 2 protocol, which is what the
        // manager's entry points for memory belong to.
        m_App.SupportedGroups = DG_CONTROL | DG_IMAGE | DF_APP2;
        // The protocol passes the address of the window handle, not the handle itself.
        TW_HANDLE parent = &m_Window;
        ASSERT_EQ(Call(nullptr, DG_CONTROL, DAT_PARENT, MSG_OPENDSM, &parent), TWRC_SUCCESS);
    }
    // Runs after a failed assertion too, so that the next test does not meet an open manager. The
    // answerer is reset because its lambda may refer to local variables of the test that has
    // ended.
    void TearDown() override
    {
        TW_HANDLE parent = &m_Window;
        Call(nullptr, DG_CONTROL, DAT_PARENT, MSG_CLOSEDSM, &parent);
        SetTwainSelectionAnswerer(nullptr);
    }
    TW_UINT16 Call(TW_IDENTITY* destination, TW_UINT32 group, TW_UINT16 dat, TW_UINT16 message,
                   TW_MEMREF data)
    {
        return VelkDsmEntry(&m_App, destination, group, dat, message, data);
    }
    // Without a destination the manager is asked for its condition code, otherwise the given
    // source. Ask right after the call that failed, as the code belongs to that one.
    TW_UINT16 Status(TW_IDENTITY* destination = nullptr)
    {
        TW_STATUS status{};
        VelkDsmEntry(&m_App, destination, DG_CONTROL, DAT_STATUS, MSG_GET, &status);
        return status.ConditionCode;
    }

    TW_IDENTITY m_App{};
    EventWindow m_Window;
};

} // namespace

TEST_F(SourceManagerSession, OpensForAWindowAndOffersItsMemoryFunctions)
{
    SaneTestConfig sane;
    // A null window handle must be refused, and the reason must be readable although the manager
    // is not open.
    TW_HANDLE none = nullptr;
    EXPECT_EQ(VelkDsmEntry(&m_App, nullptr, DG_CONTROL, DAT_PARENT, MSG_OPENDSM, &none), TWRC_FAILURE);
    EXPECT_EQ(Status(), TWCC_BADVALUE);
    Open();
    EXPECT_NE(m_App.Id, 0u);
    // Open did not set this flag, so the manager has written it into the program's identity.
    EXPECT_TRUE(m_App.SupportedGroups & DF_DSM2);

    TW_ENTRYPOINT entry{};
    entry.Size = sizeof entry;
    ASSERT_EQ(Call(nullptr, DG_CONTROL, DAT_ENTRYPOINT, MSG_GET, &entry), TWRC_SUCCESS);
    // The protocol packs the structure to 2 bytes: the pointer is copied out, never bound by reference.
    const DSMENTRYPROC entryPoint = entry.DSM_Entry;
    EXPECT_EQ(entryPoint, &VelkDsmEntry);
    TW_HANDLE block = entry.DSM_MemAllocate(6);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(TwainGlobalSize(block), 6u);
    auto* bytes = static_cast<unsigned char*>(entry.DSM_MemLock(block));
    ASSERT_NE(bytes, nullptr);
    // The last of the 6 bytes: a new block is filled with zeros.
    EXPECT_EQ(bytes[5], 0);
    entry.DSM_MemUnlock(block);
    entry.DSM_MemFree(block);
    // A freed handle and an invented one must both lock to null rather than be followed as
    // addresses.
    EXPECT_EQ(TwainGlobalLock(block), nullptr);
    EXPECT_EQ(TwainGlobalLock(reinterpret_cast<TW_HANDLE>(0x1234)), nullptr);

    // The library is found by name whatever its case, and a different TWAIN library name finds
    // nothing. The entry point is then found by its name or, without a name, by the number 1.
    EXPECT_NE(TwainLoadLibrary("twaindsm.dll"), nullptr);
    EXPECT_EQ(TwainLoadLibrary("TWAIN_32.DLL"), nullptr);
    EXPECT_EQ(TwainGetEntryPoint(TwainLoadLibrary("TWAINDSM.DLL"), "DSM_Entry"), &VelkDsmEntry);
    EXPECT_EQ(TwainGetEntryPoint(TwainLoadLibrary("TWAINDSM.DLL"), nullptr, 1), &VelkDsmEntry);
}

TEST_F(SourceManagerSession, SourcesAreTheSaneDevicesAndTheUserChoosesOne)
{
    SaneTestSettings settings;
    settings.devices = 2;
    SaneTestConfig sane(settings);
    Open();
    TW_IDENTITY source{};
    ASSERT_EQ(Call(nullptr, DG_CONTROL, DAT_IDENTITY, MSG_GETDEFAULT, &source), TWRC_SUCCESS);
    EXPECT_EQ(TwainString(source.ProductName), "frontend-tester");
    EXPECT_EQ(TwainString(source.Manufacturer), "Noname");
    const TW_UINT32 first = source.Id;

    QStringList offered;
    // Neither an index nor the -1 of a cancelled choice, so an answerer that was not called would
    // show.
    int marked = -2;
    // Answers in place of the user: the returned number is the index of the chosen source, here
    // the second, and -1 cancels.
    SetTwainSelectionAnswerer([&](const QStringList& sources, int current) {
        offered = sources;
        marked = current;
        return 1;
    });
    ASSERT_EQ(Call(nullptr, DG_CONTROL, DAT_IDENTITY, MSG_USERSELECT, &source), TWRC_SUCCESS);
    EXPECT_EQ(offered, (QStringList{"Noname frontend-tester (test:0)", "Noname frontend-tester (test:1)"}));
    // The default source, test:0, is the one marked when the list opens.
    EXPECT_EQ(marked, 0);
    EXPECT_NE(source.Id, first);

    SetTwainSelectionAnswerer([](const QStringList&, int) { return -1; });
    const TW_UINT32 chosen = source.Id;
    EXPECT_EQ(Call(nullptr, DG_CONTROL, DAT_IDENTITY, MSG_USERSELECT, &source), TWRC_CANCEL);
    // Cancelling must leave the program's earlier choice untouched.
    EXPECT_EQ(source.Id, chosen);

    ASSERT_EQ(Call(nullptr, DG_CONTROL, DAT_IDENTITY, MSG_OPENDS, &source), TWRC_SUCCESS);
    // A source that is open cannot be opened a second time, and the failed attempt does not
    // disturb the first: closing still succeeds.
    EXPECT_EQ(Call(nullptr, DG_CONTROL, DAT_IDENTITY, MSG_OPENDS, &source), TWRC_FAILURE);
    EXPECT_EQ(Call(nullptr, DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS, &source), TWRC_SUCCESS);
}

TEST_F(SourceManagerSession, NoDeviceNoDefaultSource)
{
    // A configuration without backends: no scanner at all.
    SaneTestConfig::RemoveBackends();
    Open();
    TW_IDENTITY source{};
    EXPECT_EQ(Call(nullptr, DG_CONTROL, DAT_IDENTITY, MSG_GETDEFAULT, &source), TWRC_FAILURE);
    EXPECT_EQ(Status(), TWCC_NODS);
}

// One session from setting a capability to closing the source, with a scanner whose reads all
// report a paper jam.
TEST_F(SourceManagerSession, TransferCountEventsAndAJammedFeeder)
{
    SaneTestSettings settings;
    settings.readStatus = "SANE_STATUS_JAMMED";
    SaneTestConfig sane(settings);
    Open();
    TW_IDENTITY source{};
    ASSERT_EQ(Call(nullptr, DG_CONTROL, DAT_IDENTITY, MSG_GETDEFAULT, &source), TWRC_SUCCESS);
    ASSERT_EQ(Call(nullptr, DG_CONTROL, DAT_IDENTITY, MSG_OPENDS, &source), TWRC_SUCCESS);

    TW_CAPABILITY capability{};
    capability.Cap = CAP_XFERCOUNT;
    capability.ConType = TWON_ONEVALUE;
    capability.hContainer = TwainGlobalAlloc(sizeof(TW_ONEVALUE));
    auto* value = static_cast<TW_ONEVALUE*>(TwainGlobalLock(capability.hContainer));
    value->ItemType = TWTY_INT16;
    // The item is 32 bits wide but the value is a 16-bit -1, which TWAIN takes as "any number of
    // pages". Reading it back therefore masks the low 16 bits and casts them: 0xFFFF becomes -1.
    value->Item = 0xFFFF;
    TwainGlobalUnlock(capability.hContainer);
    EXPECT_EQ(Call(&source, DG_CONTROL, DAT_CAPABILITY, MSG_SET, &capability), TWRC_SUCCESS);
    // On MSG_SET the container stays the program's own, so the program frees it.
    TwainGlobalFree(capability.hContainer);
    TW_CAPABILITY read{};
    read.Cap = CAP_XFERCOUNT;
    // The program leaves the container type open; the source fills in the type it chose along with
    // the handle.
    read.ConType = TWON_DONTCARE16;
    ASSERT_EQ(Call(&source, DG_CONTROL, DAT_CAPABILITY, MSG_GET, &read), TWRC_SUCCESS);
    EXPECT_EQ(read.ConType, TWON_ONEVALUE);
    const auto* readValue = static_cast<const TW_ONEVALUE*>(TwainGlobalLock(read.hContainer));
    EXPECT_EQ(readValue->ItemType, TWTY_INT16);
    EXPECT_EQ(static_cast<TW_INT16>(readValue->Item & 0xFFFF), -1);
    TwainGlobalFree(read.hContainer);
    read.Cap = 0x1101;
    EXPECT_EQ(Call(&source, DG_CONTROL, DAT_CAPABILITY, MSG_GET, &read), TWRC_FAILURE);
    // The source holds this reason, so it is asked and not the manager.
    EXPECT_EQ(Status(&source), TWCC_CAPUNSUPPORTED);

    // Show the source's own dialog, not modal, with the test window as its parent.
    TW_USERINTERFACE userInterface{1, 0, &m_Window};
    ASSERT_EQ(Call(&source, DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, &userInterface), TWRC_SUCCESS);
    TwainSourceDialog* dialog = VisibleSourceDialog();
    ASSERT_NE(dialog, nullptr);

    // Another window's event is none of the source's.
    QEvent foreign(QEvent::User);
    TW_EVENT event{&foreign, MSG_NULL};
    EXPECT_EQ(Call(&source, DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT, &event), TWRC_NOTDSEVENT);

    QTest::mouseClick(dialog->ScanButton(), Qt::LeftButton);
    // The click only starts the scan; its result reaches the dialog later through the event loop.
    ASSERT_TRUE(WaitForCondition([&] { return dialog->Status().q().contains("Status"); }));
    // The number shown is TWAIN's condition code for a paper jam, 20, not SANE's status value.
    EXPECT_EQ(dialog->Status().q(), "Papierstau im Einzug (Status: 20).");
    EXPECT_EQ(Status(&source), TWCC_PAPERJAM);
    TW_IMAGEINFO info{};
    // No page came in, so there is no image to describe and the program has received no event.
    EXPECT_EQ(Call(&source, DG_IMAGE, DAT_IMAGEINFO, MSG_GET, &info), TWRC_FAILURE);
    EXPECT_TRUE(m_Window.messages.isEmpty());

    // "Schließen" asks the program to close the source; the program's answer hides the window.
    QTest::mouseClick(dialog->CloseButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitForCondition([&] { return !m_Window.messages.isEmpty(); }));
    EXPECT_EQ(m_Window.messages, QList<TW_UINT16>{MSG_CLOSEDSREQ});
    EXPECT_EQ(m_Window.source, source.Id);
    // The source is still enabled and the request goes to the source itself. After MSG_DISABLEDS
    // the same request, sent to the manager, succeeds.
    EXPECT_EQ(Call(&source, DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS, &source), TWRC_FAILURE);
    ASSERT_EQ(Call(&source, DG_CONTROL, DAT_USERINTERFACE, MSG_DISABLEDS, &userInterface), TWRC_SUCCESS);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Call(nullptr, DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS, &source), TWRC_SUCCESS);
}

TEST_F(SourceManagerSession, ClosingTheWindowDuringAScanStopsIt)
{
    SaneTestSettings settings;
    // A page of 200 mm at 600 dpi is about 4724 pixels each way; with the delayed reads the scan
    // is still running when the window is closed.
    settings.slowReads = true;
    settings.resolution = 600;
    settings.widthMm = 200.0;
    settings.heightMm = 200.0;
    SaneTestConfig sane(settings);
    Open();
    TW_IDENTITY source{};
    ASSERT_EQ(Call(nullptr, DG_CONTROL, DAT_IDENTITY, MSG_GETDEFAULT, &source), TWRC_SUCCESS);
    ASSERT_EQ(Call(nullptr, DG_CONTROL, DAT_IDENTITY, MSG_OPENDS, &source), TWRC_SUCCESS);
    TW_USERINTERFACE userInterface{1, 0, &m_Window};
    ASSERT_EQ(Call(&source, DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, &userInterface), TWRC_SUCCESS);
    TwainSourceDialog* dialog = VisibleSourceDialog();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->ScanButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog->ScanButton()->isEnabled());
    // Keeps the event loop going for a moment so that the scan is under way, not merely requested.
    QTest::qWait(100);
    QTest::mouseClick(dialog->CloseButton(), Qt::LeftButton);
    // The button is usable again as soon as the click returns, so the dialog no longer counts the
    // scan as running. The request to close follows through the event loop and must be the only
    // event: a stopped scan offers no page.
    EXPECT_TRUE(dialog->ScanButton()->isEnabled());
    ASSERT_TRUE(WaitForCondition([&] { return !m_Window.messages.isEmpty(); }));
    EXPECT_EQ(m_Window.messages, QList<TW_UINT16>{MSG_CLOSEDSREQ});
    ASSERT_EQ(Call(&source, DG_CONTROL, DAT_USERINTERFACE, MSG_DISABLEDS, &userInterface), TWRC_SUCCESS);
    EXPECT_EQ(Call(nullptr, DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS, &source), TWRC_SUCCESS);
}

TEST(SaneStatus, ConditionCodes)
{
    // Several SANE states have no exact partner in TWAIN: an empty feeder becomes the general
    // failure TWCC_BUMMER, and a busy device counts as one to be checked.
    const std::pair<SANE_Status, TW_UINT16> cases[] = {
        {SANE_STATUS_JAMMED, TWCC_PAPERJAM},
        {SANE_STATUS_DEVICE_BUSY, TWCC_CHECKDEVICEONLINE},
        {SANE_STATUS_IO_ERROR, TWCC_OPERATIONERROR},
        {SANE_STATUS_NO_MEM, TWCC_LOWMEMORY},
        {SANE_STATUS_ACCESS_DENIED, TWCC_DENIED},
        {SANE_STATUS_NO_DOCS, TWCC_BUMMER},
        {SANE_STATUS_GOOD, TWCC_SUCCESS},
    };
    for (const auto& [status, code] : cases)
        EXPECT_EQ(ConditionCodeOfSaneStatus(status), code) << status;
}
