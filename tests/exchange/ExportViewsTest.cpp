// The four form views of an export definition, driven offscreen through one table of their fields:
// load and store, the separator and relation lists that write a chosen item at once, the controls
// that follow their check box, the hidden extra options, the file and program choosers, refused
// numbers, the stretched fields, the heading and the help topic.

#include "exchange/CBedingung.h"
#include "exchange/CExchangeFormView.h"
#include "exchange/CExport.h"
#include "exchange/CExport_Feld.h"
#include "exchange/CExport_Textaustausch.h"
#include "exchange/CGetExportExtraoption.h"
#include "platform/CUserException.h"
#include "platform/RegisteredMessage.h"
#include "tests/exchange/ExchangeViewHarness.h"
#include "tests/support/ParentOnlyLink.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tree/CToTop.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/CNumEdit.h"
#include "ui/HelpTopic.h"
#include "ui/WindowFunctions.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// The factories make watched entries, whose m_CopyValues later tests read to see whether a write
// took place and what the named property held at that moment. A null help page marks the view that
// leaves the help topic alone.
const std::vector<ViewKind>& Views()
{
    static const std::vector<ViewKind> views = {
        {"CExport_Dialog", [] { return new Watched<CExport>("Trennzeichen"); }, "FormCExport.htm", "Export"},
        {"CExport_Feld_Dialog", [] { return new Watched<CExport_Feld>("exportieren"); }, nullptr,
         "Export-Feld"},
        {"CBedingung_Dialog", [] { return new Watched<CBedingung>("Beziehung"); }, "FormCBedingung.htm",
         "Bedingung"},
        {"CExport_Textaustausch_Dialog", [] { return new Watched<CExport_Textaustausch>("suchen_nach"); },
         "FormCExport_Textaustausch.htm", "Export Textaustausch"},
    };
    return views;
}

const ViewKind& View(const char* name)
{
    return FindViewKind(Views(), name);
}

using Type = FieldType;
using Access = FieldAccess;
using Field = ViewField;

// One row per control that holds a property. Ids repeat between the views (5501 occurs in all
// four), so an id means something only together with its view. The last two numbers are the
// governing check box, 0 for none, and the distance kept from the right edge, 0 for a control of
// fixed width. The key is the cue text expected in an empty edit.
const std::vector<Field>& Fields()
{
    static const std::vector<Field> fields = {
        {"CExport_Dialog", 5514, "Dateiname", Type::Text, "CExport_DATEINAME", Access::ReadOnly, 0, 8},
        {"CExport_Dialog", 5513, "Trennzeichen", Type::List, "", Access::Enable, 0, 0},
        {"CExport_Dialog", 5511, "Kopfzeile erstellen", Type::Check, "", Access::Enable, 0, 0},
        {"CExport_Dialog", 5510, "bei jedem Speichern des Projektes exportieren", Type::Check, "",
         Access::Enable, 0, 0},
        {"CExport_Dialog", 5503, "Textfelder mit Anführungsstrichen", Type::Check, "", Access::Enable, 0, 0},
        {"CExport_Dialog", 5509, "Programm nach Export starten", Type::Check, "", Access::Enable, 0, 8},
        {"CExport_Dialog", 5508, "Programm", Type::Text, "CExport_PROGRAMM", Access::ReadOnly, 5509, 16},
        {"CExport_Dialog", 5504, "Warten nach Programmausführung", Type::Check, "", Access::Enable, 5509, 0},
        {"CExport_Dialog", 5500, "Extra1", Type::Check, "", Access::Enable, 0, 0},
        {"CExport_Dialog", 5502, "Extra2", Type::Check, "", Access::Enable, 0, 0},
        {"CExport_Dialog", 5501, "Extra3", Type::Check, "", Access::Enable, 0, 0},
        {"CExport_Feld_Dialog", 5509, "Feldname", Type::Text, "CExport_Feld_FELDNAME", Access::ReadOnly, 0,
         0},
        {"CExport_Feld_Dialog", 5508, "Exportname", Type::Text, "CExport_Feld_EXPORTNAME", Access::ReadOnly,
         0, 0},
        {"CExport_Feld_Dialog", 5506, "exportieren", Type::Check, "", Access::Enable, 0, 0},
        {"CExport_Feld_Dialog", 5505, "Zeichenanzahl begrenzen", Type::Check, "", Access::Enable, 0, 0},
        {"CExport_Feld_Dialog", 5504, "Anzahl Zeichen", Type::Whole, "CExport_Feld_ANZAHL_ZEICHEN",
         Access::Enable, 5505, 0},
        {"CExport_Feld_Dialog", 5502, "Exportinhalt vorgeben", Type::Check, "", Access::Enable, 0, 0},
        {"CExport_Feld_Dialog", 5501, "Exporttext", Type::Text, "CExport_Feld_EXPORTTEXT", Access::ReadOnly,
         5502, 16},
        {"CBedingung_Dialog", 5501, "Beziehung", Type::List, "", Access::Enable, 0, 0},
        {"CBedingung_Dialog", 5500, "Wert", Type::Text, "CBedingung_WERT", Access::ReadOnly, 0, 0},
        {"CExport_Textaustausch_Dialog", 5503, "suchen_nach", Type::Text, "CExport_Textaustausch_SUCHEN_NACH",
         Access::ReadOnly, 0, 8},
        {"CExport_Textaustausch_Dialog", 5501, "ersetzen_mit", Type::Text,
         "CExport_Textaustausch_ERSETZEN_MIT", Access::ReadOnly, 0, 8},
    };
    return fields;
}

