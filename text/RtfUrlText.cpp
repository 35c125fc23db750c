/*
 * Converts a text into one of three notations, each through a function that needs no call before
 * it and shares nothing but constant data. Two walk the UTF-16 code units, one looking letters up
 * in a table and the other choosing by code range; the RTF conversion runs whole-text replacements
 * in sequence.
 */
#include "text/RtfUrlText.h"

#include "platform/Utf8Codec.h"
#include "text/NumberText.h"

namespace {

struct Transliteration
{
    char16_t letter;
    const char* replacement;
};

const Transliteration Transliterations[] = {
    {u'ä', "ae"}, {u'ö', "oe"}, {u'ü', "ue"}, {u'ß', "ss"}, {u'Ä', "Ae"}, {u'Ö', "Oe"}, {u'Ü', "Ue"},
    {u'â', "a"},  {u'ê', "e"},  {u'î', "i"},  {u'ô', "o"},  {u'û', "u"},  {u'é', "e"},  {u'è', "e"},
    {u'à', "a"},  {u'ù', "u"},  {u'ç', "c"},  {u'Â', "A"},  {u'Ê', "E"},  {u'Î', "I"},  {u'Ô', "O"},
    {u'Û', "U"},  {u'É', "E"},  {u'È', "E"},  {u'À', "A"},  {u'Ù', "U"},  {u'Ç', "C"},
};

bool IsUnreserved(char16_t code)
{
    return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || (code >= '0' && code <= '9') ||
           code == '-' || code == '.' || code == '_' || code == '~';
}

} // namespace

CString TransliterateStr(CString text)
{
    QString result;
    result.reserve(text.GetLength());
    for (const QChar ch : text.q()) {
        const char* replacement = nullptr;
        for (const Transliteration& entry : Transliterations) {
            if (ch.unicode() == entry.letter) {
                replacement = entry.replacement;
                break;
            }
        }
        // A letter without a table entry is kept, so "Größe" becomes "Groesse".
        if (replacement)
            result += QLatin1String(replacement);
        else
            result += ch;
    }
    return CString(result);
}

CString PlainTxtToRTF(CString text)
{
    // The trailing blank ends the control word: "a\r\nb" gives "a\par b", where without it a
    // reader would see "\parb".
    text.Replace("\r\n", "\\par ");
    text.Replace(u"ä", "\\'e4");
    text.Replace(u"ü", "\\'fc");
    text.Replace(u"ö", "\\'f6");
    text.Replace(u"Ä", "\\'c4");
    text.Replace(u"Ü", "\\'dc");
    text.Replace(u"Ö", "\\'d6");
    text.Replace(u"ß", "\\'df");
    return text;
}

CString StrToHTTP(CString text)
{
    CString result;
    const QString& source = text.q();
    for (qsizetype i = 0; i < source.size(); ++i) {
        const char16_t code = source.at(i).unicode();
        if (IsUnreserved(code)) {
            result += QChar(code);
        } else if (code == ' ') {
            result += QChar('+');
        } else if (code <= 0xFF) {
            // One code gives one byte here, so "ä" becomes "%E4", not its UTF-8 form "%C3%A4".
            result += "%" + HexStr(code, 2);
        } else {
            // A surrogate pair is one character and must be encoded as a whole; the index then
            // skips its second half.
            qsizetype length = 1;
            if (QChar::isHighSurrogate(code) && i + 1 < source.size() && source.at(i + 1).isLowSurrogate())
                length = 2;
            // The cast keeps bytes from 0x80 up from turning negative where char is signed. "€"
            // gives "%E2%82%AC".
            for (const char byte : EncodeUtf8(source.mid(i, length)))
                result += "%" + HexStr(static_cast<unsigned char>(byte), 2);
            i += length - 1;
        }
    }
    return result;
}
