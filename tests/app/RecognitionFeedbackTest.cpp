// "Texterkennung aufrufen" from the document's context menu with the real tesseract: the information
// pane follows the finished recognition at once and shows the path and the text once each; a
// recognition whose text file cannot be written says so in German, with tesseract's own words after.

#include "app/CProjectTree.h"
#include "documents/CDokumentendatei.h"
#include "files/CFilename.h"
#include "options/COptions.h"
#include "preview/CPreview.h"
#include "tests/app/ProjectInShownFrame.h"
#include "tests/app/ShownMainFrame.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// What the information pane shows, as its reader sees it.
QString PaneText()
{
    CPreview* pane = GetInformationPane();
    QTextBrowser* browser = pane ? pane->findChild<QTextBrowser*>() : nullptr;
    return browser ? browser->toPlainText() : QString();
}

// Nothing can be created in the folder for as long as the object lives. Root writes into any folder
// whatever its permissions, so for root the folder is bound read-only onto itself.
class UnwritableFolder
{
public:
    explicit UnwritableFolder(const QString& path) : m_Path(path)
    {
        if (::geteuid() != 0) {
            m_Ready = QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
            return;
        }
        m_Mounted = QProcess::execute("mount", {"--bind", path, path}) == 0;
        m_Ready = m_Mounted && QProcess::execute("mount", {"-o", "remount,bind,ro", path}) == 0;
    }
    ~UnwritableFolder()
    {
        if (m_Mounted)
            QProcess::execute("umount", {m_Path});
        else
            QFile::setPermissions(m_Path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    bool Ready() const { return m_Ready; }

private:
    QString m_Path;
    bool m_Mounted = false;
    bool m_Ready = false;
};

class RecognitionFeedbackTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const QString tesseract = QStandardPaths::findExecutable("tesseract");
        ASSERT_FALSE(tesseract.isEmpty()) << "tesseract with German data is required for this test";
        ASSERT_TRUE(shown.Open({"Brief"}));
        theOptions.tesseract = CFilename(tesseract);
        theOptions.Parameter_tesseract = "-l deu";
        brief = shown.Document("Brief");
        ASSERT_NE(brief, nullptr);
        shown.Click(brief);
        ASSERT_TRUE(PaneText().contains("Kein erkannter Text vorhanden.")) << PaneText().toStdString();
    }

    // The user's right click on the document and the menu's "Texterkennung aufrufen".
    void RecogniseFromTheContextMenu()
    {
        WhenShown<QMenu> choose([](QMenu& menu) {
            for (QAction* action : menu.actions()) {
                if (action->text().remove('&') == "Texterkennung aufrufen") {
                    menu.setActiveAction(action);
                    QTest::keyClick(&menu, Qt::Key_Return);
                    return true;
                }
            }
            return false;
        });
        CProjectTree* tree = shown.Tree();
        QTreeWidgetItem* item = tree->FindTreeItem(brief);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, tree->visualItemRect(item).center());
        QApplication::processEvents();
        EXPECT_TRUE(choose.Ran());
    }

    ScriptedMessageBoxes boxes;
    ProjectInShownFrame shown;
    CDokumentendatei* brief = nullptr;
};

} // namespace

TEST_F(RecognitionFeedbackTest, ThePaneShowsTheRecognisedTextAtOnceAndEverythingOnce)
{
    RecogniseFromTheContextMenu();
    EXPECT_EQ(boxes.Count(), 0) << (boxes.Count() ? boxes.Texts().first().toStdString() : "");
    ASSERT_TRUE(QFile::exists(shown.FolderPath() + "/Brief.txt"));

    const QString text = PaneText();
    EXPECT_FALSE(text.contains("Kein erkannter Text vorhanden.")) << text.toStdString();
    // The picture shows its document's name; the recognised word stands on a line of its own, once.
    int recognised = 0;
    for (const QString& line : text.split('\n'))
        recognised += line.trimmed() == "Brief" ? 1 : 0;
    EXPECT_EQ(recognised, 1) << text.toStdString();
    EXPECT_EQ(text.count(QDir(shown.FolderPath()).absoluteFilePath("Brief.png")), 1) << text.toStdString();
    EXPECT_FALSE(text.contains("Kopieren")) << "a pane without scripts shows no copy buttons";
}

TEST_F(RecognitionFeedbackTest, ATextFileThatCannotBeWrittenIsReportedInGerman)
{
    UnwritableFolder unwritable(shown.FolderPath());
    ASSERT_TRUE(unwritable.Ready()) << "the folder could not be made unwritable (a read-only bind mount as "
                                       "root, chmod 0555 otherwise)";
    RecogniseFromTheContextMenu();

    ASSERT_EQ(boxes.Count(), 1);
    const QString message = boxes.Texts().first();
    const QString textFile = QDir::toNativeSeparators(shown.FolderPath() + "/Brief.txt");
    EXPECT_TRUE(
        message.startsWith("Die Textdatei \u201E" + textFile + "\u201C konnte nicht geschrieben werden: "))
        << message.toStdString();
    const qsizetype own = message.indexOf("Meldung von tesseract:\n");
    EXPECT_GT(own, 0) << message.toStdString();
    EXPECT_GT(message.indexOf("could not create TXT output file"), own) << message.toStdString();
    EXPECT_FALSE(QFile::exists(textFile));
    EXPECT_EQ(PaneText().count("Kein erkannter Text vorhanden."), 1) << PaneText().toStdString();
}
