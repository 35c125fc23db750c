#include "options/ExternalProgramChecks.h"
#include "files/PathFunctions.h"
#include "files/ProgramFolder.h"
#include "platform/Registry.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Small programs for the checks, written into a folder of their own.
class FakePrograms : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture object for each test, so scripts never carry over from one
    // test to the next. A fatal failure here keeps the test body from running without a folder.
    void SetUp() override
    {
        m_folder = std::make_unique<QTemporaryDir>(TestEnvironment::TemporaryRoot() + "/programs-XXXXXX");
        ASSERT_TRUE(m_folder->isValid());
        // Keys created by one test would otherwise still be there for the next, and the rows that
        // expect Word, Excel or Outlook to be unregistered would depend on test order.
        RegistryStore::Reset();
    }

    // An executable shell script with the body.
    QString Script(const QString& name, const QByteArray& body) const
    {
        const QString path = m_folder->filePath(name);
        QFile file(path);
        // The fatal ASSERT form returns without a value and so does not compile in a function that
        // returns a QString.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + body + "\n");
        // Closing writes out the buffered text and gives up the write handle; Linux refuses to
        // execute a file that is still open for writing.
        file.close();
        // This replaces the whole permission set, so read and write are named again beside
        // execute. The shell needs the read right to load the script.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }

    QString Folder() const { return m_folder->path(); }

    // Deletes the folder with its scripts when the fixture is destroyed, so paths from Script()
    // are valid only within the test that made them.
    std::unique_ptr<QTemporaryDir> m_folder;
};

using RunAndReadFirstLineTest = FakePrograms;
using CheckConversionTest = FakePrograms;
using CheckOcrTest = FakePrograms;

} // namespace

TEST_F(RunAndReadFirstLineTest, ReadsTheFirstLineAndTheExitCode)
{
    struct Case
    {
        // Doubles as the file name of the script, so each name must be unique and usable as a file
        // name.
        const char* name;
        QByteArray body;
        bool result;
        QString firstLine;
    };
    // The first row shows that spaces and the carriage return around the line are cut off. "fails"
    // expects the text even though exit code 3 makes the result false. The octal bytes 303 266 and
    // 303 237 are the UTF-8 forms of ö and ß, decoded by the script's printf. In "reads-no-input"
    // the read must meet the end of input at once, which leaves the variable empty and prints
    // "[]".
    const Case cases[] = {
        {"version", "printf '  Version 1.2  \\r\\nzweite Zeile\\n'", true, "Version 1.2"},
        {"fails", "echo 'kaputt'; exit 3", false, "kaputt"},
        {"silent", "exit 0", true, ""},
        {"to-error", "echo 'nur Fehlerausgabe' >&2", true, "nur Fehlerausgabe"},
        {"no-line-end", "printf 'ohne Zeilenende'", true, "ohne Zeilenende"},
        {"umlauts", "printf 'Gr\\303\\266\\303\\237e\\n'", true, "Größe"},
        {"reads-no-input", "read line; echo \"[$line]\"", true, "[]"},
    };
    for (const Case& testCase : cases) {
        // The old text makes the "silent" row meaningful: an empty result there proves that the
        // output was overwritten, not merely left alone.
        CString output = "alt";
        EXPECT_EQ(RunAndReadFirstLine(Script(testCase.name, testCase.body), "--version", output),
                  testCase.result)
            << testCase.name;
        EXPECT_EQ(output.q(), testCase.firstLine) << testCase.name;
    }
}

TEST_F(RunAndReadFirstLineTest, ProgramThatFillsThePipeIsReadWhileItRuns)
{
    // Far more than a pipe holds: a reader that waits for the end first would stall until the time-out.
    const QString program =
        Script("chatty", "echo 'tesseract 9.9'; head -c 4000000 /dev/zero | tr '\\0' 'x'; exit 0");
    CString output;
    // True needs the script to reach its exit 0, which comes only once the pipeline writing the
    // 4,000,000 bytes has ended.
    EXPECT_TRUE(RunAndReadFirstLine(program, "--version", output));
    EXPECT_EQ(output.q(), "tesseract 9.9");
}

