// "[name]" placeholders in the texts of form layouts, answered from the asking element upwards.

#include "tests/formlayouts/LayoutTestProject.h"

#include "formlayouts/CFormular_Text.h"
#include "formlayouts/CFormular_Zeichenelementgruppe.h"
#include "formlayouts/CFormularlayout.h"
#include "formlayouts/ResolvePlaceholders.h"

#include <gtest/gtest.h>

namespace {

struct PlaceholderCase
{
    const char* why;
    const char* text;
    const char* expected;
};

// root (Kunde, Ort, leer, Schleife, Gegen1/Gegen2, Wert, "" ) > layout "Rechnung" > group "Kopf" > text
struct Tree
{
    Tree()
    {
        root.m_Values["Kunde"] = "Meier";
        root.m_Values["Ort"] = "[Kunde] in Bonn";
        root.m_Values["Bezeichnung"] = "Projekt";
        root.m_Values["Schleife"] = "<[Schleife]>";
        root.m_Values["Gegen1"] = "[Gegen2]";
        root.m_Values["Gegen2"] = "[Gegen1]";
        root.m_Values["Leer"] = "leerwert";
        layout = root.Add(new CFormularlayout);
        layout->SetName("Rechnung");
        group = new CFormular_Zeichenelementgruppe;
        group->SetName("Kopf");
        layout->AddChild(group);
        delete group;
        group = static_cast<CFormular_Zeichenelementgruppe*>(layout->GetElements()->GetAt(0));
        auto* source = new CFormular_Text;
        source->SetX(2.5);
        source->SetBezeichnung("Anrede");
        group->AddChild(source);
        delete source;
        text = static_cast<CFormular_Text*>(group->GetElements()->GetAt(0));
    }
    TestLayoutHolder root;
    CFormularlayout* layout = nullptr;
    CFormular_Zeichenelementgruppe* group = nullptr;
    CFormular_Text* text = nullptr;
};

} // namespace

TEST(ResolvePlaceholdersTest, TextsResolveUpTheTree)
{
    const PlaceholderCase cases[] = {
        {"no placeholder", "Guten Tag", "Guten Tag"},
        {"from the root", "Herr [Kunde]!", "Herr Meier!"},
        {"unanswered", "a[Niemand]b", "ab"},
        {"stray closing bracket", "a]b [Kunde]", "a]b Meier"},
        {"unclosed bracket", "[Kunde] [Kunde", "Meier [Kunde"},
        {"bracket inside a name", "[a[Kunde]", ""},
        {"empty name", "x[]y", "xy"},
        {"leerwert", "<[Leer]>", "<>"},
        {"value holding a placeholder", "[Ort]", "Meier in Bonn"},
        {"own names first", "[x] [Bezeichnung]", "2,50 Anrede"},
        {"the key alias", "[Key Bezeichnung]", "Anrede"},
        {"two names naming each other", "[Gegen1]", "[Gegen1]"},
    };
    Tree tree;
    for (const PlaceholderCase& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ResolvePlaceholders(tree.text, c.text), c.expected);
    }
    // A value that brings its own placeholder back grows by its brackets until the name limit ends it.
    const QString brackets =
        QString(2 * kPlaceholderNameLimit, '<') + "[Schleife]" + QString(2 * kPlaceholderNameLimit, '>');
    EXPECT_EQ(ResolvePlaceholders(tree.text, "[Schleife]").q(), brackets);
}

TEST(ResolvePlaceholdersTest, TheLimitsEndLoopsWithTheTextAsItStands)
{
    EXPECT_EQ(kPlaceholderNameLimit, 1000);
    EXPECT_EQ(kPlaceholderLengthLimit, 65536);
    Tree tree;
    // Doubling on every name reaches the length limit within a few names.
    tree.root.m_Values["Doppel"] = "[Doppel][Doppel]";
    const CString doubled = ResolvePlaceholders(tree.text, "[Doppel]");
    EXPECT_GE(doubled.GetLength(), kPlaceholderLengthLimit);
    EXPECT_LT(doubled.GetLength(), 4 * kPlaceholderLengthLimit);
    // Names that swap forever are cut off by the count: each name is asked twice.
    tree.root.m_Asked.clear();
    EXPECT_EQ(ResolvePlaceholders(tree.text, "[Gegen1]"), "[Gegen1]");
    EXPECT_EQ(tree.root.m_Asked["Gegen1"] + tree.root.m_Asked["Gegen2"], 2 * kPlaceholderNameLimit);
}

TEST(ResolvePlaceholdersTest, ARepeatedNameIsAskedTwiceAndBothTakeTheFirstAnswer)
{
    Tree tree;
    tree.root.m_Asked.clear();
    EXPECT_EQ(ResolvePlaceholders(tree.text, "[Kunde], [Kunde]"), "Meier, Meier");
    EXPECT_EQ(tree.root.m_Asked["Kunde"], 2);
}

TEST(ResolvePlaceholdersTest, TheLayoutOverridesItsDataSource)
{
    Tree tree;
    TestLayoutHolder source;
    source.m_Values["Kunde"] = "Schulz";
    source.m_Values["Nummer"] = "4711";
    tree.layout->SetDataSource(&source);
    // The root above the layout answers "Kunde" after the source; only the source knows "Nummer".
    EXPECT_EQ(tree.text->GetResolvedText(), "");
    tree.text->SetText("[Kunde] [Nummer]");
    EXPECT_EQ(tree.text->GetResolvedText(), "Meier 4711");
    tree.root.m_Values.remove("Kunde");
    EXPECT_EQ(tree.text->GetResolvedText(), "Schulz 4711");
    tree.layout->SetDataSource(nullptr);
}
