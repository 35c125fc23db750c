#pragma once
// The program's text tokeniser: a text with a read position from which characters, words, digit runs,
// lines and separated pieces are taken, blanks and comments skipped on the way. It keeps the syntax
// error its user reported at the furthest position, with that error's line, column and message.

#include "platform/CString.h"

#include <QMap>

class CScanner : public CString
{
public:
    CScanner();
    CScanner(CString text);
    // Copies the text only: read position, blank set, error and identifier table start anew.
    CScanner(const CScanner& other);
    virtual ~CScanner();

    // Replaces the text; read position 0 and no error, blank set and identifier table stay.
    CScanner& operator=(const CString& text);
    CScanner& operator=(const CScanner& other);

    virtual int GetErrorKind() const { return m_ErrorKind; }
    virtual void SetErrorKind(int kind) { m_ErrorKind = kind; }
    virtual int GetErrorPos() const { return m_ErrorPos; }
    virtual void SetErrorPos(int position) { m_ErrorPos = position; }
    virtual int GetErrorNumber() const { return m_ErrorNumber; }
    virtual void SetErrorNumber(int number) { m_ErrorNumber = number; }
    virtual CString GetBlanks() const { return m_Blanks; }
    virtual void SetBlanks(CString blanks) { m_Blanks = blanks; }
    virtual int GetPos() const { return m_Pos; }
    virtual void SetPos(int position) { m_Pos = position; }

    // The number of characters of the run of ch at the read position, which it passes.
    virtual int CountChar(char ch);
    virtual void RestorePos(int position) { m_Pos = position; }
    // Passes one "//" or "/* */" comment at the read position; true when there was one.
    virtual bool SkipComment();
    virtual bool IsEof() const;
    // The 0-based column and 1-based line of the recorded error, and its message.
    virtual int ErrorCol() const;
    virtual int ErrorLine() const;
    virtual CString ErrorText() const;
    // The text of the file read in the code page (0: the default one), its lines joined with CR LF.
    // False with an empty text when the code page is negative or the file does not exist.
    virtual bool FromFile(const CString& file, int codePage);

    // Reading operations: most answer the read position on entry, before blanks and comments.
    virtual int GetChar(char& ch);
    virtual int GetInteger(CString& digits);
    virtual CString GetLine(int lineNumber);
    virtual int GetNextChars(int count, CString& text);
    virtual int GetUntil(CString& text, char separator);
    virtual int GetUntilEof(CString& text);
    virtual int GetUntilNotBlank(CString& text);
    virtual int GetWord(CString& word);

    virtual bool IsAlpha(QChar ch) const;
    virtual bool IsWordChar(QChar ch) const;
    virtual bool IsBlank(QChar ch) const;
    // The text follows at the read position, both sides in upper case; passed on a match.
    virtual bool IsNext(const CString& text);
    // The next word equals the word (A-Z folded); the read position stays.
    virtual bool IsNextWord(const CString& word);
    virtual bool IsDigit(QChar ch) const;
    // The next characters equal the text (A-Z folded); passed on a match.
    virtual bool LookNextChars(const CString& text);
    // After blanks and comments the text follows (A-Z folded, small umlauts of the text raised);
    // passed on a match, otherwise the read position goes back before the blanks.
    virtual bool LookWord(const CString& text);
    // Passes blanks and comments; answers the read position on entry.
    virtual int MoveToNextWord();
    // Reads on to behind the first word equal to the word (A-Z folded); otherwise the position stays.
    virtual bool MoveToWord(const CString& word);
    virtual CString GetWordStr();
    virtual void ResetError();
    virtual void SkipWord();
    // Records the error at the read position when that lies beyond the recorded one.
    virtual void SetError(int kind, int number);
    virtual bool SetText(const CString& text);
    // Read position 0 and the error triple 0.
    virtual void Rewind();

    // The identifier table holds the name with exactly this type.
    bool ExistsId(const CString& name, const CString& type) const;

    // Identifier name to type name.
    QMap<CString, CString> m_IdTable;

private:
    // The character at the position; a position before the text raises CInvalidArgException.
    QChar CharAt(int position) const;
    bool IsSeparator(QChar ch, char separator) const;

    int m_ErrorKind = 0;
    int m_ErrorPos = -1;
    int m_ErrorNumber = 0;
    CString m_Blanks = " \n\t\r";
    int m_Pos = 0;
};