// A control of a view that picks a path, the field it fills and the filter it offers.
struct Chooser
{
    int button;
    int field;
    const char* property;
    const char* filter;
    bool existing; // the chosen file exists (a program); a text file may be new
};

// The buttons have no row in Fields() because they hold no property; the second number is the text
// field that takes the chosen path.
const Chooser kChoosers[] = {
    {5506, 5514, "Dateiname", "Textdatei (*.txt)", false},
    {5505, 5508, "Programm", "Programmauswahl (*)", true},
};

// The check boxes and the controls that follow them: enabled, or writable for a text field.
struct Dependent
{
    const char* view;
    const char* flag;
    int box;
    int control;
};

// Box 5509 governs three controls, among them the program chooser 5505. In the field view the
// number 5505 is a check box itself, so the view name belongs to the key.
const Dependent kDependents[] = {
    {"CExport_Dialog", "Programm nach Export starten", 5509, 5505},
    {"CExport_Dialog", "Programm nach Export starten", 5509, 5508},
    {"CExport_Dialog", "Programm nach Export starten", 5509, 5504},
    {"CExport_Feld_Dialog", "Zeichenanzahl begrenzen", 5505, 5504},
    {"CExport_Feld_Dialog", "Exportinhalt vorgeben", 5502, 5501},
};

std::string Name(const Field& field)
{
    return FieldName(field);
}

FieldSample SampleOf(Type type)
{
    // The sample text is a path with backslashes, a blank and brackets, so text altered on its way
    // through a control would show.
    return SampleOfType(type, "C:\\Daten\\Liste [Nr].txt");
}

TEST(ExportViews, EachFieldLoadsItsPropertyAndStoresTheEditBack)
{
    for (const Field& field : Fields()) {
        const FieldSample sample = SampleOf(field.type);
        CTreeEntry* entry = View(field.view).make();
        // A property name the entry does not accept stops the test here, before the view could
        // hide the mistake behind an empty control.
        ASSERT_TRUE(entry->SetPropertyValue(field.property, sample.first)) << Name(field);
        OpenView open(entry);
        ASSERT_NE(open.view, nullptr) << Name(field);
        QWidget* control = open.Get(field.id);
        ASSERT_NE(control, nullptr) << Name(field);
        EXPECT_EQ(Shown(control), sample.shown) << Name(field);
        // Lists and check boxes carry no cue text, so the cast lets only the edits through.
        if (auto* edit = dynamic_cast<CNotifyChangeEdit*>(control)) {
            EXPECT_EQ(edit->GetCueText(), CString(field.key)) << Name(field);
        }

        Enter(control, sample.second);
        open.view->StoreToEntry();
        // The stored form is kept apart from the typed one in the sample, since the two need not
        // be the same text.
        EXPECT_EQ(entry->GetPropertyValue(field.property), sample.stored) << Name(field);
        EXPECT_EQ(open.view->GetEntryChanged(), 1) << Name(field);
    }
}

