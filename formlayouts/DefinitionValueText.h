#pragma once
// The decimal numbers of form-layout properties, in the form the "Dezimaltrennzeichen" setting chooses,
// and the field tables of the form-layout entries, which read them so.

#include "platform/CString.h"
#include "tree/ElementFields.h"
#include "tree/FieldValueText.h"

#include <utility>
#include <vector>

class CTreeEntry;

// Two decimals with "," when the setting "Dezimaltrennzeichen" is ",", else with "."; no minus on zero.
CString DefinitionDecimalText(double value);

inline ElementFields FormLayoutFields(CTreeEntry* entry, std::vector<ElementField> fields)
{
    return ElementFields(entry, std::move(fields), DefinitionDecimalText);
}
