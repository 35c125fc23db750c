// Acquisition through the device list and the acquisition dialog, with SANE's test device.

#include "capture/WiaAcquire.h"
#include "capture/CaptureMessageReceiver.h"
#include "capture/CaptureMessages.h"
#include "capture/WiaAcquireDialog.h"
#include "platform/FileSystemLayer.h"
#include "platform/TwainSelectionDialog.h"
#include "tests/platform/SaneTestConfig.h"
#include "tests/platform/TwainTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

class WiaWindow : public QObject
{
public:
    WiaWindow() { CaptureMessageReceiver::MainFrame()->SetTarget(this); }
    ~WiaWindow() override
    {
        // The target is cleared only while it is still this window, so a window registered later
        // keeps its place.
        if (CaptureMessageReceiver::MainFrame()->Target() == this)
            CaptureMessageReceiver::MainFrame()->SetTarget(nullptr);
    }

    // Shared pointers let the list and the tests hold the same record, which is freed with its
    // last holder.
    QList<std::shared_ptr<WiaScanResult>> results;

protected:
    bool event(QEvent* event) override
    {
        // The type check must come first: the cast below is unchecked and holds only for this
        // message.
        if (event->type() != MessageEventType(WM_WIASCANDONE))
            return QObject::event(event);
        auto* message = static_cast<CRecordMessageEvent<WiaScanResult>*>(event);
        results.append(std::shared_ptr<WiaScanResult>(message->TakeRecord()));
        return true;
    }
};

// Finds the open acquisition dialog among the application's top-level windows. A dialog that is
// closed but not yet deleted can still be in that list, hence the test for visibility. Null means
// that none is open.
WiaAcquireDialog* OpenDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = dynamic_cast<WiaAcquireDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Starts a scan and presses the dialog's button; the result that arrives.
std::shared_ptr<WiaScanResult> Scan(WiaWindow& window, const CString& deviceId, bool pressScan,
                                    const std::function<void(WiaAcquireDialog&)>& choose = {})
{
    CString error;
    EXPECT_TRUE(StartWiaAcquire(CaptureMessageReceiver::MainFrame(), deviceId, error));
    EXPECT_TRUE(error.IsEmpty());
    // Counting from here lets several scans share one window: only a result beyond the earlier
    // ones counts as this scan's.
    const int before = window.results.size();
    EXPECT_TRUE(WaitForCondition([] { return OpenDialog() != nullptr; }, 10000));
    // After a timeout there is no dialog. The expectation above has then failed already, and the
    // button is skipped instead of using a null pointer.
    if (WiaAcquireDialog* dialog = OpenDialog()) {
        if (choose)
            choose(*dialog);
        (pressScan ? dialog->ScanButton() : dialog->CancelButton())->click();
    }
    EXPECT_TRUE(WaitForCondition([&] { return window.results.size() > before; }, 20000));
    // The result can arrive before the scan has fully ended. Returning earlier could let the next
    // scan meet the old one or find the old dialog.
    EXPECT_TRUE(WaitForCondition([] { return !IsWiaScanRunning() && OpenDialog() == nullptr; }, 5000));
    // Null after a timeout, which is why the callers assert the result before they use it.
    return window.results.size() > before ? window.results.back() : nullptr;
}

class WiaScan : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The order matters: closing the windows lets a waiting scan end, the wait sees it
        // through, and only then are the folders deleted, which a running scan could still write
        // to.
        CloseWiaWindows();
        WaitForCondition([] { return !IsWiaScanRunning(); }, 5000);
        SetTwainSelectionAnswerer(nullptr);
        for (const QString& folder : QDir(FsPrivateTempFolder()).entryList({"VELK_WIA_*"}, QDir::Dirs))
            QDir(FsPrivateTempFolder() + folder).removeRecursively();
    }
};

} // namespace

