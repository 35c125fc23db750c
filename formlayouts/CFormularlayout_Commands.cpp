// The tree commands of a form layout: delete, copy, paste and the new elements. 13002 is claimed and
// does nothing.

#include "formlayouts/CFormularlayout.h"
#include "formlayouts/FormLayoutCommands.h"
#include "formlayouts/FormLayoutElementKinds.h"
#include "tree/TreeEntryClipboard.h"

namespace {

// One pointer serves all layouts. It is passed to LoadClassMenu by name, not per entry, so the
// menu must not hold anything specific to one layout.
QMenu* gLayoutMenu = nullptr;

} // namespace

QMenu* CFormularlayout::GetContextMenu()
{
    // The pairs are first and last command ids, so {13004, 13008} covers the five add commands. A
    // new command needs an entry here, a case in OnTreeCommand and a range in OnUpdateTreeCommand.
    return LoadClassMenu(gLayoutMenu, 10538, {{2000, 2003}, {13002, 13002}, {13004, 13008}});
}

int CFormularlayout::OnTreeCommand(UINT commandId)
{
    // The shared edit commands are tried first. Deletion is passed in as a callback, so it runs
    // this class's RemoveEntry with its question.
    if (RunEditCommand(this, commandId, [this] { RemoveEntry(); }))
        return 1;
    switch (commandId) {
    case 13002:
        return 1;
    case 13004:
        AddNewText();
        return 1;
    case 13005:
        AddNewLine();
        return 1;
    case 13006:
        AddNewBitmap();
        return 1;
    case 13007:
        AddNewGroup();
        return 1;
    case 13008:
        AddNewLayoutSettings();
        return 1;
    default:
        return 0;
    }
}

int CFormularlayout::OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState)
{
    return ClaimFormLayoutCommand(commandId, commandState, {{13002, 13002}, {13004, 13008}});
}

void CFormularlayout::CopyToClipboard()
{
    CopyEntryToClipboard(this);
}

void CFormularlayout::PasteFromClipboard()
{
    const QMimeData* data = SystemClipboardData();
    // A copied layout goes behind this one; only if that yields nothing are element kinds tried
    // for the layout's own list. The order of kinds differs from Paste, which starts with the
    // bitmap instead of the text.
    if (!PasteBehindAs<CFormularlayout>(data, this))
        PasteFirstOfKinds(data, this, &m_Elemente,
                          {ElementKind::Text, ElementKind::Line, ElementKind::Bitmap, ElementKind::Group,
                           ElementKind::Settings});
}

int CFormularlayout::Paste(const QMimeData* data, DWORD /*effect*/, CTreeDocument* /*document*/)
{
    // The || stops after a pasted layout, so one call does not paste both a layout and an element.
    return PasteBehindAs<CFormularlayout>(data, this) ||
                   PasteFirstOfKinds(data, this, &m_Elemente,
                                     {ElementKind::Bitmap, ElementKind::Line, ElementKind::Text,
                                      ElementKind::Group, ElementKind::Settings})
               ? 1
               : 0;
}

void CFormularlayout::AddNewText()
{
    // The address of the list pointer is passed because m_Elemente stays null until a first
    // element or request needs a list.
    AddNewOfKind(this, &m_Elemente, ElementKind::Text);
}

void CFormularlayout::AddNewLine()
{
    AddNewOfKind(this, &m_Elemente, ElementKind::Line);
}

void CFormularlayout::AddNewBitmap()
{
    AddNewOfKind(this, &m_Elemente, ElementKind::Bitmap);
}

void CFormularlayout::AddNewGroup()
{
    AddNewOfKind(this, &m_Elemente, ElementKind::Group);
}

void CFormularlayout::AddNewLayoutSettings()
{
    AddNewOfKind(this, &m_Elemente, ElementKind::Settings);
}
