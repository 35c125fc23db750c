// The dialog base runs modally in the program's own pump: result codes, the disabled main window with
// its timers still running, and the sizing of a dialog to its layout.

#include "platform/RegisteredMessage.h"
#include "ui/CAbstractLinearLayout.h"
#include "ui/CDataExchange.h"
#include "ui/CDialogLayoutSizer.h"
#include "ui/CGDialogEx.h"
#include "ui/CLayoutControl.h"
#include "ui/DataExchange.h"
#include "ui/LayoutScale.h"
#include "ui/WindowFunctions.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMainWindow>
#include <QTimer>

#include <functional>
#include <vector>

namespace {

// Adds no controls or overrides, so the tests using it see the behaviour of the base alone.
class SimpleDialog : public CGDialogEx
{
public:
    SimpleDialog() : CGDialogEx(100, nullptr) {}
};

// Runs one step on every pass of the pump while the dialog shows; the last step should close it.
void RunSteps(CGDialogEx& dialog, std::vector<std::function<void()>> steps)
{
    // The timer is a child of the dialog and dies with it, so no step can run on a destroyed
    // dialog.
    auto* timer = new QTimer(&dialog);
    // The position lives behind a shared pointer because the lambda is not mutable and could not
    // advance a counter captured by value.
    auto index = std::make_shared<size_t>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, index, steps]() {
        if (*index >= steps.size()) {
            timer->stop();
            return;
        }
        // The position moves on before the step is called. A step that runs the event loop itself
        // therefore leads to the next step and not to itself again.
        steps[(*index)++]();
    });
    // An interval of 0 fires once per pass of the event loop. Nothing runs before DoModal starts
    // that loop, so the steps can be set up beforehand.
    timer->start(0);
}

TEST(GDialogExTest, ModalResultCodes)
{
    struct Case
    {
        const char* name;
        std::function<void(CGDialogEx&)> close;
        INT_PTR expected;
    };
    // Each row closes the dialog by another route. Hiding it sets no result, so DoModal must
    // notice that the window is gone and answer 0, which differs from both IDOK and IDCANCEL.
    const Case cases[] = {
        {"OK", [](CGDialogEx& dialog) { dialog.OnOK(); }, IDOK},
        {"Cancel", [](CGDialogEx& dialog) { dialog.OnCancel(); }, IDCANCEL},
        {"Escape key (reject)", [](CGDialogEx& dialog) { dialog.reject(); }, IDCANCEL},
        {"OK command posted by a button", [](CGDialogEx& dialog) { PostCommand(&dialog, IDOK); }, IDOK},
        {"hidden another way", [](CGDialogEx& dialog) { dialog.hide(); }, 0},
    };
    for (const Case& test : cases) {
        SimpleDialog dialog;
        // Create has to come before DoModal, which otherwise answers -1 without running the
        // dialog.
        dialog.Create(100, nullptr);
        RunSteps(dialog, {[&dialog, &test]() { test.close(dialog); }});
        EXPECT_EQ(test.expected, dialog.DoModal()) << test.name;
        EXPECT_FALSE(dialog.isVisible()) << test.name;
    }
}

TEST(GDialogExTest, WithoutCreateTheWindowCannotBeMade)
{
    SimpleDialog dialog;
    // No step closes this dialog, so the test depends on DoModal returning by itself.
    EXPECT_EQ(-1, dialog.DoModal());
}

TEST(GDialogExTest, MainWindowTakesNoInputButItsTimersKeepRunning)
{
    QMainWindow mainWindow;
    mainWindow.show();
    int ticks = 0;
    bool disabledMeanwhile = false;
    SimpleDialog dialog;
    dialog.Create(100, &mainWindow);
    QTimer mainTimer;
    QObject::connect(&mainTimer, &QTimer::timeout, [&]() {
        ++ticks;
        // Overwritten on each tick, so the value checked later is that of the third tick, taken
        // just before OnOK.
        disabledMeanwhile = !mainWindow.isEnabled();
        if (ticks == 3)
            dialog.OnOK();
    });
    mainTimer.start(1);
    EXPECT_EQ(IDOK, dialog.DoModal());
    // The count stays at exactly 3, so the pump stops with the tick that called OnOK. By then the
    // main window must also be enabled again.
    EXPECT_EQ(3, ticks);
    EXPECT_TRUE(disabledMeanwhile);
    EXPECT_TRUE(mainWindow.isEnabled());
}

