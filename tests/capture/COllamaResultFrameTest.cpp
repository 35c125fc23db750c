/*
 * Opens result windows beside a main window and checks what they show, copy and remember. A plain
 * answer goes into a read-only edit, a Markdown answer into a page file that the browser view
 * displays. The placement travels through the profile: SavePlacement prepares the values a new
 * window reads, and SavedRect shows what a closed window wrote. CloseAndDelete joins the two
 * halves, since the placement and the removal of the page file are checked after the window is
 * gone.
 */
#include "capture/COllamaResultFrame.h"

#include "files/CommandLine.h"
#include "options/AppProfile.h"
#include "platform/FileSystemLayer.h"
#include "preview/CAlternateBrowser.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

const char* const section = "COllamaResultFrame";

// The profile holds edges and not sizes: 50, 60, 550, 460 stands for a window of 500 by 400 at 50,
// 60.
void SavePlacement(int left, int top, int right, int bottom, int maximized)
{
    WriteProfileInt(section, "HasSaved", 1);
    WriteProfileInt(section, "Left", left);
    WriteProfileInt(section, "Top", top);
    WriteProfileInt(section, "Right", right);
    WriteProfileInt(section, "Bottom", bottom);
    WriteProfileInt(section, "Maximized", maximized);
}

// Takes the size as the plain difference of the edges, because QRect's own right() and bottom()
// lie one less than left plus width and top plus height. Missing values read as -1 and give an
// empty rectangle.
QRect SavedRect()
{
    const int left = static_cast<int>(GetProfileInt(section, "Left", -1));
    const int top = static_cast<int>(GetProfileInt(section, "Top", -1));
    return QRect(left, top, static_cast<int>(GetProfileInt(section, "Right", -1)) - left,
                 static_cast<int>(GetProfileInt(section, "Bottom", -1)) - top);
}

// Closes the window as the user does and lets it be deleted.
void CloseAndDelete(QPointer<COllamaResultFrame>& frame)
{
    // The deletion is only posted, and the test does not return to an event loop that would carry
    // it out, so the pending delete events are sent by hand. The QPointer then turns null by
    // itself.
    frame->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(frame.isNull());
}

class COllamaResultFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The switch has to be in place before the remembered availability is dropped, so that the
        // next check is made with it.
        SetCommandLineText("/NOWEBVIEWER");
        ForgetWebViewAvailability();
        // Clearing this flag keeps a window from taking over the placement saved by an earlier
        // test.
        WriteProfileInt(section, "HasSaved", 0);
        // A fixed geometry gives the centring test a known middle to compare with.
        m_main.setGeometry(40, 30, 700, 500);
        m_main.show();
    }

    QPointer<COllamaResultFrame> Open(const char* answer = "Antwort")
    {
        return OpenKiResultWindow("Ollama Analyse-Ergebnis (Vorlage - qwen3:8b)",
                                  CString(QString::fromUtf8(answer)));
    }

    QMainWindow m_main;
};

TEST_F(COllamaResultFrameTest, PlainAnswerIsShownAndCopiedWithCrLf)
{
    // The answer mixes LF and a lone CR as line ends; both become line breaks in the edit and CR
    // LF on the clipboard.
    QPointer<COllamaResultFrame> frame = Open("Zeile 1\nZeile 2\rZeile 3");
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(frame->windowTitle(), "Ollama Analyse-Ergebnis (Vorlage - qwen3:8b)");
    EXPECT_FALSE(frame->IsBrowserView());
    EXPECT_TRUE(frame->GetPageFile().IsEmpty());
    ASSERT_NE(frame->GetEdit(), nullptr);
    EXPECT_TRUE(frame->GetEdit()->isReadOnly());
    EXPECT_EQ(frame->GetEdit()->toPlainText(), "Zeile 1\nZeile 2\nZeile 3");
    EXPECT_EQ(frame->GetEdit()->palette().color(QPalette::Base), QColor(Qt::white));

    QTest::mouseClick(frame->findChild<QPushButton*>(QString(), Qt::FindDirectChildrenOnly), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), "Zeile 1\r\nZeile 2\r\nZeile 3");
    CloseAndDelete(frame);
}

