#pragma once
// The requests that entries send up the tree to the nearest folder (or, for some, to every folder on
// the way). They live on the sender's stack for one walk; every field starts at 0.

#include "tree/CToTop.h"

// Whether the sender lies inside a folder (or a directory entry): the answer sets Inside to 1.
class CttIstInnerhalbOrdner : public CToTop
{
    VELK_MESSAGE_CLASS(CttIstInnerhalbOrdner)
public:
    virtual int GetInside() { return m_Inside; }
    virtual void SetInside(int value) { m_Inside = value; }

private:
    int m_Inside = 0;
};

// The nearest folder moves the marked documents (or folders) into itself.
class CttMoveMarkedDocuments : public CToTop
{
    VELK_MESSAGE_CLASS(CttMoveMarkedDocuments)
public:
};

// The first folder that captures with its own rules answers how new documents are placed and dated.
class CttNewDocumentRules : public CToTop
{
    VELK_MESSAGE_CLASS(CttNewDocumentRules)
public:
    virtual int GetAnswered() { return m_Answered; }
    virtual void SetAnswered(int value) { m_Answered = value; }
    virtual int GetInsertAtTop() { return m_InsertAtTop; }
    virtual void SetInsertAtTop(int value) { m_InsertAtTop = value; }
    virtual int GetTakeScanDate() { return m_TakeScanDate; }
    virtual void SetTakeScanDate(int value) { m_TakeScanDate = value; }

private:
    int m_Answered = 0;
    int m_InsertAtTop = 0;
    int m_TakeScanDate = 0;
};

// Every folder on the way up queues the writing of its info file.
class CttWriteInf : public CToTop
{
    VELK_MESSAGE_CLASS(CttWriteInf)
public:
};
