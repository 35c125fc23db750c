/*
 * Implements the visitor that CLayouteinstellungen::Accept recognises by class id and fills.
 */
#include "formlayouts/CspSeiteneinstellungen.h"

VELK_IMPLEMENT_MESSAGE_CLASS(CspSeiteneinstellungen)
