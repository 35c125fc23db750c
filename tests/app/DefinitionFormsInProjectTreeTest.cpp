// The definition forms as the project tree shows them: a project with a form layout (page settings,
// each drawing element, a group with a condition), a report preview, an export definition (field,
// condition, replacement rule) and an import definition (field, additional column, the three
// supplements). Selecting an entry shows its own form; what is typed there reaches the entry when the
// selection moves on; switching quickly across all of them leaves only the current form alive.

#include "app/CProjectTree.h"
#include "app/CreateProjectSplitter.h"
#include "exchange/CBedingung.h"
#include "exchange/CBedingung_Dialog.h"
#include "exchange/CExport.h"
#include "exchange/CExport_Dialog.h"
#include "exchange/CExport_Feld.h"
#include "exchange/CExport_Feld_Dialog.h"
#include "exchange/CExport_Textaustausch.h"
#include "exchange/CExport_Textaustausch_Dialog.h"
#include "exchange/CImport_Feld.h"
#include "exchange/CImport_Feld_Dialog.h"
#include "exchange/CImport_aus_Textdatei.h"
#include "exchange/CImport_aus_Textdatei_Dialog.h"
#include "exchange/CNummernkreis.h"
#include "exchange/CNummernkreis_Dialog.h"
#include "exchange/CSuchtext.h"
#include "exchange/CSuchtext_Dialog.h"
#include "exchange/CVorzeichen.h"
#include "exchange/CVorzeichen_Dialog.h"
#include "exchange/CZusatzspalte.h"
#include "exchange/CZusatzspalte_Dialog.h"
#include "formlayouts/CBericht_Vorschau.h"
#include "formlayouts/CBericht_Vorschau_Dialog.h"
#include "formlayouts/CFormular_Bitmap.h"
#include "formlayouts/CFormular_Bitmap_Dialog.h"
#include "formlayouts/CFormular_Linie.h"
#include "formlayouts/CFormular_Linie_Dialog.h"
#include "formlayouts/CFormular_Text.h"
#include "formlayouts/CFormular_Text_Dialog.h"
#include "formlayouts/CFormular_Zeichenelementgruppe.h"
#include "formlayouts/CFormular_Zeichenelementgruppe_Dialog.h"
#include "formlayouts/CFormularbedingung.h"
#include "formlayouts/CFormularbedingung_Dialog.h"
#include "formlayouts/CFormularlayout.h"
#include "formlayouts/CFormularlayout_Dialog.h"
#include "formlayouts/CLayouteinstellungen.h"
#include "formlayouts/CLayouteinstellungen_Dialog.h"
#include "tests/app/ProjectWindows.h"
#include "tests/support/MockOrdner.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tree/CMDIChildProjectTreeWithFormular.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeFormView.h"
#include "tree/CurrentTreeEntry.h"
#include "ui/WindowFunctions.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A small document around a MockOrdner tree. It owns the root and deletes it at the end. The root
// is null until SetUp assigns it, and Accept and InsertIntoTree use it unchecked, so no view may
// be attached earlier.
class ProjectDocument : public CTreeDocument
{
public:
    ~ProjectDocument() override { delete m_Root; }
    CTreeEntry* GetRootEntry() override { return m_Root; }
    void Accept(CSpider* visitor) override { m_Root->Accept(visitor); }
    void InsertIntoTree(CTreeCtrlEx* treeControl) override
    {
        m_Root->InsertIntoTree(treeControl, nullptr, 0);
    }
    MockOrdner* m_Root = nullptr;
};

// Hands the new child to the parent through a unique_ptr and returns the same pointer with its own
// type, so that SetUp can go on adding below it. The caller must not delete it.
template <class Child> Child* AddChild(CTreeEntry* parent, const CString& listName, Child* child)
{
    CObArray* list = parent->GetChildList(listName);
    parent->AdoptChild(std::unique_ptr<CTreeEntry>(child), list, {.link = ChildLink::Keep});
    return child;
}

// One entry of the project: its form class, the text field typed into (0: the form has none), the
// property the field stores, the typed text, what the entry stores of it and whether the tree item's
// text shows it.
struct Row
{
    const char* name;
    CTreeEntry* entry;
    std::function<bool(CTreeFormView*)> isItsForm;
    int field;
    const char* property;
    const char* typed;
    // Differs from the typed text where the entry formats its value: "12" typed for "Start Y" is
    // stored as "12,00".
    const char* stored;
    bool shownInItem;
};