TEST(ExportViews, AnUneditedStoreChangesNothingAndMarksNothing)
{
    for (const ViewKind& kind : Views()) {
        CTreeEntry* entry = kind.make();
        for (const Field& field : Fields()) {
            // Every property of the view gets a sample value first, so a store that dropped one
            // would differ from the copy.
            if (CString(field.view) == kind.name)
                entry->SetPropertyValue(field.property, SampleOf(field.type).first);
        }
        // Copied before the view opens, so a change made by the opening itself is caught as well
        // as one made by the store.
        std::unique_ptr<CTreeEntry> before(entry->CloneForCopy());
        OpenView open(entry);
        open.view->StoreToEntry();
        EXPECT_TRUE(entry->IsSameOwnContent(before.get())) << kind.name;
        EXPECT_EQ(open.view->GetEntryChanged(), 0) << kind.name;
    }
}

TEST(ExportViews, TheListsHoldTheirItemsInOrderAndShowNoSelectionAfterOpening)
{
    const struct
    {
        const char* view;
        int id;
        // The order counts, because the selection tests move through the lists with the arrow key
        // and rely on the positions.
        QStringList items;
    } lists[] = {
        {"CExport_Dialog", 5513, {"Semikolon", "Tabulator", "Komma"}},
        {"CBedingung_Dialog", 5501, {"=", "<", ">", ">=", "<=", "<>"}},
    };
    for (const auto& row : lists) {
        OpenView open(View(row.view).make());
        auto* list = open.Get<QComboBox>(row.id);
        ASSERT_NE(list, nullptr) << row.view;
        EXPECT_TRUE(list->isEditable()) << row.view;
        QStringList items;
        for (int index = 0; index < list->count(); ++index)
            items << list->itemText(index);
        EXPECT_EQ(items, row.items) << row.view;
        // The entry's text is shown in the edit part without any item being selected. The first
        // arrow key therefore lands on item 0.
        EXPECT_EQ(list->currentIndex(), -1) << row.view;
        EXPECT_EQ(open.view->GetLastSeenSelection(row.id), -1) << row.view;
    }
}

// Selects the item below the current one with the keyboard, as a user would.
void SelectNext(QComboBox* list)
{
    // The key moves the selection one down, from -1 to 0 after opening.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
}

TEST(ExportViews, ANewListSelectionIsWrittenAtOnceAndReChoosingTheShownItemWritesNothing)
{
    const UINT recalculate = CDefinitionFormView::RecalculateCommand();
    const struct
    {
        const char* view;
        int id;
        const char* property;
        const char* stored; // the entry's value, which the first item shows as well
        const char* second; // the item after the first
    } lists[] = {
        {"CExport_Dialog", 5513, "Trennzeichen", "Semikolon", "Tabulator"},
        {"CBedingung_Dialog", 5501, "Beziehung", "=", "<"},
    };
    for (const auto& row : lists) {
        CommandRecorder parent;
        CTreeEntry* entry = View(row.view).make();
        entry->SetPropertyValue(row.property, row.stored);
        OpenView open(entry, &parent);
        // Each row makes one of the two classes, so exactly one of the casts succeeds and the
        // choice below never meets two null pointers.
        auto* watched = dynamic_cast<Watched<CExport>*>(entry);
        auto* condition = dynamic_cast<Watched<CBedingung>*>(entry);
        std::vector<CString>& copies = watched ? watched->m_CopyValues : condition->m_CopyValues;
        // Cleared after opening, so that only what the selections cause is counted.
        copies.clear();
        parent.m_Commands.clear();
        auto* list = open.Get<QComboBox>(row.id);

        // The selection goes from -1 to 0, but the text is the one the entry already has. Only the
        // remembered selection moves on.
        SelectNext(list); // the first item, which the list already shows
        EXPECT_EQ(list->currentIndex(), 0) << row.view;
        EXPECT_EQ(open.view->GetLastSeenSelection(row.id), 0) << row.view;
        EXPECT_TRUE(copies.empty()) << row.view;
        EXPECT_EQ(open.view->GetEntryChanged(), 0) << row.view;

        SelectNext(list);
        EXPECT_EQ(entry->GetPropertyValue(row.property), row.second) << row.view;
        // One write means one copy, and it holds the value from before the change.
        EXPECT_EQ(copies, std::vector<CString>{row.stored}) << row.view;
        EXPECT_EQ(open.view->GetEntryChanged(), 1) << row.view;
        EXPECT_EQ(list->currentText(), row.second) << row.view;
        // The recalculation command is posted, not sent, so it reaches the parent only once events
        // are processed.
        QApplication::processEvents();
        EXPECT_EQ(parent.Count(recalculate), 1) << row.view;

        // The same item once more, clicked in the popup: nothing more is written.
        int activations = 0;
        // Counting the activations proves that the click hit the item; without it, a click that
        // missed would also pass as writing nothing.
        QObject::connect(list, &QComboBox::activated, [&activations](int) { ++activations; });
        list->showPopup();
        QAbstractItemView* popup = list->view();
        const QRect item = popup->visualRect(popup->model()->index(1, 0));
        QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, item.center());
        QApplication::processEvents();
        EXPECT_EQ(activations, 1) << row.view;
        EXPECT_EQ(list->currentIndex(), 1) << row.view;
        EXPECT_EQ(copies.size(), 1u) << row.view;

        // The store that follows finds nothing new.
        open.view->SetEntryChanged(0);
        // The selection has already been written, so with the changed mark reset the store must
        // leave it at 0.
        open.view->StoreToEntry();
        EXPECT_EQ(entry->GetPropertyValue(row.property), row.second) << row.view;
        EXPECT_EQ(open.view->GetEntryChanged(), 0) << row.view;
    }
}

