/*
 * Implements the drawing visitor; its context handling is inline.
 */
#include "formlayouts/CspFormularZeichnen.h"

VELK_IMPLEMENT_MESSAGE_CLASS(CspFormularZeichnen)
