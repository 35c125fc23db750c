// The page made from clipboard text, its time-stamp name and the folder command that writes it.

#include "folders/ClipboardTextPage.h"
#include "documents/CDokumentendatei.h"
#include "folders/COrdner.h"
#include "tests/folders/FolderTestTree.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "text/HtmlText.h"
#include "ui/CEingabe_Dateiname_Dialog.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/WindowFunctions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Gives the bytes without any text conversion. A file that cannot be opened looks like an empty
// one, so callers compare with content that is not empty.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A carriage return with line feed becomes <BR>, while a line feed alone and the quotation marks
// stay. The typed "&lt;" comes out as "&amp;lt;", so the browser shows the characters that were
// copied and not a "<".
TEST(ClipboardTextPage, PageAroundTheEscapedTextByteForByte)
{
    const QByteArray expected = "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
                                "<html><head><meta http-equiv=\"content-type\" "
                                "content=\"text/html;charset=iso-8859-1\">\r\n</head>\r\n"
                                "<body bgcolor=\"#ffffff\">\r\n"
                                "<p><font face=\"Courier New,Courier,Monaco\">\r\n"
                                "B&uuml;cher &amp; Hefte &lt;neu&gt;<BR>\"&szlig;\"\n&amp;lt;\r\n"
                                "</font></p>\r\n</body>\r\n</html>";
    EXPECT_EQ(EncodePage(BuildTextPage(CString(QString::fromUtf8("Bücher & Hefte <neu>\r\n\"ß\"\n&lt;")))),
              expected);
}

// A lone carriage return is kept. Umlauts become named entities, "é" stays a single Latin-1 byte,
// and what lies beyond Latin-1 becomes a decimal number. The last row is one character made of two
// UTF-16 units, U+1F600, which must give the single number 128512.
TEST(ClipboardTextPage, EscapingTable)
{
    const struct
    {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"a\rb", "a\rb"}, {"\r\n\r\n", "<BR><BR>"}, {"ÄÖÜäöü", "&Auml;&Ouml;&Uuml;&auml;&ouml;&uuml;"},
        {"é", "\xE9"},    {"€ 5", "&#8364; 5"},     {"\xF0\x9F\x98\x80", "&#128512;"},
    };
    for (const auto& test : cases) {
        const QByteArray page = EncodePage(BuildTextPage(CString(QString::fromUtf8(test.text))));
        // The text is looked for together with the markup on both sides, so nothing extra before
        // or after it goes unnoticed.
        EXPECT_TRUE(page.contains(QByteArray("Monaco\">\r\n") + test.escaped + "\r\n</font>")) << test.text;
    }
}

// "ü" fits into Latin-1 as the byte FC. The euro sign does not, so that whole file turns to UTF-8
// with a byte order mark. The literals are split because the "c" or "5" that follows would
// otherwise be read as part of the hex escape.
TEST(ClipboardTextPage, TextFileIsLatin1UnlessACharacterDoesNotFit)
{
    EXPECT_EQ(EncodeTextFile(CString(QString::fromUtf8("Bücher\r\n"))), QByteArray("B\xFC"
                                                                                   "cher\r\n"));
    EXPECT_EQ(EncodeTextFile(CString(QString::fromUtf8("5 €"))), QByteArray("\xEF\xBB\xBF"
                                                                            "5 \xE2\x82\xAC"));
}

// Fourteen digits from year to second: 9:05:07 gives 090507. With parts of fixed width the names
// sort by time.
TEST(ClipboardTextPage, TimestampNamePadsEveryPart)
{
    EXPECT_EQ(TimestampName(COleDateTime(2026, 3, 15, 9, 5, 7)).q(), "20260315090507");
    EXPECT_EQ(TimestampName(COleDateTime(2026, 12, 31, 23, 59, 58)).q(), "20261231235958");
}

class PasteTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Dir.isValid());
        m_Folder = new COrdner;
        m_Folder->SetBezeichner("Ablage");
        // The directory is only named here and not created, so the paste itself has to make it.
        m_Folder->SetVerzeichnis(CDirectory(CString(m_Dir.filePath("ablage"))));
        m_Document.m_Root->AddFolder(m_Folder);
    }

    // Lists the pages alone, without their text files, sorted by name.
    QStringList Pages() const
    {
        return QDir(m_Dir.filePath("ablage")).entryList({"*.html"}, QDir::Files, QDir::Name);
    }

    CDokumentendatei* DocumentAt(int index) const
    {
        return static_cast<CDokumentendatei*>(m_Folder->GetDocuments()->GetAt(index));
    }

    QTemporaryDir m_Dir;
    FolderTestDocument m_Document;
    COrdner* m_Folder = nullptr;
};

