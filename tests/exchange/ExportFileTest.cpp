// The export run against real files in a temporary folder: the bytes of the export file, what a failed
// run leaves behind, and the program it starts (the process tests' helper program).

#include "tests/exchange/ExportTestTree.h"

#include "exchange/CExport.h"
#include "exchange/CExport_Feld.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestEnvironment.h"
#include "ui/CProgressWnd.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <vector>

namespace {

// Each call makes a folder of its own, export-1, then export-2 and so on, because the counter is
// shared by every test in the process. Tests that count the files in a folder depend on it.
QString NewFolder()
{
    static int count = 0;
    const QString folder = TestEnvironment::TemporaryRoot() + QString("/export-%1").arg(++count);
    QDir().mkpath(folder);
    return folder;
}

// The tests steer this program through its arguments (touch, sleep, argsfile, pidfile), so it has
// to lie beside the test executable.
QString HelperProgram()
{
    return QCoreApplication::applicationDirPath() + "/velk_test_helper";
}

// Low byte first, then the high byte, with no byte order mark: "A" becomes 41 00 and "Ł" (U+0141)
// becomes 41 01. Splitting the units by hand keeps the expected bytes independent of the machine's
// byte order.
QByteArray Utf16(const QString& text)
{
    QByteArray bytes;
    for (QChar unit : text) {
        bytes.append(static_cast<char>(unit.unicode() & 0xFF));
        bytes.append(static_cast<char>(unit.unicode() >> 8));
    }
    return bytes;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened yields a text instead of an empty array, so a comparison can
    // tell a missing file from an empty one.
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

// ASSERT_TRUE needs a void function and leaves only this one when it fails. The file is closed on
// return, so the content is on disk before an export runs.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

struct FieldSpec
{
    const char* feldname;
    const char* exportname;
    int exportieren = 1;
};

// The definition takes ownership, so the returned pointer is good only while the definition lives.
CExport_Feld* AddField(CExport& definition, const FieldSpec& spec)
{
    auto* field = new CExport_Feld;
    field->SetFeldname(spec.feldname);
    field->SetExportname(spec.exportname);
    field->SetExportieren(spec.exportieren);
    CObArray* list = definition.GetChildList("Export-Feld");
    definition.AdoptChild(std::unique_ptr<CTreeEntry>(field), list, {.link = ChildLink::Keep});
    return field;
}

// Polls with qWait so that the event loop keeps running. A file that turns up during the last wait
// still counts, but its existence does not mean that its content is complete.
bool WaitForFile(const QString& path, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!QFileInfo::exists(path) && timer.elapsed() < milliseconds)
        QTest::qWait(20);
    return QFileInfo::exists(path);
}

} // namespace

