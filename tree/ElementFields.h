#pragma once
// The fields of a definition entry (form-layout elements, text export and import definitions),
// described once as a table in member order: their properties by name, "[name]" placeholders, defaults,
// XML form and archive form follow from it. Texts and decimal numbers are child elements of the entry's
// XML element, whole numbers and flags its attributes; a value equal to its default is not written. A
// field with a schema is stored in the archive, in table order, by every schema from that one on.
// "DataNoteId" is known to every table: the note's number, read-only.

#include "platform/CString.h"

#include <vector>

class CArchive;
class CTreeEntry;
class TiXmlElement;
class TiXmlNode;

enum class ElementFieldKind
{
    Text,    // CString
    Decimal, // double
    Integer, // int
    Flag     // int holding 0 or 1; no placeholder
};

struct ElementField
{
    const char* name; // the property name, compared exactly
    bool keyAlias;    // also read as "Key " followed by the name
    ElementFieldKind kind;
    void* value;         // the member: CString*, double* or int* by kind
    const char* xmlName; // child element or attribute
    double decimalDefault = 0.0;
    int wholeDefault = 0; // of whole numbers and flags
    CString textDefault = {};
    int sinceSchema = 0; // the archive schema that brought the field; 0: the table does not store it
};

// The rows of the tables that carry their archive schema and default.
ElementField TextField(const char* name, CString* value, const char* xmlName, int sinceSchema,
                       const CString& defaultText = CString());
ElementField IntegerField(const char* name, int* value, const char* xmlName, int sinceSchema,
                          int defaultValue = 0);
ElementField FlagField(const char* name, int* value, const char* xmlName, int sinceSchema,
                       int defaultFlag = 0);

// How a decimal number reads as a property value.
using DecimalTextFunction = CString (*)(double value);

class ElementFields
{
public:
    // Without a decimal text function, decimal numbers read with two decimals and ".".
    ElementFields(CTreeEntry* entry, std::vector<ElementField> fields,
                  DecimalTextFunction decimalText = nullptr);

    // Empty for a name the table does not hold.
    CString Get(const CString& name) const;
    // False, and nothing changed, for a name the table does not hold and for "DataNoteId".
    bool Set(const CString& name, const CString& value) const;
    // Each placeholder in table order, one after the other on the same text: a value holding a later
    // placeholder has it replaced too.
    CString ReplacePlaceholders(const CString& text) const;
    void ResetToDefaults() const;

    // Decimal numbers with two decimals and ".". A set flag is written "Y", a cleared one "N".
    void WriteXml(TiXmlElement* element) const;
    // A missing child, or a missing or empty attribute, gives the default; a flag is set exactly by "Y".
    void LoadXml(TiXmlElement* element) const;
    // What every definition entry reads of its element: the data note's number ("iID"), the parent and
    // the fields. False, and nothing read, for a missing element.
    bool LoadEntryXml(TiXmlElement* element, CTreeEntry* parent) const;

    // The fields that the schema holds, in table order.
    void Store(CArchive& archive, int schema) const;
    void Load(CArchive& archive, int schema) const;

private:
    const ElementField* Find(const CString& name, bool withAlias) const;
    CString ValueText(const ElementField& field) const;

    CTreeEntry* m_Entry;
    std::vector<ElementField> m_Fields;
    DecimalTextFunction m_DecimalText;
};

// The element named for the entry, appended to the parent, with "TypeOf" set to its type name in every
// case; null without a parent.
TiXmlElement* AppendDefinitionElement(CTreeEntry* entry, TiXmlNode* parent, const CString& elementName);
// The attribute "iID", when present and not empty, gives the entry a new data note of that number.
void ReadDataNoteIdAttribute(CTreeEntry* entry, TiXmlElement* element);
