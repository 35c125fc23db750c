// The seven form views of the form-layout entries, driven offscreen through one table of their fields:
// load and store, number input, write-through of the check boxes, EnableControls, the refresh filter,
// the tab page of the layout form, the layout pass, the heading and the help topic.

#include "formlayouts/CFormular_Bitmap.h"
#include "formlayouts/CFormular_Linie.h"
#include "formlayouts/CFormular_Text.h"
#include "formlayouts/CFormular_Zeichenelementgruppe.h"
#include "formlayouts/CFormularbedingung.h"
#include "formlayouts/CFormularlayout.h"
#include "formlayouts/CFormularlayout_Dialog.h"
#include "formlayouts/CLayouteinstellungen.h"
#include "formlayouts/DefinitionValueText.h"
#include "formlayouts/FormLayoutPage.h"
#include "platform/CUserException.h"
#include "platform/RegisteredMessage.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tree/CDefinitionFormView.h"
#include "tree/CJobList.h"
#include "tree/CTreeModify.h"
#include "tree/CurrentTreeEntry.h"
#include "tree/FormViewFactory.h"
#include "tree/TreeHintNumbers.h"
#include "ui/CDataExchange.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/HelpTopic.h"
#include "ui/LayoutGeometry.h"
#include "ui/WindowFunctions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// Records the observer calls with the state of the copy they are given.
template <class Entry> class Watched : public Entry
{
public:
    explicit Watched(const char* property = "") : m_Property(property) {}

    // The value is read before the base class passes the call on. The placeholder text sets a call
    // without a copy apart from a copy whose property is empty.
    void NotifyObservers(CTreeEntry* oldCopy) override
    {
        m_CopyValues.push_back(oldCopy ? oldCopy->GetPropertyValue(m_Property) : CString("(keine Kopie)"));
        Entry::NotifyObservers(oldCopy);
    }

    CString m_Property;
    std::vector<CString> m_CopyValues;
};

// Records the commands it receives.
class CommandRecorder : public QWidget
{
public:
    int Count(UINT command) const
    {
        return static_cast<int>(std::count(m_Commands.begin(), m_Commands.end(), command));
    }

    std::vector<UINT> m_Commands;

protected:
    bool event(QEvent* event) override
    {
        // A command event is recorded and ends here; other events take the normal way through
        // QWidget.
        if (auto* message = dynamic_cast<CMessageEvent*>(event)) {
            m_Commands.push_back(message->Command());
            return true;
        }
        return QWidget::event(event);
    }
};

// What the tests need to know about one view. The entry returned by make is new on each call and
// belongs to the caller, usually an OpenView. The help page is compared only with the end of the
// topic.
struct ViewKind
{
    const char* name;
    std::function<CTreeEntry*()> make;
    const char* helpPage;
    const char* heading;
};

// One row for each form view; tests looping over this table cover a new view as soon as it has a
// row. The argument of Watched names the check box property whose old value is to be recorded, so
// it is given only for the three classes with check boxes.
const std::vector<ViewKind>& Views()
{
    static const std::vector<ViewKind> views = {
        {"CFormularlayout_Dialog", [] { return new Watched<CFormularlayout>; }, "FormCFormularlayout.htm",
         "Formularlayout"},
        {"CLayouteinstellungen_Dialog", [] { return new Watched<CLayouteinstellungen>; },
         "FormCLayouteinstellungen.htm", "Layouteinstellungen"},
        {"CFormular_Zeichenelementgruppe_Dialog", [] { return new Watched<CFormular_Zeichenelementgruppe>; },
         "FormCFormular_Zeichenelementgruppe.htm", "Formular Zeichenelementgruppe"},
        {"CFormularbedingung_Dialog", [] { return new Watched<CFormularbedingung>; },
         "FormCFormularbedingung.htm", "Formularbedingung"},
        {"CFormular_Text_Dialog", [] { return new Watched<CFormular_Text>("fett"); },
         "FormCFormular_Text.htm", "Formular Text"},
        {"CFormular_Linie_Dialog", [] { return new Watched<CFormular_Linie>("Rechteck"); },
         "FormCFormular_Linie.htm", "Formular Linie"},
        {"CFormular_Bitmap_Dialog", [] { return new Watched<CFormular_Bitmap>("nicht isometrisch"); },
         "FormCFormular_Bitmap.htm", "Formular Bitmap"},
    };
    return views;
}

const ViewKind& View(const char* name)
{
    // The names are compared as CString, by content; two plain char pointers would be compared by
    // address.
    for (const ViewKind& view : Views()) {
        if (CString(view.name) == name)
            return view;
    }
    // An unknown name is a mistake in a table. The exception makes the test fail at once instead
    // of running on with a wrong view.
    throw std::invalid_argument(name);
}

// Decides how a field is filled and which tests pick it up. Number fields show two decimals, Whole
// fields show none and refuse letters.
enum class Type
{
    Text,
    Number,
    Whole,
    Check,
    List,
};

