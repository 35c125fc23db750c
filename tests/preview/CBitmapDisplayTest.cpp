/*
 * Drives the picture viewer with simulated mouse, key and wheel events and checks zoom, offsets,
 * state, pages and the queued blur. The fixture puts the viewer into a pane inside a main window;
 * both are stand-alone doubles that record the messages the viewer sends up, and the pane also
 * answers them. Time comes from a clock the test moves itself, so holding a button for 300 ms
 * takes no real waiting. Zooms and offsets follow from a window of 200 x 200 and a picture of
 * known size, which is fitted once the viewer has been drawn.
 */
#include "preview/CBitmapDisplay.h"

#include "options/COptions.h"
#include "platform/RegisteredMessage.h"
#include "preview/CFotoUnscharf.h"
#include "preview/CVelkPixwaOptions.h"
#include "tests/preview/PreviewTestImages.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestEnvironment.h"
#include "tree/CJobList.h"
#include "tree/CvgJob.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The document-view pane as the viewer sees it: it answers the neighbour request as told.
class NeighbourPane : public QWidget
{
public:
    bool event(QEvent* event) override
    {
        if (event->type() == MessageEventType(CBitmapDisplay::NeighbourDocumentMessage)) {
            // The signed cast gives back the direction: 1 for the next document, -1 for the
            // previous one.
            requests.push_back(static_cast<INT_PTR>(static_cast<CMessageEvent*>(event)->WParam()));
            // The answer is the event's result: true accepts the request, and false makes the
            // viewer stop the picture at the middle.
            return answer;
        }
        return QWidget::event(event);
    }

    std::vector<INT_PTR> requests;
    bool answer = false;
};

// The main window, which records the commands it receives.
class RecordingMainWindow : public QMainWindow
{
public:
    bool event(QEvent* event) override
    {
        // The cast catches message events of whatever registered type, so a command nobody
        // expected shows up in the list too.
        if (auto* message = dynamic_cast<CMessageEvent*>(event)) {
            commands.push_back(message->Command());
            return true;
        }
        return QMainWindow::event(event);
    }

    std::vector<UINT> commands;
};

// The picture point under a client point.
double PicturePointX(const CBitmapDisplay& viewer, int clientX)
{
    // A client coordinate is (picture + offset) * zoom, solved here for the picture point. Client
    // 60 at zoom 0.5 and offset 0 is picture column 120; offsets count picture pixels, not screen
    // pixels.
    return clientX / viewer.GetZoom() - viewer.GetHorizontalOffset();
}
double PicturePointY(const CBitmapDisplay& viewer, int clientY)
{
    return clientY / viewer.GetZoom() - viewer.GetVerticalOffset();
}

class CBitmapDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The job list and the options are shared by the process. Jobs left by an earlier test
        // would spoil the blur counts, and a changed option would change the first zoom.
        GetJobList().RemoveAll();
        theOptions.ResetToDefaults();
        // With 0 a load fits the whole page, which the zooms noted in the tests build on; a test
        // that wants the page width sets 1 itself.
        theOptions.SetMit__Zoom_auf_Seitenbreite__starten(0);
        m_main.setCentralWidget(m_pane);
        m_main.resize(400, 400);
        m_main.show();
        viewer = new CBitmapDisplay;
        ASSERT_EQ(viewer->Create(m_pane, CBitmapDisplay::ChildId), 1);
        // The expected zooms, offsets and middle line below are worked out for this size.
        viewer->setGeometry(0, 0, 200, 200);
        viewer->SetOptions(&m_options);
        // The viewer measures holding times and step intervals by this clock, which stands still
        // between calls of Tick.
        viewer->SetClock([this] { return now; });
    }
    void TearDown() override
    {
        GetJobList().RemoveAll();
        theOptions.ResetToDefaults();
    }

    QString Picture(const QString& name, int width, int height, QColor color = Qt::red)
    {
        return WritePicture(QDir(TestEnvironment::TemporaryRoot()).filePath(name), width, height, color);
    }
    // Paints the viewer once, as the first drawing after it was shown.
    void Draw() { viewer->grab(); }
    // The first drawing comes before the load so that the picture is fitted at once and not put
    // off; the second shows the result, as a user would see it.
    void LoadDrawn(const QString& path)
    {
        Draw();
        viewer->LoadPicture(path);
        Draw();
    }
    // Moves the clock and calls the timer handler once. One call makes at most one zoom step,
    // however much time it adds.
    void Tick(ULONGLONG milliseconds)
    {
        now += milliseconds;
        viewer->OnTimer();
    }
    // No time passes between press and release, so the viewer takes it for a short click.
    void RightClick()
    {
        QTest::mousePress(viewer, Qt::RightButton, {}, QPoint(50, 50));
        QTest::mouseRelease(viewer, Qt::RightButton, {}, QPoint(50, 50));
    }
    // The delta goes in as the vertical angle, where 120 is one notch of a usual wheel and a
    // negative value turns it towards the user.
    void Wheel(int delta)
    {
        QWheelEvent wheel(QPointF(50, 50), viewer->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewer, &wheel);
    }
    // Counted by name, so jobs of another kind in the shared list do not matter.
    int QueuedBlurJobs() const
    {
        int count = 0;
        for (int index = 0; index < GetJobList().GetCount(); ++index)
            count += GetJobList().GetAt(index)->GetJobName() == CFotoUnscharf::JobName() ? 1 : 0;
        return count;
    }
    // Clearing the due times makes waiting jobs due at once; without that the step could find
    // nothing to run yet.
    bool StepBlurJob()
    {
        for (int index = 0; index < GetJobList().GetCount(); ++index)
            GetJobList().GetAt(index)->SetDueTime(0);
        return GetJobList().RunStep();
    }

    RecordingMainWindow m_main;
    // setCentralWidget hands the pane to the main window, which deletes it.
    NeighbourPane* m_pane = new NeighbourPane;
    CVelkPixwaOptions m_options;
    CBitmapDisplay* viewer = nullptr;
    ULONGLONG now = 100000;
};

TEST_F(CBitmapDisplayTest, VeryLargePagesAreShrunkByOneFactorOnBothSides)
{
    LoadDrawn(Picture("gross.png", 3000, 2000));
    // Both sides take the factor 5,242,880 / 6,000,000 = 0.8738, the ratio of the pixel counts and
    // not its square root, and the fraction is cut off: 3000 gives 2621.4 and so 2621, 2000 gives
    // 1747.6 and so 1747. The page thus ends well below the limit.
    EXPECT_EQ(viewer->GetPictureWidth(), 2621);
    EXPECT_EQ(viewer->GetPictureHeight(), 1747);
    EXPECT_EQ(viewer->GetSourceImage()->GetWidth(), 2621);
    EXPECT_EQ(viewer->GetWorkingImage()->GetHeight(), 1747);

    LoadDrawn(Picture("gerade-noch.png", 2560, 2048)); // 5,242,880 pixels: just above the limit
    EXPECT_LT(viewer->GetPictureWidth() * viewer->GetPictureHeight(), 5242880);
    LoadDrawn(Picture("klein-genug.png", 2000, 2000));
    // 4,000,000 pixels are below the limit, so the size stays.
    EXPECT_EQ(viewer->GetPictureWidth(), 2000);
}

TEST_F(CBitmapDisplayTest, FitAndToggleFitAlternate)
{
    struct Case
    {
        int startWithPageWidth;
        std::vector<double> zooms; // after the load, then after each short right click
    };
    // A portrait page of 100 x 400 in a window of 200 x 200: the width fits at 2, the page at 0.5.
    const std::vector<Case> cases = {
        {1, {2.0, 0.5, 2.0, 0.5}},
        {0, {0.5, 2.0, 0.5, 2.0}},
    };
    const QString page = Picture("hochformat.png", 100, 400);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.startWithPageWidth);
        theOptions.SetMit__Zoom_auf_Seitenbreite__starten(test.startWithPageWidth);
        // The toggle remembers which fit comes next. It is set back so the second case does not
        // start where the clicks of the first left it.
        viewer->SetFitWholeNext(0);
        LoadDrawn(page);
        EXPECT_DOUBLE_EQ(viewer->GetZoom(), test.zooms[0]);
        // This is the zoom for the whole page, whichever fit is shown: the smaller of 200 / 100
        // and 200 / 400.
        EXPECT_DOUBLE_EQ(viewer->GetFitZoom(), 0.5);
        RightClick();
        EXPECT_DOUBLE_EQ(viewer->GetZoom(), test.zooms[1]);
        // The space bar does the same as a short right click.
        QTest::keyClick(viewer, Qt::Key_Space);
        EXPECT_DOUBLE_EQ(viewer->GetZoom(), test.zooms[2]);
        RightClick();
        EXPECT_DOUBLE_EQ(viewer->GetZoom(), test.zooms[3]);
        EXPECT_EQ(viewer->GetState(), CBitmapDisplay::Idle);
    }
    viewer->FitPage();
    EXPECT_DOUBLE_EQ(viewer->GetZoom(), 0.5);
    viewer->OnCommand(CBitmapDisplay::CmdFitWidth);
    EXPECT_DOUBLE_EQ(viewer->GetZoom(), 2.0);
}

