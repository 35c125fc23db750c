/*
 * Numbers interface classes from one shared counter; the first call stores 1 and returns 2.
 */
#include "ui/CInterface.h"

namespace {
int g_interfaceCounter = 1;
}

int NextInterfaceId(int* classStatic)
{
    if (classStatic)
        *classStatic = g_interfaceCounter;
    ++g_interfaceCounter;
    return g_interfaceCounter;
}
