// The scanner's main settings with SANE's test device: what it offers, the values of its first use and
// the choice kept per device.

#include "platform/SaneScanSettings.h"
#include "platform/SaneScanForm.h"
#include "tests/platform/SaneTestConfig.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

class SaneScanSettingsTest : public ::testing::Test
{
protected:
    // Opens the device with SANE started afresh, so that the test's configuration is read.
    SANE_Handle Open(const char* device)
    {
        SANE_Int version = 0;
        EXPECT_EQ(sane_init(&version, nullptr), SANE_STATUS_GOOD);
        m_Started = true;
        SANE_Handle handle = nullptr;
        EXPECT_EQ(sane_open(device, &handle), SANE_STATUS_GOOD);
        m_Handles.push_back(handle);
        return handle;
    }
    void TearDown() override
    {
        for (SANE_Handle handle : m_Handles)
            if (handle)
                sane_close(handle);
        if (m_Started)
            sane_exit();
    }

    std::vector<SANE_Handle> m_Handles;
    bool m_Started = false;
};

} // namespace

TEST_F(SaneScanSettingsTest, TheDeviceOffersItsSettingsAndItsFirstUseIsReadable)
{
    // Without a configured resolution the device answers its 50 dpi as a plain integer.
    for (const int configured : {0, 50, 600}) {
        SaneTestSettings settings;
        settings.resolution = configured;
        SaneTestConfig sane(settings);
        SANE_Handle handle = Open("test:0");
        const SaneScanOptions options = ReadSaneScanOptions(handle);
        EXPECT_EQ(options.current.resolution, configured ? configured : 50) << configured;
        EXPECT_EQ(ReadSaneResolution(handle), configured ? configured : 50) << configured;
        EXPECT_EQ(InitialSaneScanChoice("test:0", options).resolution, configured == 600 ? 600 : 300)
            << configured;
        EXPECT_EQ(options.sources, QStringList({"Flatbed", "Automatic Document Feeder"}));
        EXPECT_EQ(options.modes, QStringList({"Gray", "Color"}));
        EXPECT_EQ(options.maximumArea, QRectF(0, 0, 200, 200));
        EXPECT_EQ(options.current.area, QRectF(0, 0, 20, 10));
        TearDown();
        m_Handles.clear();
        m_Started = false;
    }
}

TEST_F(SaneScanSettingsTest, TheChoiceIsKeptPerDeviceAndTheFormShowsIt)
{
    SaneTestSettings settings;
    settings.devices = 2;
    SaneTestConfig sane(settings);
    SANE_Handle handle = Open("test:0");
    const SaneScanOptions options = ReadSaneScanOptions(handle);
    SaneScanForm form(options, InitialSaneScanChoice("test:0", options));
    form.SourceList()->setCurrentText("Automatic Document Feeder");
    form.ModeList()->setCurrentIndex(form.ModeList()->findText("Farbe"));
    form.ResolutionList()->setCurrentIndex(form.ResolutionList()->findText("150 dpi"));
    form.AreaList()->setCurrentIndex(form.AreaList()->findText("DIN A6 (105 × 148 mm)"));
    ASSERT_TRUE(StoreSaneScanChoice("test:0", form.Choice()));

    const SaneScanChoice kept = InitialSaneScanChoice("test:0", options);
    EXPECT_EQ(kept.source, "Automatic Document Feeder");
    EXPECT_EQ(kept.mode, "Color");
    EXPECT_EQ(kept.resolution, 150);
    EXPECT_EQ(kept.area, QRectF(0, 0, 105, 148));
    // A4 does not fit on the glass and is not offered.
    EXPECT_EQ(form.AreaList()->findText("DIN A4 (210 × 297 mm)"), -1);
    // The other device still starts with its own values.
    EXPECT_EQ(InitialSaneScanChoice("test:1", options).source, "Flatbed");

    // The kept choice reaches the device.
    ApplySaneScanChoice(handle, kept);
    const SaneScanOptions applied = ReadSaneScanOptions(handle);
    EXPECT_EQ(applied.current.mode, "Color");
    EXPECT_EQ(applied.current.resolution, 150);
    EXPECT_EQ(applied.current.area, QRectF(0, 0, 105, 148));
    EXPECT_TRUE(IsSaneFeeder(applied.current.source));
}
