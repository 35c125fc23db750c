// Properties by name and "[name]" placeholders of the form-layout elements, over all five classes.

#include "options/COptions.h"
#include "tests/formlayouts/ElementXmlForm.h"
#include "tree/CDataNote.h"
#include "tree/CTreeEntry.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Scope guard around the global decimal separator option. The constructor saves the current value
// and assigns the new one, and the destructor puts the old one back, so a test that leaves early
// through an ASSERT does not pass its setting on to the tests after it. Copying is deleted because
// each copy would restore the option once more, at a time of its own.
class SeparatorSetting
{
public:
    // The old value has to be saved in the initializer list, before the body overwrites the
    // option.
    explicit SeparatorSetting(const CString& separator) : m_Previous(theOptions.Dezimaltrennzeichen)
    {
        theOptions.Dezimaltrennzeichen = separator;
    }
    ~SeparatorSetting() { theOptions.Dezimaltrennzeichen = m_Previous; }
    SeparatorSetting(const SeparatorSetting&) = delete;
    SeparatorSetting& operator=(const SeparatorSetting&) = delete;

private:
    CString m_Previous;
};

// One row of the table: on a new element setName is set to setText, the answer is compared with
// setAnswer, and then readName is read. The two names may differ, which is how the "Key " aliases
// are tried.
struct PropertyCase
{
    const char* typeName;
    const char* setName; // null: nothing is set
    const char* setText;
    // 1 means that the name was accepted, not that the text made sense: "abc" for "y2" answers 1
    // and reads back as zero. Unknown and read-only names answer 0.
    int setAnswer;
    const char* readName;
    const char* withComma; // setting "Dezimaltrennzeichen" ","
    const char* withPoint; // any other setting
};

// The rows do not depend on each other. Those with a null setName show defaults, such as 5,00 for
// "Start Y". "Key x" and "Key Start Y" read as empty although the value was set, as these decimals
// have no alias.
const PropertyCase kCases[] = {
    // Texts, with their "Key " aliases, which are read only.
    {"Formular_Text", "Bezeichnung", "Kopf", 1, "Key Bezeichnung", "Kopf", "Kopf"},
    {"Formular_Text", "Text", "[Bezeichnung]", 1, "Key Text", "[Bezeichnung]", "[Bezeichnung]"},
    {"Formular_Text", "Schriftname", "Arial", 1, "Key Schriftname", "Arial", "Arial"},
    {"Formular_Text", "Key Text", "Hallo", 0, "Text", "", ""},
    {"Formular_Linie", "Bezeichnung", "Trennlinie", 1, "Key Bezeichnung", "Trennlinie", "Trennlinie"},
    {"Formular_Bitmap", "Dateiname", "/srv/logo.bmp", 1, "Key Dateiname", "/srv/logo.bmp", "/srv/logo.bmp"},
    // Decimal numbers: either separator is read, two decimals in the setting's form, no minus on zero.
    {"Formular_Text", "x", "2,5", 1, "x", "2,50", "2.50"},
    {"Formular_Text", "y", "2.5", 1, "y", "2,50", "2.50"},
    {"Formular_Text", "y", "-0,001", 1, "y", "0,00", "0.00"},
    {"Formular_Text", "x", "1", 1, "Key x", "", ""},
    {"Formular_Linie", "x2", "19,75", 1, "x2", "19,75", "19.75"},
    {"Formular_Linie", "y2", "abc", 1, "y2", "0,00", "0.00"},
    {"Formular_Bitmap", "Höhe", "1,5", 1, "Höhe", "1,50", "1.50"},
    {"Formular_Bitmap", "Höhe", "1.5", 1, "Höhe", "1,50", "1.50"},
    {"Formular_Bitmap", "Breite", "4.126", 1, "Breite", "4,13", "4.13"},
    {"Layouteinstellungen", "Zeilenabstand", "0,35", 1, "Zeilenabstand", "0,35", "0.35"},
    {"Layouteinstellungen", "Abstand links", "-1,5", 1, "Abstand links", "-1,50", "-1.50"},
    {"Layouteinstellungen", nullptr, "", 0, "Start Y", "5,00", "5.00"},
    {"Layouteinstellungen", nullptr, "", 0, "Spalteneinzug rechts", "0,10", "0.10"},
    {"Layouteinstellungen", "Start Y", "1", 1, "Key Start Y", "", ""},
    // Whole numbers: the leading number, no range check.
    {"Formular_Text", "Schriftgröße", "12pt", 1, "Schriftgröße", "12", "12"},
    {"Formular_Text", "Ausrichtung", "Zentriert", 1, "Ausrichtung", "0", "0"},
    {"Formular_Text", "Ausrichtung", "7", 1, "Ausrichtung", "7", "7"},
    {"Formular_Linie", "Strichstärke", "3", 1, "Strichstärke", "3", "3"},
    // Flags.
    {"Formular_Text", "fett", "ja", 1, "fett", "Ja", "Ja"},
    {"Formular_Text", "kursiv", "Nein", 1, "kursiv", "Nein", "Nein"},
    {"Formular_Linie", "Rechteck", "J", 1, "Rechteck", "Ja", "Ja"},
    {"Formular_Bitmap", "nicht isometrisch", "TRUE", 1, "nicht isometrisch", "Ja", "Ja"},
    // Names compare exactly; unknown names and "DataNoteId" cannot be set.
    {"Formular_Text", "schriftname", "Arial", 0, "schriftname", "", ""},
    {"Formular_Text", "DataNoteId", "5", 0, "DataNoteId", "-", "-"},
    {"Formular_Linie", "Text", "Hallo", 0, "Text", "", ""},
    {"Formular_Bitmap", "DataNoteId", "5", 0, "DataNoteId", "-", "-"},
    {"Layouteinstellungen", "Bezeichnung", "Seite", 0, "Bezeichnung", "", ""},
    {"Layouteinstellungen", "DataNoteId", "5", 0, "DataNoteId", "-", "-"},
    {"Rahmenelement", "DataNoteId", "5", 0, "DataNoteId", "-", "-"},
    {"Rahmenelement", "Bezeichnung", "Rahmen", 0, "Bezeichnung", "", ""},
};

} // namespace

