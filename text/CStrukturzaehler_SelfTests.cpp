// The built-in self tests of the outline counter.

#include "platform/CException.h"
#include "platform/MessageBox.h"
#include "text/CSelfTest.h"
#include "text/CStrukturzaehler.h"

#include <exception>

namespace {

// Shows the message and answers false, so that a case can report and stop in one return statement.
// The text goes to the message box; m_FailureText is not filled.
bool Failed(const CString& text)
{
    AfxMessageBox(text, MB_OK);
    return false;
}

// The format must hold exactly one %d, which takes the level.
CString LevelFailure(const char* format, int level)
{
    CString text;
    text.Format(format, level);
    return text;
}

// Runs the cases; an exception is reported as the cases' own failure.
template <typename Cases> bool Guarded(Cases cases, const char* unknownFailure)
{
    // Whatever the cases throw is turned into a message and a false result. The last handler has
    // no exception object to ask, hence the fixed text that the caller hands in.
    try {
        return cases();
    } catch (const CException& exception) {
        return Failed("Ausnahme aufgetreten: " + exception.GetErrorMessage());
    } catch (const std::exception& exception) {
        return Failed("Ausnahme aufgetreten: " + CString(exception.what()));
    } catch (...) {
        return Failed(unknownFailure);
    }
}

} // namespace

// Checks the depth that Ebene counts after AddLevel and Entfernen. The cases run in order and the
// first mismatch ends the run, so later ones are then not tried.
class CTest_Ebene : public CSelfTest
{
public:
    bool Run() override
    {
        return Guarded([] { return Cases(); }, "Unbekannter Fehler im TestEbene.");
    }

private:
    static bool Cases()
    {
        {
            // Each case has a block of its own, so its root and the whole tree below it are
            // destroyed before the next case starts.
            CStrukturzaehler root;
            if (root.Ebene() != 1)
                return Failed(
                    LevelFailure("TC1 fehlgeschlagen: Erwartete Ebene 1, erhalten %d.", root.Ebene()));
        }
        {
            CStrukturzaehler root;
            root.AddLevel();
            if (root.Ebene() != 2)
                return Failed(
                    LevelFailure("TC2 fehlgeschlagen: Erwartete Ebene 2, erhalten %d.", root.Ebene()));
        }
        {
            // Each AddLevel makes the new counter current, so three calls on the root build one
            // chain and not three siblings: 1 + 3 = 4 levels.
            CStrukturzaehler root;
            root.AddLevel();
            root.AddLevel();
            root.AddLevel();
            if (root.Ebene() != 4)
                return Failed(
                    LevelFailure("TC3 fehlgeschlagen: Erwartete Ebene 4, erhalten %d.", root.Ebene()));
        }
        {
            CStrukturzaehler root;
            root.AddLevel();
            root.AddLevel();
            // Takes away the third level, the deepest last counter, and leaves the root with one
            // child: 1 + 1 = 2.
            root.Entfernen();
            if (root.Ebene() != 2)
                return Failed(LevelFailure(
                    "TC4 fehlgeschlagen: Erwartete Ebene 2 nach Entfernen, erhalten %d.", root.Ebene()));
        }
        {
            CStrukturzaehler root;
            root.AddLevel();
            CStrukturzaehler* second = root.LastChild();
            if (second == nullptr)
                return Failed("TC5 fehlgeschlagen: Ebene 2 konnte nicht erstellt werden.");
            // Called on the second counter, so its own current link moves on to the third while
            // the root's link stays.
            second->AddLevel();
            CStrukturzaehler* third = second->LastChild();
            if (third == nullptr)
                return Failed("TC5 fehlgeschlagen: Ebene 3 konnte nicht erstellt werden.");
            // The root's current counter is still the second level, so this adds a branch beside the third.
            root.AddLevel();
            // The branch was appended after the third counter, so LastChild must now answer
            // another pointer. Siblings add no depth, which is why the level checked next is still
            // 3.
            CStrukturzaehler* branch = second->LastChild();
            if (branch == nullptr || branch == third)
                return Failed("TC5 fehlgeschlagen: Zweig auf Ebene 2 konnte nicht erstellt werden.");
            if (root.Ebene() != 3)
                return Failed(
                    LevelFailure("TC5 fehlgeschlagen: Erwartete Ebene 3, erhalten %d.", root.Ebene()));
        }
        return true;
    }
};

// Expands to a namespace-scope flag whose initialiser registers the class, with a lambda that
// makes a new object at each call.
VELK_SELF_TEST(CTest_Ebene)

