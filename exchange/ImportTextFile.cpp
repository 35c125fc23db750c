#include "exchange/ImportTextFile.h"

#include "platform/CArchive.h"
#include "platform/CMemFile.h"
#include "text/SplitText.h"

#include <QFile>

namespace {

CString AtLine(const char* text, int line)
{
    CString message(text);
    message.Replace("%1", CString(QString::number(line)));
    return message;
}

// The byte-level checks: the encoding, and per line NUL units, unpaired surrogates and the length.
CString CheckUnits(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return "die Datei ist UTF-8-kodiert, erwartet wird UTF-16LE";
    if (bytes.startsWith("\xFE\xFF"))
        return "die Datei ist UTF-16BE-kodiert, erwartet wird UTF-16LE";
    if (bytes.size() % 2 != 0)
        return "die Dateilänge ist ungerade, die Datei ist nicht UTF-16LE-kodiert";
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype count = bytes.size() / 2;
    bool hasLineFeedUnit = false;
    int line = 1;
    qsizetype lineLength = 0;
    for (qsizetype index = 0; index < count; ++index) {
        const char16_t unit = static_cast<char16_t>(data[2 * index] | (data[2 * index + 1] << 8));
        if (unit == u'\n' || unit == u'\r') {
            hasLineFeedUnit = hasLineFeedUnit || unit == u'\n';
            const bool crBeforeLf =
                unit == u'\r' && index + 1 < count && data[2 * index + 2] == '\n' && data[2 * index + 3] == 0;
            if (!crBeforeLf)
                ++line;
            lineLength = 0;
            continue;
        }
        if (unit == 0)
            return AtLine("Zeile %1 enthält ein Nullzeichen", line);
        if (QChar::isHighSurrogate(unit)) {
            const char16_t next =
                index + 1 < count ? static_cast<char16_t>(data[2 * index + 2] | (data[2 * index + 3] << 8))
                                  : 0;
            if (!QChar::isLowSurrogate(next))
                return AtLine("Zeile %1 enthält ein ungültiges UTF-16-Zeichen", line);
            ++index;
            ++lineLength;
        } else if (QChar::isLowSurrogate(unit)) {
            return AtLine("Zeile %1 enthält ein ungültiges UTF-16-Zeichen", line);
        }
        if (++lineLength > ImportTextMaxLength)
            return AtLine("Zeile %1 ist länger als 1048576 Zeichen", line);
    }
    if (!hasLineFeedUnit && bytes.contains('\n'))
        return "die Zeilenenden sind 8-Bit-Zeichen, die Datei ist nicht UTF-16LE-kodiert";
    return CString();
}

int CountLineEnds(const CString& text)
{
    return static_cast<int>(text.q().count(QChar('\n')));
}

} // namespace

ImportTextFile ParseImportText(const QByteArray& bytes)
{
    ImportTextFile result;
    result.error = CheckUnits(bytes);
    if (!result.error.IsEmpty())
        return result;
    CMemFile file(bytes);
    CArchive archive(&file, CArchive::load);
    CString record;
    int line = 1;
    bool ended = false;
    for (;;) {
        const bool read = ReadCsvLine(archive, record);
        if (!read) {
            if (!record.IsEmpty())
                result.error = AtLine("ein Anführungszeichen ab Zeile %1 wird nicht geschlossen", line);
            break;
        }
        if (line == 1 && record.q().startsWith(QChar(0xFEFF)))
            record = record.Mid(1);
        if (record.GetLength() > ImportTextMaxLength) {
            result.error = AtLine("der Datensatz ab Zeile %1 ist länger als 1048576 Zeichen", line);
            break;
        }
        if (ended) {
            result.recordsBehindEmptyLine = true;
        } else if (record.IsEmpty()) {
            ended = true;
        } else {
            result.records.push_back(record);
        }
        line += 1 + CountLineEnds(record);
    }
    if (!result.error.IsEmpty())
        result.records.clear();
    return result;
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
