/*
 * Reads colours, integers and yes/no answers from text, makes texts from addresses and month
 * numbers, and measures a text in a font. The functions are independent of one another. Input they
 * cannot use gives a fixed fallback value instead of an error.
 */
#include "text/ValueText.h"

#include "text/NumberText.h"
#include "text/ResourceText.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <climits>
#include <cmath>

COLORREF HexToColor(CString text)
{
    const auto channel = [](const CString& pair) {
        return static_cast<COLORREF>(HexStringToInt(pair) & 0xFF);
    };
    const COLORREF red = channel(text.Left(2));
    const COLORREF green = channel(text.Mid(2, 2));
    const COLORREF blue = channel(text.Right(2));
    // Red sits in the lowest byte, the reverse of the written order: "FF8000" becomes 0x0080FF.
    return red | (green << 8) | (blue << 16);
}

int StringToInt(CString text)
{
    const QString& source = text.q();
    qsizetype i = 0;
    while (i < source.size() && source.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < source.size() && (source.at(i) == '+' || source.at(i) == '-')) {
        negative = source.at(i) == '-';
        ++i;
    }
    long long value = 0;
    for (; i < source.size() && source.at(i) >= '0' && source.at(i) <= '9'; ++i) {
        value = value * 10 + (source.at(i).unicode() - '0');
        // Holding the value at 2147483648 after each digit keeps a long run of digits from
        // overflowing. The limit is one above INT_MAX so that "-2147483648" still reaches INT_MIN;
        // without a minus sign the test further down brings it back to INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

bool StringToBool(CString text)
{
    text.MakeUpper();
    return text == "J" || text == "JA" || text == "Y" || text == "YES" || text == "1";
}

CString PtrToHexStr(std::uint64_t value)
{
    CString text;
    text.Format("%012llX", static_cast<unsigned long long>(value));
    return text;
}

CString MonthName(int month)
{
    // The ids stand in month order, which is not their numeric order at the end: month 11 loads
    // 19089 and month 12 loads 19088. They cannot be computed from the month.
    static const UINT Ids[] = {19078, 19079, 19080, 19081, 19082, 19083,
                               19084, 19085, 19086, 19087, 19089, 19088};
    if (month < 1 || month > 12)
        return CString("-");
    return LoadResString(Ids[month - 1]);
}

QSize MeasureTextExtent(CString text, CString faceName, int points)
{
    // The screen is asked for only when the application object is a GUI one; with a console
    // application, or none at all, the cast gives null.
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    if (!screen)
        return QSize(80, 12);
    QFont font(faceName.q());
    font.setWeight(QFont::Normal);
    // A point is 1/72 inch, so 9 points at 96 dots per inch make 12 pixels. Qt accepts only pixel
    // sizes above 0, hence the minimum of 1 below.
    const int pixels = static_cast<int>(std::lround(points * screen->logicalDotsPerInchY() / 72.0));
    font.setPixelSize(pixels > 0 ? pixels : 1);
    const QFontMetrics metrics(font);
    return QSize(metrics.horizontalAdvance(text.q()), metrics.height());
}
