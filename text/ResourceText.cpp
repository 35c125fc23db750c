#include "text/ResourceText.h"

#include "resources/StringTable.h"

#include <QByteArray>

namespace {

// A text that remembers which of its characters a value brought in: only the caller's own "%"
// characters are conversions of the format step.
struct MarkedText
{
    QString text;
    QByteArray fromValue;

    explicit MarkedText(const QString& original) : text(original), fromValue(original.size(), '\0') {}

    // Every occurrence of the placeholder, left to right; the inserted value is not searched again by
    // this step.
    void Replace(const QString& placeholder, const QString& value)
    {
        qsizetype position = 0;
        while ((position = text.indexOf(placeholder, position)) >= 0) {
            text.replace(position, placeholder.size(), value);
            fromValue.replace(position, placeholder.size(), QByteArray(value.size(), '\1'));
            position += value.size();
        }
    }

    // The format in which every "%" of a value stands doubled.
    QString FormatText() const
    {
        QString format;
        format.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            format += text.at(i);
            if (fromValue.at(i) && text.at(i) == '%')
                format += '%';
        }
        return format;
    }
};

} // namespace

CString LoadResString(UINT id)
{
    return StringTableText(id);
}

CString ReplacePlaceholder1(CString text, CString value, bool format)
{
    MarkedText marked(text.q());
    marked.Replace(QStringLiteral("%1"), value.q());
    if (!format)
        return CString(marked.text);
    return CString::FormatList(CString(marked.FormatText()), {FormatArg(value)});
}

CString ReplacePlaceholder2(CString text, CString value1, CString value2, bool format)
{
    MarkedText marked(text.q());
    marked.Replace(QStringLiteral("%1"), value1.q());
    marked.Replace(QStringLiteral("%2"), value2.q());
    if (!format)
        return CString(marked.text);
    return CString::FormatList(CString(marked.FormatText()), {FormatArg(value1), FormatArg(value2)});
}

CString FormatStr(CString text, CString value1, CString value2, CString value3, CString value4,
                  CString value5, CString value6, CString value7)
{
    const CString* values[] = {&value1, &value2, &value3, &value4, &value5, &value6, &value7};
    QString result = text.q();
    for (int i = 0; i < 7; ++i) {
        const QString placeholder = QLatin1Char('%') + QString::number(i + 1);
        const QString& value = values[i]->q();
        qsizetype position = 0;
        while ((position = result.indexOf(placeholder, position)) >= 0) {
            result.replace(position, placeholder.size(), value);
            position += value.size();
        }
    }
    return CString(std::move(result));
}
