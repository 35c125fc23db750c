/*
 * Builds small trees in which an entry owns the children in its two lists and the document owns
 * the root, so deleting the document frees the whole tree. Visitors and the document attachment
 * pass down recursively, m_Ordner before m_Dokument. The view flattens the different hint objects
 * into one record type that tests can compare after the hint itself is gone.
 */
#include "tests/tree/MockTree.h"

#include "platform/CException.h"
#include "tree/CTreeAddBehind.h"
#include "tree/CTreeAddChild.h"
#include "tree/CTreeDelete.h"
#include "tree/CTreeMark.h"
#include "tree/CTreeModify.h"
#include "tree/TreeHintNumbers.h"

MockTreeEntry::MockTreeEntry(const CString& name) : m_Name(name) {}

// Deleting a child runs this destructor for its own children, so the subtree goes with it. The
// lists are then emptied so that the base destructor finds no pointers to deleted entries in them.
MockTreeEntry::~MockTreeEntry()
{
    for (CObArray* list : {&m_Ordner, &m_Dokument}) {
        for (int index = 0; index < list->GetSize(); ++index)
            delete list->GetAt(index);
        list->RemoveAll();
    }
}

int MockTreeEntry::Accept(CSpider* visitor)
{
    // A visitor refused here reaches neither the children nor the base class. Otherwise the
    // children come first and the entry's own base Accept last.
    if (!PreAccept(visitor))
        return 0;
    AcceptChildren(visitor);
    return CTreeEntry::Accept(visitor);
}

int MockTreeEntry::AcceptChildren(CSpider* visitor)
{
    for (CObArray* list : {&m_Ordner, &m_Dokument}) {
        // The size is read again at each step, so a visitor that removes children cannot drive the
        // index past the end.
        for (int index = 0; index < list->GetSize(); ++index) {
            auto* child = dynamic_cast<CTreeEntry*>(list->GetAt(index));
            if (IsValidPointer(child))
                child->Accept(visitor);
        }
    }
    return CTreeEntry::AcceptChildren(visitor);
}

CObArray* MockTreeEntry::GetChildList(const CString& typeName)
{
    if (typeName == "Ordner")
        return &m_Ordner;
    if (typeName == "Dokument")
        return &m_Dokument;
    return nullptr;
}

CString MockTreeEntry::GetChildListName(CObArray* list)
{
    // Compares addresses, not contents: two empty lists are still told apart.
    if (list == &m_Ordner)
        return "Ordner";
    if (list == &m_Dokument)
        return "Dokument";
    return CString();
}

void MockTreeEntry::AttachDocument(CObject* object)
{
    CTreeEntry::AttachDocument(object);
    for (CObArray* list : {&m_Ordner, &m_Dokument}) {
        for (int index = 0; index < list->GetSize(); ++index) {
            if (auto* child = dynamic_cast<CTreeEntry*>(list->GetAt(index)))
                child->AttachDocument(object);
        }
    }
}

CString MockTreeEntry::GetPropertyValue(const CString& name)
{
    auto found = m_Properties.find(name);
    return found == m_Properties.end() ? CString() : found->second;
}

CString MockTreeEntry::ReplacePlaceholders(const CString& text)
{
    CString result = text;
    // Properties are replaced one after another in key order, so a value may itself hold a later
    // placeholder: with a = "[b]" and b = "1", the text "[a]" ends as "1".
    for (const auto& [name, value] : m_Properties)
        result.Replace("[" + name + "]", value);
    return result;
}

CInterface* MockTreeEntry::GetInterface(int id)
{
    // The offered interfaces stay with whoever registered them; the entry does not delete them.
    auto found = m_Offered.find(id);
    return found == m_Offered.end() ? nullptr : found->second;
}

MockTreeEntry* MockTreeEntry::AddChild(const CString& listName, MockTreeEntry* child)
{
    CObArray* list = GetChildList(listName);
    // The unique_ptr hands ownership to the tree. The raw pointer is returned so that callers can
    // add further children below it.
    AdoptChild(std::unique_ptr<CTreeEntry>(child), list, {.link = ChildLink::Keep});
    return child;
}

MockTreeDocument::MockTreeDocument()
{
    // The tests hold documents as members or locals, so the document must not delete itself when
    // its last view goes.
    m_bAutoDelete = FALSE;
}

MockTreeDocument::~MockTreeDocument()
{
    delete m_Root;
}

void MockTreeDocument::Accept(CSpider* visitor)
{
    if (m_Root)
        m_Root->Accept(visitor);
}

void MockTreeDocument::AcceptAlongPath(const CString& path, CSpider* visitor)
{
    if (m_Root)
        m_Root->AcceptAlongPath(path, visitor);
}

void MockTreeDocument::SetRootEntry(CTreeEntry* entry)
{
    // The old root is deleted last, when the new one is already in place and attached. Setting the
    // same root again must not delete it, hence the comparison.
    CTreeEntry* previous = m_Root;
    m_Root = entry;
    if (m_Root)
        m_Root->AttachDocument(this);
    if (previous != entry)
        delete previous;
}

void MockTreeDocument::CheckID(int number)
{
    m_CheckedIds.append(number);
    CTreeDocument::CheckID(number);
}

void MockRecordingView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject)
{
    // Throws before anything is recorded, so a failed refresh leaves no entry in m_Hints.
    if (hint == HINT_REFRESH && m_ThrowOnRefresh)
        throw CException("Eingabe ungültig");
    RecordedHint record;
    record.number = hint;
    record.sender = sender;
    // A hint without an object, or with one of another class, is still recorded, with an empty
    // kind and null pointers.
    if (auto* modify = dynamic_cast<CTreeModify*>(hintObject)) {
        record.kind = "CTreeModify";
        record.entry = modify->GetEntry();
    } else if (auto* behind = dynamic_cast<CTreeAddBehind*>(hintObject)) {
        record.kind = "CTreeAddBehind";
        record.entry = behind->GetNewEntry();
        record.parent = behind->GetParent();
        record.predecessor = behind->GetPredecessor();
        record.select = behind->GetSelect();
    } else if (auto* child = dynamic_cast<CTreeAddChild*>(hintObject)) {
        record.kind = "CTreeAddChild";
        record.entry = child->GetNewChild();
        record.parent = child->GetParent();
        record.select = child->GetSelect();
    } else if (auto* removed = dynamic_cast<CTreeDelete*>(hintObject)) {
        record.kind = "CTreeDelete";
        record.entry = removed->GetEntry();
    } else if (auto* mark = dynamic_cast<CTreeMark*>(hintObject)) {
        record.kind = "CTreeMark";
        record.entry = mark->GetEntry();
        record.activate = mark->GetActivate();
        record.target = mark->GetTargetView();
    }
    m_Hints.append(record);
}

MockProject::MockProject()
{
    root = new MockTreeEntry("Projekt");
    akten = root->AddChild("Ordner", new MockTreeEntry("Akten"));
    brief = akten->AddChild("Dokument", new MockTreeEntry("Brief"));
    rechnungen = root->AddChild("Ordner", new MockTreeEntry("Rechnungen"));
    notiz = root->AddChild("Dokument", new MockTreeEntry("Notiz"));
    // Comes last so that the attachment reaches the entries added above.
    document.SetRootEntry(root);
}
