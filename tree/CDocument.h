#pragma once
// The document part of the document/view pattern: the views of one document, its modified flag, its
// path and title, and the steps of new, open, save and close that a project document builds on.

#include "platform/CObject.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <QList>

class CView;
class QWidget;

class CDocument : public CObject
{
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;
    ~CDocument() override;

    void AddView(CView* view);
    void RemoveView(CView* view);
    const QList<CView*>& GetViews() const { return m_Views; }
    CView* GetFirstView() const { return m_Views.isEmpty() ? nullptr : m_Views.first(); }
    // Every view but the sender gets the hint; a view added or removed during the update is respected.
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);

    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

    const CString& GetPathName() const { return m_PathName; }
    virtual void SetPathName(const CString& path) { m_PathName = path; }
    const CString& GetTitle() const { return m_Title; }
    virtual void SetTitle(const CString& title) { m_Title = title; }

    virtual BOOL OnNewDocument();
    // Reading the file is the project document's own work; the base empties the document.
    virtual BOOL OnOpenDocument(const CString& path);
    virtual BOOL OnSaveDocument(const CString& path);
    // Empties the document; the frames that show it close with it, and with m_bAutoDelete the
    // document deletes itself.
    virtual void OnCloseDocument();
    virtual BOOL CanCloseFrame(QWidget* frame);
    virtual BOOL SaveModified();
    virtual BOOL DoFileSave();
    virtual void DeleteContents() {}

    BOOL m_bAutoDelete = TRUE;

private:
    QList<CView*> m_Views;
    BOOL m_bModified = FALSE;
    CString m_PathName;
    CString m_Title;
};