TEST_F(CBitmapDisplayTest, APictureLoadedBeforeTheFirstDrawingIsFittedThen)
{
    theOptions.SetMit__Zoom_auf_Seitenbreite__starten(1);
    // No drawing has happened yet, so the final fit cannot be made here; the zoom must still be
    // usable at once.
    viewer->LoadPicture(Picture("vorher.png", 100, 400));
    EXPECT_GT(viewer->GetZoom(), 0.0);
    // The mouse handlers divide by the zoom.
    QTest::mousePress(viewer, Qt::RightButton, {}, QPoint(20, 20));
    QTest::mouseRelease(viewer, Qt::RightButton, {}, QPoint(20, 20));
    Draw();
    // The first drawing makes the fit to the page width, even though a right click came in
    // between.
    EXPECT_DOUBLE_EQ(viewer->GetZoom(), 2.0);
    EXPECT_DOUBLE_EQ(viewer->GetFitZoom(), 0.5);
}

TEST_F(CBitmapDisplayTest, HoldingTheLeftButtonZoomsInAboutThePressedPoint)
{
    LoadDrawn(Picture("quer.png", 400, 200)); // zoom 0.5
    const QPoint pressed(60, 40);
    const double pictureX = PicturePointX(*viewer, pressed.x());
    const double pictureY = PicturePointY(*viewer, pressed.y());
    QTest::mousePress(viewer, Qt::LeftButton, {}, pressed);
    EXPECT_EQ(viewer->GetState(), CBitmapDisplay::LeftWaiting);
    EXPECT_TRUE(viewer->IsTimerRunning());
    // Zooming begins after 300 ms of holding. The tick that reaches 300 changes the state but
    // makes no step, so the zoom is still 0.5 there.
    Tick(299);
    EXPECT_EQ(viewer->GetState(), CBitmapDisplay::LeftWaiting);
    Tick(1);
    EXPECT_EQ(viewer->GetState(), CBitmapDisplay::ZoomingIn);
    EXPECT_DOUBLE_EQ(viewer->GetZoom(), 0.5);
    // 80 ms would cover two intervals of 30 ms, yet one call gives one step of 1.08: 0.5 becomes
    // 0.54.
    Tick(80);
    EXPECT_DOUBLE_EQ(viewer->GetZoom(), 0.5 * 1.08);
    // Offsets are whole picture pixels: the point stays under the mouse within one of them a step.
    EXPECT_NEAR(PicturePointX(*viewer, pressed.x()), pictureX, 1.0);
    EXPECT_NEAR(PicturePointY(*viewer, pressed.y()), pictureY, 1.0);
    Tick(10);
    EXPECT_DOUBLE_EQ(viewer->GetZoom(), 0.5 * 1.08) << "at most one step every 30 ms";
    // Together with the 10 ms before, 30 ms have passed since the last step, so the next one is
    // due.
    Tick(20);
    EXPECT_DOUBLE_EQ(viewer->GetZoom(), 0.5 * 1.08 * 1.08);
    // The rounding of two steps can add up, so the tolerance is twice that of the first.
    EXPECT_NEAR(PicturePointX(*viewer, pressed.x()), pictureX, 2.0);
    EXPECT_NEAR(PicturePointY(*viewer, pressed.y()), pictureY, 2.0);

    QTest::mouseRelease(viewer, Qt::LeftButton, {}, pressed);
    EXPECT_EQ(viewer->GetState(), CBitmapDisplay::Idle);
    // With the button released, passing time must not go on zooming.
    Tick(100);
    EXPECT_DOUBLE_EQ(viewer->GetZoom(), 0.5 * 1.08 * 1.08);
}

