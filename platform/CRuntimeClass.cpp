/*
 * Keeps a process-wide map from class name to class record and makes objects by name through it.
 * RegisterRuntimeClass fills the map and FromName reads it, both under the registry's mutex;
 * CreateObject with a name asks FromName first and calls the record's factory after the lock is
 * released. IsDerivedFrom needs no map, as it follows the base pointers.
 */
#include "platform/CRuntimeClass.h"

#include "platform/CArchive.h"
#include "platform/CObject.h"
#include "platform/CString.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

struct ClassRegistry
{
    std::mutex mutex;
    std::map<std::string, CRuntimeClass*> byName;
};

ClassRegistry& Registry()
{
    // Built at the first call, so static initialisers can register classes whatever order they run
    // in.
    static ClassRegistry registry;
    return registry;
}

} // namespace

bool RegisterRuntimeClass(CRuntimeClass* runtimeClass)
{
    ClassRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    // emplace keeps the first record of a name: a second one is ignored, and the answer is still
    // true.
    registry.byName.emplace(runtimeClass->m_lpszClassName, runtimeClass);
    return true;
}

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* baseClass) const
{
    // Starts at this record, so a class counts as derived from itself.
    for (const CRuntimeClass* current = this; current; current = current->m_pBaseClass) {
        if (current == baseClass)
            return true;
    }
    return false;
}

CRuntimeClass* CRuntimeClass::FromName(const char* className)
{
    if (!className)
        return nullptr;
    ClassRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.byName.find(className);
    return found == registry.byName.end() ? nullptr : found->second;
}

CRuntimeClass* CRuntimeClass::FromName(const CString& className)
{
    return FromName(className.toUtf8().constData());
}

CObject* CRuntimeClass::CreateObject(const char* className)
{
    const CRuntimeClass* runtimeClass = FromName(className);
    return runtimeClass ? runtimeClass->CreateObject() : nullptr;
}

void CRuntimeClass::Store(CArchive& archive) const
{
    const auto length = static_cast<WORD>(std::strlen(m_lpszClassName));
    archive << static_cast<WORD>(m_wSchema) << length;
    archive.Write(m_lpszClassName, length);
}
