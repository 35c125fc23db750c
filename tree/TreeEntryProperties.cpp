/*
 * Reads and writes the properties that entry types share, and fills property values into texts.
 * Plain texts use "[name]" with a given list of names. RTF texts use "<<name>>" or "<<-name>>",
 * where the name is first cleaned of RTF codes, then asked for from the entry upwards, and the
 * value is escaped before it goes in.
 */
#include "tree/TreeEntryProperties.h"

#include "platform/AnsiCodePage.h"
#include "text/ValueText.h"
#include "tree/CDataNote.h"
#include "tree/CTreeEntry.h"
#include "tree/TreeRequests.h"

namespace {

const QString UnknownMarker = "%<%xxxunbekankt%>%";

QString DecodeUmlautEscapes(QString text)
{
    static const struct
    {
        const char* escape;
        char16_t plain;
    } escapes[] = {{"\\'df", 0x00DF}, {"\\'fc", 0x00FC}, {"\\'e4", 0x00E4}, {"\\'f6", 0x00F6},
                   {"\\'c4", 0x00C4}, {"\\'dc", 0x00DC}, {"\\'d6", 0x00D6}};
    for (const auto& escape : escapes)
        text.replace(QString::fromLatin1(escape.escape), QString(QChar(escape.plain)));
    return text;
}

// Drops everything from a backslash up to the next blank but keeps that blank; without a following
// blank the rest of the text goes. "Na\b0 me" becomes "Na me".
QString RemoveControlWords(const QString& text)
{
    QString result;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i) != '\\') {
            result.append(text.at(i));
            ++i;
            continue;
        }
        const qsizetype blank = text.indexOf(' ', i);
        if (blank < 0)
            break;
        i = blank;
    }
    return result;
}

QString CollapseBlanks(const QString& text)
{
    QString result;
    for (QChar ch : text) {
        if (ch == ' ' && result.endsWith(' '))
            continue;
        result.append(ch);
    }
    return result;
}

} // namespace

// The caller passes in its own version numbers. False means that the name is none of the shared
// ones and the value is untouched, so the caller can go on with its own properties.
bool GetCommonPropertyValue(CTreeEntry* entry, const CString& name, int currentVersion, int storeVersion,
                            CString& value)
{
    if (!entry)
        return false;
    const CString typeName = entry->GetTypeName();
    if (name == "CurrentVersion_" + typeName) {
        value = CString(QString::number(currentVersion));
        return true;
    }
    if (name == "StoreVersion_" + typeName) {
        value = CString(QString::number(storeVersion));
        return true;
    }
    if (name == "DataNoteId") {
        CDataNote* note = entry->GetDataNote();
        value = note ? CString(QString::number(note->GetNumber())) : CString("-");
        return true;
    }
    return false;
}

// The counterpart for writing knows only the two versions; "DataNoteId" can be read but is
// answered with false here.
bool SetCommonPropertyValue(CTreeEntry* entry, const CString& name, const CString& value, int& currentVersion,
                            int& storeVersion)
{
    if (!entry)
        return false;
    const CString typeName = entry->GetTypeName();
    if (name == "CurrentVersion_" + typeName) {
        currentVersion = StringToInt(value);
        return true;
    }
    if (name == "StoreVersion_" + typeName) {
        storeVersion = StringToInt(value);
        return true;
    }
    return false;
}

CString ReplacePropertyPlaceholders(CTreeEntry* entry, const CString& text, const CStringArray& names)
{
    if (!entry)
        return text;
    QString result = text.q();
    // The names are filled one after another in the same text, so a value that contains the
    // placeholder of a later name has that one filled too.
    for (const CString& name : names) {
        const QString placeholder = "[" + name.q() + "]";
        if (result.contains(placeholder))
            result.replace(placeholder, entry->GetPropertyValue(name).q());
    }
    return CString(result);
}

