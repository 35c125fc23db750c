/*
 * The tests send synthetic key, input method and focus events to edit fields and check what comes
 * back over three channels: signals, posted messages and callbacks. The recorder and the form both
 * append to the global g_log, so the order of its entries is the order of the reports. Signals
 * arrive while the key is handled, but messages wait in the event queue, so a test calls
 * DeliverPosted before it compares the log. Beeps and error windows go through replaceable hooks,
 * which small recorder objects take over for the length of a test.
 */
#include "platform/MessageBox.h"
#include "platform/RegisteredMessage.h"
#include "ui/CFehlerFenster_Dialog.h"
#include "ui/CMemoEdit.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/CSlot.h"
#include "ui/ISignalHandler.h"
#include "ui/MessageBeep.h"
#include "ui/NewValue.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QStringList>
#include <QTest>

namespace {

// Everything the field reports, in the order it arrives.
QStringList g_log;

// One handler serves four slots and tells the signals apart by the address of the slot that was
// called.
class SignalRecorder : public ISignalHandler
{
public:
    void OnSignal(CSlot* slot, CSignalParameter* parameter) override
    {
        if (slot == &change) {
            // The cast is unchecked. It relies on the change signal passing a NewValue<CString>,
            // which is why it stands inside the branch for that slot.
            auto* value = static_cast<NewValue<CString>*>(parameter);
            g_log << QString("signal %1>%2").arg(value->m_Previous.q(), value->m_NewValue.q());
        } else if (slot == &returnKey) {
            g_log << "return";
        } else if (slot == &ctrlReturn) {
            g_log << "ctrl+return";
        } else if (slot == &arrowDown) {
            g_log << "down";
        }
    }
    // The slots are members and the handler is this object, so the recorder has to stay at its
    // address while it is connected.
    void ConnectTo(CNotifyChangeEdit& edit)
    {
        CSlot::Connect(&change, this, edit.GetChangeSignal());
        CSlot::Connect(&returnKey, this, edit.GetReturnSignal());
        CSlot::Connect(&ctrlReturn, this, edit.GetCtrlReturnSignal());
        CSlot::Connect(&arrowDown, this, edit.GetArrowDownSignal());
    }
    CSlot change;
    CSlot returnKey;
    CSlot ctrlReturn;
    CSlot arrowDown;
};

// The form the field stands on: logs the registered messages it receives.
class Form : public QWidget
{
public:
    // Both reports come as WM_COMMAND and differ in the command number. A message event counts as
    // handled even if neither number matches; other events take the normal QWidget path.
    bool event(QEvent* event) override
    {
        if (auto* message = dynamic_cast<CMessageEvent*>(event)) {
            if (message->Message() == WM_COMMAND && message->Command() == CNotifyChangeEdit::ChangedMessage())
                g_log << "message";
            if (message->Message() == WM_COMMAND && message->Command() == CNotifyChangeEdit::PlusKeyMessage())
                g_log << "plus message";
            return true;
        }
        return QWidget::event(event);
    }
};

// Takes over the beep hook on construction and puts the previous listener back on destruction. The
// installed lambda captures this, so the object must not be copied or moved while it is active.
class BeepListener
{
public:
    BeepListener()
    {
        m_previous = SetMessageBeepListener([this](UINT type) { beeps.push_back(type); });
    }
    ~BeepListener() { SetMessageBeepListener(m_previous); }
    std::vector<UINT> beeps;

private:
    std::function<void(UINT)> m_previous;
};

class ErrorWindowRecorder
{
public:
    // Answers the error window from code and notes what it would have shown. The texts are copied
    // out of the record, so the entries stay valid after the call.
    ErrorWindowRecorder()
    {
        m_previous = SetErrorWindowAnswerer([this](CFehlerFenster& record) {
            shown.push_back({record.GetDescription().q(), record.GetCaption().q(), record.GetAutoClose()});
            return true;
        });
    }
    ~ErrorWindowRecorder() { SetErrorWindowAnswerer(m_previous); }
    struct Shown
    {
        QString description;
        QString caption;
        int autoClose;
    };
    std::vector<Shown> shown;

private:
    ErrorWindowAnswerer m_previous;
};

class NotifyChangeEditTest : public ::testing::Test
{
protected:
    // The log is a global that outlives the fixture, so it is emptied first. The field sits 80
    // pixels down in a form placed at y 200, which leaves room above it for the info tip.
    void SetUp() override
    {
        g_log.clear();
        form.resize(300, 200);
        // The form is the Qt parent and deletes the field, so the fixture keeps a plain pointer.
        edit = new CNotifyChangeEdit(&form);
        edit->setGeometry(10, 80, 200, 22);
        recorder.ConnectTo(*edit);
        form.move(100, 200);
        form.show();
        form.activateWindow();
        // Focus events reach a widget only in an active window. If activation fails, this
        // assertion also keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // Delivers what the field posted.
    void DeliverPosted() { QCoreApplication::sendPostedEvents(&form); }

    Form form;
    CNotifyChangeEdit* edit = nullptr;
    // Declared after form and so destroyed before it: the slots go while the field still exists.
    SignalRecorder recorder;
};

// The callback delivers the posted events itself before it logs. A message posted after the
// callback would therefore give "signal", "callback", "message" instead of the expected order.
TEST_F(NotifyChangeEditTest, TypedChangeSignalsThenPostsThenCallsBack)
{
    edit->SetChangeCallback([this](const CString& previous, const CString& text) {
        // What the field posted before the callback is already waiting.
        DeliverPosted();
        g_log << QString("callback %1>%2").arg(previous.q(), text.q());
    });
    QTest::keyClick(edit, Qt::Key_A);
    // Delivers once more, so that a second message posted after the callback would show up in the
    // log.
    DeliverPosted();
    EXPECT_EQ(g_log, QStringList({"signal >a", "message", "callback >a"}));
    EXPECT_EQ(edit->GetWindowText(), "a");
}

// The commit string holds two characters and is reported as two changes: first from empty to "ä",
// then from "ä" to "äß". Both messages come last in the log because nothing is delivered between
// the characters. The event goes to the inner line edit, not to the field around it.
TEST_F(NotifyChangeEditTest, TextFromAnInputMethodIsReportedAsTyped)
{
    QInputMethodEvent input;
    input.setCommitString("äß");
    QApplication::sendEvent(edit->LineEdit(), &input);
    DeliverPosted();
    EXPECT_EQ(edit->GetWindowText(), "äß");
    EXPECT_EQ(g_log, QStringList({"signal >ä", "signal ä>äß", "message", "message"}));
}

// The first call changes the text from empty to "Rechnung" and gives one signal; the second finds
// the same text and gives none. Posted events are still delivered, so that an unwanted message
// could not go unnoticed.
TEST_F(NotifyChangeEditTest, SetTextSignalsOnlyAndOnlyForADifferentText)
{
    int callbacks = 0;
    edit->SetChangeCallback([&](const CString&, const CString&) { ++callbacks; });
    edit->SetText("Rechnung");
    edit->SetText("Rechnung");
    DeliverPosted();
    EXPECT_EQ(g_log, QStringList({"signal >Rechnung"}));
    EXPECT_EQ(callbacks, 0);
}

// With a limit of 3 the fourth key first makes the text "abcd", which is then cut back to "abc".
// The cut is a change of its own, so the last signal names "abcd" as the previous text. It costs
// one beep and one error window.
TEST_F(NotifyChangeEditTest, TextOverTheMaximumLengthIsCutBeepsAndIsReported)
{
    ErrorWindowRecorder errors;
    BeepListener beeps;
    edit->SetMaxLength(3);
    QTest::keyClicks(edit, "abcd");
    EXPECT_EQ(edit->GetWindowText(), "abc");
    EXPECT_EQ(beeps.beeps, std::vector<UINT>({MB_OK}));
    ASSERT_EQ(errors.shown.size(), 1u);
    EXPECT_EQ(errors.shown[0].description, "Eingabe mit maximal 3 Zeichen");
    EXPECT_EQ(errors.shown[0].caption, "");
    EXPECT_EQ(errors.shown[0].autoClose, 1);
    EXPECT_EQ(g_log.last(), "signal abcd>abc");
}

// The 70000 characters lie well above the 32767 that a QLineEdit takes by default, so the test
// also fails if that limit stays in force. One more typed character must give 70001.
TEST_F(NotifyChangeEditTest, NegativeMaximumLengthMeansNoLimit)
{
    ErrorWindowRecorder errors;
    edit->SetMaxLength(-1);
    edit->SetWindowText(QString(70000, 'x'));
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Y);
    EXPECT_EQ(edit->GetWindowTextLength(), 70001);
    EXPECT_TRUE(errors.shown.empty());
}

// The same key is pressed in three situations: on the keypad without a callback, on the keypad
// with one, and on the main keyboard. The keypad modifier is what tells the two plus keys apart.
TEST_F(NotifyChangeEditTest, KeypadPlusIsReportedAndTakenByItsCallback)
{
    edit->SetReportPlusKey(1);
    QTest::keyClick(edit, Qt::Key_Plus, Qt::KeypadModifier);
    DeliverPosted();
    EXPECT_EQ(edit->GetWindowText(), "+") << "without a callback the plus is typed";
    // Looks for the one entry, because typing the plus also logs a text change.
    EXPECT_TRUE(g_log.contains("plus message"));

    g_log.clear();
    QStringList received;
    edit->SetKeypadPlusCallback([&](const CString& text) { received << text.q(); });
    QTest::keyClick(edit, Qt::Key_Plus, Qt::KeypadModifier);
    DeliverPosted();
    EXPECT_EQ(edit->GetWindowText(), "+");
    EXPECT_EQ(received, QStringList({"+"}));
    // The whole log is compared here. The callback took the key, so the text stayed "+" and there
    // is no change signal, while the message is still posted.
    EXPECT_EQ(g_log, QStringList({"plus message"}));

    g_log.clear();
    QTest::keyClick(edit, Qt::Key_Plus);
    DeliverPosted();
    EXPECT_EQ(edit->GetWindowText(), "++") << "the plus of the main keyboard is an ordinary character";
    EXPECT_EQ(received.size(), 1);
    EXPECT_FALSE(g_log.contains("plus message"));
}

// The return signal and the return callback follow different rules: an auto-repeated Enter still
// gives the signal but no longer reaches the callback. Enter with Ctrl gives its own signal in
// place of the plain one.
TEST_F(NotifyChangeEditTest, OnlyAFirstPressOfTheMainEnterKeyGoesToTheReturnCallback)
{
    QStringList received;
    edit->SetText("abc");
    // SetText has just logged a change signal, which must not count among the key reports.
    g_log.clear();
    edit->SetReturnCallback([&](const CString& text) { received << text.q(); });

    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(received, QStringList({"abc"}));

    // The last argument marks the press as auto-repeated, which QTest::keyClick cannot do, so the
    // event is built by hand.
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
    QApplication::sendEvent(edit, &repeated);
    EXPECT_EQ(received.size(), 1) << "an auto-repeated Enter is processed normally";

    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(g_log, QStringList({"return", "return", "ctrl+return", "down"}));
    EXPECT_EQ(edit->GetWindowText(), "abc");
}

// GetBackColor and the palette of the inner line edit are checked apart because they hold
// different shades. 0xF0F0FF has its red in the lowest byte and means 255, 240, 240, while the
// painted base colour is 255, 220, 220.
TEST_F(NotifyChangeEditTest, EmptyRequiredFieldShowsItsTipOnFocusUntilTyped)
{
    // A widget that already has the focus gets no new focus event, so the focus is taken away
    // first to make the later setFocus count.
    edit->clearFocus();
    edit->SetRequired(1);
    EXPECT_TRUE(edit->IsInvalid());
    EXPECT_EQ(edit->GetBackColor(), 0xF0F0FFu);
    EXPECT_EQ(edit->LineEdit()->palette().color(QPalette::Base), QColor(0xFF, 0xDC, 0xDC));

    edit->setFocus();
    ASSERT_TRUE(edit->GetInfoTip().Window());
    EXPECT_EQ(edit->GetInfoTip().GetText(), "Eingabe erforderlich");
    EXPECT_TRUE(edit->GetInfoTip().Window()->isVisible());

    QTest::keyClick(edit, Qt::Key_X);
    // Typing removes the tip's window, but the tip object itself can still be asked.
    EXPECT_EQ(edit->GetInfoTip().Window(), nullptr);
    EXPECT_FALSE(edit->IsInvalid());
    EXPECT_NE(edit->LineEdit()->palette().color(QPalette::Base), QColor(0xFF, 0xDC, 0xDC));
}

// One pixel row stays free between tip and field. QRect::bottom() is the last row inside the
// rectangle, so for a field starting at y 280 the tip ends at 278 and row 279 is the gap.
TEST_F(NotifyChangeEditTest, InfoTipStandsAboveTheFieldOrBelowItAtTheScreenTop)
{
    edit->ShowInfoTip("Hinweis");
    QWidget* tip = edit->GetInfoTip().Window();
    ASSERT_TRUE(tip);
    const QPoint fieldTop = edit->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(tip->geometry().bottom() + 1, fieldTop.y() - 1);
    EXPECT_EQ(tip->geometry().left(), fieldTop.x());

    // An empty text closes the tip, so the window pointer fetched above must not be used any more.
    edit->ShowInfoTip("");
    EXPECT_EQ(edit->GetInfoTip().Window(), nullptr);

    // Moves form and field to the top edge so that no room is left above. The events are processed
    // before the position is read, so that the move has taken effect.
    form.move(form.pos().x(), 0);
    edit->move(10, 0);
    QCoreApplication::processEvents();
    edit->ShowInfoTip("Hinweis");
    tip = edit->GetInfoTip().Window();
    ASSERT_TRUE(tip);
    const QPoint top = edit->mapToGlobal(QPoint(0, 0));
    // For a field 22 pixels high at y 0, rows 0 to 21 belong to the field, row 22 is the gap and
    // the tip starts at 23.
    EXPECT_EQ(tip->geometry().top(), top.y() + edit->height() + 1);
}

TEST_F(NotifyChangeEditTest, RefusedCharacterOnlyBeeps)
{
    class DigitsOnly : public CEditCharFilter
    {
    public:
        bool AcceptChar(UINT character, UINT, UINT) override { return character >= '0' && character <= '9'; }
    } filter;
    BeepListener beeps;
    edit->SetCharFilter(&filter);
    QTest::keyClicks(edit, "4x2");
    EXPECT_EQ(edit->GetWindowText(), "42");
    EXPECT_EQ(beeps.beeps, std::vector<UINT>({MB_OK}));
    // The filter is a local object and the field outlives it until the fixture is destroyed, so
    // the field must let go of it here.
    edit->SetCharFilter(nullptr);
}

// The line break ends a line rather than separating two, so the last line has one as well.
TEST(MemoEditTest, TextLinesEndEachWithALineBreak)
{
    CMemoEdit memo;
    CStringArray lines;
    lines.Add("a");
    lines.Add("b");
    memo.SetTextLines(lines);
    EXPECT_EQ(memo.GetWindowText(), "a\r\nb\r\n");
    EXPECT_TRUE(memo.IsMultiLine());
}

// The text and the window title are one value: a change made through either is seen through the
// other, and through the "text" property too.
TEST(NotifyChangeEditWindowTextTest, WindowTextIsTheWidgetsTitleBothWays)
{
    CNotifyChangeEdit edit;
    edit.SetWindowText("Betreff");
    EXPECT_EQ(edit.windowTitle(), "Betreff");
    edit.setWindowTitle("Neu");
    EXPECT_EQ(edit.GetWindowText(), "Neu");
    EXPECT_EQ(edit.property("text").toString(), "Neu");
}

// Names are compared without regard to case. The numbers start at QEvent::User or above, which
// keeps them out of the range of Qt's own event types.
TEST(RegisteredMessageTest, OneNameGivesOneNumberForTheWholeRun)
{
    const UINT first = RegisterWindowMessage("TORANSELECTNEXT");
    EXPECT_EQ(RegisterWindowMessage("TORANSELECTNEXT"), first);
    EXPECT_EQ(RegisterWindowMessage("toranselectnext"), first);
    EXPECT_NE(RegisterWindowMessage("TORANSELECTPREV"), first);
    EXPECT_GE(first, static_cast<UINT>(QEvent::User));
}

} // namespace
