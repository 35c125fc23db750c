#pragma once
// The requests the tree model defines for the whole system (sent up the parent chain).

#include "platform/CObArray.h"
#include "platform/CString.h"
#include "tree/CToTop.h"
// The requests answered by folders belong to the catalogue as well.
#include "tree/FolderRequests.h"

#include <vector>

class CInterface;
class CObject;
class CTreeDocument;
class CTreeEntry;
class CView;

// The value of the named property at the nearest ancestor that has one.
class CToTopPropertyValue : public CToTop
{
    VELK_MESSAGE_CLASS(CToTopPropertyValue)
public:
    explicit CToTopPropertyValue(const CString& name) : m_Name(name) {}
    virtual CString GetName() { return m_Name; }
    virtual void SetName(const CString& value) { m_Name = value; }
    virtual CString GetValue() { return m_Value; }
    virtual void SetValue(const CString& value) { m_Value = value; }

private:
    CString m_Name;
    CString m_Value;
};

// Every entry on the way up replaces its own "[name]" placeholders in the text, the nearest entry first,
// so that a name several entries answer takes the nearest one's value.
class CToTopReplaceProperty : public CToTop
{
    VELK_MESSAGE_CLASS(CToTopReplaceProperty)
public:
    explicit CToTopReplaceProperty(const CString& text = CString()) : m_Text(text) {}
    virtual CString GetText() { return m_Text; }
    virtual void SetText(const CString& value) { m_Text = value; }

private:
    CString m_Text;
};

// Collects the interface of the id from every entry on the way up that offers it, the nearest first.
// The interfaces stay their entries'.
class CParentInterfaceCollector : public CToTop
{
    VELK_MESSAGE_CLASS(CParentInterfaceCollector)
public:
    explicit CParentInterfaceCollector(int interfaceId = 0) : m_InterfaceId(interfaceId) {}
    virtual int GetInterfaceId() { return m_InterfaceId; }
    virtual void SetInterfaceId(int value) { m_InterfaceId = value; }
    virtual int GetCount() { return static_cast<int>(m_Interfaces.size()); }
    // Null outside 0 .. count - 1.
    virtual CInterface* GetAt(int index)
    {
        return index >= 0 && index < GetCount() ? m_Interfaces[static_cast<size_t>(index)] : nullptr;
    }
    virtual void Add(CInterface* object) { m_Interfaces.push_back(object); }

private:
    int m_InterfaceId = 0;
    std::vector<CInterface*> m_Interfaces;
};

// An ancestor fills a reference choice list of the kind.
class CTopReferenzCombobox : public CToTop
{
    VELK_MESSAGE_CLASS(CTopReferenzCombobox)
public:
    CTopReferenzCombobox(const CString& kind, void* data) : m_Kind(kind), m_Data(data) {}
    virtual CString GetKind() { return m_Kind; }
    virtual void SetKind(const CString& value) { m_Kind = value; }
    virtual CString GetResult() { return m_Result; }
    virtual void SetResult(const CString& value) { m_Result = value; }
    virtual void* GetData() { return m_Data; }
    virtual void SetData(void* value) { m_Data = value; }

private:
    CString m_Kind;
    CString m_Result;
    void* m_Data = nullptr;
};

// The document file answers with itself.
class CDok : public CToTop
{
    VELK_MESSAGE_CLASS(CDok)
public:
};

// Whether a new file may be inserted at the sender.
class CCanInsertNewFile : public CToTop
{
    VELK_MESSAGE_CLASS(CCanInsertNewFile)
public:
    virtual int GetAnswer() { return m_Answer; }
    virtual void SetAnswer(int value) { m_Answer = value; }

private:
    int m_Answer = 0;
};