// The test is a dynamic_cast, so a class derived from Form passes as well, and a null view gives
// false.
template <class Form> std::function<bool(CTreeFormView*)> FormOf()
{
    return [](CTreeFormView* view) { return dynamic_cast<Form*>(view) != nullptr; };
}

class DefinitionFormsInProjectTreeTest : public testing::Test
{
protected:
    // Builds the entries first, then the rows that point to them, and last the frame with the tree
    // view, which needs a document whose root is already there.
    void SetUp() override
    {
        MockOrdner* root = document.m_Root = new MockOrdner("Projekt", CString(windows.folder.path()));

        auto* layout = static_cast<CFormularlayout*>(root->AddChild(new CFormularlayout));
        auto* settings = AddChild(layout, "Berichtelement", new CLayouteinstellungen);
        auto* text = AddChild(layout, "Berichtelement", new CFormular_Text);
        auto* line = AddChild(layout, "Berichtelement", new CFormular_Linie);
        auto* bitmap = AddChild(layout, "Berichtelement", new CFormular_Bitmap);
        auto* group = AddChild(layout, "Berichtelement", new CFormular_Zeichenelementgruppe);
        auto* condition = AddChild(group, "Formularbedingung", new CFormularbedingung);
        auto* preview = static_cast<CBericht_Vorschau*>(root->AddChild(new CBericht_Vorschau));

        auto* export_ = static_cast<CExport*>(root->AddChild(new CExport));
        // The export field hangs below the export and has children of its own, so its condition
        // and rule lie three levels below the project. Reveal has to open each level before they
        // can be clicked.
        auto* exportField = AddChild(export_, "Export-Feld", new CExport_Feld);
        auto* exportCondition = AddChild(exportField, "Bedingung", new CBedingung);
        auto* rule = AddChild(exportField, "Export Textaustausch", new CExport_Textaustausch);

        auto* import = static_cast<CImport_aus_Textdatei*>(root->AddChild(new CImport_aus_Textdatei));
        auto* importField = AddChild(import, "Import-Feld", new CImport_Feld);
        auto* column = AddChild(importField, "Zusatzspalte", new CZusatzspalte);
        // The three supplements are of different classes but share one list of the import field.
        auto* numbers = AddChild(importField, "Importfeldergänzung", new CNummernkreis);
        auto* search = AddChild(importField, "Importfeldergänzung", new CSuchtext);
        auto* sign = AddChild(importField, "Importfeldergänzung", new CVorzeichen);

        // The rows hold plain pointers to entries owned by the tree. Their order is the order of
        // the clicks, and the quick switching test expects the last row's form to be the one left
        // over.
        rows = {
            {"Formularlayout", layout, FormOf<CFormularlayout_Dialog>(), 5508, "Bezeichnung", "Rechnung",
             "Rechnung", true},
            {"Layouteinstellungen", settings, FormOf<CLayouteinstellungen_Dialog>(), 5513, "Start Y", "12",
             "12,00", false},
            {"Formular_Text", text, FormOf<CFormular_Text_Dialog>(), 5515, "Bezeichnung", "Anschrift",
             "Anschrift", true},
            {"Formular_Linie", line, FormOf<CFormular_Linie_Dialog>(), 5512, "Bezeichnung", "Trennlinie",
             "Trennlinie", true},
            {"Formular_Bitmap", bitmap, FormOf<CFormular_Bitmap_Dialog>(), 5512, "Bezeichnung", "Logo",
             "Logo", true},
            {"Zeichenelementgruppe", group, FormOf<CFormular_Zeichenelementgruppe_Dialog>(), 5501,
             "Bezeichnung", "Kopf", "Kopf", true},
            {"Formularbedingung", condition, FormOf<CFormularbedingung_Dialog>(), 5505, "Text1", "[Status]",
             "[Status]", true},
            {"Bericht_Vorschau", preview, FormOf<CBericht_Vorschau_Dialog>(), 0, "", "", "", false},
            {"Export", export_, FormOf<CExport_Dialog>(), 5514, "Dateiname", "liste.txt", "liste.txt", true},
            {"Export_Feld", exportField, FormOf<CExport_Feld_Dialog>(), 5509, "Feldname", "Betrag", "Betrag",
             true},
            {"Bedingung", exportCondition, FormOf<CBedingung_Dialog>(), 5500, "Wert", "offen", "offen", true},
            {"Export_Textaustausch", rule, FormOf<CExport_Textaustausch_Dialog>(), 5503, "suchen_nach", "ss",
             "ss", true},
            {"Import_aus_Textdatei", import, FormOf<CImport_aus_Textdatei_Dialog>(), 5511, "Dateiname",
             "kunden.txt", "kunden.txt", true},
            {"Import_Feld", importField, FormOf<CImport_Feld_Dialog>(), 5500, "Importname", "Kunde", "Kunde",
             true},
            {"Zusatzspalte", column, FormOf<CZusatzspalte_Dialog>(), 5501, "Prefix", "Nr. ", "Nr. ", false},
            {"Nummernkreis", numbers, FormOf<CNummernkreis_Dialog>(), 5516, "Bezeichnung", "Zaehler",
             "Zaehler", true},
            {"Suchtext", search, FormOf<CSuchtext_Dialog>(), 5514, "Bezeichnung", "Suche", "Suche", true},
            {"Vorzeichen", sign, FormOf<CVorzeichen_Dialog>(), 5515, "Bezeichnung", "Plus", "Plus", true},
        };

        root->AttachDocument(&document);
        // The document is a member of the fixture, so it must not delete itself when its last view
        // closes.
        document.m_bAutoDelete = FALSE;

        frame = new CMDIChildProjectTreeWithFormular;
        CCreateContext context;
        context.m_pCurrentDoc = &document;
        // Fills in the tree pointer that the rest of the fixture works with; the context tells the
        // new views which document they belong to.
        ASSERT_TRUE(CreateProjectSplitter(frame, &tree, &context));
        windows.area.resize(1200, 900);
        windows.area.addSubWindow(frame);
        frame->showMaximized();
        windows.area.setActiveSubWindow(frame);
        // The frame is put together by hand here, so the test itself makes the initial update call
        // before it expands the tree.
        tree->OnInitialUpdate();
        tree->expandAll();
        QApplication::processEvents();
    }