// How a control reacts when EnableControls switches the form off: ReadOnly fields stay enabled but
// take no edits, the others are disabled.
enum class Access
{
    ReadOnly,
    Enable,
    // Enabled only while "nicht isometrisch" is checked.
    Governed,
};

// One control with the property behind it. The key is the cue text expected in an edit field and
// stays empty for check boxes and lists, which have none. Stretched marks fields whose right edge
// follows the width of the window.
struct Field
{
    const char* view;
    int id;
    const char* property;
    Type type;
    const char* key;
    Access access;
    bool stretched;
};

// The tests loop over this table, so a new control is covered once its row is here. Ids are unique
// only within a view: 5501 is the relation of a condition and also the width of a bitmap, so a
// field is found by view and id together. The keys spell umlauts and ß plainly, as in SCHRIFTGROSE
// for Schriftgröße.
const std::vector<Field>& Fields()
{
    static const std::vector<Field> fields = {
        {"CFormularlayout_Dialog", 5508, "Bezeichnung", Type::Text, "CFormularlayout_BEZEICHNUNG",
         Access::ReadOnly, true},
        {"CFormularlayout_Dialog", 5505, "Schriftgröße", Type::Number, "CFormularlayout_SCHRIFTGROSE",
         Access::Enable, false},
        {"CFormularlayout_Dialog", 5503, "Schriftgröße Überschrift", Type::Number,
         "CFormularlayout_SCHRIFTGROSE_UBERSCHRIFT", Access::Enable, false},
        {"CFormularlayout_Dialog", 5501, "Schriftgröße Tabelle", Type::Number,
         "CFormularlayout_SCHRIFTGROSE_TABELLE", Access::Enable, false},
        {"CLayouteinstellungen_Dialog", 5513, "Start Y", Type::Number, "CLayouteinstellungen_START_Y",
         Access::Enable, false},
        {"CLayouteinstellungen_Dialog", 5511, "Abstand unten", Type::Number,
         "CLayouteinstellungen_ABSTAND_UNTEN", Access::Enable, false},
        {"CLayouteinstellungen_Dialog", 5509, "Abstand links", Type::Number,
         "CLayouteinstellungen_ABSTAND_LINKS", Access::Enable, false},
        {"CLayouteinstellungen_Dialog", 5507, "Abstand rechts", Type::Number,
         "CLayouteinstellungen_ABSTAND_RECHTS", Access::Enable, false},
        {"CLayouteinstellungen_Dialog", 5505, "Spalteneinzug links", Type::Number,
         "CLayouteinstellungen_SPALTENEINZUG_LINKS", Access::Enable, false},
        {"CLayouteinstellungen_Dialog", 5503, "Spalteneinzug rechts", Type::Number,
         "CLayouteinstellungen_SPALTENEINZUG_RECHTS", Access::Enable, false},
        {"CLayouteinstellungen_Dialog", 5501, "Zeilenabstand", Type::Number,
         "CLayouteinstellungen_ZEILENABSTAND", Access::Enable, false},
        {"CFormular_Zeichenelementgruppe_Dialog", 5501, "Bezeichnung", Type::Text,
         "CFormular_Zeichenelementgruppe_BEZEICHNUNG", Access::ReadOnly, true},
        {"CFormularbedingung_Dialog", 5505, "Text1", Type::Text, "CFormularbedingung_TEXT1", Access::ReadOnly,
         true},
        {"CFormularbedingung_Dialog", 5501, "Relation", Type::List, "", Access::Enable, false},
        {"CFormularbedingung_Dialog", 5503, "Text2", Type::Text, "CFormularbedingung_TEXT2", Access::ReadOnly,
         true},
        {"CFormular_Text_Dialog", 5515, "Bezeichnung", Type::Text, "CFormular_Text_BEZEICHNUNG",
         Access::ReadOnly, true},
        {"CFormular_Text_Dialog", 5513, "Text", Type::Text, "CFormular_Text_TEXT", Access::ReadOnly, true},
        {"CFormular_Text_Dialog", 5511, "x", Type::Number, "CFormular_Text_X", Access::Enable, false},
        {"CFormular_Text_Dialog", 5509, "y", Type::Number, "CFormular_Text_Y", Access::Enable, false},
        {"CFormular_Text_Dialog", 5507, "Schriftname", Type::Text, "CFormular_Text_SCHRIFTNAME",
         Access::ReadOnly, false},
        {"CFormular_Text_Dialog", 5505, "Schriftgröße", Type::Whole, "CFormular_Text_SCHRIFTGROSE",
         Access::Enable, false},
        {"CFormular_Text_Dialog", 5501, "Ausrichtung", Type::List, "", Access::Enable, false},
        {"CFormular_Text_Dialog", 5503, "fett", Type::Check, "", Access::Enable, false},
        {"CFormular_Text_Dialog", 5502, "kursiv", Type::Check, "", Access::Enable, false},
        {"CFormular_Linie_Dialog", 5512, "Bezeichnung", Type::Text, "CFormular_Linie_BEZEICHNUNG",
         Access::ReadOnly, true},
        {"CFormular_Linie_Dialog", 5510, "x", Type::Number, "CFormular_Linie_X", Access::Enable, false},
        {"CFormular_Linie_Dialog", 5508, "y", Type::Number, "CFormular_Linie_Y", Access::Enable, false},
        {"CFormular_Linie_Dialog", 5504, "x2", Type::Number, "CFormular_Linie_X2", Access::Enable, false},
        {"CFormular_Linie_Dialog", 5502, "y2", Type::Number, "CFormular_Linie_Y2", Access::Enable, false},
        {"CFormular_Linie_Dialog", 5506, "Strichstärke", Type::Whole, "CFormular_Linie_STRICHSTARKE",
         Access::Enable, false},
        {"CFormular_Linie_Dialog", 5500, "Rechteck", Type::Check, "", Access::Enable, false},
        {"CFormular_Bitmap_Dialog", 5512, "Bezeichnung", Type::Text, "CFormular_Bitmap_BEZEICHNUNG",
         Access::ReadOnly, true},
        {"CFormular_Bitmap_Dialog", 5510, "Dateiname", Type::Text, "CFormular_Bitmap_DATEINAME",
         Access::ReadOnly, false},
        {"CFormular_Bitmap_Dialog", 5508, "x", Type::Number, "CFormular_Bitmap_X", Access::Enable, false},
        {"CFormular_Bitmap_Dialog", 5506, "y", Type::Number, "CFormular_Bitmap_Y", Access::Enable, false},
        {"CFormular_Bitmap_Dialog", 5504, "Höhe", Type::Number, "CFormular_Bitmap_HOHE", Access::Enable,
         false},
        {"CFormular_Bitmap_Dialog", 5502, "nicht isometrisch", Type::Check, "", Access::Enable, false},
        {"CFormular_Bitmap_Dialog", 5501, "Breite", Type::Number, "CFormular_Bitmap_BREITE", Access::Governed,
         false},
    };
    return fields;
}

