/*
 * Builds the tree that an import runs against and plays the ancestor that answers its requests.
 * The document creates the root and attaches itself to it; definitions added later are attached as
 * they come in. During a run the requests climb to the root, which logs their names and then
 * supplies a new record, the target list or a matching record. Its switches make chosen answers
 * fail, and the log and the record list are what tests read afterwards.
 */
#include "tests/exchange/ImportTestTree.h"

#include "exchange/CImport_aus_Textdatei.h"
#include "exchange/ImportRequests.h"
#include "platform/CFileException.h"

// The low byte goes first: "ö" (0x00F6) becomes F6 00. Surrogates are written unit by unit, so
// unpaired ones pass through unchanged.
QByteArray Utf16(const QString& text)
{
    QByteArray bytes;
    for (QChar unit : text) {
        bytes.append(static_cast<char>(unit.unicode() & 0xFF));
        bytes.append(static_cast<char>(unit.unicode() >> 8));
    }
    return bytes;
}

QStringList ImportRecord::m_Known = {"Nr", "Name", "Ort", "Notiz"};

int ImportRecord::SetPropertyValue(const CString& name, const CString& value)
{
    // An unknown name stores nothing and returns 0.
    if (!m_Known.contains(name.q()))
        return 0;
    m_Values[name.q()] = value.q();
    return 1;
}

// The arrays hold plain pointers, so the root deletes their elements itself. m_Importe stays null
// until the first Add.
ImportTestRoot::~ImportTestRoot()
{
    for (CObject* element : m_Records)
        delete element;
    if (!m_Importe)
        return;
    for (CObject* element : *m_Importe)
        delete element;
    delete m_Importe;
}

int ImportTestRoot::AcceptToTop(CToTop* request)
{
    if (!request)
        return 0;
    const CString name = request->GetName();
    if (name.q().startsWith("CImport_"))
        m_Requests.append(name.q());
    if (!m_Answering)
        return CTreeEntry::AcceptToTop(request);
    const int id = request->GetClassId();
    if (id == CImport_NewTreeEntry::StaticClassId()) {
        // The current request is already in the log and counts itself. With m_NoEntryFrom at 2,
        // counts 1 and 2 get a record and count 3 gets none, though the request still returns 1 as
        // handled.
        const qsizetype count = m_Requests.count("CImport_NewTreeEntry");
        if (m_NoEntryFrom < 0 || count <= m_NoEntryFrom)
            static_cast<CImport_NewTreeEntry*>(request)->SetEntry(new ImportRecord);
        return 1;
    }
    if (id == CImport_Info::StaticClassId()) {
        auto* info = static_cast<CImport_Info*>(request);
        info->SetList(m_NoList ? nullptr : &m_Records);
        info->SetParent(this);
        return 1;
    }
    if (id == CImport_Find_Identity::StaticClassId()) {
        // Subtracting 1 makes the count start at 0, so the default of -1 never matches.
        if (m_Requests.count("CImport_Find_Identity") - 1 == m_ThrowAtFind)
            throw CFileException(CFileException::diskFull, 28, "daten.txt");
        auto* identity = static_cast<CImport_Find_Identity*>(request);
        const CString number = identity->GetEntry()->GetPropertyValue("Nr");
        for (CObject* element : m_Records) {
            auto* record = static_cast<ImportRecord*>(element);
            // An empty "Nr" matches nothing, so such records are never taken as identical.
            if (!number.IsEmpty() && record->GetPropertyValue("Nr") == number) {
                identity->SetEntry(record);
                identity->SetFound(1);
                break;
            }
        }
        return 1;
    }
    return CTreeEntry::AcceptToTop(request);
}

void ImportTestRoot::AttachDocument(CObject* object)
{
    CTreeEntry::AttachDocument(object);
    if (!m_Importe)
        return;
    for (CObject* element : *m_Importe)
        static_cast<CTreeEntry*>(element)->AttachDocument(object);
}

CImport_aus_Textdatei* ImportTestRoot::Add(CImport_aus_Textdatei* definition)
{
    if (!m_Importe)
        m_Importe = new CObArray;
    AdoptChild(std::unique_ptr<CTreeEntry>(definition), m_Importe, {.link = ChildLink::Keep});
    definition->AttachDocument(GetOwnDocument());
    return definition;
}

ImportRecord* ImportTestRoot::AddRecord(QMap<QString, QString> values)
{
    auto* record = new ImportRecord;
    record->m_Values = std::move(values);
    AdoptChild(std::unique_ptr<CTreeEntry>(record), &m_Records, {.link = ChildLink::Keep});
    return record;
}

QStringList ImportTestRoot::Numbers() const
{
    QStringList numbers;
    for (CObject* element : m_Records)
        numbers.append(static_cast<ImportRecord*>(element)->m_Values.value("Nr"));
    return numbers;
}

void ImportHintView::OnUpdate(CView* /*sender*/, LPARAM hint, CObject* /*hintObject*/)
{
    m_Hints.append(hint);
}

ImportTestDocument::ImportTestDocument()
{
    // The document is a plain member of the test setup. With automatic deletion, removing its last
    // view would make it delete itself.
    m_bAutoDelete = FALSE;
    AddView(&m_View);
    SetRootEntry(new ImportTestRoot);
}

ImportTestDocument::~ImportTestDocument()
{
    // The view is a member and must leave the document's list before it is destroyed.
    RemoveView(&m_View);
    delete m_Root;
}

void ImportTestDocument::SetRootEntry(CTreeEntry* entry)
{
    m_Root = static_cast<ImportTestRoot*>(entry);
    if (m_Root)
        m_Root->AttachDocument(this);
}

CImport_Feld* AddField(CImport_aus_Textdatei& definition, const char* name, int column)
{
    auto* field = new CImport_Feld;
    field->SetImportname(name);
    field->SetSpalteInTextdatei(column);
    CObArray* list = definition.GetChildList("Import-Feld");
    definition.AdoptChild(std::unique_ptr<CTreeEntry>(field), list, {.link = ChildLink::Keep});
    return field;
}
