/*
 * Operates the dialog for prompt templates through its own widgets and then looks at the files
 * left in a temporary folder. Save fills both fields and presses the button, ScriptedMessageBoxes
 * answers and records the questions, and Files and Read give the result on disk. The dialog is
 * opened with show() and not exec(), so the test keeps control, and a refused save can be
 * recognised by the dialog still being visible. Several cases depend on a file system that tells
 * upper and lower case apart.
 */
#include "capture/CNewKiPromptDialog.h"

#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "options/COptions.h"

namespace {

// The marker for a file that cannot be opened differs from the content of an empty one.
QByteArray Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "(fehlt)";
    return file.readAll();
}

// Returns void because ASSERT_TRUE leaves the function with a plain return; a failure ends this
// helper but not the test that called it.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class CNewKiPromptDialogTest : public testing::Test
{
protected:
    // The options point to the temporary folder for the length of one test. TearDown clears the
    // path before the folder is deleted, so later tests do not inherit a directory that is gone.
    void SetUp() override { theOptions.SetPythonScriptVerzeichnis(CDirectory(m_folder.path())); }
    void TearDown() override { theOptions.SetPythonScriptVerzeichnis(CDirectory()); }

    QString Path(const QString& name) const { return m_folder.filePath(name); }
    // The order by name is case-sensitive, so "Foo.txt" comes before "foo.txt"; the expected lists
    // below are written in that order.
    QStringList Files() const { return QDir(m_folder.path()).entryList(QDir::Files, QDir::Name); }

    // Types the name and the prompt and presses "Speichern".
    static void Save(CNewKiPromptDialog& dialog, const QString& name, const QString& prompt)
    {
        // Relies on the dialog having a single line edit and a single text edit, and on the save
        // button being the first button directly below the dialog.
        dialog.findChild<QLineEdit*>()->setText(name);
        dialog.findChild<QPlainTextEdit*>()->setPlainText(prompt);
        QTest::mouseClick(dialog.findChild<QPushButton*>("", Qt::FindDirectChildrenOnly), Qt::LeftButton);
    }

    QTemporaryDir m_folder{TestEnvironment::TemporaryRoot() + "/prompts-XXXXXX"};
};

TEST_F(CNewKiPromptDialogTest, NewModeStartsWithTheExampleAndSavesUtf8WithCrLf)
{
    CNewKiPromptDialog dialog(m_folder.path());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Neue KI-Prompt-Vorlage erstellen");
    EXPECT_EQ(dialog.size(), QSize(640, 480));
    auto* name = dialog.findChild<QLineEdit*>();
    EXPECT_EQ(name->text(), "Eigene_Vorlage");
    // The whole suggestion is selected, so the user's first key replaces it.
    EXPECT_EQ(name->selectedText(), "Eigene_Vorlage");
    const QString prompt = dialog.findChild<QPlainTextEdit*>()->toPlainText();
    EXPECT_TRUE(prompt.startsWith(
        QString::fromUtf8("Analysiere das folgende Dokument und erstelle eine übersichtliche")));
    EXPECT_TRUE(prompt.endsWith("\n\nDokumenttext:\n#Text#"));
    // The stored default text has CR LF line ends, while the edit field above reports the same
    // text with plain line feeds.
    EXPECT_EQ(CNewKiPromptDialog::DefaultPrompt().q().count("\r\n"), 9);

    ScriptedMessageBoxes boxes;
    // Blanks and line ends around name and prompt must go, while the line break inside the prompt
    // is kept and written as CR LF.
    Save(dialog, "  Übersicht  ", QString::fromUtf8("  Zeile eins\nZweite: #Text#\n\n"));
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetSavedName().q(), QString::fromUtf8("Übersicht"));
    EXPECT_EQ(Read(Path(QString::fromUtf8("Übersicht.txt"))), QByteArray("Zeile eins\r\nZweite: #Text#"));
}

