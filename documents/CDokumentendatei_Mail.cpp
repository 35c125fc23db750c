// "Als E-Mail versenden": the document file as the attachment of a mail the user addresses.

#include "documents/CDokumentendatei.h"

#include "documents/DocumentsHost.h"
#include "options/COptions.h"
#include "text/ResourceText.h"
#include "ui/CEMailDialog.h"
#include "ui/CMapiMail.h"

namespace {

void ShowCaption(const CString& text)
{
    if (DocumentsHost* host = GetDocumentsHost())
        host->ShowCaptionText(text);
}

} // namespace

void CDokumentendatei::SendAsEMail()
{
    CEMailDialog dialog;
    if (!CEMailDialog::Edit(&dialog))
        return;
    const CString path = GetFullPath();
    const CString recipient = dialog.GetRecipient();
    ShowCaption(ReplacePlaceholder1(LoadResString(11105), recipient, false));
    CMapiMail mail;
    mail.AddRecipient(recipient);
    mail.SetSender(theOptions.E_Mail_Adresse__zum_Senden_);
    mail.SetSubject(dialog.GetSubject());
    mail.SetBody(dialog.GetText());
    mail.AddAttachment(path);
    if (!mail.Send(0)) {
        // A mail that did not go leaves no "sending" line behind.
        ShowCaption(CString());
        return;
    }
    ShowCaption(ReplacePlaceholder1(LoadResString(11106), recipient, false));
}
