/*
 * Reads and writes a path object in one of six field layouts, chosen on storing by m_StoreSchema
 * and on loading by the number at the front of the data. Both branches of Serialize must handle
 * the fields in the same order, since no field names are written. Clone depends on this too, as it
 * copies through an archive.
 */
#include "tree/CStructurpath.h"

#include "files/ArchiveClone.h"
#include "platform/CArchive.h"
#include "platform/CObArray.h"
#include "tree/CTreeEntry.h"

IMPLEMENT_SERIAL(CStructurpath, CObject, 1)

namespace {

void StoreNames(CArchive& archive, const CStringArray& names)
{
    archive.WriteCount(static_cast<ULONGLONG>(names.size()));
    for (const CString& name : names)
        archive << name;
}

void LoadNames(CArchive& archive, CStringArray& names)
{
    const ULONGLONG count = archive.ReadCount();
    // Clearing first makes loading replace the names instead of appending to those already there.
    names.clear();
    for (ULONGLONG i = 0; i < count; ++i) {
        CString name;
        archive >> name;
        names.append(name);
    }
}

} // namespace

void CStructurpath::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        const int schema = m_StoreSchema;
        if (schema < 1 || schema > 6)
            return;
        archive << schema;
        StoreNames(archive, *this);
        archive << m_A << m_E;
        if (schema == 6)
            archive << m_C << m_B << m_Index << m_D;
        else if (schema == 5)
            archive << m_B << m_C << m_D;
        else if (schema == 4)
            archive << m_B << m_D;
        else
            archive << m_B;
        m_FirstNote.Serialize(archive);
        if (schema == 1)
            return;
        m_SecondNote.Serialize(archive);
        archive << m_Text;
        if (schema >= 3)
            archive << static_cast<CObject*>(m_Entry);
        return;
    }
    int schema = 0;
    archive >> schema;
    // An unknown number stops the read here with the object's fields unchanged.
    if (schema < 1 || schema > 6)
        return;
    LoadNames(archive, *this);
    archive >> m_A >> m_E;
    // Fields absent from the layout keep their present values: schema 4 reads B and D, so C and
    // the index are left alone.
    if (schema == 6)
        archive >> m_C >> m_B >> m_Index >> m_D;
    else if (schema == 5)
        archive >> m_B >> m_C >> m_D;
    else if (schema == 4)
        archive >> m_B >> m_D;
    else
        archive >> m_B;
    m_FirstNote.Serialize(archive);
    if (schema >= 2) {
        m_SecondNote.Serialize(archive);
        archive >> m_Text;
        if (schema >= 3)
            archive >> m_Entry;
    }
    // Kept once the object was read whole in its schema.
    if (GetKeepSchemaFlag())
        m_StoreSchema = schema;
}

void CStructurpath::UpdateIndex()
{
    // Stays -1 on each early exit and when the search finds no match; an entry in third place
    // gives 2.
    m_Index = -1;
    if (!IsValidPointer(m_Entry))
        return;
    CObArray* list = m_Entry->GetParentObArray();
    if (!list)
        return;
    for (int i = 0; i < list->GetSize(); ++i) {
        if (list->GetAt(i) == m_Entry) {
            m_Index = i;
            return;
        }
    }
}

void CStructurpath::Reset()
{
    m_A = 0;
    m_B = 0;
    m_C = 0;
    m_D = 0;
    m_E = 0;
    m_Text.Empty();
    m_Index = 0;
    m_CurrentSchema = 6;
}

CStructurpath* CStructurpath::Clone()
{
    return static_cast<CStructurpath*>(CloneThroughArchive(this));
}
