#pragma once
// The visitors the tree model defines for the whole system (sent down a subtree).

#include "platform/CObArray.h"
#include "platform/CString.h"
#include "tree/CSpider.h"
// The visitor that makes changed folders write their info files belongs to the catalogue as well.
#include "tree/CspWriteInf.h"
// So do the visitors of the keyword index and of the calendar.
#include "tree/CTerminSpider.h"
#include "tree/CspUpdateIndex.h"
// And the XML-export visitor with its writer.
#include "tree/CXMLExport.h"

#include <functional>

class CObject;
class CProgressWnd;
class CTreeDocument;
class CTreeEntry;
class CView;
class IOrdner;

// Whether the sought entry lies in the visited subtree.
class CEnthaelt : public CSpider
{
    VELK_MESSAGE_CLASS(CEnthaelt)
public:
    explicit CEnthaelt(CTreeEntry* entry) : m_Entry(entry) {}
    virtual int GetFound() { return m_Found; }
    virtual void SetFound(int value) { m_Found = value; }
    virtual CTreeEntry* GetEntry() { return m_Entry; }
    virtual void SetEntry(CTreeEntry* value) { m_Entry = value; }

private:
    int m_Found = 0;
    CTreeEntry* m_Entry = nullptr;
};

// Built by the project tree for its expand command; no entry acts on it.
class CExpandTreeEntry : public CSpider
{
    VELK_MESSAGE_CLASS(CExpandTreeEntry)
public:
    virtual CView* GetView() { return m_View; }
    virtual void SetView(CView* value) { m_View = value; }

private:
    CView* m_View = nullptr;
};

// Entries that can be chosen for references of the kind append their names to the list.
class CReferenzCombobox : public CSpider
{
    VELK_MESSAGE_CLASS(CReferenzCombobox)
public:
    CReferenzCombobox(const CString& kind, CStringArray* list) : m_Kind(kind), m_List(list) {}
    virtual CString GetKind() { return m_Kind; }
    virtual void SetKind(const CString& value) { m_Kind = value; }
    virtual CStringArray* GetList() { return m_List; }
    virtual void SetList(CStringArray* value) { m_List = value; }

private:
    CString m_Kind;
    CStringArray* m_List = nullptr;
};

// Sent over the tree when a referable entry goes, so that links to it are dropped.
class CTreeEntryDeleted : public CSpider
{
    VELK_MESSAGE_CLASS(CTreeEntryDeleted)
public:
    virtual CTreeEntry* GetEntry() { return m_Entry; }
    virtual void SetEntry(CTreeEntry* value) { m_Entry = value; }

private:
    CTreeEntry* m_Entry = nullptr;
};

// Entries referring to a name of the kind switch from the old name to the new one.
class CVerweisChanged : public CSpider
{
    VELK_MESSAGE_CLASS(CVerweisChanged)
public:
    virtual CString GetNewName() { return m_NewName; }
    virtual void SetNewName(const CString& value) { m_NewName = value; }
    virtual CString GetOldName() { return m_OldName; }
    virtual void SetOldName(const CString& value) { m_OldName = value; }
    virtual CString GetKind() { return m_Kind; }
    virtual void SetKind(const CString& value) { m_Kind = value; }

private:
    CString m_NewName;
    CString m_OldName;
    CString m_Kind;
};

// Every visited entry takes a new data note in the target document; changed numbers are recorded.
class CspCollectReference : public CSpider
{
    VELK_MESSAGE_CLASS(CspCollectReference)
public:
    virtual CTreeDocument* GetDocument() { return m_Document; }
    virtual void SetDocument(CTreeDocument* value) { m_Document = value; }
    virtual CObArray* GetPairs() { return m_Pairs; }
    virtual void SetPairs(CObArray* value) { m_Pairs = value; }

private:
    CTreeDocument* m_Document = nullptr;
    CObArray* m_Pairs = nullptr;
};

// Entries referring to others by data-note number replace old numbers by new ones.
class CspRenewReference : public CSpider
{
    VELK_MESSAGE_CLASS(CspRenewReference)
public:
    virtual CObArray* GetPairs() { return m_Pairs; }
    virtual void SetPairs(CObArray* value) { m_Pairs = value; }

private:
    CObArray* m_Pairs = nullptr;
};

// Every visited entry prepares for a move by drag and drop.
class CPrepareMove : public CSpider
{
    VELK_MESSAGE_CLASS(CPrepareMove)
public:
};

// Layout, report, export and import entries hand themselves to their document's save hook.
class CSaveAll : public CSpider
{
    VELK_MESSAGE_CLASS(CSaveAll)
public:
};