TEST_F(CBitmapDisplayTest, AFourPixelMovePansInsteadOfZooming)
{
    LoadDrawn(Picture("quer.png", 400, 200)); // zoom 0.5
    QTest::mousePress(viewer, Qt::LeftButton, {}, QPoint(100, 50));
    // Each axis counts on its own: 3 pixels both ways are 4.24 in a straight line, and the viewer
    // still waits. Four pixels on one axis start the pan.
    QTest::mouseMove(viewer, QPoint(103, 53));
    EXPECT_EQ(viewer->GetState(), CBitmapDisplay::LeftWaiting);
    QTest::mouseMove(viewer, QPoint(104, 50));
    EXPECT_EQ(viewer->GetState(), CBitmapDisplay::Panning);
    QTest::mouseMove(viewer, QPoint(124, 50));
    EXPECT_EQ(viewer->GetHorizontalOffset(), 48) << "24 client pixels at zoom 0.5 from the press";
    QTest::mouseMove(viewer, QPoint(125, 50));
    // 25 client pixels from the press make 25 / 0.5 = 50. The offset is taken from the press
    // point, so the four pixels that started the pan are not lost.
    EXPECT_EQ(viewer->GetHorizontalOffset(), 50);
    // A long hold after panning has begun must not turn into zooming.
    Tick(1000);
    EXPECT_DOUBLE_EQ(viewer->GetZoom(), 0.5);
    QTest::mouseRelease(viewer, Qt::LeftButton, {}, QPoint(124, 50));
    EXPECT_EQ(viewer->GetState(), CBitmapDisplay::Idle);
    EXPECT_FALSE(viewer->HasMouseCapture());
}

TEST_F(CBitmapDisplayTest, AShortClickChangesNothing)
{
    LoadDrawn(Picture("quer.png", 400, 200));
    QTest::mousePress(viewer, Qt::LeftButton, {}, QPoint(30, 30));
    // 200 ms are short of the 300 at which zooming begins, and the release ends the waiting, so
    // the later tick finds nothing to do.
    Tick(200);
    QTest::mouseRelease(viewer, Qt::LeftButton, {}, QPoint(30, 30));
    Tick(500);
    EXPECT_DOUBLE_EQ(viewer->GetZoom(), 0.5);
    EXPECT_EQ(viewer->GetHorizontalOffset(), 0);
    EXPECT_EQ(viewer->GetVerticalOffset(), 0);
    EXPECT_EQ(viewer->GetState(), CBitmapDisplay::Idle);
}

TEST_F(CBitmapDisplayTest, RightPressWhileZoomingInResetsToActualSize)
{
    LoadDrawn(Picture("quer.png", 400, 200));
    QTest::mousePress(viewer, Qt::LeftButton, {}, QPoint(150, 100));
    Tick(300);
    Tick(80);
    Tick(30);
    ASSERT_GT(viewer->GetZoom(), 0.5);
    // Makes sure the offset has moved; otherwise the zero expected below would prove nothing.
    ASSERT_NE(viewer->GetHorizontalOffset(), 0);
    QTest::mousePress(viewer, Qt::RightButton, Qt::NoModifier, QPoint(150, 100));
    EXPECT_DOUBLE_EQ(viewer->GetZoom(), 1.0);
    EXPECT_EQ(viewer->GetHorizontalOffset(), 0);
    EXPECT_EQ(viewer->GetVerticalOffset(), 0);
    // The right press ends the gesture although the left button is still down.
    EXPECT_EQ(viewer->GetState(), CBitmapDisplay::Idle);
}

TEST_F(CBitmapDisplayTest, HoldingTheRightButtonZoomsOut)
{
    LoadDrawn(Picture("quer.png", 400, 200));
    QTest::mousePress(viewer, Qt::RightButton, {}, QPoint(100, 50));
    Tick(300);
    EXPECT_EQ(viewer->GetState(), CBitmapDisplay::ZoomingOut);
    // One interval after the start gives one step, which divides by the same 1.08 that zooming in
    // multiplies by.
    Tick(30);
    EXPECT_DOUBLE_EQ(viewer->GetZoom(), 0.5 / 1.08);
    QTest::mouseRelease(viewer, Qt::RightButton, {}, QPoint(100, 50));
    EXPECT_EQ(viewer->GetState(), CBitmapDisplay::Idle);
    EXPECT_DOUBLE_EQ(viewer->GetZoom(), 0.5 / 1.08) << "a release after zooming is no fit toggle";
}

