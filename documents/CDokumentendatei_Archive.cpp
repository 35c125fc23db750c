// The document file's record in the project file: thirteen layouts, every one readable, each entry
// written in its StoreVersion. Writing and reading walk the same field table, so that a record written
// in schema N is exactly what reading schema N takes.

#include "documents/CDokumentendatei.h"

#include "documents/EntryLists.h"
#include "documents/WiedervorlageLink.h"
#include "platform/CArchive.h"
#include "platform/CArchiveException.h"
#include "tree/CDataNote.h"

#include <array>
#include <initializer_list>
#include <vector>

namespace {

// Turns a document file into an archive record and back. A record is a schema number, then the
// fields in that schema's order, then up to two lists of child entries, which a copy archive
// leaves out. Each schema has a table of store and load function pairs, built once from lists of
// Field values; saving and loading pick the table by number and walk it from front to back.
// Nothing in the record marks where a field begins, so the order, the field types and the number
// of lists are the file format itself, and changing a published schema makes existing records
// unreadable.
enum class Field
{
    Note,
    Bezeichnung,
    Dateiname,
    Keywort,
    Datumsangabe,
    Datum,
    Zeit,
    Eingangsdatum,
    Eingangsdatumsangabe,
    Verfallsdatum,
    Verfallsdatumsangabe,
    Kommentar,
    Scandatum,
    NichtAutomatischIndizieren,
    NochMalUberprufen,
    Uberpruft,
    UberpruftVon,
    Loschen,
    IstAutomatischIndiziert,
    WurdeMitTexterkennung,
    Texterkennungsdatei,
    Reserved8
};

using F = Field;

// Writes or reads one field of the record.
struct FieldAccess
{
    // Plain function pointers, so a lambda put here can capture nothing; document and archive come
    // in as arguments.
    void (*store)(CDokumentendatei&, CArchive&);
    void (*load)(CDokumentendatei&, CArchive&);
};

// Declared ahead because the Layout constructor calls it, while its body needs the class further
// down, which in turn uses Field and FieldAccess.
FieldAccess AccessOf(Field field);

// One schema: its fields in stored order and which child lists follow them.
struct Layout
{
    Layout(const std::vector<Field>& order, bool withResubmissions, bool withFollowOnPages)
        : resubmissions(withResubmissions), followOnPages(withFollowOnPages)
    {
        // The fields are resolved to functions while the table is built, so a save or load only
        // walks pointers and does not switch on Field.
        for (Field field : order)
            fields.push_back(AccessOf(field));
    }

