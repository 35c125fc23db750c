#pragma once
// The run-time class record of the program's objects: the class name, the schema number that the
// archive writes into a class tag, the factory that makes an object by class name, and the base class.
// Every class declared with DECLARE_DYNAMIC, DECLARE_DYNCREATE or DECLARE_SERIAL has one record, which
// its IMPLEMENT_ macro enters in a process-wide registry by name.

#include "platform/WinTypes.h"

class CArchive;
class CObject;
class CString;

// A schema number ORed with this flag lets the reader accept any stored schema of the class; the object
// then asks the archive for the schema it was stored in (CArchive::GetObjectSchema).
constexpr UINT VERSIONABLE_SCHEMA = 0x80000000u;

struct CRuntimeClass
{
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                    // 0xFFFF: not serialisable
    CObject* (*m_pfnCreateObject)();   // null: cannot be made by name
    const CRuntimeClass* m_pBaseClass; // null only for CObject

    // A new object of this class, or null when the class has no factory.
    CObject* CreateObject() const;
    bool IsDerivedFrom(const CRuntimeClass* baseClass) const;
    bool IsSerializable() const { return m_wSchema != 0xFFFF; }

    // The registered class of that name, or null.
    static CRuntimeClass* FromName(const char* className);
    static CRuntimeClass* FromName(const CString& className);
    // A new object of the registered class of that name, or null.
    static CObject* CreateObject(const char* className);

    // The class tag's body: the schema word, the name length word, the name in 8-bit characters.
    void Store(CArchive& archive) const;
};

// Enters a class in the registry by its name; answers true so that it can initialise a static flag.
bool RegisterRuntimeClass(CRuntimeClass* runtimeClass);
