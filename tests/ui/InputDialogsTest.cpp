/*
 * Checks the small input dialogs for names, mail and passwords by working their real windows, and
 * the objects behind them by cloning and storing. Each Edit call blocks until its dialog closes,
 * so the test first builds a watcher whose timer runs a script inside the modal loop; the script
 * types, clicks and notes what it sees, and the checks follow once Edit has returned. Ok is
 * expected to carry the field texts into the object and Cancel to leave it unchanged. In the
 * new-password tests a recorder answers the error window, so that no second window waits for a
 * click.
 */
#include "files/PathFunctions.h"
#include "platform/CArchive.h"
#include "platform/CMemFile.h"
#include "ui/CEMailDialog.h"
#include "ui/CEMailDialog_Dialog.h"
#include "ui/CEingabe_Dateiname.h"
#include "ui/CEingabe_Dateiname_Dialog.h"
#include "ui/CEingabe_Ordnername.h"
#include "ui/CEingabe_Ordnername_Dialog.h"
#include "ui/CFehlerFenster_Dialog.h"
#include "ui/CNeues_Passwort.h"
#include "ui/CNeues_Passwort_Dialog.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/CPassworteingabe.h"
#include "ui/CPassworteingabe_Dialog.h"
#include "ui/CVerzeichnisPfad.h"
#include "ui/WindowFunctions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Runs the script on the dialog of that class once it shows, on every poll until the script answers
// true.
template <class Dialog> class WhileShown : public QObject
{
public:
    using Script = std::function<bool(Dialog& dialog)>;

    // Must be built before the Edit call it serves. The script then runs every 2 ms from the
    // dialog's own event loop until it answers true.
    explicit WhileShown(Script script) : m_script(std::move(script))
    {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            if (m_dialog && m_dialog->isVisible() && m_script(*m_dialog))
                m_poll.stop();
        });
        m_poll.start(2);
        qApp->installEventFilter(this);
    }
    ~WhileShown() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Holds on to the first dialog of the class and lets go when that dialog is destroyed,
        // since a QPointer turns null then. The same watcher can therefore catch a later dialog.
        if (event->type() == QEvent::Show && !m_dialog) {
            if (auto* dialog = dynamic_cast<Dialog*>(watched))
                m_dialog = dialog;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Script m_script;
    QTimer m_poll;
    QPointer<Dialog> m_dialog;
};

// Answers null when the control is of another class. The callers use the result directly, so the
// id must name a CNotifyChangeEdit.
CNotifyChangeEdit* EditOf(QWidget& dialog, int controlId)
{
    return dynamic_cast<CNotifyChangeEdit*>(GetDlgItem(&dialog, controlId));
}

// Types the text as the keyboard would, also letters outside ASCII.
void TypeText(QWidget* field, const QString& text)
{
    // The key code is unknown on purpose: the field takes the letter from the event's text, so "ü"
    // needs no key of its own. The loop goes by UTF-16 units, which fits the letters used here.
    for (QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(field, &release);
    }
}

// The cast is unchecked, so the id must belong to a push button. The click is handled before this
// returns, and a script can look at the result on its next line.
void Click(QWidget& dialog, int controlId)
{
    static_cast<QPushButton*>(GetDlgItem(&dialog, controlId))->click();
}

class ErrorWindowRecorder
{
public:
    ErrorWindowRecorder()
    {
        // The lambda holds a pointer to this recorder, so the destructor must put the previous
        // answerer back before the object is gone. Answering true stands for Ok.
        m_previous = SetErrorWindowAnswerer([this](CFehlerFenster& record) {
            descriptions << record.GetDescription().q();
            captions << record.GetCaption().q();
            autoClose.push_back(record.GetAutoClose());
            return true;
        });
    }
    ~ErrorWindowRecorder() { SetErrorWindowAnswerer(m_previous); }
    QStringList descriptions;
    QStringList captions;
    std::vector<int> autoClose;

private:
    ErrorWindowAnswerer m_previous;
};

