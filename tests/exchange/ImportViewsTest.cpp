// The forms of the import definitions and of the field supplements, driven offscreen through one table
// of their fields: load and store, the separator list written at once, the check boxes and radio pairs
// written through, dependent fields, EnableControls, the choosers, refused numbers, the stretched
// fields, the heading and the help topic.

#include "tests/exchange/ExchangeViewHarness.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include "exchange/CImport_Feld.h"
#include "exchange/CImport_aus_Textdatei.h"
#include "exchange/CNummernkreis.h"
#include "exchange/CSuchtext.h"
#include "exchange/CVorzeichen.h"
#include "exchange/CZusatzspalte.h"
#include "platform/CUserException.h"
#include "ui/CEditEx.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/HelpTopic.h"
#include "ui/WindowFunctions.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// One row for each form: the name the other tables refer to, a factory for a fresh entry, the help
// page and the heading. A null help page means that opening the form leaves the current topic
// alone. Most entries are wrapped in Watched, which lets a test see the writes to a property; a
// new form needs a row here before Fields() can name it.
const std::vector<ViewKind>& Views()
{
    static const std::vector<ViewKind> views = {
        {"CImport_aus_Textdatei_Dialog", [] { return new Watched<CImport_aus_Textdatei>("Trennzeichen"); },
         "FormCImport_aus_Textdatei.htm", "Import aus Textdatei"},
        {"CImport_Feld_Dialog", [] { return new Watched<CImport_Feld>; }, nullptr, "Import-Feld"},
        {"CZusatzspalte_Dialog", [] { return new Watched<CZusatzspalte>; }, "FormCZusatzspalte.htm",
         "Zusatzspalte"},
        {"CNummernkreis_Dialog", [] { return new Watched<CNummernkreis>; }, "FormCNummernkreis.htm",
         "Nummernkreis"},
        {"CSuchtext_Dialog", [] { return new Watched<CSuchtext>; }, "FormCSuchtext.htm", "Suchtext"},
        {"CVorzeichen_Dialog", [] { return new Watched<CVorzeichen>; }, "FormCVorzeichen.htm", "Vorzeichen"},
    };
    return views;
}

// Finds the row of a form by name; the name must match one in Views() letter for letter.
const ViewKind& View(const char* name)
{
    return FindViewKind(Views(), name);
}

using Type = FieldType;
using Access = FieldAccess;
using Field = ViewField;

