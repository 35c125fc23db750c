/*
 * Lets a test stand in for the folders' surroundings by assigning lambdas instead of writing a
 * subclass. A call made through the FolderHost interface reaches an override, which checks the
 * matching std::function and passes the arguments on unchanged. The slots start empty and do not
 * depend on one another, so a test sets just those it observes, before it runs the code that calls
 * them.
 */
#pragma once
// The folders' host of a test: each operation calls the test's function, and answers "not there"
// while that is empty. The main frame exists while its caption function is set.

#include "folders/FolderHost.h"
#include "tests/support/ScopedHost.h"

#include <functional>

class TestFolderHost final : public ScopedHost<FolderHost, SetFolderHost>
{
public:
    std::function<bool()> isCalendarShown;
    std::function<void(const COleDateTime& date, const CString& time, const CString& title, CTreeEntry* entry,
                       int flag)>
        addCalendarEntry;
    std::function<bool()> clearKeywordIndex;
    std::function<void(CTreeEntry* entry)> rebuildKeywordIndex;
    std::function<void(const CString& text1, const CString& text2, const CString& text3, const CString& text4,
                       CTreeEntry* entry)>
        addSearchHit;
    std::function<void(const CString& key, const CString& itemText, CTreeEntry* entry)> addFolderListEntry;
    // Has a double role: it receives the text and its mere presence also answers
    // MainFrameExists().
    std::function<void(const CString& text)> showMainFrameCaptionText;
    std::function<void(const CString& text)> showStatusText;
    std::function<bool()> hasProjectTree;
    std::function<void()> lockForm;
    std::function<void(int suspended)> setSelectionSuspended;
    std::function<void(int mode, CTreeEntry* entry)> insertTreeEntry;
    std::function<bool(CTreeCtrlEx* tree, QTreeWidgetItem* item, CTreeEntry* entry)> fillChildItems;

    // The slot is tested before the call because calling an empty std::function throws
    // std::bad_function_call.
    bool IsCalendarShown() override { return isCalendarShown && isCalendarShown(); }
    void AddCalendarEntry(const COleDateTime& date, const CString& time, const CString& title,
                          CTreeEntry* entry, int flag) override
    {
        if (addCalendarEntry)
            addCalendarEntry(date, time, title, entry, flag);
    }
    // False can mean an empty slot or a test function that returned false; a test that must tell
    // them apart has to record the call in its lambda.
    bool ClearKeywordIndex() override { return clearKeywordIndex && clearKeywordIndex(); }
    void RebuildKeywordIndex(CTreeEntry* entry) override
    {
        if (rebuildKeywordIndex)
            rebuildKeywordIndex(entry);
    }
    void AddSearchHit(const CString& text1, const CString& text2, const CString& text3, const CString& text4,
                      CTreeEntry* entry) override
    {
        if (addSearchHit)
            addSearchHit(text1, text2, text3, text4, entry);
    }
    void AddFolderListEntry(const CString& key, const CString& itemText, CTreeEntry* entry) override
    {
        if (addFolderListEntry)
            addFolderListEntry(key, itemText, entry);
    }
    // Tests the slot without calling it: even a lambda with an empty body makes the frame exist,
    // and assigning nullptr takes it away again.
    bool MainFrameExists() override { return static_cast<bool>(showMainFrameCaptionText); }
    void ShowMainFrameCaptionText(const CString& text) override
    {
        if (showMainFrameCaptionText)
            showMainFrameCaptionText(text);
    }
    void ShowStatusText(const CString& text) override
    {
        if (showStatusText)
            showStatusText(text);
    }
    bool HasProjectTree() override { return hasProjectTree && hasProjectTree(); }
    void LockForm() override
    {
        if (lockForm)
            lockForm();
    }
    void SetSelectionSuspended(int suspended) override
    {
        if (setSelectionSuspended)
            setSelectionSuspended(suspended);
    }
    void InsertTreeEntry(int mode, CTreeEntry* entry) override
    {
        if (insertTreeEntry)
            insertTreeEntry(mode, entry);
    }
    bool FillChildItems(CTreeCtrlEx* tree, QTreeWidgetItem* item, CTreeEntry* entry) override
    {
        // The pointers go through unexamined, so a null reaches the test's function as null.
        return fillChildItems && fillChildItems(tree, item, entry);
    }
};
