/*
 * Defines what a bitmap element stores and how it is created from the clipboard, from XML text or
 * as a new entry. Fields() ties names to members for the property and XML work of the base class,
 * while Serialize writes the same members to the binary archive in a fixed order of its own. A new
 * member therefore has to be added in both places, and in GetPropertyNames if it is to be listed
 * there.
 */
#include "formlayouts/CFormular_Bitmap.h"
#include "formlayouts/DefinitionValueText.h"

#include "platform/CArchive.h"
#include "platform/ClipboardFormats.h"
#include "tree/DefinitionEntryCreators.h"
#include "tree/ElementArchive.h"
#include "tree/ElementFields.h"

// The 1 here is separate from CurrentSchema, the number that Serialize hands to LoadElementHead.
IMPLEMENT_SERIAL(CFormular_Bitmap, CFormularElement, 1)

CFormular_Bitmap::CFormular_Bitmap() = default;

CFormular_Bitmap::~CFormular_Bitmap() = default;

// The rows hold addresses of this object's members, so the result must not be used after the
// element is destroyed. The kind has to fit the member's type: Decimal for double, Flag for int,
// Text for CString. Names with an umlaut or a space also carry a plain spelling, such as "Hohe"
// for "Höhe".
ElementFields CFormular_Bitmap::Fields()
{
    using Kind = ElementFieldKind;
    return FormLayoutFields(
        this, {
                  {"Bezeichnung", true, Kind::Text, &m_Bezeichnung, "Bezeichnung"},
                  {"Dateiname", true, Kind::Text, &m_Dateiname, "Dateiname"},
                  {"x", false, Kind::Decimal, &m_X, "x"},
                  {"y", false, Kind::Decimal, &m_Y, "y"},
                  {"Höhe", false, Kind::Decimal, &m_Hoehe, "Hohe"},
                  {"nicht isometrisch", false, Kind::Flag, &m_NichtIsometrisch, "nicht_isometrisch"},
                  {"Breite", false, Kind::Decimal, &m_Breite, "Breite"},
              });
}

// Both branches must keep the same order, since the values carry no names in the archive.
void CFormular_Bitmap::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        StoreElementHead(this, archive, m_StoreVersion);
        archive << m_Bezeichnung << m_Dateiname << m_X << m_Y << m_Hoehe;
        // An element kept at schema 1 is written without the flag, so its value is not saved;
        // Breite follows Höhe directly.
        if (m_StoreVersion >= 2)
            archive << m_NichtIsometrisch;
        archive << m_Breite;
        return;
    }
    const int schema = LoadElementHead(this, archive, CurrentSchema, m_StoreVersion);
    archive >> m_Bezeichnung >> m_Dateiname >> m_X >> m_Y >> m_Hoehe;
    // The schema read decides here, not m_StoreVersion, which may already be the newest one. For
    // schema 1 the flag keeps the value it had, 0 in a new element; reading it anyway would take
    // the first bytes of Breite.
    if (schema >= 2)
        archive >> m_NichtIsometrisch;
    archive >> m_Breite;
}

UINT CFormular_Bitmap::GetXmlClipboardFormat()
{
    return RegisterClipboardFormat("Formular_Bitmap_xml");
}

// DataNoteId is listed although it has no row of its own in Fields() above.
void CFormular_Bitmap::GetPropertyNames(CStringArray& names)
{
    for (const char* name :
         {"Bezeichnung", "Dateiname", "x", "y", "Höhe", "nicht isometrisch", "Breite", "DataNoteId"})
        names.Add(CString(name));
}

CFormular_Bitmap* CFormular_Bitmap::CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                              const CString& elementName, CTreeEntry* parent)
{
    return CreateFromClipboardFormatAs<CFormular_Bitmap>(data, format, elementName, parent);
}

CFormular_Bitmap* CFormular_Bitmap::CreateFromXmlText(const CString& text, const CString& elementName,
                                                      CTreeEntry* parent)
{
    return CreateFromXmlTextAs<CFormular_Bitmap>(text, elementName, parent);
}

// Being static, this cannot ask the virtual GetXmlClipboardFormat, so the format name is repeated
// and must stay the same in both. Registering a name again gives the same format number.
CFormular_Bitmap* CFormular_Bitmap::CreateFromClipboard(const QMimeData* data, CTreeEntry* parent)
{
    return CreateFromClipboardFormat(data, RegisterClipboardFormat("Formular_Bitmap_xml"), "Formular_Bitmap",
                                     parent);
}

// The caller owns the returned guard.
std::unique_ptr<NewChildGuard> CFormular_Bitmap::BeginNewEntry(CTreeEntry* parent, CObArray** listHolder,
                                                               int append)
{
    return BeginNewDefinitionEntry<CFormular_Bitmap>(parent, listHolder, append);
}
