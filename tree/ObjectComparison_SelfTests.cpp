// The built-in self tests of the comparison and copy through serialisation and of the type check.

#include "platform/MessageBox.h"
#include "text/CSelfTest.h"
#include "tree/CTestobjekt.h"
#include "tree/ObjectComparison.h"

#include <QWidget>

namespace {

// Shows the failure text and keeps it for the runner.
bool Fail(CSelfTest& test, const CString& text)
{
    // The answer false lets a Run report and leave in one return statement.
    test.m_FailureText = text;
    AfxMessageBox(text);
    return false;
}

} // namespace

class CTest_CompareObjects : public CSelfTest
{
public:
    virtual CString GetErrorText() { return m_FailureText; }
    virtual void SetErrorText(const CString& text) { m_FailureText = text; }

    // The cases build on each other: the second object is filled once and then changed step by
    // step, so their order matters. The first failure ends the run.
    bool Run() override
    {
        CTestobjekt first;
        first.m_Text = "Alte Daten";
        first.m_Value = 123;
        if (CompareObjects(nullptr, &first))
            return Fail(*this, "Test 1 fehlgeschlagen: Erstes Objekt ist nullptr, erwartet wurde false.");
        if (CompareObjects(&first, nullptr))
            return Fail(*this, "Test 2 fehlgeschlagen: Zweites Objekt ist nullptr, erwartet wurde false.");
        // There is no shortcut for equal pointers, so the object is serialised twice; this also
        // shows that storing does not change what it writes.
        if (!CompareObjects(&first, &first))
            return Fail(*this, "Test 3 fehlgeschlagen: Identische Objekte, erwartet wurde true.");
        CTestobjekt second;
        second.m_Text = "Alte Daten";
        second.m_Value = 123;
        if (!CompareObjects(&first, &second))
            return Fail(*this, "Test 4 fehlgeschlagen: Objekte mit gleichem Inhalt, erwartet wurde true.");
        // Both texts have ten characters, so the byte counts agree and only the comparison of the
        // contents can tell the objects apart.
        second.m_Text = "Neue Daten";
        if (CompareObjects(&first, &second))
            return Fail(*this, "Test 5 fehlgeschlagen: Objekte mit unterschiedlichem Inhalt gleicher Größe, "
                               "erwartet wurde false.");
        // The text grows from 10 to 21 characters, so this time the sizes already differ.
        second.m_Text += " mehr Daten";
        if (CompareObjects(&first, &second))
            return Fail(*this, "Test 6 fehlgeschlagen: Objekte mit unterschiedlicher Serialisierungsgröße, "
                               "erwartet wurde false.");
        return true;
    }
};
VELK_SELF_TEST(CTest_CompareObjects)

class CTest_CopyObjectData : public CSelfTest
{
public:
    virtual CString GetErrorText() { return m_FailureText; }
    virtual void SetErrorText(const CString& text) { m_FailureText = text; }

    // The target is reused by the first three cases, each starting from what the one before left
    // in it. Cases 4 and 5 use objects of their own.
    bool Run() override
    {
        CTestobjekt source;
        source.m_Text = "Quelle";
        source.m_Value = 123;
        CTestobjekt target;
        CopyObjectData(&source, &target);
        if (target.m_Text != "Quelle" || target.m_Value != 123)
            return Fail(*this, "Testfall 1 fehlgeschlagen: Daten wurden nicht korrekt kopiert.");
        CTestobjekt empty;
        // The target now holds a text of its own and still the 123 of the first case, so the check
        // shows that empty fields overwrite old ones instead of being skipped.
        target.m_Text = "Alt";
        CopyObjectData(&empty, &target);
        if (!target.m_Text.IsEmpty() || target.m_Value != 0)
            return Fail(*this, "Testfall 2 fehlgeschlagen: Leeres Objekt wurde nicht korrekt kopiert.");
        // The first call must leave the target as the second case left it, empty and 0; the second
        // call only has to return without touching the null target.
        CopyObjectData(nullptr, &target);
        CopyObjectData(&source, nullptr);
        if (!target.m_Text.IsEmpty() || target.m_Value != 0)
            return Fail(*this, "Testfall 3 fehlgeschlagen: Kopieren mit nullptr hat das Ziel verändert.");
        // Only the number is set, so it must arrive even though the text beside it is empty.
        CTestobjekt valued;
        valued.m_Value = 789;
        CTestobjekt fresh;
        CopyObjectData(&valued, &fresh);
        if (fresh.m_Value != 789)
            return Fail(*this, "Testfall 4 fehlgeschlagen: Daten wurden nicht korrekt kopiert.");
        CTestobjekt self;
        self.m_Value = 101112;
        // This works because storing is finished and all bytes lie in memory before loading begins
        // to overwrite the same object.
        CopyObjectData(&self, &self);
        if (self.m_Value != 101112)
            return Fail(*this,
                        "Testfall 5 fehlgeschlagen: Objekt wurde beim Kopieren auf sich selbst verändert.");
        return true;
    }
};
VELK_SELF_TEST(CTest_CopyObjectData)

// A class outside the object hierarchy: the type check must not take it for a window.
class CTestObjectIs
{
public:
    CString m_Text;
};

class CTest_TestIs : public CSelfTest
{
public:
    virtual CString GetErrorText() { return m_FailureText; }
    virtual void SetErrorText(const CString& text) { m_FailureText = text; }

    bool Run() override
    {
        CTestObjectIs object;
        object.m_Text = "Test Ok";
        // CTestObjectIs has no virtual functions and QWidget is not its base, so the template
        // picks its last branch while compiling and answers false without a dynamic_cast, which
        // would not compile for such a class.
        if (object.m_Text == "Test Ok" && !TestIs<QWidget>(&object))
            return true;
        return Fail(*this, "Test fehlgeschlagen: CTestObjectIs wurde als Fenster erkannt.");
    }
};
VELK_SELF_TEST(CTest_TestIs)