    // The frame goes while the document still lives. Left to the window area it would outlast the
    // document, because members are destroyed in reverse order and the area is declared first. The
    // current entry is kept outside the fixture and would otherwise point into the tree that is
    // deleted next.
    void TearDown() override
    {
        delete frame;
        SetCurrentTreeEntry(nullptr);
    }

    // A click on the entry's item, without waiting for what it posts.
    // Expands the items above the entry as a user opens them; the tree inserts children on expansion.
    void Reveal(CTreeEntry* entry)
    {
        std::vector<CTreeEntry*> ancestors;
        for (CTreeEntry* parent = entry->GetParent(); parent; parent = parent->GetParent())
            ancestors.insert(ancestors.begin(), parent);
        // Goes from the outermost entry inwards, because an inner item exists only once the one
        // above it is open. For the sign supplement that is the project, then the import, then the
        // import field.
        for (CTreeEntry* ancestor : ancestors) {
            if (QTreeWidgetItem* item = tree->FindTreeItem(ancestor))
                item->setExpanded(true);
        }
    }

    void Press(CTreeEntry* entry)
    {
        Reveal(entry);
        QTreeWidgetItem* item = tree->FindTreeItem(entry);
        ASSERT_NE(item, nullptr);
        // An item scrolled out of sight has its rectangle outside the viewport, and the click
        // would miss it.
        tree->scrollToItem(item);
        // The viewport gets the click, since visualItemRect gives its rectangle in viewport
        // coordinates.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    }

    // Runs the posted events after the click, so that a test can look at the form straight away.
    void Click(CTreeEntry* entry)
    {
        Press(entry);
        QApplication::processEvents();
    }

    // The forms still alive once every pending deletion has run.
    static std::vector<CTreeFormView*> LivingForms()
    {
        QApplication::processEvents();
        // processEvents alone does not carry out deleteLater calls made at this level of the event
        // loop, so they are sent explicitly. This comes second because the events handled before
        // it may ask for further deletions.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::vector<CTreeFormView*> forms;
        // Looks through all widgets of the application instead of the frame's children, so a form
        // that was hidden or lost its parent is counted too.
        for (QWidget* widget : QApplication::allWidgets()) {
            if (auto* form = dynamic_cast<CTreeFormView*>(widget))
                forms.push_back(form);
        }
        return forms;
    }

    ProjectWindows windows;
    ProjectDocument document;
    CMDIChildProjectTreeWithFormular* frame = nullptr;
    CProjectTree* tree = nullptr;
    std::vector<Row> rows;
};

} // namespace

