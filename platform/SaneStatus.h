#pragma once
// What a scanner's status means for the program: the condition code of the source-manager protocol
// and a German text for the source's dialog.

#include "platform/CString.h"
#include "platform/TwainTypes.h"

#include <sane/sane.h>

TW_UINT16 ConditionCodeOfSaneStatus(SANE_Status status);
CString SaneStatusText(SANE_Status status);
