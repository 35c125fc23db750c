/*
 * Brings the registered self tests into a fixed order, runs them one after the other and reports
 * each failure in a message. The name table decides the order alone: it creates no test, and a
 * name without a registration is passed over. RunSelfTests without arguments joins the steps, from
 * the registered tests through SelfTestsInRunOrder to the overload that takes a list and returns
 * the number of failures.
 */
#include "app/RunSelfTests.h"

#include "platform/MessageBox.h"
#include "text/ResourceText.h"

#include <QSet>

namespace {

// The order in which the switch "Test" runs the built-in self tests: the foundation first, then
// the strings, containers, tokeniser, dates, tree control, entries, outline numbers and JSON.
const char* const g_runOrder[] = {
    "CTest_PaletteFarbe",
    "CTest_rgb",
    "CTest_CompareObjects",
    "CTest_CopyObjectData",
    "CTest_TestIs",
    "CTest_DosCommand",
    "CTest_Exec",
    "CTest_FilenameParameter",
    "CTest_GetParam",
    "CTest_StringParam",
    "CTest_Directory",
    "CTest_RelativePath",
    "CTest_TestGetCPU",
    "CTest_ScopeGuard",
    "CTest_Swap",
    "CTest_Locale",
    "CTest__atof",
    "CTest_RoundDouble",
    "CTest_RoundDoubleNk",
    "CTest_TestBuildFilename",
    "CTest_BuildFilename",
    "CTest_WriteDir",
    "CTest_TestSortedArray",
    "CTest_TestSortString",
    "CTest_IndexedContainer",
    "CTest_LIFO",
    "CTest_Stack",
    "CTest_TestQuickSort",
    "CTest_TestSortObArray",
    "CTest_UniqueTypedArray",
    "CTest_FirstItem",
    "CTest_ItemAt",
    "CTest_Dictionary",
    "CTest_IndexArray",
    "CTest_Unique",
    "CTest_UniqueStr",
    "CTest_TestCSV",
    "CTest_RegExFind",
    "CTest_RegExMatch",
    "CTest_RegExRebuild",
    "CTest_RegExReplace",
    "CTest_IsNumber",
    "CTest_StrToHTTP",
    "CTest_ConvertMultiByteToUTF8",
    "CTest_ConvertUTF8ToUnicode",
    "CTest_Unicode",
    "CTest_Utf8",
    "CTest_DoubleShortStr",
    "CTest_DoubleStrPoint",
    "CTest_DoubleToTimeStr",
    "CTest_ExcelColumnStr",
    "CTest_HexStringToInt",
    "CTest_HexStringToLong",
    "CTest_HTMLToPlainTxt",
    "CTest_Test_BezeichnerStr",
    "CTest_IntStr",
    "CTest_TestDoubleStrPoint",
    "CTest_TextExcelColumnStr",
    "CTest_OnlyOnce",
    "CTest_StringToStringArray",
    "CTest_SortMultilineText",
    "CTest_FormatStr",
    "CTest_Shift",
    "CTest_TrimLeftSpace",
    "CTest_MatchStr",
    "CTest_Find",
    "CTest_Split",
    "CTest_TestEqualSyntax",
    "CTest_IntBehind",
    "CTest_LowString",
    "CTest_ToLowerTest",
    "CTest_ToUpperTest",
    "CTest_WordBehind",
    "CTest_ZeilenumbruchStr",
    "CTest_CountChar",
    "CTest_ErrorCol",
    "CTest_ErrorLine",
    "CTest_ExistsId",
    "CTest_FromFile",
    "CTest_GetChar",
    "CTest_GetInteger",
    "CTest_GetLine",
    "CTest_GetNextChars",
    "CTest_GetUntil",
    "CTest_GetUntilEof",
    "CTest_GetUntilNotBlank",
    "CTest_GetWord",
    "CTest_IsAlpha",
    "CTest_IsNext",
    "CTest_IsNextWord",
    "CTest_LookNextChars",
    "CTest_LookWord",
    "CTest_MoveToNextWord",
    "CTest_MoveToWord",
    "CTest_Add",
    "CTest_Begin",
    "CTest_HTMLStr",
    "CTest_HtmlString",
    "CTest_AsciiDrawing",
    "CTest_Datumsfunktionen",
    "CTest_DateIsOlder",
    "CTest_DateRageCommon",
    "CTest_DateRangeCommonMonth",
    "CTest_DateRangeDays",
    "CTest_DateRangeMonth",
    "CTest_Datumsreihe",
    "CTest_MonatPlusMinus",
    "CTest_DeleteAllChildren",
    "CTest_DeleteDummy",
    "CTest_DeleteFirstChild",
    "CTest_ExpandChildItems",
    "CTest_ExpandParent",
    "CTest_FindItemData",
    "CTest_GetLastItem",
    "CTest_GetNextItem",
    "CTest_GetPrevItem",
    "CTest_GetTreeEntry",
    "CTest_OnDragOver",
    "CTest_OnDrop",
    "CTest_CheckDataNote",
    "CTest_Delete",
    "CTest_Position",
    "CTest_Ebene",
    "CTest_Str",
    "CTest_Strukturzaehler",
    "CTest_NurText",
    "CTest_NurZahl",
    "CTest_true",
    "CTest_false",
    "CTest_Null",
    "CTest_Objekt",
    "CTest_Array",
    "CTest_ArrayGemischt",
    "CTest_TreeEntryListctrl",
};

} // namespace

