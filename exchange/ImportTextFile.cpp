#include "exchange/ImportTextFile.h"

#include "text/SplitText.h"

#include <QFile>
#include <QtEndian>

#include <cstdint>
#include <cstring>

namespace {

// The longest record whose fields share one block.
constexpr int kSharedRecordLength = 512;

CString AtLine(const char* text, int line)
{
    CString message(text);
    message.Replace("%1", CString(QString::number(line)));
    return message;
}

// Whether none of the 16 units is a control character or a surrogate: four units at a time in a 64-bit
// word, each 16-bit lane tested for zero after masking (a lane below 0x20 keeps no bit of 0xFFE0; a
// surrogate's lane masked with 0xF800 equals 0xD800).
bool OrdinaryBlock(const char16_t* units)
{
    constexpr uint64_t kOnes = 0x0001000100010001;
    constexpr uint64_t kHigh = 0x8000800080008000;
    const auto hasZeroLane = [](uint64_t value) { return (value - kOnes) & ~value & kHigh; };
    uint64_t special = 0;
    for (int word = 0; word < 4; ++word) {
        uint64_t lanes = 0;
        std::memcpy(&lanes, units + 4 * word, sizeof lanes);
        special |= hasZeroLane(lanes & 0xFFE0FFE0FFE0FFE0) |
                   hasZeroLane((lanes & 0xF800F800F800F800) ^ 0xD800D800D800D800);
    }
    return special == 0;
}

// What the unit-level checks learn of a text that passes them.
struct TextShape
{
    int lines = 0;
    // Every carriage return stands right before a line feed.
    bool plainLineEnds = true;
};

// The unit-level checks: the encoding, and per line NUL units, unpaired surrogates and the length.
CString CheckUnits(const QByteArray& bytes, const QString& text, TextShape& shape)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return "die Datei ist UTF-8-kodiert, erwartet wird UTF-16LE";
    if (bytes.startsWith("\xFE\xFF"))
        return "die Datei ist UTF-16BE-kodiert, erwartet wird UTF-16LE";
    if (bytes.size() % 2 != 0)
        return "die Dateilänge ist ungerade, die Datei ist nicht UTF-16LE-kodiert";
    const auto* units = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype count = text.size();
    bool hasLineFeedUnit = false;
    bool plainLineEnds = true;
    int line = 1;
    // A line's length counts its code units.
    qsizetype lineStart = 0;
    constexpr qsizetype kBlock = 16;
    for (qsizetype index = 0; index < count; ++index) {
        // Blocks of ordinary units (no control character, no surrogate, the line short enough) are
        // passed over at once.
        while (index + kBlock <= count && index + kBlock - lineStart <= ImportTextMaxLength &&
               OrdinaryBlock(units + index))
            index += kBlock;
        if (index >= count)
            break;
        const char16_t unit = units[index];
        if (unit >= 0x20 && (unit < 0xD800 || unit > 0xDFFF)) {
            if (index - lineStart >= ImportTextMaxLength)
                return AtLine("Zeile %1 ist länger als 1048576 Zeichen", line);
            continue;
        }
        if (unit == u'\n' || unit == u'\r') {
            hasLineFeedUnit = hasLineFeedUnit || unit == u'\n';
            const bool beforeLineFeed = unit == u'\r' && index + 1 < count && units[index + 1] == u'\n';
            if (unit == u'\r' && !beforeLineFeed)
                plainLineEnds = false;
            if (!beforeLineFeed)
                ++line;
            lineStart = index + 1;
            continue;
        }
        if (unit == 0)
            return AtLine("Zeile %1 enthält ein Nullzeichen", line);
        if (QChar::isHighSurrogate(unit)) {
            if (index + 1 >= count || !QChar::isLowSurrogate(units[index + 1]))
                return AtLine("Zeile %1 enthält ein ungültiges UTF-16-Zeichen", line);
            ++index;
        } else if (QChar::isLowSurrogate(unit)) {
            return AtLine("Zeile %1 enthält ein ungültiges UTF-16-Zeichen", line);
        }
        if (index - lineStart >= ImportTextMaxLength)
            return AtLine("Zeile %1 ist länger als 1048576 Zeichen", line);
    }
    if (!hasLineFeedUnit && bytes.contains('\n'))
        return "die Zeilenenden sind 8-Bit-Zeichen, die Datei ist nicht UTF-16LE-kodiert";
    shape.lines = line;
    shape.plainLineEnds = plainLineEnds;
    return CString();
}

// The lines of the decoded text as the archive's string reader gives them: a line ends at a line feed;
// a carriage return ends it together with the unit behind it, which stays in the line unless it is a
// line feed; a carriage return as the very last unit ends the data when its line is empty.
class LineReader
{
public:
    // With plain line ends (every carriage return right before a line feed) only line feeds are
    // searched for.
    LineReader(const QString& text, bool plainLineEnds)
        : m_Units(reinterpret_cast<const char16_t*>(text.constData())), m_Count(text.size()), m_Text(text),
          m_PlainLineEnds(plainLineEnds)
    {
    }

