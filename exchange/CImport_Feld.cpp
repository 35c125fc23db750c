/*
 * Computes the value an import field takes from one record and describes how the field and its two
 * child lists are stored. GetFieldValue combines the column, the supplements and the additional
 * columns. Fields, ChildListTable and ArchiveForm give the base class the tables for the members,
 * the lists and the schema.
 */
#include "exchange/CImport_Feld.h"

#include "exchange/CImportfelderganzung.h"
#include "exchange/CZusatzspalte.h"
#include "platform/CObArray.h"
#include "platform/ClipboardFormats.h"
#include "platform/XmlDocument.h"
#include "text/NumberText.h"
#include "text/ValueText.h"
#include "tree/CTreeDocument.h"
#include "tree/DefinitionEntryCreators.h"
#include "tree/DefinitionEntryOperations.h"
#include "tree/ElementFields.h"
#include "ui/CApplicationImageList.h"

IMPLEMENT_SERIAL(CImport_Feld, CTreeEntry, 1)

namespace {

const char* const kFormat = "Import_Feld_xml";
const char* const kSupplementList = "Importfeldergänzung";
const char* const kSupplementElement = "Importfelderganzung";
const char* const kColumnList = "Zusatzspalte";

} // namespace

CImport_Feld::CImport_Feld() = default;

// The lists are released here because a virtual call made from a base class destructor would no
// longer reach this class's ChildListTable.
CImport_Feld::~CImport_Feld()
{
    FreeChildLists();
}

std::vector<CExchangeContainer::ChildList> CImport_Feld::ChildListTable()
{
    return {{kSupplementList, &m_Importfelderganzungen, RUNTIME_CLASS(CImportfelderganzung),
             kSupplementElement, 5},
            {kColumnList, &m_Zusatzspalten, RUNTIME_CLASS(CZusatzspalte), kColumnList, 6}};
}

CExchangeContainer::ArchiveHead CImport_Feld::ArchiveForm()
{
    return {CurrentSchema, &m_StoreVersion, 2};
}

// The table holds the addresses of the members, so it must not outlive the field.
ElementFields CImport_Feld::Fields()
{
    return ElementFields(
        this,
        {
            TextField("Importname", &m_Importname, "Importname", 1),
            TextField("Spaltenname in Textdatei", &m_SpaltennameInTextdatei, "Spaltenname_in_Textdatei", 1),
            IntegerField("Spalte in Textdatei", &m_SpalteInTextdatei, "Spalte_in_Textdatei", 1),
        });
}

// CreateFromClipboard registers the same name; registering a name again gives the same format
// number, so both sides agree.
UINT CImport_Feld::GetXmlClipboardFormat()
{
    return RegisterClipboardFormat(kFormat);
}

bool CImport_Feld::HasSupplements() const
{
    return m_Importfelderganzungen && m_Importfelderganzungen->GetSize() > 0;
}

int CImport_Feld::GetImageIndex()
{
    return m_SpalteInTextdatei > 0 || HasSupplements() ? g_nImage1102 : g_nImage1101;
}

// A supplement that still reports the type name "Importfelderganzung" is refused; one that reports
// a name of its own is accepted.
int CImport_Feld::IsChildClass(CObject* object)
{
    if (!object)
        return 0;
    auto* supplement = dynamic_cast<CImportfelderganzung*>(object);
    return (supplement && supplement->GetTypeName() != "Importfelderganzung") ||
                   object->IsKindOf(RUNTIME_CLASS(CZusatzspalte))
               ? 1
               : 0;
}

// With column 2, a record of "4711" and "Bolt" and one additional part "M8", the result is
// "Bolt\r\nM8". With no column and no supplement value it is "M8" alone.
CString CImport_Feld::GetFieldValue(const CStringArray& row)
{
    CString additional;
    for (int index = 0; m_Zusatzspalten && index < m_Zusatzspalten->GetSize(); ++index) {
        auto* column = dynamic_cast<CZusatzspalte*>(m_Zusatzspalten->GetAt(index));
        const CString part = column ? column->PartOf(row) : CString();
        // Each part brings its own line break in front, so the block can be appended to a value as
        // it is. Empty parts add no blank line.
        if (!part.IsEmpty())
            additional += CString("\r\n") + part;
    }
    // A column number above 0 rules the supplements out, even when that column is empty in this
    // record.
    if (m_SpalteInTextdatei > 0) {
        // A record may be shorter than expected: column 5 of a record with 3 fields gives an empty
        // text instead of a read past the end.
        CString value = m_SpalteInTextdatei <= row.GetSize() ? row.GetAt(m_SpalteInTextdatei - 1) : CString();
        if (!additional.IsEmpty())
            value += additional;
        return value;
    }
    // The list order is the priority: supplements behind the first non-empty value are not
    // computed.
    for (int index = 0; m_Importfelderganzungen && index < m_Importfelderganzungen->GetSize(); ++index) {
        auto* supplement = dynamic_cast<CImportfelderganzung*>(m_Importfelderganzungen->GetAt(index));
        if (!supplement)
            continue;
        const CString value = supplement->ComputeValue(row);
        if (!value.IsEmpty())
            return value + additional;
    }
    // No value precedes the block here, so its leading "\r\n" is cut off. An empty block stays
    // empty.
    return additional.Mid(2);
}

int CImport_Feld::DeleteSelf()
{
    return DeleteDefinitionEntrySelf(this) ? 1 : 0;
}

CImport_Feld* CImport_Feld::CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                      const CString& elementName, CTreeEntry* parent)
{
    return CreateFromClipboardFormatAs<CImport_Feld>(data, format, elementName, parent);
}

CImport_Feld* CImport_Feld::CreateFromXmlText(const CString& text, const CString& elementName,
                                              CTreeEntry* parent)
{
    return CreateFromXmlTextAs<CImport_Feld>(text, elementName, parent);
}

CImport_Feld* CImport_Feld::CreateFromClipboard(const QMimeData* data, CTreeEntry* parent)
{
    return CreateFromClipboardFormat(data, RegisterClipboardFormat(kFormat), "Import_Feld", parent);
}