TEST_F(RunAndReadFirstLineTest, ProgramStillRunningAfterTheTimeOutIsEnded)
{
    const QString marker = Folder() + "/still-there";
    // The background part would create the marker after one second, while the sleep of five
    // seconds keeps the script itself running well past the time-out of 300 ms. Ending only the
    // script's own shell would leave the background part alive to create the file.
    const QString program = Script("hangs", "(sleep 1; touch '" + marker.toUtf8() + "') & sleep 5");
    CString output;
    EXPECT_FALSE(RunAndReadFirstLine(program, "--version", output, 300));
    // What it started went with it: the marker never appears.
    QThread::msleep(1500);
    EXPECT_FALSE(QFile::exists(marker));
}

TEST_F(RunAndReadFirstLineTest, ArgumentsReachTheProgramAsAListWithoutAShell)
{
    // Brackets each argument separately, so the output shows where one ends and the next begins.
    const QString program = Script("args", "for a in \"$@\"; do printf '<%s>' \"$a\"; done; echo");
    CString output;
    // Splitting happens at spaces outside the double quotes, and the quotes themselves are
    // dropped, which gives five arguments. A shell would instead end the command at the semicolon,
    // expand $HOME and run id.
    EXPECT_TRUE(RunAndReadFirstLine(program, "\"zwei Worte\" ;echo $HOME `id` --version", output));
    EXPECT_EQ(output.q(), "<zwei Worte><;echo><$HOME><`id`><--version>");
}

TEST_F(RunAndReadFirstLineTest, MissingProgramFails)
{
    // Preset so that the check below proves a failed start also clears the output.
    CString output = "alt";
    EXPECT_FALSE(RunAndReadFirstLine(Folder() + "/gibt-es-nicht", "--version", output));
    EXPECT_TRUE(output.IsEmpty());
    EXPECT_FALSE(RunAndReadFirstLine("", "--version", output));
}

TEST_F(RunAndReadFirstLineTest, RealOcrProgramAnswersItsVersion)
{
    const QString tesseract = QStandardPaths::findExecutable("tesseract");
    // scripts/setup.sh installs it: its absence is a broken setup, not a reason to skip.
    ASSERT_FALSE(tesseract.isEmpty()) << "tesseract is not on PATH";
    CString output;
    EXPECT_TRUE(RunAndReadFirstLine(tesseract, "--version", output));
    EXPECT_TRUE(output.q().startsWith("tesseract ")) << output.q().toStdString();
}

TEST_F(RunAndReadFirstLineTest, RealLibreOfficeAnswersItsVersion)
{
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    CString output;
    EXPECT_TRUE(RunAndReadFirstLine(soffice, "--version", output));
    EXPECT_TRUE(output.q().startsWith("LibreOffice")) << output.q().toStdString();
}

