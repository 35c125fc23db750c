/*
 * Turns a binder into one mail. The dialog function collects the recipient and texts,
 * SendBinderAsMail fills the mail and goes through the items, and AttachFile adds each file,
 * converting images to PDF first. The folder for these PDF files is made at the first conversion
 * and kept in the mail object, so later images of the same mail share it.
 */
#include "folders/BinderMail.h"

#include "documents/ImagePdfWriter.h"
#include "folders/CMappe.h"
#include "folders/CMappeneintrag.h"
#include "platform/FileSystemLayer.h"
#include "platform/MessageBox.h"
#include "preview/CFoto_1.h"
#include "ui/CEMailDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A new folder for one mail's PDF files; empty when none can be made.
QString NewMailFolder()
{
    const QString base = FsPrivateTempFolder();
    if (base.isEmpty())
        return QString();
    QDir dir(base);
    // mkdir fails when the name is already taken, so each failure tries another number; after 100
    // attempts the function gives up.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = "Mail-" + QString::number(FsRandomNumber());
        if (dir.mkdir(name))
            return dir.filePath(name);
    }
    return QString();
}

// The file's title with ".pdf" in the folder, numbered when an earlier item of the mail took it.
QString UniquePdfPath(const QString& folder, const QString& title)
{
    QString path = QDir(folder).filePath(title + ".pdf");
    // Two items titled "Scan" give "Scan.pdf" and "Scan-2.pdf"; the count starts at 2 because the
    // plain name is the first.
    for (int number = 2; QFileInfo::exists(path); ++number)
        path = QDir(folder).filePath(title + "-" + QString::number(number) + ".pdf");
    return path;
}

} // namespace

bool BinderMail::AttachFile(const CString& fileName)
{
    const QString path = fileName.q();
    const QString extension = QFileInfo(path).suffix().toLower();
    QString attachment = QFileInfo(path).absoluteFilePath();
    // The extension was put in lower case above, so "TIF" is converted as well.
    if (extension == "tif" || extension == "png") {
        if (m_PdfFolder.isEmpty())
            m_PdfFolder = NewMailFolder();
        if (m_PdfFolder.isEmpty()) {
            AfxMessageBox("Fehler beim Abrufen des temporären Pfads.", MB_OK);
            return false;
        }
        attachment = UniquePdfPath(m_PdfFolder, QFileInfo(path).completeBaseName());
        if (!WriteImageFileAsPdf(fileName, CString(attachment))) {
            // Whatever the failed write left behind is removed, so that it does not take the name
            // from a later item.
            QFile::remove(attachment);
            AfxMessageBox("Fehler beim Erstellen der PDF-Datei aus der Bitmap.", MB_OK);
            return false;
        }
    }
    // No attached file may stay open in the document view while the mail program reads it.
    if (CFoto_1* view = GetDocumentViewPane())
        view->ClearDisplay();
    AddAttachment(CString(attachment));
    return true;
}

void SendBinderAsMail(CMappe* binder, const CString& recipient, const CString& subject, const CString& body)
{
    if (!binder)
        return;
    BinderMail mail;
    mail.AddRecipient(recipient);
    mail.SetSubject(subject);
    mail.SetBody(body);
    for (CObject* object : *binder->GetItems()) {
        auto* item = dynamic_cast<CMappeneintrag*>(object);
        // The result is not needed: AttachFile has already shown its message, and the mail goes on
        // with the remaining items.
        if (IsValidPointer(item) && !item->GetDateiname().IsEmpty())
            mail.AttachFile(item->GetDateiname());
    }
    mail.Send(0);
}

void SendBinderAsMailAfterDialog(CMappe* binder)
{
    CEMailDialog dialog;
    // The binder is tested first, so without one no dialog appears.
    if (!binder || !CEMailDialog::Edit(&dialog))
        return;
    SendBinderAsMail(binder, dialog.GetRecipient(), dialog.GetSubject(), dialog.GetText());
}