TEST(ExportFileTest, TheHeaderLineIsWrittenInUtf16WithoutMarkAsTheFieldsAndFlagsSay)
{
    struct Case
    {
        const char* name;
        const char* trennzeichen;
        int quotes;
        std::vector<FieldSpec> fields;
        QString expected;
    };
    // "Semikolon" and "Komma" select their characters; the empty name and "komma" fall back to the
    // tab, as "Tabulator" gives. A separator is written only between exported fields, so hiding A
    // leaves "B;C" and not ";B;C". Quotes and separators inside a name stay as they are, neither
    // doubled nor replaced.
    const Case cases[] = {
        {"export name", "Semikolon", 0, {{"Kunde", "Name"}}, "Name\r\n"},
        {"quoted", "Semikolon", 1, {{"Kunde", "Name"}}, "\"Name\"\r\n"},
        {"field name when no export name",
         "Semikolon",
         0,
         {{"Kunde", ""}, {"Ort", "Stadt"}},
         "Kunde;Stadt\r\n"},
        {"unexported first field", "Semikolon", 0, {{"A", "", 0}, {"B", ""}, {"C", ""}}, "B;C\r\n"},
        {"no exported field", "Semikolon", 1, {{"A", "", 0}}, "\r\n"},
        {"no field at all", "Komma", 0, {}, "\r\n"},
        {"Komma", "Komma", 0, {{"A", ""}, {"B", ""}}, "A,B\r\n"},
        {"Tabulator", "Tabulator", 0, {{"A", ""}, {"B", ""}}, "A\tB\r\n"},
        {"empty separator name", "", 0, {{"A", ""}, {"B", ""}}, "A\tB\r\n"},
        {"separator names match exactly", "komma", 0, {{"A", ""}, {"B", ""}}, "A\tB\r\n"},
        {"names unchanged", "Semikolon", 1, {{"", "a\"b;c"}, {"x", ""}}, "\"a\"b;c\";\"x\"\r\n"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const QString path = NewFolder() + "/export.txt";
        CExport definition;
        definition.SetDateiname(path);
        definition.SetTrennzeichen(testCase.trennzeichen);
        definition.SetKopfzeileErstellen(1);
        definition.SetTextfelderMitAnfuehrungsstrichen(testCase.quotes);
        for (const FieldSpec& spec : testCase.fields)
            AddField(definition, spec);
        ScriptedMessageBoxes boxes;
        definition.Export();
        EXPECT_EQ(boxes.Count(), 0);
        EXPECT_EQ(ReadAll(path), Utf16(testCase.expected));
    }
}

TEST(ExportFileTest, WithoutHeaderLineAnExistingFileIsEmptiedAndNothingBesideItRemains)
{
    const QString folder = NewFolder();
    const QString path = folder + "/export.txt";
    WriteAll(path, "old content");
    CExport definition;
    definition.SetDateiname(path);
    // The field would give a header text, so the empty file comes from the header flag, which is
    // left at its default here.
    AddField(definition, {"A", "Spalte"});
    definition.Export();
    EXPECT_EQ(ReadAll(path), QByteArray());
    // Hidden files are listed too, so a leftover whose name starts with a dot would be found.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"export.txt"});
}

TEST(ExportFileTest, AnAncestorAnsweringDoExportWritesOneLinePerRecordBehindTheHeader)
{
    ExportTestDocument document;
    const QString path = NewFolder() + "/export.txt";
    auto* definition = document.m_Root->Add(new CExport);
    definition->SetDateiname(path);
    definition->SetKopfzeileErstellen(1);
    AddField(*definition, {"Name", ""});
    AddField(*definition, {"Betrag", "Summe"});
    // The root deletes these records. The second one has no "Betrag", so its line ends in an empty
    // column: "Łukasz;". In the first, the separator inside "3;5" becomes a blank, giving "3 5".
    document.m_Root->m_Records = {new MockRecord({{"Name", "Müller"}, {"Betrag", "3;5"}}),
                                  new MockRecord({{"Name", "Łukasz"}})};
    definition->Export();
    // One request covers the whole run; it is not sent per record or per field.
    EXPECT_EQ(document.m_Root->m_DoExportCount, 1);
    EXPECT_EQ(ReadAll(path), Utf16(QString::fromUtf8("Name;Summe\r\nMüller;3 5\r\nŁukasz;\r\n")));
    EXPECT_FALSE(document.IsModified());
}

TEST(ExportFileTest, AFailedRunKeepsTheOldFileShowsTheFileErrorAndStartsNoProgram)
{
    struct Case
    {
        const char* name;
        bool emptyName;
        bool missingFolder;
        bool answererThrows;
        const char* message;
    };
    const Case cases[] = {
        {"empty file name", true, false, false, "Die Datei wurde nicht gefunden."},
        {"missing folder", false, true, false, "nicht gefunden"},
        {"answerer throws in the middle", false, false, true, "Der Datenträger ist voll."},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const QString folder = NewFolder();
        const QString path = testCase.missingFolder ? folder + "/fehlt/export.txt" : folder + "/export.txt";
        const QString marker = folder + "/started";
        if (!testCase.missingFolder)
            WriteAll(path, "old content");
        ExportTestDocument document;
        auto* definition = document.m_Root->Add(new CExport);
        definition->SetDateiname(testCase.emptyName ? QString() : path);
        definition->SetKopfzeileErstellen(1);
        definition->SetProgrammNachExportStarten(1);
        // The paths are quoted because they may contain blanks. If the program ran, it would
        // create the marker file.
        definition->SetProgramm("\"" + HelperProgram() + "\" touch \"" + marker + "\"");
        AddField(*definition, {"Name", ""});
        document.m_Root->m_Records = {new MockRecord({{"Name", "eins"}}), new MockRecord({{"Name", "zwei"}})};
        // 1 lets the first record through and throws at the second; -1 never throws.
        document.m_Root->m_ThrowAfterLines = testCase.answererThrows ? 1 : -1;
        ScriptedMessageBoxes boxes;
        EXPECT_NO_THROW(definition->Export());
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_TRUE(boxes.Texts().first().contains(QString::fromUtf8(testCase.message)))
            << boxes.Texts().first().toStdString();
        if (!testCase.missingFolder) {
            EXPECT_EQ(ReadAll(path), QByteArray("old content"));
        }
        // Only the old file may be left, or nothing where the target folder does not exist.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), testCase.missingFolder ? 0 : 1);
        // A program started by mistake would need a moment to create its marker, so its absence
        // means something only after a wait.
        QTest::qWait(200);
        EXPECT_FALSE(QFileInfo::exists(marker));
    }
}

TEST(ExportFileTest, TheProgramGetsItsArgumentsAsTextAndIsWaitedForOnlyWhenAsked)
{
    for (int wait : {1, 0}) {
        SCOPED_TRACE(wait ? "waiting" : "not waiting");
        const QString folder = NewFolder();
        const QString arguments = folder + "/arguments";
        const QString marker = folder + "/done";
        CExport definition;
        definition.SetDateiname(folder + "/export.txt");
        definition.SetProgrammNachExportStarten(1);
        definition.SetWartenNachProgrammausfuehrung(wait);
        // The helper sleeps 400 ms before it touches the marker, so the marker exists on return
        // only if the export waited. The words after argsfile test the splitting: "a b" stays one
        // argument, the escaped quote arrives as x"y, and c;d, $HOME and `id` arrive literally
        // because no shell interprets them.
        definition.SetProgramm("\"" + HelperProgram() + "\" sleep 400 touch \"" + marker + "\" argsfile \"" +
                               arguments + "\" \"a b\" \"x\\\"y\" c;d $HOME `id`");
        ScriptedMessageBoxes boxes;
        definition.Export();
        EXPECT_EQ(QFileInfo::exists(marker), wait == 1);
        ASSERT_TRUE(WaitForFile(arguments, 10000));
        // The arguments file may exist before all its lines are written.
        QTest::qWait(100);
        EXPECT_EQ(ReadAll(arguments), QByteArray("a b\nx\"y\nc;d\n$HOME\n`id`\n"));
        EXPECT_EQ(boxes.Count(), 0);
        EXPECT_TRUE(QFileInfo::exists(folder + "/export.txt"));
    }
}

TEST(ExportFileTest, AProgramThatCannotStartIsReportedAndTheExportFileStays)
{
    for (int wait : {1, 0}) {
        SCOPED_TRACE(wait ? "waiting" : "not waiting");
        const QString folder = NewFolder();
        CExport definition;
        definition.SetDateiname(folder + "/export.txt");
        definition.SetKopfzeileErstellen(1);
        AddField(definition, {"A", ""});
        definition.SetProgrammNachExportStarten(1);
        definition.SetWartenNachProgrammausfuehrung(wait);
        definition.SetProgramm(folder + "/fehlt/programm --x");
        ScriptedMessageBoxes boxes;
        definition.Export();
        // The message quotes the whole command line, arguments included, and not just the
        // program's path.
        EXPECT_EQ(boxes.Texts(), QStringList{"Das Programm " + folder +
                                             "/fehlt/programm --x konnte nicht gestartet werden."});
        EXPECT_EQ(ReadAll(folder + "/export.txt"), Utf16("A\r\n"));
    }
}

TEST(ExportFileTest, CancellingTheWaitReturnsAtOnceAndLeavesTheProgramRunning)
{
    const QString folder = NewFolder();
    const QString pidFile = folder + "/pid";
    CExport definition;
    definition.SetDateiname(folder + "/export.txt");
    definition.SetProgrammNachExportStarten(1);
    // The wait flag is not set, so this relies on waiting being the default. An uncancelled wait
    // would last 30 seconds, well beyond the 10 seconds allowed below.
    definition.SetProgramm("\"" + HelperProgram() + "\" pidfile \"" + pidFile + "\" sleep 30000");
    QString title;
    // Set up before the export because Export() blocks; the timer can fire only while the wait
    // runs an event loop. The title stays empty if no visible progress window is found, so
    // comparing it later also proves that the window was shown.
    QTimer::singleShot(500, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* progress = dynamic_cast<CProgressWnd*>(widget);
            if (!progress || !progress->isVisible())
                continue;
            title = progress->GetTitle().q();
            for (QPushButton* button : progress->findChildren<QPushButton*>())
                QTest::mouseClick(button, Qt::LeftButton);
        }
    });
    QElapsedTimer timer;
    timer.start();
    definition.Export();
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_EQ(title, "Exportiere Daten");
    ASSERT_TRUE(WaitForFile(pidFile, 5000));
    const qint64 pid = ReadAll(pidFile).trimmed().toLongLong();
    // Text that is no number converts to 0, and kill() with 0 or a negative number would address a
    // process group instead of the helper.
    ASSERT_GT(pid, 0);
    // Signal 0 delivers nothing and only reports whether the process exists. The helper is then
    // ended for real, as it would otherwise sleep on after the test.
    EXPECT_EQ(::kill(static_cast<pid_t>(pid), 0), 0);
    ::kill(static_cast<pid_t>(pid), SIGKILL);
}
