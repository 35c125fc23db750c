/*
 * Drives an entry's properties, placeholders, defaults, XML and archive form from one table of
 * field rows. A row points straight at a member of the entry, so reading and writing go through
 * the table to the member, and no values are kept here. The kind of a row selects the cast and the
 * conversion in each operation, and therefore must match the member's real type. Table order is
 * part of the archive format and also decides the order in which placeholders are replaced.
 */
#include "tree/ElementFields.h"

#include "platform/CArchive.h"
#include "platform/XmlDocument.h"
#include "text/NumberText.h"
#include "text/ValueText.h"
#include "tree/CDataNote.h"
#include "tree/CTreeEntry.h"
#include "tree/FieldValueText.h"
#include "tree/StoredTextEscaping.h"

#include <cstring>
#include <utility>

namespace {

// This cast and the two below are unchecked: the caller must have tested the kind first, because a
// wrong one would reinterpret the member's memory.
CString& TextOf(const ElementField& field)
{
    return *static_cast<CString*>(field.value);
}

double& DecimalOf(const ElementField& field)
{
    return *static_cast<double*>(field.value);
}

int& IntegerOf(const ElementField& field)
{
    return *static_cast<int*>(field.value);
}

} // namespace

ElementField TextField(const char* name, CString* value, const char* xmlName, int sinceSchema,
                       const CString& defaultText)
{
    // The true sets keyAlias, so rows made here also answer to "Key " plus the name; the integer
    // and flag rows below do not.
    ElementField field{name, true, ElementFieldKind::Text, value, xmlName};
    field.textDefault = defaultText;
    field.sinceSchema = sinceSchema;
    return field;
}

ElementField IntegerField(const char* name, int* value, const char* xmlName, int sinceSchema,
                          int defaultValue)
{
    ElementField field{name, false, ElementFieldKind::Integer, value, xmlName};
    field.wholeDefault = defaultValue;
    field.sinceSchema = sinceSchema;
    return field;
}

ElementField FlagField(const char* name, int* value, const char* xmlName, int sinceSchema, int defaultFlag)
{
    ElementField field{name, false, ElementFieldKind::Flag, value, xmlName};
    field.wholeDefault = defaultFlag;
    field.sinceSchema = sinceSchema;
    return field;
}

// The rows hold raw pointers to members, so the members must stay at their addresses for as long
// as this table is used. The methods can be const and still change the entry, because they write
// through those pointers and leave the table itself alone.
ElementFields::ElementFields(CTreeEntry* entry, std::vector<ElementField> fields,
                             DecimalTextFunction decimalText)
    : m_Entry(entry), m_Fields(std::move(fields)), m_DecimalText(decimalText)
{
}

// The first matching row wins, so a duplicate name further down is never reached. With the alias
// allowed, a text row "Title" is found by "Title" and by "Key Title".
const ElementField* ElementFields::Find(const CString& name, bool withAlias) const
{
    for (const ElementField& field : m_Fields) {
        if (name == field.name)
            return &field;
        if (withAlias && field.keyAlias && name == CString("Key ") + field.name)
            return &field;
    }
    return nullptr;
}

CString ElementFields::ValueText(const ElementField& field) const
{
    switch (field.kind) {
    case ElementFieldKind::Text:
        return TextOf(field);
    case ElementFieldKind::Decimal:
        // Without a function of its own, the table reads 2.5 as "2.50".
        return m_DecimalText ? m_DecimalText(DecimalOf(field)) : DoubleStr(DecimalOf(field), 2, ".");
    case ElementFieldKind::Integer:
        return IntToStr(IntegerOf(field));
    case ElementFieldKind::Flag:
        return DefinitionFlagText(IntegerOf(field));
    }
    // Reached only by a kind outside the enumeration; a new kind needs its own case in each switch
    // here.
    return CString();
}

CString ElementFields::Get(const CString& name) const
{
    // Answered before the table is searched, so a row of that name could not be read through Get.
    if (name == "DataNoteId")
        return DataNoteIdText(m_Entry);
    const ElementField* field = Find(name, true);
    return field ? ValueText(*field) : CString();
}

bool ElementFields::Set(const CString& name, const CString& value) const
{
    // The alias is left out: "Key Title" can be read through Get, but setting it answers false.
    const ElementField* field = Find(name, false);
    if (!field)
        return false;
    switch (field->kind) {
    case ElementFieldKind::Text:
        TextOf(*field) = value;
        break;
    case ElementFieldKind::Decimal:
        DecimalOf(*field) = DefinitionDecimalValue(value);
        break;
    case ElementFieldKind::Integer:
        IntegerOf(*field) = DefinitionIntegerValue(value);
        break;
    case ElementFieldKind::Flag:
        IntegerOf(*field) = DefinitionFlagValue(value);
        break;
    }
    return true;
}

CString ElementFields::ReplacePlaceholders(const CString& text) const
{
    CString result = text;
    for (const ElementField& field : m_Fields) {
        // Flags are skipped, so a "[name]" of a flag stays in the text as it is.
        if (field.kind == ElementFieldKind::Flag)
            continue;
        // With rows A = "[B]" and B = "x" in that order, "[A]" becomes "[B]" and then "x". With B
        // first, the pass for B is already over and "[B]" remains.
        result.Replace(CString("[") + field.name + "]", ValueText(field));
    }
    return result;
}

void ElementFields::ResetToDefaults() const
{
    for (const ElementField& field : m_Fields) {
        switch (field.kind) {
        case ElementFieldKind::Text:
            TextOf(field) = field.textDefault;
            break;
        case ElementFieldKind::Decimal:
            DecimalOf(field) = field.decimalDefault;
            break;
        case ElementFieldKind::Integer:
        case ElementFieldKind::Flag:
            IntegerOf(field) = field.wholeDefault;
            break;
        }
    }
}