TEST(InputDialogsTest, FolderNameFillsThePathFieldKeyByKey)
{
    CEingabe_Ordnername object;
    QStringList paths;
    bool pathReadOnly = false;
    WhileShown<CEingabe_Ordnername_Dialog> script([&](CEingabe_Ordnername_Dialog& dialog) {
        CNotifyChangeEdit* name = EditOf(dialog, CEingabe_Ordnername_Dialog::IDC_NAME);
        CNotifyChangeEdit* path = EditOf(dialog, CEingabe_Ordnername_Dialog::IDC_PATH);
        pathReadOnly = path->IsReadOnly();
        // Types one letter at a time and reads the path after each, which gives four entries.
        // Setting the whole text at once would not show that the path follows every key.
        for (QChar character : QString("Mü Ä")) {
            TypeText(name, QString(character));
            paths << path->GetWindowText().q();
        }
        Click(dialog, CEingabe_Ordnername_Dialog::IDC_OK);
        return true;
    });
    EXPECT_TRUE(CEingabe_Ordnername::Edit(&object));
    EXPECT_TRUE(pathReadOnly);
    // Each expected entry is the safe form of everything typed so far, so after two letters "Mü"
    // has become "Mue". The name itself keeps its umlauts; only the path is converted.
    const QStringList expected = {MakeSafeName("M").q(), MakeSafeName("Mü").q(), MakeSafeName("Mü ").q(),
                                  MakeSafeName("Mü Ä").q()};
    EXPECT_EQ(paths, expected);
    EXPECT_EQ(paths[1], "Mue") << "umlauts are spelled out";
    EXPECT_EQ(object.GetName(), "Mü Ä");
    EXPECT_EQ(object.GetPath(), MakeSafeName("Mü Ä"));
}

TEST(InputDialogsTest, CancelledFileNameLeavesTheObjectAlone)
{
    CEingabe_Dateiname object;
    object.SetName("Rechnung.pdf");
    CString shown;
    WhileShown<CEingabe_Dateiname_Dialog> script([&](CEingabe_Dateiname_Dialog& dialog) {
        CNotifyChangeEdit* name = EditOf(dialog, CEingabe_Dateiname_Dialog::IDC_NAME);
        shown = name->GetWindowText();
        // Changes the field before Cancel, so that an edit wrongly written back would show in the
        // object.
        QTest::keyClicks(name, "x");
        Click(dialog, CEingabe_Dateiname_Dialog::IDC_ABBRECHEN);
        return true;
    });
    EXPECT_FALSE(CEingabe_Dateiname::Edit(&object));
    EXPECT_EQ(shown, "Rechnung.pdf");
    EXPECT_EQ(object.GetName(), "Rechnung.pdf");

    // The first watcher is still alive and may catch this second dialog too, but its timer stopped
    // when its script answered true. Only the new script acts.
    WhileShown<CEingabe_Dateiname_Dialog> okScript([&](CEingabe_Dateiname_Dialog& dialog) {
        EditOf(dialog, CEingabe_Dateiname_Dialog::IDC_NAME)->SetText("Angebot.pdf");
        Click(dialog, CEingabe_Dateiname_Dialog::IDC_OK);
        return true;
    });
    EXPECT_TRUE(CEingabe_Dateiname::Edit(&object));
    EXPECT_EQ(object.GetName(), "Angebot.pdf");
}

