/*
 * Implements one search-and-replace rule for the value of an export field. During a run,
 * WriteLineValue wraps the value in a replacement visitor and sends it through the field; Accept
 * takes the text out, runs it through Apply and puts the result back for the next rule. The rest
 * stores the two texts in archives and XML, labels the rule in the tree and creates rules from
 * clipboard data.
 */
#include "exchange/CExport_Textaustausch.h"

#include "exchange/CspExport_Textaustausch.h"
#include "exchange/ExchangeArchive.h"
#include "exchange/ExchangePaste.h"
#include "platform/CArchive.h"
#include "platform/ClipboardFormats.h"
#include "tree/CDataNote.h"
#include "tree/CSpider.h"
#include "tree/DefinitionEntryCreators.h"
#include "tree/DefinitionEntryOperations.h"
#include "tree/ElementArchive.h"
#include "tree/ElementFields.h"
#include "ui/CApplicationImageList.h"

IMPLEMENT_SERIAL(CExport_Textaustausch, CTreeEntry, 1)

namespace {

const char* const kFormat = "Export_Textaustausch_xml";

} // namespace

CExport_Textaustausch::CExport_Textaustausch() = default;

CExport_Textaustausch::~CExport_Textaustausch() = default;

ElementFields CExport_Textaustausch::Fields()
{
    return ElementFields(this, {
                                   TextField("suchen_nach", &m_SuchenNach, "suchen_nach", 1),
                                   TextField("ersetzen_mit", &m_ErsetzenMit, "ersetzen_mit", 1),
                               });
}

// The head comes before the fields in both directions, because loading needs the schema it returns
// to know which fields follow. Storing uses m_StoreVersion for head and fields alike; with
// different versions the data could not be read back.
void CExport_Textaustausch::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        StoreElementHead(this, archive, m_StoreVersion);
        Fields().Store(archive, m_StoreVersion);
        return;
    }
    const int schema = LoadElementHead(this, archive, CurrentSchema, m_StoreVersion);
    Fields().Load(archive, schema);
}

UINT CExport_Textaustausch::GetXmlClipboardFormat()
{
    return RegisterClipboardFormat(kFormat);
}

// Searching for "ä" and replacing it with "ae" is shown as "ä" -> "ae", quotes included, so that
// blanks and empty texts can be seen.
CString CExport_Textaustausch::GetBezeichnung()
{
    return "\"" + m_SuchenNach + "\" -> \"" + m_ErsetzenMit + "\"";
}

int CExport_Textaustausch::GetImageIndex()
{
    return g_nImage10562;
}

int CExport_Textaustausch::IsChildClass(CObject* object)
{
    return object && object->IsKindOf(RUNTIME_CLASS(CExport_Textaustausch)) ? 1 : 0;
}

// Replaces the hits from left to right in a single pass, respecting case. Inserted text is not
// searched again: with "aa" replaced by "a", the text "aaa" becomes "aa", since the search resumes
// behind the first hit and finds only one "a".
CString CExport_Textaustausch::Apply(const CString& text) const
{
    // An empty search text would be found at every position without moving forward, and the loop
    // below would never end.
    if (m_SuchenNach.IsEmpty())
        return text;
    const QString& source = text.q();
    const QString& search = m_SuchenNach.q();
    QString result;
    // Only a first estimate; the string grows when the replacements are longer than the hits.
    result.reserve(source.size());
    qsizetype from = 0;
    // The body moves from behind the hit before the loop expression searches again, so hits never
    // overlap.
    for (qsizetype found = source.indexOf(search, 0, Qt::CaseSensitive); found >= 0;
         found = source.indexOf(search, from, Qt::CaseSensitive)) {
        result += QStringView(source).mid(from, found - from);
        result += m_ErsetzenMit.q();
        from = found + search.size();
    }
    // Adds what follows the last hit. Without a hit, from is still 0 and the whole text is copied.
    result += QStringView(source).mid(from);
    return CString(result);
}

// PreAccept can turn the visitor away, and then neither the replacement nor the base class runs.
// An admitted visitor goes on to CTreeEntry::Accept, whether or not it was a replacement visitor.
int CExport_Textaustausch::Accept(CSpider* visitor)
{
    if (!PreAccept(visitor))
        return 0;
    if (visitor && visitor->GetClassId() == CspExport_Textaustausch::StaticClassId() &&
        visitor->IsTargetValid(this)) {
        // Since the result goes back into the visitor, rules build on each other: "a" to "b"
        // followed by "b" to "c" turns "a" into "c", while the opposite order gives "b".
        auto* replace = static_cast<CspExport_Textaustausch*>(visitor);
        replace->SetText(Apply(replace->GetText()));
    }
    return CTreeEntry::Accept(visitor);
}

int CExport_Textaustausch::WriteXml(TiXmlNode* parentNode, const CString& elementName)
{
    AppendFieldsXml(parentNode, elementName);
    return 1;
}

int CExport_Textaustausch::CanPaste(const QMimeData* data)
{
    if (!MayPasteAt(this))
        return 0;
    if (!data || !HasClipboardFormat(data, RegisterClipboardFormat(kFormat)))
        return 0;
    // Built as a child of this rule's parent, since a pasted rule would be a sibling. The trial
    // only shows that the data can be read and is deleted on return.
    std::unique_ptr<CExport_Textaustausch> trial(CreateFromClipboard(data, GetParent()));
    return trial ? 1 : 0;
}

CExport_Textaustausch* CExport_Textaustausch::CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                                        const CString& elementName,
                                                                        CTreeEntry* parent)
{
    return CreateFromClipboardFormatAs<CExport_Textaustausch>(data, format, elementName, parent);
}

CExport_Textaustausch*
CExport_Textaustausch::CreateFromXmlText(const CString& text, const CString& elementName, CTreeEntry* parent)
{
    return CreateFromXmlTextAs<CExport_Textaustausch>(text, elementName, parent);
}

// The caller takes ownership of the new rule; null means that the data gave none.
CExport_Textaustausch* CExport_Textaustausch::CreateFromClipboard(const QMimeData* data, CTreeEntry* parent)
{
    return CreateFromClipboardFormat(data, RegisterClipboardFormat(kFormat), "Export_Textaustausch", parent);
}

void CExport_Textaustausch::RemoveEntry()
{
    RemoveDefinitionEntry(this);
}

int CExport_Textaustausch::DeleteSelf()
{
    return DeleteDefinitionEntrySelf(this) ? 1 : 0;
}
