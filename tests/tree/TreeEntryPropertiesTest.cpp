/*
 * Checks how properties of an entry are read, set and put into texts. PropertyEntry asks the
 * common functions first and then its own names, which is the order the version properties and the
 * data note number depend on. Two kinds of placeholder are filled: names in square brackets from
 * the entry alone, and names in double angle brackets in RTF text, searched from the entry upwards
 * through its parents.
 */
#include "tree/TreeEntryProperties.h"
#include "tests/tree/MockTree.h"
#include "tree/CDataNote.h"

#include <gtest/gtest.h>

namespace {

// A binder-like entry with a name, a comment and the version properties.
class PropertyEntry : public MockTreeEntry
{
public:
    explicit PropertyEntry(const CString& name) : MockTreeEntry(name) {}

    CString GetTypeName() override { return "Mappe"; }
    CString GetPropertyValue(const CString& name) override
    {
        CString value;
        // The result says whether the name was known and the value comes back through the last
        // argument, so an empty value still counts as found.
        if (GetCommonPropertyValue(this, name, m_CurrentVersion, m_StoreVersion, value))
            return value;
        if (name == "Bezeichnung")
            return m_Name;
        if (name == "Kommentar")
            return m_Kommentar;
        return MockTreeEntry::GetPropertyValue(name);
    }
    int SetPropertyValue(const CString& name, const CString& value) override
    {
        if (SetCommonPropertyValue(this, name, value, m_CurrentVersion, m_StoreVersion))
            return 1;
        if (name == "Bezeichnung") {
            m_Name = value;
            return 1;
        }
        if (name == "Kommentar") {
            m_Kommentar = value;
            return 1;
        }
        // Tells the caller that nothing was set. DataNoteId ends here too: it can be read but not
        // written.
        return 0;
    }
    CString ReplacePlaceholders(const CString& text) override
    {
        // Only the names listed here are replaced, so [DataNoteId] stays in a text although the
        // property can be read.
        const CStringArray names{"Bezeichnung", "Kommentar", "CurrentVersion_Mappe", "StoreVersion_Mappe"};
        return ReplacePropertyPlaceholders(this, text, names);
    }