TEST(ExportViews, TypedListTextArrivesOnlyWithTheNextStore)
{
    // "Komma" typed and confirmed with Return selects the item of that text, which the list already
    // shows: nothing is written until the store. "Pipe" is none of the items, nor is "komma": items
    // match exactly.
    for (const char* typed : {"Komma", "Pipe", "komma"}) {
        auto* export_ = new Watched<CExport>("Trennzeichen");
        export_->SetTrennzeichen("Semikolon");
        OpenView open(export_);
        auto* list = open.Get<QComboBox>(5513);
        // Selecting all makes the typed text replace "Semikolon" instead of being added to it.
        list->lineEdit()->selectAll();
        QTest::keyClicks(list->lineEdit(), typed);
        QTest::keyClick(list->lineEdit(), Qt::Key_Return);
        // Leaving the list does not write it either.
        open.Get(5514)->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(list->currentText(), typed);
        // Another command reaching the view does not write the typed text either.
        open.Get<QAbstractButton>(5511)->click();
        EXPECT_EQ(export_->GetTrennzeichen(), "Semikolon") << typed;
        // The single copy stems from the check box, which writes itself through at once. It shows
        // that the separator still had its old value at that moment.
        EXPECT_EQ(export_->m_CopyValues, std::vector<CString>{"Semikolon"})
            << typed << " (the check box only)";
        open.view->StoreToEntry();
        // The store takes over any text, even one that matches no item.
        EXPECT_EQ(export_->GetTrennzeichen(), typed);
    }
}

TEST(ExportViews, WithoutAnEntryOfItsClassTheListOnlyRemembersItsSelection)
{
    // Declared before the view so that it outlives it.
    CBedingung other;
    other.SetBeziehung("=");
    OpenView open(new CExport);
    // The view now holds an entry of a class it does not edit. Two steps take the selection from
    // -1 to 1, which the view remembers, but there is nothing it could write to.
    open.view->SetEntry(&other);
    auto* list = open.Get<QComboBox>(5513);
    SelectNext(list);
    SelectNext(list);
    EXPECT_EQ(open.view->GetLastSeenSelection(5513), 1);
    EXPECT_EQ(other.GetBeziehung(), "=");
    EXPECT_EQ(open.view->GetEntryChanged(), 0);
}

TEST(ExportViews, ACheckBoxClickWritesThroughAtOnce)
{
    for (const Field& field : Fields()) {
        if (field.type != Type::Check)
            continue;
        CTreeEntry* entry = View(field.view).make();
        // The governing box checked, so that a governed one can be clicked.
        entry->SetPropertyValue("Programm nach Export starten", "Ja");
        // Has to come after the line above: when the governing box is itself the one under test,
        // this value must win, so that it starts unchecked and the click turns it to "Ja".
        entry->SetPropertyValue(field.property, "Nein");
        OpenView open(entry);
        auto* button = open.Get<QAbstractButton>(field.id);
        if (button->isHidden())
            button->show(); // the extra options are hidden; their write-through is the same
        button->click();
        // No store has run, so the value can only have come from the click.
        EXPECT_EQ(entry->GetPropertyValue(field.property), "Ja") << Name(field);
        EXPECT_EQ(open.view->GetEntryChanged(), 1) << Name(field);
    }
}

