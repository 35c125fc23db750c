/*
 * Creates and frees analysis records through the unique_ptr that the caller passes in.
 */
#include "capture/KiResult.h"

void NewKiResult(std::unique_ptr<KiResult>& owner)
{
    owner = std::make_unique<KiResult>();
}

void DeleteKiResult(std::unique_ptr<KiResult>& owner)
{
    owner.reset();
}