TEST(InputDialogsTest, MailDialogOpensAtItsLayoutSize)
{
    CEMailDialog object;
    object.SetRecipient("a@example.org");
    QSize opening;
    int minWidth = 0;
    int minHeight = 0;
    int maxHeight = 0;
    WhileShown<CEMailDialog_Dialog> script([&](CEMailDialog_Dialog& dialog) {
        // The sizes are read before any text is set or a button pressed, so they show the dialog
        // as it opened.
        opening = dialog.size();
        minWidth = dialog.GetLayout().GetMinWidth(&dialog);
        minHeight = dialog.GetLayout().GetMinHeight(&dialog);
        maxHeight = dialog.GetLayout().GetMaxHeight(&dialog);
        EditOf(dialog, CEMailDialog_Dialog::IDC_TEXT)->SetText("Zeile 1\r\nZeile 2");
        Click(dialog, CEMailDialog_Dialog::IDC_OK);
        return true;
    });
    EXPECT_TRUE(CEMailDialog::Edit(&object));
    // The opening height of 300 is the mean of the minimum 120 and the maximum 480.
    EXPECT_EQ(opening, QSize(500, 300));
    EXPECT_EQ(minWidth, 356);
    EXPECT_EQ(minHeight, 120);
    EXPECT_EQ(maxHeight, 480);
    EXPECT_EQ(object.GetRecipient(), "a@example.org");
    EXPECT_EQ(object.GetText(), "Zeile 1\r\nZeile 2");
}

TEST(ParameterObjectsTest, CloneCopiesTheTexts)
{
    CEMailDialog mail;
    mail.SetRecipient("an@example.org");
    mail.SetSubject("Rechnung");
    mail.SetText("Guten Tag");
    // The caller owns the clone, hence the unique_ptr.
    std::unique_ptr<CEMailDialog> copy(mail.Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetRecipient(), "an@example.org");
    EXPECT_EQ(copy->GetSubject(), "Rechnung");
    EXPECT_EQ(copy->GetText(), "Guten Tag");

    CVerzeichnisPfad path;
    path.SetFirstText("eins");
    path.SetNumber(7);
    path.SetSecondText("zwei");
    path.SetLink(42);
    std::unique_ptr<CVerzeichnisPfad> pathCopy(path.Clone());
    EXPECT_EQ(pathCopy->GetFirstText(), "eins");
    EXPECT_EQ(pathCopy->GetNumber(), 7);
    EXPECT_EQ(pathCopy->GetSecondText(), "zwei");
    // The source holds 42, but the copy starts with 0 while the two texts and the number come
    // across.
    EXPECT_EQ(pathCopy->GetLink(), 0) << "the link is not stored";
}

TEST(ParameterObjectsTest, UnknownStoredSchemaReadsNothingFurther)
{
    CMemFile file;
    {
        // The inner block destroys the storing archive, which flushes what it has buffered.
        // Without that the file could still be empty when it is read.
        CArchive store(&file, CArchive::store);
        // Writes 2 as the schema, followed by a text that would end up in the object if reading
        // went on.
        store << 2 << CString("fremd");
    }
    // Writing left the position at the end, so reading has to start over from the front.
    file.SeekToBegin();
    CEingabe_Ordnername object;
    object.SetName("Archiv");
    object.SetPath("Archiv");
    CArchive load(&file, CArchive::load);
    object.Serialize(load);
    // Both texts still hold what was set before loading, and "fremd" has reached neither of them.
    EXPECT_EQ(object.GetName(), "Archiv");
    EXPECT_EQ(object.GetPath(), "Archiv");
}

TEST(ParameterObjectsTest, PasswordsAreNeverStored)
{
    CNeues_Passwort password;
    password.SetPassword("geheim");
    password.SetRepetition("geheim");
    CPassworteingabe prompt;
    prompt.SetPassword("geheim");
    CMemFile file;
    {
        // The archive has to be closed before the length is read; bytes still in its buffer would
        // make the check for 0 pass wrongly.
        CArchive store(&file, CArchive::store);
        password.Serialize(store);
        prompt.Serialize(store);
    }
    // Not even a schema number is written, so the file stays at length 0.
    EXPECT_EQ(file.GetLength(), 0u);
}

class NewPasswordTest : public ::testing::Test
{
protected:
    // As a fixture member it is in place before the test body runs and is removed after it, also
    // when a check fails.
    ErrorWindowRecorder errors;
};