// Labels a failure with the field it belongs to, as the loops run many fields through the same
// check.
std::string Name(const Field& field)
{
    return std::string(field.view) + " " + std::to_string(field.id) + " " + field.property;
}

// A view of the entry as the project tree shows it: built through the entry's form class, given its
// entry and owner, initialised, shown and sized.
struct OpenView
{
    // Takes ownership of the entry; a test may keep its raw pointer and use it as long as this
    // object lives. If the form class yields no CDefinitionFormView, view stays null and nothing
    // more is set up.
    OpenView(CTreeEntry* shown, QWidget* parent = nullptr, QSize size = QSize(800, 600)) : entry(shown)
    {
        view = dynamic_cast<CDefinitionFormView*>(CreateFormView(entry->GetFormClass(), parent));
        if (!view)
            return;
        // Entry and owner have to be in place before OnInitialUpdate, so that the first load
        // already finds the values to show.
        view->SetEntry(entry.get());
        view->SetNotifyWindow(&owner);
        view->OnInitialUpdate();
        view->show();
        view->resize(size);
        // Resets the mark after showing and sizing, so a later value of 1 stems from what the test
        // did and not from the setup.
        view->SetEntryChanged(0);
        QApplication::processEvents();
    }
    // The destructor deletes the view, so a copy would delete it a second time.
    OpenView(const OpenView&) = delete;
    OpenView& operator=(const OpenView&) = delete;
    ~OpenView()
    {
        // The view goes first, while the entry and the owner it points to still exist; both are
        // members and are destroyed after this body. The job list and the current entry outlive
        // the test, so they are cleared to leave no pointer to the dead view or entry behind.
        delete view;
        GetJobList().RemoveAll();
        SetCurrentTreeEntry(nullptr);
    }

    // Gives null both for an id the view does not have and for a control of another class.
    template <class Control = QWidget> Control* Get(int id) const
    {
        return dynamic_cast<Control*>(GetDlgItem(view, id));
    }

    std::unique_ptr<CTreeEntry> entry;
    CommandRecorder owner;
    CDefinitionFormView* view = nullptr;
};

// Puts the state of a control into the text form of the samples: 1 or 0 for a check box, the index
// for a list, the window text for the rest.
CString Shown(QWidget* control)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->isChecked() ? "1" : "0";
    if (auto* list = qobject_cast<QComboBox*>(control))
        return CString(QString::number(list->currentIndex()));
    return GetWindowTextOf(control);
}

// Sets the value by program. For a check box, setChecked does not emit clicked, so the value has
// to reach the entry through the store, not through the handling of a click. A null control or one
// of another kind is passed over without a message.
void Enter(QWidget* control, const CString& value)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setChecked(value == "1");
    else if (auto* list = qobject_cast<QComboBox*>(control))
        list->setCurrentIndex(value.q().toInt());
    else if (auto* edit = dynamic_cast<CEditEx*>(control))
        edit->SetWindowText(value);
}

// A first and a second value of the property in its text form, and how the control shows the first.
struct Sample
{
    CString first;
    CString shown;
    CString second;
    CString stored;
};