    std::vector<FieldAccess> fields;
    // The two flags also fix how many lists a load takes from the archive: none for schema 1, one
    // for schema 2, two from schema 3 on.
    bool resubmissions;
    bool followOnPages;
};

// Takes the first list by value, so the schema it came from stays unchanged and can serve as the
// base of several others.
std::vector<Field> Concat(std::vector<Field> first, std::initializer_list<Field> more)
{
    first.insert(first.end(), more);
    return first;
}

// Entry n - 1 describes schema n. Layout has no default constructor, so raising CurrentSchema
// without adding a layout here does not compile.
const std::array<Layout, CDokumentendatei::CurrentSchema>& Layouts()
{
    static const std::array<Layout, CDokumentendatei::CurrentSchema> layouts = [] {
        const std::vector<Field> one{F::Note, F::Bezeichnung, F::Dateiname, F::Datumsangabe, F::Datum};
        // Serves schemas 2 and 3, which differ only in whether a follow-on page list comes after
        // the resubmissions.
        const std::vector<Field> two = Concat(one, {F::Zeit});
        const std::vector<Field> four = Concat(two, {F::NochMalUberprufen, F::Uberpruft, F::UberpruftVon});
        const std::vector<Field> five = Concat(four, {F::Loschen});
        const std::vector<Field> six =
            Concat(five, {F::NichtAutomatischIndizieren, F::IstAutomatischIndiziert});
        const std::vector<Field> seven = Concat(six, {F::Reserved8});
        // Written out in full because Keywort and Kommentar come in after Bezeichnung, which
        // appending cannot express. The other fields keep the order of schema 7, so 13 fields
        // become 15.
        const std::vector<Field> eight{F::Note,
                                       F::Bezeichnung,
                                       F::Keywort,
                                       F::Kommentar,
                                       F::Dateiname,
                                       F::Datumsangabe,
                                       F::Datum,
                                       F::Zeit,
                                       F::NochMalUberprufen,
                                       F::Uberpruft,
                                       F::UberpruftVon,
                                       F::Loschen,
                                       F::NichtAutomatischIndizieren,
                                       F::IstAutomatischIndiziert,
                                       F::Reserved8};
        const std::vector<Field> nine = Concat(eight, {F::WurdeMitTexterkennung, F::Texterkennungsdatei});
        // Schema 9 with Scandatum put in after Zeit, 18 fields instead of 17. The reserved bytes
        // stay in front of the two text recognition fields.
        const std::vector<Field> ten{F::Note,
                                     F::Bezeichnung,
                                     F::Keywort,
                                     F::Kommentar,
                                     F::Dateiname,
                                     F::Datumsangabe,
                                     F::Datum,
                                     F::Zeit,
                                     F::Scandatum,
                                     F::NochMalUberprufen,
                                     F::Uberpruft,
                                     F::UberpruftVon,
                                     F::Loschen,
                                     F::NichtAutomatischIndizieren,
                                     F::IstAutomatischIndiziert,
                                     F::Reserved8,
                                     F::WurdeMitTexterkennung,
                                     F::Texterkennungsdatei};
        // Drops the reserved bytes and reorders: Dateiname now comes before Keywort, Kommentar
        // follows Zeit, and NichtAutomatischIndizieren precedes NochMalUberprufen. Schema 10's
        // other 17 fields are all still there.
        const std::vector<Field> eleven{F::Note,
                                        F::Bezeichnung,
                                        F::Dateiname,
                                        F::Keywort,
                                        F::Datumsangabe,
                                        F::Datum,
                                        F::Zeit,
                                        F::Kommentar,
                                        F::Scandatum,
                                        F::NichtAutomatischIndizieren,
                                        F::NochMalUberprufen,
                                        F::Uberpruft,
                                        F::UberpruftVon,
                                        F::Loschen,
                                        F::IstAutomatischIndiziert,
                                        F::WurdeMitTexterkennung,
                                        F::Texterkennungsdatei};
        // Schemas 12 and 13 share this start and the tail below. Datumsangabe is no longer next to
        // Datum but near the end of the record, so the two must not be put back together here.
        const std::vector<Field> twelveStart{F::Note,  F::Bezeichnung, F::Dateiname,    F::Keywort,
                                             F::Datum, F::Zeit,        F::Eingangsdatum};
        const std::vector<Field> tail{F::Kommentar,
                                      F::Scandatum,
                                      F::NichtAutomatischIndizieren,
                                      F::NochMalUberprufen,
                                      F::Uberpruft,
                                      F::UberpruftVon,
                                      F::Loschen,
                                      F::IstAutomatischIndiziert,
                                      F::WurdeMitTexterkennung,
                                      F::Texterkennungsdatei,
                                      F::Datumsangabe,
                                      F::Eingangsdatumsangabe};
        std::vector<Field> twelve = twelveStart;
        twelve.insert(twelve.end(), tail.begin(), tail.end());
        // Verfallsdatum goes between start and tail, its Datumsangabe counterpart at the very end:
        // 7 + 1 + 12 + 1 = 21 fields, every Field value except Reserved8.
        std::vector<Field> thirteen = Concat(twelveStart, {F::Verfallsdatum});
        thirteen.insert(thirteen.end(), tail.begin(), tail.end());
        thirteen.push_back(F::Verfallsdatumsangabe);
        // The position in this list is the schema number minus one, so new layouts go at the end
        // and none may be moved.
        return std::array<Layout, CDokumentendatei::CurrentSchema>{
            Layout{one, false, false},   Layout{two, true, false},   Layout{two, true, true},
            Layout{four, true, true},    Layout{five, true, true},   Layout{six, true, true},
            Layout{seven, true, true},   Layout{eight, true, true},  Layout{nine, true, true},
            Layout{ten, true, true},     Layout{eleven, true, true}, Layout{twelve, true, true},
            Layout{thirteen, true, true}};
    }();
    return layouts;
}

// Must be asked before Layouts() is indexed, since the array's index operator checks no range.
// With thirteen layouts, 0, -1 and 14 are refused.
bool HasLayout(int schema)
{
    return schema >= 1 && schema <= CDokumentendatei::CurrentSchema;
}

} // namespace