TEST(WiaErrorText, TextsOfTheResultCodes)
{
    // The last two codes have no text of their own and show the general one, with the code as
    // eight upper-case hexadecimal digits.
    const std::pair<unsigned, const char*> cases[] = {
        {0x80210002, "Papierstau im WIA-Scanner."},
        {0x80210003, "Der Papiereinzug des WIA-Scanners ist leer."},
        {0x80210005, "Der ausgewählte WIA-Scanner ist offline oder nicht angeschlossen."},
        {0x80210006, "Der WIA-Scanner ist derzeit belegt."},
        {0x80210015,
         "Es wurde kein WIA-Scanner gefunden. Bitte prüfen Sie, ob der Scanner eingeschaltet und per "
         "USB/Netzwerk verbunden ist."},
        {0x80004005, "WIA-Fehler (0x80004005)."},
        {0x8021000A, "WIA-Fehler (0x8021000A)."},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(WiaErrorText(static_cast<HRESULT>(code)), CString(text)) << std::hex << code;
}

TEST_F(WiaScan, DeviceListGivesTheSaneNameAndModel)
{
    SaneTestSettings settings;
    settings.devices = 2;
    SaneTestConfig sane(settings);
    QStringList offered;
    // The answerer takes the place of the selection dialog: it gets the offered names and returns
    // an index. Index 1 picks the second device, so the id must be "test:1". Both devices show the
    // same model name, so only the id tells them apart.
    SetTwainSelectionAnswerer([&offered](const QStringList& devices, int) {
        offered = devices;
        return 1;
    });
    CString id;
    CString name;
    CString error;
    EXPECT_TRUE(SelectWiaDevice(nullptr, id, name, error));
    EXPECT_EQ(offered.size(), 2);
    EXPECT_EQ(id, CString("test:1"));
    EXPECT_EQ(name, CString("frontend-tester"));
    EXPECT_TRUE(error.IsEmpty());

    // An answer of -1 is a cancel: the call returns false but leaves the error empty.
    SetTwainSelectionAnswerer([](const QStringList&, int) { return -1; });
    EXPECT_FALSE(SelectWiaDevice(nullptr, id, name, error));
    EXPECT_TRUE(error.IsEmpty());
}

TEST_F(WiaScan, NoDeviceIsReported)
{
    // A configuration without backends: no scanner at all.
    SaneTestConfig::RemoveBackends();
    CString id;
    CString name;
    CString error;
    // Like a cancel this returns false, but with a text, so a caller can tell the two apart by the
    // error.
    EXPECT_FALSE(SelectWiaDevice(nullptr, id, name, error));
    EXPECT_EQ(error, WiaErrorText(WIA_S_NO_DEVICE_AVAILABLE));
}

TEST_F(WiaScan, ScannedPageIsAPictureInTheWorkFolder)
{
    SaneTestSettings settings;
    settings.mode = "Color";
    SaneTestConfig sane(settings);
    WiaWindow window;
    const std::shared_ptr<WiaScanResult> result = Scan(window, "test:0", true);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->success, 1);
    ASSERT_EQ(result->files.size(), 1U);
    EXPECT_TRUE(result->files[0].q().startsWith(result->workDir.q() + "/scan"));
    EXPECT_TRUE(result->workDir.q().startsWith(FsPrivateTempFolder() + "VELK_WIA_"));
    // The mask keeps only the read permissions of group and others, and none may be set, since
    // scanned pages can be confidential.
    EXPECT_EQ(QFileInfo(result->workDir.q()).permissions() &
                  (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
    const QImage image(result->files[0].q());
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
}

TEST_F(WiaScan, FeederGivesEveryPageAndTheSettingsAreKeptForTheDevice)
{
    SaneTestConfig sane;
    WiaWindow window;
    const std::shared_ptr<WiaScanResult> batch = Scan(window, "test:0", true, [](WiaAcquireDialog& dialog) {
        ASSERT_NE(dialog.Form()->SourceList(), nullptr);
        dialog.Form()->SourceList()->setCurrentText("Automatic Document Feeder");
        // The entry is looked up by its stored value, so the test does not depend on the text the
        // list shows.
        dialog.Form()->ModeList()->setCurrentIndex(dialog.Form()->ModeList()->findData("Color"));
        dialog.Form()->ResolutionList()->setCurrentIndex(dialog.Form()->ResolutionList()->findData(100));
    });
    ASSERT_TRUE(batch);
    EXPECT_EQ(batch->success, 1) << batch->errorText.q().toStdString();
    // The test device's feeder holds ten pages.
    ASSERT_EQ(batch->files.size(), 10U);
    QStringList names;
    for (const CString& file : batch->files)
        names.append(QFileInfo(file.q()).fileName());
    // The first page has no number and later ones carry their position, so the tenth is
    // scan_10.png.
    EXPECT_EQ(names.first(), "scan.png");
    EXPECT_EQ(names.last(), "scan_10.png");
    // The call returns how many entries it removed, so 0 means that all ten names differ.
    EXPECT_EQ(names.removeDuplicates(), 0);
    // 20 × 10 mm at 100 dpi in colour.
    const QImage page(batch->files.back().q());
    // 20 mm / 25.4 × 100 is 78.7 and 10 mm / 25.4 × 100 is 39.4. Both are cut down, not rounded,
    // to 78 and 39.
    EXPECT_EQ(page.size(), QSize(78, 39));
    EXPECT_EQ(page.depth(), 32);

    // The next scan of the device starts with what was chosen.
    Scan(window, "test:0", false, [](WiaAcquireDialog& dialog) {
        // This scan is cancelled and the dialog only read, so the values can come only from the
        // scan before it.
        const SaneScanChoice kept = dialog.Choice();
        EXPECT_EQ(kept.source, "Automatic Document Feeder");
        EXPECT_EQ(kept.mode, "Color");
        EXPECT_EQ(kept.resolution, 100);
    });
}

TEST_F(WiaScan, CancelledDialogIsSuccessWithoutFiles)
{
    SaneTestConfig sane;
    WiaWindow window;
    const std::shared_ptr<WiaScanResult> result = Scan(window, "", false);
    ASSERT_TRUE(result);
    // A cancel counts as success. Only the empty file list tells it from a scan that delivered
    // pages.
    EXPECT_EQ(result->success, 1) << result->errorText.q().toStdString();
    EXPECT_TRUE(result->files.empty());
    EXPECT_TRUE(result->errorText.IsEmpty());
}

TEST_F(WiaScan, PaperJamFromTheDevice)
{
    SaneTestSettings settings;
    settings.readStatus = "SANE_STATUS_JAMMED";
    SaneTestConfig sane(settings);
    WiaWindow window;
    // Without a device id there is no second attempt.
    const std::shared_ptr<WiaScanResult> result = Scan(window, "", true);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->success, 0);
    EXPECT_EQ(result->errorText, CString("Papierstau im WIA-Scanner."));
    EXPECT_TRUE(result->files.empty());
}

TEST_F(WiaScan, StaleDeviceIdIsRetriedWithoutId)
{
    SaneTestConfig sane;
    WiaWindow window;
    // No device has this id, so the first attempt fails and a second one runs without an id. The
    // helper presses one button only, so the failed attempt must not leave a dialog waiting for an
    // answer.
    const std::shared_ptr<WiaScanResult> result = Scan(window, "test:7", true);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->success, 1);
    EXPECT_EQ(result->files.size(), 1U);
}

TEST_F(WiaScan, ClosedMainWindowFreesTheRecord)
{
    SaneTestConfig sane;
    // The count is taken before the start, so records still alive from elsewhere do not disturb
    // the comparison at the end.
    const int liveBefore = LiveWiaScanResults();
    auto window = std::make_unique<WiaWindow>();
    CString error;
    ASSERT_TRUE(StartWiaAcquire(CaptureMessageReceiver::MainFrame(), "", error));
    ASSERT_TRUE(WaitForCondition([] { return OpenDialog() != nullptr; }, 10000));
    EXPECT_TRUE(IsWiaScanRunning());
    // The window goes first and takes the target with it, so the scan that ends afterwards has no
    // receiver for its record.
    window.reset();
    CloseWiaWindows();
    ASSERT_TRUE(WaitForCondition([] { return !IsWiaScanRunning(); }, 10000));
    // Gives messages that are still queued time to be handled, so that a record travelling in one
    // is freed before the count.
    QTest::qWait(50);
    EXPECT_EQ(OpenDialog(), nullptr);
    EXPECT_EQ(LiveWiaScanResults(), liveBefore);
}
