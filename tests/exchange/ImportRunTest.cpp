// The import run against real files in a temporary folder and a test ancestor that receives the
// entries: filling, updating, order, the requests, what a failure takes back, hostile files, and the
// program started before the file is read (the process tests' helper program).

#include "tests/exchange/ImportTestTree.h"

#include "exchange/CImport_Feld.h"
#include "exchange/CImport_aus_Textdatei.h"
#include "exchange/CSuchtext.h"
#include "exchange/CZusatzspalte.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestEnvironment.h"
#include "ui/CProgressWnd.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The static counter gives each call its own folder below the temporary root ("/import-1",
// "/import-2" and so on), so setups built one after another in a test's loop never find the file
// an earlier case left behind.
QString NewFolder()
{
    static int count = 0;
    const QString folder = TestEnvironment::TemporaryRoot() + QString("/import-%1").arg(++count);
    QDir().mkpath(folder);
    return folder;
}

QString HelperProgram()
{
    return QCoreApplication::applicationDirPath() + "/velk_test_helper";
}

// ASSERT_TRUE leaves only this helper when the file cannot be opened. The failure is recorded, but
// the calling test goes on with its next line.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A definition of the fields Nr (column 1), Name (column 2) and Notiz, which takes no column: a search
// text in column 3 and an additional column 4 behind it.
struct ImportSetup
{
    // The members are initialised in this order: path is built from folder, so folder must stay
    // above it. The two pointers below only refer to objects in the tree that the document's root
    // owns and deletes.
    ImportTestDocument document;
    QString folder = NewFolder();
    QString path = folder + "/daten.txt";
    CImport_aus_Textdatei* definition = nullptr;
    CSuchtext* search = nullptr;

    ImportSetup()
    {
        definition = document.m_Root->Add(new CImport_aus_Textdatei);
        definition->SetDateiname(path);
        AddField(*definition, "Nr", 1);
        AddField(*definition, "Name", 2);
        // Column 0 means that the field itself reads no column. Its value comes only from the two
        // children added below, the search text "eilig" in column 3 and column 4 behind the prefix
        // "Ort: ".
        CImport_Feld* note = AddField(*definition, "Notiz", 0);
        search = AddChild<CSuchtext>(note, "Importfeldergänzung");
        search->SetSpalteInTextdatei(3);
        search->SetSuchtext("eilig");
        auto* extra = AddChild<CZusatzspalte>(note, "Zusatzspalte");
        extra->SetSpalteInTextdatei(4);
        extra->SetPrefix("Ort: ");
    }

    // The index is the position in the root's record list, not the number in "Nr". Nothing checks
    // it, so callers with an uncertain result assert Numbers() first.
    QString Value(int index, const char* name) const
    {
        return static_cast<ImportRecord*>(document.m_Root->m_Records.GetAt(index))->m_Values.value(name);
    }
};

} // namespace

