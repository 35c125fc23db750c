#pragma once
// The requests a document file sends up the tree that the tree model does not define.

#include "tree/CToTop.h"

// Whether the document may be dragged; the folder above answers. Without a folder nothing may be.
class CttDragDropAllowed : public CToTop
{
    VELK_MESSAGE_CLASS(CttDragDropAllowed)
public:
    virtual int GetAllowed() { return m_Allowed; }
    virtual void SetAllowed(int value) { m_Allowed = value; }

private:
    int m_Allowed = 0;
};