TEST(ElementPropertiesTest, PropertiesByNameUnderBothSeparatorSettings)
{
    // The same inputs run under both settings, so "2,5" and "2.5" are each read once with the
    // comma and once with the point as the setting. Only the text read back may change.
    for (const char* separator : {",", "."}) {
        SeparatorSetting setting(separator);
        for (const PropertyCase& row : kCases) {
            // The trace names the row and the setting, since a failure inside the loops would
            // otherwise show only the shared source line.
            SCOPED_TRACE(
                QString("%1 %2=%3 as %4, setting %5")
                    .arg(row.typeName, row.setName ? row.setName : "-", row.setText, row.readName, separator)
                    .toStdString());
            // A new element for each row keeps a value set by one row from showing up in the next.
            std::unique_ptr<CTreeEntry> element = MakeFormLayoutElement(row.typeName);
            if (row.setName) {
                EXPECT_EQ(
                    element->SetPropertyValue(QString::fromUtf8(row.setName), QString::fromUtf8(row.setText)),
                    row.setAnswer);
            }
            // The separator is wrapped in a QString because == on two plain character pointers
            // would compare addresses instead of text.
            EXPECT_EQ(element->GetPropertyValue(QString::fromUtf8(row.readName)).q(),
                      QString::fromUtf8(QString(separator) == "," ? row.withComma : row.withPoint));
        }
    }
}

// A flag text is first looked up as a word in any case. Otherwise its leading number decides, and
// only a number above zero sets the flag: "3 Stück" gives 3 and sets it, while "-1", "00" and
// "vielleicht" clear it.
TEST(ElementPropertiesTest, FlagWordsAreUpperCasedAndOtherTextsSetByTheirLeadingNumber)
{
    const std::pair<const char*, const char*> flags[] = {{"Formular_Text", "fett"},
                                                         {"Formular_Text", "kursiv"},
                                                         {"Formular_Linie", "Rechteck"},
                                                         {"Formular_Bitmap", "nicht isometrisch"}};
    // " 2" shows that a leading blank is skipped before the number is read.
    const std::pair<const char*, bool> words[] = {
        {"", false},   {"FALSE", false},  {"falsch", false}, {"0", false},          {"n", false},
        {"No", false}, {"NEIN", false},   {"true", true},    {"Wahr", true},        {"1", true},
        {"x", true},   {"j", true},       {"Y", true},       {"yes", true},         {"Ja", true},
        {"7", true},   {"3 Stück", true}, {"-1", false},     {"vielleicht", false}, {"00", false},
        {" 2", true},
    };
    for (const auto& [typeName, name] : flags) {
        for (const auto& [word, set] : words) {
            SCOPED_TRACE(QString("%1 %2 \"%3\"").arg(typeName, name, QString::fromUtf8(word)).toStdString());
            std::unique_ptr<CTreeEntry> element = MakeFormLayoutElement(typeName);
            // From the other state, so that each word is seen to change the flag.
            ASSERT_EQ(element->SetPropertyValue(name, set ? "Nein" : "Ja"), 1);
            // The answer is 1 even for a word like "vielleicht", which clears the flag instead of
            // being refused.
            ASSERT_EQ(element->SetPropertyValue(name, QString::fromUtf8(word)), 1);
            EXPECT_EQ(element->GetPropertyValue(name), set ? "Ja" : "Nein");
        }
    }
}