// The second value differs from the first, so storing it is a real change. Display and text form
// differ for some types: a number set as 12,5 shows as 12,50, and a check box set with Ja shows as
// 1 and, once entered as 0, is stored as Nein.
Sample SampleOf(Type type)
{
    switch (type) {
    case Type::Text:
        return {"Rechnung [Nr]", "Rechnung [Nr]", "Lieferschein", "Lieferschein"};
    case Type::Number:
        return {"12,5", "12,50", "7,25", "7,25"};
    case Type::Whole:
        return {"9", "9", "14", "14"};
    case Type::Check:
        return {"Ja", "1", "0", "Nein"};
    case Type::List:
        return {"1", "1", "0", "0"};
    }
    return {};
}

// Follows one value in each direction: the first goes from the entry to the control, the second
// from the control through StoreToEntry back to the entry. Each field gets a new view, so a
// failure in one cannot disturb the next.
TEST(FormLayoutViews, EachFieldLoadsItsPropertyAndStoresTheEditBack)
{
    for (const Field& field : Fields()) {
        const Sample sample = SampleOf(field.type);
        CTreeEntry* entry = View(field.view).make();
        ASSERT_TRUE(entry->SetPropertyValue(field.property, sample.first)) << Name(field);
        OpenView open(entry);
        ASSERT_NE(open.view, nullptr) << Name(field);
        QWidget* control = open.Get(field.id);
        ASSERT_NE(control, nullptr) << Name(field);
        EXPECT_EQ(Shown(control), sample.shown) << Name(field);
        // Check boxes and lists fail this cast and are skipped; only edit fields have a cue text
        // to compare.
        if (auto* edit = dynamic_cast<CNotifyChangeEdit*>(control)) {
            EXPECT_EQ(edit->GetCueText(), CString(field.key)) << Name(field);
        }

        Enter(control, sample.second);
        open.view->StoreToEntry();
        EXPECT_EQ(entry->GetPropertyValue(field.property), sample.stored) << Name(field);
        EXPECT_EQ(open.view->GetEntryChanged(), 1) << Name(field);
    }
}

TEST(FormLayoutViews, AnUneditedStoreChangesNothingAndMarksNothing)
{
    for (const ViewKind& kind : Views()) {
        CTreeEntry* entry = kind.make();
        // The result is not checked because not each of these classes has a name field; for the
        // others the entry just keeps its initial values.
        entry->SetPropertyValue("Bezeichnung", "Kopf");
        // The clone is made before the view opens, so the comparison would also notice a change
        // made by the loading.
        std::unique_ptr<CTreeEntry> before(entry->CloneForCopy());
        OpenView open(entry);
        open.view->StoreToEntry();
        EXPECT_TRUE(entry->IsSameOwnContent(before.get())) << kind.name;
        EXPECT_EQ(open.view->GetEntryChanged(), 0) << kind.name;
    }
}

TEST(FormLayoutViews, NumbersTakeCommaOrPointAndAnEmptyFieldStoresZero)
{
    const struct
    {
        CString typed;
        double stored;
    } inputs[] = {{"2,5", 2.5}, {"2.5", 2.5}, {"", 0.0}, {"1.234,5", 1234.5}};
    for (const Field& field : Fields()) {
        if (field.type != Type::Number)
            continue;
        for (const auto& input : inputs) {
            CTreeEntry* entry = View(field.view).make();
            // Starts from 8, so that the zero expected for an empty field has to be written and
            // cannot be a value left from the start.
            entry->SetPropertyValue(field.property, "8");
            // The width of a bitmap can be entered only while this box is checked, so it is set
            // before the view opens.
            if (field.access == Access::Governed)
                entry->SetPropertyValue("nicht isometrisch", "Ja");
            OpenView open(entry);
            Enter(open.Get(field.id), input.typed);
            open.view->StoreToEntry();
            EXPECT_DOUBLE_EQ(DefinitionDecimalValue(entry->GetPropertyValue(field.property)), input.stored)
                << Name(field) << " " << input.typed.q().toStdString();
        }
    }
}

// The control holds only the two decimals it shows, and the store writes them back: 1.234 loads as
// 1,23 and returns as 1.23. The content of the entry changes, yet the view must not count this as
// an edit by the user.
TEST(FormLayoutViews, MoreThanTwoDecimalsAreRoundedOnAnUneditedStoreWithoutMarkingTheView)
{
    for (const Field& field : Fields()) {
        if (field.type != Type::Number)
            continue;
        CTreeEntry* entry = View(field.view).make();
        entry->SetPropertyValue(field.property, "1.234");
        std::unique_ptr<CTreeEntry> rounded(entry->CloneForCopy());
        rounded->SetPropertyValue(field.property, "1.23");
        // Guards the test itself: if the two values compared equal from the start, the final
        // comparison would prove nothing.
        ASSERT_FALSE(entry->IsSameOwnContent(rounded.get())) << Name(field);
        OpenView open(entry);
        open.view->StoreToEntry();
        EXPECT_TRUE(entry->IsSameOwnContent(rounded.get())) << Name(field);
        EXPECT_EQ(open.view->GetEntryChanged(), 0) << Name(field);
    }
}

