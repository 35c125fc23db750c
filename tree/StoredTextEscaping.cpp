/*
 * Escaping is a chain of whole-text replacements whose order decides the result, and unescaping
 * undoes them in the opposite order: first the backslash forms, then the blanks, then the table
 * from its end to its start. A change to one direction needs its counterpart in the other.
 */
#include "tree/StoredTextEscaping.h"

#include <QList>
#include <QPair>

namespace {

using Replacement = QPair<QString, QString>;

// Kept in this order: "&" comes second, so that no stored form of a later pair is escaped again.
const QList<Replacement>& ReplacementTable()
{
    static const QList<Replacement> table = [] {
        QList<Replacement> pairs;
        // "#" has to come before every pair whose stored form contains one; otherwise "&#38;"
        // would itself be escaped to "&#35;38;".
        pairs.append(Replacement("#", "#35;"));
        pairs.append(Replacement("&", "&#38;"));
        const char16_t numbered[] = {
            0x00E4, 0x00C4, 0x00F6, 0x00D6, 0x00FC, 0x00DC, 0x00B0, 0x00B2, 0x00B3, 0x00B4, 0x00DF, u'<',
            u'>',   0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00E7, 0x00E0, 0x00E2, 0x00F4, 0x00EE, 0x00EF, 0x00F9,
            0x00FB, 0x00E1, 0x00C1, 0x00ED, 0x00CD, 0x00F3, 0x00D3, 0x00FA, 0x00DA, 0x00F1, 0x00D1, 0x00A1,
            0x00BF, 0x00E6, 0x00C6, 0x00F8, 0x00D8, 0x00E7, 0x00C7, 0x00FD, 0x00DD, 0x00A3};
        // The stored form is the decimal code, so 0x00E4 becomes "&#228;".
        for (char16_t ch : numbered)
            pairs.append(Replacement(QString(QChar(ch)), QString("&#%1;").arg(int(ch))));
        pairs.append(Replacement(QString(QChar(0x00B5)), "&micro;"));
        pairs.append(Replacement(QString(QChar(0x20AC)), "&euro;"));
        pairs.append(Replacement("~", "&sim;"));
        pairs.append(Replacement("\"", "&#34;"));
        return pairs;
    }();
    return table;
}

} // namespace

CString EscapeStoredText(CString text)
{
    QString result = text.q();
    // This runs before the table, whose "&" pair then escapes the result once more: "~" ends up
    // stored as "&#38;sim;".
    result.replace("~", "&sim;");
    for (const Replacement& pair : ReplacementTable())
        result.replace(pair.first, pair.second);
    // Backslashes are doubled before line breaks bring in their own, so a backslash followed by
    // "n" in the text stays distinct from a break.
    result.replace("\\", "\\\\");
    // The pair is folded first, so that it gives one break and not two. Reading turns every break
    // into "\r\n", whichever form it had before.
    result.replace("\r\n", "\n");
    result.replace("\n", "\\n");
    result.replace("\r", "\\n");
    if (result.startsWith(' '))
        result = "#20;" + result.mid(1);
    if (result.endsWith(' '))
        result = result.left(result.size() - 1) + "#20;";
    for (QChar& ch : result) {
        if (ch.unicode() < 0x20)
            ch = ' ';
    }
    // Pairs are replaced from the left, so "a   b" with three blanks becomes "a#20;#20; b"; the
    // single blank left over needs no escape.
    while (result.contains("  "))
        result.replace("  ", "#20;#20;");
    return CString(result);
}

CString UnescapeStoredText(CString text)
{
    const QString source = text.q();
    // Every stored form below holds "#" or "&"; most texts hold neither and no backslash either.
    if (!source.contains(u'\\') && !source.contains(u'#') && !source.contains(u'&'))
        return text;
    QString result;
    result.reserve(source.size());
    // One scan from the left instead of replacements, because a doubled backslash must be consumed
    // as a unit: two backslashes and "n" give one backslash and "n", not a break. A backslash at
    // the end or before another character is kept.
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QChar ch = source.at(i);
        if (ch != '\\' || i + 1 >= source.size()) {
            result.append(ch);
            continue;
        }
        const QChar next = source.at(i + 1);
        if (next == '\\') {
            result.append('\\');
            ++i;
        } else if (next == 'n') {
            result.append("\r\n");
            ++i;
        } else {
            result.append(ch);
        }
    }
    if (!result.contains(u'#') && !result.contains(u'&'))
        return CString(result);
    // Blanks are restored while a "#" of the text is still "#35;". A literal "#20;" is stored as
    // "#35;20;" and so does not turn into a blank.
    result.replace("#20;", " ");
    const QList<Replacement>& table = ReplacementTable();
    for (qsizetype i = table.size() - 1; i >= 0; --i)
        result.replace(table.at(i).second, table.at(i).first);
    // Needed after the table: only its "&#38;" step turns the stored "&#38;sim;" into "&sim;".
    result.replace("&sim;", "~");
    return CString(result);
}