// Builds a fresh list on each call, so a caller may change its copy without touching the table.
QStringList SelfTestRunOrder()
{
    QStringList names;
    for (const char* name : g_runOrder)
        names << QString::fromLatin1(name);
    return names;
}

// Works in two passes, first along the name table and then along the registrations. If
// "CTest_New", "CTest_rgb" and "CTest_PaletteFarbe" are registered in that order, the result is
// "CTest_PaletteFarbe", "CTest_rgb", "CTest_New".
std::vector<SelfTestRegistration> SelfTestsInRunOrder(const std::vector<SelfTestRegistration>& registered)
{
    std::vector<SelfTestRegistration> ordered;
    // Names already placed by the first pass; the second pass needs them to find what is left.
    QSet<QString> taken;
    for (const QString& name : SelfTestRunOrder()) {
        for (const SelfTestRegistration& registration : registered) {
            // The comparison is exact, including upper and lower case. The check on taken keeps a
            // name that stands twice in the table from adding its test twice.
            if (registration.className.q() != name || taken.contains(name))
                continue;
            ordered.push_back(registration);
            taken.insert(name);
            // Only the first registration of a name is placed. A second one under the same name is
            // also left out below, because the name is already taken.
            break;
        }
    }
    // A test that the order does not name yet still runs, after the others.
    for (const SelfTestRegistration& registration : registered) {
        // This pass records nothing in taken, so registrations the table does not name keep their
        // order of registration, and two of the same name both run.
        if (!taken.contains(registration.className.q()))
            ordered.push_back(registration);
    }
    return ordered;
}

// Runs the tests exactly in the order given, without sorting or filtering. An empty list returns
// 0, the same answer as when every test passes.
int RunSelfTests(const std::vector<SelfTestRegistration>& tests)
{
    int failed = 0;
    for (const SelfTestRegistration& registration : tests) {
        // A new object for each test, owned by this round of the loop: it is destroyed before the
        // next one is created, but lives long enough for its failure text to be read after Run.
        std::unique_ptr<CSelfTest> test = registration.create();
        if (test->Run())
            continue;
        // A failure is counted and reported, and the loop goes on, so one failing test does not
        // hide the results of those after it.
        ++failed;
        // The failure text is shown as it stands: a "%" in it is no conversion.
        AfxMessageBox(ReplacePlaceholder2("Der Test %1 ergab einen Fehler\n%2",
                                          SelfTestRunnerName(registration.className), test->m_FailureText,
                                          false),
                      MB_OK);
    }
    return failed;
}

int RunSelfTests()
{
    // The registrations are fetched and ordered anew on each call, so tests registered since the
    // last run are included.
    return RunSelfTests(SelfTestsInRunOrder(RegisteredSelfTests()));
}
