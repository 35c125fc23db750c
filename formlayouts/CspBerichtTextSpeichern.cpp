/*
 * Implements the save-as-text visitor; its file name handling is inline.
 */
#include "formlayouts/CspBerichtTextSpeichern.h"

VELK_IMPLEMENT_MESSAGE_CLASS(CspBerichtTextSpeichern)
