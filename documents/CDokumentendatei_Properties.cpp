// The document file's data by property name and its placeholders.

#include "documents/CDokumentendatei.h"

#include "files/DateReading.h"
#include "files/DateText.h"
#include "text/NumberText.h"
#include "text/ValueText.h"
#include "tree/CDataNote.h"

#include <functional>
#include <vector>

namespace {

// Both functions receive the document as an argument instead of capturing one, so a single static
// table serves all documents. Every value passes through as text, whatever the type of the field.
struct Property
{
    const char* name;
    std::function<CString(CDokumentendatei&)> get;
    std::function<void(CDokumentendatei&, const CString&)> set;
};

// Any value other than 0 reads as "1".
CString FlagText(int value)
{
    return value ? "1" : "0";
}

// One name supplies the property name and both accessors: VELK_TEXT_PROPERTY(Keywort) gives
// "Keywort", GetKeywort and SetKeywort. Renaming an accessor pair therefore also renames the
// property and its placeholder, which breaks texts that use the old name.
#define VELK_TEXT_PROPERTY(Name)                                                                             \
    Property                                                                                                 \
    {                                                                                                        \
#Name, [](CDokumentendatei & d) { return d.Get##Name(); }, [](CDokumentendatei & d,                  \
                                                                      const CString& v) { d.Set##Name(v); }  \
    }
// Written values pass through StringToBool, so the setter only ever receives 1 or 0.
#define VELK_FLAG_PROPERTY(Name)                                                                             \
    Property                                                                                                 \
    {                                                                                                        \
#Name, [](CDokumentendatei &                                                                         \
                  d) { return FlagText(d.Get##Name()); },                                                    \
                                                       [](CDokumentendatei & d,                              \
                                                          const CString&                                     \
                                                              v) { d.Set##Name(StringToBool(v) ? 1 : 0); }   \
    }
// Reading goes through FormatDate and writing through ParseDate, so a value that is read and
// written back keeps only what the formatted text carries.
#define VELK_DATE_PROPERTY(Name)                                                                             \
    Property                                                                                                 \
    {                                                                                                        \
#Name, [](CDokumentendatei &                                                                         \
                  d) { return FormatDate(d.Get##Name()); },                                                  \
                                                         [](CDokumentendatei & d,                            \
                                                            const CString& v) { d.Set##Name(ParseDate(v)); } \
    }

// In the order of the placeholders.
const std::vector<Property>& Properties()
{
    // Built on the first call and constant afterwards, so the pointers FindProperty hands out stay
    // valid. Bezeichnung is written out by hand because its accessors end in Text: the plain
    // GetBezeichnung returns the caption, which may also carry a page count and a date. The two
    // version entries are written out because their names differ from their accessors and their
    // numbers need converting.
    static const std::vector<Property> properties{
        Property{"Bezeichnung", [](CDokumentendatei& d) { return d.GetBezeichnungText(); },
                 [](CDokumentendatei& d, const CString& v) { d.SetBezeichnungText(v); }},
        VELK_TEXT_PROPERTY(Dateiname),
        VELK_TEXT_PROPERTY(Keywort),
        VELK_FLAG_PROPERTY(Datumsangabe),
        VELK_DATE_PROPERTY(Datum),
        VELK_TEXT_PROPERTY(Zeit),
        VELK_FLAG_PROPERTY(Eingangsdatumsangabe),
        VELK_DATE_PROPERTY(Eingangsdatum),
        VELK_FLAG_PROPERTY(Verfallsdatumsangabe),
        VELK_DATE_PROPERTY(Verfallsdatum),
        VELK_FLAG_PROPERTY(markiert),
        VELK_TEXT_PROPERTY(Kommentar),
        VELK_DATE_PROPERTY(Scandatum),
        VELK_FLAG_PROPERTY(nicht_automatisch_indizieren),
        VELK_FLAG_PROPERTY(noch_mal_uberprufen),
        VELK_FLAG_PROPERTY(uberpruft),
        VELK_TEXT_PROPERTY(Uberpruft_von),
        VELK_FLAG_PROPERTY(Loschen),
        VELK_FLAG_PROPERTY(ist_automatisch_indiziert_worden),
        VELK_FLAG_PROPERTY(wurde_mit_Texterkennung_bearbeitet),
        VELK_TEXT_PROPERTY(Texterkennungsdatei),
        Property{"CurrentVersion_Dokumentendatei",
                 [](CDokumentendatei& d) { return IntToStr(d.GetCurrentVersion()); },
                 [](CDokumentendatei& d, const CString& v) { d.SetCurrentVersion(StringToInt(v)); }},
        Property{"StoreVersion_Dokumentendatei",
                 [](CDokumentendatei& d) { return IntToStr(d.GetStoreVersion()); },
                 [](CDokumentendatei& d, const CString& v) { d.SetStoreVersion(StringToInt(v)); }},
    };
    return properties;
}

#undef VELK_TEXT_PROPERTY
#undef VELK_FLAG_PROPERTY
#undef VELK_DATE_PROPERTY

// Returns nullptr for an unknown name, which both callers test before they use the entry.
const Property* FindProperty(const CString& name)
{
    for (const Property& property : Properties()) {
        if (name == property.name)
            return &property;
    }
    return nullptr;
}

} // namespace

// An unknown name gives an empty text, the same as a known property without content, so a caller
// cannot tell the two apart by the result.
CString CDokumentendatei::GetPropertyValue(const CString& name)
{
    // Answered here and not in the table, so this name can only be read: SetPropertyValue returns
    // 0 for it, and ReplacePlaceholders leaves "[DataNoteId]" standing. A document without a data
    // note gives "-".
    if (name == "DataNoteId")
        return GetDataNote() ? IntToStr(GetDataNote()->GetNumber()) : CString("-");
    const Property* property = FindProperty(name);
    return property ? property->get(*this) : CString();
}

// The result 1 says only that the name was known and its setter was called. The setters return
// nothing, so it does not tell whether the text suited the field.
int CDokumentendatei::SetPropertyValue(const CString& name, const CString& value)
{
    const Property* property = FindProperty(name);
    if (!property)
        return 0;
    property->set(*this, value);
    return 1;
}

// Works through the table in order on one growing text, so a value put in early is searched again
// for later names. A Bezeichnung containing "[Zeit]" gets the time filled in, while a Kommentar
// containing "[Keywort]" keeps it, because Keywort had its turn before. The order of the table is
// thus part of the result, and bracketed names it does not hold stay as they are.
CString CDokumentendatei::ReplacePlaceholders(const CString& text)
{
    CString result = text;
    for (const Property& property : Properties()) {
        const CString placeholder = CString("[") + property.name + "]";
        // The getter runs only for placeholders that occur in the text, which spares formatting
        // the values of all the others.
        if (result.Find(placeholder) >= 0)
            result.Replace(placeholder, property.get(*this));
    }
    return result;
}
