/*
 * Shows the chosen file in the document view or, when it is not on disk, an HTML message page
 * written to a temporary folder. The job registers for deletion notices on construction and
 * withdraws on destruction; between them a notice clears the entry pointer and sets the flag that
 * Run tests first.
 */
#include "preview/CjbNeueZeichnungAnzeigen.h"

#include "files/PathFunctions.h"
#include "platform/AtomicSaveFile.h"
#include "preview/CFoto_1.h"
#include "resources/StringTable.h"
#include "text/ResourceText.h"
#include "tree/CTreeEntry.h"
#include "tree/TreeNotifications.h"

#include <unistd.h>

#include <QDir>
#include <QStandardPaths>

namespace {

constexpr UINT kMissingDocument = 1583;

// The message page lies in the user's own temporary folder (mode 0700), written as a whole.
CString WriteTempHtmlMessage(const CString& html)
{
    const QString folder = QDir::tempPath() + QString("/velk-%1").arg(getuid());
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString path = folder + "/Meldung.htm";
    AtomicSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return CString();
    file.write(("<html><head><meta charset=\"utf-8\"></head><body>" + html.q() + "</body></html>").toUtf8());
    // An empty path means that no page was written; Run then leaves the view as it is.
    return file.commit() ? CString(path) : CString();
}

} // namespace

CString MissingDocumentMessage(const CString& path)
{
    return ReplacePlaceholder1(StringTableText(kMissingDocument), path, true);
}

CjbNeueZeichnungAnzeigen::CjbNeueZeichnungAnzeigen()
{
    RegisterEntryDeletedNotify(
        [this](CObject* entry, void*) {
            // Without the null test a null notice would match a job that has no document and stop
            // it.
            if (entry && entry == m_Dokument) {
                m_Dokument = nullptr;
                m_DokumentDeleted = true;
            }
        },
        this);
}

CjbNeueZeichnungAnzeigen::~CjbNeueZeichnungAnzeigen()
{
    UnregisterEntryDeletedNotify(this);
}

void CjbNeueZeichnungAnzeigen::SetDokument(CTreeEntry* document)
{
    // A new document clears the flag, otherwise Run would still refuse after an earlier deletion.
    m_Dokument = document;
    m_DokumentDeleted = false;
}

void CjbNeueZeichnungAnzeigen::Run()
{
    // The document went while the job waited: showing its file would name a deleted entry.
    if (m_DokumentDeleted)
        return;
    CFoto_1* view = GetDocumentViewPane();
    if (!view)
        return;
    if (FileExists(m_FilePath)) {
        view->ShowFile(m_FilePath, m_Dokument);
        return;
    }
    const CString page = WriteTempHtmlMessage(MissingDocumentMessage(m_FilePath));
    if (!page.IsEmpty())
        view->ShowInBrowser(page);
}
