/*
 * Carries out the shared work of drawing elements by forwarding it. Properties, placeholders,
 * defaults and XML go through the table that the concrete class builds in Fields(), while tree
 * insertion and removal go to the definition-entry helpers. The table is requested anew for each
 * operation, so no copy of it has to be kept in step with the members. Because Fields() is pure
 * virtual here, none of these methods may run from this class's constructor or destructor.
 */
#include "formlayouts/CFormularElement.h"

#include "formlayouts/DrawingElementClasses.h"
#include "formlayouts/FormElementVisits.h"
#include "formlayouts/FormLayoutPaste.h"
#include "tree/DefinitionEntryOperations.h"
#include "tree/ElementFields.h"
#include "ui/CApplicationImageList.h"

IMPLEMENT_DYNAMIC(CFormularElement, CTreeEntry)

int CFormularElement::Accept(CSpider* visitor)
{
    // A refused pre-visit ends the visit with 0 before any drawing or export is tried.
    if (!PreAccept(visitor))
        return 0;
    // A visitor answered here does not reach the base class; the others fall through to
    // CTreeEntry::Accept.
    if (AnswerFormElementVisitor(this, visitor))
        return 1;
    return CTreeEntry::Accept(visitor);
}

int CFormularElement::CanPaste(const QMimeData* data)
{
    return CanPasteDrawingElement(this, data);
}

int CFormularElement::GetImageIndex()
{
    return g_nImage1094;
}

// The base class is reset first, then the members listed in the table. A member without a row in
// Fields() would keep its old value, so a new member needs a row there.
void CFormularElement::ResetToDefaults()
{
    CTreeEntry::ResetToDefaults();
    Fields().ResetToDefaults();
    SetDataNote(nullptr);
}

void CFormularElement::InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand)
{
    InsertDefinitionEntryIntoTree(this, treeControl, parentItem, expand);
}

int CFormularElement::IsChildClass(CObject* object)
{
    return IsDrawingElementClass(object) ? 1 : 0;
}

CString CFormularElement::GetPropertyValue(const CString& name)
{
    return Fields().Get(name);
}

int CFormularElement::SetPropertyValue(const CString& name, const CString& value)
{
    return Fields().Set(name, value) ? 1 : 0;
}

CString CFormularElement::ReplacePlaceholders(const CString& text)
{
    return Fields().ReplacePlaceholders(text);
}

// The XML element is appended to the parent first and the fields are then written into it. The
// answer is 1 in every case.
int CFormularElement::WriteXml(TiXmlNode* parentNode, const CString& elementName)
{
    Fields().WriteXml(AppendDefinitionElement(this, parentNode, elementName));
    return 1;
}

// A 0 passes on the table's refusal; the caller then must not count on the element being filled.
int CFormularElement::LoadFromXml(TiXmlElement* element, CTreeEntry* parent)
{
    if (!Fields().LoadEntryXml(element, parent))
        return 0;
    return 1;
}

// Nothing is returned, so a caller that needs to know whether the element was removed has to use
// DeleteSelf.
void CFormularElement::RemoveEntry()
{
    RemoveDefinitionEntry(this);
}

int CFormularElement::DeleteSelf()
{
    return DeleteDefinitionEntrySelf(this) ? 1 : 0;
}
