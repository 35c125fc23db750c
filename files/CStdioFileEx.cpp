#include "files/CStdioFileEx.h"

#include "platform/FileSystemLayer.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

constexpr int utf8CodePage = 65001;

// Windows-1252 at 0x80..0x9F; the other bytes are their own code points.
constexpr char16_t windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString FromWindows1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        text += (value >= 0x80 && value < 0xA0) ? QChar(windows1252High[value - 0x80]) : QChar(value);
    }
    return text;
}

QByteArray ToWindows1252(const QString& text, char defaultChar)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t unit = ch.unicode();
        if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
            bytes += static_cast<char>(unit);
            continue;
        }
        char mapped = defaultChar;
        for (int index = 0; index < 32; ++index) {
            if (windows1252High[index] == unit) {
                mapped = static_cast<char>(0x80 + index);
                break;
            }
        }
        bytes += mapped;
    }
    return bytes;
}

bool DecodeUtf8Strictly(const QByteArray& bytes, QString& text)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    text = decoder.decode(bytes);
    return !decoder.hasError();
}

bool IsAnsiCodePage(int codePage) { return codePage == -1 || codePage == 0 || codePage == 1252; }

QString FromUtf16Le(const char* data, qsizetype byteCount)
{
    QString text;
    text.resize(byteCount / 2);
    for (qsizetype index = 0; index < byteCount / 2; ++index) {
        const auto low = static_cast<unsigned char>(data[2 * index]);
        const auto high = static_cast<unsigned char>(data[2 * index + 1]);
        text[index] = QChar(static_cast<char16_t>(low | (high << 8)));
    }
    return text;
}

} // namespace

CStdioFileEx::CStdioFileEx() = default;

CStdioFileEx::~CStdioFileEx() { Close(); }

void CStdioFileEx::SetFilePath(const CString& path) { m_path = path; }

QIODevice* CStdioFileEx::Device() const
{
    if (m_saveFile)
        return m_saveFile.get();
    return m_file.get();
}

bool CStdioFileEx::IsOpen() const { return Device() != nullptr && Device()->isOpen(); }

BOOL CStdioFileEx::Open(const CString& path, UINT flags)
{
    Close();
    m_utf16 = (flags & modeUtf16) != 0;
    // Always binary: no line end is translated, and UTF-16 can be read unit by unit.
    m_openFlags = (flags & ~static_cast<UINT>(typeText)) | typeBinary;
    m_writeFailed = false;
    SetFilePath(path);
    const bool create = (flags & modeCreate) != 0;
    const bool write = (flags & (modeWrite | modeReadWrite)) != 0;
    if (create && (flags & modeNoTruncate) == 0) {
        m_saveFile = std::make_unique<QSaveFile>(FsPathForCreate(path));
        if (!m_saveFile->open(QIODevice::WriteOnly)) {
            m_saveFile.reset();
            return FALSE;
        }
    } else {
        const QString existing = FsFindExisting(path);
        m_file = std::make_unique<QFile>(existing.isEmpty() ? FsPathForCreate(path) : existing);
        QIODevice::OpenMode mode = write ? QIODevice::ReadWrite : QIODevice::ReadOnly;
        if ((flags & modeReadWrite) == 0 && write)
            mode = QIODevice::WriteOnly | QIODevice::Append;
        if (!create && existing.isEmpty()) {
            m_file.reset();
            return FALSE;
        }
        if (!m_file->open(mode)) {
            m_file.reset();
            return FALSE;
        }
        if (!write) {
            const QByteArray mark = m_file->peek(2);
            m_utf16 = mark.size() == 2 && static_cast<unsigned char>(mark[0]) == 0xFF &&
                      static_cast<unsigned char>(mark[1]) == 0xFE;
        }
    }
    m_atStart = true;
    return TRUE;
}

bool CStdioFileEx::Close()
{
    bool succeeded = !m_writeFailed;
    if (m_saveFile) {
        succeeded = succeeded && m_saveFile->commit();
        m_saveFile.reset();
    }
    if (m_file) {
        m_file->close();
        m_file.reset();
    }
    return succeeded;
}

qint64 CStdioFileEx::Seek(qint64 offset, UINT from)
{
    m_atStart = true;
    QIODevice* device = Device();
    if (device == nullptr)
        return -1;
    qint64 position = offset;
    if (from == current)
        position = device->pos() + offset;
    else if (from == end)
        position = device->size() + offset;
    device->seek(position);
    return device->pos();
}

