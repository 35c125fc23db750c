/*
 * Builds the small tree that the form layout tests run on. A visitor given to the project passes
 * to the root holder, which hands it to its entries in list order before the base class handles
 * the holder itself. The holder owns its entries, and the project owns the holder and closes
 * before freeing it. The factory makes entries from type names.
 */
#include "tests/formlayouts/LayoutTestProject.h"

#include "platform/CRuntimeClass.h"
#include "tree/TreeEntryHooks.h"
#include "tree/TreeVisitors.h"

#include <memory>

TestLayoutHolder::~TestLayoutHolder()
{
    if (!m_Entries)
        return;
    for (CObject* entry : *m_Entries)
        delete entry;
    delete m_Entries;
}

int TestLayoutHolder::Accept(CSpider* visitor)
{
    if (!PreAccept(visitor))
        return 0;
    AcceptChildren(visitor);
    return CTreeEntry::Accept(visitor);
}

int TestLayoutHolder::AcceptChildren(CSpider* visitor)
{
    if (m_Entries) {
        for (CObject* entry : *m_Entries)
            static_cast<CTreeEntry*>(entry)->Accept(visitor);
    }
    return CTreeEntry::AcceptChildren(visitor);
}

void TestLayoutHolder::AttachDocument(CObject* object)
{
    CTreeEntry::AttachDocument(object);
    if (!m_Entries)
        return;
    for (CObject* entry : *m_Entries)
        static_cast<CTreeEntry*>(entry)->AttachDocument(object);
}

CString TestLayoutHolder::GetPropertyValue(const CString& name)
{
    // The count rises for unknown names too, which are answered with an empty string.
    m_Asked[name.q()] += 1;
    return m_Values.value(name.q());
}

CObArray* TestLayoutHolder::GetChildList(const CString& typeName)
{
    return typeName == "Eintrag" ? m_Entries : nullptr;
}

CString TestLayoutHolder::GetChildListName(CObArray* list)
{
    // Before the first Add m_Entries is null, so without the first test a null list would be named
    // "Eintrag".
    return list && list == m_Entries ? "Eintrag" : CString();
}

TestLayoutProject::TestLayoutProject()
{
    // Closing would otherwise delete the document, and the destructor itself closes it.
    m_bAutoDelete = FALSE;
    AddView(&m_View);
    m_Root = new TestLayoutHolder;
    m_Root->AttachDocument(this);
}

TestLayoutProject::~TestLayoutProject()
{
    OnCloseDocument();
    delete m_Root;
}

void TestLayoutProject::Accept(CSpider* visitor)
{
    // The class id check is what makes the cast below valid.
    if (visitor && visitor->GetClassId() == CTreeEntryDeleted::StaticClassId()) {
        ++m_DeletedVisits;
        m_DeletedNamed.append(static_cast<CTreeEntryDeleted*>(visitor)->GetEntry());
    }
    if (m_Root)
        m_Root->Accept(visitor);
}

void RegisterTestEntryFactory()
{
    SetTreeEntryFactory([](const CString& typeName) -> CTreeEntry* {
        const CRuntimeClass* runtimeClass = CRuntimeClass::FromName(CString("C") + typeName);
        if (!runtimeClass)
            return nullptr;
        // Frees an object that is not a tree entry; otherwise release passes ownership to the
        // caller.
        std::unique_ptr<CObject> object(runtimeClass->CreateObject());
        auto* entry = dynamic_cast<CTreeEntry*>(object.get());
        if (entry)
            object.release();
        return entry;
    });
}
