/*
 * Supplies the message class implementation for the file request CDateiInfo.
 */
#include "exchange/CDateiInfo.h"

VELK_IMPLEMENT_MESSAGE_CLASS(CDateiInfo)
