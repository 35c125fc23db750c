/*
 * Drives the real error window through its modal calls and checks its title countdown, texts,
 * button answers and size. A modal call blocks the test body, so a watcher has to be built before
 * it: an application-wide event filter catches the window and collects its titles, while a timer
 * running inside the modal loop lets a script read fields and press buttons. The fixture takes
 * away the message-box answerer and shortens the timer period for each test, then puts the
 * answerer back and sets the period to 1000. The last two tests let an answerer stand in for the
 * window and check what it was given.
 */
#include "ui/CFehlerFenster_Dialog.h"
#include "platform/MessageBox.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/WindowFunctions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <functional>

namespace {

// Watches for the error window while it shows: records every new title it gets and hands the window to
// the script on every poll, until the script answers true.
class ErrorWindowWatcher : public QObject
{
public:
    using Script = std::function<bool(CFehlerFenster_Dialog& dialog, int polls)>;

    // The window is created inside the call under test, so no pointer to it can be passed in. The
    // filter on qApp sees the events of every widget in this thread, and the 2 ms poll fires from
    // the window's own modal loop.
    explicit ErrorWindowWatcher(Script script) : m_script(std::move(script))
    {
        connect(&m_poll, &QTimer::timeout, this, [this] { Poll(); });
        m_poll.start(2);
        qApp->installEventFilter(this);
    }
    ~ErrorWindowWatcher() override { qApp->removeEventFilter(this); }

