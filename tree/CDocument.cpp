/*
 * Keeps documents and views linked in both directions and supplies the base steps of new, open,
 * save and close. The document holds a list and each view a back pointer; AddView and RemoveView
 * change both sides together, so whichever side is destroyed first leaves no dangling pointer in
 * the other.
 */
#include "tree/CDocument.h"

#include "tree/CView.h"

IMPLEMENT_DYNAMIC(CDocument, CObject)

CView::~CView()
{
    if (m_Document)
        m_Document->RemoveView(this);
}

CDocument::~CDocument()
{
    for (CView* view : m_Views)
        view->m_Document = nullptr;
}

void CDocument::AddView(CView* view)
{
    if (!view || m_Views.contains(view))
        return;
    if (view->m_Document)
        view->m_Document->RemoveView(view);
    m_Views.append(view);
    view->m_Document = this;
}

void CDocument::RemoveView(CView* view)
{
    if (!view || !m_Views.removeOne(view))
        return;
    view->m_Document = nullptr;
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject)
{
    // Walks a copy, because OnUpdate may change the list. The membership test skips a view that an
    // earlier one removed, and a view added meanwhile gets no hint this time.
    const QList<CView*> views = m_Views;
    for (CView* view : views) {
        if (view == sender || !m_Views.contains(view))
            continue;
        view->OnUpdate(sender, hint, hintObject);
    }
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_PathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const CString& path)
{
    DeleteContents();
    m_PathName = path;
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const CString& path)
{
    m_PathName = path;
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    const QList<CView*> views = m_Views;
    for (CView* view : views)
        RemoveView(view);
    DeleteContents();
    // Stays last, since no member may be touched afterwards.
    if (m_bAutoDelete)
        delete this;
}

BOOL CDocument::CanCloseFrame(QWidget* /*frame*/)
{
    return SaveModified();
}

BOOL CDocument::SaveModified()
{
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    if (m_PathName.IsEmpty())
        return FALSE;
    return OnSaveDocument(m_PathName);
}
