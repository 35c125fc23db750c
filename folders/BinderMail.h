#pragma once
// A binder sent as one e-mail: the mail program is started through "xdg-email" with an argument list
// (never a shell), on a worker thread. Images in TIFF or PNG form are attached as PDF files made in a
// folder of their own for each mail, inside the program's private temporary folder.

#include "platform/CString.h"

#include <QStringList>

class CMappe;

struct BinderMail
{
    CString recipient;
    CString subject;
    CString body;
    // Absolute paths, in the order of the binder's items.
    QStringList attachments;
    // The mail's own folder for the PDF files; made with the first one.
    QString pdfFolder;
};

// Adds the file to the mail; a TIFF or PNG file becomes a PDF first. False (with the message shown)
// when that PDF cannot be made; the file is then not attached.
bool AttachFileToMail(BinderMail& mail, const CString& fileName);
// The arguments of "xdg-email" for the mail.
QStringList XdgEmailArguments(const BinderMail& mail);
// Starts "xdg-email" on a worker; a failure is shown on the user-interface thread afterwards.
void SendBinderMail(BinderMail mail);
// Every item of the binder attaches its file, then the mail is sent.
void SendBinderAsMail(CMappe* binder, const CString& recipient, const CString& subject, const CString& body);
// The e-mail dialog first; Cancel sends nothing.
void SendBinderAsMailAfterDialog(CMappe* binder);