// Each row gives form, control id, property, type, cue text key, how EnableControls locks the
// control, the id of the button that governs it, and the right margin. Ids repeat between forms,
// so a control is identified by form and id together. A governing id of 0 means the control
// depends on no button, a margin of 0 that its width is fixed. The loops below run over this
// table, so a new row is tested without further code.
const std::vector<Field>& Fields()
{
    static const std::vector<Field> fields = {
        {"CImport_aus_Textdatei_Dialog", 5511, "Dateiname", Type::Text, "CImport_aus_Textdatei_DATEINAME",
         Access::ReadOnly, 0, 24},
        {"CImport_aus_Textdatei_Dialog", 5510, "Trennzeichen", Type::List, "", Access::Enable, 0, 0},
        {"CImport_aus_Textdatei_Dialog", 5508, "Textdatei enthält eine Kopfzeile", Type::Check, "",
         Access::Enable, 0, 0},
        {"CImport_aus_Textdatei_Dialog", 5507, "immer beim Öffnen des Projektes importieren", Type::Check, "",
         Access::Enable, 0, 0},
        {"CImport_aus_Textdatei_Dialog", 5506, "Programm vor Import starten", Type::Check, "", Access::Enable,
         0, 16},
        {"CImport_aus_Textdatei_Dialog", 5505, "Programm", Type::Text, "CImport_aus_Textdatei_PROGRAMM",
         Access::ReadOnly, 5506, 24},
        {"CImport_aus_Textdatei_Dialog", 5502, "Warten nach Programmausführung", Type::Check, "",
         Access::Enable, 5506, 0},
        {"CImport_aus_Textdatei_Dialog", 5501, "Datei nach Import löschen", Type::Check, "", Access::Enable,
         0, 0},
        {"CImport_aus_Textdatei_Dialog", 5500, "Oben einfügen", Type::Check, "", Access::Enable, 0, 0},
        {"CImport_Feld_Dialog", 5500, "Importname", Type::Text, "CImport_Feld_IMPORTNAME", Access::ReadOnly,
         0, 0},
        {"CImport_Feld_Dialog", 5502, "Spaltenname in Textdatei", Type::List, "", Access::Enable, 0, 0},
        {"CImport_Feld_Dialog", 5504, "Spalte in Textdatei", Type::Whole, "CImport_Feld_SPALTE_IN_TEXTDATEI",
         Access::Enable, 0, 0},
        {"CZusatzspalte_Dialog", 5503, "Spaltenname in Textdatei", Type::List, "", Access::Enable, 0, 0},
        {"CZusatzspalte_Dialog", 5505, "Spalte in Textdatei", Type::Whole,
         "CZusatzspalte_SPALTE_IN_TEXTDATEI", Access::Enable, 0, 0},
        {"CZusatzspalte_Dialog", 5501, "Prefix", Type::Text, "CZusatzspalte_PREFIX", Access::ReadOnly, 0, 0},
        {"CNummernkreis_Dialog", 5516, "Bezeichnung", Type::Text, "CNummernkreis_BEZEICHNUNG",
         Access::ReadOnly, 0, 8},
        {"CNummernkreis_Dialog", 5503, "Spaltenname in Textdatei", Type::List, "", Access::Enable, 0, 0},
        {"CNummernkreis_Dialog", 5505, "Spalte in Textdatei", Type::Whole,
         "CNummernkreis_SPALTE_IN_TEXTDATEI", Access::Enable, 0, 0},
        {"CNummernkreis_Dialog", 5514, "min-Nummer", Type::Whole, "CNummernkreis_MIN_NUMMER", Access::Enable,
         0, 0},
        {"CNummernkreis_Dialog", 5512, "max-Nummer", Type::Whole, "CNummernkreis_MAX_NUMMER", Access::Enable,
         0, 0},
        {"CNummernkreis_Dialog", 5509, "Nummer übernehmen", Type::Radio, "", Access::Enable, 0, 0},
        {"CNummernkreis_Dialog", 5508, "Text übernehmen", Type::Radio, "", Access::Enable, 0, 0},
        {"CNummernkreis_Dialog", 5507, "Wert", Type::Text, "CNummernkreis_WERT", Access::ReadOnly, 5508, 56},
        {"CNummernkreis_Dialog", 5501, "Alternativtext", Type::Text, "CNummernkreis_ALTERNATIVTEXT",
         Access::ReadOnly, 0, 56},
        {"CSuchtext_Dialog", 5514, "Bezeichnung", Type::Text, "CSuchtext_BEZEICHNUNG", Access::ReadOnly, 0,
         8},
        {"CSuchtext_Dialog", 5505, "Spaltenname in Textdatei", Type::List, "", Access::Enable, 0, 0},
        {"CSuchtext_Dialog", 5507, "Spalte in Textdatei", Type::Whole, "CSuchtext_SPALTE_IN_TEXTDATEI",
         Access::Enable, 0, 0},
        {"CSuchtext_Dialog", 5501, "Suchtext_", Type::Text, "CSuchtext_SUCHTEXT_", Access::ReadOnly, 0, 0},
        {"CSuchtext_Dialog", 5511, "gesuchten Text übernehmen", Type::Radio, "", Access::Enable, 0, 0},
        {"CSuchtext_Dialog", 5510, "anderen Text übernehmen", Type::Radio, "", Access::Enable, 0, 0},
        {"CSuchtext_Dialog", 5509, "Wert", Type::Text, "CSuchtext_WERT", Access::ReadOnly, 5510, 56},
        {"CSuchtext_Dialog", 5503, "Alternativtext", Type::Text, "CSuchtext_ALTERNATIVTEXT", Access::ReadOnly,
         0, 56},
        {"CVorzeichen_Dialog", 5515, "Bezeichnung", Type::Text, "CVorzeichen_BEZEICHNUNG", Access::ReadOnly,
         0, 8},
        {"CVorzeichen_Dialog", 5511, "Spaltenname in Textdatei", Type::List, "", Access::Enable, 0, 0},
        {"CVorzeichen_Dialog", 5513, "Spalte in Textdatei", Type::Whole, "CVorzeichen_SPALTE_IN_TEXTDATEI",
         Access::Enable, 0, 0},
        {"CVorzeichen_Dialog", 5503, "fester Wert ", Type::Radio, "", Access::Enable, 0, 16},
        {"CVorzeichen_Dialog", 5500, "Betrag ", Type::Radio, "", Access::Enable, 0, 0},
        {"CVorzeichen_Dialog", 5502, "Groesserwert", Type::Text, "CVorzeichen_GROESSERWERT", Access::ReadOnly,
         5503, 24},
        {"CVorzeichen_Dialog", 5507, "fester Wert", Type::Radio, "", Access::Enable, 0, 16},
        {"CVorzeichen_Dialog", 5508, "Betrag", Type::Radio, "", Access::Enable, 0, 0},
        {"CVorzeichen_Dialog", 5506, "Kleinerwert", Type::Text, "CVorzeichen_KLEINERWERT", Access::ReadOnly,
         5507, 24},
    };
    return fields;
}

