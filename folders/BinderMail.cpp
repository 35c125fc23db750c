#include "folders/BinderMail.h"

#include "documents/ImagePdfWriter.h"
#include "files/ProcessRunner.h"
#include "folders/CMappe.h"
#include "folders/CMappeneintrag.h"
#include "platform/FileSystemLayer.h"
#include "platform/MessageBox.h"
#include "ui/CEMailDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <thread>

namespace {

// A new folder for one mail's PDF files; empty when none can be made.
QString NewMailFolder()
{
    const QString base = FsPrivateTempFolder();
    if (base.isEmpty())
        return QString();
    QDir dir(base);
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
    for (int number = 2; QFileInfo::exists(path); ++number)
        path = QDir(folder).filePath(title + "-" + QString::number(number) + ".pdf");
    return path;
}

} // namespace

bool AttachFileToMail(BinderMail& mail, const CString& fileName)
{
    const QString path = fileName.q();
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension != "tif" && extension != "png") {
        mail.attachments.append(QFileInfo(path).absoluteFilePath());
        return true;
    }
    if (mail.pdfFolder.isEmpty())
        mail.pdfFolder = NewMailFolder();
    if (mail.pdfFolder.isEmpty()) {
        AfxMessageBox("Fehler beim Abrufen des temporären Pfads.", MB_OK);
        return false;
    }
    const QString pdf = UniquePdfPath(mail.pdfFolder, QFileInfo(path).completeBaseName());
    if (!WriteImageFileAsPdf(fileName, CString(pdf))) {
        QFile::remove(pdf);
        AfxMessageBox("Fehler beim Erstellen der PDF-Datei aus der Bitmap.", MB_OK);
        return false;
    }
    mail.attachments.append(pdf);
    return true;
}

QStringList XdgEmailArguments(const BinderMail& mail)
{
    QStringList arguments;
    if (!mail.subject.IsEmpty())
        arguments << "--subject" << mail.subject.q();
    if (!mail.body.IsEmpty())
        arguments << "--body" << mail.body.q();
    for (const QString& file : mail.attachments)
        arguments << "--attach" << file;
    // As a mailto address the recipient can never be read as an option, nor add fields of its own.
    const QString recipient = mail.recipient.q().trimmed();
    if (!recipient.isEmpty())
        arguments << "mailto:" + QString::fromLatin1(QUrl::toPercentEncoding(recipient, "@,+"));
    return arguments;
}

void SendBinderMail(BinderMail mail)
{
    ProcessRequest request;
    request.program = "xdg-email";
    request.arguments = XdgEmailArguments(mail);
    request.channels = ProcessChannels::Forwarded;
    std::thread([request]() {
        const ProcessResult result = RunProcess(request);
        if (result.started && result.exitCode == 0)
            return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { AfxMessageBox("Fehler beim Senden", MB_OK | MB_ICONERROR); },
            Qt::QueuedConnection);
    }).detach();
}

void SendBinderAsMail(CMappe* binder, const CString& recipient, const CString& subject, const CString& body)
{
    if (!binder)
        return;
    BinderMail mail{recipient, subject, body, {}, {}};
    for (CObject* object : *binder->GetItems()) {
        auto* item = dynamic_cast<CMappeneintrag*>(object);
        if (IsValidPointer(item) && !item->GetDateiname().IsEmpty())
            AttachFileToMail(mail, item->GetDateiname());
    }
    SendBinderMail(std::move(mail));
}

void SendBinderAsMailAfterDialog(CMappe* binder)
{
    CEMailDialog dialog;
    if (!binder || !CEMailDialog::Edit(&dialog))
        return;
    SendBinderAsMail(binder, dialog.GetRecipient(), dialog.GetSubject(), dialog.GetText());
}
