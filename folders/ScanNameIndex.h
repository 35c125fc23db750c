#pragma once
// The file names that a CspSearchDocument visit of a document list would find, gathered once for one
// scan of a folder or directory: each found file then costs one lookup instead of a visit of every
// document.

#include "platform/CString.h"

#include <QSet>
#include <QString>

class CObArray;

class ScanNameIndex
{
public:
    // The documents of the list and, as the visit goes on into them, their follow-on pages.
    explicit ScanNameIndex(CObArray& documents);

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

    QSet<QString> m_Names;
};