// One file covers both ways a record can go: Nr 2 is already in the list and is updated, while 1
// and 3 are new and are appended behind it, which gives the order 2, 1, 3. The header line must
// leave no entry, or "Nr" would turn up among the numbers.
TEST(ImportRunTest, RecordsFillNewEntriesAndUpdateExistingOnesInTheRequestsOrder)
{
    ImportSetup setup;
    setup.document.m_Root->AddRecord({{"Nr", "2"}, {"Name", "alt"}, {"Notiz", "bleibt"}});
    setup.definition->SetKopfzeile(1);
    // The doubled backslash puts the two characters \n into the file, and the import turns them
    // into a line break, so Name becomes "Anna\r\nB". In column 3 "sehr eilig" only has to contain
    // the search text; Notiz then takes "eilig", not the whole column. The quotes around "C;D"
    // keep its semicolon from separating columns.
    WriteAll(setup.path,
             Utf16("Nr;Name;Art;Ort\r\n1;Anna\\nB;sehr eilig;Bonn\r\n2;Bert;eilig\r\n3;\"C;D\"\r\n"));
    ScriptedMessageBoxes boxes;
    setup.definition->Import();
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_EQ(setup.document.m_Root->Numbers(), QStringList({"2", "1", "3"}));
    EXPECT_EQ(setup.Value(1, "Name"), "Anna\r\nB");
    EXPECT_EQ(setup.Value(1, "Notiz"), "eilig\r\nOrt: Bonn");
    // The update takes the column fields only; Notiz comes from a supplement alone.
    EXPECT_EQ(setup.Value(0, "Name"), "Bert");
    EXPECT_EQ(setup.Value(0, "Notiz"), "bleibt");
    EXPECT_EQ(setup.Value(2, "Name"), "C;D");
    // A prefix stands even when its column is missing from the record.
    EXPECT_EQ(setup.Value(2, "Notiz"), "Ort: ");
    // An inserted record asks for CImport_Info four times after the identity check, whereas the
    // updated one stops at CImport_Find_Identity. The exact list therefore also shows which of the
    // three records were inserted.
    const QStringList inserted = {"CImport_NewTreeEntry", "CImport_Find_Identity", "CImport_Info",
                                  "CImport_Info",         "CImport_Info",          "CImport_Info"};
    QStringList expected = {"CImport_Begin"};
    expected << inserted << QStringList{"CImport_NewTreeEntry", "CImport_Find_Identity"} << inserted
             << "CImport_End";
    EXPECT_EQ(setup.document.m_Root->m_Requests, expected);
    EXPECT_TRUE(setup.document.m_View.m_Hints.contains(6));
    EXPECT_TRUE(setup.document.IsModified());
    EXPECT_TRUE(QFileInfo::exists(setup.path));
    auto* first = static_cast<CTreeEntry*>(setup.document.m_Root->m_Records.GetAt(1));
    // Parent and list are what the root handed out in its answer to CImport_Info, so a new entry
    // must be linked to both and not merely stand in the array.
    EXPECT_EQ(first->GetParent(), setup.document.m_Root);
    EXPECT_EQ(first->GetParentObArray(), &setup.document.m_Root->m_Records);
}

// The counterpart to Notiz in the test above: Ort reads column 2 itself, so its additional column
// is applied on an update as well. For Nr 2 the old "alt" gives way to "Bert\r\nC" from column 2,
// a line break, and "in " with "Köln" from column 4. Name reads column 2 too, so two fields can
// share a column.
TEST(ImportRunTest, AColumnFieldWithAnAdditionalColumnTakesBothOnInsertAndUpdate)
{
    ImportSetup setup;
    setup.document.m_Root->AddRecord({{"Nr", "2"}, {"Ort", "alt"}});
    auto* extra = AddChild<CZusatzspalte>(AddField(*setup.definition, "Ort", 2), "Zusatzspalte");
    extra->SetSpalteInTextdatei(4);
    extra->SetPrefix("in ");
    WriteAll(setup.path, Utf16("1;Anna;x;Bonn\r\n2;Bert\\nC;x;Köln\r\n"));
    setup.definition->Import();
    ASSERT_EQ(setup.document.m_Root->Numbers(), QStringList({"2", "1"}));
    EXPECT_EQ(setup.Value(1, "Name"), "Anna");
    EXPECT_EQ(setup.Value(1, "Ort"), "Anna\r\nin Bonn");
    EXPECT_EQ(setup.Value(0, "Name"), "Bert\r\nC");
    EXPECT_EQ(setup.Value(0, "Ort"), "Bert\r\nC\r\nin Köln");
}

// The name has 32001 characters, one more than 32000, and only a blank stands between it and
// "eilig". The word must arrive in column 3, where the search text finds it, and the name must
// keep its full length without the blank. Column 4 is missing, hence the bare "Ort: ".
TEST(ImportRunTest, ABlankBehindAFieldOfMoreThan32000CharactersStartsTheNextColumn)
{
    ImportSetup setup;
    const QString name(32001, 'x');
    WriteAll(setup.path, Utf16("1;" + name + " eilig\r\n"));
    setup.definition->Import();
    ASSERT_EQ(setup.document.m_Root->Numbers(), QStringList{"1"});
    EXPECT_EQ(setup.Value(0, "Name"), name);
    EXPECT_EQ(setup.Value(0, "Notiz"), "eilig\r\nOrt: ");
}

