/*
 * Checks that message boxes can be answered by a script. While a ScriptedMessageBoxes object
 * lives, the calls that show a box return its answers in turn, then the default button of the box,
 * and the object records what was asked. Such objects nest, the inner one answering until it ends,
 * and boxes shown from another thread reach it as well.
 */
#include "platform/MessageBox.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <QThread>
#include <gtest/gtest.h>

TEST(MessageBoxTest, ScriptedAnswersAreReturnedInOrderAndEveryTextIsRecorded)
{
    ScriptedMessageBoxes boxes{IDNO, IDCANCEL};
    EXPECT_EQ(AfxMessageBox("Datei überschreiben?", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(ShowMessageBox("Speichern?", "Velk", MB_YESNOCANCEL), IDCANCEL);
    // Nothing scripted any more: the box's default button answers.
    EXPECT_EQ(AfxMessageBox("Fertig."), IDOK);
    EXPECT_EQ(AfxMessageBox("Löschen?", MB_YESNO | MB_DEFBUTTON2), IDNO);

    const std::vector<MessageBoxRequest> shown = boxes.Shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].text, "Datei überschreiben?");
    // The call passed no caption, so the recorded one was filled in on the way.
    EXPECT_EQ(shown[0].caption, "Velk");
    EXPECT_EQ(shown[0].type, UINT(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(boxes.Texts(), QStringList({"Datei überschreiben?", "Speichern?", "Fertig.", "Löschen?"}));
}

TEST(MessageBoxTest, AnswererIsRestoredWhenTheScriptEnds)
{
    ScriptedMessageBoxes outer;
    {
        ScriptedMessageBoxes inner{IDRETRY};
        EXPECT_EQ(AfxMessageBox("innen", MB_RETRYCANCEL), IDRETRY);
    }
    AfxMessageBox("außen");
    EXPECT_EQ(outer.Texts(), QStringList({"außen"}));
}

TEST(MessageBoxTest, BoxesFromWorkerThreadsReachTheAnswerer)
{
    ScriptedMessageBoxes boxes{IDYES};
    int answer = 0;
    QThread* worker = QThread::create([&] { answer = AfxMessageBox("Vom Arbeitsthread", MB_YESNO); });
    worker->start();
    // The limit turns a blocked box into a failure instead of a hang. The answer is read only
    // after the thread has ended, so the two threads never touch it together.
    ASSERT_TRUE(worker->wait(5000));
    delete worker;
    EXPECT_EQ(answer, IDYES);
    EXPECT_EQ(boxes.Texts(), QStringList({"Vom Arbeitsthread"}));
}

TEST(MessageBoxTest, DefaultButtonFollowsTypeAndDefaultFlag)
{
    struct Case
    {
        UINT type;
        int expected;
    };
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
        {MB_YESNO | MB_DEFBUTTON3, IDNO},  // beyond the last button: the last one
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultMessageBoxButton(c.type), c.expected) << c.type;
}
