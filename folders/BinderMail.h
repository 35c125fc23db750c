#pragma once
// A binder sent as one e-mail through the desktop's mail program (CMapiMail). Images in TIFF or PNG
// form are attached as PDF files made in a folder of their own for each mail, inside the program's
// private temporary folder (removed when the program ends, as the mail program may read them late).

#include "platform/CString.h"
#include "ui/CMapiMail.h"

class CMappe;

class BinderMail : public CMapiMail
{
public:
    // Adds the file to the mail; a TIFF or PNG file becomes a PDF first. False (with the message shown)
    // when that PDF cannot be made; the file is then not attached.
    bool AttachFile(const CString& fileName);

private:
    // Made with the first PDF.
    QString m_PdfFolder;
};

// Every item of the binder attaches its file, then the mail is sent; the mail program's failure is
// reported by the mail. The sender option is not passed: the mail program has no field for it.
void SendBinderAsMail(CMappe* binder, const CString& recipient, const CString& subject, const CString& body);
// The e-mail dialog first; Cancel sends nothing.
void SendBinderAsMailAfterDialog(CMappe* binder);
