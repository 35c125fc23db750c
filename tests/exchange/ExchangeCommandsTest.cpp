// The project-tree commands of the export and import entries: context menus, claimed ids and the ids
// without effect, new children, the request for fields, the runs and the delete command.

#include "tests/exchange/ExchangeEditTrees.h"

#include "exchange/CImportfelderganzung.h"
#include "platform/CCmdUI.h"
#include "platform/CObArray.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestEnvironment.h"
#include "ui/MenuResource.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>
#include <vector>

namespace {

// Gives each item as its command id and text, such as "2000 &Löschen", with the ampersand of the
// shortcut kept. Separators appear as "-" even when only enabled items are asked for, so the full
// list and the enabled list are equal exactly when no item is disabled.
QStringList MenuItems(QMenu* menu, bool enabledOnly)
{
    QStringList items;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            items << "-";
        else if (!enabledOnly || action->isEnabled())
            items << QString::number(ActionCommandId(action)) + " " + action->text();
    }
    return items;
}

QString NewFolder()
{
    // The counter lives for the whole run, so each call gets another folder and a marker file left
    // by one test cannot satisfy the next.
    static int count = 0;
    const QString folder = TestEnvironment::TemporaryRoot() + QString("/exchange-commands-%1").arg(++count);
    QDir().mkpath(folder);
    return folder;
}

// The helper is expected beside the test program. The tests below have it touch a marker file,
// whose presence then shows that the program was started.
QString HelperProgram()
{
    return QCoreApplication::applicationDirPath() + "/velk_test_helper";
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // ASSERT_TRUE leaves only this function, which is why it returns void. On failure the calling
    // test is marked as failed but goes on running.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Both ends of a range are included: {2000, 2001} gives two ids, {2003, 2003} gives one and
// {13003, 13006} gives four.
std::vector<UINT> Ids(std::initializer_list<std::pair<UINT, UINT>> ranges)
{
    std::vector<UINT> ids;
    for (const auto& [first, last] : ranges)
        for (UINT id = first; id <= last; ++id)
            ids.push_back(id);
    return ids;
}

} // namespace

