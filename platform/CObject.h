/*
 * Gives objects a class record that can be asked for at run time, and the macros that add such a
 * record to derived classes. A DECLARE macro stands in the class and the IMPLEMENT macro of the
 * same kind in one source file. The three kinds build on each other: DYNAMIC gives the record,
 * DYNCREATE adds a factory, and SERIAL adds a schema number and typed reading from an archive. The
 * records are linked through their base pointers, which is what type tests follow.
 */
#pragma once
// The base of the program's objects: a run-time class record for type tests and creation by class
// name, and serialisation into the archive.

#include "platform/CRuntimeClass.h"

class CObject
{
public:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
    // Virtual, so an object can be deleted through a CObject pointer.
    virtual ~CObject() = default;

    // Virtual, so IsKindOf and IsSerializable see the record of the object's real class even
    // through a base pointer. A class without one of the macros reports the record of its nearest
    // base that has one.
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(CArchive& archive);
    virtual void AssertValid() const {}

    bool IsKindOf(const CRuntimeClass* runtimeClass) const;
    bool IsSerializable() const { return GetRuntimeClass()->IsSerializable(); }

    static CRuntimeClass classCObject;
    // The class record of this very class; templates use it where RUNTIME_CLASS cannot name the class.
    static CRuntimeClass* GetThisClass() { return &classCObject; }
};

// archive.ReadObject, callable where the archive class is only declared (in the IMPLEMENT_SERIAL macro).
CObject* ReadArchivedObject(CArchive& archive, const CRuntimeClass* requestedClass);

// Pastes the name into the member's name: RUNTIME_CLASS(CFile) is &CFile::classCFile. It therefore
// needs the plain class name; a template parameter or a name with a namespace does not work.
#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// Leaves the access at public, so members that follow the macro are public until the next access
// label.
#define DECLARE_DYNAMIC(class_name)                                                                          \
public:                                                                                                      \
    static CRuntimeClass class##class_name;                                                                  \
    static CRuntimeClass* GetThisClass()                                                                     \
    {                                                                                                        \
        return &class##class_name;                                                                           \
    }                                                                                                        \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                                        \
    DECLARE_DYNAMIC(class_name)                                                                              \
    static CObject* CreateObject();

// Declares the reading operator as a friend. Its definition comes from IMPLEMENT_SERIAL, so the
// other IMPLEMENT macros do not complete this one.
#define DECLARE_SERIAL(class_name)                                                                           \
    DECLARE_DYNCREATE(class_name)                                                                            \
    friend CArchive& operator>>(CArchive& archive, class_name*& object);

// Defines the record and registers it while the program's static objects are initialised. Only the
// address of the base record is stored, so the base's source file need not have been initialised
// before. The class name goes into the record as text, so renaming a class changes the name it is
// registered with. Used in a header, the macro would define the record more than once.
#define VELK_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, factory)                            \
    CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class_name)),        \
                                                   schema, factory, RUNTIME_CLASS(base_class_name)};         \
    CRuntimeClass* class_name::GetRuntimeClass() const                                                       \
    {                                                                                                        \
        return RUNTIME_CLASS(class_name);                                                                    \
    }                                                                                                        \
    namespace {                                                                                              \
    [[maybe_unused]] const bool registeredClass_##class_name =                                               \
        RegisterRuntimeClass(RUNTIME_CLASS(class_name));                                                     \
    }

// The null factory means the record offers no way to create an object, which suits classes such as
// CFile that are only tested for their type.
#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                                       \
    VELK_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

// The class needs a default constructor, and the caller of CreateObject receives an object made
// with new.
#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                                     \
    CObject* class_name::CreateObject()                                                                      \
    {                                                                                                        \
        return new class_name;                                                                               \
    }                                                                                                        \
    VELK_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

// The operator hands the wanted class to ReadArchivedObject and then casts without a check at run
// time, so it relies on getting null or an object of that class or one derived from it.
// IMPLEMENT_SERIAL(CObArray, CObject, 0) thus gives a record with schema 0 and an operator that
// reads into a CObArray pointer.
#define IMPLEMENT_SERIAL(class_name, base_class_name, schema)                                                \
    CObject* class_name::CreateObject()                                                                      \
    {                                                                                                        \
        return new class_name;                                                                               \
    }                                                                                                        \
    VELK_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, class_name::CreateObject)               \
    CArchive& operator>>(CArchive& archive, class_name*& object)                                             \
    {                                                                                                        \
        object = static_cast<class_name*>(ReadArchivedObject(archive, RUNTIME_CLASS(class_name)));           \
        return archive;                                                                                      \
    }
