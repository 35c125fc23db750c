#include "text/SplitText.h"

#include "platform/CArchive.h"

namespace {

const QChar DoubleQuote('"');

// The separator as the character it matches, or a null character when it can match none.
QChar SeparatorChar(char separator)
{
    const int code = static_cast<unsigned char>(separator);
    if (code < 1 || code > 127)
        return QChar();
    return QChar(code);
}

} // namespace

void StringToStringArray(CString text, CStringArray* list, char separator, int wrapWidth)
{
    if (text.IsEmpty() || list == nullptr)
        return;
    list->RemoveAll();
    const QChar separatorChar = SeparatorChar(separator);
    const bool wraps = wrapWidth < NoWrapWidth;
    QString field;
    bool quoted = false;
    for (const QChar ch : text.q()) {
        if (quoted) {
            if (ch == DoubleQuote)
                quoted = false;
            else
                field += ch;
            continue;
        }
        if (!separatorChar.isNull() && ch == separatorChar) {
            list->Add(field);
            field.clear();
            continue;
        }
        if (ch == DoubleQuote && field.isEmpty()) {
            quoted = true;
            continue;
        }
        if (wraps && ch == QChar(' ') && field.size() > wrapWidth) {
            list->Add(field);
            field.clear();
            continue;
        }
        field += ch;
    }
    list->Add(field);
}

int FieldStartPos(char separator, CString text, int n)
{
    if (n <= 0)
        return 1;
    const QChar separatorChar = SeparatorChar(separator);
    if (separatorChar.isNull())
        return 0;
    const QString& chars = text.q();
    int counted = 0;
    for (qsizetype position = 1; position < chars.size(); ++position) {
        const QChar ch = chars.at(position);
        if (ch == DoubleQuote) {
            const qsizetype closing = chars.indexOf(DoubleQuote, position + 1);
            if (closing < 0)
                return 0;
            position = closing;
            continue;
        }
        if (ch == separatorChar && ++counted == n)
            return static_cast<int>(position) + 1;
    }
    return 0;
}

CString GetFieldStr(int field, CString text, char separator)
{
    const QChar separatorChar = SeparatorChar(separator);
    // A separator that can match nothing leaves the whole text as the one field.
    if (separatorChar.isNull())
        return field == 0 ? text : CString();
    const CString framed = separatorChar + text + separatorChar;
    const int start = FieldStartPos(separator, framed, field);
    const int next = FieldStartPos(separator, framed, field + 1);
    const int length = next - start - 1;
    if (start <= 0 || length < 0)
        return CString();
    return framed.Mid(start, length);
}

bool Split(CString text, CString& left, CString& right, CString separator)
{
    if (separator.IsEmpty())
        return false;
    const int position = text.Find(separator);
    if (position < 0)
        return false;
    left = text.Left(position);
    right = text.Mid(position + separator.GetLength());
    return true;
}

bool ReadCsvLine(CArchive& archive, CString& record)
{
    if (!archive.ReadString(record))
        return false;
    // A quoted field may hold line ends: join lines until the double quotes balance. Only the quotes
    // of each new line are counted, so that a quote left open reads in time linear in what follows.
    qsizetype quotes = record.q().count(DoubleQuote);
    while (quotes % 2 != 0) {
        CString line;
        if (!archive.ReadString(line))
            return false;
        quotes += line.q().count(DoubleQuote);
        record += QChar('\n');
        record += line;
    }
    return true;
}