// A dialog with a number field: OK keeps it open while the number does not pass.
class NumberDialog : public CGDialogEx
{
public:
    NumberDialog() : CGDialogEx(100, nullptr) {}
    // The field and its id must exist before DoDataExchange looks up control 1001, so they are
    // made ahead of the base call.
    BOOL OnInitDialog() override
    {
        m_Edit = new QLineEdit(this);
        SetDlgCtrlID(m_Edit, 1001);
        return CGDialogEx::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* dx) override { DDX_Int(dx, 1001, m_Value); }

    QLineEdit* m_Edit = nullptr;
    int m_Value = 7;
};

TEST(GDialogExTest, OkWithAValueThatDoesNotPassKeepsTheDialogOpen)
{
    NumberDialog dialog;
    dialog.Create(100, nullptr);
    bool openAfterFailedOk = false;
    // The first step leaves "sieben" in the number field, so OnOK fails and the dialog stays. Only
    // because it is still running does the pump reach the second step, where "8" passes and
    // m_Value becomes 8.
    RunSteps(dialog, {[&]() {
                          EXPECT_EQ(QString("7"), dialog.m_Edit->text());
                          dialog.m_Edit->setText("sieben");
                          dialog.OnOK();
                          openAfterFailedOk = dialog.isVisible();
                      },
                      [&]() {
                          dialog.m_Edit->setText("8");
                          dialog.OnOK();
                      }});
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_TRUE(openAfterFailedOk);
    EXPECT_EQ(8, dialog.m_Value);
}

// A dialog whose one edit the layout places, sized as every layout dialog of the program is.
class LayoutDialog : public CGDialogEx
{
public:
    // The bounds are only stored here, in the order minimum width, maximum width, minimum height,
    // maximum height. OnInitDialog hands them to the layout item in the same order.
    LayoutDialog(int minWidth, int maxWidth, int minHeight, int maxHeight)
        : CGDialogEx(100, nullptr), m_Bounds{minWidth, maxWidth, minHeight, maxHeight}
    {
    }

    BOOL OnInitDialog() override
    {
        m_Edit = new QLineEdit(this);
        SetDlgCtrlID(m_Edit, 1001);
        m_Layout.AddItem(new CLayoutDialogId(1001, m_Bounds[0], m_Bounds[1], m_Bounds[2], m_Bounds[3]));
        CGDialogEx::OnInitDialog();
        // Marked as initialised only after the base call, so any sizing which that call sets off
        // still meets a sizer that is not ready.
        m_Sizer.SetInitialised();
        return TRUE;
    }
    // Transfers no values; each data exchange asks for a new layout instead.
    void DoDataExchange(CDataExchange* /*dx*/) override { OnCommand(ID_DIALOG_RELAYOUT); }
    void OnSize(UINT type, int cx, int cy) override
    {
        ++notifications;
        // The sizer answers true only when it has sized the dialog. The count is then stored, so
        // the test can tell which notification was the first to take effect.
        if (m_Sizer.OnSize(this, &m_Layout, s_Busy, type, cx, cy))
            sizedAt.push_back(m_Sizer.GetSizeCount());
    }

    QLineEdit* m_Edit = nullptr;
    CVerticalLayout m_Layout;
    CDialogLayoutSizer m_Sizer;
    int notifications = 0;
    std::vector<int> sizedAt;
    int m_Bounds[4];
    // Static, so all dialogs of this class share one flag. It is what lets the sizer recognise the
    // notification caused by its own resize.
    static std::atomic_flag s_Busy;
};
std::atomic_flag LayoutDialog::s_Busy = ATOMIC_FLAG_INIT;