// The next free file name for a new scanned page. The sender gives the page's bit depth, the grey flag
// and, when it has one, a proposed description (text 2); the answering folder or directory puts the
// path of the new file into text 1, which stays empty when nobody answers.
class CGetNextFilename : public CToTop
{
    VELK_MESSAGE_CLASS(CGetNextFilename)
public:
    virtual int GetDepth() { return m_Depth; }
    virtual void SetDepth(int value) { m_Depth = value; }
    virtual CString GetText1() { return m_Text1; }
    virtual void SetText1(const CString& value) { m_Text1 = value; }
    virtual int GetGrey() { return m_Grey; }
    virtual void SetGrey(int value) { m_Grey = value; }
    virtual CString GetText2() { return m_Text2; }
    virtual void SetText2(const CString& value) { m_Text2 = value; }

private:
    int m_Depth = 0;
    CString m_Text1;
    int m_Grey = 0;
    CString m_Text2;
};

// The nearest folder copies the source file in under the name.
class CInsertNewFile : public CToTop
{
    VELK_MESSAGE_CLASS(CInsertNewFile)
public:
    virtual CString GetSource() { return m_Source; }
    virtual void SetSource(const CString& value) { m_Source = value; }
    virtual CString GetName() { return m_Name; }
    virtual void SetName(const CString& value) { m_Name = value; }

private:
    CString m_Source;
    CString m_Name;
};

// An entry on the way up creates or places a document-file entry for the file.
class CttCreateNewDocumentFromFilename : public CToTop
{
    VELK_MESSAGE_CLASS(CttCreateNewDocumentFromFilename)
public:
    virtual CString GetFileName() { return m_FileName; }
    virtual void SetFileName(const CString& value) { m_FileName = value; }

    CTreeEntry* m_Result = nullptr;
    int m_Value = 0;

private:
    CString m_FileName;
};

// Folders remove their references to the document file.
class CttDeleteDocumentReferences : public CToTop
{
    VELK_MESSAGE_CLASS(CttDeleteDocumentReferences)
public:
    virtual CTreeEntry* GetDocument() { return m_Document; }
    virtual void SetDocument(CTreeEntry* value) { m_Document = value; }

private:
    CTreeEntry* m_Document = nullptr;
};

// The nearest folder creates a new folder beside the sender.
class CttNewOrdnerOnSameLevel : public CToTop
{
    VELK_MESSAGE_CLASS(CttNewOrdnerOnSameLevel)
public:
    CTreeEntry* m_Result = nullptr;
    CString m_Text1;
    CString m_Text2;
};

// A request that climbs until an ancestor writes its text answer. Each tag makes its own request
// with its own class id.
template <class Tag>
class CttTextResult : public CToTop
{
public:
    static int StaticClassId()
    {
        static int s_ClassId = 0;
        if (s_ClassId == 0)
            s_ClassId = NextMessageId(TheIDCreator());
        return s_ClassId;
    }
    int GetClassId() override { return StaticClassId(); }
    virtual CString GetResult() { return m_Result; }
    virtual void SetResult(const CString& value) { m_Result = value; }

private:
    CString m_Result;
};

// The folder information text.
using CttOrdnerinfo = CttTextResult<struct OrdnerinfoTag>;
// The name of the nearest folder or directory.
using CttOrdnername = CttTextResult<struct OrdnernameTag>;
// The path text of the sender, collected up the tree.
using CttPfadstring = CttTextResult<struct PfadstringTag>;

// The nearest folder takes back its last handed-out document number.
class CDecrementId : public CToTop
{
    VELK_MESSAGE_CLASS(CDecrementId)
public:
};

// The document file deletes itself with its files.
class CttDeleteDocumentItemAndFiles : public CToTop
{
    VELK_MESSAGE_CLASS(CttDeleteDocumentItemAndFiles)
public:
};

// The document file opens its file for editing.
class CttEditFile : public CToTop
{
    VELK_MESSAGE_CLASS(CttEditFile)
public:
};

// The nearest folder opens the file manager at its directory.
class CttOpenExplorer : public CToTop
{
    VELK_MESSAGE_CLASS(CttOpenExplorer)
public:
};

// Tells the folders above the sender that something below them changed.
class CttOrdnerChanged : public CToTop
{
    VELK_MESSAGE_CLASS(CttOrdnerChanged)
public:
};

// The folders renew the folder list's map of folders.
class CttUpdateMap : public CToTop
{
    VELK_MESSAGE_CLASS(CttUpdateMap)
public:
};