// The group boxes: disabled by EnableControls(false); the two of the sign supplement are stretched.
const struct
{
    const char* view;
    int id;
    // Distance in pixels between the box and the right edge of the form; 0 stands for a box that
    // does not stretch.
    int margin;
} kGroupBoxes[] = {
    {"CNummernkreis_Dialog", 5510, 0},
    {"CSuchtext_Dialog", 5512, 0},
    {"CVorzeichen_Dialog", 5504, 8},
    {"CVorzeichen_Dialog", 5509, 8},
};

// A pair of radio buttons: the fixed-text button, the other one, their flags and the field that the
// fixed-text button makes writable.
struct Pair
{
    const char* view;
    int fixedText;
    // The flags are property names and must keep their blanks: in the sign supplement "fester Wert
    // " and "fester Wert" belong to different pairs.
    const char* fixedFlag;
    int other;
    const char* otherFlag;
    int field;
};

const Pair kPairs[] = {
    {"CNummernkreis_Dialog", 5508, "Text übernehmen", 5509, "Nummer übernehmen", 5507},
    {"CSuchtext_Dialog", 5510, "anderen Text übernehmen", 5511, "gesuchten Text übernehmen", 5509},
    {"CVorzeichen_Dialog", 5503, "fester Wert ", 5500, "Betrag ", 5502},
    {"CVorzeichen_Dialog", 5507, "fester Wert", 5508, "Betrag", 5506},
};

// Finds the pair a field belongs to, whichever of its two buttons the field is, and gives null for
// everything else. The form has to match as well: 5508 is the fixed-text button in
// CNummernkreis_Dialog, the other button in CVorzeichen_Dialog, and a plain check box in
// CImport_aus_Textdatei_Dialog.
const Pair* PairOf(const Field& field)
{
    for (const Pair& pair : kPairs) {
        if (CString(pair.view) == field.view && (pair.fixedText == field.id || pair.other == field.id))
            return &pair;
    }
    return nullptr;
}

std::string Name(const Field& field)
{
    return FieldName(field);
}

// The control must be a CEditEx, because the result of the cast is used at once. Callers therefore
// ask only for text fields and test the other controls with isEnabled().
bool IsReadOnly(QWidget* control)
{
    return dynamic_cast<CEditEx*>(control)->IsReadOnly();
}

// The sample text looks like a path and contains a blank and brackets, so these characters must
// survive loading and storing too.
FieldSample SampleOf(Type type)
{
    return SampleOfType(type, "/daten/import [Nr].txt");
}

// Runs each field through the full circle: the property is set, the form shows it, the control is
// edited, and the store brings the edit back. The sample supplies the value for each step: first
// for the property, shown for the control, second for the edit and stored for the result.
TEST(ImportViews, EachFieldLoadsItsPropertyAndStoresTheEditBack)
{
    for (const Field& field : Fields()) {
        const FieldSample sample = SampleOf(field.type);
        CTreeEntry* entry = View(field.view).make();
        ASSERT_TRUE(entry->SetPropertyValue(field.property, sample.first)) << Name(field);
        const Pair* pair = PairOf(field);
        // The other button of the pair, or 0 if the field is no radio button. For 5508 in
        // CNummernkreis_Dialog it is 5509, and the other way round.
        const int partner = pair ? (pair->fixedText == field.id ? pair->other : pair->fixedText) : 0;
        // Clears the partner's flag before the form opens, so that the state of the pair depends
        // on the field under test alone.
        if (pair)
            entry->SetPropertyValue(partner == pair->other ? pair->otherFlag : pair->fixedFlag, "Nein");
        OpenView open(entry);
        ASSERT_NE(open.view, nullptr) << Name(field);
        QWidget* control = open.Get(field.id);
        ASSERT_NE(control, nullptr) << Name(field);
        EXPECT_EQ(Shown(control), sample.shown) << Name(field);
        // Only edits of this class have a cue text; for lists, check boxes and radio buttons the
        // table leaves the key empty.
        if (auto* edit = dynamic_cast<CNotifyChangeEdit*>(control)) {
            EXPECT_EQ(edit->GetCueText(), CString(field.key)) << Name(field);
        }

        // A radio button is cleared by checking the other button of its pair.
        Enter(partner ? open.Get(partner) : control, partner ? "1" : sample.second);
        open.view->StoreToEntry();
        EXPECT_EQ(entry->GetPropertyValue(field.property), sample.stored) << Name(field);
        // The store must mark the entry as changed, since the form relies on this mark to report
        // an edit.
        EXPECT_EQ(open.view->GetEntryChanged(), 1) << Name(field);
    }
}

