/*
 * Drives a modal folder dialog from a test. The answer is queued on the event loop first, then
 * BrowseForFolder blocks in the dialog until the queued callback accepts or rejects it.
 */
#include "files/CDirectory.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMetaObject>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Answers the folder picker as soon as it shows: records where it started and picks or cancels.
void AnswerPicker(bool choose, QString& startFolder, QString& title)
{
    QTimer::singleShot(0, [=, &startFolder, &title] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            // No file dialog is modal yet, so another zero timer is queued and the check repeats
            // on a later turn of the event loop.
            AnswerPicker(choose, startFolder, title);
            return;
        }
        startFolder = dialog->directory().absolutePath();
        title = dialog->windowTitle();
        if (choose) {
            dialog->selectFile(QDir::homePath());
            QMetaObject::invokeMethod(dialog, "accept");
        } else {
            dialog->reject();
        }
    });
}

} // namespace

TEST(BrowseForFolderTest, StartsInTheHomeFolderAndKeepsTheFolderOnCancel)
{
    QString startFolder;
    QString title;
    CDirectory folder("unverändert");
    // This has to be queued before BrowseForFolder blocks. The callback writes to startFolder and
    // title by reference, so both must outlive it.
    AnswerPicker(false, startFolder, title);
    EXPECT_FALSE(BrowseForFolder(folder));
    EXPECT_EQ(folder, CString("unverändert"));
    EXPECT_EQ(startFolder, QDir::homePath());
    EXPECT_EQ(title, QString("Wählen Sie einen Ordner aus"));

    AnswerPicker(true, startFolder, title);
    EXPECT_TRUE(BrowseForFolder(folder));
    EXPECT_EQ(QDir(folder.q()).absolutePath(), QDir::homePath());
}
