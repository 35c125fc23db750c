// The tree commands of an element group: delete, copy, paste and the new elements; the group's ids of
// new elements are one higher than the layout's. 13004 is claimed and does nothing.

#include "formlayouts/CFormular_Zeichenelementgruppe.h"
#include "formlayouts/CFormularbedingung.h"
#include "formlayouts/FormLayoutCommands.h"
#include "formlayouts/FormLayoutElementKinds.h"
#include "tree/TreeEntryClipboard.h"

namespace {

// One menu for all groups: the pointer starts null and is handed to LoadClassMenu on every
// request.
QMenu* gGroupMenu = nullptr;

} // namespace

QMenu* CFormular_Zeichenelementgruppe::GetContextMenu()
{
    // The pairs are first and last id of a range, so {2003, 2003} stands for a single command. The
    // last pair covers the cases of OnTreeCommand.
    return LoadClassMenu(gGroupMenu, 10492, {{2000, 2001}, {2003, 2003}, {13003, 13009}});
}

int CFormular_Zeichenelementgruppe::OnTreeCommand(UINT commandId)
{
    // The edit commands get the first chance, with the delete passed in as a callback. The switch
    // below sees only ids they did not handle.
    if (RunEditCommand(this, commandId, [this] { RemoveEntry(); }))
        return 1;
    switch (commandId) {
    case 13003:
        AddNewCondition();
        return 1;
    case 13004:
        return 1;
    case 13005:
        AddNewText();
        return 1;
    case 13006:
        AddNewLine();
        return 1;
    case 13007:
        AddNewBitmap();
        return 1;
    case 13008:
        AddNewGroup();
        return 1;
    case 13009:
        AddNewLayoutSettings();
        return 1;
    default:
        return 0;
    }
}

int CFormular_Zeichenelementgruppe::OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState)
{
    // The range must keep step with the switch in OnTreeCommand when a new element command is
    // added.
    return ClaimFormLayoutCommand(commandId, commandState, {{13003, 13009}});
}

void CFormular_Zeichenelementgruppe::CopyToClipboard()
{
    CopyEntryToClipboard(this);
}

void CFormular_Zeichenelementgruppe::PasteFromClipboard()
{
    const QMimeData* data = SystemClipboardData();
    // The first attempt that succeeds ends the paste. A copied group lands behind this one as a
    // sibling, not inside it, which is why the kinds below do not include a group; a condition
    // goes into this group's own list.
    if (PasteBehindAs<CFormular_Zeichenelementgruppe>(data, this) ||
        PasteFirstAs<CFormularbedingung>(data, this, &m_Bedingungen))
        return;
    PasteFirstOfKinds(data, this, &m_Elemente,
                      {ElementKind::Text, ElementKind::Line, ElementKind::Bitmap, ElementKind::Settings});
}

// Unlike the clipboard paste, a drop also takes a frame element behind the group.
int CFormular_Zeichenelementgruppe::Paste(const QMimeData* data, DWORD effect, CTreeDocument* document)
{
    // The group's own format is tried before the frame class's paste, and the short circuit keeps
    // a successful drop from being inserted a second time by a later attempt.
    if (PasteBehindAs<CFormular_Zeichenelementgruppe>(data, this) ||
        CRahmenelement::Paste(data, effect, document) ||
        PasteFirstAs<CFormularbedingung>(data, this, &m_Bedingungen))
        return 1;
    // The kinds are listed in another order than in PasteFromClipboard, which can matter only for
    // data that offers several of them.
    return PasteFirstOfKinds(
               data, this, &m_Elemente,
               {ElementKind::Bitmap, ElementKind::Line, ElementKind::Text, ElementKind::Settings})
               ? 1
               : 0;
}

void CFormular_Zeichenelementgruppe::AddNewCondition()
{
    // The list may not exist yet in a new group, so the address of the pointer is passed instead
    // of the list.
    AddNewElementAs<CFormularbedingung>(this, &m_Bedingungen);
}

void CFormular_Zeichenelementgruppe::AddNewText()
{
    AddNewOfKind(this, &m_Elemente, ElementKind::Text);
}

void CFormular_Zeichenelementgruppe::AddNewLine()
{
    AddNewOfKind(this, &m_Elemente, ElementKind::Line);
}

void CFormular_Zeichenelementgruppe::AddNewBitmap()
{
    AddNewOfKind(this, &m_Elemente, ElementKind::Bitmap);
}

void CFormular_Zeichenelementgruppe::AddNewGroup()
{
    AddNewOfKind(this, &m_Elemente, ElementKind::Group);
}

void CFormular_Zeichenelementgruppe::AddNewLayoutSettings()
{
    AddNewOfKind(this, &m_Elemente, ElementKind::Settings);
}