TEST_F(CheckConversionTest, VerdictFollowsTheSwitchesAndFiles)
{
    const QString working = Script("soffice-ok", "echo 'LibreOffice 7.4'");
    const QString failing = Script("soffice-fails", "exit 1");
    const QString missing = Folder() + "/soffice-fehlt";
    struct Case
    {
        const char* name;
        // Filled by position: Office, Word, Excel, Outlook, LibreOffice, the LibreOffice path, and
        // whether convert.bat is needed.
        ConversionCheckInput input;
        bool full;
        int state;
        QString text;
    };
    // Errors outrank hints and share a single "Fehler:" prefix, one per line. The failing script
    // gives three outcomes: 1 in the quick check, which does not query the version, 0 in the full
    // check, and -1 once convert.bat is also required but absent; the hint is then dropped from
    // the text. Spaces around the path are trimmed, so a path of two spaces counts as none.
    const Case cases[] = {
        {"nothing", {}, true, 0, "Hinweis: Keine Dokument-Konvertierung aktiviert."},
        {"office without kinds",
         {true, false, false, false, false, "", false},
         false,
         0,
         "Hinweis: MS Office aktiviert, aber weder Word, Excel noch Outlook ausgewählt."},
        {"word not registered",
         {true, true, false, false, false, "", false},
         false,
         -1,
         "Fehler: Microsoft Word ist nicht registriert (Word.Application fehlt)."},
        {"two errors on two lines",
         {true, false, true, true, false, "", false},
         false,
         -1,
         "Fehler: Microsoft Excel ist nicht registriert (Excel.Application fehlt).\n"
         "Microsoft Outlook ist nicht registriert (Outlook.Application fehlt)."},
        {"kinds without office are not looked at",
         {false, true, true, true, true, working, false},
         false,
         1,
         "Einstellungen gültig. Zum vollständigen Test auf 'Prüfen' klicken."},
        {"libre without path",
         {false, false, false, false, true, "  ", false},
         false,
         -1,
         "Fehler: LibreOffice aktiviert, aber kein Pfad angegeben."},
        {"libre missing",
         {false, false, false, false, true, " " + missing + " ", false},
         false,
         -1,
         "Fehler: LibreOffice-Programmdatei nicht gefunden: " + missing},
        {"libre version fails",
         {false, false, false, false, true, failing, true},
         true,
         -1,
         "Fehler: convert.bat nicht im Programmverzeichnis gefunden."},
        {"libre version fails alone",
         {false, false, false, false, true, failing, false},
         true,
         0,
         "Hinweis: LibreOffice-Datei vorhanden, Versionsabfrage lieferte keine Antwort."},
        {"libre quick",
         {false, false, false, false, true, failing, false},
         false,
         1,
         "Einstellungen gültig. Zum vollständigen Test auf 'Prüfen' klicken."},
        {"libre full",
         {false, false, false, false, true, working, false},
         true,
         1,
         "OK: Alle aktivierten Konvertierungs-Einstellungen wurden erfolgreich geprüft."},
        {"errors before hints",
         {true, true, false, false, true, failing, false},
         true,
         -1,
         "Fehler: Microsoft Word ist nicht registriert (Word.Application fehlt)."},
    };
    // The row "libre version fails" relies on this file being absent; with it present, that row
    // would no longer get its error.
    ASSERT_FALSE(FileExists(BuildFilename(GetProgramFolder(), "convert.bat")));
    for (const Case& testCase : cases) {
        const ProgramCheckVerdict verdict = CheckConversion(testCase.input, testCase.full);
        EXPECT_EQ(verdict.state, testCase.state) << testCase.name;
        EXPECT_EQ(verdict.text.q(), testCase.text) << testCase.name;
    }
}

TEST_F(CheckConversionTest, RegisteredAutomationServerPasses)
{
    // The same settings without this key give the -1 of the row "word not registered". Excel stays
    // unregistered, which does not matter because it is not selected.
    ASSERT_TRUE(RegistryStore::CreateKey(HKEY_CLASSES_ROOT, "Word.Application\\CLSID"));
    EXPECT_TRUE(IsComProgIdRegistered("Word.Application"));
    EXPECT_FALSE(IsComProgIdRegistered("Excel.Application"));
    const ProgramCheckVerdict verdict = CheckConversion({true, true, false, false, false, "", false}, false);
    EXPECT_EQ(verdict.state, 1);
    EXPECT_EQ(verdict.text.q(), "Einstellungen gültig. Zum vollständigen Test auf 'Prüfen' klicken.");
}