TEST_F(CNewKiPromptDialogTest, ChecksBeforeSaving)
{
    // The extension is taken off in any letter case and put back as ".txt". " Brief .txt " also
    // loses the blank before the extension, and ".txt" leaves nothing, so it gets the same warning
    // as a blank name.
    const struct
    {
        const char* name;
        const char* prompt;
        const char* warning; // empty: saved
        const char* file;
    } cases[] = {
        {"Notiz.TXT", "p", "", "Notiz.txt"},
        {" Brief .txt ", "p", "", "Brief.txt"},
        {"   ", "p", "Bitte geben Sie einen Namen für die Vorlage ein.", ""},
        {".txt", "p", "Bitte geben Sie einen Namen für die Vorlage ein.", ""},
        {"a:b", "p", "Der Vorlagenname enthält ungültige Dateinamenzeichen (\\ / : * ? \" < > |).", ""},
        {"a/b", "p", "Der Vorlagenname enthält ungültige Dateinamenzeichen (\\ / : * ? \" < > |).", ""},
        {"a|b", "p", "Der Vorlagenname enthält ungültige Dateinamenzeichen (\\ / : * ? \" < > |).", ""},
        {"Leer", " \n\t ", "Bitte geben Sie einen Prompt-Text ein.", ""},
    };
    for (const auto& entry : cases) {
        // An emptied folder keeps a template saved by an earlier case from raising the overwrite
        // question.
        for (const QString& file : Files())
            QFile::remove(Path(file));
        CNewKiPromptDialog dialog(m_folder.path());
        dialog.show();
        ScriptedMessageBoxes boxes;
        Save(dialog, QString::fromUtf8(entry.name), entry.prompt);
        if (*entry.warning) {
            EXPECT_EQ(boxes.Texts(), QStringList{QString::fromUtf8(entry.warning)}) << entry.name;
            // The type also carries other flags, so the icon bits are masked out before the
            // comparison.
            EXPECT_EQ(boxes.Shown().front().type & MB_ICONMASK, UINT(MB_ICONWARNING)) << entry.name;
            EXPECT_TRUE(dialog.isVisible()) << entry.name;
            EXPECT_TRUE(Files().isEmpty()) << entry.name;
        } else {
            EXPECT_EQ(boxes.Count(), 0) << entry.name;
            EXPECT_EQ(Files(), QStringList{entry.file}) << entry.name;
        }
    }
}

TEST_F(CNewKiPromptDialogTest, AnExistingTemplateIsReplacedOnlyAfterAsking)
{
    WriteFile(Path("Brief.txt"), "alt");
    {
        CNewKiPromptDialog dialog(m_folder.path());
        dialog.show();
        // With "No" the old content has to survive and the dialog stays open, so the user can
        // choose another name.
        ScriptedMessageBoxes boxes{IDNO};
        Save(dialog, "Brief", "neu");
        EXPECT_EQ(boxes.Texts(),
                  QStringList{QString::fromUtf8(
                      "Die Vorlage 'Brief' existiert bereits. Möchten Sie sie überschreiben?")});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(Read(Path("Brief.txt")), "alt");
    }
    {
        CNewKiPromptDialog dialog(m_folder.path());
        dialog.show();
        ScriptedMessageBoxes boxes{IDYES};
        // Without a comparison that ignores case, this would create a second file beside
        // "Brief.txt". The existing file keeps its spelling and gets the new text.
        Save(dialog, "brief", "neu");
        EXPECT_EQ(boxes.Count(), 1) << "the name in other case is the same template";
        EXPECT_EQ(Files(), QStringList{"Brief.txt"});
        EXPECT_EQ(Read(Path("Brief.txt")), "neu");
    }
}

