#include "ui/CAssTipp.h"

#include "platform/CArchive.h"

#include <QListWidget>

IMPLEMENT_SERIAL(CAssTipp, CObject, 1)

QListWidget* g_pAssistantTipList = nullptr;

void StoreAssistantElements(CArchive& archive, CObArray& elements)
{
    elements.Serialize(archive);
}

void LoadAssistantElements(CArchive& archive, CObArray& elements, const CRuntimeClass* elementClass)
{
    for (CObject* element : elements)
        delete element;
    elements.RemoveAll();
    // The object array's form, read element by element: each one kept belongs to the holder at once, so that
    // its destructor frees it when a later element fails.
    const ULONGLONG count = archive.ReadCount();
    for (ULONGLONG i = 0; i < count; ++i) {
        bool isNew = false;
        CObject* element = archive.ReadObject(nullptr, &isNew);
        if (!element)
            continue;
        // An element read before is another holder's, or this holder or one around it still loading.
        if (!isNew)
            throw CArchiveException(CArchiveException::badIndex, archive.GetFileName());
        if (!element->IsKindOf(elementClass)) {
            archive.DiscardObject(element);
            continue;
        }
        elements.Add(element);
    }
}

CAssTipp::~CAssTipp()
{
    for (CObject* action : m_Actions)
        delete action;
}

void CAssTipp::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        if (m_StoreSchema != 1)
            return;
        archive << 1;
        StoreAssistantElements(archive, m_Actions);
        return;
    }
    if (LoadAssistantSchema(archive, m_StoreSchema, [this] { OnCopyLoaded(); }) != 1)
        return;
    LoadAssistantElements(archive, m_Actions, RUNTIME_CLASS(CAssAktion));
}

void CAssTipp::FillList()
{
    if (!g_pAssistantTipList)
        return;
    for (int i = 0; i < m_Actions.GetSize(); ++i) {
        CAssAktion* action = m_Actions.GetAt(i);
        if (!action)
            continue;
        auto* item = new QListWidgetItem(action->GetText().q().left(128));
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(action)));
        g_pAssistantTipList->addItem(item);
    }
}
