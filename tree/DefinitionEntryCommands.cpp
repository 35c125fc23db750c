/*
 * Puts a newly built entry into the tree, behind the selected one or first in a container, and
 * then has it marked. Both functions take over the built entry.
 */
#include "tree/DefinitionEntryCommands.h"

#include "platform/CObArray.h"

CTreeEntry* InsertBehind(CTreeEntry* selected, CTreeEntry* built)
{
    CObArray* list = selected->GetParentObArray();
    const int position = selected->Position();
    // With no place to insert it, the built entry is freed here, so the caller must not use it
    // after a null answer.
    if (!list || !selected->GetParent() || position < 0) {
        delete built;
        return nullptr;
    }
    // A selected entry at position 2 puts the new one at 3.
    selected->GetParent()->AdoptChild(std::unique_ptr<CTreeEntry>(built), list,
                                      {.at = position + 1, .announce = 1});
    built->SendMarkHint(0);
    return built;
}

CTreeEntry* InsertFirst(CTreeEntry* container, CObArray** listHolder, CTreeEntry* built)
{
    container->AdoptChild(std::unique_ptr<CTreeEntry>(built), listHolder, {.at = 0, .announce = 1});
    built->SendMarkHint(0);
    return built;
}
