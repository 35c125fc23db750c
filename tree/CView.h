#pragma once
// The side of a view that its document talks to: the document passes every change to the update of
// all its views. A view window (the project tree, a form view) derives from its widget class and this.

#include "platform/CObject.h"
#include "platform/WinTypes.h"

class CDocument;

class CView
{
public:
    CView() = default;
    CView(const CView&) = delete;
    CView& operator=(const CView&) = delete;
    // Leaves its document, so that the document never updates a view that is gone.
    virtual ~CView();

    // The hint object lives only for this call.
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) = 0;

    CDocument* GetDocument() const { return m_Document; }

private:
    friend class CDocument;
    CDocument* m_Document = nullptr;
};