class CTest_Str : public CSelfTest
{
public:
    // Compares Str with the expected text for trees of growing depth, stopping at the first
    // mismatch, which Expect has by then reported.
    bool Run() override
    {
        {
            CStrukturzaehler root;
            if (!Expect("TC1", "1", root.Str()))
                return false;
        }
        {
            CStrukturzaehler root;
            root.AddLevel();
            root.LastChild()->SetNumber(1);
            if (!Expect("TC2", "1.1", root.Str()))
                return false;
        }
        {
            CStrukturzaehler root;
            root.AddLevel();
            root.LastChild()->SetNumber(1);
            // This counter goes below the first child, which remains the root's last child. So the
            // 2 lands on the middle counter and the new leaf keeps its default 1, which gives
            // "1.2.1".
            root.AddLevel();
            root.LastChild()->SetNumber(2);
            if (!Expect("TC3", "1.2.1", root.Str()))
                return false;
        }
        {
            CStrukturzaehler root;
            AddNumberedChain(root, 1);
            if (!Expect("TC4", "1.1.1", root.Str()))
                return false;
        }
        {
            CStrukturzaehler root;
            AddNumberedChain(root, 1);
            // The root's current counter is the first chain's child A, so the new counter C goes
            // below A, and A is renumbered 2. A's own current link still names its first child B,
            // so the next counter D goes below B. Read in pre-order, the root 1, A 2, B 1, D 1 and
            // C 1 give "1.2.1.1.1".
            AddNumberedChain(root, 2);
            if (!Expect("TC5", "1.2.1.1.1", root.Str()))
                return false;
        }
        return true;
    }

private:
    // AddLevel on the root, then on the root's last child, numbering the two as the cases need.
    static void AddNumberedChain(CStrukturzaehler& root, int number)
    {
        root.AddLevel();
        // This is the counter just added only if the root had no child before; otherwise the new
        // one went below the current counter and an older child is renumbered.
        CStrukturzaehler* child = root.LastChild();
        child->SetNumber(number);
        child->AddLevel();
        child->LastChild()->SetNumber(1);
    }

    static bool Expect(const char* testCase, const char* expected, const CString& received)
    {
        if (received == CString(expected))
            return true;
        CString text;
        // The case name becomes part of the format, so it must hold no percent sign.
        text.Format(CString(testCase) + " fehlgeschlagen: Erwartete '%s', erhalten '%s'.", CString(expected),
                    received);
        return Failed(text);
    }
};

VELK_SELF_TEST(CTest_Str)

class CTest_Strukturzaehler : public CSelfTest
{
public:
    bool Run() override
    {
        // The lambda lets the private static Cases pass into Guarded, which lies outside the
        // class.
        return Guarded([] { return Cases(); }, "Unbekannter Fehler im TestStrukturzaehler.");
    }

private:
    static bool Cases()
    {
        {
            CStrukturzaehler root;
            if (root.Ebene() != 1)
                return Failed("TC1 fehlgeschlagen: Erwartete Ebene 1, erhalten " +
                              QString::number(root.Ebene()));
        }
        {
            CStrukturzaehler root;
            root.AddLevel();
            if (root.Ebene() != 2)
                return Failed(
                    LevelFailure("TC2 fehlgeschlagen: Erwartete Ebene 2, erhalten %d.", root.Ebene()));
        }
        {
            CStrukturzaehler root;
            root.AddLevel();
            root.AddLevel();
            root.AddLevel();
            if (root.Ebene() != 4)
                return Failed(
                    LevelFailure("TC3 fehlgeschlagen: Erwartete Ebene 4, erhalten %d.", root.Ebene()));
        }
        {
            CStrukturzaehler root;
            root.AddLevel();
            root.Entfernen();
            // The link is checked too: a removed child must not stay behind as the root's current
            // counter, where the next AddLevel would hang a new one below it.
            if (root.Ebene() != 1 || root.GetCurrent() != nullptr)
                return Failed("TC4 fehlgeschlagen: Erwartete Ebene 1 nach Entfernen, erhalten " +
                              QString::number(root.Ebene()));
        }
        {
            CStrukturzaehler root;
            root.AddLevel();
            root.AddLevel();
            // The first call removes the leaf, whose destructor moves the root's current link up
            // to the middle counter; the second call removes that one as well.
            root.Entfernen();
            root.Entfernen();
            if (root.Ebene() != 1)
                return Failed("TC5 fehlgeschlagen: Erwartete Ebene 1 nach mehrfachem Entfernen, erhalten " +
                              QString::number(root.Ebene()));
        }
        {
            CStrukturzaehler root;
            root.AddLevel();
            CStrukturzaehler* branch1 = root.LastChild();
            branch1->AddLevel();
            // The root's current counter is still branch1, so this adds a second child to branch1
            // and none to the root. That child is branch2, and its own child completes the chain
            // root, branch1, branch2, leaf, with the levels 4, 3 and 2 from the top.
            root.AddLevel();
            CStrukturzaehler* branch2 = branch1->LastChild();
            branch2->AddLevel();
            if (root.Ebene() != 4)
                return Failed(LevelFailure(
                    "TC6 fehlgeschlagen: Erwartete Ebene 4 für die Wurzel, erhalten %d.", root.Ebene()));
            if (branch1->Ebene() != 3)
                return Failed(LevelFailure("TC6 fehlgeschlagen: Erwartete Ebene 3 für Branch1, erhalten %d.",
                                           branch1->Ebene()));
            if (branch2->Ebene() != 2)
                return Failed(LevelFailure("TC6 fehlgeschlagen: Erwartete Ebene 2 für Branch2, erhalten %d.",
                                           branch2->Ebene()));
        }
        return true;
    }
};

VELK_SELF_TEST(CTest_Strukturzaehler)
