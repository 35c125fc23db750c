/*
 * Supplies the definitions that belong to the message class declared in the header.
 */
#include "folders/CspFindChangedInf.h"

VELK_IMPLEMENT_MESSAGE_CLASS(CspFindChangedInf)