TEST_F(CheckOcrTest, VerdictFollowsPathLanguageAndVersion)
{
    // The second line must not show up in the verdict, which quotes only the first.
    const QString ocr = Script("tess", "echo 'tesseract 5.3.0'; echo ' leptonica-1.82.0'");
    const QString silent = Script("tess-silent", "exit 0");
    const QString failing = Script("tess-fails", "echo 'nein'; exit 2");
    QDir(Folder()).mkdir("tessdata");
    // Opening for writing creates an empty file, which is enough because the check looks for the
    // file's presence. The folder must exist first, as open() does not create it.
    QFile(Folder() + "/tessdata/xyz.traineddata").open(QIODevice::WriteOnly);
    const QString missing = Folder() + "/gibt-es-nicht";
    struct Case
    {
        const char* name;
        OcrCheckInput input;
        bool full;
        int state;
        QString text;
    };
    // The language is the word after -l, however many spaces lie between. "xyz+qqq" is looked up
    // as one file name, so it yields a hint although xyz exists; without -l no language file is
    // demanded. When a successful run prints nothing, the program's path takes the place of the
    // version, while exit code 2 is an error despite the printed text.
    const Case cases[] = {
        {"no path",
         {"  ", "-l deu"},
         true,
         0,
         "Hinweis: Kein Pfad zu tesseract.exe eingetragen. Texterkennung ist deaktiviert."},
        {"missing", {missing, "-l deu"}, false, -1, "Fehler: Tesseract wurde nicht gefunden:\n" + missing},
        {"quick, language beside the program",
         {ocr, "-l xyz --tessdata-dir \"%OCRDIR%\\tessdata\""},
         false,
         1,
         "Tesseract-Pfad vorhanden. Zum vollständigen Test auf 'Prüfen' klicken."},
        {"quick, language missing",
         {ocr, "--psm 3 -l   qqq --oem 1"},
         false,
         0,
         "Tesseract-Datei vorhanden.\nHinweis: Sprachdatei 'qqq.traineddata' nicht in tessdata gefunden."},
        {"two languages are one name",
         {ocr, "-l xyz+qqq"},
         false,
         0,
         "Tesseract-Datei vorhanden.\nHinweis: Sprachdatei 'xyz+qqq.traineddata' nicht in tessdata "
         "gefunden."},
        {"no language switch",
         {ocr, "--psm 3"},
         false,
         1,
         "Tesseract-Pfad vorhanden. Zum vollständigen Test auf 'Prüfen' klicken."},
        {"full", {ocr, "-l xyz"}, true, 1, "OK: Tesseract erfolgreich geprüft (tesseract 5.3.0)."},
        {"full without output", {silent, ""}, true, 1, "OK: Tesseract erfolgreich geprüft (" + silent + ")."},
        {"full, language missing",
         {ocr, "-l qqq"},
         true,
         0,
         "Tesseract ausführbar (tesseract 5.3.0).\nHinweis: Sprachdatei 'qqq.traineddata' nicht in tessdata "
         "gefunden."},
        {"full, fails",
         {failing, ""},
         true,
         -1,
         "Fehler: tesseract.exe existiert, konnte aber nicht ausgeführt werden."},
    };
    for (const Case& testCase : cases) {
        const ProgramCheckVerdict verdict = CheckOcr(testCase.input, testCase.full);
        EXPECT_EQ(verdict.state, testCase.state) << testCase.name;
        EXPECT_EQ(verdict.text.q(), testCase.text) << testCase.name;
    }
}

TEST_F(CheckOcrTest, BareNameIsFoundAlongTheSearchPath)
{
    const QString program = Script("velk-fake-ocr", "exit 0");
    const QByteArray oldPath = qgetenv("PATH");
    // Placed in front, the test folder is searched before the existing entries.
    qputenv("PATH", Folder().toUtf8() + ":" + oldPath);
    const ProgramCheckVerdict verdict = CheckOcr({"velk-fake-ocr", ""}, true);
    // The environment belongs to the whole process, and other tests look for tesseract and soffice
    // along it, so the old value returns before the verdict is examined.
    qputenv("PATH", oldPath);
    EXPECT_EQ(verdict.state, 1);
    // The script prints nothing, so the text carries its full path and thereby proves which file
    // the bare name led to.
    EXPECT_EQ(verdict.text.q(), "OK: Tesseract erfolgreich geprüft (" + program + ").");
}

TEST_F(CheckOcrTest, RealOcrProgramWithGermanDataPasses)
{
    const QString tesseract = QStandardPaths::findExecutable("tesseract");
    // scripts/setup.sh installs it: its absence is a broken setup, not a reason to skip.
    ASSERT_FALSE(tesseract.isEmpty()) << "tesseract is not on PATH";
    // State 1 also requires the German language file to be found; without it the verdict would be
    // a hint with state 0. Only the start of the text is compared below, since the version depends
    // on the installation.
    const ProgramCheckVerdict verdict = CheckOcr({"tesseract", "-l deu"}, true);
    EXPECT_EQ(verdict.state, 1) << verdict.text.q().toStdString();
    EXPECT_TRUE(verdict.text.q().startsWith("OK: Tesseract erfolgreich geprüft (tesseract "))
        << verdict.text.q().toStdString();
}
