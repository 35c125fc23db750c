/*
 * Supplies the message class implementation for the data line request CDoExport.
 */
#include "exchange/CDoExport.h"

VELK_IMPLEMENT_MESSAGE_CLASS(CDoExport)
