// The directory entry's properties, its XML form and its clipboard formats.

#include "projects/CVerzeichnis.h"

#include "documents/CDokumentendatei.h"
#include "folders/CMappe.h"
#include "folders/COrdner.h"
#include "folders/EntryBinderPaste.h"
#include "platform/ClipboardFormats.h"
#include "platform/XmlDocument.h"
#include "text/NumberText.h"
#include "text/ValueText.h"
#include "tree/CTreeDocument.h"
#include "tree/EntryClipboardTemplate.h"
#include "tree/TreeEntryProperties.h"
#include "tree/TreeEntryXml.h"
#include "tree/XmlValues.h"
#include "ui/ClipboardFunctions.h"

namespace {

// Both clipboard format names are built from this text, here and in CanPasteVerzeichnis, so a
// change to it changes the formats under which entries are exchanged.
const char* const kTypeName = "Verzeichnis";

// The initialiser registers the formats during static initialisation, before anything asks for
// them by number; the comma expression only supplies a value for the constant, which nothing
// reads.
[[maybe_unused]] const bool g_FormatsRegistered = (CVerzeichnis::RegisterClipboardFormats(), true);

// The names in the order their placeholders are replaced.
const char* const kPlaceholderOrder[] = {"CheckChildren_geschickt",
                                         "Bezeichnung",
                                         "_Verzeichnis",
                                         "Memo",
                                         "Dateibezeichnung",
                                         "Anzahl_Stellen",
                                         "nachste_ID",
                                         "Schnelltaste_Strg_",
                                         "sofort_auf_Dokumente_untersuchen",
                                         "Ordner_alphabetisch_sortieren",
                                         "Dateiname_manuell_vergeben",
                                         "CurrentVersion_Verzeichnis",
                                         "StoreVersion_Verzeichnis"};

} // namespace

// Finds the member behind a property name. On success exactly one of text and number is set, and
// flag marks the numbers that count as yes or no. On failure the three outputs keep what the
// caller put in them.
bool CVerzeichnis::FindField(const CString& name, CString*& text, int*& number, bool& flag)
{
    // The table holds addresses of this object's own members, so it is built for each call and
    // cannot be made static.
    const struct
    {
        const char* name;
        CString* text;
        int* number;
        bool flag;
    } table[] = {
        {"CheckChildren_geschickt", nullptr, &m_CheckChildren_geschickt, true},
        {"Bezeichnung", &m_Bezeichnung, nullptr, false},
        {"_Verzeichnis", &m_Verzeichnis, nullptr, false},
        {"Memo", &m_Memo, nullptr, false},
        {"Dateibezeichnung", &m_Dateibezeichnung, nullptr, false},
        {"Anzahl_Stellen", nullptr, &m_Anzahl_Stellen, false},
        {"nachste_ID", nullptr, &m_nachste_ID, false},
        {"Schnelltaste_Strg_", nullptr, &m_Schnelltaste_Strg_, false},
        {"sofort_auf_Dokumente_untersuchen", nullptr, &m_sofort_auf_Dokumente_untersuchen, true},
        {"Ordner_alphabetisch_sortieren", nullptr, &m_Ordner_alphabetisch_sortieren, true},
        {"Dateiname_manuell_vergeben", nullptr, &m_Dateiname_manuell_vergeben, true},
        {"CurrentVersion_Verzeichnis", nullptr, &m_CurrentVersion, false},
        {"StoreVersion_Verzeichnis", nullptr, &m_StoreVersion, false},
    };
    for (const auto& row : table) {
        if (name == row.name) {
            text = row.text;
            number = row.number;
            flag = row.flag;
            return true;
        }
    }
    return false;
}

// Reads through the table of FindField. An unknown name gives an empty string, which a caller
// cannot tell from a text property that is empty.
CString CVerzeichnis::GetPropertyValue(const CString& name)
{
    CString* text = nullptr;
    int* number = nullptr;
    bool flag = false;
    if (FindField(name, text, number, flag)) {
        if (text)
            return *text;
        // A yes or no field is reduced to "1" or "0", so a stored 5 reads as "1"; a plain number
        // such as Anzahl_Stellen comes out as its digits.
        return flag ? CString(*number ? "1" : "0") : IntToStr(*number);
    }
    // This name is answered by the common properties and stands outside the table, so it can be
    // read here while SetPropertyValue returns 0 for it.
    if (name == "DataNoteId") {
        CString value;
        GetCommonPropertyValue(this, name, m_CurrentVersion, m_StoreVersion, value);
        return value;
    }
    return CString();
}

