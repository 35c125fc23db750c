#pragma once
// The keyword-index pane: every keyword of the documents of the project (or of a subtree) with its
// number of uses, and the documents of the selected keyword. The index is built on demand and kept in
// memory only.

#include "platform/CString.h"
#include "tree/CKeywort_Eintrag.h"
#include "tree/SlicedWalk.h"
#include "ui/CAbstractLinearLayout.h"
#include "ui/CDockablePane.h"

#include <vector>

class CIndexListctrl;
class CSuchListctrl;
class QPushButton;
class QToolButton;

class CIndex : public CDockablePane
{
public:
    static constexpr int PaneId = 1565;
    static constexpr UINT CaptionId = 11076;
    enum : int
    {
        IDC_AKTUALISIEREN = 1000,
        IDC_COPY_TO_DIRECTORY = 1001,
        IDC_COPY_TO_CLIPBOARD = 1002,
        IDC_KEYWORDS = 1003,
        IDC_DOCUMENTS = 1004,
        ID_WHOLE_PROJECT = 11068,
        ID_BELOW_CURRENT = 11069,
        ID_ASSIGN_KEYWORD = 11073
    };

    explicit CIndex(QWidget* parent = nullptr);
    ~CIndex() override;

    // Builds the keyword map and the keyword list anew from the entry's subtree, sorted by count.
    virtual void Rebuild(CTreeEntry* entry);
    virtual void ClearList();
    // What Rebuild and then SortList do, a slice at a time: the walk yields to the event loop every few
    // milliseconds, and the keyword list is filled and sorted when it is done. A later Rebuild or
    // ClearList, a closing project or the pane's end cancel it.
    void RebuildInSlices(CTreeEntry* entry);
    // Whether a sliced rebuild is still walking.
    bool IsRebuildingInSlices() const { return m_Walk.IsWalking(); }
    // How long one slice walks before the event loop runs again (0: a slice ends after 64 entries).
    void SetSliceMilliseconds(qint64 milliseconds) { m_Walk.SetSliceMilliseconds(milliseconds); }
    // Sorts the keyword list by keyword, ascending.
    virtual void SortList();
    void ReloadTexts() override;

    // The pane's commands.
    void OnRebuildWholeProject();
    void OnRebuildBelowCurrent();
    void OnCopyToDirectory();
    void OnCopyToClipboard();
    bool CanAssignKeyword() const;
    void OnAssignKeyword();

    CIndexListctrl* GetKeywordList() const { return m_Keywords; }
    CSuchListctrl* GetDocumentList() const { return m_Documents; }
    const KeywordIndexMap& GetKeywordMap() const { return m_Map; }

private:
    class Content;

    void ClearMap();
    void FillList();
    void OnKeywordSelected();
    void ShowAndRedraw();
    // Drops a deleted entry, and every entry below it, from the keyword records.
    void ForgetDeletedEntry(CTreeEntry* entry);

    KeywordIndexMap m_Map;
    SlicedWalk m_Walk;
    CIndexListctrl* m_Keywords = nullptr;
    CSuchListctrl* m_Documents = nullptr;
    QToolButton* m_Aktualisieren = nullptr;
    QPushButton* m_CopyToDirectory = nullptr;
    QPushButton* m_CopyToClipboard = nullptr;
    CHorizontalLayout m_Layout;
};

// The keyword field's text after the keyword is assigned: the keyword alone for an empty field, else
// the old text, ";" and the keyword.
CString AppendKeyword(const CString& keywords, const CString& keyword);

// The pane of the main window, published when it is created; null before and after.
CIndex* GetKeywordIndexPane();
void SetKeywordIndexPane(CIndex* pane);