TEST(ImportRunTest, TheProgressWindowStaysHiddenUntilARefreshAfterMoreThanTwoSeconds)
{
    for (const bool slow : {false, true}) {
        SCOPED_TRACE(slow ? "a run of more than two seconds" : "a short run");
        ImportSetup setup;
        WriteAll(setup.path, Utf16("1;a\r\n2;b\r\n"));
        // Notes at every pump whether the window shows; in the slow run the first pump takes 3.1 s.
        QList<bool> shown;
        bool slept = false;
        QTimer watcher;
        // An interval of 0 lets the timer fire whenever the import processes events, which is the
        // test's only way to look at the window while Import() is still running.
        watcher.setInterval(0);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* progress = dynamic_cast<CProgressWnd*>(widget))
                    shown.append(progress->isVisible());
            }
            // The sleep comes after the visibility was noted, so the first entry in shown still
            // describes the window before the delay. The flag limits the sleep to one pump; a
            // later pump then has to see the window visible.
            if (slow && !slept) {
                slept = true;
                QThread::msleep(3100);
            }
        });
        watcher.start();
        setup.definition->Import();
        watcher.stop();
        // This has to be an assertion that ends the test, because first() must not be called on an
        // empty list, which would mean that the run never pumped.
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_FALSE(shown.first());
        EXPECT_EQ(shown.contains(true), slow);
        EXPECT_EQ(setup.document.m_Root->Numbers(), QStringList({"1", "2"}));
    }
}

// Each record lands above the one before it: 9 becomes 1, 9, then 2, 1, 9 and finally 3, 2, 1, 9.
// The last line has no line break and still counts as a record.
TEST(ImportRunTest, ObenEinfuegenPutsTheRecordsInReverseOrderAtTheTop)
{
    ImportSetup setup;
    setup.document.m_Root->AddRecord({{"Nr", "9"}});
    setup.definition->SetObenEinfuegen(1);
    WriteAll(setup.path, Utf16("1;a\r\n2;b\r\n3;c"));
    setup.definition->Import();
    EXPECT_EQ(setup.document.m_Root->Numbers(), QStringList({"3", "2", "1", "9"}));
}

