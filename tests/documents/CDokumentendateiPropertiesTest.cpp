// The document file's data by property name and its placeholders (German locale).

#include "documents/CDokumentendatei.h"
#include "tree/CDataNote.h"

#include <gtest/gtest.h>

// Pins down the text interface to a document's fields: values set and read by property name, and
// the same names used in square brackets as placeholders in a text. Input is accepted in several
// spellings and comes back in one normal form. The documents stand alone, with no folder or file
// behind them, so the results depend on the fields only.
TEST(CDokumentendateiPropertiesTest, PropertiesAreReadAndSetByTheirExactNames)
{
    // Where read differs from set, the value was normalised. Dates in three notations come back as
    // day.month.year, so 12/25/2024 reads as 25.12.2024. Words such as ja, Y or jA become 1 and
    // other text, even an empty one, becomes 0. Numbers stop at the first character that does not
    // fit: "  -12abc" gives -12, and text without digits gives 0.
    const struct
    {
        const char* name;
        const char* set;
        const char* read;
    } cases[] = {
        {"Bezeichnung", "Brief an Müller", "Brief an Müller"},
        {"Dateiname", "B0001.pdf", "B0001.pdf"},
        {"Keywort", "Strom;Gas", "Strom;Gas"},
        {"Datumsangabe", "ja", "1"},
        {"Datum", "01.03.2024", "01.03.2024"},
        {"Datum", "2024-03-05", "05.03.2024"},
        {"Datum", "kein Datum", "ää.ää.ääää"},
        {"Zeit", "10:30", "10:30"},
        {"Eingangsdatumsangabe", "Y", "1"},
        {"Eingangsdatum", "12/25/2024", "25.12.2024"},
        {"Verfallsdatumsangabe", "YES", "1"},
        {"Verfallsdatum", "31.12.2030", "31.12.2030"},
        {"markiert", "1", "1"},
        {"Kommentar", "bitte prüfen", "bitte prüfen"},
        {"Scandatum", "29.02.2024", "29.02.2024"},
        {"nicht_automatisch_indizieren", "J", "1"},
        {"noch_mal_uberprufen", "JA", "1"},
        {"uberpruft", "jA", "1"},
        {"uberpruft", "0", "0"},
        {"uberpruft", "", "0"},
        {"uberpruft", "vielleicht", "0"},
        {"Uberpruft_von", "Anna", "Anna"},
        {"Loschen", "y", "1"},
        {"ist_automatisch_indiziert_worden", "1", "1"},
        {"wurde_mit_Texterkennung_bearbeitet", "N", "0"},
        {"Texterkennungsdatei", "/ocr/x", "/ocr/x"},
        {"CurrentVersion_Dokumentendatei", "  -12abc", "-12"},
        {"StoreVersion_Dokumentendatei", "9", "9"},
        {"StoreVersion_Dokumentendatei", "+7 Tage", "7"},
        {"StoreVersion_Dokumentendatei", "keine Ziffern", "0"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.name) + " <- " + row.set);
        // A fresh document for each row keeps a value from an earlier row with the same name, such
        // as uberpruft, from leaking in.
        CDokumentendatei document;
        // The result 1 says that the name is known, not that the value made sense: "kein Datum" is
        // accepted too and leaves an invalid date.
        EXPECT_EQ(document.SetPropertyValue(row.name, row.set), 1);
        EXPECT_EQ(document.GetPropertyValue(row.name), row.read);
    }
}

TEST(CDokumentendateiPropertiesTest, UnknownNamesAndTheNoteNumberAreNotSettable)
{
    CDokumentendatei document;
    document.SetBezeichnungText("Brief");
    // Names are case-sensitive, and DataNoteId can be read but not set.
    for (const char* name : {"bezeichnung", "BEZEICHNUNG", "Titel", "", "DataNoteId"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(document.SetPropertyValue(name, "anders"), 0);
    }
    EXPECT_EQ(document.GetBezeichnungText(), "Brief");
    EXPECT_EQ(document.GetPropertyValue("bezeichnung"), "");
    // A date that was never set reads the same as one set from unusable text.
    EXPECT_EQ(document.GetPropertyValue("Datum"), "ää.ää.ääää");

    // A document without a note answers with a dash, not with an empty text or 0.
    EXPECT_EQ(document.GetPropertyValue("DataNoteId"), "-");
    auto* note = new CDataNote;
    note->SetNumber(42);
    document.SetDataNote(note);
    EXPECT_EQ(document.GetPropertyValue("DataNoteId"), "42");
}

TEST(CDokumentendateiPropertiesTest, PlaceholdersAreReplacedInTheirOrderAndOnlyInTheirOwnLetters)
{
    CDokumentendatei document;
    document.SetBezeichnungText("Termin [Zeit]");
    document.SetZeit("10:30 [Bezeichnung]");
    document.SetDatum(COleDateTime(2024, 3, 1, 0, 0, 0));
    document.SetLoschen(1);

    // [Bezeichnung] comes first, so the time it brings in is replaced too; the time's own later
    // placeholder [Bezeichnung] is not replaced again.
    EXPECT_EQ(document.ReplacePlaceholders("[Bezeichnung]"), "Termin 10:30 [Bezeichnung]");
    // Repeated placeholders are all replaced. The store version was not set here, so 13 is what a
    // new document carries.
    EXPECT_EQ(document.ReplacePlaceholders("[Datum]/[Datum] [Loschen] [StoreVersion_Dokumentendatei]"),
              "01.03.2024/01.03.2024 1 13");
    // Wrong case and unknown names leave the text as it is. DataNoteId stays too, although
    // GetPropertyValue can read it.
    EXPECT_EQ(document.ReplacePlaceholders("[datum] [DATUM] [Ordnername] [DataNoteId]"),
              "[datum] [DATUM] [Ordnername] [DataNoteId]");
}