// Loading and storing must be exact opposites. If a control normalised its value, merely opening
// and leaving a form would alter the entry, and this comparison would show it.
TEST(ImportViews, AnUneditedStoreChangesNothingAndMarksNothing)
{
    for (const ViewKind& kind : Views()) {
        CTreeEntry* entry = kind.make();
        // The results are not checked, because the field table does not list both properties for
        // every form.
        entry->SetPropertyValue("Bezeichnung", "Kopf");
        entry->SetPropertyValue("Spaltenname in Textdatei", "Ort");
        // The copy is taken before the form opens, so a change made by loading would be noticed as
        // well as one made by the store.
        std::unique_ptr<CTreeEntry> before(entry->CloneForCopy());
        OpenView open(entry);
        open.view->StoreToEntry();
        EXPECT_TRUE(entry->IsSameOwnContent(before.get())) << kind.name;
        EXPECT_EQ(open.view->GetEntryChanged(), 0) << kind.name;
    }
}

// Moves the selection with a key press, as a user would. Setting the index in code would not do,
// since QComboBox emits its activated signal only for user interaction. The list needs the focus
// first.
void SelectNext(QComboBox* list)
{
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
}

TEST(ImportViews, TheSeparatorListWritesANewItemAtOnceAndTypedTextWithTheStore)
{
    CommandRecorder parent;
    auto* definition = new Watched<CImport_aus_Textdatei>("Trennzeichen");
    definition->SetTrennzeichen("Semikolon");
    OpenView open(definition, &parent);
    // Opening already sends commands to the owner. They are cleared here so that the count below
    // covers the selection alone.
    parent.m_Commands.clear();
    definition->m_CopyValues.clear();
    auto* list = open.Get<QComboBox>(5510);
    QStringList items;
    for (int index = 0; index < list->count(); ++index)
        items << list->itemText(index);
    EXPECT_EQ(items, (QStringList{"Semikolon", "Tabulator", "Komma"}));
    // The text shows "Semikolon" but no item is selected, so the first key press lands on item 0
    // and the second on "Tabulator".
    EXPECT_EQ(list->currentIndex(), -1);

    SelectNext(list); // "Semikolon", which the list already shows
    // Choosing the value that is already stored must neither write nor mark the entry.
    EXPECT_TRUE(definition->m_CopyValues.empty());
    EXPECT_EQ(open.view->GetEntryChanged(), 0);
    SelectNext(list);
    EXPECT_EQ(definition->GetTrennzeichen(), "Tabulator");
    // The recorded value is the one from before the change. A single element proves that the
    // selection wrote once.
    EXPECT_EQ(definition->m_CopyValues, std::vector<CString>{"Semikolon"});
    EXPECT_EQ(open.view->GetEntryChanged(), 1);
    QApplication::processEvents();
    EXPECT_EQ(parent.Count(CDefinitionFormView::RecalculateCommand()), 1);

    list->lineEdit()->selectAll();
    QTest::keyClicks(list->lineEdit(), "Pipe");
    // This click writes its own flag at once. It must not take the half-typed separator along,
    // which stays on the screen until the store.
    open.Get<QAbstractButton>(5508)->click();
    EXPECT_EQ(definition->GetTrennzeichen(), "Tabulator") << "typed text waits for the store";
    open.view->StoreToEntry();
    EXPECT_EQ(definition->GetTrennzeichen(), "Pipe");
}