// Writes straight into the member and does nothing more: neither a modified mark nor a
// notification is set off here, so that is left to the caller. An unknown name returns 0 and
// changes nothing.
int CVerzeichnis::SetPropertyValue(const CString& name, const CString& value)
{
    CString* text = nullptr;
    int* number = nullptr;
    bool flag = false;
    if (!FindField(name, text, number, flag))
        return 0;
    // FindField sets either text or number, so a null text means that number can be used. A yes or
    // no value is stored as 1 or 0, another number as StringToInt reads it.
    if (text)
        *text = value;
    else
        *number = flag ? (StringToBool(value) ? 1 : 0) : StringToInt(value);
    return 1;
}

// The names are handed over in the order of kPlaceholderOrder. A property added to the table of
// FindField must be added to that list too if its placeholder is to be replaced.
CString CVerzeichnis::ReplacePlaceholders(const CString& text)
{
    CStringArray names;
    for (const char* name : kPlaceholderOrder)
        names.Add(CString(name));
    return ReplacePropertyPlaceholders(this, text, names);
}

// Registers two formats, the plain type name and the same name with "_xml" behind it.
// GetXmlClipboardFormat and CanPasteVerzeichnis build the second name again, so the ending must
// stay the same in all three places.
void CVerzeichnis::RegisterClipboardFormats()
{
    RegisterClipboardFormat(kTypeName);
    RegisterClipboardFormat(CString(kTypeName) + "_xml");
}

UINT CVerzeichnis::GetXmlClipboardFormat()
{
    return RegisterClipboardFormat(CString(kTypeName) + "_xml");
}

// Writes the fields under the names that LoadFromXml reads. The last argument of each number and
// flag is the same in both methods, for example 4 for Anzahl_Stellen; change such a value in both
// or not at all. CheckChildren_geschickt and the two version numbers are properties but are not
// written here.
int CVerzeichnis::WriteXml(TiXmlNode* parentNode, const CString& elementName)
{
    TiXmlElement* element = NewEntryElement(this, elementName);
    CTreeEntry::WriteXml(element, elementName);
    XmlWriteText(element, "Bezeichnung", m_Bezeichnung, CString());
    XmlWriteText(element, "_Verzeichnis", m_Verzeichnis, CString());
    XmlWriteText(element, "Memo", m_Memo, CString());
    XmlWriteText(element, "Dateibezeichnung", m_Dateibezeichnung, CString());
    XmlWriteInt(element, "Anzahl_Stellen", m_Anzahl_Stellen, 4);
    XmlWriteInt(element, "nachste_ID", m_nachste_ID, 0);
    XmlWriteInt(element, "Schnelltaste_Strg_", m_Schnelltaste_Strg_, 0);
    // The flags are kept as int and written as bool, so a stored value other than 0 returns as 1
    // after loading.
    XmlWriteBool(element, "sofort_auf_Dokumente_untersuchen", m_sofort_auf_Dokumente_untersuchen != 0, false);
    XmlWriteBool(element, "Ordner_alphabetisch_sortieren", m_Ordner_alphabetisch_sortieren != 0, false);
    XmlWriteBool(element, "Dateiname_manuell_vergeben", m_Dateiname_manuell_vergeben != 0, false);
    WriteChildListXml(element, &m_Mappen, "Mappe");
    WriteChildListXml(element, &m_Ordner, "Ordner");
    WriteChildListXml(element, &m_Dokumente, "Dokumentendatei");
    // The element joins its parent only after its fields and child lists are complete.
    LinkXmlElement(parentNode, element);
    return 1;
}

