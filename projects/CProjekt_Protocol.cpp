// The project root's properties, its XML form and its clipboard formats.

#include "projects/CProjekt.h"

#include "platform/ClipboardFormats.h"
#include "platform/XmlDocument.h"
#include "projects/CVerzeichnis.h"
#include "tree/EntryClipboardTemplate.h"
#include "tree/EntryDescription.h"
#include "tree/TreeEntryProperties.h"
#include "tree/TreeEntryXml.h"

namespace {

const char* const kTypeName = "Projekt";

// The comma expression runs the registration and then yields true as the initial value, so both
// formats are registered during static initialisation, without an explicit call.
[[maybe_unused]] const bool g_FormatsRegistered = (CProjekt::RegisterClipboardFormats(), true);

} // namespace

void CProjekt::RegisterClipboardFormats()
{
    // Two formats are registered: "Projekt" and "Projekt_xml". GetXmlClipboardFormat must build
    // the second name in the same way, because registering an equal name again returns the same
    // number.
    RegisterClipboardFormat(kTypeName);
    RegisterClipboardFormat(CString(kTypeName) + "_xml");
}

UINT CProjekt::GetXmlClipboardFormat()
{
    return RegisterClipboardFormat(CString(kTypeName) + "_xml");
}

CString CProjekt::GetPropertyValue(const CString& name)
{
    // The label goes through its getter; other names fall to the common properties, and a name
    // unknown there gives an empty string.
    if (name == "Bezeichnung")
        return GetBezeichnungText();
    CString value;
    if (GetCommonPropertyValue(this, name, m_CurrentVersion_Projekt, m_StoreVersion_Projekt, value))
        return value;
    return CString();
}

int CProjekt::SetPropertyValue(const CString& name, const CString& value)
{
    // The return value is 1 when the name was taken and 0 when the common properties do not take
    // it either.
    if (name == "Bezeichnung") {
        SetBezeichnungText(value);
        return 1;
    }
    return SetCommonPropertyValue(this, name, value, m_CurrentVersion_Projekt, m_StoreVersion_Projekt) ? 1
                                                                                                       : 0;
}

CString CProjekt::ReplacePlaceholders(const CString& text)
{
    CStringArray names;
    for (const char* name : {"Bezeichnung", "CurrentVersion_Projekt", "StoreVersion_Projekt"})
        names.Add(CString(name));
    return ReplacePropertyPlaceholders(this, text, names);
}

EntryDescription CProjekt::Description()
{
    // The description holds addresses of this project's members, so it must not outlive the
    // project. WriteXml and LoadFromXml share it, which keeps both directions in step.
    return EntryDescription(
        this, {{"Bezeichnung", &m_Bezeichnung, "Bezeichnung", DefaultBezeichnung(), 0}},
        {{"Verzeichnis", &m_Verzeichnisse, RUNTIME_CLASS(CVerzeichnis), "Verzeichnis", 1}},
        OutsideChild::None);
}

int CProjekt::WriteXml(TiXmlNode* parentNode, const CString& elementName)
{
    TiXmlElement* element = NewEntryElement(this, elementName);
    CTreeEntry::WriteXml(element, elementName);
    const EntryDescription description = Description();
    description.WriteFieldsXml(element);
    description.WriteListsXml(element);
    // The element is linked below the parent node last, once the base part, the fields and the
    // directory list are in it.
    LinkXmlElement(parentNode, element);
    return 1;
}

int CProjekt::LoadFromXml(TiXmlElement* element, CTreeEntry* parent)
{
    if (!element)
        return 0;
    // The parent is set before FindTreeDocument(this) is asked for the document that the list
    // loading needs.
    SetParentWhileLoading(parent);
    const EntryDescription description = Description();
    description.LoadFieldsXml(element);
    description.LoadListsXml(element, FindTreeDocument(this));
    return 1;
}

CProjekt* CProjekt::CreateFromClipboard(const QMimeData* data, CTreeEntry* parent)
{
    return CreateEntryFromClipboard<CProjekt>(data, parent);
}

int CProjekt::CanPaste(const QMimeData* data)
{
    CTreeDocument* document = FindTreeDocument(this);
    if (!document)
        return 0;
    int answer = 0;
    // A directory is asked about first. A decided answer is returned even when it is 0, and the
    // project test below is then skipped.
    if (CanPasteVerzeichnis(data, document, this, GetParent(), answer))
        return answer;
    if (CanPasteEntryFromDataObject<CProjekt>(data, document, this, GetParent(), GetXmlClipboardFormat(),
                                              answer))
        return answer;
    return 0;
}

int CProjekt::Paste(const QMimeData* data, DWORD /*effect*/, CTreeDocument* /*document*/)
{
    // The directory that CanPaste accepted goes to the end of the list.
    if (CVerzeichnis* directory = CVerzeichnis::CreateFromClipboard(data, this)) {
        // The document is attached before the directory joins the list, so OnNewEntry finds it
        // already set.
        directory->AttachDocument(FindTreeDocument(this));
        AppendDirectory(directory, 1);
        directory->OnNewEntry();
        directory->SendMarkHint(0);
        return 1;
    }
    // Data that yields no directory is tried as a project, which is placed behind this one.
    return PasteEntryBehindOf<CProjekt>(data, this) ? 1 : 0;
}
