// Copy, paste and drop of the export and import entries: which data each entry takes, and where a
// pasted or dropped entry lands (behind the target or first in one of its lists), through the
// clipboard and through drops on a shown tree control.

#include "tests/exchange/ExchangeEditTrees.h"

#include "exchange/CImportfelderganzung.h"
#include "platform/CObArray.h"
#include "platform/ClipboardFormats.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tree/CTreeCtrlEx.h"
#include "tree/TreeDragState.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

namespace {

using Pick = std::function<CTreeEntry*(ExchangeEditTrees&)>;
using ListOf = std::function<CObArray*(ExchangeEditTrees&)>;

// The entries by name: "export", "exportField", "condition", "rule", "import", "importField",
// "otherImportField", "numberRange", "searchText", "sign", "column".
CTreeEntry* Named(ExchangeEditTrees& t, const QString& name)
{
    // The table is built from t on each call. A name that is not in it gives null, and the tests
    // use most results without a check, so a new table row in a test has to spell its name exactly
    // as here.
    const std::pair<const char*, CTreeEntry*> entries[] = {
        {"export", t.exportDefinition},
        {"exportField", t.exportField},
        {"condition", t.condition},
        {"rule", t.rule},
        {"import", t.importDefinition},
        {"importField", t.importField},
        {"otherImportField", t.otherImportField},
        {"numberRange", t.numberRange},
        {"searchText", t.searchText},
        {"sign", t.sign},
        {"column", t.column},
    };
    for (const auto& [entryName, entry] : entries)
        if (name == entryName)
            return entry;
    return nullptr;
}

// Where an entry should land: behind the target, first in a list of the target ("fields",
// "conditions", "rules", "supplements", "columns"), or nowhere.
struct Landing
{
    const char* list = nullptr; // null: behind the target
    // When this is false, list has no meaning: ExpectLanded returns before it looks at it.
    bool lands = true;
};

const Landing Behind{nullptr, true};
const Landing Nowhere{nullptr, false};
Landing Into(const char* list)
{
    // Just the pointer is kept, so the argument has to outlive the Landing. The tests pass string
    // literals.
    return {list, true};
}

CObArray* ListNamed(CTreeEntry* target, const char* list)
{
    const QString name = list;
    // The definitions accept the name "fields" alone. Any other name falls through to the final
    // null, which ExpectLanded reports as a failed assertion.
    if (auto* definition = dynamic_cast<CExport*>(target); definition && name == "fields")
        return definition->GetExportfelder();
    if (auto* definition = dynamic_cast<CImport_aus_Textdatei*>(target); definition && name == "fields")
        return definition->GetImportfelder();
    // For a field, every name but "conditions" means the rules, and in the import branch below
    // every name but "supplements" means the columns. A misspelled name therefore picks the second
    // list and does not give null.
    if (auto* field = dynamic_cast<CExport_Feld*>(target))
        return name == "conditions" ? field->GetBedingungen() : field->GetTextaustausch();
    if (auto* field = dynamic_cast<CImport_Feld*>(target))
        return name == "supplements" ? field->GetImportfelderganzungen() : field->GetZusatzspalten();
    return nullptr;
}

// The sizes of every list of both trees, to see that nothing else changed.
QList<int> Sizes(ExchangeEditTrees& t)
{
    QList<int> sizes;
    // The order is fixed, because ExpectLanded compares two results index by index. The lists are
    // those of the original entries: when an export field is pasted with its condition and rule,
    // the copy's own lists are not counted.
    for (CObArray* list :
         {t.exportDocument.m_Root->m_Exporte, t.exportDefinition->GetExportfelder(),
          t.exportField->GetBedingungen(), t.exportField->GetTextaustausch(),
          t.importDocument.m_Root->m_Importe, t.importDefinition->GetImportfelder(),
          t.importField->GetImportfelderganzungen(), t.importField->GetZusatzspalten(),
          t.otherImportField->GetImportfelderganzungen(), t.otherImportField->GetZusatzspalten()})
        sizes << (list ? int(list->GetSize()) : 0);
    return sizes;
}

// Checks that an entry like the source landed as asked; the source's data are the pasted entry's.
void ExpectLanded(ExchangeEditTrees& t, const QList<int>& before, CTreeEntry* source, CTreeEntry* target,
                  const Landing& landing, const std::type_info& type)
{
    // For a refused paste the unchanged sizes are the whole check; source, target and type are not
    // looked at.
    if (!landing.lands) {
        EXPECT_EQ(Sizes(t), before);
        return;
    }
    CTreeEntry* pasted = nullptr;
    if (landing.list) {
        CObArray* list = ListNamed(target, landing.list);
        // ASSERT_NE leaves just this function, which is why it returns void. The calling test goes
        // on with its next step.
        ASSERT_NE(list, nullptr);
        pasted = EntryAt(list, 0);
        ASSERT_NE(pasted, nullptr);
        EXPECT_EQ(pasted->GetParent(), target);
    } else {
        // The position is read after the paste. An export field dropped on itself stays at 0 and
        // its copy is expected at 1; if nothing was pasted, the list still has size 1 and
        // EntryAt(list, 1) gives null.
        pasted = EntryAt(target->GetParentObArray(), target->Position() + 1);
        ASSERT_NE(pasted, nullptr);
        EXPECT_EQ(pasted->GetParent(), target->GetParent());
        EXPECT_EQ(pasted->GetParentObArray(), target->GetParentObArray());
    }
    // Needed where the source itself stood first in the list: "Name" is at position 0 of the
    // import fields, so without a paste EntryAt(list, 0) would return the source and the checks on
    // type and name would pass.
    EXPECT_NE(pasted, source);
    EXPECT_EQ(typeid(*pasted), type);
    EXPECT_EQ(pasted->GetBezeichnung(), source->GetBezeichnung());
    int grown = 0;
    const QList<int> after = Sizes(t);
    for (int index = 0; index < after.size(); ++index)
        grown += after[index] - before[index];
    // The growth is summed over all counted lists, so this fits a copy. A move takes one entry out
    // and puts one in, which gives 0, so the move test checks its lists by hand.
    EXPECT_EQ(grown, 1);
}

// A shown tree control with one item per entry of both trees, for drops.
struct DropTree
{
    // The items point at entries of t, so t has to be built first and outlive this object.
    // Declaring the DropTree after t in a test ensures both.
    explicit DropTree(ExchangeEditTrees& t)
    {
        tree.resize(300, 600);
        for (const char* name : {"export", "exportField", "condition", "rule", "import", "importField",
                                 "otherImportField", "numberRange", "searchText", "sign", "column"}) {
            // Each item carries the address of its entry; PointOf later goes the other way, from
            // the entry to its item.
            CTreeEntry* entry = Named(t, name);
            tree.InsertItem(entry->GetTypeName(), nullptr, reinterpret_cast<UINT_PTR>(entry));
        }
        // The drop position comes from the item's rectangle on screen, so the control is shown at
        // a size that has room for the items before a test asks for a point.
        tree.show();
    }
    ~DropTree()
    {
        // Both globals outlive the test, while the drag source is the tree member. They are
        // cleared here, before that member is destroyed, so that the next test does not start with
        // a drag from a control that is gone.
        g_pDraggedEntry = nullptr;
        g_pDragSourceWnd = nullptr;
    }

