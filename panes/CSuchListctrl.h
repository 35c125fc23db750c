#pragma once
// The result list of the search pane, also the document list of the keyword index: one row per hit
// with date, name, folder, file and file size, the hit's entry as item data (not owned). From it the
// user reviews a document (Enter, keypad "+" and "-"), jumps to it (double click), moves it into the
// marked folder (Shift+Enter), copies every listed document into a directory or the list to the
// clipboard.

#include "platform/CString.h"
#include "tree/CTreeEntryListctrl.h"

class CTreeEntry;

class CSuchListctrl : public CTreeEntryListctrl
{
public:
    explicit CSuchListctrl(QWidget* parent = nullptr);

    // Deletes all rows and columns, then makes the five columns with their sort types.
    void SetupColumns();
    // The five headers again from the string table, when the list has its columns.
    void SetColumnTexts();

    // Appends a row; the size column is the size of the entry's file. Answers the row.
    int AddHit(const CString& date, const CString& name, const CString& folder, const CString& file,
               CTreeEntry* entry);
    // Deletes the rows of the entry and of every entry below it.
    void RemoveEntryRows(CTreeEntry* entry) { RemoveSubtreeRows(entry); }
    // The entry of the selected row; null without one.
    CTreeEntry* GetSelectedEntry() const;
    int GetSelectedRow() const;
    void SelectRow(int row);

    // The review of the selected document; each then selects the next row.
    void MarkChecked();
    void MarkRecheck();
    void MarkToDelete();
    // The selected document goes into the folder of the marked entry.
    void MoveToMarkedFolder();
    // Marks the selected hit (a follow-on page: its document) in the project tree.
    void JumpToEntry();
    // Copies the document of every row into the directory under a progress window that waits for its
    // "Schließen" button; answers the number of documents copied.
    int CopyToDirectory(const CString& directory, int copyRelated);
    // Every row's name and full path, "%1\t%2\r\n" a row, onto the clipboard.
    void CopyToClipboard();
    CString ClipboardText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    enum class Review
    {
        Checked,
        Recheck,
        ToDelete
    };
    void ReviewSelected(Review review);
    void OnSelectionChanged();
};

// The size column's text of a file: its size in bytes, at least 12 digits with leading zeros; empty
// when the file's status cannot be read.
CString FileSizeColumnText(const CString& path);
