/*
 * Returns one shared hooks object, built on the first call.
 */
#include "documents/DocumentCommandHooks.h"

DocumentCommandHooks& GetDocumentCommandHooks()
{
    static DocumentCommandHooks hooks;
    return hooks;
}
