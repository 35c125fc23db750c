#pragma once
// A small tree for the export tests: a root that holds export definitions and, when given records,
// answers the export's CDoExport as a real ancestor would (a condition visitor, then a line visitor per
// record, each line ended with carriage return and line feed), a document that owns the root, a view
// that records the hints, and records whose properties are a table of texts.

#include "platform/CObArray.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"
#include "tree/CView.h"

#include <QList>
#include <QMap>
#include <QString>

#include <vector>

class CExport;

class MockRecord : public CTreeEntry
{
public:
    explicit MockRecord(QMap<QString, QString> values = {}) : m_Values(std::move(values)) {}
    CString GetPropertyValue(const CString& name) override { return m_Values.value(name.q()); }

    QMap<QString, QString> m_Values;
};

class ExportTestRoot : public CTreeEntry
{
public:
    ~ExportTestRoot() override;

    int Accept(CSpider* visitor) override;
    int AcceptChildren(CSpider* visitor) override;
    int AcceptToTop(CToTop* request) override;
    CObArray* GetChildList(const CString& typeName) override;
    CString GetChildListName(CObArray* list) override;
    void AttachDocument(CObject* object) override;
    void InsertChildrenIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* item, int flag) override;

    // Appends the definition to the list and links it to the root, without the insertion hooks.
    CExport* Add(CExport* definition);

    // The records CDoExport writes; with skipFailing a record that fails a condition gets no line.
    std::vector<MockRecord*> m_Records;
    bool m_SkipFailing = true;
    // Throws a file exception after that many lines (below 0: never).
    int m_ThrowAfterLines = -1;
    int m_DoExportCount = 0;
    int m_AddExportfieldCount = 0;

    CObArray* m_Exporte = nullptr;
};

class ExportHintView : public CView
{
public:
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;

    QList<LPARAM> m_Hints;
};

class ExportTestDocument : public CTreeDocument
{
public:
    ExportTestDocument();
    ~ExportTestDocument() override;

    CTreeEntry* GetRootEntry() override { return m_Root; }
    void Accept(CSpider* visitor) override;
    void SetRootEntry(CTreeEntry* entry) override;

    ExportTestRoot* m_Root = nullptr;
    ExportHintView m_View;
};
