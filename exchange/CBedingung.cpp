/*
 * Tests one record value against a stored relation and text, and stores, draws, pastes and deletes
 * that condition as a tree entry. An export condition visitor arrives through Accept, which has
 * TestRecord fetch the value of the visitor's field and compare it in Passes. A failure is
 * reported through the visitor's result flag, not through the return value of Accept. The
 * clipboard creators all lead to the shared templates, and CanPaste uses them for a trial.
 */
#include "exchange/CBedingung.h"

#include "exchange/CspExportBedingung.h"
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

IMPLEMENT_SERIAL(CBedingung, CTreeEntry, 1)

namespace {

const char* const kFormat = "Bedingung_xml";

// Ordinal, code unit by code unit: "10" stands before "9", every capital before a small letter.
bool Passes(const CString& relation, const CString& value, const CString& wanted)
{
    // The sign of the comparison decides every relation: "10" against "9" gives a negative order,
    // so "<" passes and ">" fails although the number is larger.
    const int order = QString::compare(value.q(), wanted.q(), Qt::CaseSensitive);
    if (relation == "=")
        return order == 0;
    if (relation == "<")
        return order < 0;
    if (relation == ">")
        return order > 0;
    if (relation == "<>")
        return order != 0;
    if (relation == ">=")
        return order >= 0;
    if (relation == "<=")
        return order <= 0;
    // Any other relation, such as "=>" typed into the form, lets every record pass.
    return true;
}

} // namespace

CBedingung::CBedingung() = default;

CBedingung::~CBedingung() = default;

ElementFields CBedingung::Fields()
{
    return ElementFields(this, {
                                   TextField("Beziehung", &m_Beziehung, "Beziehung", 1, "="),
                                   TextField("Wert", &m_Wert, "Wert", 1),
                               });
}

void CBedingung::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        // The 2 is the first schema with the data note ahead of the fields; storing and loading
        // must name the same one.
        StoreElementHead(this, archive, m_StoreVersion, 2);
        Fields().Store(archive, m_StoreVersion);
        return;
    }
    const int schema = LoadElementHead(this, archive, CurrentSchema, m_StoreVersion, 2);
    Fields().Load(archive, schema);
}

UINT CBedingung::GetXmlClipboardFormat()
{
    return RegisterClipboardFormat(kFormat);
}

CString CBedingung::GetBezeichnung()
{
    return m_Beziehung + " " + m_Wert;
}

int CBedingung::GetImageIndex()
{
    return g_nImage1094;
}

int CBedingung::IsChildClass(CObject* object)
{
    return object && object->IsKindOf(RUNTIME_CLASS(CBedingung)) ? 1 : 0;
}

bool CBedingung::TestRecord(CSpider* visitor)
{
    // The cast is unchecked: Accept compares the class id first, and any other caller must do the
    // same.
    auto* condition = static_cast<CspExportBedingung*>(visitor);
    CTreeEntry* record = condition->GetRecord();
    // Without a record the value is empty, so "=" passes only when Wert is empty too.
    const CString value = record ? record->GetPropertyValue(condition->GetFeldname()) : CString();
    if (Passes(m_Beziehung, value, m_Wert))
        return true;
    condition->SetResult(0);
    return false;
}

int CBedingung::Accept(CSpider* visitor)
{
    if (!PreAccept(visitor))
        return 0;
    if (visitor && visitor->GetClassId() == ExportConditionVisitorTypeId() && visitor->IsTargetValid(this)) {
        // A failed record still returns 1, but the base class walk is skipped.
        if (!TestRecord(visitor))
            return 1;
    }
    return CTreeEntry::Accept(visitor);
}

int CBedingung::WriteXml(TiXmlNode* parentNode, const CString& elementName)
{
    AppendFieldsXml(parentNode, elementName);
    return 1;
}

int CBedingung::CanPaste(const QMimeData* data)
{
    if (!MayPasteAt(this))
        return 0;
    const UINT format = RegisterClipboardFormat(kFormat);
    if (!data || !HasClipboardFormat(data, format))
        return 0;
    // The trial gets this entry's parent because a pasted condition becomes a sibling; it is
    // destroyed on return.
    std::unique_ptr<CBedingung> trial(CreateFromClipboard(data, GetParent()));
    return trial ? 1 : 0;
}

CBedingung* CBedingung::CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                  const CString& elementName, CTreeEntry* parent)
{
    return CreateFromClipboardFormatAs<CBedingung>(data, format, elementName, parent);
}

CBedingung* CBedingung::CreateFromXmlText(const CString& text, const CString& elementName, CTreeEntry* parent)
{
    return CreateFromXmlTextAs<CBedingung>(text, elementName, parent);
}

CBedingung* CBedingung::CreateFromClipboard(const QMimeData* data, CTreeEntry* parent)
{
    return CreateFromClipboardFormat(data, RegisterClipboardFormat(kFormat), "Bedingung", parent);
}

void CBedingung::RemoveEntry()
{
    RemoveDefinitionEntry(this);
}

int CBedingung::DeleteSelf()
{
    return DeleteDefinitionEntrySelf(this) ? 1 : 0;
}
