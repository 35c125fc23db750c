/*
 * Defines what a line element stores and the ways it is created. The base class reaches the
 * members by name through Fields(), while Serialize handles them by position in the archive. The
 * static creators pass this class to shared templates, so they hold no logic beyond the format and
 * element names.
 */
#include "formlayouts/CFormular_Linie.h"
#include "formlayouts/DefinitionValueText.h"

#include "platform/CArchive.h"
#include "platform/ClipboardFormats.h"
#include "tree/DefinitionEntryCreators.h"
#include "tree/ElementArchive.h"
#include "tree/ElementFields.h"

IMPLEMENT_SERIAL(CFormular_Linie, CFormularElement, 1)

CFormular_Linie::CFormular_Linie() = default;

CFormular_Linie::~CFormular_Linie() = default;

// Each row points into this object, so the table may live no longer than the element. The
// coordinates are doubles and use Decimal; the stroke width is an int and uses Integer. Rechteck
// is also an int but is treated as a Flag. A row whose kind does not fit its member would access
// it as the wrong type.
ElementFields CFormular_Linie::Fields()
{
    using Kind = ElementFieldKind;
    return FormLayoutFields(this,
                            {
                                {"Bezeichnung", true, Kind::Text, &m_Bezeichnung, "Bezeichnung"},
                                {"x", false, Kind::Decimal, &m_X, "x"},
                                {"y", false, Kind::Decimal, &m_Y, "y"},
                                {"x2", false, Kind::Decimal, &m_X2, "x2"},
                                {"y2", false, Kind::Decimal, &m_Y2, "y2"},
                                {"Strichstärke", false, Kind::Integer, &m_Strichstaerke, "Strichstarke"},
                                {"Rechteck", false, Kind::Flag, &m_Rechteck, "Rechteck"},
                            });
}

// Values are matched by position alone, so a new one needs a new schema number and the same place
// in both branches.
void CFormular_Linie::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        StoreElementHead(this, archive, m_StoreVersion);
        archive << m_Bezeichnung << m_X << m_Y << m_X2 << m_Y2 << m_Strichstaerke;
        // Rechteck is left out for an element kept at schema 1; a rectangle stored that way is
        // read back as a plain line.
        if (m_StoreVersion >= 2)
            archive << m_Rechteck;
        return;
    }
    const int schema = LoadElementHead(this, archive, CurrentSchema, m_StoreVersion);
    archive >> m_Bezeichnung >> m_X >> m_Y >> m_X2 >> m_Y2 >> m_Strichstaerke;
    // A schema 1 record ends with the stroke width. Reading on would consume data that belongs to
    // whatever follows in the archive, so Rechteck keeps its present value, 0 in a new element.
    if (schema >= 2)
        archive >> m_Rechteck;
}

UINT CFormular_Linie::GetXmlClipboardFormat()
{
    return RegisterClipboardFormat("Formular_Linie_xml");
}

// DataNoteId stands in this list without a row of its own in Fields().
void CFormular_Linie::GetPropertyNames(CStringArray& names)
{
    for (const char* name : {"Bezeichnung", "x", "y", "x2", "y2", "Rechteck", "DataNoteId"})
        names.Add(CString(name));
}

// The format is given by the caller here; CreateFromClipboard below fills in the one for lines.
CFormular_Linie* CFormular_Linie::CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                            const CString& elementName, CTreeEntry* parent)
{
    return CreateFromClipboardFormatAs<CFormular_Linie>(data, format, elementName, parent);
}

CFormular_Linie* CFormular_Linie::CreateFromXmlText(const CString& text, const CString& elementName,
                                                    CTreeEntry* parent)
{
    return CreateFromXmlTextAs<CFormular_Linie>(text, elementName, parent);
}

// The format name has to match GetXmlClipboardFormat, and the element name matches GetTypeName. A
// change to one of them without the other would keep copied lines from being found again.
CFormular_Linie* CFormular_Linie::CreateFromClipboard(const QMimeData* data, CTreeEntry* parent)
{
    return CreateFromClipboardFormat(data, RegisterClipboardFormat("Formular_Linie_xml"), "Formular_Linie",
                                     parent);
}

// The guard is handed over to the caller, who decides how long it lives.
std::unique_ptr<NewChildGuard> CFormular_Linie::BeginNewEntry(CTreeEntry* parent, CObArray** listHolder,
                                                              int append)
{
    return BeginNewDefinitionEntry<CFormular_Linie>(parent, listHolder, append);
}
