/*
 * Supplies the message class definitions that the header's VELK_MESSAGE_CLASS declares.
 */
#include "exchange/CspExport_Textaustausch.h"

VELK_IMPLEMENT_MESSAGE_CLASS(CspExport_Textaustausch)
