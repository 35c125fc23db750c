/*
 * Keeps the command line as one text behind a mutex and answers questions about it. Each query
 * takes a copy and splits it anew, so a new text counts from the next query on. Switch names are
 * compared in upper case, after a slash or a hyphen.
 */
#include "files/CommandLine.h"

#include <mutex>

namespace {

std::mutex commandLineMutex;
CString commandLineText;

bool IsProgramSwitchName(CString name)
{
    name.MakeUpper();
    for (const char* switchName : {"NOUPDATE", "LOG", "TEST", "CHECK", "DOKUSIZE", "NOWEBVIEWER"}) {
        if (name == switchName)
            return true;
    }
    return false;
}

CString Upper(CString text)
{
    text.MakeUpper();
    return text;
}

CommandLineParamArray CurrentParams()
{
    CommandLineParamArray params;
    SplitCommandLine(GetCommandLineText(), params);
    return params;
}

} // namespace

CString GetCommandLineText()
{
    std::lock_guard lock(commandLineMutex);
    return commandLineText;
}

CString SetCommandLineText(CString text)
{
    // One lock covers both reading the old text and replacing it, so no other change can fall
    // between them.
    std::lock_guard lock(commandLineMutex);
    CString previous = commandLineText;
    commandLineText = text;
    return previous;
}

CString CommandLineFromArguments(const QStringList& arguments)
{
    QStringList parts;
    for (const QString& argument : arguments) {
        // The quotes let SplitCommandLine give back an empty argument, or one with spaces, as a
        // single parameter.
        if (argument.isEmpty() || argument.contains(' '))
            parts.append('"' + argument + '"');
        else
            parts.append(argument);
    }
    return parts.join(' ');
}

void SplitCommandLine(const CString& text, CommandLineParamArray& params)
{
    params.clear();
    const QString& line = text.q();
    const qsizetype length = line.size();
    qsizetype index = 0;
    for (;;) {
        while (index < length && line.at(index) == ' ')
            ++index;
        if (index >= length)
            return;
        CommandLineParam param;
        param.position = static_cast<int>(index);
        // Only a quote at the start of a parameter opens a quoted one; without a closing quote it
        // runs to the end of the line. In "a b" c the first text is a b at position 0, counted
        // from the quote, and c is at position 6.
        if (line.at(index) == '"') {
            param.quoted = TRUE;
            const qsizetype closing = line.indexOf('"', index + 1);
            const qsizetype end = closing < 0 ? length : closing;
            param.text = line.mid(index + 1, end - index - 1);
            index = closing < 0 ? length : closing + 1;
        } else {
            const qsizetype blank = line.indexOf(' ', index);
            const qsizetype end = blank < 0 ? length : blank;
            param.text = line.mid(index, end - index);
            index = end;
        }
        params.append(param);
    }
}

bool IsCommandLineSwitch(const CString& text)
{
    if (text.IsEmpty())
        return false;
    if (text.GetAt(0) == '-')
        return true;
    return text.GetAt(0) == '/' && IsProgramSwitchName(text.Mid(1));
}

bool HasCommandLineSwitch(CString name)
{
    const CString upperName = Upper(name);
    for (const CommandLineParam& param : CurrentParams()) {
        const CString upper = Upper(param.text);
        if (upper == "/" + upperName || upper == "-" + upperName)
            return true;
    }
    return false;
}

CString GetParam(int index)
{
    const CommandLineParamArray params = CurrentParams();
    if (index < 0 || index >= params.size())
        return {};
    return params.at(index).text;
}

CString GetStringParam(CString name, CString defaultValue)
{
    const CommandLineParamArray params = CurrentParams();
    const CString upperName = Upper(name);
    for (qsizetype index = 0; index < params.size(); ++index) {
        const CString upper = Upper(params.at(index).text);
        if (upper != "/" + upperName && upper != "-" + upperName)
            continue;
        if (index + 1 >= params.size())
            return defaultValue;
        const CommandLineParam& next = params.at(index + 1);
        // Quotes make the next parameter a value even when it looks like a switch.
        if (next.quoted)
            return next.text;
        // A letter must follow the sign for a switch, so -5 is returned as a value while -log
        // gives the default.
        if (next.text.GetLength() >= 2 && next.text.GetAt(1).isLetter() && IsCommandLineSwitch(next.text))
            return defaultValue;
        return next.text;
    }
    return defaultValue;
}

bool GetFilenameParameter(CString& filename)
{
    // The first parameter that is neither empty nor a switch wins; filename stays unchanged when
    // there is none.
    for (const CommandLineParam& param : CurrentParams()) {
        if (param.text.IsEmpty() || IsCommandLineSwitch(param.text))
            continue;
        filename = param.text;
        return true;
    }
    return false;
}
