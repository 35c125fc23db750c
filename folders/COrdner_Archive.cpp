// The folder's record: seventeen layouts, every one readable and writable. The same record is the whole
// content of the info file "Ordner.inf" and stands inside a parent's folder list. Writing and reading
// walk the same table, so that a record written in schema N is exactly what reading schema N takes.

#include "folders/COrdner.h"

#include "documents/CDokumentendatei.h"
#include "documents/DocumentsOfOneFile.h"
#include "files/LogFile.h"
#include "files/PathFunctions.h"
#include "folders/CMappe.h"
#include "folders/SingleName.h"
#include "platform/CArchive.h"
#include "platform/CArchiveException.h"
#include "platform/ClassCast.h"
#include "tree/CDataNote.h"

#include <QFileInfo>

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// Names the values of a record. The enumerators' numbers do not reach the archive, so only the
// place of Reserved matters: TakeLoadedRecord ends its walk there. A new value goes before it and
// needs a case in Text or Number, or Store and Load would dereference null.
enum class Field
{
    Note,
    Allow,
    Bezeichner,
    Pfad,
    Aktuell,
    Memo,
    Dateibezeichnung,
    AnzahlStellen,
    NachsteId,
    StrukturSpeichern,
    ErfassenMit,
    ScanDatumUbernehmen,
    ObenEinfugen,
    DateinameManuell,
    Alphabetisch,
    NichtBeiSuche,
    Indexdatei,
    Schnelltaste,
    Farbe,
    // Stays the last.
    Reserved
};

// A new enumerator needs a case in the switches of both SerializeStore and SerializeLoad, or one
// direction would skip a list that the other one expects.
enum class List
{
    Binders,
    Subfolders,
    Documents
};

// What follows the schema number in a record: first the fields, then the lists, in the order given
// here. Only bare values are written, so changing the order of an existing layout would make its
// stored records unreadable.
struct Layout
{
    std::vector<Field> fields;
    std::vector<List> lists;
};

using F = Field;
using L = List;

// Takes the first list by value, so the layout it grows from stays as it was: one keeps its six
// fields while two gets those six and Schnelltaste.
std::vector<Field> Concat(std::vector<Field> first, std::initializer_list<Field> more)
{
    first.insert(first.end(), more);
    return first;
}

