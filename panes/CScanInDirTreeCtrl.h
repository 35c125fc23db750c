#pragma once
// The tree of the scan-inbox pane: the inbox folder with the files the option "Erweiterungen" lists,
// but for the "Preview_" files made for documents. The selected file is shown in the document view
// with its recognised text; the item of the file shown carries the marker " (Preview)". Enter and a
// double click take the caret file into the project, Ctrl+Enter as a follow-on page.

#include "platform/CString.h"
#include "ui/CDirTreeCtrl.h"

class CScanInDirTreeCtrl : public CDirTreeCtrl
{
public:
    static constexpr int ControlId = 1004;

    explicit CScanInDirTreeCtrl(QWidget* parent = nullptr);

    // Takes the caret file: with Ctrl held as a follow-on page, else into the marked entry.
    virtual void OnEnterKey();
    virtual void OnFileDblClick(const CString& path);
    void OnFileSelected(const CString& path) override;
    virtual bool IsFileShown(const CString& path);

    void MarkPreviewItem(QTreeWidgetItem* item);
    void UnmarkPreviewItem();
    QTreeWidgetItem* GetMarkedItem() const { return m_MarkedItem; }

    // The caret item's path without the marker, when it names an existing file; else empty.
    CString CaretFilePath();
    // "Übernehmen" and "Folgeseite" for the file of the item.
    void TakeFile(CString path, QTreeWidgetItem* item);
    void TakeFileAsFollowOnPage(CString path, QTreeWidgetItem* item);

    void OnReturn() override { OnEnterKey(); }
    void OnFileDoubleClicked(const CString& path) override { OnFileDblClick(path); }
    bool AcceptFile(const CString& path) override { return IsFileShown(path); }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // The next visible item after the item goes, then the item deleted through the job.
    QTreeWidgetItem* RemoveTakenItem(QTreeWidgetItem* item);

    QTreeWidgetItem* m_MarkedItem = nullptr;
};

// The marker text 11000, " (Preview)".
CString PreviewMarker();
// The text with every marker removed.
CString WithoutPreviewMarker(CString text);
// The follow-on page name for the document path: "<title>-NN<ext>" beside it, NN the first free number
// from 02 to 98; empty when all are taken.
CString FreeFollowOnPagePath(const CString& documentPath);