TEST_F(COllamaResultFrameTest, MarkdownAnswerIsAPageAndCopiesTheMarkdown)
{
    const char* answer = "# Rechnung\n- Betrag: **120 €**\n- Frist: 14 Tage";
    QPointer<COllamaResultFrame> frame = Open(answer);
    ASSERT_FALSE(frame.isNull());
    ASSERT_TRUE(frame->IsBrowserView());
    // Copied while the window exists, because the path is needed after its deletion to see that
    // the page is gone.
    const QString page = frame->GetPageFile().q();
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("<!DOCTYPE html>\n"));
    EXPECT_TRUE(bytes.contains(QString::fromUtf8("<li>Betrag: <strong>120 €</strong></li>").toUtf8()));
    EXPECT_TRUE(page.startsWith(FsPrivateTempFolder()));
    EXPECT_TRUE(page.endsWith(".html"));

    auto* text = frame->GetBrowser()->GetWindow()->findChild<QTextBrowser*>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->toPlainText().contains("Rechnung"));
    // The view keeps 10 pixels of margin on both sides and at the top; the other 48 of the height
    // are left for the button row.
    EXPECT_EQ(frame->GetBrowser()->GetWindow()->geometry(),
              QRect(10, 10, frame->width() - 20, frame->height() - 58));

    frame->CopyAnswer();
    // The clipboard gets the Markdown source and not the rendered text, here with its line feeds
    // unchanged.
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(answer));
    CloseAndDelete(frame);
    EXPECT_FALSE(QFile::exists(page));
}

TEST_F(COllamaResultFrameTest, TwoWindowsUseTwoPagesEachRemovedOnClose)
{
    QPointer<COllamaResultFrame> first = Open("**eins**");
    QPointer<COllamaResultFrame> second = Open("**zwei**");
    const QString firstPage = first->GetPageFile().q();
    const QString secondPage = second->GetPageFile().q();
    EXPECT_NE(firstPage, secondPage);
    ASSERT_TRUE(QFile::exists(firstPage));
    ASSERT_TRUE(QFile::exists(secondPage));
    // Closing one window must not take away the page that the other still shows.
    CloseAndDelete(first);
    EXPECT_FALSE(QFile::exists(firstPage));
    EXPECT_TRUE(QFile::exists(secondPage));
    CloseAndDelete(second);
    EXPECT_FALSE(QFile::exists(secondPage));
}

TEST_F(COllamaResultFrameTest, UnusableSavedPlacementOpensCentredWithTheDefaultSize)
{
    // The first two rectangles fail by size, 200 wide and 70 high; the third is large enough but
    // lies outside the screen.
    const struct
    {
        const char* what;
        QRect saved;
    } cases[] = {
        {"too narrow", QRect(100, 100, 200, 500)},
        {"too low", QRect(100, 100, 500, 170)},
        {"on a monitor no longer attached", QRect(9000, 9000, 600, 400)},
    };
    for (const auto& entry : cases) {
        SavePlacement(entry.saved.x(), entry.saved.y(), entry.saved.x() + entry.saved.width(),
                      entry.saved.y() + entry.saved.height(), 0);
        QPointer<COllamaResultFrame> frame = Open();
        ASSERT_FALSE(frame.isNull()) << entry.what;
        EXPECT_EQ(frame->size(), QSize(780, 540)) << entry.what;
        EXPECT_EQ(frame->geometry().center(), m_main.geometry().center()) << entry.what;
        // The geometry is noted before closing; the centred window must then have replaced the
        // unusable values with its own.
        const QRect own = frame->geometry();
        CloseAndDelete(frame);
        EXPECT_EQ(SavedRect(), own) << entry.what;
    }
}

TEST_F(COllamaResultFrameTest, UsableSavedPlacementIsTaken)
{
    SavePlacement(50, 60, 550, 460, 0);
    QPointer<COllamaResultFrame> frame = Open();
    EXPECT_EQ(frame->geometry(), QRect(50, 60, 500, 400));
    EXPECT_FALSE(frame->isMaximized());
    // Moved and resized before closing, so the saved rectangle can only match if it was written
    // again.
    frame->setGeometry(70, 80, 400, 300);
    CloseAndDelete(frame);
    EXPECT_EQ(SavedRect(), QRect(70, 80, 400, 300));
    EXPECT_EQ(GetProfileInt(section, "Maximized", -1), 0u);
}

