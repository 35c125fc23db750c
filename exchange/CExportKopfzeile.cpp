/*
 * Supplies the definitions belonging to the message class declared in the header.
 */
#include "exchange/CExportKopfzeile.h"

VELK_IMPLEMENT_MESSAGE_CLASS(CExportKopfzeile)
