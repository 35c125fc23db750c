#pragma once
// One mail with file attachments, handed to the desktop's mail program through "xdg-email" (subject,
// body, attachments, recipients as one argument list; never a shell). The mail program shows its
// compose window with everything filled in; the object keeps its data after the send. A missing
// "xdg-email" is reported once, when the object is made.

#include "platform/CString.h"

#include <QStringList>

class CMapiMail
{
public:
    enum Error
    {
        NoError = 0,
        LibraryMissing = 1,
        EntryPointMissing = 2,
        RecipientMemory = 3,
        AttachmentMemory = 5,
    };

    struct Attachment
    {
        CString path;
        CString displayName;
    };

    // Looks for "xdg-email" on the search path; without it "IMAP api konnte nicht geladen werden" is shown
    // and the error is 1.
    CMapiMail();
    CMapiMail(const CMapiMail&) = delete;
    CMapiMail& operator=(const CMapiMail&) = delete;
    virtual ~CMapiMail() = default;

    int GetError() const { return m_Error; }
    void SetSubject(const CString& subject) { m_Subject = subject; }
    CString GetSubject() const { return m_Subject; }
    void SetSender(const CString& sender) { m_Sender = sender; }
    CString GetSender() const { return m_Sender; }
    void SetBody(const CString& body) { m_Body = body; }
    CString GetBody() const { return m_Body; }
    const QStringList& GetRecipients() const { return m_Recipients; }
    const QList<Attachment>& GetAttachments() const { return m_Attachments; }

    int AddRecipient(const CString& name);
    int AddAttachment(const CString& path, const CString& displayName = CString());

    // The mail program's arguments for the mail; the recipients as one "mailto:" address, so that no
    // name is ever read as an option.
    QStringList BuildArguments() const;
    // Starts the mail program and waits for it with the program's windows disabled, while the window
    // events go on. True when it ended with 0; false after "Fehler beim Senden", and false without a
    // second message when the constructor already reported the missing program. The flags are
    // accepted for the callers' sake.
    bool Send(unsigned long flags = 0);

private:
    QString m_Program;
    int m_Error = NoError;
    CString m_Subject;
    CString m_Sender;
    CString m_Body;
    QStringList m_Recipients;
    QList<Attachment> m_Attachments;
};
