#include "tree/DefinitionEntryCommands.h"

#include "platform/CObArray.h"

CTreeEntry* InsertBehind(CTreeEntry* selected, CTreeEntry* built)
{
    CObArray* list = selected->GetParentObArray();
    const int position = selected->Position();
    if (!list || position < 0) {
        delete built;
        return nullptr;
    }
    built->InsertIntoList(list, selected->GetParent(), 1, position + 1);
    built->SendMarkHint(0);
    return built;
}

CTreeEntry* InsertFirst(CTreeEntry* container, CObArray** listHolder, CTreeEntry* built)
{
    if (!*listHolder)
        *listHolder = new CObArray;
    built->InsertIntoList(*listHolder, container, 1, 0);
    built->SendMarkHint(0);
    return built;
}