TEST_F(CNewKiPromptDialogTest, EditingRenamesAndAsksOnlyForAnotherFile)
{
    // The edited template is always "Foo.txt", and its own file is no conflict, so a change to
    // "foo" alone asks nothing. If "foo.txt" exists as well, the question comes. Renaming to "bar"
    // over "Bar.txt" keeps the spelling of the file found, and "Foo.txt" disappears.
    const struct
    {
        const char* what;
        QStringList before;
        const char* newName;
        int answer; // 0: no question expected
        QStringList after;
        const char* newFile;
    } cases[] = {
        {"same name", {"Foo.txt"}, "Foo", 0, {"Foo.txt"}, "Foo.txt"},
        {"rename", {"Foo.txt"}, "Bar", 0, {"Bar.txt"}, "Bar.txt"},
        {"other letter case of itself", {"Foo.txt"}, "foo", 0, {"foo.txt"}, "foo.txt"},
        {"other case hits another template, kept",
         {"Foo.txt", "foo.txt"},
         "foo",
         IDNO,
         {"Foo.txt", "foo.txt"},
         ""},
        {"other case hits another template, replaced",
         {"Foo.txt", "foo.txt"},
         "foo",
         IDYES,
         {"foo.txt"},
         "foo.txt"},
        {"rename onto another template", {"Foo.txt", "Bar.txt"}, "bar", IDYES, {"Bar.txt"}, "Bar.txt"},
    };
    for (const auto& entry : cases) {
        for (const QString& file : Files())
            QFile::remove(Path(file));
        for (const QString& file : entry.before)
            WriteFile(Path(file), file.toUtf8());
        CNewKiPromptDialog dialog(m_folder.path(), "Foo", "Foo.txt");
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "KI-Prompt-Vorlage bearbeiten");
        ScriptedMessageBoxes boxes;
        // Where no question is expected no answer is queued, and the count below catches a box
        // that comes up anyway.
        if (entry.answer)
            boxes.Answer(entry.answer);
        Save(dialog, entry.newName, "geändert");
        EXPECT_EQ(boxes.Count(), entry.answer ? 1 : 0) << entry.what;
        EXPECT_EQ(Files(), entry.after) << entry.what;
        // An empty name marks the refused case, where no file received the new text.
        if (*entry.newFile) {
            EXPECT_EQ(Read(Path(entry.newFile)), QString::fromUtf8("geändert").toUtf8()) << entry.what;
        }
    }
}

TEST_F(CNewKiPromptDialogTest, KeysAndLayout)
{
    CNewKiPromptDialog dialog(m_folder.path());
    dialog.show();
    auto* prompt = dialog.findChild<QPlainTextEdit*>();
    prompt->setPlainText("a");
    prompt->setFocus();
    prompt->moveCursor(QTextCursor::End);
    // Return alone belongs to the text and adds a line; together with Ctrl it saves under the
    // suggested name, which was not changed.
    QTest::keyClick(prompt, Qt::Key_Return);
    EXPECT_EQ(prompt->toPlainText(), "a\n");
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(prompt, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(QFile::exists(Path("Eigene_Vorlage.txt")));

    // A second dialog is needed because the first one has been accepted. Its prompt still holds
    // the example text, so the check for an empty prompt lets it pass.
    CNewKiPromptDialog second(m_folder.path());
    second.show();
    auto* name = second.findChild<QLineEdit*>();
    name->setText("Zweite");
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(second.result(), QDialog::Accepted) << "Enter in the name field saves";
    EXPECT_TRUE(QFile::exists(Path("Zweite.txt")));

    // At width 640 Cancel starts at 640 - 12 - 110 = 518 and Save another 122 to the left, at 396.
    // At 200 Save would land at -44 and stops at the margin of 12; at 130 both stop there and
    // overlap. The fields are 24 narrower than the dialog but at least 120 wide, and the prompt is
    // at least 60 high.
    const struct
    {
        QSize size;
        QRect field;
        QRect prompt;
        int saveLeft;
        int cancelLeft;
    } cases[] = {
        {{640, 480}, {12, 33, 616, 24}, {12, 88, 616, 340}, 396, 518},
        {{200, 150}, {12, 33, 176, 24}, {12, 88, 176, 60}, 12, 78},
        {{130, 150}, {12, 33, 120, 24}, {12, 88, 120, 60}, 12, 12},
    };
    const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>("", Qt::FindDirectChildrenOnly);
    ASSERT_EQ(buttons.size(), 2);
    for (const auto& entry : cases) {
        // Without lifting the minimum size, resize() would stop at it and the narrow cases would
        // never be reached.
        dialog.setMinimumSize(0, 0);
        dialog.resize(entry.size);
        // Called directly because the dialog was hidden when it was accepted, and Qt holds back
        // the resize event of a hidden widget until it is shown again.
        dialog.LayoutControls();
        const int height = dialog.height();
        EXPECT_EQ(dialog.findChild<QLineEdit*>()->geometry(), entry.field) << entry.size.width();
        EXPECT_EQ(prompt->geometry(), entry.prompt) << entry.size.width();
        EXPECT_EQ(buttons[0]->geometry(), QRect(entry.saveLeft, height - 40, 110, 28)) << entry.size.width();
        EXPECT_EQ(buttons[1]->geometry(), QRect(entry.cancelLeft, height - 40, 110, 28))
            << entry.size.width();
    }
}

} // namespace