// Every entry of a pasted copy runs its copy-created hook.
class CspCopyCreated : public CSpider
{
    VELK_MESSAGE_CLASS(CspCopyCreated)
public:
};

// Folders and directories check their children.
class CCheckChildren : public CSpider
{
    VELK_MESSAGE_CLASS(CCheckChildren)
public:
    int m_Value = 0;
};

// Built by the keyword index with the keyword; no entry acts on it.
class CMarkIndexEintrag : public CSpider
{
    VELK_MESSAGE_CLASS(CMarkIndexEintrag)
public:
    CString m_Keyword;
};

// Marked document files copy their files.
class CspCopyFiles : public CSpider
{
    VELK_MESSAGE_CLASS(CspCopyFiles)
public:
    virtual CString GetText1() { return m_Text1; }
    virtual void SetText1(const CString& value) { m_Text1 = value; }
    virtual CString GetText2() { return m_Text2; }
    virtual void SetText2(const CString& value) { m_Text2 = value; }
    virtual CObject* GetPointer() { return m_Pointer; }
    virtual void SetPointer(CObject* value) { m_Pointer = value; }

    // The folder the follow-on pages move into; not owned.
    IOrdner* m_TargetFolder = nullptr;
    // The page files that could not be moved; those pages keep their names.
    CStringArray m_FailedFiles;

private:
    CString m_Text1;
    CString m_Text2;
    CObject* m_Pointer = nullptr;
};

// Every document file adds 1.
class CspCountDocuments : public CSpider
{
    VELK_MESSAGE_CLASS(CspCountDocuments)
public:
    virtual int GetCount() { return m_Count; }
    virtual void SetCount(int value) { m_Count = value; }

private:
    int m_Count = 0;
};

// Every marked document file gets an item in the target binder.
class CspCreateMappeItemFromMarkedDocument : public CSpider
{
    VELK_MESSAGE_CLASS(CspCreateMappeItemFromMarkedDocument)
public:
    virtual CTreeEntry* GetBinder() { return m_Binder; }
    virtual void SetBinder(CTreeEntry* value) { m_Binder = value; }
    // The binder's child list that receives the items; not owned.
    virtual CObArray* GetTargetList() { return m_TargetList; }
    virtual void SetTargetList(CObArray* value) { m_TargetList = value; }

private:
    CTreeEntry* m_Binder = nullptr;
    CObArray* m_TargetList = nullptr;
};

// Document files marked for deletion collect themselves for the caller.
class CspDeleteDocumentensMarkedToDelete : public CSpider
{
    VELK_MESSAGE_CLASS(CspDeleteDocumentensMarkedToDelete)
public:
    virtual CObject* GetPointer() { return m_Pointer; }
    virtual void SetPointer(CObject* value) { m_Pointer = value; }

    int m_Value = 0;
    CObArray m_Entries;

private:
    CObject* m_Pointer = nullptr;
};

// Document files without recognised text queue their text recognition.
class CspDoOcrForAllNotRecognizedDocuments : public CSpider
{
    VELK_MESSAGE_CLASS(CspDoOcrForAllNotRecognizedDocuments)
public:
    virtual CObject* GetPointer() { return m_Pointer; }
    virtual void SetPointer(CObject* value) { m_Pointer = value; }

    int m_Value1 = 0;
    int m_Value2 = 0;
    CString m_Text;
    int m_Value3 = 0;

private:
    CObject* m_Pointer = nullptr;
};

// Document files compare themselves with the search text.
class CspSearchDocument : public CSpider
{
    VELK_MESSAGE_CLASS(CspSearchDocument)
public:
    virtual CString GetText() { return m_Text; }
    virtual void SetText(const CString& value) { m_Text = value; }
    virtual int GetResult() { return m_Result; }
    virtual void SetResult(int value) { m_Result = value; }

private:
    CString m_Text;
    int m_Result = 0;
};

// Picture documents without recognised text mark themselves ready for recognition.
class CspSelectBitmapsWithoutOcrAsOcrReady : public CSpider
{
    VELK_MESSAGE_CLASS(CspSelectBitmapsWithoutOcrAsOcrReady)
public:
    int m_Count = 0;
};

// Document files enter themselves into a folder's map of its files; duplicates are collected.
class CspSetupDokumentendateiCache : public CSpider
{
    VELK_MESSAGE_CLASS(CspSetupDokumentendateiCache)
public:
    // Index outside the array: 0 and nothing deleted.
    virtual int RemoveAt(int index, int deleteIt);
    // 0 when the array does not hold the object.
    virtual int Remove(CObject* object, int deleteIt);
    virtual void ForEach(const std::function<void(CTreeEntry*)>& function);

