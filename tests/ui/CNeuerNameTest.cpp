// The dialog "Neuer Name": it shows the proposed name, Enter takes the typed one, Escape keeps the old,
// and it opens within the limits of its layout.

#include "ui/CNeuerName.h"
#include "ui/CNeuerName_Dialog.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/WindowFunctions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs the script on the first "Neuer Name" dialog that shows.
class WhenShown : public QObject
{
public:
    using Script = std::function<void(CNeuerName_Dialog& dialog)>;

    // Has to be created before CNeuerName::Edit is called, which returns only when the dialog is
    // closed. The event filter notes the dialog when it shows, and the timer, running in the
    // dialog's event loop, then starts the script.
    explicit WhenShown(Script script) : m_script(std::move(script))
    {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            if (!m_dialog || !m_dialog->isVisible())
                return;
            // Stopped before the script runs: a script that waits processes events, and the timer
            // would otherwise start it a second time.
            m_poll.stop();
            m_script(*m_dialog);
        });
        m_poll.start(2);
        qApp->installEventFilter(this);
    }
    ~WhenShown() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !m_dialog) {
            if (auto* dialog = dynamic_cast<CNeuerName_Dialog*>(watched))
                m_dialog = dialog;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Script m_script;
    QTimer m_poll;
    // Becomes null when the dialog is destroyed, so the timer never touches a dead one.
    QPointer<CNeuerName_Dialog> m_dialog;
};

CNotifyChangeEdit* NameEdit(CNeuerName_Dialog& dialog)
{
    return dynamic_cast<CNotifyChangeEdit*>(GetDlgItem(&dialog, CNeuerName_Dialog::IDC_NAME));
}

} // namespace

TEST(CNeuerNameTest, EnterTakesTheTypedNameAndEscapeKeepsTheOld)
{
    CNeuerName object;
    object.SetName("Angebot");
    CString shown;
    int editWidth = 0;
    QSize size;
    int minWidth = 0;
    int minHeight = 0;
    int maxHeight = 0;
    WhenShown typed([&](CNeuerName_Dialog& dialog) {
        CNotifyChangeEdit* edit = NameEdit(dialog);
        shown = edit->GetWindowText();
        // Gives the layout time to settle before the sizes are read.
        QTest::qWait(50);
        editWidth = edit->width();
        size = dialog.size();
        minWidth = dialog.GetLayout().GetMinWidth(&dialog);
        minHeight = dialog.GetLayout().GetMinHeight(&dialog);
        maxHeight = dialog.GetLayout().GetMaxHeight(&dialog);
        // Clears the proposed name, so that the typed text replaces it and is not added to it.
        edit->SetText(CString());
        QTest::keyClicks(edit, "Kunde.Nr");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_TRUE(CNeuerName::Edit(&object));
    EXPECT_EQ(shown, CString("Angebot"));
    EXPECT_EQ(object.GetName(), CString("Kunde.Nr"));
    EXPECT_GE(editWidth, 140);
    EXPECT_GE(size.width(), minWidth);
    EXPECT_LE(size.width(), 500);
    EXPECT_GE(size.height(), minHeight);
    // The larger of both limits applies: with a minimum of 120 and a maximum of 100, a height of
    // 120 is still accepted.
    EXPECT_LE(size.height(), std::max(minHeight, maxHeight));

    // The first watcher is still alive and may note this dialog as well, but its timer is stopped,
    // so only this script runs.
    WhenShown cancelled([&](CNeuerName_Dialog& dialog) {
        QTest::keyClicks(NameEdit(dialog), "xyz");
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(CNeuerName::Edit(&object));
    EXPECT_EQ(object.GetName(), CString("Kunde.Nr"));
}
