// The column names that the forms of import fields, additional columns and supplements offer: the
// first line of the import file named by the definition above, and choosing a name in the five forms.

#include "tests/exchange/ExchangeViewHarness.h"
#include "tests/exchange/ImportTestTree.h"
#include "tests/support/TestEnvironment.h"

#include "exchange/CImport_Feld.h"
#include "exchange/CImport_aus_Textdatei.h"
#include "exchange/CNummernkreis.h"
#include "exchange/CSuchtext.h"
#include "exchange/CVorzeichen.h"
#include "exchange/CZusatzspalte.h"
#include "exchange/ImportColumnNames.h"
#include "exchange/ImportTextFile.h"
#include "tests/support/ParentOnlyLink.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The committed import file: UTF-16LE without a mark, its first line
// Nummer;"Name; Vorname";Ort
// then one record.
QString Fixture()
{
    // The path is rebuilt from the data folder on every call. The tests in this file only read the
    // fixture; whatever they write goes to the temporary root instead.
    return QDir(TestEnvironment::DataFolder()).filePath("import-column-names.txt");
}

// The file is opened without text translation, so the line ends reach the disk byte for byte as
// the cases spell them. Truncate replaces a file of the same name. The QFile is closed when the
// function returns, so the bytes are written out before the caller reads the path. If opening
// fails, the test is marked as failed but the path is still returned.
QString WriteFile(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(TestEnvironment::TemporaryRoot()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    file.write(bytes);
    return path;
}

// Turning the names into a list lets one comparison check their number, order and text together.
QStringList Names(const std::vector<CString>& names)
{
    QStringList list;
    for (const CString& name : names)
        list << name.q();
    return list;
}

QStringList Items(const QComboBox* list)
{
    QStringList items;
    for (int index = 0; index < list->count(); ++index)
        items << list->itemText(index);
    return items;
}

// The middle name contains the separator, so a split that ignored the quotes would give four names
// instead of three.
const QStringList kFixtureNames = {"Nummer", "Name; Vorname", "Ort"};
// The same line as one name, as expected when it is not split. The quotes stay, because they stand
// inside the text and not at its start.
const QString kFixtureLine = "Nummer;\"Name; Vorname\";Ort";

TEST(ColumnNames, TheFirstLineIsReadAsUtf16UnitsAndSplitAsAnImportRecord)
{
    // Each row gives the raw bytes, so the reading by units can be followed by hand. In the 8-bit
    // row 'N' (4E) and 'a' (61) become the unit 614E, and CR LF at the end becomes 0A0D. No unit
    // equals the separator or a line end, so the ten bytes give one name of five characters.
    const struct
    {
        const char* what;
        QByteArray bytes;
        // A value of 0 stands for no separator: the line "a;b" then comes back as the single name
        // "a;b".
        char separator;
        QStringList names;
    } cases[] = {
        {"a quoted field keeps its separator", Utf16("a;\"b;c\";d\r\n1;2;3\r\n"), ';', {"a", "b;c", "d"}},
        {"tab", Utf16("a\tb\r\n"), '\t', {"a", "b"}},
        {"comma", Utf16("a,b;c\r\n"), ',', {"a", "b;c"}},
        {"separator 0 leaves the line whole", Utf16("a;b\r\n"), 0, {"a;b"}},
        {"an empty field and duplicates are kept", Utf16("a;;a\r\n"), ';', {"a", "", "a"}},
        {"line feed alone", Utf16("a;b\nc;d\n"), ';', {"a", "b"}},
        {"a carriage return keeps the unit behind it", Utf16("a;b\rc;d\r\n"), ';', {"a", "bc"}},
        {"no line end", Utf16("a;b"), ';', {"a", "b"}},
        {"an open quote does not pull in the next line", Utf16("\"a;b\r\nc\";d\r\n"), ';', {"a;b"}},
        {"the leading mark is dropped", Utf16(QString(QChar(0xFEFF)) + "a;b\r\n"), ';', {"a", "b"}},
        {"an 8-bit line is read in pairs of bytes",
         QByteArray("Name;Ort\r\n"),
         ';',
         {QString(QChar(0x614E)) + QChar(0x656D) + QChar(0x4F3B) + QChar(0x7472) + QChar(0x0A0D)}},
        {"an odd last byte is dropped", Utf16("a;b") + QByteArray("x"), ';', {"a", "b"}},
        {"an empty first line", Utf16("\r\na;b\r\n"), ';', {}},
        {"an empty file", QByteArray(), ';', {}},
    };
    int number = 0;
    for (const auto& row : cases) {
        // The counter gives every row a file of its own, from spalten1.txt upwards, so no row
        // reads the bytes of another.
        const QString path = WriteFile(QString("spalten%1.txt").arg(++number), row.bytes);
        EXPECT_EQ(Names(ReadColumnNames(CString(path), row.separator)), row.names) << row.what;
    }
    EXPECT_EQ(Names(ReadColumnNames(CString(Fixture()), ';')), kFixtureNames);
    // The fixture holds no tab, so the whole line becomes one name.
    EXPECT_EQ(Names(ReadColumnNames(CString(Fixture()), '\t')), QStringList{kFixtureLine});
    // A path that cannot be read as a file gives an empty result, not an error. The same is
    // expected below for an empty path and for a folder.
    EXPECT_TRUE(
        ReadColumnNames(CString(QDir(TestEnvironment::TemporaryRoot()).filePath("fehlt.txt")), ';').empty());
    EXPECT_TRUE(ReadColumnNames(CString(), ';').empty());
    EXPECT_TRUE(ReadColumnNames(CString(TestEnvironment::TemporaryRoot()), ';').empty()) << "a folder";
}

TEST(ColumnNames, AFirstLineLongerThanTheImportTakesGivesNoNames)
{
    // The limit is inclusive and counts the units before the line end: a line of exactly
    // ImportTextMaxLength units is still accepted.
    const QString longest(ImportTextMaxLength, QChar('x'));
    const QString ended = WriteFile("laengste.txt", Utf16(longest + "\r\nb\r\n"));
    EXPECT_EQ(Names(ReadColumnNames(CString(ended), ';')), QStringList{longest});
    // With "y;z" added, the line is three units over the limit. It then gives no names at all, not
    // even a shortened first one.
    const QString unended = WriteFile("laenger.txt", Utf16(longest + "y;z"));
    EXPECT_TRUE(ReadColumnNames(CString(unended), ';').empty());
    // Eight times the longest line without a line end: read no further than the limit.
    const QString binary = WriteFile("binaer.bin", QByteArray(8 * 2 * ImportTextMaxLength, '\x01'));
    EXPECT_TRUE(ReadColumnNames(CString(binary), ';').empty());
}

TEST(ColumnNames, TheDefinitionAboveGivesTheFileAndTheSeparator)
{
    // The separator is stored as a word in the definition. The fixture contains neither tab, comma
    // nor colon, so only "Semikolon" splits it and the other three words must leave the line
    // whole.
    const struct
    {
        const char* separator;
        QStringList names;
    } cases[] = {
        {"Semikolon", kFixtureNames},
        {"Tabulator", {kFixtureLine}},
        {"Komma", {kFixtureLine}},
        {"Doppelpunkt", {kFixtureLine}},
    };
    for (const auto& row : cases) {
        // The definition is declared before the entries linked to it, so it is destroyed after
        // them.
        CImport_aus_Textdatei definition;
        definition.SetDateiname(CString(Fixture()));
        definition.SetTrennzeichen(row.separator);
        CImport_Feld field;
        LinkParentOnly(field, &definition);
        CNummernkreis supplement;
        LinkParentOnly(supplement, &field);
        // The definition is one step above the import field and two steps above the supplement;
        // both must arrive at the same file and separator.
        EXPECT_EQ(Names(ColumnNamesFor(&field)), row.names) << row.separator;
        EXPECT_EQ(Names(ColumnNamesFor(&supplement)), row.names) << row.separator;
    }
    CImport_Feld alone;
    EXPECT_TRUE(ColumnNamesFor(&alone).empty()) << "no definition above";
    CImport_aus_Textdatei unnamed;
    // The separator is set here, so the missing file name alone accounts for the empty result.
    unnamed.SetTrennzeichen("Semikolon");
    LinkParentOnly(alone, &unnamed);
    EXPECT_TRUE(ColumnNamesFor(&alone).empty()) << "a definition without a file";
    EXPECT_TRUE(ColumnNamesFor(nullptr).empty());
}

// A form with a list of column names: its entry, where the entry sits below the definition, and the
// ids of its list and of its column number.
struct ColumnForm
{
    const char* name;
    // Makes a new entry on each call, so that a test can use a form several times without carrying
    // over stored values.
    std::function<CTreeEntry*()> make;
    bool belowAField; // an additional column or a supplement; else an import field
    int list;
    int number;
};

// In every row the id of the column number is the id of the list plus 2. Ids repeat between forms:
// 5505 is the number in CZusatzspalte_Dialog but the list in CSuchtext_Dialog, so an id means
// something only together with its form.
const ColumnForm kForms[] = {
    {"CImport_Feld_Dialog", [] { return new Watched<CImport_Feld>("Spaltenname in Textdatei"); }, false, 5502,
     5504},
    {"CZusatzspalte_Dialog", [] { return new Watched<CZusatzspalte>("Spaltenname in Textdatei"); }, true,
     5503, 5505},
    {"CNummernkreis_Dialog", [] { return new Watched<CNummernkreis>("Spaltenname in Textdatei"); }, true,
     5503, 5505},
    {"CSuchtext_Dialog", [] { return new Watched<CSuchtext>("Spaltenname in Textdatei"); }, true, 5505, 5507},
    {"CVorzeichen_Dialog", [] { return new Watched<CVorzeichen>("Spaltenname in Textdatei"); }, true, 5511,
     5513},
};

// An import definition with the file and separator, and an import field below it.
struct DefinitionAbove
{
    // An empty file name is allowed and gives a definition that names no file.
    DefinitionAbove(const QString& fileName, const char* separator)
    {
        definition.SetDateiname(CString(fileName));
        definition.SetTrennzeichen(separator);
        LinkParentOnly(field, &definition);
    }
    void Hold(CTreeEntry* entry, bool belowAField)
    {
        // The cast gives both branches of the conditional a common pointer type; the two classes
        // would not convert to each other.
        LinkParentOnly(*entry, belowAField ? static_cast<CTreeEntry*>(&field) : &definition);
    }

    // Declared before the field, and so destroyed after it, because the field is linked to it.
    CImport_aus_Textdatei definition;
    CImport_Feld field;
};

// Plays the part of a user picking an item. QComboBox emits activated only for user actions, so
// setCurrentIndex alone would not send it and the signal is emitted by hand. The index is set
// first so that the handler finds the new item. Choosing the current item again still emits
// activated, which the repeated choice below relies on.
void Choose(QComboBox* list, int index)
{
    list->showPopup();
    list->setCurrentIndex(index);
    emit list->activated(index);
    list->hidePopup();
}

TEST(ColumnNames, EachFormOffersTheNamesAndShowsTheStoredNameWithNoneSelected)
{
    for (const ColumnForm& form : kForms) {
        DefinitionAbove above(Fixture(), "Semikolon");
        CTreeEntry* entry = form.make();
        // The link and the stored values are in place before the form opens, since the form is
        // checked right after opening.
        above.Hold(entry, form.belowAField);
        entry->SetPropertyValue("Spaltenname in Textdatei", "Kundennummer");
        // Column 7 lies beyond the three names of the fixture, so the number shown can only be the
        // stored one.
        entry->SetPropertyValue("Spalte in Textdatei", "7");
        OpenView open(entry);
        auto* list = open.Get<QComboBox>(form.list);
        ASSERT_NE(list, nullptr) << form.name;
        EXPECT_TRUE(list->isEditable()) << form.name;
        EXPECT_EQ(Items(list), kFixtureNames) << form.name;
        // No item may be selected in place of the unknown name; the name appears only as text in
        // the editable field.
        EXPECT_EQ(list->currentIndex(), -1) << form.name;
        EXPECT_EQ(list->currentText(), "Kundennummer") << form.name << ": the stored name is not in the file";
        EXPECT_EQ(Shown(open.Get(form.number)), "7") << form.name;
    }
}

TEST(ColumnNames, WithoutNamesTheListIsEmptyAndATypedNameAndNumberAreStored)
{
    const QString missing = QDir(TestEnvironment::TemporaryRoot()).filePath("nicht-da.txt");
    for (const ColumnForm& form : kForms) {
        for (const char* situation : {"no definition above", "a missing file", "no file named"}) {
            // Only "a missing file" passes a path. Without a definition above, the object is still
            // built but the entry is not linked to it. Wrapping the text in CString compares the
            // contents, where two plain char pointers would compare addresses.
            DefinitionAbove above(CString(situation) == "a missing file" ? missing : QString(), "Semikolon");
            CTreeEntry* entry = form.make();
            if (CString(situation) != "no definition above")
                above.Hold(entry, form.belowAField);
            OpenView open(entry);
            auto* list = open.Get<QComboBox>(form.list);
            EXPECT_EQ(list->count(), 0) << form.name << ", " << situation;
            // With no items to choose from, the name is taken as free text, and the number is
            // stored as typed.
            Enter(list, "Ort");
            Enter(open.Get(form.number), "3");
            open.view->StoreToEntry();
            EXPECT_EQ(entry->GetPropertyValue("Spaltenname in Textdatei"), "Ort")
                << form.name << ", " << situation;
            EXPECT_EQ(entry->GetPropertyValue("Spalte in Textdatei"), "3") << form.name << ", " << situation;
        }
    }
}

TEST(ColumnNames, ChoosingANameWritesItAtOnceAndTheColumnNumberFollowsWithTheStore)
{
    for (const ColumnForm& form : kForms) {
        // Declared before the view that uses it as parent, so it outlives the view.
        CommandRecorder parent;
        DefinitionAbove above(Fixture(), "Semikolon");
        CTreeEntry* entry = form.make();
        above.Hold(entry, form.belowAField);
        entry->SetPropertyValue("Spaltenname in Textdatei", "Nummer");
        entry->SetPropertyValue("Spalte in Textdatei", "1");
        OpenView open(entry, &parent);
        // Whatever setting up and opening the form has recorded is cleared, so the counts below
        // belong to the choice alone.
        parent.m_Commands.clear();
        // This is a reference to the recorder's own vector, so later notifications appear in it
        // without fetching it again.
        std::vector<CString>& copies = Observed(entry).m_CopyValues;
        copies.clear();
        auto* list = open.Get<QComboBox>(form.list);

        // Index 2 is "Ort"; column numbers start at 1, so the number field must show 3.
        Choose(list, 2);
        EXPECT_EQ(entry->GetPropertyValue("Spaltenname in Textdatei"), "Ort") << form.name;
        EXPECT_EQ(copies, std::vector<CString>{"Nummer"}) << form.name << ": the observers get the old copy";
        EXPECT_EQ(open.view->GetEntryChanged(), 1) << form.name;
        EXPECT_EQ(Shown(open.Get(form.number)), "3") << form.name;
        EXPECT_EQ(entry->GetPropertyValue("Spalte in Textdatei"), "1") << form.name << " before the store";
        // The command is counted only after pending events have run, so one that was posted rather
        // than sent is included.
        QApplication::processEvents();
        EXPECT_EQ(parent.Count(CDefinitionFormView::RecalculateCommand()), 1) << form.name;

        // The item shown once more writes nothing and leaves the number.
        Choose(list, 2);
        // The size is still 1 because the name already stored was chosen again.
        EXPECT_EQ(copies.size(), 1u) << form.name;

        open.view->StoreToEntry();
        EXPECT_EQ(entry->GetPropertyValue("Spalte in Textdatei"), "3") << form.name;
        EXPECT_EQ(entry->GetPropertyValue("Spaltenname in Textdatei"), "Ort") << form.name;

        // The first name is column 1.
        Choose(list, 0);
        EXPECT_EQ(entry->GetPropertyValue("Spaltenname in Textdatei"), "Nummer") << form.name;
        EXPECT_EQ(Shown(open.Get(form.number)), "1") << form.name;
        open.view->StoreToEntry();
        EXPECT_EQ(entry->GetPropertyValue("Spalte in Textdatei"), "1") << form.name;
    }
}

TEST(ColumnNames, ChoosingANameKeepsWhatIsTypedInTheOtherFields)
{
    DefinitionAbove above(Fixture(), "Semikolon");
    auto* field = new CImport_Feld;
    above.Hold(field, false);
    field->SetImportname("Kunde");
    OpenView open(field);
    // The text is typed but not stored, so the form and the entry now differ: "Lieferant" against
    // "Kunde".
    Enter(open.Get(5500), "Lieferant");
    Choose(open.Get<QComboBox>(5502), 1);
    EXPECT_EQ(Shown(open.Get(5500)), "Lieferant");
    // Choosing writes the column name alone. Storing the whole form here would already have
    // replaced "Kunde"; reloading it would have lost "Lieferant".
    EXPECT_EQ(field->GetImportname(), "Kunde");
    EXPECT_EQ(field->GetSpaltennameInTextdatei(), "Name; Vorname");
    open.view->StoreToEntry();
    EXPECT_EQ(field->GetImportname(), "Lieferant");
    // "Name; Vorname" is item 1 of the list and therefore column 2.
    EXPECT_EQ(field->GetSpalteInTextdatei(), 2);
}

} // namespace
