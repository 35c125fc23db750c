// The folder's properties by name and its "[name]" placeholders. Setting a property changes the member
// alone: nothing is announced and the info file is not marked for writing.

#include "folders/COrdner.h"

#include "files/DateReading.h"
#include "files/DateText.h"
#include "text/NumberText.h"
#include "text/ValueText.h"
#include "tree/CDataNote.h"

namespace {

// The form decides which pointer from Find may be used: Flag and Number use the int pointer, Text
// the string pointer. Date has neither and goes directly to m_InfoReadTimeStamp.
enum class Form
{
    Flag,
    Number,
    Text,
    Date
};

// The names in the order their placeholders are replaced.
const char* const kPlaceholderOrder[] = {"Schnelltaste_Strg_",
                                         "Schnelltaste_Strg_Str",
                                         "Struktur_speichern",
                                         "Verwende_Indexdatei",
                                         "AllowDocumentsMoveFromThisFolder_DragDrop",
                                         "CheckChildren_geschickt",
                                         "modified",
                                         "InfoReadTimeStamp",
                                         "Bezeichner",
                                         "_Verzeichnis",
                                         "sofort_auf_Dokumente_untersuchen",
                                         "Pfad",
                                         "aktuell",
                                         "markiert",
                                         "Memo",
                                         "Dateibezeichnung",
                                         "Anzahl_Stellen",
                                         "nachste_ID",
                                         "Erfassen_mit___",
                                         "Scan_Datum_ubernehmen",
                                         "oben_einfugen",
                                         "Dateiname_manuell_vergeben",
                                         "Ordner_alphabetisch_sortieren",
                                         "Nicht_bei_der_Suche_einbeziehen",
                                         "Farbe",
                                         "CurrentVersion_Ordner",
                                         "StoreVersion_Ordner"};

// A decimal integer at the start of the text: leading blanks and a sign allowed, reading stops at the
// first character that is no digit; no digits give 0.
int ReadDecimal(const CString& text)
{
    const QString value = text.q();
    qsizetype at = 0;
    // Only blanks and tabs are skipped. Any other leading character ends the reading without a
    // digit and gives 0.
    while (at < value.size() && (value.at(at) == ' ' || value.at(at) == '\t'))
        ++at;
    bool negative = false;
    // One sign is taken at most: "-12abc" gives -12, while "--5" gives 0 because the second sign
    // is no digit.
    if (at < value.size() && (value.at(at) == '+' || value.at(at) == '-')) {
        negative = value.at(at) == '-';
        ++at;
    }
    long long number = 0;
    while (at < value.size() && value.at(at) >= '0' && value.at(at) <= '9') {
        number = number * 10 + (value.at(at).unicode() - '0');
        // The cap keeps the value from growing with the length of the digit run. The next step
        // then computes at most 2147483648 * 10 + 9, which fits easily into long long.
        if (number > 0x7FFFFFFFLL)
            number = 0x80000000LL;
        ++at;
    }
    return static_cast<int>(negative ? -number : number);
}

} // namespace

// Find is the one place that joins a name to its member, and Get and Set both go through it. A new
// property needs a row there, and also a place in kPlaceholderOrder if its placeholder is to be
// replaced.
class FolderProperties
{
public:
    // The member of the name and its form; false for a name the folder does not answer.
    static bool Find(COrdner& f, const CString& name, Form& form, int*& number, CString*& text)
    {
        // Both pointers are cleared first, so that they are null after an unknown name. For the
        // date row they stay null as well.
        number = nullptr;
        text = nullptr;
        // The table holds addresses inside this one folder and is therefore built anew on each
        // call. It cannot be made static, since it would then keep pointing at the first folder
        // asked. The pointers given out are valid as long as the folder lives.
        const struct
        {
            const char* name;
            Form form;
            int* number;
            CString* text;
        } table[] = {
            {"Schnelltaste_Strg_", Form::Number, &f.m_Schnelltaste_Strg_, nullptr},
            {"Schnelltaste_Strg_Str", Form::Text, nullptr, &f.m_Schnelltaste_Strg_Str},
            {"Struktur_speichern", Form::Flag, &f.m_Struktur_speichern, nullptr},
            {"Verwende_Indexdatei", Form::Flag, &f.m_Verwende_Indexdatei, nullptr},
            {"AllowDocumentsMoveFromThisFolder_DragDrop", Form::Flag, &f.m_AllowDocumentsMove, nullptr},
            {"CheckChildren_geschickt", Form::Flag, &f.m_CheckChildren_geschickt, nullptr},
            {"modified", Form::Flag, &f.m_modified, nullptr},
            {"InfoReadTimeStamp", Form::Date, nullptr, nullptr},
            {"Bezeichner", Form::Text, nullptr, &f.m_Bezeichner},
            {"_Verzeichnis", Form::Text, nullptr, &f.m_Verzeichnis},
            {"sofort_auf_Dokumente_untersuchen", Form::Flag, &f.m_sofort_auf_Dokumente_untersuchen, nullptr},
            {"Pfad", Form::Text, nullptr, &f.m_Pfad},
            {"aktuell", Form::Flag, &f.m_aktuell, nullptr},
            {"markiert", Form::Flag, &f.m_markiert, nullptr},
            {"Memo", Form::Text, nullptr, &f.m_Memo},
            {"Dateibezeichnung", Form::Text, nullptr, &f.m_Dateibezeichnung},
            {"Anzahl_Stellen", Form::Number, &f.m_Anzahl_Stellen, nullptr},
            {"nachste_ID", Form::Number, &f.m_nachste_ID, nullptr},
            {"Erfassen_mit___", Form::Flag, &f.m_Erfassen_mit___, nullptr},
            {"Scan_Datum_ubernehmen", Form::Flag, &f.m_Scan_Datum_ubernehmen, nullptr},
            {"oben_einfugen", Form::Flag, &f.m_oben_einfugen, nullptr},
            {"Dateiname_manuell_vergeben", Form::Flag, &f.m_Dateiname_manuell_vergeben, nullptr},
            {"Ordner_alphabetisch_sortieren", Form::Flag, &f.m_Ordner_alphabetisch_sortieren, nullptr},
            {"Nicht_bei_der_Suche_einbeziehen", Form::Flag, &f.m_Nicht_bei_der_Suche_einbeziehen, nullptr},
            {"Farbe", Form::Number, &f.m_Farbe, nullptr},
            {"CurrentVersion_Ordner", Form::Number, &f.m_CurrentVersion, nullptr},
            {"StoreVersion_Ordner", Form::Number, &f.m_StoreVersion, nullptr},
        };
        // Each name stands once in the table, so the order of the rows does not matter here. The
        // order of replacement is set by kPlaceholderOrder alone.
        for (const auto& row : table) {
            if (name == row.name) {
                form = row.form;
                number = row.number;
                text = row.text;
                return true;
            }
        }
        return false;
    }

