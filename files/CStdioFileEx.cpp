/*
 * Reads and writes text line by line over a binary CFile and converts between bytes and text, for
 * whole files too. ReadString takes its bytes through NextByte from a buffer filled 4096 bytes at
 * a time, so the position of CFile runs ahead of the line reader; Seek and GetPosition correct for
 * the bytes still unread. The code page and the UTF-16 state pick the conversion, and the
 * byte-order mark is looked for or written only at position 0. WriteString does not use the read
 * buffer and hands its bytes straight to CFile.
 */
#include "files/CStdioFileEx.h"

#include "platform/FileSystemLayer.h"

#include "platform/AnsiCodePage.h"
#include "platform/CFileException.h"
#include "platform/TextDecoding.h"

#include <QFile>

namespace {

constexpr int utf8CodePage = 65001;

// Each UTF-16 unit gives exactly one byte, so the result is as long as the text.
QByteArray ToWindows1252(const QString& text, char defaultChar)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar ch : text) {
        const int mapped = AnsiByteOf(ch);
        bytes += mapped < 0 ? defaultChar : static_cast<char>(mapped);
    }
    return bytes;
}

bool IsAnsiCodePage(int codePage)
{
    return codePage == -1 || codePage == 0 || codePage == 1252;
}

// Low byte first: AC 20 becomes U+20AC. An odd last byte is dropped, so 5 bytes give 2 characters.
// Without the unsigned casts a byte from 0x80 up would be sign-extended and spoil the other half.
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

BOOL CStdioFileEx::Open(const CString& fileName, UINT openFlags, CFileException* error)
{
    m_utf16 = (openFlags & modeUtf16) != 0;
    // modeUtf16 stays in the kept flags because WriteString tests it; it is masked out only for
    // CFile::Open.
    m_openFlags = (openFlags & ~static_cast<UINT>(typeText)) | typeBinary;
    m_buffer.clear();
    m_bufferPosition = 0;
    const bool create = (openFlags & modeCreate) != 0;
    const QString existing = FsFindExisting(fileName);
    const CString path =
        create || existing.isEmpty() ? CString(FsPathForCreate(fileName)) : CString(existing);
    if (!CFile::Open(path, m_openFlags & ~modeUtf16, error))
        return FALSE;
    // CFile was opened under the resolved path; this sets the name the caller gave.
    SetFilePath(fileName);
    // For a file opened only to read, the mark alone decides, even over modeUtf16 in the flags.
    // Peek consumes nothing, so the position is still 0 and ReadString can skip the mark.
    if (!create && (openFlags & (modeWrite | modeReadWrite)) == 0) {
        const QByteArray mark = Peek(2);
        m_utf16 = mark == QByteArray("\xFF\xFE", 2);
    }
    m_atStart = true;
    return TRUE;
}

ULONGLONG CStdioFileEx::Seek(LONGLONG offset, UINT from)
{
    m_atStart = true;
    // CFile stands behind the buffered bytes, so a relative move must first take them back. With
    // 4096 bytes read and 100 consumed, a move by 10 becomes 10 - 3996 = -3986 and lands at 110.
    if (from == current)
        offset -= static_cast<LONGLONG>(m_buffer.size() - m_bufferPosition);
    m_buffer.clear();
    m_bufferPosition = 0;
    return CFile::Seek(offset, from);
}

ULONGLONG CStdioFileEx::GetPosition() const
{
    return CFile::GetPosition() - static_cast<ULONGLONG>(m_buffer.size() - m_bufferPosition);
}

int CStdioFileEx::NextByte()
{
    if (m_bufferPosition >= m_buffer.size()) {
        m_buffer.resize(4096);
        const UINT read = CFile::Read(m_buffer.data(), 4096);
        m_buffer.resize(read);
        m_bufferPosition = 0;
        if (read == 0)
            return -1;
    }
    // The unsigned cast keeps the byte FF as 255, apart from the -1 that means the end.
    return static_cast<unsigned char>(m_buffer[m_bufferPosition++]);
}

QByteArray CStdioFileEx::Peek(int count)
{
    // The unread rest is kept in front of the new bytes, so nothing is lost and GetPosition stays
    // the same. Near the end of the file the result can be shorter than count.
    if (m_buffer.size() - m_bufferPosition < count) {
        QByteArray rest = m_buffer.mid(m_bufferPosition);
        QByteArray more(4096, '\0');
        const UINT read = CFile::Read(more.data(), 4096);
        more.resize(read);
        m_buffer = rest + more;
        m_bufferPosition = 0;
    }
    return m_buffer.mid(m_bufferPosition, count);
}

void CStdioFileEx::SkipByteOrderMark()
{
    if (m_utf16) {
        if (Peek(2) == QByteArray("\xFF\xFE", 2))
            m_bufferPosition += 2;
        return;
    }
    // Only the real mark is skipped: a UTF-8 file without one keeps its first bytes.
    if (m_codePage == utf8CodePage && Peek(3) == QByteArray("\xEF\xBB\xBF"))
        m_bufferPosition += 3;
}

