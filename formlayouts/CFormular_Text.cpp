/*
 * Defines what a text element stores, both as named fields and as an archive record, and how it is
 * created. Property access, defaults and XML in the base class work through Fields(); Serialize
 * lists the members again in the order of the record. The static functions create elements from
 * the clipboard, from XML text or as a new child of a parent.
 */
#include "formlayouts/CFormular_Text.h"
#include "formlayouts/DefinitionValueText.h"

#include "platform/CArchive.h"
#include "platform/ClipboardFormats.h"
#include "tree/DefinitionEntryCreators.h"
#include "tree/ElementArchive.h"
#include "tree/ElementFields.h"

IMPLEMENT_SERIAL(CFormular_Text, CFormularElement, 1)

CFormular_Text::CFormular_Text() = default;

CFormular_Text::~CFormular_Text() = default;

// The table is built from the addresses of this object's members and must not outlive it.
// "Schriftgröße" also carries the plain spelling "Schriftgrose", in which ö and ß each become a
// single letter. Names here are matched by other code and by GetPropertyNames, so renaming a row
// affects more than its label.
ElementFields CFormular_Text::Fields()
{
    using Kind = ElementFieldKind;
    return FormLayoutFields(this,
                            {
                                {"Bezeichnung", true, Kind::Text, &m_Bezeichnung, "Bezeichnung"},
                                {"Text", true, Kind::Text, &m_Text, "Text"},
                                {"x", false, Kind::Decimal, &m_X, "x"},
                                {"y", false, Kind::Decimal, &m_Y, "y"},
                                {"Schriftname", true, Kind::Text, &m_Schriftname, "Schriftname"},
                                {"Schriftgröße", false, Kind::Integer, &m_Schriftgroesse, "Schriftgrose"},
                                {"Ausrichtung", false, Kind::Integer, &m_Ausrichtung, "Ausrichtung"},
                                {"fett", false, Kind::Flag, &m_Fett, "fett"},
                                {"kursiv", false, Kind::Flag, &m_Kursiv, "kursiv"},
                            });
}

// Storing and loading must run through the members in the same order, because the archive holds
// bare values.
void CFormular_Text::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        StoreElementHead(this, archive, m_StoreVersion);
        archive << m_Bezeichnung << m_Text << m_X << m_Y << m_Schriftname << m_Schriftgroesse;
        // The alignment is written only from schema 2 on. It sits in the middle of the record, so
        // an element kept at schema 1 has fett directly after the font size.
        if (m_StoreVersion >= 2)
            archive << m_Ausrichtung;
        archive << m_Fett << m_Kursiv;
        return;
    }
    const int schema = LoadElementHead(this, archive, CurrentSchema, m_StoreVersion);
    archive >> m_Bezeichnung >> m_Text >> m_X >> m_Y >> m_Schriftname >> m_Schriftgroesse;
    // The check uses the schema of the record just read, since m_StoreVersion tells how the
    // element will be written next. Without it, a schema 1 record would put the value of fett into
    // the alignment and that of kursiv into fett, and kursiv would be read from beyond the record.
    // When skipped, the alignment keeps its value, 0 unless it was set before.
    if (schema >= 2)
        archive >> m_Ausrichtung;
    archive >> m_Fett >> m_Kursiv;
}

UINT CFormular_Text::GetXmlClipboardFormat()
{
    return RegisterClipboardFormat("Formular_Text_xml");
}

// DataNoteId is named here although Fields() has no row of its own for it.
void CFormular_Text::GetPropertyNames(CStringArray& names)
{
    for (const char* name : {"Bezeichnung", "Text", "x", "y", "Schriftname", "fett", "kursiv", "DataNoteId"})
        names.Add(CString(name));
}

CFormular_Text* CFormular_Text::CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                          const CString& elementName, CTreeEntry* parent)
{
    return CreateFromClipboardFormatAs<CFormular_Text>(data, format, elementName, parent);
}

// Works on a string instead of clipboard data; the element name is left to the caller.
CFormular_Text* CFormular_Text::CreateFromXmlText(const CString& text, const CString& elementName,
                                                  CTreeEntry* parent)
{
    return CreateFromXmlTextAs<CFormular_Text>(text, elementName, parent);
}

// No object exists yet, so the format cannot come from the virtual GetXmlClipboardFormat. The name
// is registered again, which yields the same number as long as both spellings agree.
CFormular_Text* CFormular_Text::CreateFromClipboard(const QMimeData* data, CTreeEntry* parent)
{
    return CreateFromClipboardFormat(data, RegisterClipboardFormat("Formular_Text_xml"), "Formular_Text",
                                     parent);
}

// The returned guard belongs to the caller; the class given as template argument decides that the
// new entry is a text.
std::unique_ptr<NewChildGuard> CFormular_Text::BeginNewEntry(CTreeEntry* parent, CObArray** listHolder,
                                                             int append)
{
    return BeginNewDefinitionEntry<CFormular_Text>(parent, listHolder, append);
}