    // False at the end of the data; `line` then holds what the last read found (nothing).
    bool Next(QStringView& line, char16_t& extra)
    {
        extra = 0;
        if (m_Position >= m_Count) {
            line = QStringView();
            return false;
        }
        const qsizetype start = m_Position;
        qsizetype end = m_Text.indexOf(QChar(u'\n'), start);
        if (end < 0)
            end = m_Count;
        if (m_PlainLineEnds) {
            const bool carriageReturn = end < m_Count && end > start && m_Units[end - 1] == u'\r';
            line = QStringView(m_Text).mid(start, end - start - (carriageReturn ? 1 : 0));
            m_Position = end < m_Count ? end + 1 : m_Count;
            return true;
        }
        const qsizetype carriageReturn = QStringView(m_Text).mid(start, end - start).indexOf(QChar(u'\r'));
        if (carriageReturn >= 0)
            end = start + carriageReturn;
        line = QStringView(m_Text).mid(start, end - start);
        if (end == m_Count) {
            m_Position = m_Count;
            return true;
        }
        if (m_Units[end] == u'\n') {
            m_Position = end + 1;
            return true;
        }
        if (end + 1 >= m_Count) {
            m_Position = m_Count;
            return !line.isEmpty();
        }
        if (m_Units[end + 1] != u'\n')
            extra = m_Units[end + 1];
        m_Position = end + 2;
        return true;
    }

private:
    const char16_t* m_Units;
    qsizetype m_Count;
    const QString& m_Text;
    bool m_PlainLineEnds;
    qsizetype m_Position = 0;
};

void AppendLine(QString& record, QStringView line, char16_t extra)
{
    record.append(line);
    if (extra)
        record.append(QChar(extra));
}

qsizetype CountQuotes(QStringView line, char16_t extra)
{
    // Most lines hold no double quote; the search for one is quicker than counting.
    const qsizetype inLine = line.contains(u'"') ? line.count(u'"') : 0;
    return inLine + (extra == u'"' ? 1 : 0);
}

} // namespace

ImportTextFile ParseImportText(const QByteArray& bytes)
{
    ImportTextFile result;
    result.data = bytes;
    // On a little-endian machine the units are read where they lie in `data`.
    QString text;
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        text = QString::fromRawData(reinterpret_cast<const QChar*>(result.data.constData()),
                                    result.data.size() / 2);
    } else {
        text = QString(bytes.size() / 2, Qt::Uninitialized);
        qFromLittleEndian<char16_t>(bytes.constData(), text.size(), text.data());
        result.data = QByteArray(reinterpret_cast<const char*>(text.constData()), text.size() * 2);
        text = QString::fromRawData(reinterpret_cast<const QChar*>(result.data.constData()), text.size());
    }
    TextShape shape;
    result.error = CheckUnits(bytes, text, shape);
    if (!result.error.IsEmpty())
        return result;
    result.records.reserve(shape.lines);
    // Most files hold no double quote: their lines need no count.
    const bool hasQuotes = text.contains(QChar(u'"'));
    LineReader lines(text, shape.plainLineEnds);
    int line = 1;
    bool ended = false;
    QStringView part;
    char16_t extra = 0;
    // A record is a line, joined with the following lines by a line feed while its double quotes are
    // unbalanced; a file that ends inside an open quote is refused.
    while (lines.Next(part, extra)) {
        QString record;
        if (extra) {
            AppendLine(record, part, extra);
        } else if (!part.isEmpty()) {
            // A line as it lies in the file; `data` keeps the units alive.
            record = QString::fromRawData(part.data(), part.size());
        }
        qsizetype quotes = hasQuotes ? CountQuotes(part, extra) : 0;
        int joined = 0;
        bool open = false;
        while (quotes % 2 != 0) {
            if (!lines.Next(part, extra)) {
                open = true;
                break;
            }
            quotes += CountQuotes(part, extra);
            record.append(QChar(u'\n'));
            AppendLine(record, part, extra);
            ++joined;
        }
        if (open) {
            result.error = AtLine("ein Anführungszeichen ab Zeile %1 wird nicht geschlossen", line);
            break;
        }
        if (line == 1 && record.startsWith(QChar(0xFEFF)))
            record.remove(0, 1);
        if (record.size() > ImportTextMaxLength) {
            result.error = AtLine("der Datensatz ab Zeile %1 ist länger als 1048576 Zeichen", line);
            break;
        }
        // Records behind the empty line are not used, but a file that cannot be read is refused whole.
        if (ended)
            result.recordsBehindEmptyLine = true;
        else if (record.isEmpty())
            ended = true;
        else
            result.records.emplace_back(std::move(record));
        line += 1 + joined;
    }
    if (!result.error.IsEmpty())
        result.records.clear();
    return result;
}

void SplitImportRecord(const CString& record, char separator, CStringArray& fields)
{
    fields.RemoveAll();
    // The entries keep the fields: a short record takes one block for all of them instead of one
    // allocation per field. A long one is split into texts of their own, so that a field kept does
    // not hold a long column that no field takes.
    if (record.GetLength() <= kSharedRecordLength)
        StringToSharedFields(record, fields, separator, FieldWrapWidth);
    else
        StringToStringArray(record, &fields, separator, FieldWrapWidth);
}

ImportTextFile ReadImportTextFile(const CString& fileName)
{
    QFile file(fileName.q());
    if (!file.open(QIODevice::ReadOnly)) {
        ImportTextFile result;
        result.error = CString(file.errorString());
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        ImportTextFile result;
        result.error = CString(file.errorString());
        return result;
    }
    return ParseImportText(bytes);
}