TEST(ImportRunTest, TheFileIsDeletedOnlyWhenEveryRecordWasApplied)
{
    struct Case
    {
        const char* name;
        QString text;
        bool cancel;
        bool deleted;
        QStringList numbers;
    };
    // An empty line ends the reading. With "2;b" behind it a record is left over, so the file
    // stays although Nr 1 was inserted; with nothing behind it the file counts as fully applied
    // and is deleted.
    const Case cases[] = {
        {"all records", "1;a\r\n2;b\r\n", false, true, {"1", "2"}},
        {"empty line with records behind", "1;a\r\n\r\n2;b\r\n", false, false, {"1"}},
        {"empty line at the end", "1;a\r\n\r\n", false, true, {"1"}},
        {"cancelled", "1;a\r\n2;b\r\n", true, false, {}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ImportSetup setup;
        setup.definition->SetDateiNachImportLoeschen(1);
        WriteAll(setup.path, Utf16(testCase.text));
        // Esc in the progress window, pressed as soon as the run pumps, cancels before the first record.
        std::unique_ptr<QTimer> canceller;
        if (testCase.cancel) {
            canceller = std::make_unique<QTimer>();
            canceller->setInterval(0);
            QObject::connect(canceller.get(), &QTimer::timeout, [] {
                for (QWidget* widget : QApplication::topLevelWidgets()) {
                    if (auto* progress = dynamic_cast<CProgressWnd*>(widget))
                        QTest::keyClick(progress, Qt::Key_Escape);
                }
            });
            canceller->start();
        }
        setup.definition->Import();
        EXPECT_EQ(QFileInfo::exists(setup.path), !testCase.deleted);
        EXPECT_EQ(setup.document.m_Root->Numbers(), testCase.numbers);
        // CImport_End must close the run after a cancel too, just as it does after a complete one.
        EXPECT_EQ(setup.document.m_Root->m_Requests.last(), "CImport_End");
    }
}

// The file's order matters: Nr 2 is updated first and Nr 1 inserted next, so a failure at the
// third record has both kinds of change to take back. Without a target list the run already fails
// at the second record, the first one to be inserted, and only the update has to be undone.
TEST(ImportRunTest, AFailurePartWayTakesBackInsertsAndUpdatesAndTellsTheUser)
{
    struct Case
    {
        const char* name;
        bool noEntry;
        bool noList;
        bool throwAtThird;
        const char* message;
    };
    const Case cases[] = {
        {"no entry for the third record", true, false, false, "Für diesen Import ist kein Ziel vorhanden."},
        {"no target list", false, true, false, "Für diesen Import ist kein Ziel vorhanden."},
        {"file error at the third record", false, false, true,
         "Der Import wurde bei Datensatz 3 abgebrochen: "},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ImportSetup setup;
        setup.definition->SetDateiNachImportLoeschen(1);
        setup.document.m_Root->AddRecord({{"Nr", "2"}, {"Name", "alt"}});
        // Both switches count from 0, so 2 means the third request: the first two records get
        // their entries and identity checks, and Nr 3 meets the failure.
        if (testCase.noEntry)
            setup.document.m_Root->m_NoEntryFrom = 2;
        setup.document.m_Root->m_NoList = testCase.noList;
        if (testCase.throwAtThird)
            setup.document.m_Root->m_ThrowAtFind = 2;
        WriteAll(setup.path, Utf16("2;b;x\r\n1;a;x\r\n3;c\r\n"));
        ScriptedMessageBoxes boxes;
        setup.definition->Import();
        ASSERT_EQ(boxes.Count(), 1);
        // Only the beginning is compared, because the file error case adds further text behind the
        // colon.
        EXPECT_TRUE(boxes.Texts().first().startsWith(testCase.message))
            << boxes.Texts().first().toStdString();
        EXPECT_EQ(setup.document.m_Root->Numbers(), QStringList{"2"});
        EXPECT_EQ(setup.Value(0, "Name"), "alt");
        EXPECT_EQ(setup.document.m_Root->m_Requests.last(), "CImport_End");
        EXPECT_TRUE(setup.document.m_View.m_Hints.contains(6));
        // Deleting after the import is switched on above, so the file's presence shows that a
        // failed run does not reach the deletion.
        EXPECT_TRUE(QFileInfo::exists(setup.path));
    }
}

// The root notes a request before it declines to answer, so CImport_NewTreeEntry appears in the
// list although no entry came back. The run stops there, without an identity check, and still
// sends CImport_End.
TEST(ImportRunTest, WithoutAnAnsweringAncestorNothingIsInsertedAndTheUserIsTold)
{
    ImportSetup setup;
    setup.document.m_Root->m_Answering = false;
    WriteAll(setup.path, Utf16("1;a\r\n"));
    ScriptedMessageBoxes boxes;
    setup.definition->Import();
    EXPECT_EQ(boxes.Texts(), QStringList{"Für diesen Import ist kein Ziel vorhanden."});
    EXPECT_EQ(setup.document.m_Root->m_Records.GetSize(), 0);
    EXPECT_EQ(setup.document.m_Root->m_Requests,
              QStringList({"CImport_Begin", "CImport_NewTreeEntry", "CImport_End"}));
}

// Several of these files begin with a valid record "1;a". That no request arrives at all shows
// that the whole file is checked before the first record is applied.
TEST(ImportRunTest, AHostileFileIsRefusedBeforeAnyRequestAndKept)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        const char* reason;
    };
    // The bytes 00 D8 are the unit 0xD800 in little-endian order, a high surrogate with no partner
    // behind it. The length 2 must be given, since the literal starts with a NUL and would
    // otherwise count as empty.
    QByteArray unpaired = Utf16("1;a\r\n2;");
    unpaired.append("\x00\xD8", 2);
    QByteArray withNul = Utf16("1;a\r\n2;b");
    withNul.append("\x00\x00", 2);
    // The 8-bit text has 8 bytes, so an odd length cannot give it away. In "record too long" the
    // two lines have 600003 and 600001 characters, each below the limit of 1048576, but the quoted
    // line break joins them into one record above it. The UTF-8 literal is split because the hex
    // escape would otherwise swallow the digit 1.
    const Case cases[] = {
        {"UTF-8 mark",
         QByteArray("\xEF\xBB\xBF"
                    "1;a\n"),
         "UTF-8"},
        {"big-endian mark", QByteArray("\xFE\xFF\x00\x31", 4), "UTF-16BE"},
        {"odd length", Utf16("1;a") + "x", "ungerade"},
        {"8-bit line feeds", QByteArray("1;a\n2;b\n"), "8-Bit"},
        {"unpaired surrogate", unpaired, "Zeile 2 enthält ein ungültiges UTF-16-Zeichen"},
        {"NUL unit", withNul, "Zeile 2 enthält ein Nullzeichen"},
        {"line too long", Utf16("1;" + QString(1048577, 'x')), "Zeile 1 ist länger als 1048576 Zeichen"},
        {"record too long", Utf16("1;\"" + QString(600000, 'x') + "\n" + QString(600000, 'y') + "\""),
         "Datensatz ab Zeile 1"},
        {"quote open at the end", Utf16("1;a\r\n2;\"b\r\n3;c\r\n"),
         "ein Anführungszeichen ab Zeile 2 wird nicht geschlossen"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ImportSetup setup;
        setup.definition->SetDateiNachImportLoeschen(1);
        WriteAll(setup.path, testCase.bytes);
        ScriptedMessageBoxes boxes;
        setup.definition->Import();
        ASSERT_EQ(boxes.Count(), 1);
        const QString text = boxes.Texts().first();
        EXPECT_TRUE(text.startsWith("Die Datei " + setup.path + " kann nicht importiert werden: "))
            << text.left(200).toStdString();
        EXPECT_TRUE(text.contains(testCase.reason)) << text.left(200).toStdString();
        EXPECT_TRUE(setup.document.m_Root->m_Requests.isEmpty());
        EXPECT_FALSE(setup.document.IsModified());
        // The file is compared byte for byte, with deletion after the import switched on: a
        // refused file must be neither removed nor changed.
        QFile file(setup.path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), testCase.bytes);
    }
}

