/*
 * Supplies the definitions that go with the header's VELK_MESSAGE_CLASS declaration.
 */
#include "formlayouts/CCheck_Formularbedingung.h"

VELK_IMPLEMENT_MESSAGE_CLASS(CCheck_Formularbedingung)
