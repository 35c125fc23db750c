#pragma once
// A small project for the tests of documents at work in the tree: a folder stand-in bound to a
// temporary directory, attached to a tree document whose view records each hint with its entry.

#include "documents/CDokumentendatei.h"
#include "tests/support/MockOrdner.h"
#include "tree/CTreeDocument.h"
#include "tree/CView.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class EntryHintRecorder : public CView
{
public:
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    int Count(LPARAM hint) const;
    // The entries named by the hints of that number, in order.
    QList<CTreeEntry*> Entries(LPARAM hint) const;

    QList<QPair<LPARAM, CTreeEntry*>> m_Hints;
};

class DocumentTree
{
public:
    DocumentTree();
    ~DocumentTree();

    QString Path(const QString& name) const { return m_Directory.path() + "/" + name; }
    // A document of the folder with the caption and the file name; the file is written when asked.
    CDokumentendatei* Add(const CString& title, const CString& fileName, bool withFile = true);
    // A follow-on page of the document.
    CDokumentendatei* AddPage(CDokumentendatei* document, const CString& title, const CString& fileName,
                              bool withFile = true);
    // The captions of the folder's list, in order.
    QStringList Captions() const;

    QTemporaryDir m_Directory;
    CTreeDocument m_Document;
    EntryHintRecorder m_View;
    std::unique_ptr<MockOrdner> m_Folder;
};

// Writes the text into the file (UTF-8).
void WriteText(const QString& path, const QString& text);
