/*
 * Converts a GUID between its fields and its text, and stores it in an archive as that text.
 * SetString fills the GUID and sets the valid flag, and GetString prints only while that flag is
 * set. Serialize goes through these two, so storing and reading share one text format.
 */
#include "text/CUuid.h"

#include "platform/CArchive.h"

#include <QUuid>

IMPLEMENT_SERIAL(CUuid, CObject, 1)

namespace {

// Answers -1 for anything but an ASCII hexadecimal digit, which the parser takes as the sign to
// reject the text.
int HexValue(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The braced form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" exactly, digits in either case.
bool ParseBracedGuid(const QString& text, GUID& guid)
{
    // The length is tested first, so front and back are not reached for an empty text.
    if (text.size() != 38 || text.front() != '{' || text.back() != '}')
        return false;
    const QString body = text.mid(1, 36);
    QByteArray bytes;
    // Walks the 36 characters in pairs and steps over the four dashes. The groups have 8, 4, 4, 4
    // and 12 digits, all even, so a pair starting on a digit position never spans a dash position.
    // "A1" gives 10 * 16 + 1 = 161, and a full run gives 16 bytes.
    for (int i = 0; i < 36;) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (body.at(i) != '-')
                return false;
            ++i;
            continue;
        }
        const int high = HexValue(body.at(i));
        const int low = HexValue(body.at(i + 1));
        if (high < 0 || low < 0)
            return false;
        bytes.append(static_cast<char>(high * 16 + low));
        i += 2;
    }
    // The step through BYTE keeps values from 128 up from being sign-extended where char is
    // signed, which would spoil the bits joined below.
    auto byte = [&](int index) { return static_cast<DWORD>(static_cast<BYTE>(bytes.at(index))); };
    guid.Data1 = (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
    guid.Data2 = static_cast<WORD>((byte(4) << 8) | byte(5));
    guid.Data3 = static_cast<WORD>((byte(6) << 8) | byte(7));
    for (int i = 0; i < 8; ++i)
        guid.Data4[i] = static_cast<BYTE>(byte(8 + i));
    return true;
}

} // namespace

GUID CUuid::GetGuid()
{
    return m_guid;
}

void CUuid::SetGuid(GUID guid)
{
    m_guid = guid;
}

void CUuid::SetString(CString text)
{
    if (text.IsEmpty()) {
        const QUuid created = QUuid::createUuid();
        m_guid.Data1 = created.data1;
        m_guid.Data2 = created.data2;
        m_guid.Data3 = created.data3;
        for (int i = 0; i < 8; ++i)
            m_guid.Data4[i] = created.data4[i];
        m_valid = created.isNull() ? 0 : 1;
        return;
    }
    GUID parsed = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
    // The added braces bring a text of 36 characters to the 38 the parser demands; one that
    // already has braces comes to 40 and is rejected.
    m_valid = ParseBracedGuid("{" + text.q() + "}", parsed) ? 1 : 0;
    // A text that is no GUID leaves the all-zero GUID behind, as the system's parser does.
    m_guid = parsed;
}

CString CUuid::GetString()
{
    if (!m_valid)
        return CString();
    CString text;
    text.Format("%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", m_guid.Data1, m_guid.Data2, m_guid.Data3,
                m_guid.Data4[0], m_guid.Data4[1], m_guid.Data4[2], m_guid.Data4[3], m_guid.Data4[4],
                m_guid.Data4[5], m_guid.Data4[6], m_guid.Data4[7]);
    return text;
}

void CUuid::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive << GetString();
        return;
    }
    CString text;
    archive >> text;
    m_valid = 0;
    // Stored files rely on this: a GUID stored without a value comes back as a new random GUID.
    SetString(text);
}