// Reaches the record's private fields for the field table.
class DocumentRecordFields
{
public:
    // Both halves of a returned pair must handle the same bytes: a load that takes more or less
    // than its store wrote shifts every later field.
    static FieldAccess Of(Field field)
    {
        switch (field) {
        case F::Note:
            return {StoreNote, LoadNote};
        case F::Reserved8:
            return {StoreReserved, SkipReserved};
        case F::Bezeichnung:
            return Member<&CDokumentendatei::m_Bezeichnung>();
        case F::Dateiname:
            return Member<&CDokumentendatei::m_Dateiname>();
        case F::Keywort:
            return Member<&CDokumentendatei::m_Keywort>();
        case F::Zeit:
            return RareMember<CDokumentendatei::Zeit>();
        case F::Kommentar:
            return RareMember<CDokumentendatei::Kommentar>();
        case F::UberpruftVon:
            return RareMember<CDokumentendatei::UberpruftVon>();
        case F::Texterkennungsdatei:
            return RareMember<CDokumentendatei::Texterkennungsdatei>();
        case F::Datum:
            return Member<&CDokumentendatei::m_Datum>();
        case F::Eingangsdatum:
            return Member<&CDokumentendatei::m_Eingangsdatum>();
        case F::Verfallsdatum:
            return Member<&CDokumentendatei::m_Verfallsdatum>();
        case F::Scandatum:
            return Member<&CDokumentendatei::m_Scandatum>();
        case F::Datumsangabe:
            return Member<&CDokumentendatei::m_Datumsangabe>();
        case F::Eingangsdatumsangabe:
            return Member<&CDokumentendatei::m_Eingangsdatumsangabe>();
        case F::Verfallsdatumsangabe:
            return Member<&CDokumentendatei::m_Verfallsdatumsangabe>();
        case F::NichtAutomatischIndizieren:
            return Member<&CDokumentendatei::m_nicht_automatisch_indizieren>();
        case F::NochMalUberprufen:
            return Member<&CDokumentendatei::m_noch_mal_uberprufen>();
        case F::Uberpruft:
            return Member<&CDokumentendatei::m_uberpruft>();
        case F::Loschen:
            return Member<&CDokumentendatei::m_Loschen>();
        case F::IstAutomatischIndiziert:
            return Member<&CDokumentendatei::m_ist_automatisch_indiziert_worden>();
        case F::WurdeMitTexterkennung:
            return Member<&CDokumentendatei::m_wurde_mit_Texterkennung_bearbeitet>();
        }
        // Each Field value has a case above. One added without a case would end up here and be
        // stored as eight zero bytes in place of its value.
        return {StoreReserved, SkipReserved};
    }

private:
    // A text, a date or an int32 flag, in the archive's form of its type.
    template <auto member> static FieldAccess Member()
    {
        // The member pointer is a template argument, not a captured value, so each lambda converts
        // to a plain function pointer. The member's declared type selects the archive operator, so
        // changing that type changes the file format.
        return {[](CDokumentendatei& d, CArchive& archive) { archive << d.*member; },
                [](CDokumentendatei& d, CArchive& archive) { archive >> d.*member; }};
    }

    // A text that most documents leave empty, in the archive's form of a text.
    template <CDokumentendatei::RareText which> static FieldAccess RareMember()
    {
        return {[](CDokumentendatei& d, CArchive& archive) { archive << d.RareTextOf(which); },
                [](CDokumentendatei& d, CArchive& archive) {
                    // Read into a local text first, because the document takes these texts through
                    // SetRareText. The read happens for an empty text too, as the record holds one
                    // either way.
                    CString text;
                    archive >> text;
                    d.SetRareText(which, text);
                }};
    }

    static void StoreNote(CDokumentendatei& d, CArchive& archive)
    {
        archive << static_cast<const CObject*>(d.GetDataNote());
    }

    static void LoadNote(CDokumentendatei& d, CArchive& archive) { d.ReadDataNote(archive); }

    static void StoreReserved(CDokumentendatei&, CArchive& archive)
    {
        // Whatever a loaded record held in these bytes is not kept; storing schemas 7 to 10 always
        // writes zeros.
        const std::array<BYTE, 8> zeros{};
        archive.Write(zeros.data(), static_cast<UINT>(zeros.size()));
    }

    static void SkipReserved(CDokumentendatei&, CArchive& archive)
    {
        std::array<BYTE, 8> skipped{};
        // Read reports a short count, which has to become an exception here; otherwise a record
        // cut off inside these bytes would pass as complete.
        if (archive.Read(skipped.data(), static_cast<UINT>(skipped.size())) != skipped.size())
            throw CArchiveException(CArchiveException::endOfFile, archive.GetFileName());
    }
};