TEST(ExchangeCommandsTest, MenusAndUpdateAnswersPerClass)
{
    ExchangeEditTrees t;
    // A supplement of the base class itself has no menu and claims no id; what the three concrete
    // supplements claim comes from their own classes.
    CImportfelderganzung base;
    const QStringList leafMenu = {"2001 &Kopieren", "2000 &Löschen", "2003 &Einfügen"};
    // The claimed ids repeat in four blocks that lie 100 apart: 13002, 13102, 13202 and 13302.
    // More ids are claimed than the menu offers.
    const std::vector<UINT> leafClaims =
        Ids({{2000, 2001}, {2003, 2003}, {13002, 13002}, {13102, 13102}, {13202, 13202}, {13302, 13302}});
    // The supplements share the leaf menu but claim 13003 to 13005 in each block and not 13002, so
    // the menu does not tell which ids a class claims.
    const std::vector<UINT> supplementClaims =
        Ids({{2000, 2001}, {2003, 2003}, {13003, 13005}, {13103, 13105}, {13203, 13205}, {13303, 13305}});
    // The four blocks are not alike here: the first runs from 13003 to 13006, the other three hold
    // only the ids ending in 03 and 04. For this reason 13105 is listed as unclaimed although
    // 13005 is claimed.
    const std::vector<UINT> definitionClaims =
        Ids({{2000, 2001}, {2003, 2003}, {13003, 13006}, {13103, 13104}, {13203, 13204}, {13303, 13304}});
    const struct
    {
        const char* why;
        CTreeEntry* entry;
        QStringList menu;
        std::vector<UINT> claimed;
        // Mostly ids just outside the claimed ranges, such as 13002 and 13007 around 13003 to
        // 13006, so that a range grown by one at either end is noticed.
        std::vector<UINT> unclaimed;
    } cases[] = {
        {"export",
         t.exportDefinition,
         {"2000 &Löschen", "2001 &Kopieren", "2003 &Einfügen", "-", "13004 neues &Exportfeld", "-",
          "13006 &Exportieren"},
         definitionClaims,
         {2002, 13002, 13007, 13105, 13106, 13205, 13305, 13403, 13100}},
        {"export field",
         t.exportField,
         {"2000 &Löschen", "13002 neue Bedingung", "13003 Neu: 'Export Textaustausch'"},
         Ids({{2000, 2000},
              {13000, 13000},
              {13002, 13003},
              {13100, 13100},
              {13102, 13103},
              {13200, 13200},
              {13202, 13203},
              {13300, 13300},
              {13302, 13303}}),
         {2001, 2003, 13001, 13004, 13101, 13204, 13400}},
        {"condition",
         t.condition,
         {"2001 &Kopieren", "2000 &Löschen"},
         Ids({{2000, 2001}, {13002, 13002}, {13102, 13102}, {13202, 13202}, {13302, 13302}}),
         {2003, 13003, 13103, 13000}},
        {"rule", t.rule, leafMenu, leafClaims, {2002, 13003, 13001, 13402}},
        {"import",
         t.importDefinition,
         {"2000 &Löschen", "2001 &Kopieren", "2003 &Einfügen", "-", "13004 neues &Importfeld", "-",
          "13006 &Importieren"},
         definitionClaims,
         {13002, 13007, 13105, 13206, 13306}},
        {"import field",
         t.importField,
         {"2000 &Löschen", "13001 Neu: 'Nummernkreis'", "13002 Neu: 'Suchtext'", "13003 Neu: 'Vorzeichen'",
          "13004 Neu: 'Zusatzspalte'"},
         Ids({{2000, 2000}, {13001, 13004}, {13101, 13104}, {13201, 13204}, {13301, 13304}}),
         {2001, 2003, 13000, 13005, 13105, 13100, 13401}},
        {"additional column", t.column, leafMenu, leafClaims, {13003, 13103, 13001}},
        {"number range", t.numberRange, leafMenu, supplementClaims, {13002, 13006, 13106, 13102, 13403}},
        {"search text", t.searchText, leafMenu, supplementClaims, {13002, 13006, 13306}},
        {"sign", t.sign, leafMenu, supplementClaims, {13001, 13206, 13405}},
        {"base supplement", &base, {}, {}, {2000, 2001, 2003, 13003, 13004, 13005}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        QMenu* menu = c.entry->GetContextMenu();
        if (c.menu.isEmpty()) {
            // An entry without a menu answers with null rather than with an empty menu.
            EXPECT_EQ(menu, nullptr);
        } else {
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(MenuItems(menu, false), c.menu);
            // The same list is expected with only the enabled items, so no item may be disabled.
            EXPECT_EQ(MenuItems(menu, true), c.menu);
            // Asked again, the menu is loaded anew and looks the same.
            EXPECT_EQ(MenuItems(c.entry->GetContextMenu(), false), c.menu);
        }
        for (UINT id : c.claimed) {
            CCmdUI state;
            // The state starts disabled, so it can be enabled afterwards only if the entry did so.
            // Had it started enabled, an entry that returned 1 without touching the state would
            // pass.
            state.Enable(FALSE);
            EXPECT_EQ(c.entry->OnUpdateTreeCommand(id, &state), 1) << id;
            EXPECT_TRUE(state.m_bEnabled) << id;
        }
        for (UINT id : c.unclaimed) {
            CCmdUI state;
            state.Enable(FALSE);
            // For an id it does not claim, the entry returns 0 and leaves the state as it was,
            // here disabled.
            EXPECT_EQ(c.entry->OnUpdateTreeCommand(id, &state), 0) << id;
            EXPECT_FALSE(state.m_bEnabled) << id;
        }
    }
}

TEST(ExchangeCommandsTest, IdsWithoutEffectAreTakenAndChangeNothing)
{
    const struct
    {
        const char* why;
        // Each case runs on a tree of its own, so the entry is picked by a function once that tree
        // exists; a stored pointer would belong to one tree only.
        std::function<CTreeEntry*(ExchangeEditTrees&)> pick;
        UINT id;
        // 1 means that the entry takes the command although nothing happens, 0 that it does not
        // take it. The same id can differ by class: 13003 is taken by a number range but not by an
        // additional column.
        int handled;
    } cases[] = {
        {"13003 on an export", [](ExchangeEditTrees& t) -> CTreeEntry* { return t.exportDefinition; }, 13003,
         1},
        {"13003 on an import", [](ExchangeEditTrees& t) -> CTreeEntry* { return t.importDefinition; }, 13003,
         1},
        {"13000 on an export field", [](ExchangeEditTrees& t) -> CTreeEntry* { return t.exportField; }, 13000,
         1},
        {"13002 on a condition", [](ExchangeEditTrees& t) -> CTreeEntry* { return t.condition; }, 13002, 1},
        {"13002 on a rule", [](ExchangeEditTrees& t) -> CTreeEntry* { return t.rule; }, 13002, 1},
        {"13002 on a column", [](ExchangeEditTrees& t) -> CTreeEntry* { return t.column; }, 13002, 1},
        {"13003 on a number range", [](ExchangeEditTrees& t) -> CTreeEntry* { return t.numberRange; }, 13003,
         1},
        {"13004 on a search text", [](ExchangeEditTrees& t) -> CTreeEntry* { return t.searchText; }, 13004,
         1},
        {"13005 on a sign", [](ExchangeEditTrees& t) -> CTreeEntry* { return t.sign; }, 13005, 1},
        {"copy on an export field", [](ExchangeEditTrees& t) -> CTreeEntry* { return t.exportField; }, 2001,
         0},
        {"paste on an export field", [](ExchangeEditTrees& t) -> CTreeEntry* { return t.exportField; }, 2003,
         0},
        {"paste on a condition", [](ExchangeEditTrees& t) -> CTreeEntry* { return t.condition; }, 2003, 0},
        {"copy on an import field", [](ExchangeEditTrees& t) -> CTreeEntry* { return t.importField; }, 2001,
         0},
        {"13005 on an import field", [](ExchangeEditTrees& t) -> CTreeEntry* { return t.importField; }, 13005,
         0},
        {"13006 on a number range", [](ExchangeEditTrees& t) -> CTreeEntry* { return t.numberRange; }, 13006,
         0},
        {"13003 on a column", [](ExchangeEditTrees& t) -> CTreeEntry* { return t.column; }, 13003, 0},
        {"13007 on an export", [](ExchangeEditTrees& t) -> CTreeEntry* { return t.exportDefinition; }, 13007,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ExchangeEditTrees t;
        ScriptedMessageBoxes boxes;
        EXPECT_EQ(c.pick(t)->OnTreeCommand(c.id), c.handled);
        // Even an id that is not taken is passed over silently, with no message to the user.
        EXPECT_EQ(boxes.Count(), 0);
        // These six sizes are the ones the tree starts with, so a child added or removed in any of
        // the lists would show.
        EXPECT_EQ(t.exportDefinition->GetExportfelder()->GetSize(), 1);
        EXPECT_EQ(t.exportField->GetBedingungen()->GetSize(), 1);
        EXPECT_EQ(t.exportField->GetTextaustausch()->GetSize(), 1);
        EXPECT_EQ(t.importDefinition->GetImportfelder()->GetSize(), 2);
        EXPECT_EQ(t.importField->GetImportfelderganzungen()->GetSize(), 3);
        EXPECT_EQ(t.importField->GetZusatzspalten()->GetSize(), 1);
        EXPECT_FALSE(t.exportDocument.IsModified());
        EXPECT_FALSE(t.importDocument.IsModified());
        // Besides being unmodified, neither document may have sent a hint to its view.
        EXPECT_TRUE(t.exportDocument.m_View.m_Hints.isEmpty());
        EXPECT_TRUE(t.importDocument.m_View.m_Hints.isEmpty());
    }
    // The base supplement takes no command at all.
    CImportfelderganzung base;
    // The base class refuses even 13003 to 13005, which the number range, the search text and the
    // sign take without effect in the cases above.
    for (UINT id : {2000u, 2001u, 2003u, 13003u, 13004u, 13005u})
        EXPECT_EQ(base.OnTreeCommand(id), 0) << id;
}

TEST(ExchangeCommandsTest, NewChildrenComeFirstInTheirList)
{
    using List = std::function<CObArray*(ExchangeEditTrees&)>;
    const struct
    {
        const char* why;
        std::function<CTreeEntry*(ExchangeEditTrees&)> parent;
        UINT id;
        // The list is fetched through a function because it may not exist before the command: the
        // bare import field has no supplements yet, and its list first appears with the new child.
        List list;
        // Held by reference because a type_info object cannot be copied.
        const std::type_info& type;
        // Tells which of the two documents must be marked as modified and must have sent the hint.
        bool onImport;
    } cases[] = {
        {"export field", [](ExchangeEditTrees& t) -> CTreeEntry* { return t.exportDefinition; }, 13004,
         [](ExchangeEditTrees& t) { return t.exportDefinition->GetExportfelder(); }, typeid(CExport_Feld),
         false},
        {"condition", [](ExchangeEditTrees& t) -> CTreeEntry* { return t.exportField; }, 13002,
         [](ExchangeEditTrees& t) { return t.exportField->GetBedingungen(); }, typeid(CBedingung), false},
        {"rule", [](ExchangeEditTrees& t) -> CTreeEntry* { return t.exportField; }, 13003,
         [](ExchangeEditTrees& t) { return t.exportField->GetTextaustausch(); },
         typeid(CExport_Textaustausch), false},
        {"import field", [](ExchangeEditTrees& t) -> CTreeEntry* { return t.importDefinition; }, 13004,
         [](ExchangeEditTrees& t) { return t.importDefinition->GetImportfelder(); }, typeid(CImport_Feld),
         true},
        {"number range", [](ExchangeEditTrees& t) -> CTreeEntry* { return t.importField; }, 13001,
         [](ExchangeEditTrees& t) { return t.importField->GetImportfelderganzungen(); },
         typeid(CNummernkreis), true},
        {"search text", [](ExchangeEditTrees& t) -> CTreeEntry* { return t.importField; }, 13002,
         [](ExchangeEditTrees& t) { return t.importField->GetImportfelderganzungen(); }, typeid(CSuchtext),
         true},
        {"sign", [](ExchangeEditTrees& t) -> CTreeEntry* { return t.importField; }, 13003,
         [](ExchangeEditTrees& t) { return t.importField->GetImportfelderganzungen(); }, typeid(CVorzeichen),
         true},
        {"additional column", [](ExchangeEditTrees& t) -> CTreeEntry* { return t.importField; }, 13004,
         [](ExchangeEditTrees& t) { return t.importField->GetZusatzspalten(); }, typeid(CZusatzspalte), true},
        {"supplement of a bare field", [](ExchangeEditTrees& t) -> CTreeEntry* { return t.otherImportField; },
         13002, [](ExchangeEditTrees& t) { return t.otherImportField->GetImportfelderganzungen(); },
         typeid(CSuchtext), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ExchangeEditTrees t;
        CTreeEntry* parent = c.parent(t);
        CObArray* before = c.list(t);
        // A list that does not exist yet counts as 0, so the first child of a bare field must
        // bring the size to 1.
        const int count = before ? before->GetSize() : 0;
        EXPECT_EQ(parent->OnTreeCommand(c.id), 1);
        // Fetched again after the command, since the pointer taken before it may be null.
        CObArray* list = c.list(t);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetSize(), count + 1);
        CTreeEntry* created = EntryAt(list, 0);
        // Applied to the object and not to the pointer, typeid gives the actual class, so an entry
        // of a related class would not pass.
        EXPECT_EQ(typeid(*created), c.type);
        // A new child must know both its parent entry and the list that holds it. An import field
        // has two such lists, one for supplements and one for additional columns, so the parent
        // alone would not tell where the child belongs.
        EXPECT_EQ(created->GetParent(), parent);
        EXPECT_EQ(created->GetParentObArray(), list);
        const QList<LPARAM>& hints =
            c.onImport ? t.importDocument.m_View.m_Hints : t.exportDocument.m_View.m_Hints;
        EXPECT_TRUE(MarkedLast(hints));
        EXPECT_TRUE(c.onImport ? t.importDocument.IsModified() : t.exportDocument.IsModified());
        // A second one stands before the first.
        parent->OnTreeCommand(c.id);
        // The first child has moved from place 0 to place 1, which shows that new entries are put
        // in front and not appended.
        EXPECT_EQ(EntryAt(list, 1), created);
    }
}

TEST(ExchangeCommandsTest, NewChildrenNeedADocument)
{
    // These entries stand alone, with no parent that could lead to a document.
    CExport definition;
    definition.OnTreeCommand(13004);
    // The list is still null and not merely empty, so the command does not even create it when
    // there is no document.
    EXPECT_EQ(definition.GetExportfelder(), nullptr);
    CImport_aus_Textdatei import;
    import.OnTreeCommand(13004);
    EXPECT_EQ(import.GetImportfelder(), nullptr);
    CImport_Feld field;
    // The four ids are still reported as taken, although no supplement or column is created.
    for (UINT id : {13001u, 13002u, 13003u, 13004u})
        EXPECT_EQ(field.OnTreeCommand(id), 1);
    EXPECT_EQ(field.GetImportfelderganzungen(), nullptr);
    EXPECT_EQ(field.GetZusatzspalten(), nullptr);
}

TEST(ExchangeCommandsTest, TheFieldRequestGoesUpAndStaysUnanswered)
{
    ExchangeEditTrees t;
    // The definition adds no field itself. It passes the request up to the root, which counts it
    // here and leaves it unanswered, so the number of fields stays at 1.
    EXPECT_EQ(t.exportDefinition->OnTreeCommand(13005), 1);
    EXPECT_EQ(t.exportDocument.m_Root->m_AddExportfieldCount, 1);
    EXPECT_EQ(t.exportDefinition->GetExportfelder()->GetSize(), 1);
    EXPECT_EQ(t.importDefinition->OnTreeCommand(13005), 1);
    // On the import side the root records the request by its name, so the test sees which request
    // arrived and that it was the only one.
    EXPECT_EQ(t.importDocument.m_Root->m_Requests, QStringList{"CImport_AddImportfield"});
    EXPECT_EQ(t.importDefinition->GetImportfelder()->GetSize(), 2);

    // A definition without fields gets an empty list.
    auto* bare = t.exportDocument.m_Root->Add(new CExport);
    EXPECT_EQ(bare->OnTreeCommand(13005), 1);
    ASSERT_NE(bare->GetExportfelder(), nullptr);
    EXPECT_EQ(bare->GetExportfelder()->GetSize(), 0);
    // The second request brings the count to 2: creating the empty list does not take the place of
    // asking.
    EXPECT_EQ(t.exportDocument.m_Root->m_AddExportfieldCount, 2);
    auto* bareImport = t.importDocument.m_Root->Add(new CImport_aus_Textdatei);
    EXPECT_EQ(bareImport->OnTreeCommand(13005), 1);
    ASSERT_NE(bareImport->GetImportfelder(), nullptr);
    EXPECT_EQ(bareImport->GetImportfelder()->GetSize(), 0);
}

TEST(ExchangeCommandsTest, ExportierenRunsTheExportAndItsProgram)
{
    ExchangeEditTrees t;
    const QString folder = NewFolder();
    const QString marker = folder + "/gestartet";
    t.exportDefinition->SetDateiname(folder + "/kunden.txt");
    t.exportDefinition->SetKopfzeileErstellen(1);
    t.exportDefinition->SetProgrammNachExportStarten(1);
    // Both paths are put in quotes so that a space in either of them does not break the command
    // line apart.
    t.exportDefinition->SetProgramm("\"" + HelperProgram() + "\" touch \"" + marker + "\"");
    ScriptedMessageBoxes boxes;
    EXPECT_EQ(t.exportDefinition->OnTreeCommand(13006), 1);
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join("|").toStdString();
    // The marker is looked for as soon as the command returns, so the program must have finished
    // its work by then.
    EXPECT_TRUE(QFileInfo::exists(marker));
    // The header line "Kunde" with CR LF has 7 characters, and at two bytes each the file must
    // hold exactly 14 bytes. There is no room for a byte order mark or for a record.
    EXPECT_EQ(QFileInfo(folder + "/kunden.txt").size(), QByteArray("Kunde\r\n").size() * 2);
    EXPECT_EQ(t.exportDocument.m_Root->m_DoExportCount, 1);
}

TEST(ExchangeCommandsTest, AFailingExportShowsItsMessageAndStartsNothing)
{
    ExchangeEditTrees t;
    const QString folder = NewFolder();
    const QString marker = folder + "/gestartet";
    // The subfolder "fehlt" is never created, so the export file cannot be opened for writing.
    t.exportDefinition->SetDateiname(folder + "/fehlt/kunden.txt");
    t.exportDefinition->SetProgrammNachExportStarten(1);
    t.exportDefinition->SetProgramm("\"" + HelperProgram() + "\" touch \"" + marker + "\"");
    ScriptedMessageBoxes boxes;
    // The failure has to be caught inside the command and turned into a message box. The command
    // still counts as taken and returns 1.
    EXPECT_NO_THROW(EXPECT_EQ(t.exportDefinition->OnTreeCommand(13006), 1));
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(boxes.Texts().first().contains("nicht gefunden")) << boxes.Texts().first().toStdString();
    // The program belongs after a successful export, so the failure must keep it from starting
    // even though it is switched on.
    EXPECT_FALSE(QFileInfo::exists(marker));
}

TEST(ExchangeCommandsTest, ImportierenStartsTheProgramAndReadsTheFile)
{
    ExchangeEditTrees t;
    const QString folder = NewFolder();
    const QString marker = folder + "/gestartet";
    const QString path = folder + "/daten.txt";
    // The file is complete before the import starts; the program only leaves its marker and adds
    // nothing to the data.
    WriteAll(path, Utf16("7;Anna\r\n"));
    // Column numbers start at 1, so the field "Nr" receives "7" from the record "7;Anna".
    t.importField->SetSpalteInTextdatei(1);
    t.importField->SetImportname("Nr");
    t.importDefinition->SetDateiname(path);
    t.importDefinition->SetProgrammVorImportStarten(1);
    t.importDefinition->SetProgramm("\"" + HelperProgram() + "\" touch \"" + marker + "\"");
    ScriptedMessageBoxes boxes;
    EXPECT_EQ(t.importDefinition->OnTreeCommand(13006), 1);
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join("|").toStdString();
    EXPECT_TRUE(QFileInfo::exists(marker));
    // Exactly one record has arrived, with the number taken from column 1.
    EXPECT_EQ(t.importDocument.m_Root->Numbers(), QStringList{"7"});
}

TEST(ExchangeCommandsTest, AFailingImportShowsItsMessageAndChangesNothing)
{
    ExchangeEditTrees t;
    const QString folder = NewFolder();
    const QString path = folder + "/daten.txt";
    // An odd number of bytes is no UTF-16 text.
    WriteAll(path, QByteArray("7;A"));
    t.importField->SetSpalteInTextdatei(1);
    t.importField->SetImportname("Nr");
    t.importDefinition->SetDateiname(path);
    ScriptedMessageBoxes boxes;
    // As with the export, the error must end in a message box and not leave the command as an
    // exception.
    EXPECT_NO_THROW(EXPECT_EQ(t.importDefinition->OnTreeCommand(13006), 1));
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(boxes.Texts().first().contains("daten.txt")) << boxes.Texts().first().toStdString();
    // A refused file must leave no partial record behind, and the document must not be marked as
    // modified.
    EXPECT_TRUE(t.importDocument.m_Root->Numbers().isEmpty());
    EXPECT_FALSE(t.importDocument.IsModified());
}

TEST(ExchangeCommandsTest, DeleteAsksAndRemovesOnlyOnYes)
{
    const struct
    {
        const char* why;
        std::function<CTreeEntry*(ExchangeEditTrees&)> pick;
        // Each function counts through the owner of the list, such as the root for an import
        // definition, and not through the entry to be deleted, so it can still be called once that
        // entry is gone.
        std::function<int(ExchangeEditTrees&)> count;
    } cases[] = {
        {"import definition", [](ExchangeEditTrees& t) -> CTreeEntry* { return t.importDefinition; },
         [](ExchangeEditTrees& t) { return int(t.importDocument.m_Root->m_Importe->GetSize()); }},
        {"import field", [](ExchangeEditTrees& t) -> CTreeEntry* { return t.importField; },
         [](ExchangeEditTrees& t) { return int(t.importDefinition->GetImportfelder()->GetSize()); }},
        {"supplement", [](ExchangeEditTrees& t) -> CTreeEntry* { return t.searchText; },
         [](ExchangeEditTrees& t) { return int(t.importField->GetImportfelderganzungen()->GetSize()); }},
        {"additional column", [](ExchangeEditTrees& t) -> CTreeEntry* { return t.column; },
         [](ExchangeEditTrees& t) { return int(t.importField->GetZusatzspalten()->GetSize()); }},
        {"export field", [](ExchangeEditTrees& t) -> CTreeEntry* { return t.exportField; },
         [](ExchangeEditTrees& t) { return int(t.exportDefinition->GetExportfelder()->GetSize()); }},
        {"condition", [](ExchangeEditTrees& t) -> CTreeEntry* { return t.condition; },
         [](ExchangeEditTrees& t) { return int(t.exportField->GetBedingungen()->GetSize()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A new tree for each case keeps a deletion from affecting the next one; removing the
        // import definition, for example, would take its fields along.
        ExchangeEditTrees t;
        const int before = c.count(t);
        {
            // The inner block ends the script that answers No before the one that answers Yes is
            // set up, so the two are never alive together.
            ScriptedMessageBoxes boxes{IDNO};
            EXPECT_EQ(c.pick(t)->OnTreeCommand(2000), 1);
            EXPECT_EQ(boxes.Count(), 1);
        }
        // After No the entry must still be in its list, and the second delete command goes to that
        // same entry.
        EXPECT_EQ(c.count(t), before);
        ScriptedMessageBoxes boxes{IDYES};
        EXPECT_EQ(c.pick(t)->OnTreeCommand(2000), 1);
        // Exactly one entry is gone from the list; its siblings stay. Of the three supplements,
        // for example, two remain.
        EXPECT_EQ(c.count(t), before - 1);
    }
}
