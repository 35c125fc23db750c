/*
 * Defines the message class of the visitor that has changed folders write their info files.
 */
#include "tree/CspWriteInf.h"

VELK_IMPLEMENT_MESSAGE_CLASS(CspWriteInf)