    QPoint PointOf(CTreeEntry* entry) { return tree.visualItemRect(tree.FindEntryItem(entry)).center(); }
    // Makes the next drop look like one that began in this control. The copy tests leave this out
    // and so drop data without a dragged entry; the move test needs it, because the source has to
    // leave its old list.
    void StartOwnDrag(CTreeEntry* entry)
    {
        g_pDraggedEntry = entry;
        g_pDragSourceWnd = &tree;
    }

    CTreeCtrlEx tree;
};

} // namespace

TEST(ExchangePasteTest, ClipboardPastePlacesBehindOrInto)
{
    const struct
    {
        const char* why;
        const char* copied;
        const char* selected;
        // Seven rows land and five do not. In the landing rows the copied entry is also the
        // selected one, so its copy is expected right behind the original.
        Landing landing;
    } cases[] = {
        {"an export on an export", "export", "export", Behind},
        {"an import on an import", "import", "import", Behind},
        {"a rule on a rule", "rule", "rule", Behind},
        {"a column on a column", "column", "column", Behind},
        {"a search text on a search text", "searchText", "searchText", Behind},
        {"a number range on a number range", "numberRange", "numberRange", Behind},
        {"a sign on a sign", "sign", "sign", Behind},
        {"a condition on an export", "condition", "export", Nowhere},
        {"a rule on a column", "rule", "column", Nowhere},
        {"a number range on a search text", "numberRange", "searchText", Nowhere},
        {"an import on an export", "import", "export", Nowhere},
        {"a column on a sign", "column", "sign", Nowhere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Every row gets fresh trees, as a landed entry would shift the positions and sizes for
        // the rows after it.
        ExchangeEditTrees t;
        // Emptied first, so that the format found below can only come from this row's copy
        // command.
        QGuiApplication::clipboard()->clear();
        CTreeEntry* source = Named(t, c.copied);
        CTreeEntry* selected = Named(t, c.selected);
        EXPECT_EQ(source->OnTreeCommand(2001), 1);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(HasClipboardFormat(data, source->GetXmlClipboardFormat()));
        const QList<int> before = Sizes(t);
        // Forgets the hints recorded so far, so the mark hint checked at the end has to come from
        // the paste.
        t.Settle();
        // The command answers 1 in the Nowhere rows too. The return value thus does not tell
        // whether anything was pasted; ExpectLanded finds that out from the lists.
        EXPECT_EQ(selected->OnTreeCommand(2003), 1);
        ExpectLanded(t, before, source, selected, c.landing, typeid(*source));
        if (c.landing.lands) {
            // Picks the document the source belongs to. Among the landing rows just the export and
            // the rule are on the export side; a new landing row with an export field or a
            // condition has to be added to this condition, or the import document's hints would be
            // read.
            const QList<LPARAM>& hints =
                dynamic_cast<CExport*>(source) || dynamic_cast<CExport_Textaustausch*>(source)
                    ? t.exportDocument.m_View.m_Hints
                    : t.importDocument.m_View.m_Hints;
            EXPECT_TRUE(MarkedLast(hints));
        }
    }
}

TEST(ExchangePasteTest, PlainTextXmlPastesAFieldFirstIntoItsDefinition)
{
    const struct
    {
        const char* why;
        const char* field;
        const char* definition;
        const std::type_info& type;
    } cases[] = {
        {"export field", "exportField", "export", typeid(CExport_Feld)},
        {"import field", "importField", "import", typeid(CImport_Feld)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ExchangeEditTrees t;
        CTreeEntry* field = Named(t, c.field);
        // Created with new and not deleted here, because the clipboard takes ownership in
        // setMimeData.
        auto* data = new QMimeData;
        // Only plain text is set and none of the entry formats, so the definition has to recognise
        // its field from the XML itself.
        data->setText(field->ToXmlText().q());
        QGuiApplication::clipboard()->setMimeData(data);
        const QList<int> before = Sizes(t);
        EXPECT_EQ(Named(t, c.definition)->OnTreeCommand(2003), 1);
        // The field copied is already first in its definition. The copy has to push it back: for
        // "Name" the import fields go from Name, Notiz to copy, Name, Notiz.
        ExpectLanded(t, before, field, Named(t, c.definition), Into("fields"), c.type);
    }
    // Plain text that is no XML, or XML of another entry, pastes nothing.
    ExchangeEditTrees t;
    // One set of sizes serves all three pastes below, since none of them may change a list.
    const QList<int> before = Sizes(t);
    auto* noise = new QMimeData;
    noise->setText("Kunde;Ort");
    QGuiApplication::clipboard()->setMimeData(noise);
    t.exportDefinition->OnTreeCommand(2003);
    auto* other = new QMimeData;
    // Well-formed XML this time, but of a condition, which belongs below a field. Neither
    // definition may take it, whichever document it comes from.
    other->setText(t.condition->ToXmlText().q());
    QGuiApplication::clipboard()->setMimeData(other);
    t.exportDefinition->OnTreeCommand(2003);
    t.importDefinition->OnTreeCommand(2003);
    EXPECT_EQ(Sizes(t), before);
}

TEST(ExchangePasteTest, DropsPlaceBehindOrInto)
{
    const struct
    {
        const char* why;
        // The name under which Carrying stores the XML. It has to fit the dragged entry, or a
        // refusal would say nothing about the pair of entries under test.
        const char* format;
        const char* dragged;
        const char* target;
        // The supplements and the column are dropped on otherImportField, whose lists start
        // without entries, so a landed entry is the only one there and cannot be mistaken for the
        // original.
        Landing landing;
    } cases[] = {
        {"an export field on an export field", "Export_Feld_xml", "exportField", "exportField", Behind},
        {"an export field on an export", "Export_Feld_xml", "exportField", "export", Into("fields")},
        {"an export on an export", "Export_xml", "export", "export", Behind},
        {"an export on an export field", "Export_xml", "export", "exportField", Nowhere},
        {"a condition on an export field", "Bedingung_xml", "condition", "exportField", Into("conditions")},
        {"a rule on an export field", "Export_Textaustausch_xml", "rule", "exportField", Into("rules")},
        {"a condition on a condition", "Bedingung_xml", "condition", "condition", Behind},
        {"a condition on a rule", "Bedingung_xml", "condition", "rule", Nowhere},
        {"a condition on an export", "Bedingung_xml", "condition", "export", Nowhere},
        {"an import field on an import field", "Import_Feld_xml", "importField", "otherImportField", Behind},
        {"an import field on an import", "Import_Feld_xml", "importField", "import", Into("fields")},
        {"a search text on an import field", "Suchtext_xml", "searchText", "otherImportField",
         Into("supplements")},
        {"a number range on an import field", "Nummernkreis_xml", "numberRange", "otherImportField",
         Into("supplements")},
        {"a sign on an import field", "Vorzeichen_xml", "sign", "otherImportField", Into("supplements")},
        {"a column on an import field", "Zusatzspalte_xml", "column", "otherImportField", Into("columns")},
        {"a column on a column", "Zusatzspalte_xml", "column", "column", Behind},
        {"a search text on a search text", "Suchtext_xml", "searchText", "searchText", Behind},
        {"a search text on a number range", "Suchtext_xml", "searchText", "numberRange", Nowhere},
        {"a sign on a search text", "Vorzeichen_xml", "sign", "searchText", Nowhere},
        {"a column on a sign", "Zusatzspalte_xml", "column", "sign", Nowhere},
        {"an import field on an export field", "Import_Feld_xml", "importField", "exportField", Nowhere},
        {"an import on an import field", "Import_aus_Textdatei_xml", "import", "importField", Nowhere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ExchangeEditTrees t;
        DropTree drop(t);
        CTreeEntry* source = Named(t, c.dragged);
        CTreeEntry* target = Named(t, c.target);
        std::unique_ptr<QMimeData> data = Carrying(c.format, source);
        const QList<int> before = Sizes(t);
        // With the copy effect the source stays where it is. Unlike the paste command, OnDrop does
        // report the outcome: TRUE when the entry landed and FALSE when it was refused.
        EXPECT_EQ(drop.tree.OnDrop(data.get(), DROPEFFECT_COPY, drop.PointOf(target)),
                  c.landing.lands ? TRUE : FALSE);
        ExpectLanded(t, before, source, target, c.landing, typeid(*source));
    }
}

TEST(ExchangePasteTest, ABaseSupplementDroppedOnAKindLandsBehindIt)
{
    ExchangeEditTrees t;
    DropTree drop(t);
    // Never put into a tree; it only supplies the XML and the name that the landed entry is
    // compared with.
    CImportfelderganzung base;
    std::unique_ptr<QMimeData> data = Carrying("Importfelderganzung_xml", &base);
    const QList<int> before = Sizes(t);
    EXPECT_EQ(drop.tree.OnDrop(data.get(), DROPEFFECT_COPY, drop.PointOf(t.sign)), TRUE);
    ExpectLanded(t, before, &base, t.sign, Behind, typeid(CImportfelderganzung));
    // On the base supplement only its own kind lands.
    auto* landed = static_cast<CImportfelderganzung*>(EntryAt(t.importField->GetImportfelderganzungen(), 3));
    EXPECT_EQ(landed->Paste(data.get(), DROPEFFECT_COPY, nullptr), 1);
    EXPECT_EQ(landed->Paste(Carrying("Suchtext_xml", t.searchText).get(), DROPEFFECT_COPY, nullptr), 0);
    // These are the same data that Paste has just accepted with 1. What an entry offers to take
    // and what it takes are separate answers, and both are pinned here.
    EXPECT_EQ(landed->CanPaste(data.get()), 0);
}

TEST(ExchangePasteTest, AMoveTheTargetRefusesKeepsTheSource)
{
    ExchangeEditTrees t;
    DropTree drop(t);
    std::unique_ptr<QMimeData> data = Carrying("Suchtext_xml", t.searchText);
    // The drop is offered on another kind ...
    EXPECT_EQ(t.numberRange->CanPaste(data.get()), 1);
    // With no key pressed (key state 0) the control proposes a move. It goes by the offer, so the
    // cursor can promise a move that the drop then refuses.
    EXPECT_EQ(drop.tree.OnDragOver(data.get(), 0, drop.PointOf(t.numberRange)), DROPEFFECT_MOVE);
    // ... but taken nowhere, and the search text stays.
    const QList<int> before = Sizes(t);
    drop.StartOwnDrag(t.searchText);
    // In place before the drop, because the refusal brings up a message box, which is counted
    // further down.
    ScriptedMessageBoxes boxes;
    EXPECT_EQ(drop.tree.OnDrop(data.get(), DROPEFFECT_MOVE, drop.PointOf(t.numberRange)), FALSE);
    EXPECT_EQ(Sizes(t), before);
    EXPECT_EQ(t.searchText->GetParent(), t.importField);
    // Not just the count but the same object at its old position 1: the refused move must not take
    // the entry out and put it back elsewhere.
    EXPECT_EQ(t.importField->GetImportfelderganzungen()->GetAt(1), t.searchText);
    EXPECT_EQ(boxes.Count(), 1);

    // Moved onto the other field, it becomes that field's first supplement and leaves the first one.
    const CString name = t.searchText->GetBezeichnung();
    // Set up again, so that the second drop does not depend on what the refused one left in the
    // globals.
    drop.StartOwnDrag(t.searchText);
    EXPECT_EQ(drop.tree.OnDrop(data.get(), DROPEFFECT_MOVE, drop.PointOf(t.otherImportField)), TRUE);
    ASSERT_NE(t.otherImportField->GetImportfelderganzungen(), nullptr);
    ASSERT_EQ(t.otherImportField->GetImportfelderganzungen()->GetSize(), 1);
    CTreeEntry* moved = EntryAt(t.otherImportField->GetImportfelderganzungen(), 0);
    EXPECT_EQ(typeid(*moved), typeid(CSuchtext));
    EXPECT_EQ(moved->GetBezeichnung(), name);
    // Three supplements before, two after. Together with the single entry in the other field this
    // shows a move and not a copy.
    EXPECT_EQ(t.importField->GetImportfelderganzungen()->GetSize(), 2);
    EXPECT_TRUE(t.importDocument.IsModified());
}

TEST(ExchangePasteTest, WhichDataEachEntryOffersToTake)
{
    ExchangeEditTrees t;
    CImportfelderganzung base;
    const struct
    {
        const char* why;
        const char* target;
        const char* format;
        const char* source; // null: a text that is no XML
        // The answer of CanPaste, which is not the same as landing. A sign offers to take a number
        // range, though a drop of one supplement kind on another is refused; an import field
        // answers 0 for another import field, yet a drop puts it behind.
        int takes;
    } cases[] = {
        {"export: export", "export", "Export_xml", "export", 1},
        {"export: field", "export", "Export_Feld_xml", "exportField", 1},
        {"export: condition", "export", "Bedingung_xml", "condition", 0},
        {"export: broken export", "export", "Export_xml", nullptr, 0},
        {"export field: condition", "exportField", "Bedingung_xml", "condition", 1},
        {"export field: rule", "exportField", "Export_Textaustausch_xml", "rule", 1},
        {"condition: rule", "condition", "Export_Textaustausch_xml", "rule", 0},
        {"import: import", "import", "Import_aus_Textdatei_xml", "import", 1},
        {"import: field", "import", "Import_Feld_xml", "importField", 1},
        {"import: supplement", "import", "Suchtext_xml", "searchText", 0},
        {"import field: supplement", "importField", "Vorzeichen_xml", "sign", 1},
        {"import field: column", "importField", "Zusatzspalte_xml", "column", 1},
        {"import field: field", "importField", "Import_Feld_xml", "otherImportField", 0},
        {"import field: broken supplement", "importField", "Nummernkreis_xml", nullptr, 0},
        {"column: column", "column", "Zusatzspalte_xml", "column", 1},
        {"column: supplement", "column", "Suchtext_xml", "searchText", 0},
        {"sign: number range", "sign", "Nummernkreis_xml", "numberRange", 1},
        {"number range: sign", "numberRange", "Vorzeichen_xml", "sign", 1},
        {"number range: column", "numberRange", "Zusatzspalte_xml", "column", 0},
    };
    // All rows share one pair of trees, because asking must not change anything; the sizes are
    // compared in every round to hold CanPaste to that.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const QList<int> before = Sizes(t);
        // A null source puts a text that is no XML under the right format, so the 0 in the
        // "broken" rows comes from the content. The temporary data live until CanPaste has
        // returned.
        EXPECT_EQ(
            Named(t, c.target)->CanPaste(Carrying(c.format, c.source ? Named(t, c.source) : nullptr).get()),
            c.takes);
        EXPECT_EQ(Sizes(t), before);
    }
    // Without a document a supplement and a column take nothing; an import field needs none.
    CSuchtext looseSearch;
    CZusatzspalte looseColumn;
    CImport_Feld looseField;
    EXPECT_EQ(looseSearch.CanPaste(Carrying("Suchtext_xml", t.searchText).get()), 0);
    EXPECT_EQ(looseColumn.CanPaste(Carrying("Zusatzspalte_xml", t.column).get()), 0);
    EXPECT_EQ(looseField.CanPaste(Carrying("Suchtext_xml", t.searchText).get()), 1);
    // The base supplement answers 0 here as well, just as the landed one does inside a document.
    EXPECT_EQ(base.CanPaste(Carrying("Importfelderganzung_xml", &base).get()), 0);
}
