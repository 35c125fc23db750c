/*
 * Holds the single hooks record that all callers share, created on first use.
 */
#include "capture/KiTemplateHooks.h"

KiTemplateHooks& GetKiTemplateHooks()
{
    static KiTemplateHooks hooks;
    return hooks;
}