// The layout of schema N stands at index N - 1. The table is built at the first call, and the
// language makes that safe for concurrent first calls, which matters because records may be loaded
// on several threads.
const std::array<Layout, COrdner::CurrentSchema>& Layouts()
{
    static const std::array<Layout, COrdner::CurrentSchema> layouts = [] {
        const std::vector<Field> one{F::Note,          F::Pfad,     F::Memo, F::Dateibezeichnung,
                                     F::AnzahlStellen, F::NachsteId};
        const std::vector<Field> two = Concat(one, {F::Schnelltaste});
        const std::vector<Field> three = Concat(two, {F::Reserved});
        // Written out because Bezeichner comes in right behind the note and Memo stands before
        // Pfad; five turns these two round again, so it cannot be grown from this one either.
        const std::vector<Field> four{F::Note,      F::Bezeichner,       F::Memo,
                                      F::Pfad,      F::Dateibezeichnung, F::AnzahlStellen,
                                      F::NachsteId, F::Schnelltaste,     F::Reserved};
        const std::vector<Field> five{
            F::Note,          F::Bezeichner, F::Pfad,         F::Memo,     F::Dateibezeichnung,
            F::AnzahlStellen, F::NachsteId,  F::Schnelltaste, F::Reserved, F::Alphabetisch};
        const std::vector<Field> seven{F::Note,         F::Bezeichner,       F::Pfad,          F::Aktuell,
                                       F::Memo,         F::Dateibezeichnung, F::AnzahlStellen, F::NachsteId,
                                       F::Schnelltaste, F::Reserved,         F::Alphabetisch};
        const std::vector<Field> nine = Concat(seven, {F::NichtBeiSuche});
        // Ten and eleven both grow from nine's twelve fields: in schema 11 StrukturSpeichern comes
        // in before ErfassenMit, so the two layouts already differ at the thirteenth value.
        const std::vector<Field> ten =
            Concat(nine, {F::ErfassenMit, F::ScanDatumUbernehmen, F::ObenEinfugen});
        const std::vector<Field> eleven =
            Concat(nine, {F::StrukturSpeichern, F::ErfassenMit, F::ScanDatumUbernehmen, F::ObenEinfugen});
        const std::vector<Field> twelve = Concat(eleven, {F::Indexdatei});
        const std::vector<Field> fourteen{
            F::Note,         F::Bezeichner,        F::Pfad,          F::Aktuell,
            F::Memo,         F::Dateibezeichnung,  F::AnzahlStellen, F::NachsteId,
            F::Reserved,     F::StrukturSpeichern, F::ErfassenMit,   F::ScanDatumUbernehmen,
            F::ObenEinfugen, F::DateinameManuell,  F::Alphabetisch,  F::NichtBeiSuche,
            F::Indexdatei,   F::Schnelltaste};
        std::vector<Field> fifteen = fourteen;
        for (auto at = fifteen.begin(); at != fifteen.end(); ++at) {
            // Allow goes directly behind DateinameManuell. The insertion invalidates the iterator,
            // so the loop has to end here.
            if (*at == F::DateinameManuell) {
                fifteen.insert(at + 1, F::Allow);
                break;
            }
        }
        // Reserved is gone and Allow has moved up behind the note, which turns the 19 values of
        // schema 15 into 18. Farbe then makes 19 again in schema 17.
        const std::vector<Field> sixteen{F::Note,
                                         F::Allow,
                                         F::Bezeichner,
                                         F::Pfad,
                                         F::Aktuell,
                                         F::Memo,
                                         F::Dateibezeichnung,
                                         F::AnzahlStellen,
                                         F::NachsteId,
                                         F::StrukturSpeichern,
                                         F::ErfassenMit,
                                         F::ScanDatumUbernehmen,
                                         F::ObenEinfugen,
                                         F::DateinameManuell,
                                         F::Alphabetisch,
                                         F::NichtBeiSuche,
                                         F::Indexdatei,
                                         F::Schnelltaste};
        const std::vector<Field> seventeen = Concat(sixteen, {F::Farbe});
        const std::vector<List> docsFirst{L::Documents, L::Subfolders};
        const std::vector<List> foldersFirst{L::Subfolders, L::Documents};
        const std::vector<List> docsOnly{L::Documents};
        const std::vector<List> bindersDocs{L::Binders, L::Documents};
        const std::vector<List> all{L::Binders, L::Subfolders, L::Documents};
        // The position decides the schema, not the variable's name: schema 6 is five without the
        // subfolder list, schema 8 is seven with binders, and schemas 12 and 13 are alike. Schemas
        // 6 to 10 have no place for subfolders at all.
        return std::array<Layout, COrdner::CurrentSchema>{
            Layout{one, docsFirst},     Layout{two, foldersFirst},  Layout{three, foldersFirst},
            Layout{four, foldersFirst}, Layout{five, foldersFirst}, Layout{five, docsOnly},
            Layout{seven, docsOnly},    Layout{seven, bindersDocs}, Layout{nine, bindersDocs},
            Layout{ten, bindersDocs},   Layout{eleven, all},        Layout{twelve, all},
            Layout{twelve, all},        Layout{fourteen, all},      Layout{fifteen, all},
            Layout{sixteen, all},       Layout{seventeen, all}};
    }();
    return layouts;
}

// Guards the index schema - 1 into the table: 0 and 18 are both refused. Writing then falls back
// to the current schema, while reading throws.
bool HasLayout(int schema)
{
    return schema >= 1 && schema <= COrdner::CurrentSchema;
}

// One name of a directory entry: not a path, not "." or "..".
} // namespace

// Reaches the record's fields by the table's names for both directions.
class FolderRecordFields
{
public:
    // Note and Reserved are handled first because neither Text nor Number knows them. Any other
    // field is a text when Text finds one, else a number. Load decides in the same order, which
    // keeps both directions in step.
    static void Store(COrdner& f, CArchive& archive, Field field)
    {
        if (field == F::Note) {
            archive << static_cast<const CObject*>(f.GetDataNote());
            return;
        }
        if (field == F::Reserved) {
            // Must stay an int, since Load skips exactly one int here; another width would shift
            // every value behind it.
            archive << 0;
            return;
        }
        if (CString* text = Text(f, field)) {
            archive << *text;
            return;
        }
        archive << *Number(f, field);
    }

