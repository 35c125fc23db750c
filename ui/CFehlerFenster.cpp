/*
 * Supplies the runtime class information that DECLARE_DYNAMIC declares for the record.
 */
#include "ui/CFehlerFenster.h"

IMPLEMENT_DYNAMIC(CFehlerFenster, CObject)