TEST_F(CBitmapDisplayTest, ZoomStaysWithinBoundsThatKeepScreenCoordinatesInRange)
{
    LoadDrawn(Picture("quer.png", 400, 200));
    QTest::mousePress(viewer, Qt::LeftButton, {}, QPoint(199, 199));
    Tick(300);
    // Without a bound 300 steps would give 0.5 * 1.08^300, about five thousand million. From 0.5
    // the limit of 1024 is reached after roughly a hundred steps, so the rest press against it.
    for (int step = 0; step < 300; ++step)
        Tick(30);
    EXPECT_LE(viewer->GetZoom(), 1024.0);
    EXPECT_GT(viewer->GetZoom(), 100.0);
    // Painting at the largest zoom, and below at the smallest, has to get through without failing.
    Draw();
    QTest::mouseRelease(viewer, Qt::LeftButton, {}, QPoint(199, 199));

    QTest::mousePress(viewer, Qt::RightButton, {}, QPoint(0, 0));
    Tick(300);
    for (int step = 0; step < 600; ++step)
        Tick(30);
    EXPECT_GT(viewer->GetZoom(), 0.0);
    Draw();
}

TEST_F(CBitmapDisplayTest, DraggingPastTheMiddleAsksThePaneForTheNeighbour)
{
    // A picture of 200 x 100 in the 200 x 200 window: zoom 1, the middle at 100.
    const QString picture = Picture("streifen.png", 200, 100);
    struct Case
    {
        bool answer;
        int dragY;
        INT_PTR direction;
        int clampedOffset;
    };
    const std::vector<Case> cases = {
        {false, -60, 1, 0},    // the bottom edge stops at the middle
        {false, 110, -1, 100}, // the top edge stops at the middle
        {true, -60, 1, -60},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.dragY);
        m_pane->answer = test.answer;
        m_pane->requests.clear();
        LoadDrawn(picture);
        QTest::mousePress(viewer, Qt::LeftButton, {}, QPoint(100, 50));
        // This move only starts the pan and shifts nothing. Had it shifted the picture by -4, the
        // bottom edge would stand at 96, past the middle, and the drag would have ended before the
        // accepted case could reach -60.
        QTest::mouseMove(viewer, QPoint(100, 50 + (test.dragY > 0 ? 4 : -4)));
        QTest::mouseMove(viewer, QPoint(100, 50 + test.dragY));
        // Dragged by -60, the bottom edge goes from 100 to 40, above the middle, and the next
        // document is asked for; dragged by 110, the top edge stands at 110, below it, and the
        // previous one is. One drag asks once.
        EXPECT_EQ(m_pane->requests, std::vector<INT_PTR>{test.direction});
        EXPECT_EQ(viewer->GetVerticalOffset(), test.clampedOffset);
        // Asking ends the drag whatever the answer, before the button is released.
        EXPECT_EQ(viewer->GetState(), CBitmapDisplay::Idle);
        EXPECT_FALSE(viewer->HasMouseCapture());
        QTest::mouseRelease(viewer, Qt::LeftButton, {}, QPoint(100, 50 + test.dragY));
    }

    m_pane->answer = false;
    m_pane->requests.clear();
    LoadDrawn(picture);
    // The wheel follows the same rule: 120 upwards takes the bottom edge past the middle, and the
    // refusal puts it back to offset 0.
    Wheel(-120);
    EXPECT_EQ(m_pane->requests, std::vector<INT_PTR>{1});
    EXPECT_EQ(viewer->GetVerticalOffset(), 0);
    Wheel(30);
    EXPECT_EQ(m_pane->requests.size(), 1u) << "the top edge has not passed the middle";
    // At zoom 1 a delta of 30 moves the picture by 30, so the top edge stands at 30, short of 100.
    EXPECT_EQ(viewer->GetVerticalOffset(), 30);
}

