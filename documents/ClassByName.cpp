/*
 * Follows an object's run-time class and its bases upwards until one has exactly the given name; a
 * null object or name matches nothing.
 */
#include "documents/ClassByName.h"

#include "platform/CObject.h"

#include <cstring>

bool IsObjectOfClassNamed(const CObject* object, const char* className)
{
    if (!object || !className)
        return false;
    for (const CRuntimeClass* runtimeClass = object->GetRuntimeClass(); runtimeClass;
         runtimeClass = runtimeClass->m_pBaseClass) {
        if (std::strcmp(runtimeClass->m_lpszClassName, className) == 0)
            return true;
    }
    return false;
}
