/*
 * Turns the settings for the document conversion and the text recognition into a verdict of a
 * state and a German status text. The conversion check gathers errors and hints in two lists and
 * decides at its end, while the OCR check returns at the first finding that settles the matter.
 * Both trim the entered path, resolve it with FindProgram and go on with the resolved path. Only a
 * full check goes through RunAndReadFirstLine and so starts a process.
 */
#include "options/ExternalProgramChecks.h"

#include "files/Exec.h"
#include "files/FindProgram.h"
#include "files/PathFunctions.h"
#include "files/PathSeparator.h"
#include "files/ProcessRunner.h"
#include "files/ProgramFolder.h"
#include "platform/Registry.h"

#include <QDir>

namespace {

// Enough for any version line; whatever a program writes beyond it is read and dropped.
const qsizetype keptOutputBytes = 64 * 1024;

CString TrimmedText(const CString& text)
{
    return text.q().trimmed();
}

// Carriage returns go first, then everything from the first line feed on: "v5.3\r\nmore" gives
// "v5.3". Leading blank lines are not skipped, so output that begins with a line feed gives an
// empty text.
CString FirstLine(const QByteArray& bytes)
{
    QString text = DecodeProcessOutput(bytes).q();
    text.remove('\r');
    const qsizetype lineEnd = text.indexOf('\n');
    if (lineEnd >= 0)
        text.truncate(lineEnd);
    return text.trimmed();
}

// The folders the OCR program reads its language data from: "tessdata" beside the program, as the
// program's own installations keep it, then the data folders of the system's installation.
QStringList TessdataFolders(const CString& programPath)
{
    QStringList folders;
    const CString program = programPath;
    // The + 1 keeps the separator itself, so "/opt/ocr/tesseract" leads to "/opt/ocr/tessdata".
    folders.append(program.Left(LastPathSeparator(program) + 1).q() + "tessdata");
    const QString prefix = qEnvironmentVariable("TESSDATA_PREFIX");
    if (!prefix.isEmpty()) {
        // The variable may name the data folder itself or the folder above it, so both readings
        // are tried.
        folders.append(prefix);
        folders.append(QDir(prefix).filePath("tessdata"));
    }
    for (const QString& share : {QStringLiteral("/usr/share"), QStringLiteral("/usr/local/share")}) {
        const QDir versions(share + "/tesseract-ocr");
        for (const QString& version : versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            folders.append(versions.filePath(version) + "/tessdata");
        folders.append(share + "/tesseract-ocr/tessdata");
        folders.append(share + "/tessdata");
    }
    return folders;
}

// The folders are tried in the order TessdataFolders lists them, and the first one holding the
// file ends the search.
bool LanguageFileFound(const CString& programPath, const CString& language)
{
    const QString fileName = language.q() + ".traineddata";
    for (const QString& folder : TessdataFolders(programPath)) {
        if (FileExists(BuildFilename(folder, fileName)))
            return true;
    }
    return false;
}

CString JoinLines(const CStringArray& lines)
{
    QStringList texts;
    for (const CString& line : lines)
        texts.append(line.q());
    return texts.join('\n');
}

} // namespace

bool IsComProgIdRegistered(CString progId)
{
    CString path;
    path.Format("%s\\CLSID", progId.q());
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    // Only the successful opening counts; nothing is read from the key, so its handle is given
    // back at once.
    RegCloseKey(key);
    return true;
}

bool RunAndReadFirstLine(CString program, CString arguments, CString& output, int timeoutMs)
{
    // Emptied before the first return, so the caller never sees the text of an earlier run after a
    // failure.
    output.Empty();
    if (TrimmedText(program).IsEmpty())
        return false;

    ProcessRequest request;
    request.program = program.q();
    request.arguments = SplitCommandLineArguments(arguments);
    // With the channels merged, a version line written to the error channel is found as well.
    request.channels = ProcessChannels::Merged;
    request.timeoutMs = timeoutMs;
    request.keptOutputBytes = keptOutputBytes;
    const ProcessResult result = RunProcess(request);
    if (!result.started || result.timedOut)
        return false;
    // The line is filled in before the exit code is judged, so a false result can still come with
    // text when the program ended with another code than 0.
    if (!result.output.isEmpty())
        output = FirstLine(result.output);
    return result.exitCode == 0;
}

// All enabled parts are examined before the verdict, so the status text can list several problems,
// one per line. An error outranks every hint: with Word unregistered and LibreOffice not
// answering, the state is -1 and only the Word line is shown.
ProgramCheckVerdict CheckConversion(const ConversionCheckInput& input, bool full)
{
    CStringArray errors;
    CStringArray hints;

    if (input.microsoftOffice) {
        struct OfficeProgram
        {
            bool ticked;
            const char* progId;
            const char* error;
        };
        const OfficeProgram programs[] = {
            {input.word, "Word.Application",
             "Microsoft Word ist nicht registriert (Word.Application fehlt)."},
            {input.excel, "Excel.Application",
             "Microsoft Excel ist nicht registriert (Excel.Application fehlt)."},
            {input.outlook, "Outlook.Application",
             "Microsoft Outlook ist nicht registriert (Outlook.Application fehlt)."},
        };
        for (const OfficeProgram& program : programs) {
            if (program.ticked && !IsComProgIdRegistered(program.progId))
                errors.Add(program.error);
        }
        if (!input.word && !input.excel && !input.outlook)
            hints.Add("MS Office aktiviert, aber weder Word, Excel noch Outlook ausgewählt.");
    }

    if (input.libreOffice) {
        const CString entered = TrimmedText(input.libreOfficePath);
        const CString path = FindProgram(entered);
        // The entered text is tested before the search result, so that an empty field gets its own
        // message instead of "not found".
        if (entered.IsEmpty()) {
            errors.Add("LibreOffice aktiviert, aber kein Pfad angegeben.");
        } else if (path.IsEmpty()) {
            errors.Add(CString("LibreOffice-Programmdatei nicht gefunden: ") + entered);
        } else if (full) {
            CString firstLine;
            // The file is known to exist here, so a failed version query is only a hint and the
            // state becomes 0, not -1.
            if (!RunAndReadFirstLine(path, "--version", firstLine))
                hints.Add("LibreOffice-Datei vorhanden, Versionsabfrage lieferte keine Antwort.");
        }
    }

    if (input.convertBat && !FileExists(BuildFilename(GetProgramFolder(), "convert.bat")))
        errors.Add("convert.bat nicht im Programmverzeichnis gefunden.");

    // With all three switches off both lists are still empty, so returning here hides no finding.
    if (!input.microsoftOffice && !input.libreOffice && !input.convertBat)
        return {0, "Hinweis: Keine Dokument-Konvertierung aktiviert."};
    if (!errors.IsEmpty())
        return {-1, CString("Fehler: ") + JoinLines(errors)};
    if (!hints.IsEmpty())
        return {0, CString("Hinweis: ") + JoinLines(hints)};
    if (full)
        return {1, "OK: Alle aktivierten Konvertierungs-Einstellungen wurden erfolgreich geprüft."};
    return {1, "Einstellungen gültig. Zum vollständigen Test auf 'Prüfen' klicken."};
}

// For "-l  deu+eng --psm 3" the switch is found at 0, the text behind it starts with one more
// blank, which is skipped, and the cut at the next blank leaves "deu+eng". The blank belongs to
// the search text, so an "-l" at the very end gives an empty result.
CString OcrLanguageText(const CString& arguments)
{
    const QString text = arguments.q();
    const qsizetype switchAt = text.indexOf("-l ");
    if (switchAt < 0)
        return CString();
    QString language = text.mid(switchAt + 3);
    qsizetype start = 0;
    while (start < language.size() && language.at(start).isSpace())
        ++start;
    language = language.mid(start);
    qsizetype end = 0;
    while (end < language.size() && language.at(end) != ' ' && language.at(end) != '\t')
        ++end;
    return language.left(end);
}

ProgramCheckVerdict CheckOcr(const OcrCheckInput& input, bool full)
{
    const CString entered = TrimmedText(input.programPath);
    if (entered.IsEmpty())
        return {0, "Hinweis: Kein Pfad zu tesseract.exe eingetragen. Texterkennung ist deaktiviert."};

    // Found as the recognition finds it: a bare name along the PATH.
    const CString path = FindProgram(entered);
    if (path.IsEmpty()) {
        CString text;
        text.Format("Fehler: Tesseract wurde nicht gefunden:\n%s", entered.q());
        return {-1, text};
    }

    // Stays empty when the arguments name no language or its file is found. A filled note lowers
    // the verdict to 0 but never to -1.
    CString note;
    const CString language = OcrLanguageText(TrimmedText(input.arguments));
    if (!language.IsEmpty() && !LanguageFileFound(path, language))
        note.Format("\nHinweis: Sprachdatei '%s.traineddata' nicht in tessdata gefunden.", language.q());

    if (!full) {
        if (!note.IsEmpty())
            return {0, CString("Tesseract-Datei vorhanden.") + note};
        return {1, "Tesseract-Pfad vorhanden. Zum vollständigen Test auf 'Prüfen' klicken."};
    }

    CString firstLine;
    // A start that fails, a time-out and an exit code other than 0 all end here, and the language
    // note is then left out.
    if (!RunAndReadFirstLine(path, "--version", firstLine))
        return {-1, "Fehler: tesseract.exe existiert, konnte aber nicht ausgeführt werden."};
    if (!note.IsEmpty())
        return {0, CString("Tesseract ausführbar (") + firstLine + ")." + note};
    // A program that succeeds without printing anything is shown by its path, so the brackets are
    // not left empty.
    return {1,
            CString("OK: Tesseract erfolgreich geprüft (") + (firstLine.IsEmpty() ? path : firstLine) + ")."};
}
