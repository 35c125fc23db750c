#pragma once
// The file names that a CspSearchDocument visit of a document list would find, gathered once for one
// scan of a folder or directory: each found file then costs one lookup instead of a visit of every
// document. A document that names its file by the full path in the scanned directory is known by the
// file's plain name as well.

#include "platform/CString.h"

#include <QSet>
#include <QString>

class CObArray;

class ScanNameIndex
{
public:
    // The documents of the list and, as the visit goes on into them, their follow-on pages; the
    // directory is the one the list's plain names lie in.
    ScanNameIndex(CObArray& documents, const CString& directory);

    // True when a document of the list answers a CspSearchDocument visit with this text.
    bool Contains(const CString& name) const;
    // A document of this file name joined the list.
    void Add(const CString& name);
    // The same two with the name already in the form the index keeps: each UTF-16 unit upper-cased
    // on its own (for a name of ASCII letters its QString::toUpper).
    bool ContainsKey(const QString& key) const { return !m_Names.isEmpty() && m_Names.contains(key); }
    void AddKey(const QString& key) { m_Names.insert(key); }

private:
    void AddPages(CObArray& documents);

    CString m_Directory;
    // Made at the first full path met: a list of plain names never needs it.
    QString m_Comparable;
    QSet<QString> m_Names;
};
