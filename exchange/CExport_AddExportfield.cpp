/*
 * Implements the message class under which visitors and entries identify this request.
 */
#include "exchange/CExport_AddExportfield.h"

VELK_IMPLEMENT_MESSAGE_CLASS(CExport_AddExportfield)
