/*
 * Makes entries from type names, by the application's factory if one is set and otherwise by the
 * runtime class register. A factory's null is final; the register is not asked after it.
 */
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

CTreeEntry* CreateRegisteredEntry(const CString& typeName)
{
    if (typeName.IsEmpty())
        return nullptr;
    // "DataNote" is looked up as "CDataNote".
    CRuntimeClass* runtimeClass = CRuntimeClass::FromName(CString("C") + typeName);
    if (!runtimeClass || !runtimeClass->IsSerializable() ||
        !runtimeClass->IsDerivedFrom(RUNTIME_CLASS(CTreeEntry)))
        return nullptr;
    std::unique_ptr<CObject> object(runtimeClass->CreateObject());
    auto* entry = dynamic_cast<CTreeEntry*>(object.get());
    // The class found may report a type name other than the one asked for; the object is then
    // deleted and the answer is null.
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
