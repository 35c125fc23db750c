/*
 * Gathers upper-cased document names into a set by walking the list and, recursively, each
 * document's follow-on pages. Lookups and later additions use the same key form, so letter case
 * plays no part.
 */
#include "folders/ScanNameIndex.h"

#include "documents/CDokumentendatei.h"
#include "documents/DocumentsOfOneFile.h"

namespace {

// The visit upper-cases both names one code unit at a time and then compares them.
QString Key(const CString& name)
{
    CString upper(name);
    upper.MakeUpper();
    return upper.q();
}

} // namespace

ScanNameIndex::ScanNameIndex(CObArray& documents, const CString& directory) : m_Directory(directory)
{
    m_Names.reserve(documents.GetSize());
    AddPages(documents);
}

void ScanNameIndex::AddPages(CObArray& documents)
{
    for (CObject* element : documents) {
        if (!IsValidPointer(element))
            continue;
        auto* document = dynamic_cast<CDokumentendatei*>(element);
        if (!document)
            continue;
        const CString name = document->GetDateiname();
        m_Names.insert(Key(name));
        if (IsFullPathName(name)) {
            // The comparable form of the directory is the same for every document, so it is made
            // once and used again for later full paths and in the recursive calls.
            if (m_Comparable.isEmpty())
                m_Comparable = ComparableDirectory(m_Directory);
            m_Names.insert(Key(NameInDirectory(name, m_Comparable)));
        }
        AddPages(*document->GetFollowOnPages());
    }
}

bool ScanNameIndex::Contains(const CString& name) const
{
    return m_Names.contains(Key(name));
}

// Enters only the name as given; a full path is not entered a second time by its plain name, as
// AddPages does.
void ScanNameIndex::Add(const CString& name)
{
    m_Names.insert(Key(name));
}