TEST(FormLayoutViews, LettersInAWholeNumberFieldThrowAndLeaveTheEntryAsItWas)
{
    for (const Field& field : Fields()) {
        if (field.type != Type::Whole)
            continue;
        // Catches the message that the refused field brings up; exactly one is expected at the
        // end.
        ScriptedMessageBoxes boxes;
        CTreeEntry* entry = View(field.view).make();
        std::unique_ptr<CTreeEntry> before(entry->CloneForCopy());
        OpenView open(entry);
        // Edits before and after the refused field do not arrive either.
        for (const Field& other : Fields()) {
            // All text fields of the same view get a new value, whichever side of the refused
            // field they are on. Since none may arrive, the store has to read and check its
            // controls completely before it writes to the entry.
            if (CString(other.view) == field.view && other.type == Type::Text)
                Enter(open.Get(other.id), "geändert");
        }
        Enter(open.Get(field.id), "zwölf");
        EXPECT_THROW(open.view->StoreToEntry(), CUserException) << Name(field);
        EXPECT_TRUE(entry->IsSameOwnContent(before.get())) << Name(field);
        EXPECT_EQ(boxes.Count(), 1) << Name(field);
    }
}

TEST(FormLayoutViews, AListChoiceReachesTheEntryOnlyWithTheStore)
{
    for (const Field& field : Fields()) {
        if (field.type != Type::List)
            continue;
        CTreeEntry* entry = View(field.view).make();
        OpenView open(entry);
        auto* list = open.Get<QComboBox>(field.id);
        ASSERT_NE(list, nullptr) << Name(field);
        list->setFocus();
        // A key press counts as a choice by the user, and QComboBox reports it with activated;
        // setCurrentIndex would not. This covers the case where the view could react at once, as
        // it does for check boxes, but must wait for the store.
        QTest::keyClick(list, Qt::Key_Down);
        QApplication::processEvents();
        // A new entry starts at index 0, so one step down gives 1. If the key had no effect, the
        // checks below would mean nothing.
        ASSERT_EQ(list->currentIndex(), 1) << Name(field);
        EXPECT_EQ(entry->GetPropertyValue(field.property), "0") << Name(field);
        EXPECT_EQ(open.view->GetEntryChanged(), 0) << Name(field);
        open.view->StoreToEntry();
        EXPECT_EQ(entry->GetPropertyValue(field.property), "1") << Name(field);
        EXPECT_EQ(open.view->GetEntryChanged(), 1) << Name(field);
    }
}

// The entry stores the index, not the item text, so the order is part of the data: a stored 1
// means <> in a condition and Rechtsbündig in a text. Moving an item would change the meaning of
// existing layouts.
TEST(FormLayoutViews, ListsHoldTheirItemsInOrder)
{
    const struct
    {
        const char* view;
        int id;
        QStringList items;
    } lists[] = {
        {"CFormularbedingung_Dialog", 5501, {"=", "<>"}},
        {"CFormular_Text_Dialog", 5501, {"Linksbündig", "Rechtsbündig", "Zentriert"}},
    };
    for (const auto& row : lists) {
        OpenView open(View(row.view).make());
        auto* list = open.Get<QComboBox>(row.id);
        ASSERT_NE(list, nullptr) << row.view;
        QStringList items;
        for (int index = 0; index < list->count(); ++index)
            items << list->itemText(index);
        EXPECT_EQ(items, row.items) << row.view;
    }
}

TEST(FormLayoutViews, ACheckBoxClickWritesThroughAtOnce)
{
    // Windows gives the same number for the same text, so both strings must match those used by
    // the view letter for letter.
    const UINT recalculate = RegisterWindowMessage("DEVOREVOREDUREDAZER");
    const UINT changed = RegisterWindowMessage("DUDEROVIDERAR");
    for (const Field& field : Fields()) {
        if (field.type != Type::Check)
            continue;
        // Declared before the view so that it is destroyed after it. A Qt parent deletes its
        // children, so in the other order the view would be deleted twice.
        CommandRecorder parent;
        CTreeEntry* entry = View(field.view).make();
        auto* watched = dynamic_cast<CTreeEntry*>(entry);
        OpenView open(entry, &parent);
        // Events posted while the view opened are delivered first and then dropped from both
        // recorders, so the counts below concern the click alone.
        QApplication::processEvents();
        parent.m_Commands.clear();
        open.owner.m_Commands.clear();
        std::vector<CString>* copies = nullptr;
        // The watched classes share no base that has the recorded values, so each one is tried in
        // turn. The text has two check boxes, hence its property is set to that of the current
        // field; the line and the bitmap have one each, already named in the table of views.
        if (auto* text = dynamic_cast<Watched<CFormular_Text>*>(watched)) {
            text->m_Property = field.property;
            copies = &text->m_CopyValues;
        } else if (auto* line = dynamic_cast<Watched<CFormular_Linie>*>(watched)) {
            copies = &line->m_CopyValues;
        } else if (auto* bitmap = dynamic_cast<Watched<CFormular_Bitmap>*>(watched)) {
            copies = &bitmap->m_CopyValues;
        }
        // Fails for a class with a check box that has no branch above, so a new one needs its own.
        ASSERT_NE(copies, nullptr) << Name(field);
        copies->clear();

        // click, unlike setChecked, emits clicked and so runs the handling that writes the value
        // through without a store.
        open.Get<QAbstractButton>(field.id)->click();
        EXPECT_EQ(entry->GetPropertyValue(field.property), "Ja") << Name(field);
        // Exactly one call is expected, and its copy still says Nein while the entry already says
        // Ja: the copy has to be made before the value is written.
        EXPECT_EQ(*copies, std::vector<CString>{"Nein"}) << Name(field);
        EXPECT_EQ(open.view->GetEntryChanged(), 1) << Name(field);
        // The view passes its own command on to its owner: two rounds of posted events.
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_GE(parent.Count(recalculate), 1) << Name(field);
        EXPECT_GE(open.owner.Count(changed), 1) << Name(field);
    }
}