// A null element returns 0 before anything is touched. Fields are read first, then the three child
// lists, each with the class its entries are to have.
int CVerzeichnis::LoadFromXml(TiXmlElement* element, CTreeEntry* parent)
{
    if (!element)
        return 0;
    // The parent is set first because FindTreeDocument below starts from this entry, and the
    // document it finds is passed on for the children.
    SetParentWhileLoading(parent);
    XmlReadText(element, "Bezeichnung", m_Bezeichnung, CString());
    XmlReadText(element, "_Verzeichnis", m_Verzeichnis, CString());
    XmlReadText(element, "Memo", m_Memo, CString());
    XmlReadText(element, "Dateibezeichnung", m_Dateibezeichnung, CString());
    XmlReadInt(element, "Anzahl_Stellen", m_Anzahl_Stellen, 4);
    XmlReadInt(element, "nachste_ID", m_nachste_ID, 0);
    XmlReadInt(element, "Schnelltaste_Strg_", m_Schnelltaste_Strg_, 0);
    // XmlReadBool fills a bool while the members are int, so each value goes through a local
    // variable that starts at false for each name.
    for (auto [name, member] :
         {std::pair{"sofort_auf_Dokumente_untersuchen", &m_sofort_auf_Dokumente_untersuchen},
          std::pair{"Ordner_alphabetisch_sortieren", &m_Ordner_alphabetisch_sortieren},
          std::pair{"Dateiname_manuell_vergeben", &m_Dateiname_manuell_vergeben}}) {
        bool flag = false;
        XmlReadBool(element, name, flag, false);
        *member = flag ? 1 : 0;
    }
    CTreeDocument* document = FindTreeDocument(this);
    LoadChildArrayFromXml(element, "Mappe", &m_Mappen, document, this, RUNTIME_CLASS(CMappe));
    LoadChildArrayFromXml(element, "Ordner", &m_Ordner, document, this, RUNTIME_CLASS(COrdner));
    LoadChildArrayFromXml(element, "Dokumentendatei", &m_Dokumente, document, this,
                          RUNTIME_CLASS(CDokumentendatei));
    return 1;
}

CVerzeichnis* CVerzeichnis::CreateFromClipboard(const QMimeData* data, CTreeEntry* parent)
{
    return CreateEntryFromClipboard<CVerzeichnis>(data, parent);
}

// The return value says whether the question is settled, and answer holds the verdict. True with
// an answer of 0 is therefore a definite no, not a request to try the next kind.
bool CanPasteVerzeichnis(const QMimeData* data, CTreeDocument* document, CTreeEntry* entry,
                         CTreeEntry* target, int& answer)
{
    return CanPasteEntryFromDataObject<CVerzeichnis>(
        data, document, entry, target, RegisterClipboardFormat(CString(kTypeName) + "_xml"), answer);
}

// Answers from the first check that settles the question: drop text, then a binder, then a
// directory. Without a document, or when the views cannot be refreshed, the answer is 0 before the
// data is looked at.
int CVerzeichnis::CanPaste(const QMimeData* data)
{
    CTreeDocument* document = FindTreeDocument(this);
    if (!document || !RefreshAllViews(document))
        return 0;
    // The program's own drag-and-drop text is taken before any entry the data may carry.
    if (!GetDropText(data).IsEmpty())
        return 1;
    int answer = 0;
    // A settled answer ends the search even when it is 0. The parent is passed as the target
    // because a pasted entry may come to stand beside this one.
    if (CanPasteMappe(data, document, this, GetParent(), answer))
        return answer;
    if (CanPasteVerzeichnis(data, document, this, GetParent(), answer))
        return answer;
    return 0;
}

// The effect and the document are ignored; the result tells only whether an entry of this class
// was pasted.
int CVerzeichnis::Paste(const QMimeData* data, DWORD /*effect*/, CTreeDocument* /*document*/)
{
    return PasteEntryBehindOf<CVerzeichnis>(data, this) ? 1 : 0;
}

void CVerzeichnis::PasteFromClipboard()
{
    const QMimeData* data = SystemClipboardData();
    CTreeEntry* pasted = PasteEntryBehindOf<CVerzeichnis>(data, this);
    // The binder is tried only when no directory entry was pasted, so one call does not paste
    // both. If neither succeeds, the observers are not told.
    if (!pasted && !PasteBinderAtTop(this, data, &m_Mappen))
        return;
    NotifyObservers(nullptr);
}

void CVerzeichnis::CopyToClipboard()
{
    CopyEntryToClipboard(this);
}
