#include "tree/TreeEntryHooks.h"

#include "platform/CRuntimeClass.h"
#include "tree/CTreeEntry.h"

#include <memory>
#include <utility>

namespace {

TreeEntryFactory& Factory()
{
    static TreeEntryFactory factory;
    return factory;
}

ShownEntryFunction& ShownEntry()
{
    static ShownEntryFunction function;
    return function;
}

ClearCurrentEntryFunction& ClearCurrentEntry()
{
    static ClearCurrentEntryFunction function;
    return function;
}

ActiveTreeDocumentFunction& ActiveTreeDocument()
{
    static ActiveTreeDocumentFunction function;
    return function;
}

ProjectTreeFormFunction& ProjectTreeForm()
{
    static ProjectTreeFormFunction function;
    return function;
}

RefreshEntryInProjectTreeFunction& RefreshEntry()
{
    static RefreshEntryInProjectTreeFunction function;
    return function;
}

CTreeEntry* CreateRegisteredEntry(const CString& typeName)
{
    if (typeName.IsEmpty())
        return nullptr;
    CRuntimeClass* runtimeClass = CRuntimeClass::FromName(CString("C") + typeName);
    if (!runtimeClass || !runtimeClass->IsSerializable() ||
        !runtimeClass->IsDerivedFrom(RUNTIME_CLASS(CTreeEntry)))
        return nullptr;
    std::unique_ptr<CObject> object(runtimeClass->CreateObject());
    auto* entry = dynamic_cast<CTreeEntry*>(object.get());
    if (!entry || entry->GetTypeName() != typeName)
        return nullptr;
    object.release();
    return entry;
}

} // namespace

TreeEntryFactory SetTreeEntryFactory(TreeEntryFactory factory)
{
    return std::exchange(Factory(), std::move(factory));
}

CTreeEntry* CreateTreeEntryByTypeName(const CString& typeName)
{
    if (Factory())
        return Factory()(typeName);
    return CreateRegisteredEntry(typeName);
}

void SetShownEntryFunction(ShownEntryFunction function)
{
    ShownEntry() = std::move(function);
}

CTreeEntry* GetShownEntry()
{
    return ShownEntry() ? ShownEntry()() : nullptr;
}

void SetClearCurrentEntryFunction(ClearCurrentEntryFunction function)
{
    ClearCurrentEntry() = std::move(function);
}

void ClearCurrentTreeEntry()
{
    if (ClearCurrentEntry())
        ClearCurrentEntry()();
}

void SetActiveTreeDocumentFunction(ActiveTreeDocumentFunction function)
{
    ActiveTreeDocument() = std::move(function);
}

CTreeDocument* GetActiveTreeDocument()
{
    return ActiveTreeDocument() ? ActiveTreeDocument()() : nullptr;
}

void SetProjectTreeFormFunction(ProjectTreeFormFunction function)
{
    ProjectTreeForm() = std::move(function);
}

CTreeFormView* GetActiveProjectTreeForm()
{
    return ProjectTreeForm() ? ProjectTreeForm()() : nullptr;
}

void SetRefreshEntryInProjectTreeFunction(RefreshEntryInProjectTreeFunction function)
{
    RefreshEntry() = std::move(function);
}

void RefreshEntryInProjectTree(CTreeEntry* entry, CTreeEntry* other)
{
    if (RefreshEntry())
        RefreshEntry()(entry, other);
}