TEST_F(COllamaResultFrameTest, MaximizedWindowReopensMaximizedWithItsNormalRectangle)
{
    SavePlacement(50, 60, 550, 460, 0);
    QPointer<COllamaResultFrame> frame = Open();
    frame->showMaximized();
    // The change of window state can arrive as events, so they are processed before the state is
    // checked.
    QCoreApplication::processEvents();
    ASSERT_TRUE(frame->isMaximized());
    CloseAndDelete(frame);
    EXPECT_EQ(GetProfileInt(section, "Maximized", -1), 1u);
    // The rectangle from before maximising is saved, not the size of the screen, so that
    // showNormal() below has something to return to.
    EXPECT_EQ(SavedRect(), QRect(50, 60, 500, 400));

    frame = Open();
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->isMaximized());
    frame->showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->geometry(), QRect(50, 60, 500, 400));
    CloseAndDelete(frame);
}

TEST_F(COllamaResultFrameTest, WindowMadeTooSmallLeavesTheSavedValues)
{
    SavePlacement(50, 60, 550, 460, 0);
    QPointer<COllamaResultFrame> frame = Open();
    // A width of 230 is too small to be saved, so closing has to leave the earlier rectangle
    // untouched instead of storing one that the next window would reject.
    frame->setGeometry(50, 60, 230, 400);
    CloseAndDelete(frame);
    EXPECT_EQ(SavedRect(), QRect(50, 60, 500, 400));
}

TEST_F(COllamaResultFrameTest, EscapeAndCloseButtonClose)
{
    QPointer<COllamaResultFrame> frame = Open();
    frame->activateWindow();
    QApplication::setActiveWindow(frame);
    frame->GetEdit()->setFocus();
    // The key goes to the edit, where the focus normally is, and must still close the window
    // around it.
    QTest::keyClick(frame->GetEdit(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull());

    frame = Open();
    // value(1) gives null if there is no second button, so the assertion fails instead of an index
    // running past the list.
    auto* close = qobject_cast<QPushButton*>(frame->findChildren<QPushButton*>().value(1));
    ASSERT_NE(close, nullptr);
    ASSERT_EQ(close->text(), QString::fromUtf8("Schließen"));
    QTest::mouseClick(close, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull());
}

TEST_F(COllamaResultFrameTest, ButtonsAndContentAtNarrowWidths)
{
    // At width 780 Close starts at 780 - 10 - 110 = 660 and Copy at 660 - 10 - 230 = 420. At 300
    // Copy would land at -60 and stops at the margin of 10; from 130 down both stand there. The
    // content is 20 narrower than the window but at least 40 wide, which applies at width 40.
    const struct
    {
        int width;
        int copyLeft;
        int closeLeft;
        QRect content;
    } cases[] = {
        {780, 420, 660, QRect(10, 10, 760, 482)}, {300, 10, 180, QRect(10, 10, 280, 482)},
        {130, 10, 10, QRect(10, 10, 110, 482)},   {120, 10, 10, QRect(10, 10, 100, 482)},
        {40, 10, 10, QRect(10, 10, 40, 482)},
    };
    QPointer<COllamaResultFrame> frame = Open();
    const QList<QPushButton*> buttons = frame->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 2);
    for (const auto& entry : cases) {
        frame->resize(entry.width, 540);
        // Called directly so that the positions are settled before the checks, whether or not the
        // resize event has been handled.
        frame->LayoutControls();
        EXPECT_EQ(buttons[0]->geometry(), QRect(entry.copyLeft, 502, 230, 28)) << entry.width;
        EXPECT_EQ(buttons[1]->geometry(), QRect(entry.closeLeft, 502, 110, 28)) << entry.width;
        EXPECT_EQ(frame->GetEdit()->geometry(), entry.content) << entry.width;
    }
    // The height less 58 would leave 2 pixels for the content, so the lower limit of 40 applies.
    frame->resize(300, 60);
    frame->LayoutControls();
    EXPECT_EQ(frame->GetEdit()->geometry(), QRect(10, 10, 280, 40));
    CloseAndDelete(frame);
}

} // namespace
