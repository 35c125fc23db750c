/*
 * One process-wide table maps resource ids to menu objects. Loading walks the fixed resource list
 * and fills the ids still missing, so it may run again without harm. A lookup does not load
 * anything, so the load has to come first.
 */
#include "ui/EntryContextMenus.h"

#include "ui/MenuResource.h"

#include <QHash>
#include <QMenu>

namespace {

QHash<UINT, QMenu*>& Menus()
{
    static QHash<UINT, QMenu*> menus;
    return menus;
}

} // namespace

const std::vector<EntryContextMenuResource>& EntryContextMenuResources()
{
    static const std::vector<EntryContextMenuResource> resources = {
        {10559, "CExport_Textaustausch"}, {10117, "CBedingung"},
        {10107, "CExport_Feld"},          {10106, "CExport"},
        {10090, "CImport_aus_Textdatei"}, {10436, "CZusatzspalte"},
        {10423, "CVorzeichen"},           {10411, "CSuchtext"},
        {10403, "CNummernkreis"},         {1685, "CImport_Feld"},
        {10545, "CBericht_Vorschau"},     {10538, "CFormularlayout"},
        {10525, "CFormular_Linie"},       {10515, "CFormular_Text"},
        {10502, "CFormular_Bitmap"},      {10492, "CFormular_Zeichenelementgruppe"},
        {10480, "CFormularbedingung"},    {10474, "CLayouteinstellungen"},
    };
    return resources;
}

void LoadEntryContextMenus()
{
    for (const EntryContextMenuResource& resource : EntryContextMenuResources()) {
        if (Menus().contains(resource.resourceId))
            continue;
        // The menu gets no parent, so the table owns it until DestroyEntryContextMenus. Being a
        // widget, it needs a running QApplication.
        auto* menu = new QMenu;
        LoadMenuResource(menu, resource.resourceId, ResourceModule::Current);
        Menus().insert(resource.resourceId, menu);
    }
}

QMenu* EntryContextMenu(UINT resourceId)
{
    return Menus().value(resourceId, nullptr);
}

void DestroyEntryContextMenus()
{
    qDeleteAll(Menus());
    // qDeleteAll leaves the dead pointers in the table; clearing it makes later lookups answer
    // null and a later load build new menus.
    Menus().clear();
}