// Two pastes right after each other will mostly fall into the same second, yet each has to get a
// page and a text file of its own.
TEST_F(PasteTextTest, TwoRunsGiveTwoPagesWithTheirTextFiles)
{
    QGuiApplication::clipboard()->setText(QString::fromUtf8("Bücher & Hefte <neu>\r\nzweite Zeile"));
    m_Folder->PasteTextAsDocument();
    m_Folder->PasteTextAsDocument();
    const QStringList pages = Pages();
    ASSERT_EQ(pages.size(), 2);
    ASSERT_EQ(m_Folder->GetDocuments()->GetSize(), 2);
    for (int index = 0; index < 2; ++index) {
        const QString base = QFileInfo(pages[index]).completeBaseName();
        EXPECT_EQ(ReadFile(m_Dir.filePath("ablage/" + base + ".txt")),
                  QByteArray("B\xFC"
                             "cher & Hefte <neu>\r\nzweite Zeile"));
        EXPECT_TRUE(ReadFile(m_Dir.filePath("ablage/" + pages[index]))
                        .contains("B&uuml;cher &amp; Hefte &lt;neu&gt;<BR>zweite Zeile"));
    }
    QStringList names;
    for (int index = 0; index < 2; ++index)
        names << DocumentAt(index)->GetDateiname().q();
    // The order of the documents in the folder is not the order of the file names, so the names
    // are sorted before they are compared with the sorted pages.
    names.sort();
    EXPECT_EQ(names, pages);
    // Without a folder answering the rules: appended, no date.
    EXPECT_EQ(DocumentAt(0)->GetDatumsangabe(), 0);
}

// Covers a clipboard without text and one whose text begins with a null character. The latter
// counts as empty too, although more characters follow.
TEST_F(PasteTextTest, EmptyClipboardWritesNothing)
{
    QGuiApplication::clipboard()->clear();
    m_Folder->PasteTextAsDocument();
    QGuiApplication::clipboard()->setText(QString(QChar(0)) + "nach der Null");
    m_Folder->PasteTextAsDocument();
    EXPECT_TRUE(Pages().isEmpty());
    EXPECT_EQ(m_Folder->GetDocuments()->GetSize(), 0);
}

// Types the name into the file-name dialog when it shows and confirms it.
void AnswerFileNameDialog(const QString& name)
{
    // Has to be called before the paste, which does not return while the dialog is open; the timer
    // then fires in the dialog's own event loop. As long as no such dialog is visible, the
    // function queues itself again. The name is captured by value because the caller's string may
    // be gone by then.
    QTimer::singleShot(0, [name] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = dynamic_cast<CEingabe_Dateiname_Dialog*>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            static_cast<CNotifyChangeEdit*>(GetDlgItem(dialog, CEingabe_Dateiname_Dialog::IDC_NAME))
                ->SetText(CString(name));
            static_cast<QPushButton*>(GetDlgItem(dialog, CEingabe_Dateiname_Dialog::IDC_OK))->click();
            return;
        }
        AnswerFileNameDialog(name);
    });
}

// The typed text stays the title, while the file gets its BezeichnerStr form. Only a text file of
// that name exists, not a page, and still both new files take the number 002. The old text file
// keeps its content.
TEST_F(PasteTextTest, ManualNamesTakeTheIdentifierFormAndNeverOverwrite)
{
    m_Folder->SetDateiname_manuell_vergeben(1);
    m_Folder->SetErfassen_mit___(1);
    m_Folder->SetOben_einfugen(1);
    m_Folder->SetScan_Datum_ubernehmen(1);
    QGuiApplication::clipboard()->setText("Inhalt");
    const CString base = BezeichnerStr("Brief vom 3.5.");
    QDir().mkpath(m_Dir.filePath("ablage"));
    QFile old(m_Dir.filePath("ablage/" + base.q() + ".txt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("alt");
    old.close();
    AnswerFileNameDialog("Brief vom 3.5.");
    m_Folder->PasteTextAsDocument();
    ASSERT_EQ(m_Folder->GetDocuments()->GetSize(), 1);
    EXPECT_EQ(DocumentAt(0)->GetBezeichnungText().q(), "Brief vom 3.5.");
    EXPECT_EQ(DocumentAt(0)->GetDateiname().q(), base.q() + "002.html");
    EXPECT_EQ(DocumentAt(0)->GetDatumsangabe(), 1);
    EXPECT_EQ(ReadFile(m_Dir.filePath("ablage/" + base.q() + ".txt")), "alt");
    EXPECT_EQ(ReadFile(m_Dir.filePath("ablage/" + base.q() + "002.txt")), "Inhalt");

    // A name of blanks gives one message and no further document.
    ScriptedMessageBoxes boxes;
    AnswerFileNameDialog("   ");
    m_Folder->PasteTextAsDocument();
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_EQ(m_Folder->GetDocuments()->GetSize(), 1);
}

// The euro sign and the dash lie outside Latin-1: the text file becomes UTF-8 with its mark, and
// the page carries both as numbers.
TEST_F(PasteTextTest, TextOutsideLatin1IsKept)
{
    QGuiApplication::clipboard()->setText(QString::fromUtf8("Preis 5 € – gut"));
    m_Folder->PasteTextAsDocument();
    const QStringList pages = Pages();
    ASSERT_EQ(pages.size(), 1);
    const QString base = QFileInfo(pages[0]).completeBaseName();
    EXPECT_EQ(ReadFile(m_Dir.filePath("ablage/" + base + ".txt")),
              QByteArray("\xEF\xBB\xBF") + QString::fromUtf8("Preis 5 € – gut").toUtf8());
    EXPECT_TRUE(ReadFile(m_Dir.filePath("ablage/" + pages[0])).contains("Preis 5 &#8364; &#8211; gut"));
}

} // namespace