TEST_F(NewPasswordTest, DifferentTextsKeepTheDialogOpen)
{
    CNeues_Passwort object;
    bool stayedOpen = false;
    bool masked = false;
    int step = 0;
    WhileShown<CNeues_Passwort_Dialog> script([&](CNeues_Passwort_Dialog& dialog) {
        CNotifyChangeEdit* password = EditOf(dialog, CNeues_Passwort_Dialog::IDC_PASSWORT);
        CNotifyChangeEdit* repetition = EditOf(dialog, CNeues_Passwort_Dialog::IDC_WIEDERHOLUNG);
        // The script runs twice: the first poll enters different texts and answers false, the next
        // one corrects them.
        if (step++ == 0) {
            masked = password->LineEdit()->echoMode() == QLineEdit::Password &&
                     repetition->LineEdit()->echoMode() == QLineEdit::Password;
            QTest::keyClicks(password, "geheim1");
            QTest::keyClicks(repetition, "geheim2");
            Click(dialog, IDOK);
            // The mismatch message is answered by the recorder at once, so the click returns and
            // the dialog can be checked right here.
            stayedOpen = dialog.isVisible();
            return false;
        }
        // Backspace removes the "2" of "geheim2" and the typed "1" makes it "geheim1", equal to
        // the password. This relies on the cursor still standing at the end.
        QTest::keyClick(repetition, Qt::Key_Backspace);
        QTest::keyClicks(repetition, "1");
        Click(dialog, IDOK);
        return true;
    });
    EXPECT_TRUE(object.Edit(nullptr));
    EXPECT_TRUE(masked);
    EXPECT_TRUE(stayedOpen);
    // Exactly one message is expected, so the second and matching Ok must not report anything.
    EXPECT_EQ(errors.descriptions, QStringList({"Paßwort und Paßwortwiederholung stimmen nicht überein"}));
    EXPECT_EQ(errors.captions, QStringList({""}));
    EXPECT_EQ(errors.autoClose, std::vector<int>({0}));
    EXPECT_EQ(object.GetPassword(), "geheim1");
    EXPECT_EQ(object.GetRepetition(), "geheim1");
}

TEST_F(NewPasswordTest, TwoEmptyTextsAreEqual)
{
    CNeues_Passwort object;
    // Presses Ok without typing. Two empty texts match, so the dialog closes with Ok and an empty
    // password is accepted.
    WhileShown<CNeues_Passwort_Dialog> script([&](CNeues_Passwort_Dialog& dialog) {
        Click(dialog, IDOK);
        return true;
    });
    EXPECT_TRUE(object.Edit(nullptr));
    EXPECT_TRUE(errors.descriptions.isEmpty());
    EXPECT_EQ(object.GetPassword(), "");
    EXPECT_EQ(object.GetRepetition(), "");
}

TEST(PasswordPromptTest, PromptIsTheTitleAndOkTakesThePassword)
{
    CPassworteingabe object;
    object.SetPrompt("Passwort für Archiv");
    QString title;
    WhileShown<CPassworteingabe_Dialog> script([&](CPassworteingabe_Dialog& dialog) {
        title = dialog.windowTitle();
        QTest::keyClicks(EditOf(dialog, CPassworteingabe_Dialog::IDC_PASSWORT), "abc");
        Click(dialog, IDOK);
        return true;
    });
    EXPECT_TRUE(object.Edit(nullptr));
    EXPECT_EQ(title, "Passwort für Archiv");
    EXPECT_EQ(object.GetPassword(), "abc");

    // Types into the field and cancels; the object must keep "abc" from the first round.
    WhileShown<CPassworteingabe_Dialog> cancel([&](CPassworteingabe_Dialog& dialog) {
        QTest::keyClicks(EditOf(dialog, CPassworteingabe_Dialog::IDC_PASSWORT), "x");
        Click(dialog, IDCANCEL);
        return true;
    });
    EXPECT_FALSE(object.Edit(nullptr));
    EXPECT_EQ(object.GetPassword(), "abc");
}

} // namespace