CString RtfEscapePropertyValue(const CString& value)
{
    QString result;
    for (QChar ch : value.q()) {
        const char16_t code = ch.unicode();
        if (code == '\\' || code == '{' || code == '}') {
            result.append('\\');
            result.append(ch);
        } else if (code == '\n') {
            // Only "\n" makes a paragraph; a "\r" before it passes through unchanged, and RTF
            // readers ignore a bare one.
            result.append("\\par ");
        } else if (code == '<' || code == '>') {
            // "<" becomes "\'3c" and ">" becomes "\'3e", so a value cannot bring a new placeholder
            // into the text being filled.
            result.append(QString("\\'%1").arg(int(code), 2, 16, QChar('0')));
        } else if (code > 127) {
            const int ansi = AnsiByteOf(ch);
            if (ansi >= 0x80)
                result.append(QString("\\'%1").arg(ansi, 2, 16, QChar('0')));
            else
                result.append(QString("\\u%1?").arg(int(static_cast<short>(code))));
        } else {
            result.append(ch);
        }
    }
    return CString(result);
}

CString RtfPlaceholderPropertyName(const CString& rawName)
{
    QString name = rawName.q();
    name.replace('_', ' ');
    // Umlaut escapes are decoded before control words are removed, since they start with a
    // backslash too and would be cut out: "Gr\'f6\'dfe" must become "Größe".
    name = DecodeUmlautEscapes(name);
    name = RemoveControlWords(name);
    // Removing a control word keeps its blank, which may now stand beside another: "Erste\b0
    // Zeile" would otherwise keep two blanks and miss the property's name.
    name = CollapseBlanks(name);
    return CString(DecodeUmlautEscapes(name));
}

CString FillRtfPlaceholders(CTreeEntry* entry, const CString& rtf, int markUnknown)
{
    QString text = rtf.q();
    // Inserted values hold no "<" (see RtfEscapePropertyValue) and masking turns two of them into one,
    // so every round lowers their count and the filling ends.
    for (;;) {
        // The longer opener is searched first through the whole text; found by "<<" alone,
        // "<<-Name>>" would give the name "-Name".
        QString opener = "<<-";
        qsizetype start = text.indexOf(opener);
        if (start < 0) {
            opener = "<<";
            start = text.indexOf(opener);
        }
        if (start < 0)
            break;
        const qsizetype nameStart = start + opener.size();
        const qsizetype close = text.indexOf(">>", nameStart);
        // An opener without a closing ">>" ends the filling and stays in the text as it is.
        if (close < 0)
            break;
        // The name is kept as written, RTF codes included, because the replacements below must
        // match the text exactly; only the request gets the cleaned name.
        const QString rawName = text.mid(nameStart, close - nameStart);
        CToTopPropertyValue request(RtfPlaceholderPropertyName(CString(rawName)));
        // The preset value comes back when there is no entry to ask, so it stands for unknown: the
        // marker keeps the placeholder visible, an empty text removes it.
        request.SetValue(markUnknown ? CString(UnknownMarker) : CString());
        if (entry)
            entry->AcceptToTop(&request);
        const QString value = request.GetValue().q();
        if (value == UnknownMarker) {
            // An unknown placeholder is masked in both spellings, so the search does not find it
            // again and goes on to the next one.
            text.replace("<<-" + rawName + ">>", "%<%-" + rawName + "%>%");
            text.replace("<<" + rawName + ">>", "%<%" + rawName + "%>%");
            continue;
        }
        const QString inserted = RtfEscapePropertyValue(CString(value)).q();
        // An "@" right behind a placeholder becomes a blank only if there is a value:
        // "<<Titel>>@Name" gives "Dr. Name" with "Dr." and "Name" without. This must run before
        // the plain replacement, which would leave the "@" behind.
        text.replace(opener + rawName + ">>@", inserted.isEmpty() ? QString() : inserted + " ");
        text.replace(opener + rawName + ">>", inserted);
    }
    // The masked placeholders get their brackets back only after the loop has ended; inside it
    // they would be found again without end.
    text.replace("%<%", "<<");
    text.replace("%>%", ">>");
    return CString(text);
}