TEST(ExportViews, DependentControlsFollowTheirCheckBox)
{
    // A text field becomes writable, a number field, a button or a check box enabled.
    const auto follows = [](QWidget* control) {
        // The second cast keeps number fields out of the read-only check; they are judged by being
        // enabled.
        if (auto* edit = dynamic_cast<CEditEx*>(control); edit && !dynamic_cast<CNumEdit*>(control))
            return !edit->IsReadOnly();
        return control->isEnabled();
    };
    for (const Dependent& row : kDependents) {
        for (const char* flag : {"Nein", "Ja"}) {
            const bool checked = CString(flag) == "Ja";
            CTreeEntry* entry = View(row.view).make();
            entry->SetPropertyValue(row.flag, flag);
            // Set so that the end of the loop can show that switching the box off and on does not
            // clear the program.
            entry->SetPropertyValue("Programm", "/usr/bin/true");
            OpenView open(entry);
            const std::string what = std::string(row.view) + " " + std::to_string(row.control) + " " + flag;
            QWidget* control = open.Get(row.control);
            auto* box = open.Get<QAbstractButton>(row.box);
            EXPECT_EQ(follows(control), checked) << what << " on opening";
            box->click();
            EXPECT_EQ(follows(control), !checked) << what;
            // The second click brings back the starting state, so the checks below can compare
            // with the flag as it was loaded.
            box->click();
            EXPECT_EQ(follows(control), checked) << what;
            open.view->EnableControls(false);
            EXPECT_FALSE(follows(control)) << what << " disabled";
            // Enabling the view again must not switch everything on: with the flag at "Nein" the
            // control stays off, because its box still decides.
            open.view->EnableControls(true);
            EXPECT_EQ(follows(control), checked) << what << " enabled again";
            if (CString(row.view) == "CExport_Dialog") {
                EXPECT_EQ(entry->GetPropertyValue("Programm"), "/usr/bin/true")
                    << what << " keeps the program";
            }
        }
    }
}

TEST(ExportViews, EnableControlsProtectsTextsAndDisablesTheRest)
{
    for (const Field& field : Fields()) {
        // A governed control also depends on its box, so its state would not follow the enable
        // flag alone; the test above covers it.
        if (field.governedBy)
            continue;
        OpenView open(View(field.view).make());
        QWidget* control = open.Get(field.id);
        for (bool enable : {false, true}) {
            open.view->EnableControls(enable);
            if (field.access == Access::ReadOnly) {
                EXPECT_EQ(dynamic_cast<CEditEx*>(control)->IsReadOnly(), !enable) << Name(field);
                // A protected text stays enabled, so it can still be selected and copied.
                EXPECT_TRUE(control->isEnabled()) << Name(field);
            } else {
                EXPECT_EQ(control->isEnabled(), enable) << Name(field);
            }
        }
    }
    // The chooser button is missing from the field table and is therefore checked on its own.
    OpenView open(new CExport);
    for (bool enable : {false, true}) {
        open.view->EnableControls(enable);
        EXPECT_EQ(open.Get(5506)->isEnabled(), enable) << "the file chooser";
    }
}

TEST(ExportViews, TheExtraOptionsAreHiddenAndKeepTheirValues)
{
    auto* export_ = new CExport;
    // Two options are set and one is not, so a store that treated all hidden boxes alike would
    // change at least one of them.
    export_->SetExtra1(1);
    export_->SetExtra3(1);
    OpenView open(export_);
    for (int id : {5500, 5502, 5501}) {
        EXPECT_TRUE(open.Get(id)->isHidden()) << id;
    }
    // An ordinary check box serves as the counterexample: the test would be worthless if
    // everything counted as hidden.
    EXPECT_FALSE(open.Get(5511)->isHidden());
    open.view->StoreToEntry();
    EXPECT_EQ(export_->GetExtra1(), 1);
    EXPECT_EQ(export_->GetExtra2(), 0);
    EXPECT_EQ(export_->GetExtra3(), 1);
    EXPECT_EQ(open.view->GetEntryChanged(), 0);
}

// A parent that gives the captions of the extra options; no entry of the program does.
class CaptionParent : public CExport_Feld
{
public:
    int AcceptToTop(CToTop* request) override
    {
        // Only the second option gets a caption; the other two stay empty and so stay hidden. The
        // request ends here, while all others go on to the base class.
        if (auto* captions = dynamic_cast<CGetExportExtraoption*>(request)) {
            captions->SetExtra2("Mit Summen");
            return 0;
        }
        return CExport_Feld::AcceptToTop(request);
    }
};