// Checks the immediate write from three sides: the flag itself, the single write seen by the
// watched entry, and a comparison showing that no other property moved.
TEST(ImportViews, ACheckBoxOrRadioButtonClickWritesOnlyItsOwnFlagAtOnce)
{
    for (const Field& field : Fields()) {
        if (field.type != Type::Check && field.type != Type::Radio)
            continue;
        CTreeEntry* entry = View(field.view).make();
        // The wait check box is enabled only while the program is to be started.
        entry->SetPropertyValue("Programm vor Import starten", "Ja");
        // Must come after the line above: for the check box "Programm vor Import starten" itself,
        // that line has just set "Ja", and the click has to start from "Nein".
        entry->SetPropertyValue(field.property, "Nein");
        OpenView open(entry);
        // Tells the watched entry which property to record. The values gathered up to now are
        // dropped, so that only the click counts.
        Observed(entry).m_Property = field.property;
        Observed(entry).m_CopyValues.clear();
        std::unique_ptr<CTreeEntry> before(entry->CloneForCopy());

        open.Get<QAbstractButton>(field.id)->click();
        EXPECT_EQ(entry->GetPropertyValue(field.property), "Ja") << Name(field);
        EXPECT_EQ(Observed(entry).m_CopyValues, std::vector<CString>{"Nein"}) << Name(field);
        EXPECT_EQ(open.view->GetEntryChanged(), 1) << Name(field);
        // Making the same change on the earlier copy turns it into the expected result; any
        // further difference is a write that should not have happened.
        before->SetPropertyValue(field.property, "Ja");
        EXPECT_TRUE(entry->IsSameOwnContent(before.get())) << Name(field) << ": nothing else is written";
        QApplication::processEvents();
        // The second round delivers what handlers queued during the first one.
        QApplication::processEvents();
        EXPECT_GE(open.owner.Count(CDefinitionFormView::ChangedCommand()), 1) << Name(field);
    }
}

// A click writes the flag of the clicked button, while the flag of its partner waits for the
// store. In between, the entry holds "Ja" for both, although the screen already shows one button
// checked and the other clear. Code that reads the entry before the store must expect this state.
TEST(ImportViews, TheOtherRadioButtonOfAPairFollowsWithTheStore)
{
    for (const Pair& pair : kPairs) {
        CTreeEntry* entry = View(pair.view).make();
        entry->SetPropertyValue(pair.fixedFlag, "Nein");
        entry->SetPropertyValue(pair.otherFlag, "Ja");
        OpenView open(entry);
        QWidget* field = open.Get(pair.field);
        // With the fixed-text flag clear, the text field has to be protected from the moment the
        // form opens.
        EXPECT_TRUE(IsReadOnly(field)) << pair.fixedFlag;

        open.Get<QAbstractButton>(pair.fixedText)->click();
        EXPECT_FALSE(IsReadOnly(field)) << pair.fixedFlag;
        EXPECT_EQ(Shown(open.Get(pair.other)), "0") << pair.fixedFlag;
        EXPECT_EQ(entry->GetPropertyValue(pair.fixedFlag), "Ja") << pair.fixedFlag;
        EXPECT_EQ(entry->GetPropertyValue(pair.otherFlag), "Ja") << pair.fixedFlag << " before the store";
        open.view->StoreToEntry();
        EXPECT_EQ(entry->GetPropertyValue(pair.otherFlag), "Nein") << pair.fixedFlag;

        // The way back follows the same order: the field is protected at once, and the fixed-text
        // flag falls to "Nein" only with the store.
        open.Get<QAbstractButton>(pair.other)->click();
        EXPECT_TRUE(IsReadOnly(field)) << pair.fixedFlag;
        EXPECT_EQ(entry->GetPropertyValue(pair.otherFlag), "Ja") << pair.fixedFlag;
        EXPECT_EQ(entry->GetPropertyValue(pair.fixedFlag), "Ja") << pair.fixedFlag << " before the store";
        open.view->StoreToEntry();
        EXPECT_EQ(entry->GetPropertyValue(pair.fixedFlag), "Nein") << pair.fixedFlag;
    }
}

// The sign supplement holds two pairs, 5503 with 5500 and 5507 with 5508, whose property names
// differ only by the trailing blank. If all four buttons formed one group, or the names were
// trimmed, a click in one pair would change the other.
TEST(ImportViews, ThePairsOfTheSignSupplementAreIndependent)
{
    auto* sign = new CVorzeichen;
    sign->SetPropertyValue("fester Wert ", "Ja");
    sign->SetPropertyValue("Betrag ", "Nein");
    OpenView open(sign);
    EXPECT_FALSE(IsReadOnly(open.Get(5502))) << "Groesserwert follows \"fester Wert \"";
    EXPECT_TRUE(IsReadOnly(open.Get(5506))) << "Kleinerwert follows \"fester Wert\"";
    // Checking 5507 must clear 5508 but leave 5503 checked, so both text fields are writable
    // afterwards.
    open.Get<QAbstractButton>(5507)->click();
    EXPECT_EQ(Shown(open.Get(5503)), "1");
    EXPECT_EQ(Shown(open.Get(5508)), "0");
    EXPECT_FALSE(IsReadOnly(open.Get(5502)));
    EXPECT_FALSE(IsReadOnly(open.Get(5506)));
    // Checking 5500 clears 5503 and protects 5502; the second pair with its field 5506 stays as it
    // was.
    open.Get<QAbstractButton>(5500)->click();
    EXPECT_EQ(Shown(open.Get(5507)), "1");
    EXPECT_TRUE(IsReadOnly(open.Get(5502)));
    EXPECT_FALSE(IsReadOnly(open.Get(5506)));
}