// The property reads through to the attached note. Setting it is refused, and the refusal must
// leave the note's number at 42.
TEST(ElementPropertiesTest, DataNoteIdIsTheNotesNumber)
{
    for (const char* typeName :
         {"Formular_Text", "Formular_Linie", "Formular_Bitmap", "Layouteinstellungen", "Rahmenelement"}) {
        SCOPED_TRACE(typeName);
        std::unique_ptr<CTreeEntry> element = MakeFormLayoutElement(typeName);
        // Handed over by SetDataNote and not deleted here. The plain pointer is kept to look at
        // the number again while the element lives.
        auto* note = new CDataNote;
        note->SetNumber(42);
        element->SetDataNote(note);
        EXPECT_EQ(element->GetPropertyValue("DataNoteId"), "42");
        EXPECT_EQ(element->SetPropertyValue("DataNoteId", "7"), 0);
        EXPECT_EQ(note->GetNumber(), 42);
    }
}

// Each placeholder is replaced throughout the text in a fixed order, and a later one also sees
// what an earlier one put in. In the first case "[Bezeichnung]" becomes "[Text]", then both
// "[Text]" become "[Bezeichnung]", whose turn is already over.
TEST(ElementPropertiesTest, PlaceholdersAreReplacedInTableOrder)
{
    // Fixed to the comma because the expected texts hold decimals such as 2,50.
    SeparatorSetting setting(",");
    struct Placeholders
    {
        const char* typeName;
        std::vector<std::pair<const char*, const char*>> values;
        const char* text;
        const char* expected;
    };
    // Flags and "DataNoteId" are no placeholders: "[fett]" stays although the flag is set. In the
    // line case "[y2]" arrives inside the name and still becomes 4,00, as its turn comes later.
    // The case without values shows the defaults 2,00 and 0,20.
    const Placeholders cases[] = {
        // The name holds the later "[Text]", which is replaced too; the text holds the earlier
        // "[Bezeichnung]", which stays.
        {"Formular_Text",
         {{"Bezeichnung", "[Text]"}, {"Text", "[Bezeichnung]"}, {"x", "2,5"}, {"fett", "Ja"}},
         "[Bezeichnung]|[Text]|[x]|[fett]|[kursiv]|[DataNoteId]|[Schriftgröße]|[Ausrichtung]",
         "[Bezeichnung]|[Bezeichnung]|2,50|[fett]|[kursiv]|[DataNoteId]|0|0"},
        {"Formular_Linie",
         {{"Bezeichnung", "Linie [y2]"}, {"y2", "4"}, {"Strichstärke", "2"}},
         "[Bezeichnung] [Strichstärke] [Rechteck] [x]",
         "Linie 4,00 2 [Rechteck] 0,00"},
        {"Formular_Bitmap",
         {{"Dateiname", "logo.bmp"}, {"Höhe", "1.25"}},
         "[Dateiname] [Höhe] [Breite] [nicht isometrisch]",
         "logo.bmp 1,25 0,00 [nicht isometrisch]"},
        {"Layouteinstellungen",
         {},
         "[Abstand links] [Bezeichnung] [Zeilenabstand]",
         "2,00 [Bezeichnung] 0,20"},
        {"Rahmenelement", {}, "[DataNoteId] [Bezeichnung]", "[DataNoteId] [Bezeichnung]"},
    };
    for (const Placeholders& row : cases) {
        SCOPED_TRACE(row.typeName);
        std::unique_ptr<CTreeEntry> element = MakeFormLayoutElement(row.typeName);
        // All values are set before the text is resolved, so the order of this list has no
        // influence on the order of replacement.
        for (const auto& [name, value] : row.values)
            ASSERT_EQ(element->SetPropertyValue(QString::fromUtf8(name), QString::fromUtf8(value)), 1);
        EXPECT_EQ(element->ReplacePlaceholders(QString::fromUtf8(row.text)).q(),
                  QString::fromUtf8(row.expected));
    }
}