// Runs from both starting states and clicks twice, so the field has to follow the box in each
// direction and end where it began.
TEST(FormLayoutViews, BreiteFollowsNichtIsometrisch)
{
    for (const char* flag : {"Nein", "Ja"}) {
        auto* bitmap = new CFormular_Bitmap;
        bitmap->SetPropertyValue("nicht isometrisch", flag);
        OpenView open(bitmap);
        QWidget* breite = open.Get(5501);
        auto* box = open.Get<QAbstractButton>(5502);
        const bool checked = CString(flag) == "Ja";
        EXPECT_EQ(breite->isEnabled(), checked) << flag;
        box->click();
        EXPECT_EQ(breite->isEnabled(), !checked) << flag;
        box->click();
        EXPECT_EQ(breite->isEnabled(), checked) << flag;
        open.view->EnableControls(false);
        EXPECT_FALSE(breite->isEnabled()) << flag;
        // Switching the form on again must not simply enable everything: with Nein the width stays
        // disabled, because the check box still governs it.
        open.view->EnableControls(true);
        EXPECT_EQ(breite->isEnabled(), checked) << flag;
    }
}

TEST(FormLayoutViews, EnableControlsProtectsTextsAndDisablesTheRest)
{
    for (const Field& field : Fields()) {
        CTreeEntry* entry = View(field.view).make();
        // Lets the governed width follow EnableControls like the other fields. The remaining
        // classes have no such property, so the result is not checked.
        entry->SetPropertyValue("nicht isometrisch", "Ja");
        OpenView open(entry);
        QWidget* control = open.Get(field.id);
        // Off comes first, so the pass with true has to undo a state that was really set.
        for (bool enable : {false, true}) {
            open.view->EnableControls(enable);
            if (field.access == Access::ReadOnly) {
                EXPECT_EQ(dynamic_cast<CEditEx*>(control)->IsReadOnly(), !enable) << Name(field);
                EXPECT_TRUE(control->isEnabled()) << Name(field);
            } else {
                EXPECT_EQ(control->isEnabled(), enable) << Name(field);
            }
        }
    }
    OpenView layout(new CFormularlayout);
    layout.view->EnableControls(false);
    // This is the tab control of the layout form. It stays usable on a disabled form, so the user
    // can still change the page.
    EXPECT_TRUE(layout.Get(5507)->isEnabled());
}

// A view must ignore a hint it caused itself, which can show in two ways: the view is the sender,
// or the modify object names it as its origin. A modify hint also has to come while the entry
// shown is the current one. The delete and refresh hints get through without that condition.
TEST(FormLayoutViews, HintsRefreshTheViewOnlyWhenTheyConcernIt)
{
    enum Sender
    {
        Other,
        Itself,
    };
    const struct
    {
        const char* what;
        LPARAM hint;
        Sender sender;
        bool modifyObject;
        bool originIsView;
        bool entryIsCurrent;
        bool refreshes;
    } cases[] = {
        {"modify hint of the current entry", HINT_MODIFY, Other, true, false, true, true},
        {"modify hint of another entry", HINT_MODIFY, Other, true, false, false, false},
        {"modify hint from the view itself", HINT_MODIFY, Other, true, true, true, false},
        {"hint sent by the view", HINT_ADD_CHILD, Itself, false, false, true, false},
        {"hint 6", HINT_ROOT_REPLACED, Other, false, false, true, false},
        {"delete hint", HINT_DELETE, Other, false, false, false, true},
        {"refresh hint", HINT_REFRESH, Other, false, false, false, true},
    };
    for (const auto& row : cases) {
        auto* settings = new CLayouteinstellungen;
        OpenView open(settings);
        CLayouteinstellungen other;
        SetCurrentTreeEntry(row.entryIsCurrent ? static_cast<CTreeEntry*>(settings) : &other);
        // Changes the entry behind the view's back. The control still shows the initial 5,00, so
        // 9,00 appears only if the hint really led to a reload.
        settings->SetStartY(9.0);
        CTreeModify modify(settings);
        if (row.originIsView)
            modify.SetOriginView(open.view);
        open.view->OnUpdate(row.sender == Itself ? static_cast<CView*>(open.view) : nullptr, row.hint,
                            row.modifyObject ? &modify : nullptr);
        EXPECT_EQ(GetWindowTextOf(open.Get(5513)), row.refreshes ? "9,00" : "5,00") << row.what;
    }
}

