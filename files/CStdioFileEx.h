#pragma once
// A line-oriented text file in UTF-16LE, UTF-8 or the ANSI code page. A file opened for reading that
// starts with FF FE is UTF-16LE by itself; a new file gets the byte-order mark of its encoding first.
// Every line end is kept as written: nothing is translated.

#include "platform/CObject.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <QByteArray>
#include <memory>

class QFile;
class QSaveFile;
class QIODevice;

class CStdioFileEx : public CObject
{
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
        // The file is UTF-16LE.
        modeUtf16 = 0x200000,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

    CStdioFileEx();
    ~CStdioFileEx() override;
    CStdioFileEx(const CStdioFileEx&) = delete;
    CStdioFileEx& operator=(const CStdioFileEx&) = delete;

    // To be called before Open; -1 means the ANSI code page.
    void SetCodePage(int codePage) { m_codePage = codePage; }
    int GetCodePage() const { return m_codePage; }
    bool IsUtf16() const { return m_utf16; }
    void SetWriteByteOrderMark(bool write) { m_writeMark = write; }

    virtual void SetFilePath(const CString& path);
    CString GetFilePath() const { return m_path; }
    // A new or emptied file (modeCreate without modeNoTruncate) is written to a temporary file that
    // replaces the old one only when Close succeeds.
    virtual BOOL Open(const CString& path, UINT flags);
    virtual qint64 Seek(qint64 offset, UINT from);
    // Writes the text in the file's encoding, the byte-order mark first at the start of the file.
    virtual void WriteString(const CString& text);
    // The next line without its line end; false at the end of the file.
    virtual BOOL ReadString(CString& line);
    // Closes the file; false when a written file could not be completed (the old file then stays).
    bool Close();
    bool IsOpen() const;
    // False once a write has failed.
    bool WriteSucceeded() const { return !m_writeFailed; }

private:
    QIODevice* Device() const;
    void SkipByteOrderMark();

    bool m_utf16 = false;
    UINT m_openFlags = 0;
    int m_codePage = -1;
    char m_defaultChar = '#';
    bool m_writeMark = true;
    bool m_atStart = true;
    bool m_writeFailed = false;
    CString m_path;
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<QSaveFile> m_saveFile;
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
