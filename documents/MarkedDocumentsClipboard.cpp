/*
 * Gathers the marked entries of a project with a visitor, keeps those that are document files and
 * hands their paths to the clipboard.
 */
#include "documents/MarkedDocumentsClipboard.h"

#include "documents/CDokumentendatei.h"
#include "tree/CTreeDocument.h"
#include "tree/TreeVisitors.h"
#include "ui/ClipboardFunctions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

QStringList MarkedDocumentPaths(CTreeDocument* document)
{
    QStringList paths;
    if (!document)
        return paths;
    CspFindMarked marked;
    document->Accept(&marked);
    for (CObject* object : marked.m_Found) {
        if (auto* file = dynamic_cast<CDokumentendatei*>(object))
            paths.append(file->GetFullPath().q());
    }
    return paths;
}

void CopyMarkedDocumentsToClipboard(CTreeDocument* document)
{
    // The clipboard needs a QGuiApplication; under a plain QCoreApplication, or none, the cast
    // gives null.
    if (!document || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    auto* data = new QMimeData;
    PutFileListOnDataSource(MarkedDocumentPaths(document), data);
    // The clipboard takes ownership of data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}
