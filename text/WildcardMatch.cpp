/*
 * Scores a text against a "*" pattern. The empty cases are settled first; then the pieces between
 * the stars are searched from left to right, each behind the one before, and the distance from the
 * first piece to the end of the last gives the score.
 */
#include "text/WildcardMatch.h"

#include <QStringList>

double MatchStr(CString text, CString pattern)
{
    const QString lowerText = text.q().toLower();
    const QString lowerPattern = pattern.q().toLower();
    if (lowerPattern.isEmpty())
        return lowerText.isEmpty() ? 1.0 : 0.0;

    const qsizetype letters = lowerPattern.size() - lowerPattern.count(QChar('*'));
    if (letters == 0)
        return 1.0;
    if (lowerText.isEmpty())
        return 0.0;

    // An end without a star is closed: the first piece must then begin the text, or the last piece
    // must finish it.
    const bool closedStart = lowerPattern.front() != QChar('*');
    const bool closedEnd = lowerPattern.back() != QChar('*');
    qsizetype searchPosition = 0;
    qsizetype spanStart = -1;
    // Each piece takes its leftmost occurrence; there is no backtracking.
    for (const QString& piece : lowerPattern.split(QChar('*'), Qt::SkipEmptyParts)) {
        const qsizetype found = lowerText.indexOf(piece, searchPosition);
        if (found < 0)
            return 0.0;
        if (spanStart < 0) {
            if (closedStart && found != 0)
                return 0.0;
            spanStart = found;
        }
        searchPosition = found + piece.size();
    }
    if (closedEnd && searchPosition != lowerText.size())
        return 0.0;
    if (closedStart && closedEnd)
        return 1.0;
    const qsizetype span = searchPosition - spanStart;
    // For "xaycz" and "*a*c*" the span runs from 1 to 4, so 2 letters over 3 characters give 2/3.
    return span > 0 ? static_cast<double>(letters) / static_cast<double>(span) : 0.0;
}

bool BeginsWith(const CString& text, const CString& prefix)
{
    if (text.GetLength() < prefix.GetLength())
        return false;
    return text.q().startsWith(prefix.q(), Qt::CaseSensitive);
}