    static void Load(COrdner& f, CArchive& archive, Field field)
    {
        if (field == F::Note) {
            f.ReadDataNote(archive);
            return;
        }
        if (field == F::Reserved) {
            int skipped = 0;
            archive >> skipped;
            return;
        }
        if (CString* text = Text(f, field)) {
            archive >> *text;
            return;
        }
        archive >> *Number(f, field);
    }

    // The field's value goes from one folder to the other; the data note changes hands.
    static void Move(COrdner& to, COrdner& from, Field field)
    {
        if (field == F::Note) {
            // The source's pointer is cleared in the same step, so that the note never has two
            // owning folders.
            to.SetDataNote(std::exchange(from.m_DataNote, nullptr));
            return;
        }
        if (field == F::Reserved)
            return;
        if (CString* text = Text(to, field)) {
            // Swapping avoids a copy; the source is left with the target's former text.
            std::swap(*text, *Text(from, field));
            return;
        }
        *Number(to, field) = *Number(from, field);
    }

private:
    // Null means that the field is no text and sends the callers on to Number.
    static CString* Text(COrdner& f, Field field)
    {
        switch (field) {
        case F::Bezeichner:
            return &f.m_Bezeichner;
        case F::Pfad:
            return &f.m_Pfad;
        case F::Memo:
            return &f.m_Memo;
        case F::Dateibezeichnung:
            return &f.m_Dateibezeichnung;
        default:
            return nullptr;
        }
    }

    static int* Number(COrdner& f, Field field)
    {
        switch (field) {
        case F::Allow:
            return &f.m_AllowDocumentsMove;
        case F::Aktuell:
            return &f.m_aktuell;
        case F::AnzahlStellen:
            return &f.m_Anzahl_Stellen;
        case F::NachsteId:
            return &f.m_nachste_ID;
        case F::StrukturSpeichern:
            return &f.m_Struktur_speichern;
        case F::ErfassenMit:
            return &f.m_Erfassen_mit___;
        case F::ScanDatumUbernehmen:
            return &f.m_Scan_Datum_ubernehmen;
        case F::ObenEinfugen:
            return &f.m_oben_einfugen;
        case F::DateinameManuell:
            return &f.m_Dateiname_manuell_vergeben;
        case F::Alphabetisch:
            return &f.m_Ordner_alphabetisch_sortieren;
        case F::NichtBeiSuche:
            return &f.m_Nicht_bei_der_Suche_einbeziehen;
        case F::Indexdatei:
            return &f.m_Verwende_Indexdatei;
        case F::Schnelltaste:
            return &f.m_Schnelltaste_Strg_;
        case F::Farbe:
            return &f.m_Farbe;
        default:
            return nullptr;
        }
    }
};

void COrdner::Serialize(CArchive& archive)
{
    if (archive.IsStoring())
        SerializeStore(archive);
    else
        SerializeLoad(archive);
}

// The working array only borrows the children; it is a member and stays until the next store or
// load of this list replaces it. With filter false it is written empty, so the list keeps its
// place in the record.
void COrdner::StoreList(CArchive& archive, CObArray* list, CObArray*& working, bool filter)
{
    if (working)
        working->RemoveAll();
    delete working;
    working = new CObArray;
    if (filter) {
        for (int index = 0; index < list->GetSize();) {
            CObject* child = list->GetAt(index);
            // An invalid pointer is dropped from the folder's own list too, not just from the
            // record. The index then stays: with the second of three entries invalid, the third
            // moves to index 1 and is checked next.
            if (!IsValidPointer(child)) {
                list->RemoveAt(index);
                continue;
            }
            working->Add(child);
            ++index;
        }
    }
    SerializeStoreListCreate(archive, working, 1);
}

