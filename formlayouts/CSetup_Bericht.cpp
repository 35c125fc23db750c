/*
 * Implements the two report request classes, whose accessors stand in the header.
 */
#include "formlayouts/CSetup_Bericht.h"

VELK_IMPLEMENT_MESSAGE_CLASS(CSetup_Bericht)
VELK_IMPLEMENT_MESSAGE_CLASS(CBerichtsErrorText)