class DialogSizingTest : public testing::Test
{
protected:
    // Fixes the scale at 1.0, so the sizes expected in pixels do not depend on the display.
    void SetUp() override { SetLayoutScaleFactorOverride(1.0); }
    void TearDown() override { SetLayoutScaleFactorOverride(0.0); }
};

TEST_F(DialogSizingTest, OpeningDialogTakesItsSizeFromTheSecondRelayoutRequest)
{
    LayoutDialog dialog(300, 9999, 100, 140);
    dialog.Create(100, nullptr);
    QSize opened;
    QRect editAtOpening;
    // The empty steps let a pass of the pump go by, so that sizing can settle before the next step
    // reads or closes.
    RunSteps(dialog, {[] {},
                      [&]() {
                          opened = dialog.size();
                          editAtOpening = dialog.m_Edit->geometry();
                          // The user drags the frame smaller than the layout allows.
                          dialog.resize(250, 200);
                      },
                      [] {}, [&]() { dialog.OnOK(); }});
    EXPECT_EQ(IDOK, dialog.DoModal());
    // The size notification of DoModal and the first relayout request change nothing; the second
    // relayout request sizes the dialog; the nested notification of the resize is ignored.
    ASSERT_FALSE(dialog.sizedAt.empty());
    EXPECT_EQ(3, dialog.sizedAt.front());
    // The mean width of 300 and 9999 is above 5000 and is cut to 500; the mean height of 100 and
    // 140 is 120.
    EXPECT_EQ(QSize(500, 120), opened);
    EXPECT_EQ(QRect(0, 0, 500, 120), editAtOpening);
    // The drag to 250 by 200 ends at the minimum width of 300 and the maximum height of 140.
    EXPECT_EQ(QSize(300, 140), dialog.size());
    EXPECT_EQ(QRect(0, 0, 300, 140), dialog.m_Edit->geometry());
}

TEST(DialogSizingRules, ClientSizeFromLayoutBounds)
{
    struct Case
    {
        const char* name;
        LayoutBounds bounds;
        int width;
        int height;
        bool relayout;
        int expectedWidth;
        int expectedHeight;
    };
    // In a relayout the passed width and height do not count, which is why they are 0. The minimum
    // is applied after the cap: for heights 700 to 2000 the mean 1350 is cut to 600 and then
    // raised to 700.
    const Case cases[] = {
        {"relayout takes the mean, at most 500 by 600", {300, 9999, 100, 140}, 0, 0, true, 500, 120},
        {"relayout below the cap takes the mean", {100, 300, 50, 70}, 0, 0, true, 200, 60},
        {"relayout never opens narrower than the minimum", {600, 1000, 100, 140}, 0, 0, true, 600, 120},
        {"relayout never opens lower than the minimum", {100, 300, 700, 2000}, 0, 0, true, 200, 700},
        {"a drag is kept within the bounds", {300, 9999, 100, 140}, 250, 200, false, 300, 140},
        {"a drag within the bounds stays", {300, 9999, 100, 140}, 420, 120, false, 420, 120},
    };
    for (const Case& test : cases) {
        const SIZE size = ComputeLayoutClientSize(test.bounds, test.width, test.height, test.relayout);
        EXPECT_EQ(test.expectedWidth, size.cx) << test.name;
        EXPECT_EQ(test.expectedHeight, size.cy) << test.name;
    }
}

TEST_F(DialogSizingTest, MinimisedNotificationCountsAsRelayoutRequest)
{
    LayoutDialog dialog(300, 9999, 100, 140);
    dialog.Create(100, nullptr);
    QSize afterMinimise;
    // The size 420 by 130 lies within the bounds and would stay. The minimised notification then
    // brings back the opening size of 500 by 120; treated as a drag, its 0 by 0 would have given
    // 300 by 100.
    RunSteps(dialog, {[] {}, [] {}, [&]() { dialog.resize(420, 130); },
                      [&]() { dialog.SendSizeMessage(SIZE_MINIMIZED, 0, 0); },
                      [&]() {
                          afterMinimise = dialog.size();
                          dialog.OnCancel();
                      }});
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_EQ(QSize(500, 120), afterMinimise);
}

} // namespace
