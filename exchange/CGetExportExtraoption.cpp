/*
 * Holds the message class's one macro expansion outside its header.
 */
#include "exchange/CGetExportExtraoption.h"

VELK_IMPLEMENT_MESSAGE_CLASS(CGetExportExtraoption)
