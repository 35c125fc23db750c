/*
 * Implements the print visitor, which carries no data of its own.
 */
#include "formlayouts/CspBerichtDrucken.h"

VELK_IMPLEMENT_MESSAGE_CLASS(CspBerichtDrucken)