void COrdner::SerializeStore(CArchive& archive)
{
    CheckDataNote();
    // A StoreVersion without a layout, such as 0, is written as the current schema; the member
    // itself is not corrected.
    const int schema = HasLayout(m_StoreVersion) ? m_StoreVersion : CurrentSchema;
    const Layout& layout = Layouts()[schema - 1];
    archive << schema;
    for (Field field : layout.fields)
        FolderRecordFields::Store(*this, archive, field);
    // A copy archive carries the fields without any children. SerializeLoad stops at the same
    // point.
    if (archive.IsCopyArchive())
        return;
    for (List list : layout.lists) {
        switch (list) {
        case L::Binders:
            StoreList(archive, m_Binders, m_BinderWorking, true);
            break;
        case L::Subfolders:
            // From schema 11 on the subfolders are written only with Struktur_speichern set.
            // Without it an empty list stands in their place, so that the documents behind it are
            // still read in step. Schemas 1 to 5 have no such choice and write them regardless.
            StoreList(archive, m_Subfolders, m_SubfolderWorking, schema < 11 || m_Struktur_speichern);
            break;
        case L::Documents:
            StoreList(archive, m_Documents, m_DocumentWorking, true);
            break;
        }
    }
}

// Reads one list into the working array and moves its children into the folder's list, behind what
// is already there. When the archive yields no array, the folder's list stays as it is.
void COrdner::LoadList(CArchive& archive, CObArray* list, CObArray*& working,
                       const CRuntimeClass* elementClass)
{
    FreeLoadedWorking(working);
    SerializeLoadList(archive, working, 1);
    if (!working)
        return;
    for (CObject* element : *working) {
        auto* child = ClassCast<CTreeEntry>(element);
        if (!child)
            continue;
        // Keeps the lists to one class each; MakeLoadedNamesSafe relies on this when it casts
        // without a check.
        if (!child->IsKindOf(elementClass)) {
            DiscardLoaded(archive, child);
            continue;
        }
        AdoptChild(std::unique_ptr<CTreeEntry>(child), list, {.link = ChildLink::Keep});
    }
    // The children belong to the folder's lists now.
    working->RemoveAll();
}

// Frees the array alone and leaves its elements untouched. They belong to the folder's lists after
// a store, and a load that ran through has emptied the array already.
void COrdner::FreeLoadedWorking(CObArray*& working)
{
    if (working)
        working->RemoveAll();
    delete working;
    working = nullptr;
}

// Reads in a fixed order: schema, fields, lists, then the names are made safe and, for some
// schemas, the cache is built. A copy archive ends after the fields, so the folder keeps its
// children and whatever its layout does not name.
void COrdner::SerializeLoad(CArchive& archive)
{
    SetDataNote(nullptr);
    int schema = 0;
    archive >> schema;
    const bool copy = archive.IsCopyArchive();
    // Fields that an older layout lacks keep what this reset gives them; a schema 1 record, for
    // example, brings no Farbe.
    if (!copy)
        ResetToDefaults();
    // Nothing after an unknown schema can be read in step: the load fails instead of leaving the folder
    // reset, which the next write would store over the file.
    if (!HasLayout(schema))
        throw CArchiveException(CArchiveException::badSchema, archive.GetFileName());
    // With the flag set, a record read in schema 9 is also written back in schema 9.
    if (GetKeepSchemaFlag())
        m_StoreVersion = schema;
    const Layout& layout = Layouts()[schema - 1];
    for (Field field : layout.fields)
        FolderRecordFields::Load(*this, archive, field);
    if (copy)
        return;
    m_DocumentListDamaged = false;
    for (List list : layout.lists) {
        switch (list) {
        case L::Binders:
            LoadList(archive, m_Binders, m_BinderWorking, RUNTIME_CLASS(CMappe));
            break;
        case L::Subfolders:
            LoadList(archive, m_Subfolders, m_SubfolderWorking, RUNTIME_CLASS(COrdner));
            break;
        case L::Documents:
            // In older schemas a damaged document list is not caught here, so the whole load
            // fails.
            if (schema < CurrentSchema) {
                LoadList(archive, m_Documents, m_DocumentWorking, RUNTIME_CLASS(CDokumentendatei));
                break;
            }
            // The document list of the current schema is read on trust: a damaged list leaves the folder
            // without documents from the file, and the file is kept aside before it is written again.
            try {
                LoadList(archive, m_Documents, m_DocumentWorking, RUNTIME_CLASS(CDokumentendatei));
            } catch (const CException& failure) {
                // Going on is possible because the documents are the last list of this layout:
                // nothing else of this record would have to be read from the lost position.
                m_DocumentListDamaged = true;
                WriteLogLine("LoadInfData: Dokumentliste von '" + archive.GetFileName() +
                             "' nicht lesbar. Fehler: " + failure.GetErrorMessage());
            }
            break;
        }
    }
    // "Als PDF-Dokument speichern" names the PDF by its full path in the folder's directory, the one
    // that holds the info file.
    const QFileInfo file(archive.GetFileName().q());
    MakeLoadedNamesSafe(file.fileName() == "Ordner.inf" ? CString(file.path()) : CString());
    // Comes after the names are made safe, because the cache is keyed by file name and would
    // otherwise hold the names as they stood in the file.
    if (schema >= 2 && schema <= 5)
        RebuildDocumentCache(&archive);
}

