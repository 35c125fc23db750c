#pragma once
// A line-oriented text file in UTF-16LE, UTF-8 or the ANSI code page. A file opened for reading that
// starts with FF FE is UTF-16LE by itself; a new file gets the byte-order mark of its encoding first.
// Every line end is kept as written: nothing is translated.

#include "platform/CFile.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <QByteArray>

class CStdioFileEx : public CFile
{
public:
    // The file is UTF-16LE; outside the values of CFile's own flags.
    static constexpr UINT modeUtf16 = 0x200000;

    CStdioFileEx() = default;
    ~CStdioFileEx() override = default;

    // To be called before Open; -1 means the ANSI code page.
    void SetCodePage(int codePage) { m_codePage = codePage; }
    int GetCodePage() const { return m_codePage; }
    bool IsUtf16() const { return m_utf16; }
    void SetWriteByteOrderMark(bool write) { m_writeMark = write; }

    // Always binary: no line end is translated. A file created for writing only replaces the old one
    // when it is closed (CFile), so a failed write keeps the old file.
    BOOL Open(const CString& fileName, UINT openFlags, CFileException* error = nullptr) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override;
    // Writes the text in the file's encoding, the byte-order mark first at the start of the file.
    virtual void WriteString(const CString& text);
    // The next line without its line end; false at the end of the file.
    virtual BOOL ReadString(CString& line);

private:
    // The next byte of the file, -1 at its end.
    int NextByte();
    void SkipByteOrderMark();
    QByteArray Peek(int count);

    bool m_utf16 = false;
    UINT m_openFlags = 0;
    int m_codePage = -1;
    char m_defaultChar = '#';
    bool m_writeMark = true;
    bool m_atStart = true;
    QByteArray m_buffer;
    qsizetype m_bufferPosition = 0;
};

// The default ANSI code page of the user's locale: 1252.
int GetDefaultAnsiCodePage();
// The text in the code page (-1 and 0: the ANSI code page, 65001 UTF-8); what the code page cannot
// hold becomes the default character.
QByteArray WideToNarrow(const CString& text, int codePage, char defaultChar = '#');
// The bytes WideToNarrow needs, terminating zero included.
int WideToNarrowSize(const CString& text, int codePage);
// Bytes in the code page as text. In the ANSI code page, bytes that are valid UTF-8 are read as UTF-8.
CString NarrowToWide(const QByteArray& bytes, int codePage);
// The characters NarrowToWide gives, terminating zero included.
int NarrowToWideSize(const QByteArray& bytes, int codePage);

// Loads a whole file: UTF-16LE after FF FE, UTF-8 after EF BB BF or when the bytes are valid UTF-8
// (tryUtf8), otherwise the ANSI code page; every "\r\n", "\n\r" and "\r" becomes "\n". False when the
// file does not exist or cannot be opened.
bool LoadTextFile(CString path, CString& text, int reserved, int tryUtf8);