// The form must not repair such an entry by choosing a default button: neither button is shown as
// checked, and an unedited store leaves the entry unmarked.
TEST(ImportViews, APairStoredWithBothFlagsClearShowsNeitherButton)
{
    auto* range = new CNummernkreis;
    range->SetPropertyValue("Nummer übernehmen", "Nein");
    range->SetPropertyValue("Text übernehmen", "Nein");
    OpenView open(range);
    EXPECT_EQ(Shown(open.Get(5509)), "0");
    EXPECT_EQ(Shown(open.Get(5508)), "0");
    open.view->StoreToEntry();
    EXPECT_EQ(open.view->GetEntryChanged(), 0);
    // Loaded again after a click: the screen shows the pair as the user left it.
    open.Get<QAbstractButton>(5508)->click();
    // The click has already written "Ja" for 5508 while the other flag is still "Nein", so reading
    // the entry back gives the same picture without a store.
    open.view->ExchangeData(false);
    EXPECT_EQ(Shown(open.Get(5508)), "1");
    EXPECT_EQ(Shown(open.Get(5509)), "0");
}

// Goes through the governed fields with the button stored as clear and as checked. Each time the
// control must follow on opening, after EnableControls in both directions, and after a click that
// reverses the button.
TEST(ImportViews, DependentControlsFollowTheirButtonOnOpeningOnClicksAndUnderEnableControls)
{
    for (const Field& field : Fields()) {
        if (!field.governedBy)
            continue;
        const Field* box = nullptr;
        // Looks up the governing button by form and id. The assertion below catches a row whose
        // governing id is missing from the table.
        for (const Field& other : Fields()) {
            if (CString(other.view) == field.view && other.id == field.governedBy)
                box = &other;
        }
        ASSERT_NE(box, nullptr) << Name(field);
        const Pair* pair = PairOf(*box);
        // Says whether the control is usable. A text field counts as usable when it is writable,
        // any other control when it is enabled; the program path 5505 and the wait check box 5502
        // show both kinds under the same button.
        const auto follows = [&](OpenView& open) {
            QWidget* control = open.Get(field.id);
            return field.type == Type::Text ? !IsReadOnly(control) : control->isEnabled();
        };
        for (const char* stored : {"Nein", "Ja"}) {
            CTreeEntry* entry = View(field.view).make();
            entry->SetPropertyValue(box->property, stored);
            // Keeps the pair consistent: in this table a governing radio button is the fixed-text
            // one, so the other flag takes the opposite value.
            if (pair)
                entry->SetPropertyValue(pair->otherFlag, CString(stored) == "Ja" ? "Nein" : "Ja");
            entry->SetPropertyValue(field.property, "bleibt");
            OpenView open(entry);
            const bool checked = CString(stored) == "Ja";
            EXPECT_EQ(follows(open), checked) << Name(field) << " opened with " << stored;
            open.view->EnableControls(false);
            EXPECT_FALSE(follows(open)) << Name(field) << " " << stored;
            // Enabling the form must not open a field whose button is clear; with "Nein" stored,
            // the control stays locked here.
            open.view->EnableControls(true);
            EXPECT_EQ(follows(open), checked) << Name(field) << " " << stored;
            // A checked radio button does not clear when clicked again, so the other button of its
            // pair is clicked instead. A check box simply toggles. Either way the control must end
            // in the opposite state.
            open.Get<QAbstractButton>(pair ? (checked ? pair->other : pair->fixedText) : box->id)->click();
            EXPECT_EQ(follows(open), !checked) << Name(field) << " after the click";
            if (field.type == Type::Text) {
                // Whether the click locked or opened the field, its text must survive the store;
                // locking does not empty it.
                open.view->StoreToEntry();
                EXPECT_EQ(entry->GetPropertyValue(field.property), "bleibt") << Name(field);
            }
        }
    }
    // The program button follows the check box as well.
    for (const char* stored : {"Nein", "Ja"}) {
        auto* definition = new CImport_aus_Textdatei;
        definition->SetPropertyValue("Programm vor Import starten", stored);
        OpenView open(definition);
        EXPECT_EQ(open.Get(5503)->isEnabled(), CString(stored) == "Ja") << stored;
        open.Get<QAbstractButton>(5506)->click();
        EXPECT_EQ(open.Get(5503)->isEnabled(), CString(stored) != "Ja") << stored;
    }
}

