/*
 * The tests cover a progress window that handles events itself while a long operation works, by
 * way of PeekAndPump. Input has to arrive inside that pump to be filtered, so DuringNextPump
 * queues an action and then pumps. The outcome is read from the cancel flag and from whether the
 * window is still visible. Other tests check caption, text line and position directly, without
 * simulated input.
 */
#include "ui/CProgressWnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// A worker result as the background tasks post them to a window.
class ResultReceiver : public QObject
{
public:
    bool event(QEvent* event) override
    {
        if (event->type() == ResultEvent()) {
            ++results;
            return true;
        }
        return QObject::event(event);
    }
    // The type is registered on the first call and kept in a static, so the posting side and the
    // receiver compare the same number.
    static QEvent::Type ResultEvent()
    {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
    int results = 0;
};

// Runs the action from inside the next pump, as input that arrives while the operation works.
void DuringNextPump(CProgressWnd& window, int escape, std::function<void()> action)
{
    // A timer of zero fires when events are next processed, which is in the pump on the next line.
    // Lambdas that capture the caller's locals by reference are therefore done before those go out
    // of scope.
    QTimer::singleShot(0, qApp, std::move(action));
    window.PeekAndPump(escape);
}

// Finds the button by its "controlId" property, not by its text, and gives null if there is none.
QPushButton* CancelButton(CProgressWnd& window)
{
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->property("controlId").toInt() == CProgressWnd::IDC_CANCEL)
            return button;
    }
    return nullptr;
}

TEST(ProgressWndTest, CaptionShowsTheWholePercentBehindTheTitle)
{
    CProgressWnd window(nullptr, "Dokumente werden durchsucht");
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Dokumente werden durchsucht");
    EXPECT_EQ(CancelButton(window)->text(), "Abbrechen");

    window.SetRange(0, 200, 1);
    struct Row
    {
        int position;
        const char* caption;
    };
    const Row rows[] = {
        {0, "Dokumente werden durchsucht"}, // 0 + 0.5 cuts to 0: unchanged
        {1, "Dokumente werden durchsucht [1]"},
        {100, "Dokumente werden durchsucht [50]"},
        {200, "Dokumente werden durchsucht [100]"},
    };
    for (const Row& row : rows) {
        window.SetPos(row.position);
        EXPECT_EQ(window.windowTitle(), row.caption) << row.position;
    }
    // SetPos and StepIt return the position before the call: 200 first, then 5, after which the
    // step of 1 leads to 6.
    EXPECT_EQ(window.SetPos(5), 200);
    EXPECT_EQ(window.StepIt(), 5);
    EXPECT_EQ(window.GetPos(), 6);
}

// A range from 0 to 0 has no span to divide by, so the title must stay bare even for a position
// outside it.
TEST(ProgressWndTest, EmptyRangeShowsNoPercent)
{
    CProgressWnd window(nullptr, "Import");
    window.SetRange(0, 0, 1);
    window.SetPos(0);
    window.SetPos(7);
    EXPECT_EQ(window.windowTitle(), "Import");
}

// The second text follows the first at once and is dropped, not shown later; TRUE as second
// argument gets past the throttle.
TEST(ProgressWndTest, TextUpdatesAreThrottledUnlessForced)
{
    CProgressWnd window(nullptr, "Texterkennung");
    window.SetText("Seite 1");
    EXPECT_EQ(window.GetTextLine(), "Seite 1");
    window.SetText("Seite 2");
    EXPECT_EQ(window.GetTextLine(), "Seite 1");
    window.SetText("Seite 3", TRUE);
    EXPECT_EQ(window.GetTextLine(), "Seite 3");
}

TEST(ProgressWndTest, EscCancelsOnlyWithTheEscapeFlag)
{
    CProgressWnd window(nullptr, "Suche");
    DuringNextPump(window, FALSE, [&] { QTest::keyClick(&window, Qt::Key_Escape); });
    // Without the flag the same key press leaves the window uncancelled.
    EXPECT_EQ(window.m_bCancelled, 0);

    DuringNextPump(window, TRUE, [&] { QTest::keyClick(&window, Qt::Key_Escape); });
    EXPECT_EQ(window.m_bCancelled, 1);
    EXPECT_FALSE(window.isVisible());

    // A cancel cannot be undone, but the next step shows the window again.
    window.StepIt();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.m_bCancelled, 1);
}

// The escape flag is set here, and still an Escape meant for another window does not cancel: the
// key must go to the progress window itself.
TEST(ProgressWndTest, KeysTypedIntoOtherWindowsAreSwallowedAndCancelNothing)
{
    QLineEdit other;
    other.show();
    CProgressWnd window(nullptr, "Suche");
    DuringNextPump(window, TRUE, [&] {
        QTest::keyClicks(&other, "abc");
        QTest::keyClick(&other, Qt::Key_Escape);
    });
    EXPECT_EQ(other.text(), "");
    EXPECT_EQ(window.m_bCancelled, 0);

    // Outside a pump the other window works as usual.
    QTest::keyClicks(&other, "abc");
    EXPECT_EQ(other.text(), "abc");
}

// Both events are queued before the pump starts, and a single call has to deliver them although it
// filters input.
TEST(ProgressWndTest, WorkerResultsPostedDuringTheWorkAreDelivered)
{
    ResultReceiver receiver;
    CProgressWnd window(nullptr, "KI-Analyse");
    QCoreApplication::postEvent(&receiver, new QEvent(ResultReceiver::ResultEvent()));
    QCoreApplication::postEvent(&receiver, new QEvent(ResultReceiver::ResultEvent()));
    window.PeekAndPump(TRUE);
    EXPECT_EQ(receiver.results, 2);
    EXPECT_EQ(window.m_bCancelled, 0);
}

TEST(ProgressWndTest, ReleasingTheLeftButtonOverCancelCancels)
{
    CProgressWnd window(nullptr, "Löschen");
    QPushButton* cancel = CancelButton(window);
    ASSERT_NE(cancel, nullptr);
    // The escape flag is off, which shows that the button cancels without it.
    DuringNextPump(window, FALSE, [&] { QTest::mouseClick(cancel, Qt::LeftButton); });
    EXPECT_EQ(window.m_bCancelled, 1);
    EXPECT_FALSE(window.isVisible());
}

TEST(ProgressWndTest, TheNextWindowOpensWhereTheLastOneStood)
{
    QPoint kept;
    {
        CProgressWnd first(nullptr, "Erste");
        first.move(40, 30);
        // Reads the position back instead of assuming 40, 30, since the window system may place
        // the window differently. The first window is gone before the second one opens.
        kept = first.pos();
    }
    CProgressWnd second(nullptr, "Zweite");
    EXPECT_EQ(second.pos(), kept);
}

} // namespace