TEST(ExportViews, AnExtraOptionWithACaptionFromTheTreeIsShownWithIt)
{
    CaptionParent parent;
    auto* export_ = new CExport;
    // The definition sees the parent, so the view's question for captions can climb to it.
    LinkParentOnly(*export_, &parent);
    OpenView open(export_);
    EXPECT_TRUE(open.Get(5500)->isHidden());
    ASSERT_FALSE(open.Get(5502)->isHidden());
    EXPECT_EQ(open.Get<QAbstractButton>(5502)->text(), "Mit Summen");
    EXPECT_TRUE(open.Get(5501)->isHidden());
    // Undone while both objects still exist, so that the definition is not destroyed with a link
    // to this parent.
    LinkParentOnly(*export_, nullptr);
}

TEST(ExportViews, TheChoosersFillTheirFieldAndCancelChangesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        // The inner block closes the file, so the program to be chosen really exists on disk when
        // the dialog opens.
        QFile program(dir.filePath("auswerten"));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    }
    for (const Chooser& chooser : kChoosers) {
        auto* export_ = new CExport;
        // Without this flag the program chooser would be disabled and its click would do nothing.
        export_->SetProgrammNachExportStarten(1);
        export_->SetPropertyValue(chooser.property, "alt");
        OpenView open(export_);
        auto* button = open.Get<QAbstractButton>(chooser.button);
        ASSERT_NE(button, nullptr) << chooser.property;
        EXPECT_TRUE(button->text().isEmpty()) << chooser.property;
        EXPECT_FALSE(button->icon().isNull()) << chooser.property;
        const QString path = dir.filePath(chooser.existing ? "auswerten" : "neu.txt");

        QStringList filters;
        // Registered before the click, because the click does not return until the dialog has been
        // closed.
        WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            filters = dialog.nameFilters();
            dialog.reject();
        });
        button->click();
        EXPECT_EQ(filters, QStringList{chooser.filter}) << chooser.property;
        EXPECT_EQ(GetWindowTextOf(open.Get(chooser.field)), "alt") << chooser.property << " after Cancel";
        EXPECT_EQ(open.view->GetEntryChanged(), 0) << chooser.property;
        // Commands are posted, so the event loop has to run before the owner can be asked for its
        // count.
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(open.owner.Count(CDefinitionFormView::RecalculateCommand()), 1) << chooser.property;

        WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            dialog.selectFile(path);
            // accept() is protected in QFileDialog but public in QDialog. The call through the
            // base class still reaches the file dialog's own version, as the method is virtual.
            static_cast<QDialog&>(dialog).accept();
        });
        button->click();
        EXPECT_EQ(GetWindowTextOf(open.Get(chooser.field)), CString(path)) << chooser.property;
        // Choosing fills only the control; the entry keeps "alt" until the store.
        EXPECT_EQ(export_->GetPropertyValue(chooser.property), "alt")
            << chooser.property << " before the store";
        open.view->StoreToEntry();
        EXPECT_EQ(export_->GetPropertyValue(chooser.property), CString(path)) << chooser.property;
        EXPECT_FALSE(QFile::exists(dir.filePath("neu.txt"))) << "choosing creates no file";
    }
}

TEST(ExportViews, LettersInTheCharacterCountThrowAndLeaveTheEntryAsItWas)
{
    // The number is checked in both states, so letters are refused even while the count field is
    // switched off.
    for (const char* limited : {"Ja", "Nein"}) {
        ScriptedMessageBoxes boxes;
        auto* field = new CExport_Feld;
        field->SetPropertyValue("Zeichenanzahl begrenzen", limited);
        field->SetAnzahlZeichen(12);
        std::unique_ptr<CTreeEntry> before(field->CloneForCopy());
        OpenView open(field);
        // A valid change is entered along with the bad number. As the entry must equal its copy
        // afterwards, the store has to be all or nothing: the new name may not be written before
        // the count is refused.
        Enter(open.Get(5509), "Name");
        Enter(open.Get(5504), "zwölf");
        EXPECT_THROW(open.view->StoreToEntry(), CUserException) << limited;
        EXPECT_TRUE(field->IsSameOwnContent(before.get())) << limited;
        EXPECT_EQ(boxes.Count(), 1) << limited;
    }
}

