#pragma once
// A small tree for the import tests: a root that holds import definitions and, when it answers, acts as
// the ancestor that receives imported entries (a new record per request, its own record list as the
// target, identity by the property "Nr"), a document that owns the root and a view that records the
// hints.

#include "platform/CObArray.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"
#include "tree/CView.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <QByteArray>

#include "exchange/CImport_Feld.h"

class CImport_aus_Textdatei;

// A new field of the definition for the column, at the end of its field list.
CImport_Feld* AddField(CImport_aus_Textdatei& definition, const char* name, int column);

// A new child of the field at the end of the field's list of that name.
template <class Child> Child* AddChild(CImport_Feld* field, const char* listName)
{
    auto* child = new Child;
    CObArray* list = field->GetChildList(listName);
    field->AdoptChild(std::unique_ptr<CTreeEntry>(child), list, {.link = ChildLink::Keep});
    return child;
}

// The text as UTF-16LE bytes without a mark, as the import file holds it.
QByteArray Utf16(const QString& text);

// An imported entry: its properties are a table of texts; only the names in m_Known are taken.
class ImportRecord : public CTreeEntry
{
public:
    CString GetPropertyValue(const CString& name) override { return m_Values.value(name.q()); }
    int SetPropertyValue(const CString& name, const CString& value) override;

    QMap<QString, QString> m_Values;
    static QStringList m_Known;
};

class ImportTestRoot : public CTreeEntry
{
public:
    ~ImportTestRoot() override;

    int AcceptToTop(CToTop* request) override;
    void AttachDocument(CObject* object) override;

    CImport_aus_Textdatei* Add(CImport_aus_Textdatei* definition);
    ImportRecord* AddRecord(QMap<QString, QString> values);
    // "Nr" of each record in list order.
    QStringList Numbers() const;

    bool m_Answering = true;
    // Without a list in the answer of CImport_Info.
    bool m_NoList = false;
    // CImport_NewTreeEntry answers null from that request on (below 0: never).
    int m_NoEntryFrom = -1;
    // CImport_Find_Identity raises a file exception at that request (below 0: never).
    int m_ThrowAtFind = -1;
    // The names of the requests in the order they came.
    QStringList m_Requests;

    CObArray* m_Importe = nullptr;
    CObArray m_Records;
};

class ImportHintView : public CView
{
public:
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;

    QList<LPARAM> m_Hints;
};

class ImportTestDocument : public CTreeDocument
{
public:
    ImportTestDocument();
    ~ImportTestDocument() override;

    CTreeEntry* GetRootEntry() override { return m_Root; }
    void SetRootEntry(CTreeEntry* entry) override;

    ImportTestRoot* m_Root = nullptr;
    ImportHintView m_View;
};
