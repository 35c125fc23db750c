/*
 * Hands out format numbers from one process-wide registry and carries texts under them as MIME
 * data. A number is an index into the list of names, offset by the first format, and the hash
 * gives the way back from name to number. Offering or testing a format first turns its number into
 * a MIME type through the registry, so a name must be registered before its format can be used.
 */
#include "platform/ClipboardFormats.h"

#include <QHash>
#include <QList>
#include <QMimeData>

#include <mutex>
#include <utility>

namespace {

constexpr UINT kFirstFormat = 0xC000;
const QString kMimePrefix = QStringLiteral("application/x-velk-");

// Both containers change together under the mutex, and names are only appended: removing one would
// shift the numbers of those after it.
struct FormatRegistry
{
    std::mutex mutex;
    QHash<QString, UINT> numbers;
    QList<QString> names;
};

FormatRegistry& Registry()
{
    static FormatRegistry registry;
    return registry;
}

} // namespace

UINT RegisterClipboardFormat(const CString& name)
{
    if (name.IsEmpty())
        return 0;
    FormatRegistry& registry = Registry();
    // Held across lookup and insertion, so two threads bringing the same new name cannot get
    // different numbers.
    std::lock_guard<std::mutex> lock(registry.mutex);
    const auto found = registry.numbers.constFind(name.q());
    if (found != registry.numbers.constEnd())
        return found.value();
    // Taken before the append: the first name gets 0xC000, the second 0xC001.
    const UINT number = kFirstFormat + static_cast<UINT>(registry.names.size());
    registry.names.append(name.q());
    registry.numbers.insert(name.q(), number);
    return number;
}

CString GetClipboardFormatName(UINT format)
{
    FormatRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    // The lower bound is tested first because the unsigned subtraction would wrap for smaller
    // numbers.
    if (format < kFirstFormat || format - kFirstFormat >= static_cast<UINT>(registry.names.size()))
        return CString();
    return CString(registry.names.at(static_cast<qsizetype>(format - kFirstFormat)));
}

QString ClipboardFormatMimeType(UINT format)
{
    const CString name = GetClipboardFormatName(format);
    if (name.IsEmpty())
        return QString();
    return kMimePrefix + name.q();
}

QByteArray ToClipboardUnicode(const CString& text)
{
    const QString& units = text.q();
    QByteArray bytes;
    bytes.reserve((units.size() + 1) * 2);
    for (const QChar unit : units) {
        const char16_t code = unit.unicode();
        // Low byte first whatever the machine's byte order: "A" (0x0041) becomes 41 00.
        bytes.append(static_cast<char>(code & 0xFF));
        bytes.append(static_cast<char>(code >> 8));
    }
    bytes.append('\0');
    bytes.append('\0');
    return bytes;
}

CString FromClipboardUnicode(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype units = bytes.size() / 2;
    qsizetype length = 0;
    // A unit ends the text only if both its bytes are zero, as one zero byte is normal in "A".
    while (length < units && (data[2 * length] | data[2 * length + 1]) != 0)
        ++length;
    QString text(length, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype index = 0; index < length; ++index)
        out[index] = QChar(static_cast<char16_t>(data[2 * index] | (data[2 * index + 1] << 8)));
    return CString(std::move(text));
}

bool SetClipboardFormatText(QMimeData* data, UINT format, const CString& text)
{
    const QString mimeType = ClipboardFormatMimeType(format);
    if (!data || mimeType.isEmpty())
        return false;
    data->setData(mimeType, ToClipboardUnicode(text));
    return true;
}

bool HasClipboardFormat(const QMimeData* data, UINT format)
{
    const QString mimeType = ClipboardFormatMimeType(format);
    return data && !mimeType.isEmpty() && data->hasFormat(mimeType);
}
