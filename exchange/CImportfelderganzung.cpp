/*
 * Stores, loads, resets and creates field supplements, for the base and its kinds alike. IsKind
 * decides whether the kind's part of the archive is handled, and the virtual Fields supplies the
 * properties, so a kind only has to override these two. Storing and loading must keep exactly the
 * same order.
 */
#include "exchange/CImportfelderganzung.h"

#include "exchange/ExchangeArchive.h"
#include "platform/CArchive.h"
#include "platform/ClipboardFormats.h"
#include "platform/XmlDocument.h"
#include "tree/CDataNote.h"
#include "tree/DefinitionEntryCreators.h"
#include "tree/DefinitionEntryOperations.h"
#include "tree/ElementFields.h"

IMPLEMENT_SERIAL(CImportfelderganzung, CTreeEntry, 1)

namespace {

// The second read of the data note gives the object already read: it must not drop the note.
void ReadDataNoteReference(CTreeEntry* entry, CArchive& archive)
{
    bool isNew = false;
    CObject* note = archive.ReadObject(RUNTIME_CLASS(CDataNote), &isNew);
    if (isNew)
        entry->SetDataNote(static_cast<CDataNote*>(note));
}

} // namespace

// An empty table: the base has no properties of its own to store or reset.
ElementFields CImportfelderganzung::Fields()
{
    return ElementFields(this, {});
}

void CImportfelderganzung::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        CheckDataNote();
        if (IsKind())
            archive << m_KindStoreVersion;
        archive << m_StoreVersion;
        archive << static_cast<const CObject*>(GetDataNote());
        if (IsKind()) {
            // The note goes out a second time as part of the kind's layer, and
            // ReadDataNoteReference takes it in again. Leaving out either side would shift the
            // fields behind it.
            archive << static_cast<const CObject*>(GetDataNote());
            Fields().Store(archive, m_KindStoreVersion);
        }
        return;
    }
    // The kind's schema comes first in the archive but is needed last, by Fields().Load, so it is
    // kept until the base part is read. The 0 of the base is not used.
    const int kindSchema =
        IsKind() ? LoadExchangeSchema(this, archive, CurrentSchema, m_KindStoreVersion) : 0;
    LoadExchangeSchema(this, archive, CurrentSchema, m_StoreVersion);
    ReadDataNote(archive);
    if (IsKind()) {
        ReadDataNoteReference(this, archive);
        Fields().Load(archive, kindSchema);
    }
}

UINT CImportfelderganzung::GetXmlClipboardFormat()
{
    // For the base this gives "Importfelderganzung_xml", the name CreateFromClipboard registers;
    // both must match for a copied entry to be found again.
    return RegisterClipboardFormat(GetTypeName() + "_xml");
}

int CImportfelderganzung::Accept(CSpider* visitor)
{
    // A visitor turned away by the pre-visit ends here with 0, without the base visit.
    if (!PreAccept(visitor))
        return 0;
    return CTreeEntry::Accept(visitor);
}

// Only a kind takes a child, and the child must be a kind as well; a null object or a base
// supplement gives 0.
int CImportfelderganzung::IsChildClass(CObject* object)
{
    return IsKind() && object && object->IsKindOf(RUNTIME_CLASS(CImportfelderganzung)) &&
                   dynamic_cast<CImportfelderganzung*>(object)->IsKind()
               ? 1
               : 0;
}

void CImportfelderganzung::ResetToDefaults()
{
    SetDataNote(nullptr);
    Fields().ResetToDefaults();
}

CString CImportfelderganzung::ComputeValue(const CStringArray& /*row*/)
{
    return CString();
}

// Column 1 is position 0: with three fields, column 3 reads position 2 and column 4 gives empty
// text. The column must be at least 1, which the caller has to check.
CString CImportfelderganzung::ColumnText(const CStringArray& row, int column)
{
    return column <= row.GetSize() ? row.GetAt(column - 1) : CString();
}

int CImportfelderganzung::DeleteSelf()
{
    return DeleteDefinitionEntrySelf(this) ? 1 : 0;
}

CImportfelderganzung* CImportfelderganzung::CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                                      const CString& elementName,
                                                                      CTreeEntry* parent)
{
    return CreateFromClipboardFormatAs<CImportfelderganzung>(data, format, elementName, parent);
}

CImportfelderganzung* CImportfelderganzung::CreateFromXmlText(const CString& text, const CString& elementName,
                                                              CTreeEntry* parent)
{
    return CreateFromXmlTextAs<CImportfelderganzung>(text, elementName, parent);
}
