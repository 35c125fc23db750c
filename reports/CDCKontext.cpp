/*
 * Provides the one shared scale context, created on the first call to Instance and kept until the
 * program ends.
 */
#include "reports/CDCKontext.h"

CDCKontext& CDCKontext::Instance()
{
    static CDCKontext context;
    return context;
}