TEST(FormLayoutViews, TheRecalculationJobReloadsTheEntry)
{
    auto* line = new CFormular_Linie;
    OpenView open(line);
    line->SetX2(4.5);
    // Shows that the setter alone does not reach the control, so the later 4,50 must come from the
    // job.
    EXPECT_EQ(GetWindowTextOf(open.Get(5504)), "0,00");
    CJobRecalculateTreeFormView job(open.view);
    // The job is run directly and not through the job list. It reloads the control by program,
    // which must not mark the view as edited.
    job.Run();
    EXPECT_EQ(GetWindowTextOf(open.Get(5504)), "4,50");
    EXPECT_EQ(open.view->GetEntryChanged(), 0);
}

TEST(FormLayoutViews, AViewGivenAnEntryOfAnotherClassDoesNothing)
{
    // Declared before the view, so it still exists while the view holds a pointer to it. The view
    // does not take ownership here; the OpenView goes on owning the settings.
    CFormular_Linie line;
    line.SetX(3.0);
    auto* settings = new CLayouteinstellungen;
    OpenView open(settings);
    open.view->SetEntry(&line);
    // The view reports no entry when the class does not fit. Load, store and the check box handler
    // then have to leave at once, without touching the line or the mark.
    EXPECT_EQ(open.view->GetViewEntry(), nullptr);
    open.view->LoadFromEntry();
    open.view->StoreToEntry();
    open.view->OnCheckBox(5513);
    EXPECT_EQ(line.GetX(), 3.0);
    EXPECT_EQ(open.view->GetEntryChanged(), 0);
}

// Refuses every save of its controls, as a control holding a value that cannot be read would.
class RefusingLayoutView : public CFormularlayout_Dialog
{
public:
    bool m_Refuse = false;

protected:
    void ExchangeControl(CDataExchange* dx, const FormViewControl& control, FormValue& member) override
    {
        // Refuses only the direction from the controls to the entry, so loading still works. In
        // MFC, Fail leaves the exchange with a CUserException.
        if (m_Refuse && dx->m_bSaveAndValidate)
            dx->Fail();
        CFormularlayout_Dialog::ExchangeControl(dx, control, member);
    }
};

TEST(FormLayoutViews, TheTabPageStoresOnlyOnARealChangeAndSpringsBackWhenRefused)
{
    // The page number is kept outside the view and lasts beyond it, so the test sets its own start
    // and does not depend on what ran before.
    SetFormLayoutPage(0);
    CFormularlayout layout;
    layout.SetName("Rechnung");
    // Built by hand because OpenView gets its view from the form class of the entry and could not
    // supply this subclass. The layout is declared first and so outlives the view.
    RefusingLayoutView view;
    view.SetEntry(&layout);
    view.OnInitialUpdate();
    view.show();
    QWidget* name = GetDlgItem(&view, 5508);
    QWidget* size = GetDlgItem(&view, 5505);
    ASSERT_TRUE(name && size);
    EXPECT_FALSE(size->isHidden());
    EXPECT_EQ(view.GetPageControl()->count(), 1);
    EXPECT_EQ(view.GetPageControl()->tabText(0), "Schriftgrößen");

    // This edit stays in the control through the next steps, and the name in the layout shows at
    // which of them it is stored.
    dynamic_cast<CEditEx*>(name)->SetWindowText("Gutschrift");
    view.OnPageChange(0);
    EXPECT_EQ(layout.GetName(), "Rechnung") << "the page already shown stores nothing";
    EXPECT_FALSE(size->isHidden());

    // Sets the page without telling the view, so that asking for page 0 now is a real change and
    // has to store first.
    SetFormLayoutPage(1);
    view.m_Refuse = true;
    // The refused store must be dealt with inside this call: no exception may come out, and the
    // page has to remain 1.
    view.OnPageChange(0);
    EXPECT_EQ(layout.GetName(), "Rechnung");
    EXPECT_EQ(GetFormLayoutPage(), 1) << "a refused store keeps the page";

    view.m_Refuse = false;
    // The same call again, now with the store allowed: the pending name arrives, and only then
    // does the page change.
    view.OnPageChange(0);
    EXPECT_EQ(layout.GetName(), "Gutschrift");
    EXPECT_EQ(GetFormLayoutPage(), 0);
    EXPECT_FALSE(size->isHidden());

    view.OnPageChange(1);
    EXPECT_TRUE(size->isHidden()) << "the font sizes belong to page 0";
    EXPECT_EQ(GetFormLayoutPage(), 1);

    // A new layout starts on the first page again.
    CFormularlayout fresh;
    fresh.ResetFormPage();
    EXPECT_EQ(GetFormLayoutPage(), 0);
    // This test does not use OpenView, so it has to clear the job list itself, while the view
    // still exists.
    GetJobList().RemoveAll();
}

