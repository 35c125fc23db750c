#include "exchange/ImportColumnNames.h"

#include "exchange/CDateiInfo.h"
#include "exchange/ImportTextFile.h"
#include "tree/CTreeEntry.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>

namespace {

constexpr qint64 ChunkBytes = 4096;

// Looks for the end of the first line in the units from `from` on, as the import reader ends a line:
// at a line feed, or at a carriage return together with the unit behind it, which stays in the line
// unless it is a line feed; a carriage return as the very last unit ends the data when the line is
// empty. With more data to come (`complete` false) and no line end yet, false with `from` where the
// search goes on; at the end of the data the units are the line. False also when nothing is read.
bool FirstLine(const QString& units, bool complete, qsizetype& from, QString& line)
{
    const qsizetype count = units.size();
    for (qsizetype index = from; index < count; ++index) {
        const QChar unit = units[index];
        if (unit == u'\n') {
            line = units.left(index);
            return true;
        }
        if (unit != u'\r')
            continue;
        if (index + 1 >= count) {
            if (!complete) {
                from = index;
                return false;
            }
            line = units.left(index);
            return !line.isEmpty();
        }
        line = units.left(index);
        if (units[index + 1] != u'\n')
            line += units[index + 1];
        return true;
    }
    from = count;
    if (!complete)
        return false;
    line = units;
    return count > 0;
}

QString ToUnits(const QByteArray& bytes)
{
    QString units(bytes.size() / 2, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(bytes.constData(), units.size(), units.data());
    return units;
}

} // namespace

std::vector<CString> ReadColumnNames(const CString& fileName, char separator)
{
    std::vector<CString> names;
    if (fileName.IsEmpty())
        return names;
    QFile file(fileName.q());
    if (!file.open(QIODevice::ReadOnly))
        return names;
    // At most the longest line the import takes, its line end and the unit a carriage return keeps.
    const qint64 limit = (static_cast<qint64>(ImportTextMaxLength) + 2) * 2;
    qint64 consumed = 0;
    QByteArray pending;
    QString units;
    qsizetype from = 0;
    QString line;
    bool found = false;
    for (;;) {
        const QByteArray chunk = file.read(std::min(ChunkBytes, limit - consumed));
        if (chunk.isEmpty() && file.error() != QFileDevice::NoError)
            return names;
        consumed += chunk.size();
        // Whole units only; an odd byte waits for the next chunk (at the end it is dropped).
        pending += chunk;
        const qsizetype whole = pending.size() / 2 * 2;
        units += ToUnits(pending.left(whole));
        pending.remove(0, whole);
        const bool complete = chunk.isEmpty() || file.atEnd() || consumed >= limit;
        found = FirstLine(units, complete, from, line);
        if (found || complete)
            break;
    }
    if (!found || line.size() > ImportTextMaxLength)
        return names;
    if (line.startsWith(QChar(0xFEFF)))
        line.remove(0, 1);
    CStringArray fields;
    SplitImportRecord(CString(line), separator, fields);
    for (const CString& field : fields)
        names.push_back(field);
    return names;
}

std::vector<CString> ColumnNamesFor(CTreeEntry* entry)
{
    if (!entry)
        return {};
    CDateiInfo request;
    entry->AcceptToTop(&request);
    return ReadColumnNames(request.GetDateiname(), request.GetTrennzeichen());
}
