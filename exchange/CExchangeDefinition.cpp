/*
 * Carries out what export and import definitions share, with the differences drawn from the Kind
 * record that the derived class returns. Field table, child list, clipboard formats and menu are
 * all built from it on demand. A file request climbing the tree is answered in AcceptToTop, while
 * pasted data becomes either a sibling definition or the first field of m_Felder.
 */
#include "exchange/CExchangeDefinition.h"

#include "exchange/CDateiInfo.h"
#include "exchange/ExchangeCommands.h"
#include "exchange/ExchangePaste.h"
#include "platform/ClipboardFormats.h"
#include "text/ResourceText.h"
#include "tree/DefinitionEntryOperations.h"
#include "tree/ElementFields.h"
#include "tree/TreeDragState.h"
#include "tree/TreeEntryClipboard.h"

#include <memory>

namespace {

constexpr UINT kSemikolon = 10092;

} // namespace

// DefinitionKind must not be called from here: it is pure virtual, and the derived part does not
// exist yet.
CExchangeDefinition::CExchangeDefinition() : m_Trennzeichen(LoadResString(kSemikolon)) {}

ElementFields CExchangeDefinition::DefinitionFields(std::vector<ElementField> rows)
{
    // The shared rows go in front, so a derived class passes only its own.
    rows.insert(rows.begin(),
                {TextField("Dateiname", &m_Dateiname, "Dateiname", 1),
                 TextField("Trennzeichen", &m_Trennzeichen, "Trennzeichen", 1, LoadResString(kSemikolon))});
    return ElementFields(this, std::move(rows));
}

std::vector<CExchangeContainer::ChildList> CExchangeDefinition::ChildListTable()
{
    const Kind& kind = DefinitionKind();
    // The list is passed as the address of m_Felder, since the pointer itself starts out null.
    return {{kind.fieldList, &m_Felder, kind.fieldClass, kind.fieldElement, 1, kind.schemaWithoutFields}};
}

CExchangeContainer::ArchiveHead CExchangeDefinition::ArchiveForm()
{
    return {CurrentSchema, &m_StoreVersion, DefinitionKind().noteSchema};
}

UINT CExchangeDefinition::GetXmlClipboardFormat()
{
    return RegisterClipboardFormat(DefinitionKind().definition.format);
}

int CExchangeDefinition::AcceptToTop(CToTop* request)
{
    auto* fileInfo = request && request->GetClassId() == CDateiInfo::StaticClassId()
                         ? dynamic_cast<CDateiInfo*>(request)
                         : nullptr;
    // Other requests, and a null one, go to the base class.
    if (!fileInfo)
        return CTreeEntry::AcceptToTop(request);
    // A request answered earlier keeps its first file name, yet still returns 1 here.
    if (!fileInfo->IsAnswered()) {
        fileInfo->SetDateiname(m_Dateiname);
        AnswerFileInfo(*fileInfo);
        fileInfo->SetAnswered();
    }
    return 1;
}

int CExchangeDefinition::CanPaste(const QMimeData* data)
{
    if (!data || !MayPasteAt(this))
        return 0;
    const Kind& kind = DefinitionKind();
    std::unique_ptr<CTreeEntry> trial;
    // An offered definition format settles the matter: if its trial fails, the field format is not
    // tried. The definition is built under the parent, the field under this entry, matching where
    // Paste puts them.
    if (HasClipboardFormat(data, RegisterClipboardFormat(kind.definition.format)))
        trial.reset(kind.definition.build(data, GetParent()));
    else if (HasClipboardFormat(data, RegisterClipboardFormat(kind.field.format)))
        trial.reset(kind.field.build(data, this));
    return trial ? 1 : 0;
}

int CExchangeDefinition::Paste(const QMimeData* data, DWORD /*effect*/, CTreeDocument* /*document*/)
{
    if (!data)
        return 0;
    const Kind& kind = DefinitionKind();
    // Only an entry held in a parent's array can have a sibling; otherwise, or when no definition
    // can be built, the data is tried as a field.
    if (GetParentObArray()) {
        CTreeEntry* definition = kind.definition.build(data, GetParent());
        if (definition && InsertBehind(this, definition))
            return 1;
    }
    CTreeEntry* field = kind.field.build(data, this);
    return field && InsertFirst(this, &m_Felder, field) ? 1 : 0;
}

QMenu* CExchangeDefinition::GetContextMenu()
{
    const Kind& kind = DefinitionKind();
    return LoadDefinitionMenu(*kind.classMenu, kind.menu);
}

int CExchangeDefinition::OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState)
{
    return ClaimDefinitionCommand(commandId, commandState);
}

void CExchangeDefinition::CopyToClipboard()
{
    CopyEntryToClipboard(this);
}

void CExchangeDefinition::PasteFromClipboard()
{
    // An empty clipboard source ends in Paste's null check, and the result is dropped.
    Paste(SystemClipboardData(), DROPEFFECT_COPY, nullptr);
}

void CExchangeDefinition::RemoveEntry()
{
    RemoveDefinitionEntry(this);
}

int CExchangeDefinition::DeleteSelf()
{
    return DeleteDefinitionEntrySelf(this) ? 1 : 0;
}
