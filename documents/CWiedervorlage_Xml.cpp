// The XML form of a resubmission and its clipboard operations.

#include "documents/CWiedervorlage.h"

#include "documents/DocumentClipboard.h"
#include "files/DateText.h"
#include "platform/XmlDocument.h"
#include "tree/CTreeDocument.h"
#include "tree/EntryClipboardTemplate.h"
#include "tree/TreeEntryXml.h"
#include "tree/XmlValues.h"

namespace {

// Default of both times, for writing and for reading. The two sides must use the same value, or a
// time left to the default could come back as another one.
const CString kDefaultTime = "12:00";

} // namespace

int CWiedervorlage::WriteXml(TiXmlNode* parentNode, const CString& elementName)
{
    TiXmlElement* element = NewEntryElement(this, elementName);
    XmlWriteText(element, "Bezeichnung", m_Bezeichnung, CString());
    XmlWriteDate(element, "Datum", m_Datum);
    XmlWriteText(element, "Zeit", m_Zeit, kDefaultTime);
    XmlWriteText(element, "Bemerkung", m_Bemerkung, CString());
    // Any value other than 0 is written as true and comes back from LoadFromXml as 1.
    XmlWriteBool(element, "erledigt", m_erledigt != 0, false);
    XmlWriteDate(element, "Datum_erledigt", m_Datum_erledigt);
    XmlWriteText(element, "Zeit_erledigt", m_Zeit_erledigt, kDefaultTime);
    LinkXmlElement(parentNode, element);
    return 1;
}

// A null element gives 0 and leaves the entry untouched. Otherwise all seven values are read, with
// defaults for those the element lacks.
int CWiedervorlage::LoadFromXml(TiXmlElement* element, CTreeEntry* parent)
{
    if (!element)
        return 0;
    SetParentWhileLoading(parent);
    // Default for both dates, so a missing date loads as invalid and not as some real day.
    COleDateTime empty;
    SetDateInvalid(empty);
    bool done = false;
    XmlReadText(element, "Bezeichnung", m_Bezeichnung, CString());
    XmlReadDate(element, "Datum", m_Datum, empty);
    XmlReadText(element, "Zeit", m_Zeit, kDefaultTime);
    XmlReadText(element, "Bemerkung", m_Bemerkung, CString());
    XmlReadBool(element, "erledigt", done, false);
    XmlReadDate(element, "Datum_erledigt", m_Datum_erledigt, empty);
    XmlReadText(element, "Zeit_erledigt", m_Zeit_erledigt, kDefaultTime);
    m_erledigt = done ? 1 : 0;
    return 1;
}

CWiedervorlage* CWiedervorlage::CreateFromClipboard(const QMimeData* data, CTreeEntry* parent)
{
    return CreateEntryFromClipboard<CWiedervorlage>(data, parent);
}

// Gives 0 without a document or when its views cannot be refreshed. The answer of
// CanPasteWiedervorlage counts only when that function returns true.
int CWiedervorlage::CanPaste(const QMimeData* data)
{
    CTreeDocument* document = FindTreeDocument(this);
    if (!document || !RefreshAllViews(document))
        return 0;
    int answer = 0;
    if (CanPasteWiedervorlage(data, document, this, GetParent(), answer))
        return answer;
    return 0;
}

int CWiedervorlage::Paste(const QMimeData* data, DWORD /*effect*/, CTreeDocument* /*document*/)
{
    return PasteEntryBehindOf<CWiedervorlage>(data, this) ? 1 : 0;
}

// Unlike Paste, this notifies the observers itself, and only when an entry was really inserted.
void CWiedervorlage::PasteFromClipboard()
{
    if (PasteEntryBehindOf<CWiedervorlage>(SystemClipboardData(), this))
        NotifyObservers(this);
}

void CWiedervorlage::CopyToClipboard()
{
    CopyEntryToClipboard(this);
}