// The setup only makes the folder, so the path names no file. The run ends before CImport_Begin
// and without a message.
TEST(ImportRunTest, AMissingFileEndsTheRunQuietly)
{
    ImportSetup setup;
    ScriptedMessageBoxes boxes;
    setup.definition->Import();
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_TRUE(setup.document.m_Root->m_Requests.isEmpty());
}

TEST(ImportRunTest, TheProgramRunsBeforeTheFileIsLookedFor)
{
    ImportSetup setup;
    // The program makes the (empty) file the run then finds.
    setup.definition->SetProgrammVorImportStarten(1);
    // Program and path are quoted separately, so blanks in either path do not split the command
    // line.
    setup.definition->SetProgramm("\"" + HelperProgram() + "\" touch \"" + setup.path + "\"");
    ScriptedMessageBoxes boxes;
    setup.definition->Import();
    EXPECT_EQ(boxes.Count(), 0);
    // Begin and End without a record between them are the trace of an empty file. Had the file
    // been looked for before the program ran, the list would be empty, as in the test for a
    // missing file.
    EXPECT_EQ(setup.document.m_Root->m_Requests, QStringList({"CImport_Begin", "CImport_End"}));
}

TEST(ImportRunTest, AProgramThatCannotStartOrAWaitThatIsCancelledEndsTheRunUnchanged)
{
    struct Case
    {
        const char* name;
        bool missingProgram;
        QStringList messages;
    };
    const Case cases[] = {
        {"missing program", true, {}},
        {"cancelled wait", false, {}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ImportSetup setup;
        // The file is there and could be imported, so an empty request list can only come from the
        // program step.
        WriteAll(setup.path, Utf16("1;a\r\n"));
        setup.definition->SetProgrammVorImportStarten(1);
        const QString program = testCase.missingProgram ? setup.folder + "/fehlt" : HelperProgram();
        setup.definition->SetProgramm("\"" + program + "\" sleep 3000");
        // The key goes only to a visible window, so the wait for the program must show its
        // progress window within 300 ms. The function captures nothing of the setup, because the
        // run with the missing program can be over before the timer fires.
        QTimer::singleShot(300, [] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* progress = dynamic_cast<CProgressWnd*>(widget); progress && progress->isVisible())
                    QTest::keyClick(progress, Qt::Key_Escape);
            }
        });
        ScriptedMessageBoxes boxes;
        QElapsedTimer timer;
        timer.start();
        setup.definition->Import();
        // The limit lies below the program's argument of 3000 and well above the 300 ms until Esc:
        // the run must return on the cancel instead of waiting for the program to finish.
        EXPECT_LT(timer.elapsed(), 2500);
        // A failed start is reported with the complete command line, including quotes and
        // arguments, while a cancel by the user brings no message.
        const QStringList expected =
            testCase.missingProgram
                ? QStringList{"Das Programm \"" + program + "\" sleep 3000 konnte nicht gestartet werden."}
                : QStringList{};
        EXPECT_EQ(boxes.Texts(), expected);
        EXPECT_TRUE(setup.document.m_Root->m_Requests.isEmpty());
        EXPECT_EQ(setup.document.m_Root->m_Records.GetSize(), 0);
    }
}
