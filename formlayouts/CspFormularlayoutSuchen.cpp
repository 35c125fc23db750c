/*
 * Implements the layout search visitor; text and result are kept inline.
 */
#include "formlayouts/CspFormularlayoutSuchen.h"

VELK_IMPLEMENT_MESSAGE_CLASS(CspFormularlayoutSuchen)