    // Turns the member into text according to its form. An unknown name gives an empty text, which
    // a caller cannot tell apart from a text property that is empty.
    static CString Get(COrdner& f, const CString& name)
    {
        Form form = Form::Text;
        int* number = nullptr;
        CString* text = nullptr;
        if (!Find(f, name, form, number, text)) {
            // DataNoteId is no member of the folder and so has no row in the table. It can be
            // read, giving "-" when there is no note, but Set refuses it and it has no
            // placeholder.
            if (name == "DataNoteId")
                return f.GetDataNote() ? IntToStr(f.GetDataNote()->GetNumber()) : CString("-");
            return CString();
        }
        switch (form) {
        case Form::Flag:
            // A flag that is not zero reads as "1", whatever number the member holds.
            return *number ? "1" : "0";
        case Form::Number:
            return IntToStr(*number);
        case Form::Date:
            return FormatDate(f.m_InfoReadTimeStamp);
        case Form::Text:
            break;
        }
        // Only the Text form arrives here, and its rows all carry a string pointer, so it is not
        // null.
        return *text;
    }

    // Returns false and changes nothing for an unknown name. For a known name it returns true
    // whatever the value contains.
    static bool Set(COrdner& f, const CString& name, const CString& value)
    {
        Form form = Form::Text;
        int* number = nullptr;
        CString* text = nullptr;
        if (!Find(f, name, form, number, text))
            return false;
        switch (form) {
        // Flags are stored as exactly 1 or 0, so a value set here reads back through Get as "1" or
        // "0".
        case Form::Flag:
            *number = StringToBool(value) ? 1 : 0;
            break;
        // A value without leading digits is not refused: it stores 0 and still counts as set.
        case Form::Number:
            *number = ReadDecimal(value);
            break;
        case Form::Date:
            // The date row has no pointer, so the member is written directly, just as Get reads it
            // directly.
            f.m_InfoReadTimeStamp = ParseDate(value);
            break;
        case Form::Text:
            *text = value;
            break;
        }
        return true;
    }
};

CString COrdner::GetPropertyValue(const CString& name)
{
    return FolderProperties::Get(*this, name);
}

// Returns 1 if the folder knows the name and 0 if not. The result says nothing about whether the
// value could be read sensibly.
int COrdner::SetPropertyValue(const CString& name, const CString& value)
{
    return FolderProperties::Set(*this, name, value) ? 1 : 0;
}

// The names are replaced one after another in the same text, so an inserted value is searched for
// the names that come later. If Bezeichner is "[Memo]", "[Bezeichner]" ends as the memo text; a
// "[Bezeichner]" inside the memo stays, because that name has already had its turn.
CString COrdner::ReplacePlaceholders(const CString& text)
{
    QString result = text.q();
    for (const char* name : kPlaceholderOrder) {
        // The closing bracket is part of the search text. Without it "Schnelltaste_Strg_" would
        // also match the beginning of "[Schnelltaste_Strg_Str]".
        const QString placeholder = QString("[%1]").arg(QString::fromLatin1(name));
        // The value is fetched only when its placeholder occurs. Bracketed words outside the list,
        // such as "[DataNoteId]", stay in the text as they are.
        if (result.contains(placeholder))
            result.replace(placeholder, GetPropertyValue(name).q());
    }
    return CString(result);
}
