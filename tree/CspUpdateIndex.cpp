/*
 * Defines the message class of the visitor that refills the keyword index.
 */
#include "tree/CspUpdateIndex.h"

VELK_IMPLEMENT_MESSAGE_CLASS(CspUpdateIndex)