namespace {

FieldAccess AccessOf(Field field)
{
    return DocumentRecordFields::Of(field);
}

} // namespace

void CDokumentendatei::Serialize(CArchive& archive)
{
    if (archive.IsStoring())
        SerializeStore(archive);
    else
        SerializeLoad(archive);
}

void CDokumentendatei::SerializeStore(CArchive& archive)
{
    // Comes before the field walk, because the note is the first field of every layout.
    CheckDataNote();
    // A StoreVersion without a layout (the property takes any number) is written as the current schema.
    const int schema = HasLayout(m_StoreVersion) ? m_StoreVersion : CurrentSchema;
    const Layout& layout = Layouts()[schema - 1];
    // Writes the schema actually used, not m_StoreVersion: with m_StoreVersion 0 the record starts
    // with 13 and holds the fields of schema 13.
    archive << schema;
    for (const FieldAccess& field : layout.fields)
        field.store(*this, archive);
    // A copy archive's record ends after the fields. SerializeLoad makes the same test, so a
    // record has to be read back through the same kind of archive.
    const int withLists = archive.IsCopyArchive() ? 0 : 1;
    if (!withLists)
        return;
    if (layout.resubmissions) {
        // Works on the document's own list, not on a copy, so a save can change the tree in memory
        // as well.
        RemoveInvalidEntries(m_Wiedervorlagen);
        archive << static_cast<const CObject*>(&m_Wiedervorlagen);
    }
    if (layout.followOnPages) {
        RemoveInvalidEntries(m_FollowOnPages);
        archive << static_cast<const CObject*>(&m_FollowOnPages);
    }
}

// Takes one stored list from the archive. Entries are sorted by class and not by which list they
// came from, so the same method serves both lists.
void CDokumentendatei::LoadList(CArchive& archive)
{
    // Most documents have neither resubmissions nor follow-on pages: an empty list is counted, not made.
    if (archive.SkipEmptyArray(RUNTIME_CLASS(CObArray)))
        return;
    // The stored list only carries the entries; each goes to the child list of its class.
    CObArray* buffer = nullptr;
    SerializeLoadList(archive, buffer, 1);
    if (!buffer)
        return;
    for (CObject* element : *buffer) {
        auto* entry = static_cast<CTreeEntry*>(element);
        // A follow-on page is itself a document file, so it has its own record with its own lists.
        CObArray* list = IsWiedervorlage(element)                              ? &m_Wiedervorlagen
                         : dynamic_cast<CDokumentendatei*>(element) != nullptr ? &m_FollowOnPages
                                                                               : nullptr;
        // An entry of neither class is dropped and the loop goes on, so one stray entry does not
        // fail the load.
        if (!list) {
            DiscardLoaded(archive, entry);
            continue;
        }
        // From here the entry belongs to the unique_ptr and no longer to the buffer.
        AdoptChild(std::unique_ptr<CTreeEntry>(entry), list, {.link = ChildLink::Keep});
    }
    // Emptied before it is discarded, because its pointers refer to entries already adopted or
    // discarded.
    buffer->RemoveAll();
    DiscardLoaded(archive, buffer);
}

void CDokumentendatei::SerializeLoad(CArchive& archive)
{
    SetDataNote(nullptr);
    int schema = 0;
    archive >> schema;
    const int withLists = archive.IsCopyArchive() ? 0 : 1;
    // Fields that the record's schema lacks keep these defaults: schema 1 sets just five. With a
    // copy archive there is no reset, so such fields keep the values the object already had.
    if (withLists)
        ResetToDefaults();
    // Nothing after an unknown schema could be read in step; the open must fail rather than misread.
    if (!HasLayout(schema))
        throw CArchiveException(CArchiveException::badSchema, archive.GetFileName());
    // Set after the reset so that the loaded number stands. A record read as schema 9 is then
    // saved as schema 9 again, without the fields that came later, such as Scandatum.
    if (GetKeepSchemaFlag())
        m_StoreVersion = schema;
    const Layout& layout = Layouts()[schema - 1];
    for (const FieldAccess& field : layout.fields)
        field.load(*this, archive);
    if (!withLists)
        return;
    // Each call takes exactly one list, so a call for a list the schema does not have would read
    // the bytes of whatever follows the record.
    if (layout.resubmissions)
        LoadList(archive);
    if (layout.followOnPages)
        LoadList(archive);
}