TEST_F(DefinitionFormsInProjectTreeTest, EachEntryShowsItsFormAndKeepsWhatIsTypedWhenTheSelectionMoves)
{
    ScriptedMessageBoxes boxes;
    // Starts from the root, so that the first row's click is a real change of selection.
    Click(document.m_Root);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Click(row.entry);
        CTreeFormView* form = tree->GetFormView();
        ASSERT_NE(form, nullptr) << "the entry shows a form";
        EXPECT_TRUE(row.isItsForm(form)) << "the form is of the entry's own view class";
        EXPECT_EQ(form->GetEntry(), row.entry);
        EXPECT_TRUE(form->isVisible());
        // The report preview has no text field; for it the checks of the form are all there is.
        if (!row.field)
            continue;

        QWidget* field = GetDlgItem(form, row.field);
        ASSERT_NE(field, nullptr);
        // Earlier rows have already modified the document. Clearing the flag makes the check below
        // depend on this row's text alone.
        document.SetModifiedFlag(FALSE);
        field->setFocus();
        // End followed by Shift+Home selects the whole content, so the typed text replaces a
        // preset value instead of being added to it.
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClicks(field, QString::fromUtf8(row.typed));
        QApplication::processEvents();
        ASSERT_EQ(GetWindowTextOf(field).q(), QString::fromUtf8(row.typed))
            << "the typed text replaced the old one";

        // Moving the selection away is what hands the text to the entry, so the property is read
        // only afterwards. The form may be gone from here on; neither it nor the field is used
        // again.
        Click(document.m_Root);
        EXPECT_EQ(row.entry->GetPropertyValue(row.property).q(), QString::fromUtf8(row.stored));
        EXPECT_TRUE(document.IsModified());
        QTreeWidgetItem* item = tree->FindTreeItem(row.entry);
        ASSERT_NE(item, nullptr);
        // The item must follow the entry's label in every row, even where the label does not
        // contain the typed text, as with "Start Y" and "Prefix".
        EXPECT_EQ(item->text(0), row.entry->GetBezeichnung().q());
        if (row.shownInItem) {
            EXPECT_TRUE(item->text(0).contains(QString::fromUtf8(row.typed))) << item->text(0).toStdString();
        }
    }
    EXPECT_EQ(boxes.Texts(), QStringList{});
}

TEST_F(DefinitionFormsInProjectTreeTest, SwitchingQuicklyAcrossAllEntriesLeavesOnlyTheCurrentForm)
{
    ScriptedMessageBoxes boxes;
    Click(document.m_Root);
    std::vector<QPointer<CTreeFormView>> seen;
    // The second round returns to entries whose forms were already replaced, and also covers the
    // jump from the last row back to the first.
    for (int round = 0; round < 2; ++round) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            // Press instead of Click: no events are processed between the entries, so the work
            // posted by one selection is still waiting when the next begins.
            Press(row.entry);
            if (CTreeFormView* form = tree->GetFormView())
                seen.emplace_back(form);
        }
    }
    // Of the 36 presses at least 18 must have shown a form; otherwise the checks on the collected
    // pointers would prove little.
    EXPECT_GE(seen.size(), rows.size());
    const Row& last = rows.back();
    std::vector<CTreeFormView*> living = LivingForms();
    // Has to stop the test on failure, since front() on an empty vector is undefined.
    ASSERT_EQ(living.size(), 1u);
    EXPECT_EQ(living.front(), tree->GetFormView());
    EXPECT_EQ(living.front()->GetEntry(), last.entry);
    EXPECT_TRUE(last.isItsForm(living.front()));
    for (const QPointer<CTreeFormView>& form : seen)
        EXPECT_TRUE(form.isNull() || form == tree->GetFormView());

    // Back on an entry shown before, its form is built anew and shows its entry.
    Click(rows.front().entry);
    ASSERT_NE(tree->GetFormView(), nullptr);
    EXPECT_EQ(tree->GetFormView()->GetEntry(), rows.front().entry);
    // The form of the last row must be gone again after this single switch too.
    EXPECT_EQ(LivingForms().size(), 1u);
    EXPECT_EQ(boxes.Texts(), QStringList{});
}