void CStdioFileEx::SkipByteOrderMark()
{
    QIODevice* device = Device();
    if (m_utf16) {
        const QByteArray mark = device->peek(2);
        if (mark.size() == 2 && static_cast<unsigned char>(mark[0]) == 0xFF &&
            static_cast<unsigned char>(mark[1]) == 0xFE)
            device->read(2);
        return;
    }
    if (m_codePage != utf8CodePage)
        return;
    // Only the real mark is skipped: a UTF-8 file without one keeps its first bytes.
    if (device->peek(3) == QByteArray("\xEF\xBB\xBF"))
        device->read(3);
}

BOOL CStdioFileEx::ReadString(CString& line)
{
    QIODevice* device = Device();
    if (device == nullptr || !device->isReadable()) {
        line.Empty();
        return FALSE;
    }
    if (m_atStart && device->pos() == 0)
        SkipByteOrderMark();

    QString text;
    if (m_utf16) {
        QByteArray bytes;
        bool any = false;
        char pair[2];
        while (device->read(pair, 2) == 2) {
            any = true;
            if (pair[0] == '\n' && pair[1] == 0)
                break;
            bytes.append(pair, 2);
        }
        if (!any) {
            line.Empty();
            return FALSE;
        }
        text = FromUtf16Le(bytes.constData(), bytes.size());
    } else {
        QByteArray bytes = device->readLine();
        if (bytes.isEmpty()) {
            line.Empty();
            return FALSE;
        }
        if (bytes.endsWith('\n'))
            bytes.chop(1);
        text = NarrowToWide(bytes, m_codePage);
    }
    if (text.endsWith('\r'))
        text.chop(1);
    const qsizetype zero = text.indexOf(QChar(0));
    if (zero >= 0)
        text.truncate(zero);
    line = text;
    m_atStart = false;
    return TRUE;
}

void CStdioFileEx::WriteString(const CString& text)
{
    QIODevice* device = Device();
    if (device == nullptr || !device->isWritable()) {
        m_writeFailed = true;
        return;
    }
    QByteArray bytes;
    const bool atStart = device->pos() == 0 && device->size() == 0;
    if (m_writeMark && atStart) {
        if (m_openFlags & modeUtf16)
            bytes = QByteArray("\xFF\xFE", 2);
        else if (m_codePage == utf8CodePage)
            bytes = QByteArray("\xEF\xBB\xBF");
    }
    if (m_openFlags & modeUtf16) {
        for (const QChar ch : text.q()) {
            bytes += static_cast<char>(ch.unicode() & 0xFF);
            bytes += static_cast<char>(ch.unicode() >> 8);
        }
    } else {
        bytes += WideToNarrow(text, m_codePage, m_defaultChar);
    }
    if (bytes.isEmpty())
        return;
    if (device->write(bytes) != bytes.size())
        m_writeFailed = true;
}

int GetDefaultAnsiCodePage() { return 1252; }

QByteArray WideToNarrow(const CString& text, int codePage, char defaultChar)
{
    if (codePage == utf8CodePage)
        return text.toUtf8();
    if (codePage == 28591)
        return text.q().toLatin1();
    return ToWindows1252(text, defaultChar);
}

int WideToNarrowSize(const CString& text, int codePage)
{
    return static_cast<int>(WideToNarrow(text, codePage).size()) + 1;
}

CString NarrowToWide(const QByteArray& bytes, int codePage)
{
    if (codePage == utf8CodePage)
        return QString::fromUtf8(bytes);
    if (codePage == 28591)
        return QString::fromLatin1(bytes);
    if (IsAnsiCodePage(codePage)) {
        QString text;
        if (DecodeUtf8Strictly(bytes, text))
            return text;
    }
    return FromWindows1252(bytes);
}

int NarrowToWideSize(const QByteArray& bytes, int codePage)
{
    if (bytes.isNull())
        return 0;
    return NarrowToWide(bytes, codePage).GetLength() + 1;
}

bool LoadTextFile(CString path, CString& text, int /*reserved*/, int tryUtf8)
{
    const QString existing = FsFindExisting(path);
    if (existing.isEmpty())
        return false;
    QFile file(existing);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty()) {
        text.Empty();
        return true;
    }
    QString result;
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        result = FromUtf16Le(bytes.constData() + 2, bytes.size() - 2);
    } else {
        QByteArray rest = bytes;
        bool utf8 = tryUtf8 != 0;
        if (rest.startsWith("\xEF\xBB\xBF")) {
            rest.remove(0, 3);
            utf8 = true;
        }
        if (!utf8 || !DecodeUtf8Strictly(rest, result))
            result = FromWindows1252(rest);
    }
    result.replace("\r\n", "\n");
    result.replace("\n\r", "\n");
    result.replace('\r', '\n');
    text = result;
    return true;
}
