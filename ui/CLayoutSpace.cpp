/*
 * Registers the run-time class information of the two gap items.
 */
#include "ui/CLayoutSpace.h"

IMPLEMENT_DYNAMIC(CLayoutSpace, CLayoutItem)
IMPLEMENT_DYNAMIC(CLayoutStretch, CLayoutItem)