// Governed fields are left out, because their state also depends on their button. The rest must
// follow the argument directly: text fields become read-only but stay enabled, while lists,
// numbers and buttons are disabled.
TEST(ImportViews, EnableControlsProtectsTextsAndDisablesTheRest)
{
    for (const Field& field : Fields()) {
        if (field.governedBy)
            continue;
        OpenView open(View(field.view).make());
        QWidget* control = open.Get(field.id);
        // Locks first and then unlocks, so the second pass proves that the lock can be undone.
        for (bool enable : {false, true}) {
            open.view->EnableControls(enable);
            if (field.access == Access::ReadOnly) {
                EXPECT_EQ(IsReadOnly(control), !enable) << Name(field);
                EXPECT_TRUE(control->isEnabled()) << Name(field);
            } else {
                EXPECT_EQ(control->isEnabled(), enable) << Name(field);
            }
        }
    }
    for (const auto& box : kGroupBoxes) {
        OpenView open(View(box.view).make());
        open.view->EnableControls(false);
        EXPECT_FALSE(open.Get(box.id)->isEnabled()) << box.view << " " << box.id;
        open.view->EnableControls(true);
        EXPECT_TRUE(open.Get(box.id)->isEnabled()) << box.view << " " << box.id;
    }
    OpenView definition(new CImport_aus_Textdatei);
    definition.view->EnableControls(false);
    EXPECT_FALSE(definition.Get(5512)->isEnabled()) << "the file chooser";
}

TEST(ImportViews, TheChoosersFillTheirFieldAndCancelChangesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        // The program has to exist to be chosen, so an empty file is created; the block closes it
        // before the dialog opens. The text file "neu.txt" is left absent on purpose, as its
        // chooser must accept a new name.
        QFile program(dir.filePath("vorbereiten"));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    }
    const struct
    {
        int button;
        int field;
        const char* property;
        const char* filter;
        const char* chosen;
    } choosers[] = {
        {5512, 5511, "Dateiname", "Textdatei (*.txt)", "neu.txt"},
        {5503, 5505, "Programm", "Programmauswahl (*)", "vorbereiten"},
    };
    for (const auto& chooser : choosers) {
        auto* definition = new CImport_aus_Textdatei;
        // The program button is enabled only while this flag is set; without it the click on 5503
        // would do nothing.
        definition->SetProgrammVorImportStarten(1);
        definition->SetPropertyValue(chooser.property, "alt");
        OpenView open(definition);
        auto* button = open.Get<QAbstractButton>(chooser.button);
        ASSERT_NE(button, nullptr) << chooser.property;
        EXPECT_TRUE(button->text().isEmpty()) << chooser.property;

        QStringList filters;
        // The handler must be in place before the click, because the click is what opens the
        // dialog.
        WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            filters = dialog.nameFilters();
            dialog.reject();
        });
        button->click();
        EXPECT_EQ(filters, QStringList{chooser.filter}) << chooser.property;
        EXPECT_EQ(GetWindowTextOf(open.Get(chooser.field)), "alt") << chooser.property << " after Cancel";
        EXPECT_EQ(open.view->GetEntryChanged(), 0) << chooser.property;

        const QString path = dir.filePath(chooser.chosen);
        WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            dialog.selectFile(path);
            // QFileDialog declares accept() as protected, QDialog as public. The cast makes the
            // call possible, and being virtual it still runs the version of the file dialog.
            static_cast<QDialog&>(dialog).accept();
        });
        button->click();
        EXPECT_EQ(GetWindowTextOf(open.Get(chooser.field)), CString(path)) << chooser.property;
        // Choosing fills only the control; the entry keeps "alt" until the store.
        EXPECT_EQ(definition->GetPropertyValue(chooser.property), "alt") << chooser.property;
        open.view->StoreToEntry();
        EXPECT_EQ(definition->GetPropertyValue(chooser.property), CString(path)) << chooser.property;
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("neu.txt"))) << "choosing creates no file";
}

