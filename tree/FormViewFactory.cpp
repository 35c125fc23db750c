/*
 * Keeps form factories in a map keyed by the class pointer and calls them on demand.
 */
#include "tree/FormViewFactory.h"

#include <map>

namespace {

std::map<const CRuntimeClass*, FormViewFactory>& Factories()
{
    // Built on first use, so static initialisers elsewhere can register early.
    static std::map<const CRuntimeClass*, FormViewFactory> factories;
    return factories;
}

} // namespace

void RegisterFormViewFactory(const CRuntimeClass* formClass, FormViewFactory factory)
{
    if (formClass)
        Factories()[formClass] = std::move(factory);
}

CTreeFormView* CreateFormView(const CRuntimeClass* formClass, QWidget* parent)
{
    const auto found = Factories().find(formClass);
    // Calling an empty std::function would throw.
    if (found == Factories().end() || !found->second)
        return nullptr;
    return found->second(parent);
}
