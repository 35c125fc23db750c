/*
 * Matches list entries to files whether a Dateiname is plain or a full path. NameInDirectory
 * reduces a full path inside the list's directory to the plain name, and its directory argument
 * must come from ComparableDirectory, since the two are compared as text. ListNamesFile uses this
 * to answer whether a file is already listed, and DropDoubleDocuments uses it to group entries by
 * file and remove bare doubles. File names are compared upper-cased.
 */
#include "documents/DocumentsOfOneFile.h"

#include "documents/CDokumentendatei.h"
#include "tree/TreeVisitors.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QList>

namespace {

QString ComparablePath(QString path)
{
    path.replace('\\', '/');
    return QDir::cleanPath(path);
}

} // namespace

bool IsFullPathName(const CString& fileName)
{
    // Asked for every document at every scan: a look at the first units only.
    const QString& name = fileName.q();
    if (name.isEmpty())
        return false;
    if (name.front() == '/' || name.front() == '\\')
        return true;
    // A drive letter counts only with a separator behind its colon: "C:/a.tif" is a full path,
    // while "C:a.tif" and "a.tif" are plain names.
    return name.size() >= 3 && name[1] == ':' && (name[2] == '/' || name[2] == '\\') &&
           ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

QString ComparableDirectory(const CString& directory)
{
    return ComparablePath(directory.q());
}

// With the directory "C:/Akten", "C:\Akten\Brief.tif" gives "Brief.tif", but
// "C:/Akten/Alt/Brief.tif" comes back unchanged because its parent is another directory.
CString NameInDirectory(const CString& fileName, const QString& directory)
{
    if (!IsFullPathName(fileName) || directory.isEmpty())
        return fileName;
    // Only a path in its plain form: one with "." or ".." in it may lead elsewhere through a link.
    QString path = fileName.q();
    path.replace('\\', '/');
    if (path != QDir::cleanPath(path))
        return fileName;
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0 || QStringView(path).left(slash) != directory)
        return fileName;
    return CString(path.mid(slash + 1));
}

bool ListNamesFile(CObArray& documents, const QString& upperName, const CString& directory)
{
    QString comparable;
    for (CObject* element : documents) {
        auto* document = dynamic_cast<CDokumentendatei*>(element);
        if (!IsValidPointer(document))
            continue;
        if (IsFullPathName(document->GetDateiname())) {
            // The directory is cleaned once, at the first full path, so that a list of plain names
            // does not pay for it.
            if (comparable.isEmpty())
                comparable = ComparableDirectory(directory);
            if (NameInDirectory(document->GetDateiname(), comparable).q().toUpper() == upperName)
                return true;
        }
        // Each document gets a fresh search, so that a result cannot carry over from the one
        // before.
        CspSearchDocument search;
        search.SetText(CString(upperName));
        document->Accept(&search);
        if (search.GetResult())
            return true;
    }
    return false;
}

// Every field has to be at its empty state; a single one filled in is enough to protect the entry
// from DropDoubleDocuments.
bool IsBareScanEntry(CDokumentendatei* document)
{
    return document->GetBezeichnungText().q() == QFileInfo(document->GetDateiname().q()).completeBaseName() &&
           document->GetKeywort().IsEmpty() && document->GetKommentar().IsEmpty() &&
           document->GetZeit().IsEmpty() && !document->GetDatumsangabe() &&
           !document->GetEingangsdatumsangabe() && !document->GetVerfallsdatumsangabe() &&
           !document->Getnoch_mal_uberprufen() && !document->Getuberpruft() &&
           document->GetUberpruft_von().IsEmpty() && !document->HasFollowOnPages() &&
           document->GetWiedervorlagen()->GetSize() == 0;
}

void DropDoubleDocuments(CObArray& documents, const CString& directory)
{
    // Asked at every scan: a list without a full path costs one look at each name.
    QString comparable;
    QHash<QString, QList<CDokumentendatei*>> byFile;
    for (CObject* element : documents) {
        auto* document = dynamic_cast<CDokumentendatei*>(element);
        if (!IsValidPointer(document) || !IsFullPathName(document->GetDateiname()))
            continue;
        if (comparable.isEmpty())
            comparable = ComparableDirectory(directory);
        const CString name = NameInDirectory(document->GetDateiname(), comparable);
        // The name differs from the Dateiname only if a full path was shortened, so only files
        // named that way get a key. Doubles that are both plain are therefore left alone.
        if (name != document->GetDateiname())
            byFile.insert(name.q().toUpper(), {});
    }
    if (byFile.isEmpty())
        return;
    // The hash has no order of its own; this list keeps the files in the order in which the
    // documents name them.
    QStringList files;
    for (CObject* element : documents) {
        auto* document = dynamic_cast<CDokumentendatei*>(element);
        if (!IsValidPointer(document))
            continue;
        // The second walk also gathers the plainly named entries of those files, which the first
        // walk passed over.
        const QString file = NameInDirectory(document->GetDateiname(), comparable).q().toUpper();
        const auto same = byFile.find(file);
        if (same == byFile.end())
            continue;
        if (same->isEmpty())
            files << file;
        same->append(document);
    }
    for (const QString& file : files) {
        const QList<CDokumentendatei*> same = byFile.value(file);
        if (same.size() < 2)
            continue;
        // The first entry with user fields is kept, or the first of all when every one is bare.
        // For bare, commented, bare, the second stays and the other two go.
        CDokumentendatei* kept = same.first();
        for (CDokumentendatei* document : same) {
            if (!IsBareScanEntry(document)) {
                kept = document;
                break;
            }
        }
        // Removal waits until the walks over the list are finished, so that it cannot disturb
        // their iteration.
        for (CDokumentendatei* document : same) {
            if (document != kept && IsBareScanEntry(document))
                document->RemoveAndDelete();
        }
    }
}