TEST_F(CBitmapDisplayTest, DownAndUpSelectOnlyWhileIdle)
{
    LoadDrawn(Picture("quer.png", 400, 200));
    viewer->setFocus();
    QTest::keyClick(viewer, Qt::Key_Down);
    QTest::keyClick(viewer, Qt::Key_Up);
    EXPECT_EQ(m_main.commands, (std::vector<UINT>{RegisterWindowMessage("TORANSELECTNEXT"),
                                                  RegisterWindowMessage("TORANSELECTPREV")}));

    QTest::mousePress(viewer, Qt::LeftButton, {}, QPoint(30, 30));
    QTest::keyClick(viewer, Qt::Key_Down);
    QTest::mouseRelease(viewer, Qt::LeftButton, {}, QPoint(30, 30));
    // The key pressed while the left button was held added no command.
    EXPECT_EQ(m_main.commands.size(), 2u);
}

TEST_F(CBitmapDisplayTest, PageCommandsOnATwoPageTiff)
{
    const QString path = QDir(TestEnvironment::TemporaryRoot()).filePath("zwei-seiten.tif");
    WriteMultiPageTiff(path, {{60, 20, Qt::red}, {30, 50, Qt::blue}});
    LoadDrawn(path);
    EXPECT_EQ(viewer->GetPageCount(), 2);
    EXPECT_TRUE(viewer->HasNextPage());
    EXPECT_FALSE(viewer->HasPreviousPage());

    viewer->OnCommand(CBitmapDisplay::CmdRotateRight);
    // The first page is 60 x 20, so a quarter turn swaps the sides.
    EXPECT_EQ(viewer->GetPictureWidth(), 20);
    EXPECT_EQ(viewer->GetPictureHeight(), 60);

    viewer->OnCommand(CBitmapDisplay::CmdNextPage);
    EXPECT_EQ(viewer->GetPageIndex(), 1);
    EXPECT_FALSE(viewer->HasNextPage());
    EXPECT_TRUE(viewer->HasPreviousPage());
    EXPECT_EQ(viewer->GetPictureWidth(), 30);
    EXPECT_EQ(viewer->GetWorkingImage()->GetImage().pixelColor(0, 0), QColor(Qt::blue));
    // On the last page the call does nothing, so the index does not run past the end.
    viewer->NextPage();
    EXPECT_EQ(viewer->GetPageIndex(), 1);

    viewer->OnCommand(CBitmapDisplay::CmdPreviousPage);
    EXPECT_EQ(viewer->GetPictureWidth(), 60) << "the turned page shows as stored";
    EXPECT_EQ(viewer->GetPictureHeight(), 20);

    // Another file starts at its first page; a file that cannot be read keeps the page count.
    viewer->NextPage();
    viewer->LoadPicture(Picture("einzeln.png", 10, 10));
    EXPECT_EQ(viewer->GetPageIndex(), 0);
    EXPECT_FALSE(viewer->HasPreviousPage());
    viewer->LoadPicture(path);
    viewer->LoadPicture(QDir(TestEnvironment::TemporaryRoot()).filePath("fehlt.tif"));
    EXPECT_TRUE(viewer->GetWorkingImage()->IsNull());
    EXPECT_EQ(viewer->GetPageCount(), 2);
    // Drawing without a picture must work as well.
    Draw();
}

TEST_F(CBitmapDisplayTest, ShownPicturesTurnAndMirror)
{
    // One black corner in a white picture shows where each command puts it, and unequal sides show
    // whether width and height were swapped.
    QImage picture(4, 2, QImage::Format_RGB888);
    picture.fill(Qt::white);
    picture.setPixelColor(0, 0, Qt::black);
    const QString path = QDir(TestEnvironment::TemporaryRoot()).filePath("ecke.png");
    ASSERT_TRUE(picture.save(path));
    LoadDrawn(path);
    struct Case
    {
        UINT command;
        QPoint black;
    };
    // Each command works on what the one before left.
    const std::vector<Case> cases = {
        {CBitmapDisplay::CmdMirrorLeftRight, {3, 0}},
        {CBitmapDisplay::CmdFlipUpsideDown, {3, 1}},
        {CBitmapDisplay::CmdRotate180, {0, 0}},
        {CBitmapDisplay::CmdRotateLeft, {0, 3}},
    };
    // With the picture 4 x 2 the corner goes (0,0), (3,0), (3,1), (0,0). The turn to the left then
    // makes it 2 x 4 and moves the corner to the bottom left, (0,3).
    for (const Case& test : cases) {
        SCOPED_TRACE(test.command);
        viewer->OnCommand(test.command);
        const QImage& working = viewer->GetWorkingImage()->GetImage();
        EXPECT_EQ(working.pixelColor(test.black), QColor(Qt::black));
        // Source and working image must turn together, or the two would no longer show the same
        // page.
        EXPECT_EQ(viewer->GetSourceImage()->GetImage().pixelColor(test.black), QColor(Qt::black));
    }
    EXPECT_EQ(viewer->GetPictureWidth(), 2);
    EXPECT_EQ(viewer->GetPictureHeight(), 4);
}

