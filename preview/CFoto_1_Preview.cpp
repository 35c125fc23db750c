// The previews of the document view: the look-up of a current preview beside an office document, the
// LibreOffice conversion that makes one, the notice page and the office original of a PDF.

#include "files/CFileSystem.h"
#include "files/CFilename.h"
#include "files/DateText.h"
#include "files/FindProgram.h"
#include "files/IsLaterOrEqual.h"
#include "files/ProcessRunner.h"
#include "platform/AtomicSaveFile.h"
#include "platform/FileSystemLayer.h"
#include "platform/MessageBox.h"
#include "preview/CFoto_1.h"
#include "text/ResourceText.h"
#include "ui/CProgressWnd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <QUrl>

#include <optional>

namespace {

struct PreviewNames
{
    QString pdfPreview;  // P
    QString htmlPreview; // H
};

PreviewNames NamesFor(const QFileInfo& document)
{
    const QString folder = document.absolutePath() + "/";
    const QString base = document.completeBaseName();
    return {folder + "Preview_" + base + ".pdf", folder + "Preview_" + base + ".html"};
}

// The file's time to the millisecond; null when it cannot be read.
COleDateTime ExactFileTime(const QString& path)
{
    const QFileInfo info(path);
    COleDateTime time;
    if (!info.exists()) {
        time.SetStatus(COleDateTime::null);
        return time;
    }
    const QDateTime modified = info.lastModified();
    const QDateTime origin(QDate(1899, 12, 30), QTime(0, 0), modified.timeZone());
    time = static_cast<DATE>(origin.msecsTo(modified)) / 86400000.0;
    return time;
}

// A preview is current when it is not older than the document; two unreadable times never are.
bool IsCurrent(const QString& preview, const QString& document)
{
    const COleDateTime previewTime = ExactFileTime(preview);
    const COleDateTime documentTime = ExactFileTime(document);
    if (previewTime.GetStatus() != COleDateTime::valid || documentTime.GetStatus() != COleDateTime::valid)
        return false;
    return IsLaterOrEqual(previewTime, documentTime);
}

// Copies through a temporary file beside the target and a rename, so the target is whole: the old one
// when the copy fails, the new one when it worked (a preview of a namesake is replaced).
bool CopyInto(const QString& source, const QString& target)
{
    QFile input(source);
    AtomicSaveFile output(target);
    if (!input.open(QIODevice::ReadOnly) || !output.open(QIODevice::WriteOnly))
        return false;
    while (!input.atEnd()) {
        const QByteArray piece = input.read(1 << 16);
        if (piece.isEmpty() || output.write(piece) != piece.size()) {
            output.cancelWriting();
            return false;
        }
    }
    return output.commit();
}

// Two documents of one base name ("Vertrag.odt", "Vertrag.docx") share the preview's name: beside the
// preview a small file names the document it was made from.
QString SourceRecordOf(const QString& preview)
{
    return preview + ".quelle";
}

// The file name the preview was made from; none when the preview has no record.
std::optional<QString> RecordedSource(const QString& preview)
{
    QFile record(SourceRecordOf(preview));
    if (!record.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(record.read(4096)).trimmed();
}

bool WriteSourceRecord(const QString& preview, const QString& sourceName)
{
    AtomicSaveFile record(SourceRecordOf(preview));
    if (!record.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = sourceName.toUtf8();
    if (record.write(text) != text.size()) {
        record.cancelWriting();
        return false;
    }
    return record.commit();
}

// The extensions the conversions make previews of.
bool IsConvertedExtension(const QString& suffix)
{
    static const QStringList converted = {"doc", "docx", "odt", "ods", "xls", "xlsx", "msg"};
    return converted.contains(suffix.toLower());
}

// Another document beside this one with the same base name whose preview would have the same name.
bool HasNamesake(const QFileInfo& document)
{
    const QFileInfoList beside = document.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& other : beside) {
        if (other.fileName() != document.fileName() &&
            other.completeBaseName() == document.completeBaseName() && IsConvertedExtension(other.suffix()))
            return true;
    }
    return false;
}

// Whether the preview was made from this document. A preview without a record (made before records
// were kept) is taken as the document's only while no other document could have made it.
bool IsPreviewOf(const QString& preview, const QFileInfo& document)
{
    if (const std::optional<QString> recorded = RecordedSource(preview))
        return *recorded == document.fileName();
    return !HasNamesake(document);
}

void DeletePreview(CFileSystem& fileSystem, const QString& preview)
{
    fileSystem.Delete(preview);
    QFile::remove(SourceRecordOf(preview));
}

bool ListHolds(const char* list, const QString& extension)
{
    return QString(list).contains("[" + extension + "]");
}

} // namespace

bool CFoto_1::IsPreviewOfDocument(const CString& preview, const CString& document)
{
    return IsPreviewOf(preview.q(), QFileInfo(document.q()));
}

void CFoto_1::CarryPreviewRecord(const CString& fromPreview, const CString& toPreview,
                                 const CString& documentFileName)
{
    const QString from = SourceRecordOf(fromPreview.q());
    if (!QFileInfo::exists(from))
        return;
    if (WriteSourceRecord(toPreview.q(), documentFileName.q()) && fromPreview != toPreview)
        QFile::remove(from);
}

bool CFoto_1::FindPreviewFile(CString& fileName)
{
    const QFileInfo document(fileName.q());
    if (!document.exists())
        return false;
    const QString extension = document.suffix().toLower();
    if (extension == "pdf" || extension == "html")
        return true;

    const PreviewNames names = NamesFor(document);
    CFileSystem fileSystem;
    // A preview of another document of the same base name is neither used nor deleted here: a
    // conversion of this document replaces it.
    const bool pdfIsOwn = QFileInfo::exists(names.pdfPreview) && IsPreviewOf(names.pdfPreview, document);
    const bool htmlIsOwn = QFileInfo::exists(names.htmlPreview) && IsPreviewOf(names.htmlPreview, document);
    bool conversionWanted = true;
    if (pdfIsOwn) {
        if (IsCurrent(names.pdfPreview, document.filePath()))
            conversionWanted = false;
        else
            DeletePreview(fileSystem, names.pdfPreview);
    }
    bool currentHtml = false;
    if (htmlIsOwn) {
        if (IsCurrent(names.htmlPreview, document.filePath()))
            currentHtml = true;
        else
            DeletePreview(fileSystem, names.htmlPreview);
    }
    if (conversionWanted && !currentHtml)
        RunConversionTable(fileName);

    // A PDF or HTML file of the document's base name beside it (N.pdf, N.html) is a document of the
    // user's, never a preview: every conversion here writes into a folder of its own.
    if (QFileInfo::exists(names.pdfPreview) && IsPreviewOf(names.pdfPreview, document)) {
        fileName = CString(names.pdfPreview);
        return true;
    }
    if (QFileInfo::exists(names.htmlPreview) && IsPreviewOf(names.htmlPreview, document)) {
        fileName = CString(names.htmlPreview);
        return true;
    }
    return false;
}

void CFoto_1::RunConversionTable(const CString& fileName)
{
    const QString extension = QFileInfo(fileName.q()).suffix().toLower();
    const char* const officeList = "[ods][odt][doc][docx][xls][xlsx]";
    // Microsoft Office is not at hand here: the rows of Word and Excel convert through LibreOffice too.
    if (ListHolds("[doc][docx]", extension) && m_pOptions->ConvertWord()) {
        ConvertWithLibreOffice(fileName);
        return;
    }
    if (ListHolds("[xls][xlsx]", extension) && m_pOptions->ConvertExcel()) {
        ConvertWithLibreOffice(fileName);
        return;
    }
    if (ListHolds(officeList, extension) && m_pOptions->ConvertLibreOffice()) {
        ConvertWithLibreOffice(fileName);
        return;
    }
    if (ListHolds("[odt]", extension) && m_pOptions->ConvertWord()) {
        ConvertWithLibreOffice(fileName);
        return;
    }
    if (ListHolds("[ods]", extension) && m_pOptions->ConvertExcel()) {
        ConvertWithLibreOffice(fileName);
        return;
    }
    if (ListHolds(officeList, extension) && m_pOptions->ConvertWithBatchFile()) {
        ConvertWithLibreOffice(fileName);
        return;
    }
    // An Outlook message: LibreOffice has no filter for it, so nothing is converted.
}

void CFoto_1::ConvertWithLibreOffice(const CString& fileName)
{
    // The shipped setting is the bare name "soffice": it is looked for along the PATH.
    const QString program = FindProgram(CString(m_pOptions->GetDefaultLibreOfficePath())).q();
    const QFileInfo document(fileName.q());
    if (program.isEmpty() || !QFileInfo(program).isExecutable() || !document.exists()) {
        AfxMessageBox("LibreOffice oder Quelldatei nicht gefunden.", MB_OK);
        return;
    }
    CProgressWnd progress(this, LoadResString(19727));
    CString line = LoadResString(19728);
    line.Replace("%1", "LibreOffice");
    progress.SetText(line, TRUE);

    // A profile of its own, so that a LibreOffice the user has open does not take the call over, and an
    // out folder of its own, so that no file of the user's is written over.
    const QString privateFolder = FsPrivateTempFolder();
    const QString profile = privateFolder + "libreoffice-profile";
    const QString outFolder = privateFolder + "conversion-" + QString::number(FsRandomNumber());
    QDir().mkpath(profile);
    QDir().mkpath(outFolder);

    ProcessRequest request;
    request.program = program;
    request.arguments = {"-env:UserInstallation=" + QUrl::fromLocalFile(profile).toString(),
                         "--headless",
                         "--convert-to",
                         "pdf",
                         "--outdir",
                         outFolder,
                         document.absoluteFilePath()};
    request.folder = document.absolutePath();
    request.timeoutMs = m_nConversionTimeoutMs;
    request.keepUserInterfaceAlive = true;
    request.keptOutputBytes = 4096;
    const ProcessResult result = RunProcess(request);
    if (!result.started || result.timedOut) {
        QDir(outFolder).removeRecursively();
        AfxMessageBox("Fehler bei der Ausführung von LibreOffice.", MB_OK);
        return;
    }
    const QString converted = outFolder + "/" + document.completeBaseName() + ".pdf";
    const QString preview = NamesFor(document).pdfPreview;
    if (QFileInfo::exists(converted)) {
        // The record of a namesake's preview goes first: never does a record name the wrong document.
        QFile::remove(SourceRecordOf(preview));
        // Without its record the preview could be taken for a namesake's: it is made again next time.
        if (CopyInto(converted, preview) && !WriteSourceRecord(preview, document.fileName()))
            QFile::remove(preview);
    }
    QDir(outFolder).removeRecursively();
}

CString EscapeHtml(const CString& text)
{
    return CString(text.q().toHtmlEscaped());
}

CString CFoto_1::BuildNoticePage(const CString& fileName, const CString& title, const CString& message)
{
    QString page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n";
    page += "<style>\n";
    page += "  * { box-sizing: border-box; }\n";
    page +=
        "  html, body { margin: 0; padding: 0; width: 100%; height: 100%; background: #f3f3f3; font-family: "
        "'Segoe UI', system-ui, -apple-system, sans-serif; color: #1b1b1b; }\n";
    page +=
        "  body { display: flex; align-items: flex-start; justify-content: center; padding: 28px 20px; }\n";
    page += "  .card { width: 100%; max-width: 680px; background: #ffffff; border: 1px solid #e0e0e0; "
            "border-radius: 8px; padding: 24px 28px; box-shadow: 0 2px 8px rgba(0,0,0,0.04); }\n";
    page += "  .header { display: flex; align-items: center; gap: 12px; margin-bottom: 16px; }\n";
    page += "  .badge { width: 32px; height: 32px; border-radius: 50%; background: #fff4ce; color: #9d5d00; "
            "display: flex; align-items: center; justify-content: center; font-weight: 600; font-size: 16px; "
            "flex-shrink: 0; }\n";
    page += "  h1 { margin: 0; font-size: 18px; font-weight: 600; color: #1b1b1b; }\n";
    page +=
        "  .path { background: #f6f8fa; border: 1px solid #e5e7eb; border-radius: 6px; padding: 10px 12px; "
        "font-family: 'Cascadia Mono', Consolas, monospace; font-size: 12.5px; color: #24292f; word-break: "
        "break-all; margin: 0 0 14px 0; }\n";
    page += "  .meta { font-size: 13px; color: #4b5563; margin: 0 0 12px 0; }\n";
    page += "  .msg { font-size: 13.5px; color: #616161; margin: 0; line-height: 1.5; }\n";
    page += "</style></head><body><div class=\"card\">\n";
    page +=
        "  <div class=\"header\"><div class=\"badge\">!</div><h1>" + EscapeHtml(title).q() + "</h1></div>\n";
    page += "  <div class=\"path\">" + EscapeHtml(fileName).q() + "</div>\n";
    const CFilename name(fileName);
    if (!name.IsUrl() && name.Exists())
        page += "  <div class=\"meta\"><strong>" + EscapeHtml(LoadResString(19723)).q() + ": " +
                EscapeHtml(DateText(name.GetFileTime())).q() + "</strong></div>\n";
    page += "  <p class=\"msg\">" + EscapeHtml(message).q() + "</p>\n";
    page += "</div></body></html>\n";
    return CString(page);
}

void CFoto_1::ShowNoticePage(const CString& fileName, const CString& title, const CString& message)
{
    CFilename page;
    page.SetTempName(".htm");
    QFile file(page.q());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(BuildNoticePage(fileName, title, message).q().toUtf8());
    file.close();
    BrowseFile(page);
}

CString FindOfficeOriginal(const CString& fileName)
{
    const QFileInfo pdf(fileName.q());
    if (!pdf.exists() || pdf.suffix().toLower() != "pdf")
        return CString();
    static const char* const extensions[] = {".doc", ".docx", ".odt",  ".rtf", ".xls", ".xlsx",
                                             ".ods", ".ppt",  ".pptx", ".odp", ".sxw", ".sxc",
                                             ".sxi", ".tmd",  ".pmd",  ".prdx"};
    const QString stem = fileName.q().left(fileName.q().size() - pdf.suffix().size() - 1);
    for (const char* extension : extensions) {
        if (QFileInfo::exists(stem + extension))
            return CString(stem + extension);
    }
    return CString();
}