    CString m_Kommentar;
    int m_CurrentVersion = 3;
    int m_StoreVersion = 3;
};

TEST(TreeEntryProperties, VersionPropertiesAndDataNoteId)
{
    PropertyEntry entry("Akte");
    EXPECT_EQ(entry.GetPropertyValue("DataNoteId"), "-");
    // The part after the underscore is the type name returned by GetTypeName.
    EXPECT_EQ(entry.GetPropertyValue("CurrentVersion_Mappe"), "3");
    EXPECT_EQ(entry.SetPropertyValue("StoreVersion_Mappe", "1"), 1);
    EXPECT_EQ(entry.m_StoreVersion, 1);
    // Text that is no number counts as handled and stores 0, replacing the 1 set before.
    EXPECT_EQ(entry.SetPropertyValue("StoreVersion_Mappe", "x"), 1);
    EXPECT_EQ(entry.m_StoreVersion, 0);
    EXPECT_EQ(entry.SetPropertyValue("DataNoteId", "5"), 0);
    EXPECT_EQ(entry.SetPropertyValue("Unbekannt", "5"), 0);
    // Names are compared with case, so this one is unknown and the version keeps its value.
    EXPECT_EQ(entry.SetPropertyValue("storeversion_Mappe", "5"), 0);
    EXPECT_EQ(entry.m_StoreVersion, 0);

    auto* note = new CDataNote;
    note->SetNumber(17);
    entry.SetDataNote(note);
    EXPECT_EQ(entry.GetPropertyValue("DataNoteId"), "17");
}

TEST(TreeEntryProperties, PlainPlaceholdersTakeTheEntrysValues)
{
    PropertyEntry entry("Akte");
    // The placeholder inside the value must come out unchanged in the result; an inserted value is
    // not filled again.
    entry.m_Kommentar = "wichtig [Bezeichnung]";
    EXPECT_EQ(entry.ReplacePlaceholders("[Bezeichnung]: [Kommentar] [bezeichnung] [DataNoteId]"),
              "Akte: wichtig [Bezeichnung] [bezeichnung] [DataNoteId]");
}

struct RtfCase
{
    const char* text;
    int markUnknown;
    const char* expected;
};

TEST(TreeEntryProperties, RtfPlaceholdersAreFilledFromTheEntryUpwards)
{
    MockProject project;
    project.root->m_Properties["Firma"] = "Muster & Co";
    project.akten->m_Properties["Bezeichnung"] = "Akten";
    project.akten->m_Properties["Datum Key"] = "1.2.2026";
    project.akten->m_Properties["Bezeich nung"] = "getrennt";
    project.akten->m_Properties["Leer"] = "leerwert";
    project.brief->m_Properties["Zeilen"] = "eins\ntwo";
    project.root->m_Properties[QString::fromUtf8("Straße")] = "Hauptweg";

    // Brief lacks most of these names, so Bezeichnung comes from Akten and Firma from the root. An
    // @ behind a placeholder turns into a space, but vanishes with the value "leerwert", which
    // counts as empty. With markUnknown set an unknown placeholder stays; without it the
    // placeholder goes and both blanks around it remain. One that is not closed is left as it is.
    const RtfCase cases[] = {
        {"<<Bezeichnung>>@Ende", 0, "Akten Ende"},
        {"<<Leer>>@Ende", 0, "Ende"},
        {"<<Datum_Key>>", 0, "1.2.2026"},
        {"<<Bezeich\\b0 nung>>", 0, "getrennt"},
        {"<<Stra\\'dfe>>", 0, "Hauptweg"},
        {"<<Firma>> <<-Firma>>", 0, "Muster & Co Muster & Co"},
        {"a <<Unbekannt>> b", 1, "a <<Unbekannt>> b"},
        {"a <<-Unbekannt>> b", 1, "a <<-Unbekannt>> b"},
        {"a <<Unbekannt>> b", 0, "a  b"},
        {"<<Zeilen>>", 0, "eins\\par two"},
        {"<<Bezeichnung>> <<offen", 0, "Akten <<offen"},
    };
    for (const RtfCase& testCase : cases)
        EXPECT_EQ(FillRtfPlaceholders(project.brief, testCase.text, testCase.markUnknown).q(),
                  QString::fromUtf8(testCase.expected))
            << testCase.text;
}

TEST(TreeEntryProperties, RtfValueHoldingItsOwnPlaceholderIsInsertedOnceAndEscaped)
{
    MockProject project;
    // The value contains its own placeholder in both forms. Writing each angle bracket as an RTF
    // hex escape keeps a further search from finding it, so the filling ends. Braces and the
    // backslash are escaped because RTF would read them as markup. The @ inside the value stays.
    project.brief->m_Properties["Titel"] = "<<Titel>> {neu} \\ <<-Titel>>@";
    project.brief->m_Properties["Name"] = QString::fromUtf8("Müller €");
    EXPECT_EQ(
        FillRtfPlaceholders(project.brief, "[<<Titel>>] <<Name>>", 1).q(),
        QString("[\\'3c\\'3cTitel\\'3e\\'3e \\{neu\\} \\\\ \\'3c\\'3c-Titel\\'3e\\'3e@] M\\'fcller \\'80"));
}

TEST(TreeEntryProperties, RtfPlaceholderNameIsCleanedUp)
{
    EXPECT_EQ(RtfPlaceholderPropertyName("Datum_Key"), "Datum Key");
    EXPECT_EQ(RtfPlaceholderPropertyName("Bezeich\\b0 nung"), "Bezeich nung");
    // Two underscores become one space, and so does a control word together with the blanks behind
    // it.
    EXPECT_EQ(RtfPlaceholderPropertyName("A__B\\i  C").q(), QString("A B C"));
    EXPECT_EQ(RtfPlaceholderPropertyName("Gr\\'f6\\'dfe").q(), QString::fromUtf8("Größe"));
    // The letter has no place in the Windows-1252 code page, so it is written by its decimal code
    // point, 0x3A9 = 937, with a question mark for readers that don't know the escape.
    EXPECT_EQ(RtfEscapePropertyValue(QString::fromUtf8("Ω")), "\\u937?");
}

} // namespace
