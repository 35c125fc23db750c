// The folder picker: where it opens and what a choice leaves in the selection and the edit.

#include "ui/CDirectorySelection.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

namespace {

// Stands for the user: notes where the picker opened, then chooses a folder or cancels.
class ScriptedSelection : public CDirectorySelection
{
public:
    using CDirectorySelection::CDirectorySelection;

    // Runs before the picker waits for input, so the choice is queued with a zero timer and
    // carried out once the event loop runs. The dialog is the timer's context, so nothing is
    // called if it is gone by then.
    void OnInitialized(QWidget* picker) override
    {
        CDirectorySelection::OnInitialized(picker);
        auto* dialog = qobject_cast<QFileDialog*>(picker);
        // Noted here because the choice below moves the dialog to another folder.
        openedAt = dialog->directory().absolutePath();
        QTimer::singleShot(0, dialog, [this, dialog]() {
            if (choice.isEmpty()) {
                dialog->reject();
                return;
            }
            // Opening the parent and selecting the folder in it chooses the folder itself.
            dialog->setDirectory(QFileInfo(choice).absolutePath());
            dialog->selectFile(choice);
            // QFileDialog declares accept as protected; through the base class it is public and
            // still reaches the override.
            static_cast<QDialog*>(dialog)->accept();
        });
    }

    QString openedAt;
    // Empty means that the user cancels.
    QString choice;
};

TEST(CDirectorySelectionTest, EmptyStartFolderOpensAtTheCurrentDirectory)
{
    ScriptedSelection selection("Ordner wählen", "", nullptr);
    EXPECT_EQ(0, selection.Browse());
    EXPECT_EQ(QDir::currentPath(), selection.openedAt);
    EXPECT_EQ(CString(), selection.GetChosenPath());
}

TEST(CDirectorySelectionTest, ChoosingAFolderFillsTheEditAndKeepsItsNameAsStartFolder)
{
    const QString root = TestEnvironment::TemporaryRoot() + "/Ablage";
    ASSERT_TRUE(QDir().mkpath(root + "/Archiv"));
    // The text of the edit is what decides where the picker opens.
    QLineEdit edit(root);
    ScriptedSelection selection(&edit, "Ordner wählen");
    selection.choice = root + "/Archiv";
    EXPECT_EQ(1, selection.Browse());
    EXPECT_EQ(QDir(root).absolutePath(), selection.openedAt);
    EXPECT_EQ(CString(root + "/Archiv"), selection.GetChosenPath());
    EXPECT_EQ(QString(root + "/Archiv"), edit.text());
    // The start folder keeps only the last part, Archiv, while the chosen path and the edit hold
    // the full path.
    EXPECT_EQ(CString("Archiv"), selection.GetStartFolder());
    EXPECT_EQ(CString(root + "/Archiv"), CString(selection.GetPath()));
}

} // namespace