void ElementFields::WriteXml(TiXmlElement* element) const
{
    if (!element)
        return;
    for (const ElementField& field : m_Fields) {
        switch (field.kind) {
        case ElementFieldKind::Text:
            // Compared unescaped, escaped only for writing; LoadXml undoes the escaping. An empty
            // text whose default is not empty is written as well, since leaving it out would bring
            // the default back on loading.
            if (TextOf(field) != field.textDefault)
                AppendXmlText(AppendXmlElement(element, field.xmlName), EscapeStoredText(TextOf(field)));
            break;
        case ElementFieldKind::Decimal:
            // A value that is not a number differs from every default.
            if (!(DecimalOf(field) == field.decimalDefault))
                AppendXmlText(AppendXmlElement(element, field.xmlName), DoubleStr(DecimalOf(field), 2));
            break;
        case ElementFieldKind::Integer:
            if (IntegerOf(field) != field.wholeDefault)
                SetXmlAttribute(element, field.xmlName, IntToStr(IntegerOf(field)));
            break;
        case ElementFieldKind::Flag:
            // Any set value counts as 1.
            if ((IntegerOf(field) != 0) != (field.wholeDefault != 0))
                SetXmlAttribute(element, field.xmlName, IntegerOf(field) ? "Y" : "N");
            break;
        }
    }
}

bool ElementFields::LoadEntryXml(TiXmlElement* element, CTreeEntry* parent) const
{
    if (!element || !m_Entry)
        return false;
    // The note's number and the parent are in place before the fields are read.
    ReadDataNoteIdAttribute(m_Entry, element);
    m_Entry->SetParentWhileLoading(parent);
    LoadXml(element);
    return true;
}

void ElementFields::LoadXml(TiXmlElement* element) const
{
    if (!element)
        return;
    // The XML names of the table are UTF-8 literals, as TinyXML takes them: no conversion per lookup.
    for (const ElementField& field : m_Fields) {
        switch (field.kind) {
        case ElementFieldKind::Text: {
            const TiXmlElement* child = element->FirstChildElement(field.xmlName);
            // A child that is present decides even when its text is empty; the default is for a
            // missing child. This differs from the attributes below, where empty counts as
            // missing.
            TextOf(field) = child ? UnescapeStoredText(GetXmlElementText(child)) : field.textDefault;
            break;
        }
        case ElementFieldKind::Decimal: {
            const TiXmlElement* child = element->FirstChildElement(field.xmlName);
            DecimalOf(field) = child ? StringToDouble(GetXmlElementText(child)) : field.decimalDefault;
            break;
        }
        case ElementFieldKind::Integer: {
            const char* attribute = element->Attribute(field.xmlName);
            IntegerOf(field) =
                attribute && *attribute ? StringToInt(FromXmlString(attribute)) : field.wholeDefault;
            break;
        }
        case ElementFieldKind::Flag: {
            const char* attribute = element->Attribute(field.xmlName);
            // The default applies to a missing or empty attribute only: "y" or "1" gives 0 even
            // when the default is 1.
            IntegerOf(field) =
                attribute && *attribute ? (std::strcmp(attribute, "Y") == 0 ? 1 : 0) : field.wholeDefault;
            break;
        }
        }
    }
}

void ElementFields::Store(CArchive& archive, int schema) const
{
    for (const ElementField& field : m_Fields) {
        // With rows since 1, 3 and 2, schema 2 stores the first and third. Load applies the same
        // test in the same order, so a new row must carry a new schema number or older archives
        // would be read out of step.
        if (field.sinceSchema == 0 || schema < field.sinceSchema)
            continue;
        switch (field.kind) {
        case ElementFieldKind::Text:
            archive << TextOf(field);
            break;
        case ElementFieldKind::Decimal:
            archive << DecimalOf(field);
            break;
        case ElementFieldKind::Integer:
        case ElementFieldKind::Flag:
            archive << IntegerOf(field);
            break;
        }
    }
}

// Fields that the schema lacks are left untouched, not set to their defaults. Whoever loads an
// older schema must have reset the entry beforehand, or the previous values stay.
void ElementFields::Load(CArchive& archive, int schema) const
{
    for (const ElementField& field : m_Fields) {
        if (field.sinceSchema == 0 || schema < field.sinceSchema)
            continue;
        switch (field.kind) {
        case ElementFieldKind::Text:
            archive >> TextOf(field);
            break;
        case ElementFieldKind::Decimal:
            archive >> DecimalOf(field);
            break;
        case ElementFieldKind::Integer:
        case ElementFieldKind::Flag:
            archive >> IntegerOf(field);
            break;
        }
    }
}

TiXmlElement* AppendDefinitionElement(CTreeEntry* entry, TiXmlNode* parent, const CString& elementName)
{
    if (!entry || !parent)
        return nullptr;
    TiXmlElement* element = AppendXmlElement(parent, elementName);
    SetXmlAttribute(element, "TypeOf", entry->GetTypeName());
    return element;
}

void ReadDataNoteIdAttribute(CTreeEntry* entry, TiXmlElement* element)
{
    if (!entry)
        return;
    const CString id = FromXmlString(element ? element->Attribute("iID") : nullptr);
    // Without a usable "iID" the entry keeps the note it already has.
    if (id.IsEmpty())
        return;
    auto* note = new CDataNote;
    // The number goes through StringToInt before the note is handed to the entry.
    note->SetNumber(StringToInt(id));
    entry->SetDataNote(note);
}