TEST_F(CBitmapDisplayTest, TheBlurIsQueuedOncePerLoadBelowZoomOne)
{
    // The left half is black and the right half white, so columns 199 and 200 meet at a hard edge
    // where smoothing can be measured.
    QImage edge(400, 200, QImage::Format_RGB888);
    edge.fill(Qt::black);
    for (int y = 0; y < 200; ++y)
        for (int x = 200; x < 400; ++x)
            edge.setPixelColor(x, y, Qt::white);
    const QString path = QDir(TestEnvironment::TemporaryRoot()).filePath("kante.png");
    ASSERT_TRUE(edge.save(path));

    LoadDrawn(path); // zoom 0.5
    EXPECT_EQ(QueuedBlurJobs(), 1);
    // The load only queues the blur; the picture stays sharp until the job has run.
    EXPECT_EQ(viewer->GetBlurred(), 0);
    QTest::mousePress(viewer, Qt::RightButton, {}, QPoint(100, 50));
    Tick(300);
    Tick(30);
    EXPECT_EQ(QueuedBlurJobs(), 1) << "a zoom step moves the queued job";

    ASSERT_TRUE(StepBlurJob());
    EXPECT_EQ(QueuedBlurJobs(), 0);
    EXPECT_EQ(viewer->GetBlurred(), 1);
    const QColor smoothed = viewer->GetWorkingImage()->GetImage().pixelColor(199, 100);
    // Column 199 is averaged with its neighbours 198 and 200: (0 + 0 + 255) / 3 = 85. The rows are
    // alike, so they do not change the result.
    EXPECT_EQ(smoothed.red(), 255 / 3);
    // The blur goes into the working image and leaves the source as loaded.
    EXPECT_EQ(viewer->GetSourceImage()->GetImage().pixelColor(199, 100), QColor(Qt::black));
    // Another zoom step after the blur must not queue it a second time for the same load.
    Tick(30);
    EXPECT_EQ(QueuedBlurJobs(), 0);
    QTest::mouseRelease(viewer, Qt::RightButton, {}, QPoint(100, 50));

    LoadDrawn(path);
    EXPECT_EQ(QueuedBlurJobs(), 1);
    // Takes the job of this load off the list, so the count of 0 below speaks for the small
    // picture alone, which at 200 / 50 = 4 is enlarged and needs no blur.
    ASSERT_TRUE(StepBlurJob());
    LoadDrawn(Picture("klein.png", 50, 50)); // zoom 4
    EXPECT_EQ(QueuedBlurJobs(), 0);
}

TEST_F(CBitmapDisplayTest, ABlurJobAfterTheViewerWentDoesNothing)
{
    LoadDrawn(Picture("quer.png", 400, 200));
    ASSERT_EQ(QueuedBlurJobs(), 1);
    // Deleted while its job still waits. The job finds the viewer through
    // CFotoUnscharf::GetViewer, which must be null by then, so that the step does not reach a dead
    // window.
    delete viewer;
    viewer = nullptr;
    EXPECT_EQ(CFotoUnscharf::GetViewer(), nullptr);
    EXPECT_TRUE(StepBlurJob());
    // The step also takes the job off the list, so it does not come up again.
    EXPECT_EQ(GetJobList().GetCount(), 0);
}

TEST_F(CBitmapDisplayTest, RightPressWhileTheRightButtonWaitsSaysItCannot)
{
    // Set up before the clicks, it records the message text, so the test can go on without someone
    // closing a box.
    ScriptedMessageBoxes boxes;
    LoadDrawn(Picture("quer.png", 400, 200));
    QTest::mousePress(viewer, Qt::RightButton, {}, QPoint(10, 10));
    QTest::mousePress(viewer, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(boxes.Texts(), QStringList{"geht nicht"});
    // The second press leaves the first one waiting, so the gesture can still go on.
    EXPECT_EQ(viewer->GetState(), CBitmapDisplay::RightWaiting);
}

} // namespace