TEST(FormLayoutViews, StretchedFieldsEndEightPixelsBeforeTheRightEdge)
{
    // The right edges must be 892 and 412. The narrow window shows that the fields shrink with it
    // and do not only grow.
    for (int width : {900, 420}) {
        for (const Field& field : Fields()) {
            if (!field.stretched)
                continue;
            OpenView open(View(field.view).make(), nullptr, QSize(width, 500));
            QWidget* control = open.Get(field.id);
            EXPECT_EQ(control->x() + control->width(), width - 8) << Name(field) << " " << width;
        }
    }
}

TEST(FormLayoutViews, TheTabControlKeepsItsMinimumAndTheScrollSizesFollowTheControls)
{
    const struct
    {
        QSize client;
        int right;
        int bottom;
    } sizes[] = {{{900, 500}, 892, 492}, {{300, 200}, 688, 352}};
    for (const auto& row : sizes) {
        OpenView open(new CFormularlayout, nullptr, row.client);
        QWidget* pages = open.Get(5507);
        EXPECT_EQ(pages->x() + pages->width(), row.right);
        EXPECT_EQ(pages->y() + pages->height(), row.bottom);
        // Brings the scroll sizes up to date before they are read. For the small window the width
        // is max(688, 292) = 688, so the part of the tab control outside the window can be
        // scrolled to.
        open.view->RecalcLayout();
        EXPECT_EQ(open.view->GetScrollSizes(),
                  QSize(std::max(row.right, row.client.width() - 8), row.bottom));
    }
}

TEST(FormLayoutViews, TheHeadingIsDrawnUnderlinedFourPixelsRightOfTheFormTitle)
{
    for (const ViewKind& kind : Views()) {
        OpenView open(kind.make(), nullptr, QSize(600, 300));
        EXPECT_EQ(open.view->GetHeadingText(), CString(kind.heading));
        const QImage image = open.view->grab().toImage();
        QFont font(QStringList{"Verdana"});
        // Turns 10 points into pixels for the screen in use: at 96 dpi, 10 * 96 / 72 is 13.3,
        // which MulDiv rounds to 13. The widths measured here fit the drawing only if font and
        // size agree with it.
        font.setPixelSize(MulDiv(10, open.view->logicalDpiY(), 72));
        const QFontMetrics metrics(font);
        const int w = metrics.horizontalAdvance(kind.heading);
        // The text starts at y = 9, so the line lies 4 pixels below the height of the font.
        const int lineY = metrics.height() + 13;
        const QColor blue(81, 81, 209);
        // Accepts the line in either of two neighbouring rows, so a shift by one pixel in the
        // drawing does not fail the test.
        const auto lineAt = [&](int x) {
            return image.pixelColor(x, lineY) == blue || image.pixelColor(x, lineY - 1) == blue;
        };
        // Pins both ends of the line to within two pixels. With a heading 100 pixels wide, it must
        // be blue at 12 and 119 but not at 10 and 121.
        EXPECT_FALSE(lineAt(10)) << kind.name;
        EXPECT_TRUE(lineAt(12)) << kind.name;
        EXPECT_TRUE(lineAt(w + 19)) << kind.name;
        EXPECT_FALSE(lineAt(w + 21)) << kind.name;
        int leftmostInk = image.width();
        for (int y = 9; y < 9 + metrics.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Dark pixels only: the underline colour has a lightness of 145 and would not
                // count as text. The first hit in a row is its leftmost, so the scan goes on with
                // the next row.
                if (image.pixelColor(x, y).lightness() < 100) {
                    leftmostInk = std::min(leftmostInk, x);
                    break;
                }
            }
        }
        // Four pixels right of the line's start at 12 gives 16; up to 20 is allowed, as a letter
        // may have some blank space on its left. If no text was drawn, leftmostInk is still the
        // image width and the upper limit fails.
        EXPECT_GE(leftmostInk, 16) << kind.name;
        EXPECT_LE(leftmostInk, 20) << kind.name;
    }
}

TEST(FormLayoutViews, ShowingAViewSetsItsHelpTopic)
{
    for (const ViewKind& kind : Views()) {
        SetHelpTopic("");
        OpenView open(kind.make());
        EXPECT_TRUE(GetHelpTopic().q().endsWith(kind.helpPage)) << kind.name;
        // The topic is emptied again so that the second showing has to set it anew. Setting it
        // only once, when the view is created, would pass the first check but not this one.
        SetHelpTopic("");
        open.view->hide();
        open.view->show();
        EXPECT_TRUE(GetHelpTopic().q().endsWith(kind.helpPage)) << kind.name;
    }
}

} // namespace
