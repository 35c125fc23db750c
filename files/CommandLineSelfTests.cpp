/*
 * Checks how the recorded command line is split and queried, using tables that pair a text with
 * the answer expected for it. The parser reads one program-wide text, so a case has to install its
 * own text before it asks, and the application's text has to come back afterwards. Two of the
 * tests leave that to a mock object that lives for one case; the third saves and restores by hand.
 * A test stops at its first wrong answer, shows it in a message box and returns false.
 */
#include "files/CommandLineSelfTests.h"

#include "files/CommandLine.h"
#include "platform/MessageBox.h"

CCommandLineMock::CCommandLineMock(CString commandLine) : m_commandLine(commandLine)
{
    // One call installs the new text and yields the one it replaces, which the destructor puts
    // back. Nested mocks must therefore end in reverse order of their making, or a text that has
    // already been replaced would be restored over the right one.
    m_previous = SetCommandLineText(m_commandLine);
}

CCommandLineMock::~CCommandLineMock()
{
    SetCommandLineText(m_previous);
}

bool CTest_FilenameParameter::Run()
{
    struct Case
    {
        const char* commandLine;
        bool found;
        const char* filename;
    };
    // A switch is skipped wherever it stands and takes no value here: in "-option datei.txt" the
    // second parameter is still the file name. An opening quote that is never closed groups up to
    // the end of the text, and blanks alone count as no parameter.
    static const Case cases[] = {
        {"", false, ""},
        {"datei.txt", true, "datei.txt"},
        {"datei.txt -option", true, "datei.txt"},
        {"-option datei.txt", true, "datei.txt"},
        {"-option1 datei.txt -option2", true, "datei.txt"},
        {"\"meine datei.txt\"", true, "meine datei.txt"},
        {"-option1 \"meine datei.txt\" -option2", true, "meine datei.txt"},
        {"\"meine datei.txt", true, "meine datei.txt"},
        // "/option3" is no switch of the program, so it names a file as an absolute path does.
        {"-option1 -option2 /option3", true, "/option3"},
        {"\"C:\\Mein Ordner\\datei.txt\"", true, "C:\\Mein Ordner\\datei.txt"},
        {"   ", false, ""},
    };
    for (const Case& testCase : cases) {
        // Made inside the loop body, so the old text is back after each case, on the early return
        // as well.
        CCommandLineMock mock(testCase.commandLine);
        CString filename;
        const bool found = GetFilenameParameter(filename);
        CString message;
        // The file name is compared only when one was expected and found; for the cases expecting
        // false its content is not looked at.
        if (found != testCase.found) {
            message.Format("Fehler bei Testfall \"%s\": Erwartetes Ergebnis: %d, Tatsächliches Ergebnis: %d",
                           testCase.commandLine, testCase.found ? 1 : 0, found ? 1 : 0);
        } else if (found && filename != testCase.filename) {
            message.Format(
                "Fehler bei Testfall \"%s\": Erwarteter Dateiname: \"%s\", Tatsächlicher Dateiname: \"%s\"",
                testCase.commandLine, testCase.filename, filename);
        }
        if (!message.IsEmpty()) {
            AfxMessageBox(message);
            return false;
        }
    }
    return true;
}

bool CTest_GetParam::Run()
{
    struct Case
    {
        const char* commandLine;
        int index;
        const char* expected;
    };
    // Switches are counted like other parameters: in "-option1 datei.txt /option2" index 1 is the
    // file. An index outside the list, -1 or 3 with three parameters, has to give an empty text.
    static const Case cases[] = {
        {"", 0, ""},
        {"param1", 0, "param1"},
        {"param1 param2 param3", 0, "param1"},
        {"param1 param2 param3", 1, "param2"},
        {"param1 param2 param3", 2, "param3"},
        {"param1 param2 param3", -1, ""},
        {"param1 param2 param3", 3, ""},
        {"param1 \"parameter mit Leerzeichen\" param3", 1, "parameter mit Leerzeichen"},
        {"\"erster parameter\" \"zweiter parameter\" \"dritter parameter\"", 1, "zweiter parameter"},
        {"-option1 datei.txt /option2", 1, "datei.txt"},
        {"   ", 0, ""},
        {"param1 \"unvollständiger parameter", 1, "unvollständiger parameter"},
    };
    for (const Case& testCase : cases) {
        CCommandLineMock mock(testCase.commandLine);
        const CString actual = GetParam(testCase.index);
        if (actual == testCase.expected)
            continue;
        CString message;
        message.Format("Fehler bei Testfall \"%s\", Index %d: Erwartet: \"%s\", Erhalten: \"%s\"",
                       testCase.commandLine, testCase.index, testCase.expected, actual);
        AfxMessageBox(message);
        return false;
    }
    return true;
}

