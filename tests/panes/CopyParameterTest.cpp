/*
 * Takes the copy settings through their three routes: a load and save round trip over the profile
 * section, the modal dialog, and the search pane's command that opens this dialog. Before each
 * test the fixture puts a marker into both stored keys, so a test can tell an untouched key from a
 * written one. A modal dialog holds up its caller until it is answered, so the tests schedule the
 * answer first and then make the call that opens it.
 */
#include "files/ProgramFolder.h"
#include "options/AppProfile.h"
#include "panes/CCopyParameter.h"
#include "panes/CCopyParameter_Dialog.h"
#include "panes/CSuchListctrl.h"
#include "panes/CSuchfenster.h"
#include "tests/panes/PaneProjectFixture.h"
#include "ui/CCheckBox.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/WindowFunctions.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

const char* const kSection = "CCopyParameter";
const char* const kUnset = "<unset>";

// Works the modal dialog once it is laid out: the client width it opened with is recorded, then the
// action answers it.
void WhenDialogOpens(std::function<void(CCopyParameter_Dialog*)> action, int* clientWidth = nullptr)
{
    // The timer fires inside the dialog's own event loop, so this helper has to be called before
    // the blocking call that opens the dialog.
    auto* timer = new QTimer;
    timer->setInterval(10);
    // The lambda is not mutable and could not change a plain captured counter, hence the shared
    // pointer.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, action, clientWidth, tries] {
        CCopyParameter_Dialog* dialog = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* shown = dynamic_cast<CCopyParameter_Dialog*>(widget); shown && shown->isVisible())
                dialog = shown;
        }
        if (!dialog)
            return;
        // The opening relayout replaces the provisional size.
        if (dialog->width() != 500 && ++*tries < 50)
            return;
        // Reached at width 500 or on the 50th poll that sees the dialog. A wrong width thus ends
        // in the caller's comparison and not in an endless wait.
        if (clientWidth)
            *clientWidth = dialog->width();
        // Stopped before the action, so that events processed during the action cannot start it a
        // second time. Deletion is deferred because the timer is still emitting the signal that
        // runs this lambda.
        timer->stop();
        timer->deleteLater();
        action(dialog);
    });
    timer->start();
}

void Click(QWidget* dialog, int id)
{
    auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(dialog, id));
    // A failed ASSERT leaves only this helper; the calling lambda goes on with its next statement.
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

class CopyParameter : public testing::Test
{
protected:
    void SetUp() override
    {
        WriteProfileString(kSection, "Verzeichnis", kUnset);
        WriteProfileString(kSection, "CopyRelatedDocumentsCompletely", kUnset);
    }
    static QString Stored(const char* key) { return GetProfileString(kSection, key).q(); }
};

TEST_F(CopyParameter, LoadExpandsBothPlaceholdersAndSaveKeepsTheExpandedForm)
{
    const QString program = GetProgramFolder().q();
    struct Case
    {
        // The quotes belong to the placeholder. With program folder P, the third case turns into
        // Pa;Pb: each placeholder is replaced where it stands, and no separator is added.
        const char* stored;
        QString loaded;
    } cases[] = {
        {"\" + pp + \"Kopien", program + "Kopien"},
        {"\"+TARGETDIR+\"Ziel", program + "Ziel"},
        {"\" + pp + \"a;\"+TARGETDIR+\"b", program + "a;" + program + "b"},
        // Without the quotes it is no placeholder.
        {" + pp + Kopien", " + pp + Kopien"},
        {"/srv/kopien", "/srv/kopien"},
    };
    for (const Case& test : cases) {
        WriteProfileString(kSection, "Verzeichnis", test.stored);
        CCopyParameter parameter;
        parameter.Load();
        EXPECT_EQ(parameter.GetDirectory().q(), test.loaded) << test.stored;
        // Saving does not restore the placeholder, so the profile is tied to the current program
        // folder from here on.
        parameter.Save();
        EXPECT_EQ(Stored("Verzeichnis"), test.loaded) << test.stored;
    }
}