    void Add(CTreeEntry* entry);
    // Null outside 0..count-1.
    CTreeEntry* GetAt(int index) const;
    int GetCount() const { return static_cast<int>(m_Collected.GetSize()); }

    void* m_TargetMap = nullptr;

private:
    CObArray m_Collected;
};

// Prepares the text recognition of a subtree.
class CspStartPrepareOcr : public CSpider
{
    VELK_MESSAGE_CLASS(CspStartPrepareOcr)
public:
    virtual CObject* GetPointer() { return m_Pointer; }
    virtual void SetPointer(CObject* value) { m_Pointer = value; }

    // Documents examined; the name prefix of the copies; images copied; the running number of the next
    // copy name.
    int m_Value1 = 0;
    CString m_Text;
    int m_Value2 = 0;
    int m_Value3 = 0;
    int m_TextsTaken = 0;
    // Not owned; may be null.
    CProgressWnd* m_ProgressWnd = nullptr;

private:
    CObject* m_Pointer = nullptr;
};

// Document files and folders renew their search information.
class CspUpdateSearchInfo : public CSpider
{
    VELK_MESSAGE_CLASS(CspUpdateSearchInfo)
public:
    virtual int GetInt1() { return m_Int1; }
    virtual void SetInt1(int value) { m_Int1 = value; }
    virtual int GetInt2() { return m_Int2; }
    virtual void SetInt2(int value) { m_Int2 = value; }
    virtual CObject* GetPointer() { return m_Pointer; }
    virtual void SetPointer(CObject* value) { m_Pointer = value; }
    virtual int GetInt3() { return m_Int3; }
    virtual void SetInt3(int value) { m_Int3 = value; }

    // The search mode, 0 "Bezeichnung" to 7 "Ohne Datumsangabe".
    int GetMode() const { return m_Value; }
    void SetMode(int mode) { m_Value = mode; }
    // Hits so far and documents examined so far.
    int GetFound() const { return m_Int1; }
    void SetFound(int value) { m_Int1 = value; }
    int GetExamined() const { return m_Int2; }
    void SetExamined(int value) { m_Int2 = value; }

    int m_Value = 0;
    // Upper case.
    CStringArray m_Words;
    // Not owned; may be null.
    CProgressWnd* m_ProgressWnd = nullptr;
    // Adds a result row: date, name, folder, file and the entry. Set by the search pane.
    using HitFunction = std::function<void(const CString& date, const CString& name, const CString& folder,
                                           const CString& file, CTreeEntry* entry)>;
    HitFunction m_OnHit;
    // The folder part of the paths of the last parent's documents, as BuildFilename joins a plain file
    // name to it: a walk builds it once per folder.
    CTreeEntry* m_PathParent = nullptr;
    CString m_PathBase;
    // Answers the full-text test of a text file's path with the run's words; empty: the file is read
    // where the walk stands. Set by the search pane.
    std::function<bool(const CString& textPath)> m_TextFileTest;

private:
    int m_Int1 = 0;
    int m_Int2 = 0;
    CObject* m_Pointer = nullptr;
    int m_Int3 = 0;
};

// Document files without errors select themselves.
class CspDocumentOk : public CSpider
{
    VELK_MESSAGE_CLASS(CspDocumentOk)
public:
};

// Document files with errors select themselves.
class CspDocumentWithErrors : public CSpider
{
    VELK_MESSAGE_CLASS(CspDocumentWithErrors)
public:
};

// Marked entries collect themselves.
class CspFindMarked : public CSpider
{
    VELK_MESSAGE_CLASS(CspFindMarked)
public:
    CObArray m_Found;
};

// Document files and folders clear their mark.
class CspUnselectAll : public CSpider
{
    VELK_MESSAGE_CLASS(CspUnselectAll)
public:
};

// Folders and directories match themselves against the folder-list filter.
class CspUpdateSearchInfoFolder : public CSpider
{
    VELK_MESSAGE_CLASS(CspUpdateSearchInfoFolder)
public:
    virtual CString GetText() { return m_Text; }
    virtual void SetText(const CString& value) { m_Text = value; }

private:
    CString m_Text;
};

// Binder items attach their documents' files to the mail being built.
class CspAttachToMail : public CSpider
{
    VELK_MESSAGE_CLASS(CspAttachToMail)
public:
    virtual CObject* GetMail() { return m_Mail; }
    virtual void SetMail(CObject* value) { m_Mail = value; }

private:
    CObject* m_Mail = nullptr;
};