bool CTest_StringParam::Run()
{
    struct Case
    {
        const char* commandLine;
        const char* name;
        const char* defaultValue;
        const char* expected;
        const char* description;
    };
    // The leading "program.exe" is an ordinary parameter that the search passes over. Quoting
    // decides what counts as a value: after -emptyParam the bare -nextParam is a switch, so the
    // default is expected, while the quoted "-weird/path" is a value. A quoted empty text is a
    // value too and must not turn into the default. Of two equal switches the first wins.
    static const Case cases[] = {
        {"program.exe -param1 value1 -param2 value2", "param1", "default", "value1",
         "Einfacher Parameter mit Wert"},
        {"program.exe -file \"C:\\Temp\\My Documents\\test.txt\"", "file", "default",
         "C:\\Temp\\My Documents\\test.txt", "Parameter mit Leerzeichen in Anführungszeichen"},
        {"program.exe -lastparam finalvalue", "lastparam", "default", "finalvalue",
         "Parameter am Ende der Kommandozeile"},
        {"program.exe -param1 value1", "missingparam", "defaultvalue", "defaultvalue",
         "Nicht vorhandener Parameter gibt Default zurück"},
        {"program.exe -emptyParam -nextParam value", "emptyParam", "default", "default",
         "Parameter ohne Wert (nächstes Token ist ein Parameter)"},
        {"program.exe /slash value", "slash", "default", "value", "Parameter mit Slash-Präfix"},
        {"program.exe -dup value1 -other other -dup value2", "dup", "default", "value1",
         "Mehrere Parameter mit gleichem Namen"},
        {"program.exe -spaces \"  value with spaces  \"", "spaces", "default", "  value with spaces  ",
         "Parameter mit Leerzeichen am Anfang und Ende"},
        {"program.exe -complex \"C:\\Program Files (x86)\\My App\\data file.csv\"", "complex", "default",
         "C:\\Program Files (x86)\\My App\\data file.csv", "Komplexer Pfad mit Leerzeichen und Klammern"},
        {"", "param", "default", "default", "Leere Kommandozeile"},
        {"program.exe -empty \"\"", "empty", "default", "", "Parameter mit leerem Wert in Anführungszeichen"},
        {"program.exe -pathParam \"-weird/path\"", "pathParam", "default", "-weird/path",
         "Parameter mit Wert, der mit Bindestrich beginnt"},
        {"program.exe -MixedCase MixedValue", "mixedcase", "default", "MixedValue",
         "Parameter mit gemischter Groß-/Kleinschreibung"},
    };
    // Saved once for the whole loop, since each case simply overwrites the text of the one before.
    // Both ways out of the function therefore have to restore it.
    const CString saved = GetCommandLineText();
    for (const Case& testCase : cases) {
        SetCommandLineText(testCase.commandLine);
        if (GetStringParam(testCase.name, testCase.defaultValue) == testCase.expected)
            continue;
        // Restored before the message box opens, so the application's own text is in place while
        // the box is shown.
        SetCommandLineText(saved);
        CString message;
        message.Format("StringParam-Test fehlgeschlagen: %s", testCase.description);
        AfxMessageBox(message, MB_ICONERROR);
        return false;
    }
    SetCommandLineText(saved);
    return true;
}

VELK_SELF_TEST(CTest_FilenameParameter)
VELK_SELF_TEST(CTest_GetParam)
VELK_SELF_TEST(CTest_StringParam)