    QStringList titles;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Takes the first error window that shows and ignores others while it lives. The title is
        // not recorded before this moment, so a title set ahead of the Show event does not appear
        // in the list.
        if (event->type() == QEvent::Show && !m_dialog) {
            if (auto* dialog = dynamic_cast<CFehlerFenster_Dialog*>(watched)) {
                m_dialog = dialog;
                m_dialogWindow = dialog;
            }
        }
        // Titles are read through the widget base: while the dialog is being destroyed it is no longer
        // an error window, and reading through the derived pointer would be undefined.
        if (event->type() == QEvent::WindowTitleChange && m_dialogWindow && watched == m_dialogWindow) {
            const QString title = m_dialogWindow->windowTitle();
            // Setting the same title twice in a row adds one entry only, so the list holds changes
            // and not calls.
            if (titles.isEmpty() || titles.last() != title)
                titles << title;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Poll()
    {
        // Polls are counted only while the window is visible, so the script's first call sees 1
        // however long the window took to open.
        if (!m_dialog || !m_dialog->isVisible())
            return;
        if (m_script(*m_dialog, ++m_polls))
            m_poll.stop();
    }

    Script m_script;
    QTimer m_poll;
    QPointer<CFehlerFenster_Dialog> m_dialog;
    QPointer<QWidget> m_dialogWindow;
    int m_polls = 0;
};

CString TextOf(CFehlerFenster_Dialog& dialog, int controlId)
{
    return GetWindowTextOf(dialog.GetDlgItem(controlId));
}

void Click(CFehlerFenster_Dialog& dialog, int controlId)
{
    static_cast<QPushButton*>(dialog.GetDlgItem(controlId))->click();
}

class ErrorWindowTest : public ::testing::Test
{
protected:
    // These tests drive the real window, so no message-box answerer may stand in for it.
    void SetUp() override
    {
        // Keeps the answerer that was in place so that TearDown can put it back; leaving it out
        // would change how later tests in the same program see error windows.
        m_answerer = SetMessageBoxAnswerer({});
        CFehlerFenster_Dialog::SetTimerPeriod(1);
    }
    void TearDown() override
    {
        CFehlerFenster_Dialog::SetTimerPeriod(1000);
        SetMessageBoxAnswerer(std::move(m_answerer));
    }

private:
    MessageBoxAnswerer m_answerer;
};

TEST_F(ErrorWindowTest, CountsDownInItsTitleAndClosesWithOk)
{
    CString description;
    // Answers false on every poll and clicks nothing, so the window can only close through its own
    // countdown.
    ErrorWindowWatcher watcher([&](CFehlerFenster_Dialog& dialog, int) {
        description = TextOf(dialog, CFehlerFenster_Dialog::IDC_BESCHREIBUNG);
        return false;
    });
    EXPECT_EQ(ShowErrorWindow("Die Datei fehlt", "Ordner", 1), 1);
    // The countdown starts at 5 and is shown with two digits down to 00, which makes six titles.
    EXPECT_EQ(watcher.titles,
              QStringList({"05 Ordner", "04 Ordner", "03 Ordner", "02 Ordner", "01 Ordner", "00 Ordner"}));
    EXPECT_EQ(description, "Die Datei fehlt");

    CFehlerFenster record;
    record.SetAutoClose(1);
    record.SetCountdown(5);
    EXPECT_TRUE(EditErrorRecord(&record)) << "closing itself counts as Ok";
    // The last title shows 00 and the record ends one step lower at -1, so the closing step is
    // written back too.
    EXPECT_EQ(record.GetCountdown(), -1);
}

TEST_F(ErrorWindowTest, WithoutAutoCloseTheTitleIsTheCaptionAndTheWindowWaits)
{
    CFehlerFenster record;
    record.SetCaption("Fehler");
    record.SetCountdown(5);
    record.SetDescription("alt");
    ErrorWindowWatcher watcher([&](CFehlerFenster_Dialog& dialog, int polls) {
        // Thirty polls of 2 ms give about 60 ms. With a timer period of 1, a running countdown
        // from 5 would have changed the title or closed the window by then.
        if (polls < 30)
            return false;
        Click(dialog, CFehlerFenster_Dialog::IDC_ABBRECHEN);
        return true;
    });
    EXPECT_FALSE(EditErrorRecord(&record));
    EXPECT_EQ(watcher.titles, QStringList({"Fehler"}));
    EXPECT_EQ(record.GetCountdown(), 5);
    EXPECT_EQ(record.GetDescription(), "alt");
}

TEST_F(ErrorWindowTest, EmptyMessageShowsTheSecondTextWithoutTitleOrCountdown)
{
    CString description;
    ErrorWindowWatcher watcher([&](CFehlerFenster_Dialog& dialog, int polls) {
        description = TextOf(dialog, CFehlerFenster_Dialog::IDC_BESCHREIBUNG);
        if (polls < 30)
            return false;
        Click(dialog, CFehlerFenster_Dialog::IDC_OK);
        return true;
    });
    // With an empty first text the second one moves from the title to the description, and the 1
    // passed for closing by itself has no effect: the window waits for the click.
    EXPECT_EQ(ShowErrorWindow("", "Bitte einen anderen Dokumentennamen vergeben", 1), 1);
    EXPECT_EQ(description, "Bitte einen anderen Dokumentennamen vergeben");
    EXPECT_EQ(watcher.titles, QStringList({""}));
}

TEST_F(ErrorWindowTest, CancelDuringTheCountdownStillAnswersOne)
{
    ErrorWindowWatcher watcher([&](CFehlerFenster_Dialog& dialog, int) {
        Click(dialog, CFehlerFenster_Dialog::IDC_ABBRECHEN);
        return true;
    });
    // The answer is 1 after Cancel as well, so a caller cannot learn from it which button was
    // pressed. Fewer than the six titles of a full countdown show that the click ended it early.
    EXPECT_EQ(ShowErrorWindow("Fehler", "Titel", 1), 1);
    EXPECT_LT(watcher.titles.size(), 6);
}

TEST_F(ErrorWindowTest, OkWritesTheEditedTextsBack)
{
    CFehlerFenster record;
    record.SetTimeText("15.12.2026 05:36:11");
    record.SetDescription("alt");
    CString shownTime;
    ErrorWindowWatcher watcher([&](CFehlerFenster_Dialog& dialog, int) {
        shownTime = TextOf(dialog, CFehlerFenster_Dialog::IDC_ZEIT);
        // The line break is written as "\r\n" and has to come back from the field in the same
        // form.
        SetWindowTextOf(dialog.GetDlgItem(CFehlerFenster_Dialog::IDC_BESCHREIBUNG), "neu\r\nzweite Zeile");
        Click(dialog, CFehlerFenster_Dialog::IDC_OK);
        return true;
    });
    EXPECT_TRUE(EditErrorRecord(&record));
    EXPECT_EQ(shownTime, "15.12.2026 05:36:11");
    EXPECT_EQ(record.GetDescription(), "neu\r\nzweite Zeile");
}

TEST_F(ErrorWindowTest, OpensAtItsLayoutSizeAndKeepsItsHeight)
{
    CFehlerFenster_Dialog::SetTimerPeriod(1000);
    QSize opening;
    QSize dragged;
    ErrorWindowWatcher watcher([&](CFehlerFenster_Dialog& dialog, int polls) {
        if (polls < 5)
            return false;
        opening = dialog.size();
        // Asks for a width that is too small and a height that is too large. The events are
        // processed before the size is read again, so that a correction still queued can take
        // effect: 100 by 300 becomes 236 by 110.
        dialog.resize(100, 300);
        QCoreApplication::processEvents();
        dragged = dialog.size();
        Click(dialog, CFehlerFenster_Dialog::IDC_ABBRECHEN);
        return true;
    });
    CFehlerFenster record;
    EditErrorRecord(&record);
    EXPECT_EQ(opening, QSize(500, 110));
    EXPECT_EQ(dragged, QSize(236, 110));
}

TEST(ErrorWindowRecordTest, TimeTextIsTodaysDateAndTime)
{
    CFehlerFenster seen;
    // The values are copied out of the record here because the checks run after the call has
    // returned.
    const ErrorWindowAnswerer previous = SetErrorWindowAnswerer([&](CFehlerFenster& record) {
        seen.SetTimeText(record.GetTimeText());
        seen.SetCountdown(record.GetCountdown());
        seen.SetAutoClose(record.GetAutoClose());
        return false;
    });
    EXPECT_EQ(ShowErrorWindow("", "Text", 1), 1);
    SetErrorWindowAnswerer(previous);
    // Checks only the shape, such as 15.12.2026 05:36:11, since the actual time differs on each
    // run.
    EXPECT_TRUE(QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$")
                    .match(seen.GetTimeText().q())
                    .hasMatch())
        << seen.GetTimeText().toStdString();
    EXPECT_EQ(seen.GetCountdown(), 5);
    // A 1 was passed, yet the record carries 0, because the first text is empty.
    EXPECT_EQ(seen.GetAutoClose(), 0);
}

} // namespace

TEST(ErrorWindowAnswererTest, WithMessageBoxesAnsweredTheErrorWindowIsAnsweredToo)
{
    ScriptedMessageBoxes boxes{IDCANCEL};
    CFehlerFenster record;
    record.SetDescription("Die Datei fehlt");
    record.SetCaption("Ordner");
    EXPECT_FALSE(EditErrorRecord(&record));
    EXPECT_EQ(ShowErrorWindow("Zweite Meldung", "Ordner", 0), 1);
    EXPECT_EQ(boxes.Texts(), QStringList({"Die Datei fehlt", "Zweite Meldung"}));
}
