/*
 * Makes an upper-case key in two passes: the first looks for a lower-case letter and copies
 * nothing, the second writes the changed text. Either pass hands the whole text to toUpper at its
 * first non-ASCII character.
 */
#include "text/UpperCaseKey.h"

QString UpperCaseKey(const QString& text)
{
    const QChar* units = text.constData();
    const qsizetype size = text.size();
    qsizetype first = 0;
    for (; first < size; ++first) {
        const char16_t unit = units[first].unicode();
        if (unit >= 0x80)
            return text.toUpper();
        if (unit >= 'a' && unit <= 'z')
            break;
    }
    // Nothing to change: the same text, shared.
    if (first == size)
        return text;
    // The size can be fixed beforehand because ASCII letters map one to one, and the loop writes
    // each unit before the text is returned.
    QString upper(size, Qt::Uninitialized);
    QChar* out = upper.data();
    for (qsizetype index = 0; index < size; ++index) {
        const char16_t unit = units[index].unicode();
        if (unit >= 0x80)
            return text.toUpper();
        out[index] = QChar(unit >= 'a' && unit <= 'z' ? char16_t(unit - ('a' - 'A')) : unit);
    }
    return upper;
}
