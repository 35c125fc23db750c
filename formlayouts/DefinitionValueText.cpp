/*
 * Formats a double with two decimals, reading the separator setting anew at each call.
 */
#include "formlayouts/DefinitionValueText.h"

#include "options/COptions.h"
#include "text/NumberText.h"

CString DefinitionDecimalText(double value)
{
    return DoubleStr(value, 2, theOptions.Dezimaltrennzeichen == "," ? "," : ".");
}