TEST(ExportViews, AnUnlimitedCharacterCountIsStillStoredBack)
{
    auto* field = new CExport_Feld;
    // The limit flag stays off, so the count is disabled but still shown. Storing it back keeps 45
    // for the time the limit is switched on.
    field->SetAnzahlZeichen(45);
    OpenView open(field);
    EXPECT_FALSE(open.Get(5504)->isEnabled());
    EXPECT_EQ(GetWindowTextOf(open.Get(5504)), "45");
    open.view->StoreToEntry();
    EXPECT_EQ(field->GetAnzahlZeichen(), 45);
    EXPECT_EQ(open.view->GetEntryChanged(), 0);
}

TEST(ExportViews, StretchedFieldsEndTheirMarginBeforeTheRightEdge)
{
    for (const Field& field : Fields()) {
        int rights[2] = {};
        // Two widths tell a stretched control from a fixed one. With a margin of 8 the right edge
        // lies at 892 in the wide window and at 472 in the narrow one; without a margin it must be
        // the same in both.
        const int widths[2] = {900, 480};
        for (int index = 0; index < 2; ++index) {
            OpenView open(View(field.view).make(), nullptr, QSize(widths[index], 500));
            QWidget* control = open.Get(field.id);
            rights[index] = control->x() + control->width();
            if (field.margin) {
                EXPECT_EQ(rights[index], widths[index] - field.margin) << Name(field) << " " << widths[index];
            }
        }
        if (!field.margin) {
            EXPECT_EQ(rights[0], rights[1]) << Name(field) << " keeps its template width";
        }
    }
}

TEST(ExportViews, HeadingAndHelpTopic)
{
    for (const ViewKind& kind : Views()) {
        // Set anew for each view, because a view without a page of its own keeps whatever topic
        // was there. The page left by the view before would otherwise blur the result.
        SetHelpTopic("FormCVorher.htm");
        OpenView open(kind.make());
        EXPECT_EQ(open.view->GetHeadingText(), CString(kind.heading)) << kind.name;
        if (kind.helpPage)
            EXPECT_TRUE(GetHelpTopic().q().endsWith(kind.helpPage)) << kind.name;
        else
            EXPECT_TRUE(GetHelpTopic().q().endsWith("FormCVorher.htm")) << kind.name << " keeps the topic";
    }
}

TEST(ExportViews, OpeningRunsTheCheckBoxHandlersAndTellsTheOwner)
{
    CommandRecorder parent;
    auto* export_ = new CExport;
    export_->SetProgrammNachExportStarten(1);
    OpenView open(export_, &parent);
    // Nothing has been clicked, so these states come from the opening, which applies the loaded
    // check box to the controls it governs.
    EXPECT_TRUE(open.Get(5505)->isEnabled());
    EXPECT_TRUE(open.Get(5504)->isEnabled());
    EXPECT_FALSE(dynamic_cast<CEditEx*>(open.Get(5508))->IsReadOnly());
    // Lets the posted commands arrive before they are counted.
    QApplication::processEvents();
    // Seven handlers, each posting the recalculation to the parent.
    EXPECT_EQ(parent.Count(CDefinitionFormView::RecalculateCommand()), 7);
    // Handlers that run during opening must not count as an edit by the user.
    EXPECT_EQ(open.view->GetEntryChanged(), 0);
}

TEST(FileDialogNameFilters, FromTheStringTableForm)
{
    // The input holds pairs of label and pattern divided by bars. A label that already shows its
    // pattern in brackets is kept, so "(*.txt)" does not appear twice.
    EXPECT_EQ(FileDialogNameFilters("Textdatei (*.txt)|*.txt||"), QStringList{"Textdatei (*.txt)"});
    // A label without a pattern is given (*), which accepts every file.
    EXPECT_EQ(FileDialogNameFilters("Programmauswahl"), QStringList{"Programmauswahl (*)"});
    // Both kinds in one text: "Bilder" has no brackets and gets its two patterns appended, while
    // "Alle (*.*)" stays as it is.
    EXPECT_EQ(FileDialogNameFilters("Bilder|*.png *.jpg|Alle (*.*)|*.*||"),
              (QStringList{"Bilder (*.png *.jpg)", "Alle (*.*)"}));
}

} // namespace