// Empties the loaded folder into this one: afterwards the children, the note and the cache belong
// here, and the source can go without taking them along.
void COrdner::TakeLoadedRecord(COrdner& loaded)
{
    // Walks every enumerator instead of one layout, so that values the record's schema lacked come
    // over with their reset state. Reserved is included, but Move does nothing for it.
    for (int field = 0; field <= int(F::Reserved); ++field)
        FolderRecordFields::Move(*this, loaded, Field(field));
    // What the load resets.
    m_Schnelltaste_Strg_Str = loaded.m_Schnelltaste_Strg_Str;
    m_CheckChildren_geschickt = loaded.m_CheckChildren_geschickt;
    m_modified = loaded.m_modified;
    m_InfoReadTimeStamp = loaded.m_InfoReadTimeStamp;
    m_InfFileStamp = loaded.m_InfFileStamp;
    m_StoreVersion = loaded.m_StoreVersion;
    m_DocumentListDamaged = loaded.m_DocumentListDamaged;
    for (auto [list, from] :
         {std::pair{m_Binders, loaded.m_Binders}, std::pair{m_Subfolders, loaded.m_Subfolders},
          std::pair{m_Documents, loaded.m_Documents}}) {
        // The source list stays unchanged while it is walked and is emptied only afterwards, so
        // that no child is left in two folders' lists.
        for (CObject* element : *from) {
            if (auto* child = ClassCast<CTreeEntry>(element))
                AdoptChild(std::unique_ptr<CTreeEntry>(child), list, {.link = ChildLink::Keep});
            else
                list->Add(element);
        }
        from->RemoveAll();
    }
    std::swap(m_BinderWorking, loaded.m_BinderWorking);
    std::swap(m_SubfolderWorking, loaded.m_SubfolderWorking);
    std::swap(m_DocumentWorking, loaded.m_DocumentWorking);
    // The cache points to the documents just adopted, so it has to change folders together with
    // them.
    m_DocumentCache.swap(loaded.m_DocumentCache);
}

// Subfolder paths are replaced in any case by their safe form; document names only when they are
// neither a single name nor the path of a file in the given directory.
void COrdner::MakeLoadedNamesSafe(const CString& directory)
{
    const QString comparable = directory.IsEmpty() ? QString() : ComparableDirectory(directory);
    for (CObject* element : *m_Subfolders) {
        auto* folder = static_cast<COrdner*>(element);
        // The Pfad becomes one segment of the folder's directory, so a whole path in it would lead
        // somewhere else.
        folder->m_Pfad = AsOneName(folder->m_Pfad, "LoadInfData: Unterordner");
    }
    std::vector<CDokumentendatei*> documents;
    for (CObject* element : *m_Documents)
        documents.push_back(static_cast<CDokumentendatei*>(element));
    // The vector grows while it is walked: follow-on pages are appended and later searched for
    // pages of their own. That is why the loop counts by index and asks for the size each time; an
    // iterator would not survive the growth.
    for (size_t index = 0; index < documents.size(); ++index) {
        CDokumentendatei* document = documents[index];
        for (CObject* page : *document->GetFollowOnPages()) {
            if (auto* followOn = dynamic_cast<CDokumentendatei*>(page))
                documents.push_back(followOn);
        }
        const CString name = document->GetDateiname();
        if (IsOneName(name))
            continue;
        // A full path into the directory is accepted and left in the document unshortened: for a
        // file a.pdf there, plain is "a.pdf", differs from the path and is one name.
        if (const CString plain = NameInDirectory(name, comparable); plain != name && IsOneName(plain))
            continue;
        document->SetDateiname(AsOneName(name, "LoadInfData: Dateiname"));
    }
}
