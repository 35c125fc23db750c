#pragma once
// The form views of the export and import definitions and of the field supplements. They are views of
// the definition-entry family and add what only the exchange entries need:
// - editable drop-down lists whose newly selected item is written into the entry at once (a typed text
//   reaches the entry with the next store, like a text field);
// - buttons that choose a text file or a program through a file dialog and put the chosen path into a
//   text field of the view.
// Fields that follow a check box (governedBy) and per-field stretch margins (rightMargin) come with the
// family's table.

#include "tree/CDefinitionFormView.h"

#include <QStringList>

#include <map>
#include <vector>

class QComboBox;

// What a choose button picks.
enum class ChooserKind
{
    TextFile, // a text file; a name that does not exist yet is taken (the export creates it)
    Program,  // an existing file
};

// A choose button of the view and the text field that takes the chosen path.
struct FormChooser
{
    int buttonId = 0;
    int fieldId = 0;
    ChooserKind kind = ChooserKind::TextFile;
};

class CExchangeFormView : public CDefinitionFormView
{
public:
    using CDefinitionFormView::CDefinitionFormView;
    ~CExchangeFormView() override;

    // The family's initial update; in addition every choose button gets its folder picture and every
    // editable list forgets its last seen selection (-1).
    void OnInitialUpdate() override;
    // A new selection of an editable list is written first (on every command), then the command is
    // handled as by the family.
    BOOL OnCommand(UINT id, LPARAM lParam) override;
    // The choose buttons, then the family's routing.
    BOOL OnCmdMsg(UINT id) override;
    // As the family; on disabling, the text selection of the editable lists is cleared as well.
    void EnableControls(bool enable) override;

    // The file dialog for a text file ("Textdatei (*.txt)") or a program ("Programmauswahl (*)"); on OK
    // the chosen path goes into the field through its change-signalling setter, the entry takes it with
    // the next store. Cancel changes nothing. In any case "DEVOREVOREDUREDAZER" is posted to the view.
    void ChooseTextFile(int fieldId);
    void ChooseProgram(int fieldId);

    // The index of the list's selection as the view saw it last; -1 before any selection and for an
    // unknown id.
    int GetLastSeenSelection(int listId) const;

protected:
    // The choose buttons of the view with the field each fills; none by default.
    virtual const std::vector<FormChooser>& Choosers() const;
    // Records the text an editable list shows after the load, so that choosing the shown item again
    // writes nothing.
    void ExchangeControl(CDataExchange* dx, const FormViewControl& control, FormValue& member) override;
    // Writes the selected item of the editable list into the entry when its selection changed and its
    // text differs from what the list showed: the observers get the entry's previous copy, the view is
    // marked modified, the owner is told and the modify hint sent. Nothing without an entry of the
    // view's class, except remembering the selection index.
    virtual void CommitListSelection(int listId);
    // Run by CommitListSelection right after it wrote the list's item (at that index) into the entry.
    virtual void AfterListCommit(int /*listId*/, int /*index*/) {}

private:
    void Choose(int fieldId, ChooserKind kind);
    QComboBox* EditableList(int id) const;

    std::map<int, int> m_LastSeenSelection;
    // The text each editable list showed before the latest selection (loaded, typed or committed).
    std::map<int, CString> m_ShownText;
};

// The exchange view for the entries of one class.
template <class Entry> class CExchangeFormViewOf : public CExchangeFormView
{
public:
    using CExchangeFormView::CExchangeFormView;

    void SetEntry(CTreeEntry* entry) override
    {
        m_ViewEntry = dynamic_cast<Entry*>(entry);
        CExchangeFormView::SetEntry(entry);
    }
    CTreeEntry* GetViewEntry() const override { return m_ViewEntry; }
    Entry* GetTypedEntry() const { return m_ViewEntry; }

private:
    Entry* m_ViewEntry = nullptr;
};

// The name filters of a file dialog from a filter string of the string table ("Text (*.txt)|*.txt||");
// a description without a pattern offers every file ("Programmauswahl" gives "Programmauswahl (*)").
QStringList FileDialogNameFilters(const CString& filter);