TEST_F(CopyParameter, FlagIsSetUnlessStoredExactlyN)
{
    struct Case
    {
        const char* stored;
        int expected;
        // Saving normalises the text: "nein" loads as 1 and comes back as "Y".
        const char* saved;
    } cases[] = {{"N", 0, "N"}, {"Y", 1, "Y"}, {"", 1, "Y"}, {"n", 1, "Y"}, {"nein", 1, "Y"}};
    for (const Case& test : cases) {
        WriteProfileString(kSection, "CopyRelatedDocumentsCompletely", test.stored);
        CCopyParameter parameter;
        parameter.Load();
        EXPECT_EQ(parameter.GetCopyRelated(), test.expected) << test.stored;
        parameter.Save();
        EXPECT_EQ(Stored("CopyRelatedDocumentsCompletely"), test.saved) << test.stored;
    }
    // Missing keys give the defaults.
    CCopyParameter fresh;
    // Load has not run on this object. Its flag is 0 although the profile still holds "Y" from the
    // last case.
    EXPECT_EQ(fresh.GetCopyRelated(), 0);
    EXPECT_TRUE(fresh.GetDirectory().IsEmpty());
    CCopyParameter* clone = fresh.Clone();
    EXPECT_EQ(clone->GetCopyRelated(), 0);
    // The caller owns the clone.
    delete clone;
}

TEST_F(CopyParameter, DialogOkTakesItsValuesCancelKeepsThem)
{
    CCopyParameter parameter;
    parameter.SetDirectory(CDirectory("/tmp/alt"));
    int width = 0;
    WhenDialogOpens(
        [](CCopyParameter_Dialog* dialog) {
            auto* edit =
                dynamic_cast<CNotifyChangeEdit*>(GetDlgItem(dialog, CCopyParameter_Dialog::IDC_VERZEICHNIS));
            EXPECT_EQ(edit->GetWindowText().q(), "/tmp/alt");
            edit->SetText("/tmp/neu");
            // The flag starts at 0, so a single click has to give 1 after OK.
            Click(dialog, CCopyParameter_Dialog::IDC_COPY_RELATED);
            Click(dialog, CCopyParameter_Dialog::IDC_OK);
        },
        &width);
    EXPECT_TRUE(ShowCopyParameterDialog(&parameter));
    EXPECT_EQ(width, 500);
    EXPECT_EQ(parameter.GetDirectory().q(), "/tmp/neu");
    EXPECT_EQ(parameter.GetCopyRelated(), 1);

    WhenDialogOpens([](CCopyParameter_Dialog* dialog) {
        auto* edit =
            dynamic_cast<CNotifyChangeEdit*>(GetDlgItem(dialog, CCopyParameter_Dialog::IDC_VERZEICHNIS));
        edit->SetText("/tmp/anders");
        Click(dialog, CCopyParameter_Dialog::IDC_ABBRECHEN);
    });
    EXPECT_FALSE(ShowCopyParameterDialog(&parameter));
    EXPECT_EQ(parameter.GetDirectory().q(), "/tmp/neu");
}

TEST_F(CopyParameter, CancelledCopyCommandWritesNothingAndCopiesNothing)
{
    PaneProject project;
    CSuchfenster pane;
    SetSearchPane(&pane);
    project.Document(project.m_Top, "Brief", "Brief.pdf");
    pane.OnSearch();
    // One hit is required, otherwise a missing target directory would prove nothing.
    ASSERT_EQ(pane.GetResultList()->GetItemCount(), 1);
    const QString target = project.m_Dir.path() + "/Ziel";
    WriteProfileString(kSection, "Verzeichnis", target);
    WhenDialogOpens(
        [](CCopyParameter_Dialog* dialog) { Click(dialog, CCopyParameter_Dialog::IDC_ABBRECHEN); });
    pane.OnCopyToDirectory();
    // Deregistered while the local pane still exists, so that the registration does not outlast
    // it.
    SetSearchPane(nullptr);
    // Only this key can show that nothing was saved, as the test itself has overwritten the
    // directory key.
    EXPECT_EQ(Stored("CopyRelatedDocumentsCompletely"), kUnset);
    EXPECT_FALSE(QDir(target).exists());
}

} // namespace