BOOL CStdioFileEx::ReadString(CString& line)
{
    if (!IsOpen()) {
        line.Empty();
        return FALSE;
    }
    // After a Seek the flag is set again, but the mark is skipped only if the position really is
    // 0.
    if (m_atStart && GetPosition() == 0)
        SkipByteOrderMark();

    QString text;
    bool any = false;
    if (m_utf16) {
        QByteArray bytes;
        for (;;) {
            const int low = NextByte();
            if (low < 0)
                break;
            const int high = NextByte();
            if (high < 0)
                break; // an odd last byte is no character
            any = true;
            // Both bytes must match: U+010A is stored as 0A 01 and must not end the line.
            if (low == '\n' && high == 0)
                break;
            bytes += static_cast<char>(low);
            bytes += static_cast<char>(high);
        }
        text = FromUtf16Le(bytes.constData(), bytes.size());
    } else {
        QByteArray bytes;
        for (int byte = NextByte(); byte >= 0; byte = NextByte()) {
            // Set before the line end is tested, so an empty line returns TRUE with empty text and
            // only the end of the file returns FALSE.
            any = true;
            if (byte == '\n')
                break;
            bytes += static_cast<char>(byte);
        }
        // Converted only when the line is complete, so a multi-byte character is not split where
        // the buffer is refilled. In the ANSI code page the choice between UTF-8 and ANSI is thus
        // made for each line.
        text = NarrowToWide(bytes, m_codePage);
    }
    if (!any) {
        line.Empty();
        return FALSE;
    }
    if (text.endsWith('\r'))
        text.chop(1);
    // The text ends at its first zero character; the rest of that line is dropped, though its
    // bytes are consumed.
    const qsizetype zero = text.indexOf(QChar(0));
    if (zero >= 0)
        text.truncate(zero);
    line = text;
    m_atStart = false;
    return TRUE;
}

void CStdioFileEx::WriteString(const CString& text)
{
    QByteArray bytes;
    // Later calls find a position past 0 and add no second mark. An empty text at the start still
    // writes the mark.
    if (m_writeMark && (!IsOpen() || GetPosition() == 0)) {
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
    Write(bytes.constData(), static_cast<UINT>(bytes.size()));
}

int GetDefaultAnsiCodePage()
{
    return 1252;
}

QByteArray WideToNarrow(const CString& text, int codePage, char defaultChar)
{
    if (codePage == utf8CodePage)
        return text.toUtf8();
    if (codePage == 28591)
        return text.q().toLatin1();
    // Every code page other than 65001 and 28591 ends up here, and only here does defaultChar
    // count.
    return ToWindows1252(text, defaultChar);
}

int WideToNarrowSize(const CString& text, int codePage)
{
    // Converts the whole text to measure it: one é in UTF-8 takes 2 bytes, so the answer is 3.
    return static_cast<int>(WideToNarrow(text, codePage).size()) + 1;
}

CString NarrowToWide(const QByteArray& bytes, int codePage)
{
    if (codePage == utf8CodePage)
        return QString::fromUtf8(bytes);
    if (codePage == 28591)
        return QString::fromLatin1(bytes);
    if (IsAnsiCodePage(codePage))
        return Utf8OrAnsiToUnicode(bytes);
    return AnsiToUnicode(bytes);
}

int NarrowToWideSize(const QByteArray& bytes, int codePage)
{
    // A null array needs no room at all, while an empty one that is not null still gives 1 for the
    // zero.
    if (bytes.isNull())
        return 0;
    return NarrowToWide(bytes, codePage).GetLength() + 1;
}

bool LoadTextFile(CString path, CString& text, int /*reserved*/, int tryUtf8)
{
    // The exact name first; only when that fails is the folder looked through for the name in other case.
    QFile file(FsNativePath(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        const QString existing = FsFindExisting(path);
        if (existing.isEmpty())
            return false;
        file.setFileName(existing);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return false;
    }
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
        // The mark settles the encoding whatever tryUtf8 says, and is removed so that it does not
        // become a character.
        if (rest.startsWith("\xEF\xBB\xBF")) {
            rest.remove(0, 3);
            utf8 = true;
        }
        result = utf8 ? Utf8OrAnsiToUnicode(rest) : AnsiToUnicode(rest);
    }
    // Without a carriage return there is nothing to replace; the search reads many such texts.
    if (result.contains(QChar('\r'))) {
        // The pairs must go before the single '\r'; the other way round "a\r\nb" would become
        // "a\n\nb".
        result.replace("\r\n", "\n");
        result.replace("\n\r", "\n");
        result.replace('\r', '\n');
    }
    text = result;
    return true;
}