// A store is all or nothing: one number that cannot be read stops it, shows a single message,
// throws, and keeps the valid edits of the other fields out of the entry as well.
TEST(ImportViews, LettersInANumberFieldThrowAndLeaveTheEntryAsItWas)
{
    for (const Field& field : Fields()) {
        if (field.type != Type::Whole)
            continue;
        ScriptedMessageBoxes boxes;
        CTreeEntry* entry = View(field.view).make();
        entry->SetPropertyValue(field.property, "4");
        std::unique_ptr<CTreeEntry> before(entry->CloneForCopy());
        OpenView open(entry);
        // Edits before and after the refused field do not arrive either.
        for (const Field& other : Fields()) {
            // Edits every text field of the same form, so a store that wrote field by field would
            // leave "geändert" in the entry.
            if (CString(other.view) == field.view && other.type == Type::Text)
                Enter(open.Get(other.id), "geändert");
        }
        Enter(open.Get(field.id), "drei");
        EXPECT_THROW(open.view->StoreToEntry(), CUserException) << Name(field);
        EXPECT_TRUE(entry->IsSameOwnContent(before.get())) << Name(field);
        EXPECT_EQ(boxes.Count(), 1) << Name(field);
    }
}

TEST(ImportViews, StretchedControlsEndTheirMarginBeforeTheRightEdge)
{
    struct Stretch
    {
        const char* view;
        int id;
        int margin;
    };
    std::vector<Stretch> controls;
    for (const Field& field : Fields())
        controls.push_back({field.view, field.id, field.margin});
    for (const auto& box : kGroupBoxes)
        controls.push_back({box.view, box.id, box.margin});
    // Each control is measured in two forms, 900 and 520 pixels wide. With a margin of 24 its
    // right edge must be at 876 and at 496. With a margin of 0 only the two results are compared,
    // since a control of fixed width ends at the same place in both.
    for (const Stretch& control : controls) {
        int rights[2] = {};
        const int widths[2] = {900, 520};
        for (int index = 0; index < 2; ++index) {
            OpenView open(View(control.view).make(), nullptr, QSize(widths[index], 500));
            QWidget* widget = open.Get(control.id);
            rights[index] = widget->x() + widget->width();
            if (control.margin) {
                EXPECT_EQ(rights[index], widths[index] - control.margin)
                    << control.view << " " << control.id << " " << widths[index];
            }
        }
        if (!control.margin) {
            EXPECT_EQ(rights[0], rights[1]) << control.view << " " << control.id << " keeps its width";
        }
    }
}

TEST(ImportViews, HeadingAndHelpTopic)
{
    for (const ViewKind& kind : Views()) {
        // Sets a known topic first. Forms with a help page must replace it; CImport_Feld_Dialog
        // has none, so the old topic must still be there after opening.
        SetHelpTopic("FormCVorher.htm");
        OpenView open(kind.make());
        EXPECT_EQ(open.view->GetHeadingText(), CString(kind.heading)) << kind.name;
        if (kind.helpPage)
            EXPECT_TRUE(GetHelpTopic().q().endsWith(kind.helpPage)) << kind.name;
        else
            EXPECT_TRUE(GetHelpTopic().q().endsWith("FormCVorher.htm")) << kind.name << " keeps the topic";
    }
}

// Opening a form sends the recalculate command to the owner once for each handler that runs, but
// must not mark the entry. In the three forms with radio buttons the number equals that of the
// buttons: 2, 2 and 4. A new button with a handler changes the number in this table.
TEST(ImportViews, OpeningRunsTheHandlersOfTheButtonsAndTellsTheOwner)
{
    const struct
    {
        const char* view;
        int handlers;
    } views[] = {
        {"CImport_aus_Textdatei_Dialog", 5}, {"CImport_Feld_Dialog", 0}, {"CZusatzspalte_Dialog", 0},
        {"CNummernkreis_Dialog", 2},         {"CSuchtext_Dialog", 2},    {"CVorzeichen_Dialog", 4},
    };
    for (const auto& row : views) {
        CommandRecorder parent;
        OpenView open(View(row.view).make(), &parent);
        // The commands are counted after the event loop has run, so that queued ones are included.
        QApplication::processEvents();
        EXPECT_EQ(parent.Count(CDefinitionFormView::RecalculateCommand()), row.handlers) << row.view;
        EXPECT_EQ(open.view->GetEntryChanged(), 0) << row.view;
    }
}

TEST(ImportViews, WithoutAnEntryOfItsClassTheButtonsWriteNothing)
{
    // Declared before the form, so it is destroyed after it and the form does not outlive the
    // entry it points to.
    CSuchtext other;
    other.SetAnderenTextUebernehmen(0);
    OpenView open(new CNummernkreis);
    // The form for CNummernkreis now holds a CSuchtext. The click and the store must both notice
    // the wrong class and leave its flag at 0 and the entry unmarked.
    open.view->SetEntry(&other);
    open.Get<QAbstractButton>(5508)->click();
    open.view->StoreToEntry();
    EXPECT_EQ(other.GetAnderenTextUebernehmen(), 0);
    EXPECT_EQ(open.view->GetEntryChanged(), 0);
}

} // namespace
